/*
 * Builds the price query for the selection list and stores the confirmed selection by clearing the
 * old marks and setting the new ones.
 */
#include "immoass/property/ImmobilienAuswahl.h"

#include "core/Escape.h"
#include "core/Transaktion.h"

namespace immobilienauswahl
{
std::string ListQuery(CImmobilie& immobilie)
{
    return Format(
        "SELECT *, ROUND(KpGrund + KpNeubau + KpNeubauGewerbe + KpAltbau + Sanierung + Denkmal + KpGarage + "
        "KpStellplatz + Marketing, 0) AS Kaufpreis FROM %s ORDER BY Bezeichnung, Einheit",
        immobilie.GetFullTableName());
}

bool Speichern(CDatenbank* db, const std::vector<unsigned>& ids)
{
    CTransaktion t(db);
    CImmobilie immobilie;
    immobilie.SetDatabase(db);
    // A failure here ends the transaction's work: t.Ok() below stops the loop.
    immobilie.Execute(Format("UPDATE %s set selected=0", immobilie.GetFullTableName()));
    for (unsigned id : ids)
    {
        // A missing property ends the loop but not the transaction: with IDs 3, 9 and 12 and 9
        // gone, 3 stays marked and 12 is not reached.
        if (!t.Ok() || !immobilie.Seek(int(id)))
            break;
        immobilie.selected = 1;
        immobilie.QuickUpdate();
    }
    return t.Commit();
}
} // namespace immobilienauswahl
