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
    LoadQuery(Format("SELECT I.*, I.KpGrund + I.KpAltbau + I.KpNeubau + I.KpNeubauGewerbe + I.Sanierung + I.Denkmal "
                     "AS KpSumme FROM %s I WHERE I.ID=%d OR (I.ID>=%d AND I.ID<=%d) ORDER BY I.Bezeichnung, "
                     "I.Einheit",
                     m_Immobilie.GetFullTableName(), id, idFrom, idTo));
}
