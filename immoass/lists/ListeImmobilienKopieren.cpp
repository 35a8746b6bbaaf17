/*
 * Binds a list control to the property table: Init lays out four columns by field name, and
 * LoadData fills them from the query the record builds for one ID and a range.
 */
#include "immoass/lists/ListeImmobilienKopieren.h"

CListeImmobilienKopieren::~CListeImmobilienKopieren()
{
    ReleaseResult();
}

void CListeImmobilienKopieren::Init()
{
    SetTabelle(m_Immobilie);
    AddColumn("Bezeichnung", 120, "Bezeichnung", 0, 0);
    AddColumn("Einheit", 120, "Einheit", 0, 0);
    AddColumn("Wohnfläche", 100, "Wohnflaeche", 1, 1);
    AddColumn("Kaufpreis", 100, "KpSumme", 1, 1);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeImmobilienKopieren::LoadData(int id, int idFrom, int idTo)
{
    SetTabelle(m_Immobilie);
    LoadQuery(m_Immobilie.KopierenListeSql(id, idFrom, idTo));
}
