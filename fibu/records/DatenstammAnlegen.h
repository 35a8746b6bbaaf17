#pragma once
// Filling a new or edited data set from another one or from the chart that ships with the
// program. Each works on the named data set's tables over the program's connection, whether
// or not that data set is the current one.

#include "core/Datum.h"
#include "platform/afxbase/String.h"

#include <string>

// Creates the data set's database unless it exists; false when the server refused.
bool DatenbankAnlegen(const CString& database);

// Whether the data set's chart holds no account yet and the chart file can be read: only then
// is the shipped chart offered.
bool StandardKontenrahmenMoeglich(const CString& database, const std::string& datei);

enum class KontenrahmenErgebnis
{
    uebernommen,
    abgebrochen,      // a refused write has been told, or the data set may not be written
    nichtGespeichert, // the transaction did not commit; nobody has told it yet
};

// The accounts of the chart file ("Konto;Bezeichnung;Art[;Schluessel[;Prozent[;Automatik]]]" after a line of
// titles) in one transaction.
KontenrahmenErgebnis StandardKontenrahmenUebernehmen(const CString& database, const std::string& datei);

enum class KopierErgebnis
{
    kopiert,       // also when there was nothing to copy into
    bereitsKonten, // the target chart holds accounts: nothing was copied
    fehlgeschlagen,
};

// Copies the chart of data set `quelle` into the empty chart of `database`.
KopierErgebnis KontenrahmenKopieren(const CString& database, const CString& quelle);

// The carry-forward accounts of the three kinds of account and the lines' common fields.
struct EBVorgaben
{
    CString sachkonten;
    CString kreditoren;
    CString debitoren;
    CDatum datum;
    CString text;
};

enum class EBErgebnis
{
    gebucht,
    geschlossen, // the target data set is closed: nothing booked
    fehlgeschlagen,
};

// Books the balances of `quelle`'s accounts as opening lines of `database`, all or none.
EBErgebnis EBWerteBuchen(const CString& database, const CString& quelle, const EBVorgaben& vorgaben);
