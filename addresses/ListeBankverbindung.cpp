#include "addresses/ListeBankverbindung.h"

#include "family/kvimmoass/records/Konto.h"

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
    MYSQL_RES* res = nullptr;
    if (idAdr != 0)
    {
        CKonto konto;
        res = m_Bankverbindung.NewQuery(
            "SELECT B.* FROM %s B LEFT JOIN %s K ON B.Konto=K.Konto WHERE B.IDAdr=%d OR "
            "K.IDAdr=%d GROUP BY B.ID ORDER BY B.Konto",
            m_Bankverbindung.GetFullTableName(), konto.GetFullTableName(), idAdr, idAdr);
    }
    CListe::LoadData(res);
}
