#include "immoass/view/ListeImmobilienAngebot.h"

CListeImmobilienAngebot::~CListeImmobilienAngebot()
{
    ReleaseResult();
}

void CListeImmobilienAngebot::Init()
{
    SetTabelle(m_ImmobilienAngebot);
    AddColumn("Erstellt", 60, "Datum", 0, 2);
    AddColumn("Angebotsbezeichnung", 272, "Angebotsbezeichnung", 0, 0);
}

void CListeImmobilienAngebot::LoadData(int idAdr)
{
    SetTabelle(m_ImmobilienAngebot);
    SetQueryString("%s", m_ImmobilienAngebot.ListeSql(idAdr).c_str());
    CMyList::LoadData();
}

bool CListeImmobilienAngebot::WhenDeleteObject(UINT idAngebot)
{
    // A copy that cannot be deleted fails the list's unit of work: the offer stays with all
    // its copies.
    CImmobilienAngebot::DeleteCopies(m_ImmobilienAngebot.GetDatabase(), idAngebot);
    return true;
}
