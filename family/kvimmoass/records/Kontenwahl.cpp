/*
 * Reads the bank connections and the bookkeeping accounts of one address into plain lists, with a
 * new record and a new query on each call.
 */
#include "family/kvimmoass/records/Kontenwahl.h"

#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"

namespace Kontenwahl
{
std::vector<CAuswahlwert> Bankverbindungen(int idAdr)
{
    std::vector<CAuswahlwert> werte;
    if (!idAdr)
        return werte;
    CBankverbindung bank;
    MYSQL_RES* res = bank.NewQuery("SELECT * FROM %s WHERE IDAdr=%d ORDER BY ID", bank.GetFullTableName(), idAdr);
    // Rows are fetched by index up to the count of the result; one that GetData does not take is
    // left out of the list.
    for (unsigned i = 0, n = bank.GetRowCount(res); i < n; ++i)
        if (bank.GetData(bank.FetchRow(res, i)))
            werte.push_back({bank.ID, bank.Getstring()});
    bank.FreeResult(res);
    return werte;
}

std::vector<Konto> Konten(int idAdr)
{
    std::vector<Konto> konten;
    // An account without an address has IDAdr 0, so a query for 0 would list those accounts as if
    // they belonged together.
    if (!idAdr)
        return konten;
    // Made here, not kept: the data set may have changed since.
    CKonto konto;
    MYSQL_RES* res =
        konto.NewQuery("SELECT * FROM %s WHERE IDAdr=%d ORDER BY Konto", konto.GetFullTableName(), idAdr);
    while (MYSQL_ROW row = konto.FetchRow(res))
        if (konto.GetData(row))
            konten.push_back({konto.Konto, konto.Bezeichnung});
    konto.FreeResult(res);
    return konten;
}
} // namespace Kontenwahl
