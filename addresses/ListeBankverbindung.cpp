/*
 * Lists the bank accounts of one address: Init binds the record and adds the columns, then
 * LoadData hands the record's query result to CListe.
 */
#include "addresses/ListeBankverbindung.h"


CListeBankverbindung::~CListeBankverbindung()
{
    ReleaseResult();
}

void CListeBankverbindung::Init()
{
    SetTabelle(m_Bankverbindung);
    AddColumn("Konto", 80, "Konto", 0, 0);
    AddColumn("Bank", 150, "Bank", 0, 0);
    AddColumn("Kontonummer", 80, "Kontonummer", 0, 0);
    AddColumn("Bankleitzahl", 80, "Bankleitzahl", 0, 0);
    AddColumn("Kontoinhaber", 150, "Kontoinhaber", 0, 0);
    AddColumn("Konto", 80, "Konto", 0, 0);
    AddColumn("Verwendung", 150, "Verwendung", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeBankverbindung::LoadData(int idAdr)
{
    SetTabelle(m_Bankverbindung);
    // For id 0 no query is run; the list is loaded from a null result instead.
    CListe::LoadData(CErgebnis(idAdr != 0 ? m_Bankverbindung.ListeAbfrage(idAdr) : nullptr));
}
