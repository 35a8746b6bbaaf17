/*
 * Collects the nonzero picture ids of deleted placements, each once.
 */
#include "things/ListeThingPic.h"

#include "things/catalogue/ThingPic.h"

bool CListeThingPic::WhenDeleteObject(UINT id)
{
    CThingPic row;
    if (row.Seek(int(id)) && row.IDPicture)
        m_Released.insert(unsigned(row.IDPicture));
    return true;
}
