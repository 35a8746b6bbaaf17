/*
 * Routes a unit's deletion and its undo through one shared member, m_Loeschung, given the list's
 * table.
 */
#include "propadmin/ListeIMEinheiten.h"

bool CListeIMEinheiten::WhenDeleteObject(UINT id)
{
    if (CTabelle* einheiten = GetTabelle())
        m_Loeschung.Loeschen(*einheiten, id);
    return true;
}

void CListeIMEinheiten::UndoDeletes()
{
    CTabelle::UndoChanges(m_Loeschung.Tabellen(GetTabelle()));
}
