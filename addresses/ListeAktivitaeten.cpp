/*
 * Lists activity titles with their counts: Init binds the record and adds the columns, then
 * LoadData runs the counting query under the given conditions.
 */
#include "addresses/ListeAktivitaeten.h"

CListeAktivitaeten::~CListeAktivitaeten()
{
    ReleaseResult();
}

void CListeAktivitaeten::Init()
{
    SetTabelle(m_Vorgang);
    AddColumn("Anzahl", 60, "Anzahl", 1, 0);
    AddColumn("Vorgang", 284, "Titel", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeAktivitaeten::LoadData(CString conditions)
{
    SetTabelle(m_Vorgang);
    LoadQuery(m_Vorgang.TitelAnzahlSql(conditions.GetString()));
}
