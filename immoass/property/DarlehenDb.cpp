// CDarlehen: what the loan reads and deletes in other tables (stages, bank conditions).
#include "immoass/property/Darlehen.h"

#include "immoass/calc/Darlehenskondition.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"

#include <cstdlib>

namespace
{
// Reads one loan's stages as pairs of duration and percentage. Ordering by ID matters: the plan
// adds up the durations in list order, so another order would shift the stage starts. The column
// name serves both the select and the field lookup, and a failed query gives an empty list.
std::vector<CDarlehensStufe> ladeStufen(CTabelle& tabelle, const char* spalte, unsigned idDarlehen)
{
    std::vector<CDarlehensStufe> stufen;
    MYSQL_RES* res = tabelle.NewQuery("SELECT Dauer, %s FROM %s WHERE IDDarlehen=%u ORDER BY ID", spalte,
                                      tabelle.GetFullTableName(), idDarlehen);
    if (!res)
        return stufen;
    while (MYSQL_ROW row = tabelle.FetchRow(res))
        stufen.push_back({tabelle.GetIntField(row, "Dauer"), tabelle.GetDoubleField(row, spalte)});
    tabelle.FreeResult(res);
    return stufen;
}
} // namespace

// Both lists are emptied first, so a loan not yet stored (ID 0) ends up without stages instead of
// keeping those of a loan loaded earlier.
void CDarlehen::SetZinssaetze()
{
    m_Zinsstufen.clear();
    m_Tilgungsstufen.clear();
    if (ID == 0)
        return;
    CZinssatz zins;
    CTilgungssatz tilg;
    zins.SetDatabase(GetDatabase());
    tilg.SetDatabase(GetDatabase());
    m_Zinsstufen = ladeStufen(zins, "Zinssatz", ID);
    m_Tilgungsstufen = ladeStufen(tilg, "Prozent", ID);
}

// The condition with the lowest effective rate; a payout of 0 means no disagio, and an empty
// bank name never clears one already set.
void CDarlehen::SetBestKondition()
{
    CDarlehenskondition k;
    k.SetDatabase(GetDatabase());
    MYSQL_RES* res = k.NewQuery("SELECT * FROM %s ORDER BY EffektivZinssatz LIMIT 1", k.GetFullTableName());
    if (!res)
        return;
    MYSQL_ROW row = k.FetchRow(res);
    if (row)
    {
        // The payout is a percentage of the loan: 98 gives a disagio of 2. With no row in the
        // table the loan's fields stay as they are.
        DisagioProzent =
            k.GetDoubleField(row, "Auszahlung") != 0 ? 100 - k.GetDoubleField(row, "Auszahlung") : 0;
        EffektivProzent = k.GetDoubleField(row, "EffektivZinssatz");
        Festschreibung = k.GetIntField(row, "Laufzeit");
        NominalProzent = k.GetDoubleField(row, "NominalZinssatz");
        const std::string bank = k.GetField(row, "Kreditinstitut");
        if (!bank.empty())
            Kreditinstitut = bank;
    }
    k.FreeResult(res);
}

void CDarlehen::DeleteComplete(bool mitDarlehen)
{
    // Without an ID the condition would read IDDarlehen=0 and hit stage rows that carry no loan.
    if (ID == 0)
        return;
    char bedingung[64];
    std::snprintf(bedingung, sizeof bedingung, "IDDarlehen=%u", ID);
    CZinssatz zins;
    CTilgungssatz tilg;
    zins.SetDatabase(GetDatabase());
    tilg.SetDatabase(GetDatabase());
    zins.Delete(bedingung);
    tilg.Delete(bedingung);
    if (mitDarlehen)
        Delete("");
    // The lists in memory are emptied too, so the next plan is computed without the deleted stages
    // even when the loan itself stays.
    m_Zinsstufen.clear();
    m_Tilgungsstufen.clear();
}

MYSQL_RES* CDarlehen::NummerierteListeAbfrage(int idImmobilie)
{
    // The counter is a MySQL session variable that outlives a statement; without the reset a
    // second list would go on counting where the first one stopped.
    FreeResult(Query("SET @No:=0"));
    // Netto is the gross loan less disagio: 100000 at 2 % gives 98000.00. The Tilgung text depends
    // on Tilgungsart: 0 shows the percentage, 2 the amount, 3 the word BSV, and other values
    // LVText. The doubled percent sign is for the format string.
    return NewQuery(
        "SELECT *, CONCAT(@No:=@No+1, ')') AS Nr, ROUND(Brutto * (100 - DisagioProzent) / 100, 2) AS Netto, "
        "CONCAT(Festschreibung, ' Jahre') AS Laufzeit, IF(Tilgungsart=%d, CONCAT(TilgungProzent, ' %%'), "
        "IF(Tilgungsart=%d, Tilgungsbetrag, IF(Tilgungsart=%d, 'BSV', LVText))) AS Tilgung FROM %s "
        "WHERE IDImmobilie=%d ORDER BY ID",
        0, 2, 3, GetFullTableName(), idImmobilie);
}

MYSQL_RES* CDarlehen::NettoListeAbfrage(int idImmobilie)
{
    return NewQuery(
        "SELECT *, ROUND(Brutto * (100 - DisagioProzent) / 100, 2) AS Netto FROM %s WHERE IDImmobilie=%d ORDER BY ID",
        GetFullTableName(), idImmobilie);
}

std::vector<unsigned> CDarlehen::IDsDerImmobilie(int idImmobilie)
{
    // The IDs are copied out and the result is freed, so a caller can run other queries while
    // walking the list.
    std::vector<unsigned> ids;
    MYSQL_RES* res = NewQuery("SELECT ID FROM %s WHERE IDImmobilie=%d ORDER BY ID", GetFullTableName(), idImmobilie);
    while (MYSQL_ROW row = FetchRow(res))
        ids.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
    FreeResult(res);
    return ids;
}
