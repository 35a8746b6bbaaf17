/*
 * Lists accesses to properties with agent, property and buyer, optionally limited to a date range
 * and grouped. LoadData joins three tables into one statement, whose aliases are the field names
 * Init gives the columns.
 */
#include "lists/ListeZugriffe.h"

#include "core/Escape.h"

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

// Both bounds are inclusive; a null pointer or a date of 0 leaves that side open. Returns the
// number of rows, or 0 without a result.
int CListeZugriffe::LoadData(const CDatum* from, const CDatum* to, bool grouped)
{
    SetTabelle(m_Zugriff);
    // The property record comes with its module; the statement needs only its table.
    CListRowTable immobilie("immobilien");
    CAdresse adresse;
    std::string von = from && from->Long() > 0 ? Format("AND Z.Datum >= %ld ", from->Long()) : "";
    std::string bis = to && to->Long() > 0 ? Format("AND Z.Datum <= %ld ", to->Long()) : "";
    // Grouping leaves one row per date, agent number and search term, and drops agent number 9999.
    // The pieces end in a blank because ORDER BY follows them directly.
    const char* gruppe = grouped ? "AND Z.VermittlerNummer != 9999 GROUP BY Gruppierungsfeld " : " ";
    LoadQuery(Format(
        "SELECT Z.Datum, Z.Zeit, Z.VermittlerNummer, Z.IPAdresse, CONCAT(Z.Datum, Z.VermittlerNummer, "
        "A.Suchbegriff) AS Gruppierungsfeld, TRIM(CONCAT(Z.VermittlerVorname, ' ', Z.VermittlerName)) AS "
        "Vermittler, "
        "CONCAT(I.Bezeichnung, ', ', I.Einheit) AS Objekt, A.Suchbegriff AS Erwerber FROM %s Z, %s I, %s A "
        "WHERE "
        "I.ID=Z.IDImmobilie AND A.ID=Z.IDAdr %s%s%sORDER BY %s",
        m_Zugriff.GetFullTableName(), immobilie.GetFullTableName(), adresse.GetFullTableName(), von.c_str(),
        bis.c_str(), gruppe, m_strOrder.GetString()));
    return GetResult() ? GetCount() : 0;
}
