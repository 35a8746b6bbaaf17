// The unit list's filter boxes and its search: what the boxes offer, and the search hits that
// a typed text leaves in IMPreselect.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMEinheit.h"
#include "propadmin/records/IMListAbfrage.h"

namespace
{
// The address table of the database named as the list's statements name it.
std::string adressTabelle(CDatenbank* db)
{
    // The backquotes let a database name with a hyphen or another special character stand in the
    // statement.
    return Format("`%s`.adressen", db ? db->GetName().c_str() : "");
}
} // namespace

// A column other than the two date columns gives an empty list without asking the server.
std::vector<std::string> CIMListAbfrage::Jahre(const std::string& datumsspalte)
{
    // A column name goes into the statement as it is.
    if (datumsspalte != "PADatum" && datumsspalte != "PVDatum")
        return {};
    const char* spalte = datumsspalte.c_str();
    CIMEinheit e;
    e.SetDatabase(m_pDatabase);
    std::vector<std::string> jahre;
    // The doubled percent sign leaves a single one after formatting, so the server gets '%Y' and
    // turns 2019-05-03 into 2019. The bare column after WHERE drops units whose date is NULL or
    // the zero date.
    MYSQL_RES* res = e.NewQuery("SELECT DISTINCT DATE_FORMAT(%s, '%%Y') AS Jahr FROM %s WHERE %s ORDER BY %s",
                                spalte, e.GetFullTableName(), spalte, spalte);
    while (MYSQL_ROW row = e.FetchRow(res))
        jahre.push_back(e.GetField(row, "Jahr"));
    e.FreeResult(res);
    return jahre;
}

std::vector<IMListAdresseEintrag> CIMListAbfrage::Adressen(IMListAdressRolle rolle)
{
    struct Bezug
    {
        const char* join;
        const char* table;
    };
    // The role's number picks the row, so the rows must stand in the order of IMListAdressRolle:
    // Bank is 1 and gives O.IDABank. A new role needs its row at the same position.
    static const Bezug bezuege[] = {{"O.IDAEigentum", "O"}, {"O.IDABank", "O"},     {"O.IDASE", "O"},
                                    {"O.IDAGE", "O"},       {"E.IDErwerber1", "E"}, {"E.IDErwerber2", "E"}};
    const Bezug& b = bezuege[static_cast<int>(rolle)];
    CIMEinheit e;
    e.SetDatabase(m_pDatabase);
    CIMObjekt o;
    o.SetDatabase(m_pDatabase);
    CTabelle& other = std::string(b.table) == "E" ? static_cast<CTabelle&>(e) : static_cast<CTabelle&>(o);
    const std::string adressen = adressTabelle(m_pDatabase);
    std::vector<IMListAdresseEintrag> eintraege;
    // An address that nothing refers to has a NULL ID on the joined side, and the WHERE drops it.
    // The grouping leaves one entry per trimmed term, however many units or addresses share it:
    // addresses 12 and 7 with the same term give one entry with ID 7.
    MYSQL_RES* res =
        e.NewQuery("SELECT TRIM(A.Suchbegriff) AS sName, MIN(A.ID) AS AID FROM %s A LEFT JOIN %s %s ON "
                   "%s=A.ID WHERE %s.ID GROUP BY sName ORDER BY sName",
                   adressen.c_str(), other.GetFullTableName(), b.table, b.join, b.table);
    while (MYSQL_ROW row = e.FetchRow(res))
        eintraege.push_back({e.GetField(row, "sName"), e.GetIntField(row, "AID")});
    e.FreeResult(res);
    return eintraege;
}

std::vector<std::string> CIMListAbfrage::Vertriebe()
{
    CIMVertrieb v;
    v.SetDatabase(m_pDatabase);
    const std::string adressen = adressTabelle(m_pDatabase);
    std::vector<std::string> namen;
    // The terms stay untrimmed here, unlike in Adressen, because VertriebID compares with the
    // stored term. The join also keeps partners whose address is missing; their NULL terms fall
    // together into one row.
    MYSQL_RES* res =
        v.NewQuery("SELECT DISTINCT A.Suchbegriff FROM %s V LEFT JOIN %s A on V.IDAdr=A.ID ORDER BY "
                   "A.Suchbegriff",
                   v.GetFullTableName(), adressen.c_str());
    while (MYSQL_ROW row = v.FetchRow(res))
        namen.push_back(v.GetField(row, "Suchbegriff"));
    v.FreeResult(res);
    return namen;
}

// The term must be a whole one as Vertriebe offers it, not a part. The 0 for an unknown name stays
// apart from kVertriebAlle and kVertriebBestand, so such a name does not turn into one of those
// choices.
int CIMListAbfrage::VertriebID(const std::string& suchbegriff)
{
    CIMVertrieb v;
    v.SetDatabase(m_pDatabase);
    const std::string adressen = adressTabelle(m_pDatabase);
    return propadmin::seekFirst(v,
                                Format("SELECT V.* FROM %s V LEFT JOIN %s A ON V.IDAdr=A.ID WHERE "
                                       "A.Suchbegriff='%s'",
                                       v.GetFullTableName(), adressen.c_str(), Escape(suchbegriff).c_str()));
}

// This only adds to the hits already in the table; Suchen is what empties it.
void CIMListAbfrage::AddPreselect(int idEinheit)
{
    m_Preselect.SetDatabase(m_pDatabase);
    // The search hits only feed the list; a lost connection is told by the database layer.
    m_Preselect.Execute(
        Format("INSERT INTO %s (IDIMEinheit) VALUES (%d)", m_Preselect.GetFullTableName(), idEinheit));
}

void CIMListAbfrage::Suchen(const std::string& text)
{
    m_Preselect.SetDatabase(m_pDatabase);
    // Search hits only feed the list; a lost connection is told by the database layer.
    m_Preselect.Execute("DELETE FROM " + std::string(m_Preselect.GetFullTableName()));
    // The return stands after the DELETE, so an empty text still clears the old hits. Going on
    // would build the pattern '%%', which matches every term that is not NULL.
    if (text.empty())
        return;
    // The text is escaped for LIKE and goes in as an argument, never as a format.
    const std::string like = EscapeLike(text);
    const std::string name = m_pDatabase ? m_pDatabase->GetName() : "";
    CIMEinheit e;
    e.SetDatabase(m_pDatabase);
    std::vector<int> ids;
    // Each '%%%s%%' becomes the text between two wildcards, so Nord is sent as '%Nord%' and is
    // found anywhere in a name. The LEFT JOIN keeps addresses without a person, which can still
    // match by their own names.
    MYSQL_RES* res =
        e.NewQuery("SELECT A.ID FROM `%s`.adressen A LEFT JOIN `%s`.personen P ON A.ID=P.IDAdr WHERE "
                   "Suchbegriff LIKE '%%%s%%' OR A.FirmenName LIKE '%%%s%%' OR P.Name LIKE '%%%s%%' OR "
                   "P.Vorname LIKE '%%%s%%'",
                   name.c_str(), name.c_str(), like.c_str(), like.c_str(), like.c_str(), like.c_str());
    while (MYSQL_ROW row = e.FetchRow(res))
        ids.push_back(e.GetIntField(row, "ID"));
    // The IDs are collected and the result released before e is used again for the preselect calls
    // below.
    e.FreeResult(res);
    CIMMiete miete;
    miete.SetDatabase(m_pDatabase);
    for (int id : ids)
    {
        // Each address found is tried in every column of the unit that can refer to it, and then
        // as a tenant. That makes eight calls per address, so three matching addresses cost 24.
        for (const char* spalte : {"IDVoreigentuemer", "IDNotarPA", "IDEkVermittler", "IDErwerber1",
                                   "IDErwerber2", "IDNotarPV", "IDVertrieb"})
            e.PreselectZahl(spalte, id);
        miete.PreselectMieter(id);
    }
    // Deed numbers and land register entries do not depend on an address, so they are searched
    // even when ids is empty. They get the text as typed; the escaped pattern belongs to the
    // address statement.
    e.PreselectText("PAUrNummer", text);
    e.PreselectText("PVUrNummer", text);
    CGrundbuch grundbuch;
    grundbuch.SetDatabase(m_pDatabase);
    grundbuch.Preselect(text);
}

IMListVerbindungsstand CIMListAbfrage::Verbindungsstand()
{
    MYSQL* connection = m_pDatabase ? m_pDatabase->GetMySQL() : nullptr;
    return {connection, connection ? ConnectionGeneration(connection) : 0};
}

// Take the stand before the reload and ask here afterwards. A generation of 3 before and 4 now
// means a new session without the old temporary tables, so StandLaden has to run again. A stand
// taken without a connection never counts as changed.
bool CIMListAbfrage::Gewechselt(const IMListVerbindungsstand& vorher)
{
    return vorher.connection && ConnectionGeneration(vorher.connection) != vorher.generation;
}
