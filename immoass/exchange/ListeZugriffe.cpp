/*
 * Sets up the columns of the access log and fills them from the query that CZugriff builds. Init
 * adds the columns once, then LoadData may run any number of times.
 */
#include "immoass/exchange/ListeZugriffe.h"

CListeZugriffe::~CListeZugriffe()
{
    ReleaseResult();
}

void CListeZugriffe::Init()
{
    SetTabelle(m_Zugriff);
    AddColumn("Datum", 60, "Datum", 0, 2);
    AddColumn("Uhrzeit", 55, "Zeit", 0, 3);
    AddColumn("Vermittler", 110, "Vermittler", 0, 0);
    AddColumn("Objekt", 110, "Objekt", 0, 0);
    AddColumn("Erwerber", 110, "Erwerber", 0, 0);
    AddColumn("Vermittlernummer", 110, "VermittlerNummer", 0, 0);
    AddColumn("IP-Adresse", 110, "IPAdresse", 0, 0);
    AddColumn("Gruppierungsfeld", 110, "Gruppierungsfeld", 0, 0);
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

int CListeZugriffe::LoadData(const CDatum* from, const CDatum* to, bool grouped)
{
    // Grouping, date bounds and m_strOrder all go into the SQL text.
    SetTabelle(m_Zugriff);
    // The statement needs only the property table's name, not the whole record.
    CListRowTable immobilie("immobilien");
    LoadQuery(m_Zugriff.ListeSql(immobilie, from, to, grouped, m_strOrder.GetString()));
    // Without a result the count is 0.
    return GetResult() ? GetCount() : 0;
}
