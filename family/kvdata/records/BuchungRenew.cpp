#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
Einheit erneuern(CBuchung& buchung, unsigned idBankkonto, std::string& verweigert)
{
    CBuchungszeile zeile;
    CTransaktion t(buchung.GetDatabase());
    MYSQL* c = buchung.GetDatabase()->GetMySQL();
    // A refused step ends the unit; its reason is read before the rollback clears it.
    auto abgebrochen = [&] {
        verweigert = UntoldRefusal(c);
        return AbgelehntOderOpfer(c);
    };
    // The lines are locked before they are read: a second desk renewing the same statement line
    // waits here and then renews the lines the first one left, instead of copying them again.
    const std::vector<unsigned> zeilen =
        ReadFirstColumn(zeile, Format("SELECT ID FROM %s WHERE IDBankkonto=%u ORDER BY ID FOR UPDATE",
                                      zeile.GetFullTableName(), idBankkonto));
    if (zeile.GetStatus() == 0)
        return abgebrochen();
    for (unsigned alt : zeilen)
    {
        if (!zeile.Seek(int(alt)))
            return abgebrochen();
        const unsigned neu = zeile.CTabelle::QuickInsert(false);
        if (!neu)
            return abgebrochen();
        // The old postings stay until the end, so each is read again by its ID.
        CBuchung p;
        for (unsigned id : ReadFirstColumn(buchung, Format("SELECT ID FROM %s WHERE IDParent=%u ORDER BY ID",
                                                           buchung.GetFullTableName(), alt)))
        {
            if (!p.Seek(int(id)))
                return abgebrochen();
            p.IDParent = neu;
            if (!p.CTabelle::QuickInsert(false))
                return abgebrochen();
        }
        if (!ExecuteWrite(buchung, Format("DELETE FROM %s WHERE IDParent=%u", buchung.GetFullTableName(), alt)) ||
            !ExecuteWrite(buchung, Format("DELETE FROM %s WHERE ID=%u", zeile.GetFullTableName(), alt)))
            return abgebrochen();
    }
    return t.Commit() ? Einheit::fertig : abgebrochen();
}
} // namespace

bool CBuchung::RenewID(unsigned idBankkonto)
{
    if (!idBankkonto || !MayWrite() || !GetDatabase())
        return false;
    // Another desk correcting or cancelling lines of the same statement line can make the
    // server end this unit as a deadlock's victim: the renewal is all there is to repeat, so
    // a unit of its own runs again. Any other refusal is told once, in its words.
    std::string verweigert;
    const Einheit ergebnis = AlsOpferWiederholt(!InTransaction(GetDatabase()->GetMySQL()), [&] {
        CInsertFailureToldByCaller toldHere;
        verweigert.clear();
        return erneuern(*this, idBankkonto, verweigert);
    });
    if (ergebnis == Einheit::fertig)
        return true;
    if (!verweigert.empty())
        AfxMessageBox(Format("Die Buchungen der Bankzeile konnten nicht neu geschrieben werden.\n\nDer "
                             "Datenbankserver meldet: %s",
                             verweigert.c_str())
                          .c_str(),
                      MB_OK | MB_ICONERROR);
    return false;
}
