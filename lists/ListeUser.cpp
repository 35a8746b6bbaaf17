#include "lists/ListeUser.h"

#include "core/Escape.h"

CListeUser::~CListeUser()
{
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
    LoadQuery(Format("SELECT * FROM %s ORDER BY Name", m_User.GetFullTableName()));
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
    LoadQuery(Format("SELECT * FROM %s ORDER BY Name, Vorname", m_Vermittler.GetFullTableName()));
}
