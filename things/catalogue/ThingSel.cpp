/*
 * Binds the members of a catalogue row to the columns of thingsel and builds the statement that
 * lists the catalogues in a chosen order.
 */
#include "things/catalogue/ThingSel.h"

#include "core/Escape.h"
#include "core/RowReading.h"

CThingSel::CThingSel()
{
    m_strTable = "thingsel";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Name", &Name, 'S', 100, 0, 1);
    m_Felder.Add("Kunde", &Kunde, 'S', 100, 0, 1);
    m_Felder.Add("Projekt", &Projekt, 'S', 100, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 8, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
    m_Felder.Add("Status", &Status, 'S', 100, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 0, 0, 0);
}

std::string CThingSel::ListeSql(const std::string& spalte, const std::string& richtung)
{
    // Both go into the statement as they are, so only these may.
    const char* sortiert = spalte == "Projekt" || spalte == "Kunde" || spalte == "Status" ? spalte.c_str() : "Name";
    // Any direction but exactly "DESC" adds no keyword, which SQL takes as ascending: "Status"
    // with "desc" lists by Status from A to Z.
    return Format("SELECT * FROM %s ORDER BY %s %s", GetFullTableName(), sortiert, richtung == "DESC" ? "DESC" : "");
}
