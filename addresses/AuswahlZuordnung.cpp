/*
 * Applies one change to the addresses in a user's stored selection: properties, activities or the
 * agent. SelectedAddresses reads the ids into memory, and the methods that work address by address
 * loop over that list and stop at the first write that fails. Inserting and counting activities
 * instead leave the selection to the server within a single statement. Counting and removing
 * activities share likePrefix, so both address the same titles.
 */
#include "addresses/AuswahlZuordnung.h"

#include "core/Escape.h"
#include "core/InsertFailure.h"
#include "family/kvdata/records/Auswahl.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"

#include <vector>

// Reads all ids and frees the result before returning, so callers write while no result is open.
// GROUP BY drops repeated addresses. A query that fails gives an empty list, just like an empty
// selection.
std::vector<int> SelectedAddresses(unsigned owner)
{
    CAuswahl auswahl(owner);
    std::vector<int> ids;
    MYSQL_RES* res = auswahl.NewQuery("SELECT IDObject FROM %s WHERE IDOwner=%d GROUP BY IDObject",
                                      auswahl.GetFullTableName(), int(owner));
    while (MYSQL_ROW row = res ? auswahl.FetchRow(res) : nullptr)
        ids.push_back(row[0] ? std::atoi(row[0]) : 0);
    auswahl.FreeResult(res);
    return ids;
}

namespace
{
// A LIKE pattern matching texts that begin with the text as it stands.
std::string likePrefix(const std::string& text)
{
    // Two layers in a fixed order: first the LIKE wildcards get a backslash, then Escape prepares
    // the whole for the string literal. "5%_x" becomes "5\%\_x" after the loop. The closing % is
    // added last and so stays a wildcard; an empty text leaves just that %, which matches every
    // title.
    std::string out;
    for (char c : text)
    {
        if (c == '\\' || c == '%' || c == '_')
            out += '\\';
        out += c;
    }
    return Escape(out) + "%";
}
} // namespace

void CAuswahlZuordnung::EigenschaftZuordnen(unsigned idText)
{
    CEigenschaft eigenschaft;
    eigenschaft.Init("adreigenschaft");
    CEigenschaftText& text = eigenschaft.GetText();
    if (!idText || text.Seek(int(idText)) != 1)
        return;
    // Copied because text belongs to the record object that Add works with in the loop.
    const std::string titel = text.Text;
    for (int id : SelectedAddresses(m_nOwner))
        eigenschaft.Add(titel.c_str(), unsigned(id));
}

void CAuswahlZuordnung::EigenschaftEntfernen(unsigned idText)
{
    CEigenschaft eigenschaft;
    eigenschaft.Init("adreigenschaft");
    // The first delete that fails is told and ends the run: the rest would fail after it.
    for (int id : SelectedAddresses(m_nOwner))
        if (!ExecuteWrite(eigenschaft, Format("DELETE FROM %s WHERE IDObject=%d AND IDText=%d",
                                              eigenschaft.GetFullTableName(), id, int(idText))))
            return;
}

// A single INSERT ... SELECT creates the activities. The grouping gives an address listed twice
// one activity, and an empty selection inserts nothing.
void CAuswahlZuordnung::VorgangZuordnen(const std::string& titel, const CDatum& datum, const CZeit& zeit,
                                        unsigned idUser)
{
    CVorgang vorgang;
    CAuswahl auswahl(m_nOwner);
    const std::string sql = Format("INSERT INTO %s (IDAdr, IDUser, Titel, Datum, Zeit) SELECT IDObject, %d, "
                                   "'%s', %ld, %ld FROM %s WHERE "
                                   "IDOwner=%d GROUP BY IDObject",
                                   vorgang.GetFullTableName(), int(idUser), Escape(titel).c_str(),
                                   datum.Long(), zeit.Long(), auswahl.GetFullTableName(), int(m_nOwner));
    ExecuteWrite(vorgang, sql);
}

int CAuswahlZuordnung::VorgaengeZaehlen(const std::string& titel)
{
    CVorgang vorgang;
    CAuswahl auswahl(m_nOwner);
    // The IN test counts an activity once even if its address is in the selection twice.
    const std::string sql = Format("SELECT COUNT(*) FROM %s WHERE IDAdr IN (SELECT IDObject FROM %s WHERE "
                                   "IDOwner=%d) AND Titel LIKE '%s'",
                                   vorgang.GetFullTableName(), auswahl.GetFullTableName(), int(m_nOwner),
                                   likePrefix(titel).c_str());
    MYSQL_RES* res = vorgang.Query(sql.c_str());
    MYSQL_ROW row = res ? vorgang.FetchRow(res) : nullptr;
    // No match and a failed query both come out as 0.
    const int anzahl = row && row[0] ? std::atoi(row[0]) : 0;
    vorgang.FreeResult(res);
    return anzahl;
}

void CAuswahlZuordnung::VorgangEntfernen(const std::string& titel)
{
    CVorgang vorgang;
    const std::string like = likePrefix(titel);
    for (int id : SelectedAddresses(m_nOwner))
        if (!ExecuteWrite(vorgang, Format("DELETE FROM %s WHERE IDAdr=%d AND Titel LIKE '%s'",
                                          vorgang.GetFullTableName(), id, like.c_str())))
            return;
}

bool CAuswahlZuordnung::VermittlerZuordnen(const std::string& name)
{
    CVermittler vermittler;
    const UINT idVermittler = vermittler.GetID(name.c_str());
    // An unknown name ends here, before the first update.
    if (!idVermittler)
        return false;
    CAdresse adresse;
    // False can also mean that an update failed; the addresses before it have then already been
    // given the agent. An empty selection returns true.
    for (int id : SelectedAddresses(m_nOwner))
        if (!ExecuteWrite(adresse, Format("UPDATE %s SET IDVermittler=%d WHERE ID=%d", adresse.GetFullTableName(),
                                          int(idVermittler), id)))
            return false;
    return true;
}
