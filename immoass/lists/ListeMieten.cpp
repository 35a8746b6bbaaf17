/*
 * Shows rent years in six columns; LoadData takes the garage and parking counts and the ID from
 * the linked property and passes them to the record's query.
 */
#include "immoass/lists/ListeMieten.h"

#include "immoass/property/Immobilie.h"

CListeMieten::~CListeMieten()
{
    ReleaseResult();
}

void CListeMieten::Init()
{
    SetTabelle(m_MietJahr);
    AddColumn("Jahr", 60, "Jahr", 0, 0);
    AddColumn("Gesamt", 80, "Gesamt", 1, 1);
    AddColumn("Index %", 80, "IndexProzent", 1, 1);
    AddColumn("Objekt", 80, "Objekt", 1, 1);
    AddColumn("Garagen", 80, "Garagen", 1, 1);
    AddColumn("Stellplätze", 80, "Stellplaetze", 1, 1);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CListeMieten::LoadData()
{
    SetTabelle(m_MietJahr);
    // Without a property, both counts and the ID are 0 and the query is still built.
    const int garagen = m_pImmobilie ? int(m_pImmobilie->AnzahlGarage) : 0;
    const int stellplaetze = m_pImmobilie ? int(m_pImmobilie->AnzahlStellplatz) : 0;
    const int idImmobilie = m_pImmobilie ? int(m_pImmobilie->ID) : 0;
    LoadQuery(m_MietJahr.ListeSql(garagen, stellplaetze, idImmobilie));
}
