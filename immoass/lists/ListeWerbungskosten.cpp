/*
 * Lists cost entries in three columns; LoadData runs the record's query for the property ID it is
 * given, and the destructor releases the result.
 */
#include "immoass/lists/ListeWerbungskosten.h"

CListeWerbungskosten::~CListeWerbungskosten()
{
    ReleaseResult();
}

void CListeWerbungskosten::Init()
{
    SetTabelle(m_Werbungskosten);
    AddColumn("Jahr", 36, "Jahr", 0, 0);
    AddColumn("Bezeichnung", 207, "Bezeichnung", 0, 0);
    AddColumn("Betrag", 100, "Betrag", 1, 1);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeWerbungskosten::LoadData(int idImmobilie)
{
    SetTabelle(m_Werbungskosten);
    LoadQuery(m_Werbungskosten.ListeSql(idImmobilie));
}
