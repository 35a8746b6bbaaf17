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
    // The person named is the one the calculation takes for the buyer: the address's chosen
    // contact while it belongs to the address, else its first person. A firm shows it beside.
    SetQueryString("SELECT E.*, IF(LENGTH(A.FirmenName), IF(P.ID, CONCAT(A.FirmenName, ' (', "
                   "TRIM(CONCAT_WS(' ', P.Titel, P.Vorname, P.Name)), ')'), A.FirmenName), "
                   "TRIM(CONCAT_WS(' ', P.Titel, P.Vorname, P.Name))) AS Name FROM %s E LEFT JOIN %s A ON "
                   "E.IDAdr=A.ID LEFT JOIN %s P ON P.ID=IFNULL((SELECT C.ID FROM %s C WHERE C.ID=A.IDPerson AND "
                   "C.IDAdr=A.ID), (SELECT MIN(F.ID) FROM %s F WHERE F.IDAdr=A.ID)) WHERE E.IDOwner=%u GROUP BY "
                   "A.ID ORDER BY E.Anteil",
                   m_Erwerber.GetFullTableName(), m_Adresse.GetFullTableName(), m_Person.GetFullTableName(),
                   m_Person.GetFullTableName(), m_Person.GetFullTableName(), m_Erwerber.IDOwner);
    CMyList::LoadData();
}
