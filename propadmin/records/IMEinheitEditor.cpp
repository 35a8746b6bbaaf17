// The unit editor's lookups and its store of units and buildings: the texts its combo boxes
// offer, its rent and reservation lists, the party rows, and a new row whose insert may have
// reached the server although the answer was lost.
#include "core/Escape.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMTabellen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace propadmin
{
std::vector<std::string> texte(CTabelle& table, const std::string& sql)
{
    std::vector<std::string> found;
    MYSQL_RES* res = table.NewQuery("%s", sql.c_str());
    while (MYSQL_ROW row = table.FetchRow(res))
        if (row[0])
            found.emplace_back(row[0]);
    table.FreeResult(res);
    return found;
}

namespace
{
// The first column of the first row as a number; false when the statement failed.
bool zahl(CTabelle& table, const std::string& sql, unsigned long& wert)
{
    MYSQL_RES* res = table.NewQuery("%s", sql.c_str());
    if (!res)
        return false;
    MYSQL_ROW row = table.FetchRow(res);
    wert = row && row[0] ? std::strtoul(row[0], nullptr, 10) : 0;
    table.FreeResult(res);
    return true;
}
} // namespace

bool speichern(CTabelle& satz, NeuerSatz& neu, const std::string& gleicherSatz)
{
    if (satz.ID == 0)
    {
        const std::string tabelle = satz.GetFullTableName();
        unsigned long wert = 0;
        if (neu.unsicher)
        {
            // The last insert died with the connection; the server may have written it anyway.
            if (!zahl(satz,
                      Format("SELECT ID FROM %s WHERE ID>%u AND %s ORDER BY ID LIMIT 1", tabelle.c_str(),
                             neu.groessteID, gleicherSatz.c_str()),
                      wert))
                return false;
            if (wert)
                satz.SetID(unsigned(wert));
        }
        else
        {
            if (!zahl(satz, Format("SELECT IFNULL(MAX(ID),0) FROM %s", tabelle.c_str()), wert))
                return false;
            neu.groessteID = unsigned(wert);
        }
    }
    const bool einfuegen = satz.ID == 0;
    // Another desk may work on the same row: only the columns this desk changed are written.
    if (satz.SaveChanged())
    {
        // The editor has no Abbrechen that takes stores back.
        satz.ClearUndoList();
        neu = {};
        return true;
    }
    if (einfuegen)
        neu.unsicher = true;
    return false;
}
} // namespace propadmin

void CIMAdressZeile::Leeren()
{
    // Display rows of the address list only; a lost connection is told by the database layer.
    Execute(std::string("DELETE FROM ") + GetFullTableName());
}

std::string CIMAdressZeile::ListeSql()
{
    return Format("SELECT * FROM %s ORDER BY ID", GetFullTableName());
}

std::vector<std::string> CIMProjekt::Namen()
{
    // A reader of its own: the loaded project stays as it is.
    CIMProjekt leser;
    leser.SetDatabase(GetDatabase());
    return propadmin::texte(
        leser, Format("SELECT DISTINCT Projekt FROM %s WHERE LENGTH(TRIM(Projekt)) > 0 ORDER BY Projekt",
                      GetFullTableName()));
}

std::vector<std::string> CIMObjekt::NamenMitEinheiten()
{
    CIMEinheit einheit;
    einheit.SetDatabase(GetDatabase());
    return propadmin::texte(einheit,
                            Format("SELECT DISTINCT Objekt FROM %s O LEFT JOIN %s E ON E.IDIMObjekt=O.ID "
                                   "WHERE LENGTH(TRIM(Objekt)) > 0 AND E.ID ORDER BY Objekt",
                                   GetFullTableName(), einheit.GetFullTableName()));
}

bool CIMObjekt::Speichern(propadmin::NeuerSatz& neu)
{
    return propadmin::speichern(
        *this, neu, Format("Objekt='%s' AND IDIMProjekt=%d", Escape(Objekt).c_str(), IDIMProjekt));
}

std::string CIMReservierung::ListeNachEinheit(int idEinheit)
{
    CAdresse adresse;
    adresse.SetDatabase(GetDatabase());
    const std::string adressen = adresse.GetFullTableName();
    return Format("SELECT R.*, A.Suchbegriff AS Kaufinteressent, V.Suchbegriff AS Vertrieb FROM "
                  "%s R LEFT JOIN %s A on R.IDAdr=A.ID LEFT JOIN %s V on R.IDAdrVertrieb=V.ID "
                  "WHERE R.IDIMEinheit=%d ORDER BY R.Bis DESC",
                  GetFullTableName(), adressen.c_str(), adressen.c_str(), idEinheit);
}

std::string CIMMiete::ListeNachEinheit(int idEinheit)
{
    CAdresse adresse;
    adresse.SetDatabase(GetDatabase());
    return Format("SELECT M.*, CASE M.Status WHEN 0 THEN 'Ist-Miete' WHEN 1 THEN 'Soll-Miete' WHEN 2 THEN "
                  "'Wird-Miete' WHEN 3 "
                  "THEN 'Leerstand' END AS CStatus, A.Suchbegriff AS Mieter FROM %s M LEFT JOIN %s A on "
                  "M.IDMieter=A.ID "
                  "WHERE M.IDIMEinheit=%d AND M.IDIMGarage=0 ORDER BY M.Ab DESC",
                  GetFullTableName(), adresse.GetFullTableName(), idEinheit);
}

std::string CIMMiete::ListeNachGarage(int idGarage)
{
    CAdresse adresse;
    adresse.SetDatabase(GetDatabase());
    return Format("SELECT M.*, CASE M.Status WHEN 0 THEN 'Ist-Miete' WHEN 1 THEN 'Soll-Miete' WHEN "
                  "2 THEN 'Wird-Miete' WHEN 3 "
                  "THEN 'Leerstand' END AS CStatus, A.Suchbegriff AS Mieter FROM %s M LEFT JOIN %s "
                  "A on M.IDMieter=A.ID "
                  "WHERE M.IDIMGarage AND M.IDIMGarage=%d ORDER BY M.Ab DESC",
                  GetFullTableName(), adresse.GetFullTableName(), idGarage);
}

int CIMEinheit::Vorhanden()
{
    unsigned long count = 0;
    if (!propadmin::zahl(*this, Format("SELECT COUNT(*) FROM %s WHERE ID=%d", GetFullTableName(), int(ID)),
                         count))
        return -1;
    return count > 0 ? 1 : 0;
}

bool CIMEinheit::Speichern(propadmin::NeuerSatz& neu)
{
    return propadmin::speichern(
        *this, neu, Format("IDIMObjekt=%d AND Einheit='%s'", IDIMObjekt, Escape(Einheit).c_str()));
}

namespace
{
// A column name goes into the statement as it is, so only these may become one.
constexpr std::array<std::string_view, 7> kAuswahlSpalten = {
    "Gebauede", "Stockwerk", "Balkon", "Zimmer", "Energieausweis", "KautionArt", "PVFinanzierung"};
} // namespace

std::vector<std::string> CIMEinheit::Auswahl(const std::string& spalte)
{
    if (std::find(kAuswahlSpalten.begin(), kAuswahlSpalten.end(), spalte) == kAuswahlSpalten.end())
        return {};
    const char* s = spalte.c_str();
    return propadmin::texte(*this, Format("SELECT DISTINCT %s FROM %s WHERE LENGTH(TRIM(%s)) > 0 ORDER BY %s",
                                          s, GetFullTableName(), s, s));
}
