/*
 * Removes a partner's commission rows when the partner is deleted; the undo hands over the same
 * m_Provisionen with the partner table.
 */
#include "propadmin/ListeIMVertriebe.h"

bool CListeIMVertriebe::WhenDeleteObject(UINT id)
{
    if (CTabelle* vertriebe = GetTabelle())
    {
        m_Provisionen.SetDatabase(vertriebe->GetDatabase());
        m_Provisionen.DeleteOfVertrieb(id);
    }
    return true;
}

void CListeIMVertriebe::UndoDeletes()
{
    CTabelle::UndoChanges({GetTabelle(), &m_Provisionen});
}
