#include "fibu/ListeKontenSuche.h"

#include "fibu/records/KontenListe.h"

void CListeKontenSuche::Init()
{
    SetShadowSize(7, true);
    SetEverySecondRowBk(0xE8E8E8);
    SetTabelle(m_Konto);
    AddColumn("Konto", 45, "Konto", 0, 0, -1);
    AddColumn("Bezeichnung", 60, "Bezeichnung", 0, 0, -1);
    SetStrechColNo(1);
}

void CListeKontenSuche::Filter(std::string text)
{
    // Until a row is selected again there is no account.
    m_Konto.Blank();
    SetQuery(KontenSucheSql(m_Konto, text));
    LoadData();
}
