#include "addresses/ListeAdressVerbindung.h"

CListeAdressVerbindung::~CListeAdressVerbindung()
{
    ReleaseResult();
}

void CListeAdressVerbindung::Init()
{
    SetTabelle(m_AdressVerbindungText);
    AddColumn("verbundene Adressen", 220, "Text", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeAdressVerbindung::LoadData(int idAdr)
{
    m_nIDAdr = idAdr;
    if (idAdr == 0)
        SetQueryString("%s", "");
    else
        SetQueryString(
            "SELECT CONCAT(T.Text, ', ', IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Vorname, ' ', "
            "P.Name))) AS Text, V.IDAdr2 FROM %s V, %s T, %s A LEFT JOIN %s P ON A.ID=P.IDAdr WHERE "
            "V.IDAdr1=%d AND T.ID=V.IDText AND A.ID=V.IDAdr2 GROUP BY A.ID ORDER BY Text",
            m_AdressVerbindung.GetFullTableName(), m_AdressVerbindungText.GetFullTableName(),
            m_Adresse.GetFullTableName(), m_Person.GetFullTableName(), idAdr);
    CMyList::LoadData();
}
