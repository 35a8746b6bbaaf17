/*
 * Lists year and amount of one property's deposits of a single kind; Init stores both filter
 * values, so it has to run before LoadData.
 */
#include "immoass/lists/ListeDepotEinzahlungen.h"

CListeDepotEinzahlungen::~CListeDepotEinzahlungen()
{
    ReleaseResult();
}

void CListeDepotEinzahlungen::Init(int kind, int idImmobilie)
{
    m_nKind = kind;
    m_nIDImmobilie = idImmobilie;
    SetTabelle(m_DepotEinzahlung);
    AddColumn("Jahr", 70, "Jahr", 0, 0);
    AddColumn("Einzahlung", 80, "Betrag", 1, 1);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeDepotEinzahlungen::LoadData()
{
    SetTabelle(m_DepotEinzahlung);
    // A kind other than 0 becomes 1, so 5 would load the one-off deposits too.
    LoadQuery(m_DepotEinzahlung.ListeSql(m_nKind ? 1 : 0, m_nIDImmobilie));
}
