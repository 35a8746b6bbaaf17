/*
 * Fills the two administration lists, users and sales agents; in both, Init sets up the columns
 * and LoadData runs the record's own list statement.
 */
#include "lists/ListeUser.h"

CListeUser::~CListeUser()
{
    // Must happen here: m_User is destroyed before the base class destructor runs.
    ReleaseResult();
}

void CListeUser::Init()
{
    SetTabelle(m_User);
    AddColumn("Name", 100, "Name", 0, 0);
    AddColumn("Rechte", 60, "Rights", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeUser::LoadData()
{
    SetTabelle(m_User);
    LoadQuery(m_User.ListeSql());
}

CListeVermittler::~CListeVermittler()
{
    ReleaseResult();
}

void CListeVermittler::Init()
{
    SetTabelle(m_Vermittler);
    AddColumn("Vorname", 110, "Vorname", 0, 0);
    AddColumn("Name", 110, "Name", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeVermittler::LoadData()
{
    SetTabelle(m_Vermittler);
    LoadQuery(m_Vermittler.ListeSql());
}
