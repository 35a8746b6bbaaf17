#include "immoass/view/ListeImmobilienAngebot.h"

#include "core/Escape.h"
#include "immoass/finance/DarlehenAngebot.h"
#include "immoass/property/DepotEinzahlungAngebot.h"
#include "immoass/property/MieteAngebot.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/property/WerbungskostenAngebot.h"

#include <string>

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
    SetQueryString("SELECT * FROM %s WHERE IDAdr =%d ORDER BY Datum, ID", m_ImmobilienAngebot.GetFullTableName(),
                   idAdr);
    CMyList::LoadData();
}

bool CListeImmobilienAngebot::WhenDeleteObject(UINT idAngebot)
{
    const std::string condition = Format("IDAngebot=%u", idAngebot);
    CWerbungskostenAngebot werbungskosten;
    werbungskosten.Delete(condition.c_str());
    CMietenAngebot mieten;
    mieten.Delete(condition.c_str());
    // The loan copies take their copied interest and repayment stages with them.
    CDarlehenAngebot darlehen;
    darlehen.Delete(condition.c_str());
    CDepotEinzahlungAngebot depot;
    depot.Delete(condition.c_str());
    CSteuerdatenAngebot steuerdaten;
    steuerdaten.Delete(condition.c_str());
    CEinkommenAngebot einkommen;
    einkommen.Delete(condition.c_str());
    return true;
}
