/*
 * Gathers the distinct customer categories into a vector.
 */
#include "trade/records/Fakturierung.h"

namespace fakturierung
{
std::vector<std::string> Kategorien(CKundenKategorie& kategorie)
{
    std::vector<std::string> kategorien;
    // NULL categories drop out too, because NULL<>'' is not true in SQL.
    MYSQL_RES* res =
        kategorie.NewQuery("SELECT DISTINCT Kategorie FROM %s WHERE Kategorie<>'' ORDER BY Kategorie",
                           kategorie.GetFullTableName());
    if (!res)
        return kategorien;
    // The row's text belongs to the result, so it is copied before the free.
    while (MYSQL_ROW row = mysql_fetch_row(res))
        kategorien.emplace_back(row[0] ? row[0] : "");
    mysql_free_result(res);
    return kategorien;
}
} // namespace fakturierung
