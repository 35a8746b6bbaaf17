#pragma once
// The lines of the bank statements, one table in the main database for every bookkeeping data
// set; the lines of one bank account share its bookkeeping account (Fibukonto). Statement lines
// from the bank have whole numbers; the items split off a collective order carry hundredths and
// are never taken for statement lines by the look-ups.

#include "core/Datum.h"
#include "core/Money.h"
#include "core/Tabelle.h"
#include "platform/afxbase/WinTypes.h"

#include <string>

class CBankkonto : public CTabelle
{
  public:
    CBankkonto();

    // Links a booking line to the loaded statement line. A line booked on a personal account
    // (five characters, beginning with 7) also names that account in front of the counterparty,
    // replacing the account an earlier link put there. Both writes or neither; FALSE when they
    // failed (a booking line that does not exist is nothing to link).
    BOOL LinkBuchungszeile(UINT idBuchungszeile);
    // Books the bank lines of this line's day and account again under new IDs, in statement
    // order, so the postings of the day follow the statement. Stops at the first line that
    // could not be booked again (that line stays as it was); false then.
    bool RenewBuchungIDs();
    // The whole number of the account's line with that number; 0 when there is none.
    int GetByNummer(std::string fibukonto, int nummer);
    // The highest whole line number of the account; 0 for an empty account.
    int GetMaxNummer(std::string fibukonto);
    // The one statement line with this amount on the day, else within 8 days before and 32 after;
    // 0 when there is none or more than one, and then sql holds the statement that found several.
    UINT GetByBetragDatum(std::string fibukonto, CMoney betrag, CDatum datum, std::string& sql);
    // A collective order with this total, date and item count that has already been split.
    UINT GetBySammelauftrag(std::string fibukonto, CMoney betragOrig, CDatum erstellungsdatum,
                            int anzahlPosten);
    // The one line with counter account, amount and day, else the one with amount and day.
    UINT GetByGegenkontoBetragDatum(std::string fibukonto, std::string gegenkonto, CMoney betrag,
                                    CDatum datum, std::string& sql);

    CDatum Datum;
    CDatum Erstellungsdatum;
    CMoney Nummer;
    std::string Fibukonto;
    std::string FibuGegenkonto;
    std::string Name;
    std::string Verwendung;
    CMoney Betrag;
    CMoney BetragOrig;
    CMoney Saldo;
    int Textschluessel = 0;
    int AnzahlPosten = 0;

  private:
    // Runs the statement and loads its first row; the number of rows, 0 on failure.
    unsigned loadFirst(const std::string& sql);
};
