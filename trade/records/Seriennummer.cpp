/*
 * Finds stock items by serial number: Suchen runs the statement from WarenListe and returns the
 * number of hits, or -1 without a result.
 */
#include "trade/records/Seriennummer.h"

#include "core/Escape.h"

namespace seriennummer
{
std::string WarenListe(CWare& ware, const std::string& nummer)
{
    return Format("SELECT * FROM %s WHERE Seriennummer='%s' ORDER BY ID", ware.GetFullTableName(),
                  Escape(nummer).c_str());
}

int Suchen(CWare& ware, const std::string& nummer)
{
    MYSQL_RES* res = ware.Query(WarenListe(ware, nummer).c_str());
    if (!res)
        return -1;
    const int anzahl = int(ware.GetRowCount(res));
    // Only a unique hit is loaded; with two matches ware is not filled.
    if (anzahl == 1)
        if (MYSQL_ROW row = ware.FetchRow(res))
            ware.GetData(row);
    ware.FreeResult(res);
    return anzahl;
}
} // namespace seriennummer
