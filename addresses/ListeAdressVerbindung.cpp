/*
 * Shows the addresses related to one address: Init binds the wording table and adds the column,
 * then LoadData builds the query for an id and lets CMyList run it.
 */
#include "addresses/ListeAdressVerbindung.h"

#include "family/kvdata/records/AdressVerbindung.h"

// Members are destroyed before the base class, so the result is released while the bound table
// still exists.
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
        SetQueryString("%s", CAdressVerbindung::VerbundeneSql(m_AdressVerbindung, m_AdressVerbindungText,
                                                              m_Adresse, m_Person, idAdr)
                                 .c_str());
    CMyList::LoadData();
}
