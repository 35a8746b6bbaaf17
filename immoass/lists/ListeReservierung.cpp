/*
 * Fills one three-column list from either of two queries: the buyers belonging to a record passed
 * in, or a running reservation whose number is looked up first.
 */
#include "immoass/lists/ListeReservierung.h"

#include "family/kvdata/windows/KvApp.h"

CListeReservierung::~CListeReservierung()
{
    ReleaseResult();
}

void CListeReservierung::Init()
{
    SetTabelle(m_Reservierung);
    AddColumn("Erwerber", 115, "Name", 0, 0);
    AddColumn("Anteil", 65, "Anteil", 1, 5);
    AddColumn("Vermittler", 115, "Vermittler", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeReservierung::LoadData(UINT idImmobilie, bool second, CErwerber* buyers)
{
    SetTabelle(m_Reservierung);
    if (buyers)
    {
        // When the current user's buyers already hold a reservation here, an empty result replaces
        // the rows shown before, and the buyers' query is not run.
        if (m_Reservierung.IsAlreadyReservedForErwerber(CKvApp::GetCurrentUserID(), idImmobilie))
        {
            CListe::LoadData(CErgebnis());
            return;
        }
        LoadQuery(buyers->ReservierungListeSql(m_Adresse, m_Person));
        return;
    }
    const unsigned nummer = second ? m_Reservierung.GetSecondReservierung(idImmobilie)
                                   : m_Reservierung.GetFirstReservierung(idImmobilie);
    LoadQuery(m_Reservierung.ListeSql(m_Vermittler, m_Adresse, m_Person, nummer));
}
