/*
 * Deletes an entry with its links; an unknown id returns false.
 */
#include "things/ListeThings.h"

#include "things/catalogue/Thing.h"

bool CListeThings::WhenDeleteObject(UINT id)
{
    CThing thing;
    if (!thing.Seek(int(id)))
        return false;
    thing.QuickDeleteWithLinks();
    return true;
}
