/*
 * Passes DeleteOrphanRows the search for copies whose IDAngebot matches no row of
 * immobilienangebote.
 */
#include "immoass/calc/OfferCopy.h"

#include "core/OrphanRows.h"

namespace offercopy
{
int deleteRowsWithoutOffer(CTabelle& table)
{
    return DeleteOrphanRows(table,
                            "SELECT W.ID FROM %s W LEFT JOIN %s I ON W.IDAngebot=I.ID WHERE I.ID IS NULL",
                            "immobilienangebote");
}
} // namespace offercopy
