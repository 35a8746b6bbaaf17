#include "propadmin/ListeIMList.h"

#include "core/Escape.h"

bool CListeIMList::WhenDeleteObject(UINT id)
{
    if (CTabelle* listen = GetTabelle())
        m_Spalten.SetDatabase(listen->GetDatabase());
    m_Spalten.Delete(Format("IDIMList=%u", id).c_str());
    return true;
}

void CListeIMList::UndoDeletes()
{
    if (CTabelle* listen = GetTabelle())
        CTabelle::UndoChanges({listen, &m_Spalten});
}
