#include "core/Escape.h"
#include "core/Transaktion.h"
#include "platform/kvdata/Buchung.h"
#include "platform/kvdata/Buchungszeile.h"

#include <cstdlib>
#include <vector>

namespace
{
std::vector<unsigned> ids(CTabelle& table, const std::string& sql)
{
    std::vector<unsigned> found;
    MYSQL_RES* res = table.Query(sql.c_str());
    while (MYSQL_ROW row = table.FetchRow(res))
        if (row[0])
            found.push_back(unsigned(std::strtoul(row[0], nullptr, 10)));
    table.FreeResult(res);
    return found;
}
} // namespace

bool CBuchung::RenewID(unsigned idBankkonto)
{
    if (!idBankkonto || !MayWrite())
        return false;
    CBuchungszeile zeile;
    const std::vector<unsigned> zeilen =
        ids(zeile, Format("SELECT ID FROM %s WHERE IDBankkonto=%u ORDER BY ID", zeile.GetFullTableName(),
                          idBankkonto));
    if (zeilen.empty())
        return true;
    CTransaktion t(GetDatabase());
    for (unsigned alt : zeilen)
    {
        if (!zeile.Seek(int(alt)))
            return false;
        const unsigned neu = zeile.CTabelle::QuickInsert(false);
        if (!neu)
            return false;
        // The old postings stay until the end, so each is read again by its ID.
        CBuchung p;
        for (unsigned id :
             ids(*this, Format("SELECT ID FROM %s WHERE IDParent=%u ORDER BY ID", GetFullTableName(), alt)))
        {
            if (!p.Seek(int(id)))
                return false;
            p.IDParent = neu;
            if (!p.CTabelle::QuickInsert(false))
                return false;
        }
        if (!Execute(Format("DELETE FROM %s WHERE IDParent=%u", GetFullTableName(), alt)) ||
            !Execute(Format("DELETE FROM %s WHERE ID=%u", zeile.GetFullTableName(), alt)))
            return false;
    }
    return t.Commit();
}
