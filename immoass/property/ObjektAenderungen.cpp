/*
 * Runs single statements on the property table, outside the normal saving of a record.
 */
#include "immoass/property/ObjektAenderungen.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"

namespace objekte
{
bool MietpoolhinweisFuerAlle(bool an)
{
    CImmobilie immobilie;
    // There is no WHERE clause, so the statement reaches all rows.
    return ExecuteWrite(immobilie, Format("UPDATE %s SET Mietpoolhinweis=%d", immobilie.GetFullTableName(),
                                          an ? 1 : 0)) != 0;
}

int Vorhanden(CImmobilie& immobilie)
{
    return immobilie.CountRows(
        Format("SELECT COUNT(*) FROM %s WHERE ID=%u", immobilie.GetFullTableName(), immobilie.ID));
}
} // namespace objekte
