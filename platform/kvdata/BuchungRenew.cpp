#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "platform/afx/MessageBox.h"
#include "platform/kvdata/Buchung.h"
#include "platform/kvdata/Buchungszeile.h"

#include <mysqld_error.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
enum class Erneuert
{
    ja,
    opfer, // the server ended the unit as a deadlock's victim
    nein,
};

Erneuert erneuern(CBuchung& buchung, unsigned idBankkonto, std::string& verweigert)
{
    CBuchungszeile zeile;
    CTransaktion t(buchung.GetDatabase());
    MYSQL* c = buchung.GetDatabase()->GetMySQL();
    // A refused step ends the unit; its reason is read before the rollback clears it.
    auto abgebrochen = [&] {
        verweigert = UntoldRefusal(c);
        return c && mysql_errno(c) == ER_LOCK_DEADLOCK ? Erneuert::opfer : Erneuert::nein;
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
    return t.Commit() ? Erneuert::ja : abgebrochen();
}
} // namespace

bool CBuchung::RenewID(unsigned idBankkonto)
{
    if (!idBankkonto || !MayWrite() || !GetDatabase())
        return false;
    // Another desk correcting or cancelling lines of the same statement line can make the
    // server end this unit as a deadlock's victim: the renewal is all there is to repeat, so
    // a unit of its own runs again. Any other refusal is told once, in its words.
    const bool eigen = !InTransaction(GetDatabase()->GetMySQL());
    for (int versuch = 1;; ++versuch)
    {
        std::string verweigert;
        Erneuert ergebnis;
        {
            CInsertFailureToldByCaller toldHere;
            ergebnis = erneuern(*this, idBankkonto, verweigert);
        }
        if (ergebnis == Erneuert::ja)
            return true;
        if (ergebnis == Erneuert::opfer && eigen && versuch < 3)
            continue;
        if (!verweigert.empty())
            AfxMessageBox(Format("Die Buchungen der Bankzeile konnten nicht neu geschrieben werden.\n\nDer "
                                 "Datenbankserver meldet: %s",
                                 verweigert.c_str())
                              .c_str(),
                          MB_OK | MB_ICONERROR);
        return false;
    }
}
