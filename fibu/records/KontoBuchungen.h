#pragma once
// The postings of one account as its list shows them, and deleting from there.

#include "core/Money.h"

#include <string>

class CBuchung;
class CBuchungszeile;

struct KontoSummen
{
    CMoney soll = 0;
    CMoney haben = 0;
};

// The account's debits and credits over all its postings, read through `via`'s connection.
KontoSummen KontoSollHaben(CBuchung& via, const std::string& konto);
// The statement that lists the account's postings (with Soll, Haben and the counter account's
// Bezeichnung, empty when it has no row) in the order given as column list.
std::string KontoBuchungenAbfrage(const std::string& konto, const std::string& order);
// Deletes the posting's whole line with all its postings through these objects (which keep
// the undo records); false, with nothing deleted, when the posting is gone or has no line. A
// refused delete fails the caller's transaction.
bool BuchungMitZeileLoeschen(CBuchung& buchung, CBuchungszeile& zeile, unsigned id);
// The statement that lists every booked account with its debits, credits and their difference
// (Soll, Haben, Differenz) and its chart row (Konto, Bezeichnung, Art), by kind and number.
std::string KontenSummenAbfrage();
