/*
 * Deletes a list's columns through one member table, m_Spalten, which the undo passes on beside
 * the list's own table.
 */
#include "propadmin/ListeIMList.h"

bool CListeIMList::WhenDeleteObject(UINT id)
{
    if (CTabelle* listen = GetTabelle())
        m_Spalten.SetDatabase(listen->GetDatabase());
    m_Spalten.DeleteOfList(id);
    return true;
}

void CListeIMList::UndoDeletes()
{
    if (CTabelle* listen = GetTabelle())
        CTabelle::UndoChanges({listen, &m_Spalten});
}
