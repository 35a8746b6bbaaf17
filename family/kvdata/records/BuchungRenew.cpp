#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "platform/afxbase/MessageBox.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
Einheit erneuern(CBuchung& buchung, unsigned idBankkonto, std::string& verweigert)
{
    CBuchungszeile zeile;
    MYSQL* c = buchung.GetDatabase()->GetMySQL();
    // A refused step ends the unit; its reason is read before the rollback clears it.
    auto abgebrochen = [&] {
        verweigert = UntoldRefusal(c);
        return AbgelehntOderOpfer(c);
    };
    // The lines are found without a lock and then locked by their IDs, in ascending order, as
    // every desk that corrects or deletes a line locks it. A locking read through the statement
    // line's key would take that key's entry before the line's row, the reverse of a desk whose
    // delete holds the row and then marks the entry: the two would deadlock. Read before the
    // unit starts, so that its reads see the lines as they are once locked.
    const std::vector<unsigned> gefunden =
        ReadFirstColumn(zeile, Format("SELECT ID FROM %s WHERE IDBankkonto=%u ORDER BY ID",
                                      zeile.GetFullTableName(), idBankkonto));
    if (zeile.GetStatus() == 0)
        return abgebrochen();
    CTransaktion t(buchung.GetDatabase());
    // A second desk renewing the same statement line waits here and then finds the lines gone
    // that the first one renewed, instead of copying them again; a line another desk moved to a
    // different statement line meanwhile is not this one's. One row at a time: on a small table
    // the server reads a list of IDs by scanning a whole key, and locks all of it.
    std::vector<unsigned> zeilen;
    for (unsigned id : gefunden)
    {
        const std::vector<unsigned> bank = ReadFirstColumn(
            zeile, Format("SELECT IDBankkonto FROM %s WHERE ID=%u FOR UPDATE", zeile.GetFullTableName(), id));
        if (zeile.GetStatus() == 0)
            return abgebrochen();
        if (bank.size() == 1 && bank[0] == idBankkonto)
            zeilen.push_back(id);
    }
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
        if (!ExecuteWrite(buchung,
                          Format("DELETE FROM %s WHERE IDParent=%u", buchung.GetFullTableName(), alt)) ||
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
