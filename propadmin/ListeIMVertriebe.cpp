#include "propadmin/ListeIMVertriebe.h"

#include "core/Escape.h"

bool CListeIMVertriebe::WhenDeleteObject(UINT id)
{
    if (CTabelle* vertriebe = GetTabelle())
    {
        m_Provisionen.SetDatabase(vertriebe->GetDatabase());
        m_Provisionen.Delete(Format("IDIMVertrieb=%u", id).c_str());
    }
    return true;
}

void CListeIMVertriebe::UndoDeletes()
{
    CTabelle::UndoChanges({GetTabelle(), &m_Provisionen});
}
