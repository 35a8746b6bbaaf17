/*
 * Binds the fields to the columns of zugriffe and builds the SELECT for the access lists; ListeSql
 * returns the text and does not run it. Property and buyer are joined in the WHERE clause, so an
 * access whose property or address row is missing drops out of the list.
 */
#include "family/kvimmoass/records/Zugriff.h"

#include "core/Escape.h"
#include "family/kvimmoass/records/Adresse.h"

CZugriff::CZugriff()
{
    m_strTable = "zugriffe";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 0);
    m_Felder.Add("VermittlerNummer", &VermittlerNummer, 'i', 10, 0, 0);
    m_Felder.Add("VermittlerVorname", &VermittlerVorname, 'S', 50, 0, 0);
    m_Felder.Add("VermittlerName", &VermittlerName, 'S', 50, 0, 0);
    m_Felder.Add("IPAdresse", &IPAdresse, 'S', 50, 0, 0);
}

std::string CZugriff::ListeSql(CTabelle& immobilie, const CDatum* from, const CDatum* to, bool grouped,
                               const char* order)
{
    CAdresse adresse;
    // A null pointer or a date of 0 adds no condition; both limits are inclusive. Each piece ends
    // in a space because the format joins them without one.
    std::string von = from && from->Long() > 0 ? Format("AND Z.Datum >= %ld ", from->Long()) : "";
    std::string bis = to && to->Long() > 0 ? Format("AND Z.Datum <= %ld ", to->Long()) : "";
    // MySQL lets GROUP BY name an alias of the select list, here date, agent number and search
    // term run together.
    const char* gruppe = grouped ? "AND Z.VermittlerNummer != 9999 GROUP BY Gruppierungsfeld " : " ";
    return Format(
        "SELECT Z.Datum, Z.Zeit, Z.VermittlerNummer, Z.IPAdresse, CONCAT(Z.Datum, Z.VermittlerNummer, "
        "A.Suchbegriff) AS Gruppierungsfeld, TRIM(CONCAT(Z.VermittlerVorname, ' ', Z.VermittlerName)) AS "
        "Vermittler, "
        "CONCAT(I.Bezeichnung, ', ', I.Einheit) AS Objekt, A.Suchbegriff AS Erwerber FROM %s Z, %s I, %s A "
        "WHERE "
        "I.ID=Z.IDImmobilie AND A.ID=Z.IDAdr %s%s%sORDER BY %s",
        GetFullTableName(), immobilie.GetFullTableName(), adresse.GetFullTableName(), von.c_str(), bis.c_str(),
        gruppe, order);
}
