/*
 * Copies rent rows from another database into this one, finding the matching local address and
 * offer by content. A run first reads the foreign rent rows into memory; each row is then followed
 * to its foreign offer and address, their texts are searched for here, and a copy is inserted
 * under the local offer's key. Both databases have to be open before a Lauf is built, because its
 * constructor takes the connection handles and the starting loss count that later decide whether
 * the run goes on. The server variant makes the connection first and then takes the same path.
 */
#include "app/KvMietenImport.h"

#include "core/ConnectionLosses.h"
#include "core/DataServer.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "core/RowReading.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietenAngebot.h"
#include "family/kvimmoass/records/Adresse.h"

#include <string>
#include <vector>

namespace
{
// The text escaped for the connection the statement runs on.
std::string esc(CTabelle& table, const std::string& text)
{
    // Escaping belongs to a connection, so the handle comes from the table the text will be
    // compared in; null is passed on when the table has no database.
    CDatenbank* db = table.GetDatabase();
    return EscapeFor(db ? db->GetMySQL() : nullptr, text.data(), text.size());
}

// The rows of a statement; false when it failed (a failed read is no answer).
template <class Row> bool readRows(Row& via, const std::string& sql, std::vector<Row>& rows)
{
    // The query fills via row by row, so push_back stores a copy of its current state; the
    // caller's record serves as the read buffer and should hold nothing still needed.
    CQuery q(via);
    if (!via.Query(sql.c_str()))
        return false;
    while (q.GetRowData())
        rows.push_back(via);
    return true;
}

// Keys differ between installations; a rent is the same when its year and values are.
bool sameRent(CMietenAngebot& a, CMietenAngebot& b)
{
    // Fields are paired by name, not by position; one that b lacks makes the rents different.
    for (const CFeld& f : a.m_Felder)
    {
        // The new row still has ID 0 while a stored one has its own key, so comparing keys would
        // make a repeated run insert duplicates.
        if (f.name == "ID" || f.name == "IDImmobilie" || f.name == "IDMieten" || f.name == "IDAngebot")
            continue;
        const CFeld* other = b.m_Felder.Find(f.name);
        if (!other || a.Literal(f) != b.Literal(*other))
            return false;
    }
    return true;
}

// State of one run. The record objects are reused from rent to rent, and the databases are only
// referred to, so both must outlive the run.
class Lauf
{
  public:
    Lauf(CDatenbank* hier, CDatenbank& fremd)
    {
        for (CTabelle* t : std::initializer_list<CTabelle*>{&m_hierAdresse, &m_hierAngebot, &m_hierMiete})
            t->SetDatabase(hier ? hier : GetDefaultDatabase());
        for (CTabelle* t : std::initializer_list<CTabelle*>{&m_fremdAdresse, &m_fremdAngebot, &m_fremdMiete})
            t->SetDatabase(&fremd);
        // Read after the SetDatabase loops, since the local handle comes from the database set
        // there; losses() in turn needs both handles.
        m_connections[0] = m_hierMiete.GetDatabase() ? m_hierMiete.GetDatabase()->GetMySQL() : nullptr;
        m_connections[1] = fremd.GetMySQL();
        m_losses = losses();
    }

    KvMietenImportErgebnis run(const std::function<void(int, int)>& vorher)
    {
        KvMietenImportErgebnis ergebnis;
        std::vector<CMietenAngebot> mieten;
        // Reading the rows up front gives the total for the progress call and finishes this
        // statement before importiere sends its own on the same connection.
        readRows(m_fremdMiete, Format("SELECT * FROM %s", m_fremdMiete.GetFullTableName()), mieten);
        ergebnis.total = int(mieten.size());
        for (int i = 0; i < ergebnis.total; ++i)
        {
            if (vorher)
                vorher(i, ergebnis.total);
            // Rows without a match or already present count in total only: of 5 rents with 2
            // already here and 1 without an offer, importiert becomes 2.
            if (importiere(mieten[size_t(i)]))
                ++ergebnis.importiert;
            // Each further statement would wait for the lost server again.
            if (losses() != m_losses)
                break;
        }
        return ergebnis;
    }

  private:
    unsigned losses() const { return ConnectionLosses(m_connections[0]) + ConnectionLosses(m_connections[1]); }

    bool importiere(const CMietenAngebot& miete)
    {
        // The order matters: the address key comes from the offer row that the first Seek has just
        // loaded.
        if (!m_fremdAngebot.Seek(miete.IDAngebot) || !m_fremdAdresse.Seek(int(m_fremdAngebot.IDAdr)))
            return false;
        // The four texts must all be equal; key 0 means no such address here, and the rent is
        // passed over.
        const unsigned idAdr = LoadFirstRow(
            m_hierAdresse, Format("SELECT * FROM %s WHERE Strasse='%s' AND Plz='%s' AND Ort='%s' AND Telefon='%s'",
                                  m_hierAdresse.GetFullTableName(), esc(m_hierAdresse, m_fremdAdresse.Strasse).c_str(),
                                  esc(m_hierAdresse, m_fremdAdresse.Plz).c_str(),
                                  esc(m_hierAdresse, m_fremdAdresse.Ort).c_str(),
                                  esc(m_hierAdresse, m_fremdAdresse.Telefon).c_str()));
        if (!idAdr)
            return false;
        // Tying the search to the local address keeps an equally named offer of another buyer from
        // matching.
        const unsigned idAngebot = LoadFirstRow(
            m_hierAngebot,
            Format("SELECT * FROM %s WHERE Angebotsbezeichnung='%s' AND Bezeichnung='%s' AND Einheit='%s' AND IDAdr=%u",
                   m_hierAngebot.GetFullTableName(), esc(m_hierAngebot, m_fremdAngebot.Angebotsbezeichnung).c_str(),
                   esc(m_hierAngebot, m_fremdAngebot.Bezeichnung).c_str(),
                   esc(m_hierAngebot, m_fremdAngebot.Einheit).c_str(), idAdr));
        if (!idAngebot)
            return false;

        CMietenAngebot neu;
        neu.SetDatabase(m_hierMiete.GetDatabase());
        // The assignment goes through the year's base class; the keys are set afterwards, so no
        // foreign key reaches the insert.
        neu = static_cast<const CMietJahr*>(&miete);
        neu.ID = 0;
        neu.IDAngebot = int(idAngebot);
        std::vector<CMietenAngebot> vorhanden;
        // When the stored rents can't be read, a duplicate can't be ruled out, so nothing is
        // inserted.
        if (!readRows(m_hierMiete, Format("SELECT * FROM %s WHERE IDAngebot=%u", m_hierMiete.GetFullTableName(), idAngebot),
                      vorhanden))
            return false;
        for (CMietenAngebot& v : vorhanden)
            if (sameRent(neu, v))
                return false;
        return neu.QuickInsert(false) != 0;
    }

    CAdresse m_hierAdresse, m_fremdAdresse;
    CImmobilienAngebot m_hierAngebot, m_fremdAngebot;
    CMietenAngebot m_hierMiete, m_fremdMiete;
    MYSQL* m_connections[2] = {};
    unsigned m_losses = 0;
};
} // namespace

bool OeffneVorhandeneDatenbank(CDatenbank& db, MYSQL* connection, const std::string& name)
{
    // Selecting the database fails for a name the server doesn't have, so OpenDatabase is reached
    // only for an existing one.
    if (!connection || !IsValidSqlName(name) || mysql_select_db(connection, name.c_str()) != 0)
        return false;
    db.m_strName = name;
    return db.OpenDatabase(connection) != 0;
}

KvMietenImportErgebnis ImportiereMieten(CDatenbank* hier, CDatenbank& fremd, const std::function<void(int, int)>& vorher)
{
    Lauf lauf(hier, fremd);
    return lauf.run(vorher);
}

KvMietenImportStatus ImportiereMietenVomServer(const KvFremdserver& fremdserver, KvMietenImportErgebnis& ergebnis,
                                               const std::function<void(int, int)>& vorher)
{
    // Declared before fremd, so that on return fremd is destroyed first, while the server object
    // behind its connection still exists.
    CDataServer server;
    server.SetCertificateAuthority(fremdserver.sslCa);
    MYSQL* connection = server.Connect(fremdserver.host.c_str(), fremdserver.user.c_str(),
                                       fremdserver.password.c_str(), fremdserver.port, "", nullptr);
    if (!connection)
        return KvMietenImportStatus::KeineVerbindung;
    CDatenbank fremd;
    if (!OeffneVorhandeneDatenbank(fremd, connection, fremdserver.database))
        return KvMietenImportStatus::DatenbankNichtGeoeffnet;
    ergebnis = ImportiereMieten(nullptr, fremd, vorher);
    return KvMietenImportStatus::Importiert;
}
