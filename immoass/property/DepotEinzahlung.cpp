/*
 * Reads a property's savings deposits and works out what is paid in during a given year. The
 * constructor binds the table's columns to the members. Yearly amounts can then be had in two
 * ways: by one SQL query per year, or by loading the property's rows once into YearlyDeposits and
 * searching them in memory. Both ways follow the same selection rules, so a change to one has to
 * be made in the other too.
 */
#include "immoass/property/DepotEinzahlung.h"

#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/RowQueries.h"

#include <algorithm>

CDepotEinzahlung::CDepotEinzahlung()
{
    m_strTable = "depoteinzahlungen";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("MonatlichEinmalig", &MonatlichEinmalig, 'i', 1, 0, 1);
    m_Felder.Add("Jahr", &Jahr, 'i', 4, 0, 1);
    m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 0);
}

CDepotEinzahlung& CDepotEinzahlung::operator=(const CDepotEinzahlung* other)
{
    // A null source leaves the target as it is.
    if (!other)
        return *this;
    ID = other->ID;
    CopyFields(*other);
    return *this;
}

CMoney CDepotEinzahlung::GetMonatlicheEinzahlungPa(int jahr, UINT idImmobilie)
{
    // Descending years put the monthly row in force at the top; rows that start after jahr are
    // filtered out.
    return rowquery::firstNumber(*this,
                                 Format("SELECT Betrag * 12 AS Einzahlung FROM %s WHERE IDImmobilie=%u AND "
                                        "Jahr<=%d AND MonatlichEinmalig=%d ORDER BY Jahr DESC",
                                        GetFullTableName(), idImmobilie, jahr, kMonatlich),
                                 "Einzahlung");
}

CMoney CDepotEinzahlung::GetEinmaligeEinzahlung(int jahr, UINT idImmobilie)
{
    return rowquery::firstNumber(
        *this,
        Format("SELECT Betrag AS Einzahlung FROM %s WHERE IDImmobilie=%u AND Jahr=%d "
               "AND MonatlichEinmalig=%d",
               GetFullTableName(), idImmobilie, jahr, kEinmalig),
        "Einzahlung");
}

CDepotEinzahlung::YearlyDeposits CDepotEinzahlung::LoadYearlyDeposits(UINT idImmobilie)
{
    YearlyDeposits betraege;
    CTabelle scratch;
    scratch.SetDatabase(GetDatabase());
    // The server multiplies, as the single-year query does, so the amounts are the same to the bit.
    MYSQL_RES* res = scratch.Query(Format("SELECT MonatlichEinmalig, Jahr, Betrag * 12 AS Jahresbetrag, "
                                          "Betrag FROM %s WHERE IDImmobilie=%u ORDER BY Jahr, ID",
                                          GetFullTableName(), idImmobilie)
                                       .c_str());
    while (MYSQL_ROW row = scratch.FetchRow(res))
    {
        YearlyDeposits::Zeile z;
        z.art = scratch.GetIntField(row, "MonatlichEinmalig");
        z.jahr = scratch.GetIntField(row, "Jahr");
        // Only a monthly row takes the multiplied column: 100 a month is kept as 1200, a one-off
        // 100 stays 100.
        z.betrag = scratch.GetDoubleField(row, z.art == kMonatlich ? "Jahresbetrag" : "Betrag");
        betraege.m_Zeilen.push_back(z);
    }
    scratch.FreeResult(res);
    return betraege;
}

CMoney CDepotEinzahlung::YearlyDeposits::MonatlicheEinzahlungPa(int jahr) const
{
    double betrag = 0;
    // There is no early exit because the rows come in ascending years and the last match has to
    // win. With 100 a month from 2024 and 150 from 2027, 2026 gives 1200 and 2027 gives 1800.
    for (const Zeile& z : m_Zeilen)
        if (z.art == kMonatlich && z.jahr <= jahr)
            betrag = z.betrag;
    return betrag;
}

CMoney CDepotEinzahlung::YearlyDeposits::EinmaligeEinzahlung(int jahr) const
{
    for (const Zeile& z : m_Zeilen)
        if (z.art == kEinmalig && z.jahr == jahr)
            return z.betrag;
    return 0;
}

int CDepotEinzahlung::GetNextJahr(int monatlichEinmalig, CImmobilie* immobilie)
{
    if (!immobilie)
        return 0;
    const int neu = int(rowquery::firstNumber(*this,
                                              Format("SELECT MAX(Jahr) + 1 AS NewJahr FROM %s WHERE "
                                                     "IDImmobilie=%u AND MonatlichEinmalig=%d",
                                                     GetFullTableName(), immobilie->ID, monatlichEinmalig),
                                              "NewJahr"));
    // The purchase year is the lower bound: with a purchase in 2025, a latest row of 2020 gives
    // 2025 and one of 2027 gives 2028.
    return std::max(neu, immobilie->Kauf.year);
}

std::string CDepotEinzahlung::ListeSql(int einmalig, int idImmobilie)
{
    return Format("SELECT * FROM %s WHERE MonatlichEinmalig=%d AND IDImmobilie=%d ORDER BY Jahr", GetFullTableName(),
                  einmalig, idImmobilie);
}
