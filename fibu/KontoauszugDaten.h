#pragma once
// What an account statement reads: its bookings, its sums and the page it prints. The account
// and the sort column never reach a statement as they were typed or stored.

#include "platform/afxbase/String.h"

#include <string>

struct KontoauszugAuswahl
{
    CString konto;
    bool nurPeriode = false;
    int von = 1;
    int bis = 12;
    CString sortierung = "Datum";
    bool absteigend = false;
};

// The sort column the statement may order by: the stored name when it is one of the list's
// columns, else "Datum".
CString KontoauszugSortierung(const CString& name);
// Whether the cash columns (running balance, second date) are shown: an account beginning with
// "10" or "12", ascending by date.
bool KontoauszugMitKassenstand(const KontoauszugAuswahl& auswahl);
// The list's statement: the account's bookings with amount and counter account name.
std::string KontoauszugListQuery(const KontoauszugAuswahl& auswahl, const char* buchungen,
                                 const char* konten);
// The debit and credit sums of the rows the list shows, in cents.
std::string KontoauszugSummenQuery(const KontoauszugAuswahl& auswahl, const char* buchungen);
// The balance, in cents, of the rows the list shows before the row of that date ("YYYY-MM-DD")
// and ID, in the running balance's order: by date, one day's rows in ID order.
std::string KontoauszugStandVorQuery(const KontoauszugAuswahl& auswahl, const char* buchungen,
                                     const std::string& datum, unsigned id);
// ID, side and amount of at most `zeilen` rows the list shows, from the row of that date and
// ID on, in the running balance's order.
std::string KontoauszugBetraegeQuery(const KontoauszugAuswahl& auswahl, const char* buchungen,
                                     const std::string& datum, unsigned id, int zeilen);
// The printed page's statement: ascending, zero amounts included.
std::string KontoauszugHtmlQuery(const KontoauszugAuswahl& auswahl, const char* buchungen,
                                 const char* konten);
