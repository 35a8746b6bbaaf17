/*
 * Lists persons by the mode that Init keeps for LoadData, which builds the query from it and from
 * the selection table.
 */
#include "fibu/ListePersonenAuswahl.h"

#include "lists/ListRowTable.h"

CListePersonenAuswahl::~CListePersonenAuswahl()
{
    ReleaseResult();
}

void CListePersonenAuswahl::Init(int mode)
{
    m_nMode = mode;
    SetTabelle(m_Person);
    AddColumn("Personen", 180, "Personen", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListePersonenAuswahl::LoadData()
{
    SetTabelle(m_Person);
    // Stays alive until the method ends, so it outlasts the query built on it.
    CListRowTable auswahl("auswahlpersonen");
    CListe::LoadData(CErgebnis(m_Person.AuswahlAbfrage(auswahl, m_nMode)));
}
