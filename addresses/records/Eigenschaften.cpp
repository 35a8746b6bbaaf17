/*
 * Removes property links and texts by numeric ID conditions; the catalogue text goes first, so a
 * refusal returns before a link is touched.
 */
#include "addresses/records/Eigenschaften.h"

#include "core/Escape.h"
#include "family/kvdata/records/Eigenschaft.h"

bool EigenschaftEntfernen(CEigenschaft& links, int idObject, int idText)
{
    // Above 0 means the statement ran, even when no row matched.
    return links.Delete(Format("IDObject=%d AND IDText=%d", idObject, idText).c_str()) > 0;
}

bool EigenschaftUeberallEntfernen(CEigenschaft& links, unsigned idText)
{
    return links.Delete(Format("IDText=%u", idText).c_str()) > 0;
}

bool EigenschaftTextLoeschen(CEigenschaft& links, unsigned idText)
{
    if (links.GetText().Delete(Format("ID=%u", idText).c_str()) <= 0)
        return false;
    return EigenschaftUeberallEntfernen(links, idText);
}
