#include "fibu/ListePersonenAuswahl.h"

#include "lists/ListRowTable.h"

CListePersonenAuswahl::~CListePersonenAuswahl()
{
    ReleaseResult();
}

void CListePersonenAuswahl::Init(int mode)
{
    m_nMode = mode;
    SetTabelle(m_Person);
    AddColumn("Personen", 180, "Personen", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListePersonenAuswahl::LoadData()
{
    SetTabelle(m_Person);
    CListRowTable auswahl("auswahlpersonen");
    const char* name = "TRIM(REPLACE(CONCAT(P.Titel, ' ', P.Vorname, ' ', P.Name), '  ', ' '))";
    MYSQL_RES* res = nullptr;
    switch (m_nMode)
    {
    case 1:
        res =
            m_Person.NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P, %s A WHERE P.ID=A.IDPerson "
                              "GROUP BY %sORDER BY P.Name, P.Vorname",
                              name, m_Person.GetFullTableName(), auswahl.GetFullTableName(), name);
        break;
    case 2:
        res = m_Person.NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P LEFT JOIN %s A ON "
                                "P.ID=A.IDPerson WHERE A.ID IS NULL GROUP BY %sORDER BY P.Name, P.Vorname",
                                name, m_Person.GetFullTableName(), auswahl.GetFullTableName(), name);
        break;
    default:
        res =
            m_Person.NewQuery("SELECT %s AS Personen, P.ID AS IDPerson FROM %s P GROUP BY %sORDER BY P.Name, "
                              "P.Vorname",
                              name, m_Person.GetFullTableName(), name);
        break;
    }
    CListe::LoadData(res);
}
