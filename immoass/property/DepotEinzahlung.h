#pragma once
// Deposits into a property offer's separate savings account (table depoteinzahlungen): monthly
// deposits that apply from their year until a later monthly row replaces them, and one-off
// deposits in a given year.

#include "core/Money.h"
#include "core/Tabelle.h"

#include <vector>

class CImmobilie;

class CDepotEinzahlung : public CTabelle
{
  public:
    // Values of MonatlichEinmalig.
    static constexpr int kMonatlich = 0;
    static constexpr int kEinmalig = 1;

    CDepotEinzahlung();
    // The property's payments, monthly (einmalig 0) or single (1), by year.
    std::string ListeSql(int einmalig, int idImmobilie);
    CDepotEinzahlung(const CDepotEinzahlung& other) = default;
    CDepotEinzahlung& operator=(const CDepotEinzahlung& other) = default;
    // Copies the column values; the target keeps its own table binding.
    CDepotEinzahlung& operator=(const CDepotEinzahlung* other);

    // Twelve times the monthly deposit of the latest monthly row not after the year; 0 when
    // no monthly row starts at or before it.
    CMoney GetMonatlicheEinzahlungPa(int jahr, UINT idImmobilie);
    // The one-off deposit of exactly that year; 0 when there is none.
    CMoney GetEinmaligeEinzahlung(int jahr, UINT idImmobilie);
    // The year a new row of the kind should get: after the kind's latest row, but not before
    // the purchase year.
    int GetNextJahr(int monatlichEinmalig, CImmobilie* immobilie);

    // All deposits of a property, read at once for a calculation over its years; the yearly
    // amounts are those of GetMonatlicheEinzahlungPa and GetEinmaligeEinzahlung.
    class YearlyDeposits
    {
      public:
        CMoney MonatlicheEinzahlungPa(int jahr) const;
        CMoney EinmaligeEinzahlung(int jahr) const;

      private:
        friend class CDepotEinzahlung;
        struct Zeile
        {
            int art = kMonatlich;
            int jahr = 0;
            double betrag = 0; // twelve times the monthly amount for a monthly row
        };
        std::vector<Zeile> m_Zeilen; // by year, then ID
    };
    YearlyDeposits LoadYearlyDeposits(UINT idImmobilie);

    unsigned int IDImmobilie = 0;
    int MonatlichEinmalig = kMonatlich;
    int Jahr = 0;
    CMoney Betrag;
};
