/*
 * Sets up the property list's columns, fills it with a query built for the current day and removes
 * a property's dependent rows on deletion.
 */
#include "immoass/view/ListeImmobilien.h"

#include "core/Datum.h"

CListeImmobilien::~CListeImmobilien()
{
    ReleaseResult();
}

void CListeImmobilien::Init()
{
    SetTabelle(m_Immobilie);
    AddColumn("Bezeichnung", 120, "Bezeichnung", 0, 0);
    AddColumn("Einheit", 80, "Einheit", 0, 0);
    AddColumn("Kaufpreis", 62, "Kaufpreis", 1, 7, -2);
    AddColumn("Reserviert bis", 85, "DatumBis", 0, 2);
}

void CListeImmobilien::LoadData()
{
    SetTabelle(m_Immobilie);
    CDatum heute;
    heute.Today();
    // Passed through "%s" so that a percent sign in the SQL is not read as a format.
    SetQueryString("%s", m_Reservierung.ImmobilienListeSql(m_Immobilie, heute.Long()).c_str());
    CMyList::LoadData();
}

bool CListeImmobilien::WhenDeleteObject(UINT idImmobilie)
{
    CImmobilie::AbhaengigeLoeschen(idImmobilie);
    return true;
}
