#include "immoass/view/ListeErwerber.h"

CListeErwerber::~CListeErwerber()
{
    ReleaseResult();
}

void CListeErwerber::Init()
{
    SetTabelle(m_Erwerber);
    AddColumn("Erwerber", 170, "Name", 0, 0);
    AddColumn("Anteil", 60, "Anteil", 1, 5);
}

void CListeErwerber::LoadData()
{
    SetTabelle(m_Erwerber);
    SetQueryString("SELECT E.*, LTRIM(IF(LENGTH(A.FirmenName), A.FirmenName, CONCAT(P.Titel, ' ', P.Vorname, ' ', "
                   "P.Name))) AS Name FROM %s E LEFT JOIN %s A ON E.IDAdr=A.ID LEFT JOIN %s P ON A.ID=P.IDAdr "
                   "WHERE E.IDOwner=%u GROUP BY A.ID ORDER BY E.Anteil",
                   m_Erwerber.GetFullTableName(), m_Adresse.GetFullTableName(), m_Person.GetFullTableName(),
                   m_Erwerber.IDOwner);
    CMyList::LoadData();
}
