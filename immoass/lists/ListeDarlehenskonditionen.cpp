/*
 * Lists the banks' loan conditions with payout, interest rates and fixed period, in the order
 * given by the record's own query.
 */
#include "immoass/lists/ListeDarlehenskonditionen.h"

CListeDarlehenskonditionen::~CListeDarlehenskonditionen()
{
    // Released here while m_Darlehenskondition still exists; members are destroyed before the base
    // class destructor runs.
    ReleaseResult();
}

void CListeDarlehenskonditionen::Init()
{
    SetTabelle(m_Darlehenskondition);
    AddColumn("Kreditinstitut", 200, "Kreditinstitut", 0, 0);
    AddColumn("Auszahlung", 70, "Auszahlung", 1, 5);
    AddColumn("Nominal", 60, "NominalZinssatz", 1, 5);
    AddColumn("Effektiv", 60, "EffektivZinssatz", 1, 5);
    AddColumn("Festschreibung", 85, "Festschreibung", 1, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeDarlehenskonditionen::LoadData()
{
    SetTabelle(m_Darlehenskondition);
    LoadQuery(m_Darlehenskondition.ListeSql());
}
