#include "fibu/records/ZeileBuchen.h"

#include "core/Escape.h"
#include "core/RowReading.h"
#include "core/Transaktion.h"
#include "family/kvdata/records/Buchung.h"
#include "family/kvdata/records/Buchungszeile.h"

bool ZeileBuchen(CBuchung& buchung, CBuchungszeile& zeile, unsigned korrektur)
{
    // Another desk booking on the same accounts can make the server end the unit as a
    // deadlock's victim: it runs again from the line as typed.
    CBuchungszeile getippt;
    getippt.CopyFields(zeile);
    return AlsEinheit(buchung.GetDatabase(), [&](CTransaktion&) {
        zeile.CopyFields(getippt);
        // The corrected line is locked first: a desk that corrects or deletes it at the same
        // time waits, and then finds it gone instead of leaving a second correction beside this one.
        bool ok = !korrektur || HasRow(zeile, Format("SELECT ID FROM %s WHERE ID=%u FOR UPDATE",
                                                     zeile.GetFullTableName(), korrektur));
        ok = ok && buchung.AddBuchung(zeile, 0, false) != 0;
        if (ok && korrektur)
        {
            ok = buchung.Delete(Format("IDParent=%u", korrektur).c_str()) != 0;
            ok = ok && zeile.Seek(int(korrektur)) && zeile.ID == korrektur && zeile.Delete("") != 0;
        }
        return ok;
    });
}

bool ZeilenLoeschen(CBuchung& buchung, CBuchungszeile& zeile, const std::vector<unsigned>& ids)
{
    if (ids.empty())
        return false;
    CTransaktion transaktion(buchung.GetDatabase());
    for (const unsigned id : ids)
    {
        if (!zeile.Seek(int(id)) || zeile.ID != id)
            continue;
        if (!buchung.Delete(Format("IDParent=%u", id).c_str()) || !zeile.Delete(""))
            return false;
    }
    return transaktion.Commit();
}
