/*
 * Removes a unit together with the rows that refer to it, then its building and project if these
 * are left without entries. Loeschen collects the garage IDs first, deletes the dependent rows,
 * then the unit, and works upwards from there. The deletes run through the member tables and the
 * caller's einheiten, the same set that Tabellen hands back.
 */
#include "propadmin/records/IMEinheitLoeschung.h"

#include "core/Escape.h"
#include "propadmin/records/IMEinheit.h"

#include <string>

std::vector<CTabelle*> CIMEinheitLoeschung::Tabellen(CTabelle* einheiten)
{
    return {einheiten,      &m_Garagen,   &m_Mieten,  &m_Reservierungen,
            &m_Provisionen, &m_Grundbuch, &m_Objekte, &m_Projekte};
}

void CIMEinheitLoeschung::Loeschen(CTabelle& einheiten, unsigned id)
{
    CDatenbank* db = einheiten.GetDatabase();
    for (CTabelle* t : Tabellen(&einheiten))
        t->SetDatabase(db);
    CIMEinheit einheit;
    einheit.SetDatabase(db);
    if (!einheit.Seek(int(id)))
        return;
    const int idObjekt = einheit.IDIMObjekt;

    // The garages' rents and land-register rows go with the unit's own.
    std::string garagen;
    MYSQL_RES* res =
        m_Garagen.NewQuery("SELECT ID FROM %s WHERE IDIMEinheit=%u", m_Garagen.GetFullTableName(), id);
    while (MYSQL_ROW row = m_Garagen.FetchRow(res))
        garagen += "," + m_Garagen.GetField(row, "ID");
    m_Garagen.FreeResult(res);
    // Garages 4 and 7 arrive as ",4,7" and give " OR IDIMGarage IN (4,7)"; without garages the
    // clause is left out, as an empty IN () is not valid SQL.
    const std::string vonGaragen = garagen.empty() ? "" : " OR IDIMGarage IN (" + garagen.substr(1) + ")";
    const std::string eigene = Format("IDIMEinheit=%u", id);
    m_Mieten.Delete((eigene + vonGaragen).c_str());
    m_Grundbuch.Delete((eigene + vonGaragen).c_str());
    m_Reservierungen.Delete(eigene.c_str());
    m_Provisionen.Delete(eigene.c_str());
    m_Garagen.Delete(eigene.c_str());
    einheiten.Delete(Format("ID=%u", id).c_str());

    // Building and project go when nothing refers to them any more.
    if (!idObjekt || !m_Objekte.Seek(idObjekt))
        return;
    const int idProjekt = m_Objekte.IDIMProjekt;
    // Counted after the unit's delete, so 0 means it was the last one; a building that stays also
    // keeps its project.
    if (m_Objekte.CountRows(
            Format("SELECT COUNT(*) FROM %s WHERE IDIMObjekt=%d", einheit.GetFullTableName(), idObjekt)) == 0)
        m_Objekte.Delete("");
    else
        return;
    if (idProjekt && m_Projekte.Seek(idProjekt) &&
        m_Projekte.CountRows(Format("SELECT COUNT(*) FROM %s WHERE IDIMProjekt=%d",
                                    m_Objekte.GetFullTableName(), idProjekt)) == 0)
        m_Projekte.Delete("");
}
