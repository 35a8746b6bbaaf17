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
    SetQueryString("%s", m_Erwerber.ListeSql(m_Adresse, m_Person).c_str());
    CMyList::LoadData();
}
