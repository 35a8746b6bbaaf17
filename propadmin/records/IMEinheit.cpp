/*
 * Binds a unit's columns, duplicates its row and runs column searches for the unit list. Copies
 * and searches work on a local CIMEinheit sharing the database, so the caller's fields stay as
 * they are. A search gets its column as text, which must be in a fixed list before it enters the
 * statement.
 */
#include "propadmin/records/IMEinheit.h"

#include "core/Escape.h"
#include "propadmin/records/IMTabellen.h"

#include <algorithm>
#include <array>
#include <string_view>

CIMEinheit::CIMEinheit()
{
    m_strTable = "imeinheiten";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    KV_IMEINHEIT_SPALTEN(KV_PROPADMIN_ADD)
    EkNebenkostenPrz = 10;
}

void CIMEinheit::Kopieren(unsigned anzahl, int ersteNummer)
{
    CIMEinheit kopie;
    kopie.SetDatabase(GetDatabase());
    // The template is read from the database, so unsaved changes in this object do not reach the
    // copies.
    if (!kopie.Seek(int(ID)))
        return;
    for (unsigned i = 0; i < anzahl; ++i)
    {
        // With anzahl 3 and ersteNummer 5 the copies are named "5", "6" and "7"; no other column
        // is set between the inserts.
        kopie.Einheit = Format("%d", ersteNummer + int(i));
        kopie.QuickInsert(false);
    }
}

namespace
{
// The columns the unit list searches: a column name goes into the statement as it is, so
// no other text may become one.
constexpr std::array<std::string_view, 2> kTextSpalten = {"PAUrNummer", "PVUrNummer"};
constexpr std::array<std::string_view, 7> kZahlSpalten = {"IDVoreigentuemer", "IDNotarPA",   "IDNotarPV",
                                                          "IDEkVermittler",   "IDErwerber1", "IDErwerber2",
                                                          "IDVertrieb"};

template <size_t N> bool erlaubt(const std::array<std::string_view, N>& spalten, const std::string& spalte)
{
    return std::find(spalten.begin(), spalten.end(), spalte) != spalten.end();
}
} // namespace

void CIMEinheit::PreselectText(const std::string& spalte, const std::string& wert)
{
    // An unlisted name returns before preselect is called, so this function then runs no query at
    // all.
    if (!erlaubt(kTextSpalten, spalte))
        return;
    CIMEinheit suche;
    suche.SetDatabase(GetDatabase());
    propadmin::preselect(suche,
                         Format("SELECT ID FROM %s WHERE %s='%s'", suche.GetFullTableName(), spalte.c_str(),
                                Escape(wert).c_str()),
                         "ID");
}

void CIMEinheit::PreselectZahl(const std::string& spalte, int wert)
{
    // The value enters as %d and needs no escaping; only the column name has to be checked.
    if (!erlaubt(kZahlSpalten, spalte))
        return;
    CIMEinheit suche;
    suche.SetDatabase(GetDatabase());
    propadmin::preselect(
        suche, Format("SELECT ID FROM %s WHERE %s=%d", suche.GetFullTableName(), spalte.c_str(), wert), "ID");
}
