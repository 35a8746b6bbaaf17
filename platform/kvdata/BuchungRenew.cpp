#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "platform/kvdata/Buchung.h"
#include "platform/kvdata/Buchungszeile.h"

#include <cstdlib>
#include <vector>

bool CBuchung::RenewID(unsigned idBankkonto)
{
    if (!idBankkonto || !MayWrite())
        return false;
    CBuchungszeile zeile;
    CTransaktion t(GetDatabase());
    // The lines are locked before they are read: a second desk renewing the same statement line
    // waits here and then renews the lines the first one left, instead of copying them again.
    const std::vector<unsigned> zeilen =
        ReadFirstColumn(zeile, Format("SELECT ID FROM %s WHERE IDBankkonto=%u ORDER BY ID FOR UPDATE",
                                      zeile.GetFullTableName(), idBankkonto));
    if (zeilen.empty())
        return t.Commit();
    for (unsigned alt : zeilen)
    {
        if (!zeile.Seek(int(alt)))
            return false;
        const unsigned neu = zeile.CTabelle::QuickInsert(false);
        if (!neu)
            return false;
        // The old postings stay until the end, so each is read again by its ID.
        CBuchung p;
        for (unsigned id : ReadFirstColumn(
                 *this, Format("SELECT ID FROM %s WHERE IDParent=%u ORDER BY ID", GetFullTableName(), alt)))
        {
            if (!p.Seek(int(id)))
                return false;
            p.IDParent = neu;
            if (!p.CTabelle::QuickInsert(false))
                return false;
        }
        if (!ExecuteWrite(*this, Format("DELETE FROM %s WHERE IDParent=%u", GetFullTableName(), alt)) ||
            !ExecuteWrite(*this, Format("DELETE FROM %s WHERE ID=%u", zeile.GetFullTableName(), alt)))
            return false;
    }
    return t.Commit();
}
