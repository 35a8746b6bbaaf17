/*
 * Maps a garage to its table row, builds its display name and asks for its rents at a date. The
 * rent methods turn the date into a day number through propadmin::stichtag, then hand a small
 * function to a shared lookup, which supplies the table name and gets the finished statement back.
 * What sets them apart is the filter and sort order in that statement.
 */
#include "propadmin/records/IMGarage.h"

#include "core/Escape.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMMieteLookup.h"
#include "propadmin/records/IMTabellen.h"

CIMGarage::CIMGarage()
{
    m_strTable = "imgaragen";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    // The header expands the same column list to declare the members, so a column added to the
    // list appears in both places.
    KV_IMGARAGE_SPALTEN(KV_PROPADMIN_ADD)
}

std::string CIMGarage::GetBezeichnung()
{
    std::string text = Beschreibung;
    if (!EinheitGarage.empty())
        text += " (Einheit " + EinheitGarage + ")";
    CIMEinheit einheit;
    einheit.SetDatabase(GetDatabase());
    // The order of the three lookups is fixed: the unit gives the key of the object, and the
    // object that of the project.
    einheit.Seek(IDIMEinheit);
    CIMObjekt objekt;
    objekt.SetDatabase(GetDatabase());
    objekt.Seek(einheit.IDIMObjekt);
    CIMProjekt projekt;
    projekt.SetDatabase(GetDatabase());
    projekt.Seek(objekt.IDIMProjekt);
    if (!text.empty() && (!projekt.Projekt.empty() || !objekt.Objekt.empty() || !einheit.Einheit.empty()))
        text += ", ";
    if (!projekt.Projekt.empty())
        text += projekt.Projekt + ", ";
    if (!objekt.Objekt.empty())
        text += objekt.Objekt + ", ";
    if (!einheit.Einheit.empty())
        text += "Einheit " + einheit.Einheit;
    return text;
}

// Status is part of the filter, so a later row of another status does not hide the one sought.
// With status 0 from January and status 3 from May, asking in June for status 0 finds January,
// while GetMieteStichtag finds May.
CIMMiete CIMGarage::GetMieteStatusStichtag(int status, CDatum datum)
{
    const long tag = propadmin::stichtag(datum);
    return propadmin::ersteMiete(GetDatabase(), [&](const char* tabelle) {
        return Format("SELECT * FROM %s WHERE IDIMGarage=%d AND AB<=%ld AND Status=%d ORDER BY Ab DESC",
                      tabelle, int(ID), tag, status);
    });
}

CIMMiete CIMGarage::GetMieteStichtag(CDatum datum)
{
    const long tag = propadmin::stichtag(datum);
    return propadmin::ersteMiete(GetDatabase(), [&](const char* tabelle) {
        return Format("SELECT * FROM %s WHERE IDIMGarage=%d AND AB<=%ld ORDER BY Ab DESC", tabelle, int(ID),
                      tag);
    });
}

// Looks forward from the date, unlike the two methods above, and sorts the latest start to the
// front.
CMoney CIMGarage::GetSollMiete(CDatum datum)
{
    const long tag = propadmin::stichtag(datum);
    return propadmin::sollMiete(GetDatabase(), [&](const char* tabelle) {
        return Format("SELECT * FROM %s WHERE IDIMGarage=%d AND AB>=%ld ORDER BY Ab DESC", tabelle, int(ID),
                      tag);
    });
}

// Collects from the garages of all units, not just this one's; blank or NULL descriptions fail the
// length test.
std::vector<std::string> CIMGarage::Beschreibungen()
{
    return propadmin::texte(
        *this,
        Format("SELECT DISTINCT Beschreibung FROM %s WHERE LENGTH(TRIM(Beschreibung)) > 0 ORDER BY Beschreibung",
               GetFullTableName()));
}

// Returns the statement without running it.
std::string CIMGarage::ListeNachEinheit(int idEinheit)
{
    return Format("SELECT * FROM %s WHERE IDIMEinheit=%d ORDER BY Beschreibung", GetFullTableName(), idEinheit);
}
