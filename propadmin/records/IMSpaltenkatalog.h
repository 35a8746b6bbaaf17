#pragma once
// The fixed catalogue of the columns a unit list can show, and the text of each column's cell
// for a unit. Rent columns are taken at the key date; an empty key date means today.

#include "core/Datum.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMTabellen.h"

#include <string>
#include <unordered_map>
#include <vector>

class CIMSpaltenkatalog
{
  public:
    CIMSpaltenkatalog();
    ~CIMSpaltenkatalog();
    CIMSpaltenkatalog(const CIMSpaltenkatalog&) = delete;
    CIMSpaltenkatalog& operator=(const CIMSpaltenkatalog&) = delete;

    // Reads these units and their buildings in two statements; GetWert then takes them from
    // there instead of reading each unit on its own. A unit not among them is read as before.
    void Vorladen(const std::vector<int>& idEinheiten);

    void AddSpalte(const CIMSpalte& spalte) { m_Spalten.push_back(spalte); }
    // The first entry of that name; a default entry when there is none.
    CIMSpalte GetSpalte(const std::string& name) const;
    const std::vector<CIMSpalte>& GetSpalten() const { return m_Spalten; }
    // The cell text of the named column for the unit; "-1" for an unreadable unit or an
    // unknown name.
    std::string GetWert(int idEinheit, const std::string& name);
    // The column's place in the catalogue (-1: none), so a table of many rows looks each name
    // up once; GetWert by that place.
    static int Index(const std::string& name);
    std::string GetWert(int idEinheit, int index);
    // The yes/no columns print "Ja"/"Nein" as text whatever format code their row carries.
    static bool IstJaNein(const std::string& name);

    CDatum Stichtag;

  private:
    std::vector<CIMSpalte> m_Spalten;
    CIMEinheit m_Einheit;
    CIMObjekt m_Objekt;
    int m_IDGelesen = 0;
    // The preloaded rows and where each unit's and building's row stands in them.
    MYSQL_RES* m_EinheitenRes = nullptr;
    MYSQL_RES* m_ObjekteRes = nullptr;
    std::unordered_map<int, MYSQL_ROW_OFFSET> m_EinheitZeile;
    std::unordered_map<int, MYSQL_ROW_OFFSET> m_ObjektZeile;
    bool einheitLesen(int idEinheit);
    bool objektLesen(int idObjekt);
};
