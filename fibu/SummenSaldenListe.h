#pragma once
// The trial balance of the open data set: every booked account's debit and credit over a
// period with its balance, by account class, as an HTML page or as the two CSV files the tax
// adviser's program takes over.

#include "core/Money.h"
#include "platform/afxbase/String.h"

#include <string>
#include <vector>

// One account's sums over the period; an account missing from the chart has empty texts and
// hasArt false.
struct SummenSaldenKonto
{
    std::string konto;
    std::string bezeichnung;
    int art = 0;
    bool hasArt = false;
    CMoney soll, haben;
};

// Debit, credit and the side-by-side balances of a group of accounts.
struct SummenSaldenSumme
{
    CMoney soll, haben, sollSaldo, habenSaldo;
    void add(const CMoney& s, const CMoney& h);
    // The balances netted from the debit and credit sums (the grand totals).
    void netto();
};

struct SummenSaldenErgebnis
{
    std::vector<SummenSaldenKonto> konten; // in class and number order
    SummenSaldenSumme sachkonten, debitoren, kreditoren, gesamt;
};

// Reads the postings from von to bis (yyyymmdd, inclusive) once, grouped by account; the grand
// totals are summed from the grouped rows. False when the query failed.
bool LoadSummenSalden(long von, long bis, SummenSaldenErgebnis& ergebnis);
// The statement behind it: per account the debit and credit sums of the postings of the dates.
std::string SummenSaldenQuery(long von, long bis);

// The page as it is written: company line, heading with the dates as typed, the table.
// Empty when the query failed.
void SummenSaldenHtml(const CString& vonText, const CString& bisText, const SummenSaldenErgebnis& ergebnis,
                      std::vector<CString>& fragments);

// Writes the page to path and shows it; false when it could not be written (after the
// report writer's message).
bool WriteSummenSaldenListe(const CString& vonText, const CString& bisText, const CString& path);

// The two CSV files of the period von..bis, written under a temporary name beside path and
// renamed when complete; false after the message "Die Datei %s konnte nicht geschrieben werden."
bool WriteJahresverkehrszahlen(const CString& vonText, const CString& bisText, const std::string& path);
bool WriteEbJvzEn(const CString& vonText, const CString& bisText, const std::string& path);
