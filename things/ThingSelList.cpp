/*
 * Hands each deleted id to m_Removed and returns true.
 */
#include "things/ThingSelList.h"

bool CThingSelList::WhenDeleteObject(UINT id)
{
    m_Removed.DeleteOfSelection(id);
    return true;
}
