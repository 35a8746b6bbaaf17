/*
 * Lists databases and tables and runs typed statements, all on the server connection of the
 * default database. A second CDatenbank works on that same connection, so choosing a database
 * through it also moves the main program until HauptdatenbankWaehlen selects the main one again.
 */
#include "family/kvdata/records/SqlKonsole.h"

#include "core/Escape.h"
#include "core/Tabelle.h"

namespace
{
std::vector<std::string> firstColumn(CDatenbank& db, MYSQL_RES* res)
{
    std::vector<std::string> values;
    // A NULL value is kept as empty text, so the list has one entry per row. The result is used up
    // here: the caller must not free it again.
    while (MYSQL_ROW row = db.FetchRow(res))
        values.push_back(row[0] ? row[0] : "");
    db.FreeResult(res);
    return values;
}
} // namespace

CSqlKonsole::CSqlKonsole() : m_pDatenbank(std::make_unique<CDatenbank>())
{
    if (CDatenbank* main = GetDefaultDatabase())
        m_pDatenbank->OpenDatabase(main->GetMySQL());
}

CSqlKonsole::~CSqlKonsole()
{
    HauptdatenbankWaehlen();
}

void CSqlKonsole::HauptdatenbankWaehlen()
{
    CDatenbank* main = GetDefaultDatabase();
    if (main && main->GetMySQL() && !main->GetName().empty())
        main->OpenDatabase(main->GetMySQL());
}

std::vector<std::string> CSqlKonsole::Datenbanken()
{
    CDatenbank* main = GetDefaultDatabase();
    if (!main)
        return {};
    return firstColumn(*main, main->ListDatabases());
}

std::optional<std::vector<std::string>> CSqlKonsole::Tabellen(const std::string& datenbank)
{
    // The name has to be set before OpenDatabase, which is given only the connection.
    m_pDatenbank->m_strName = datenbank;
    CDatenbank* main = GetDefaultDatabase();
    if (datenbank.empty() || !main || m_pDatenbank->OpenDatabase(main->GetMySQL()) != 1)
        return std::nullopt;
    return firstColumn(*m_pDatenbank, m_pDatenbank->ListTables());
}

CSqlKonsole::Ergebnis CSqlKonsole::Ausfuehren(CTabelle& table, const std::string& statement)
{
    Ergebnis ergebnis;
    ergebnis.satz = table.Query(statement.c_str());
    // The status decides whether the statement ran, since satz is also null for a statement that
    // returns no rows.
    ergebnis.ausgefuehrt = table.GetStatus() != 0;
    if (ergebnis.ausgefuehrt)
    {
        ergebnis.zeilen = table.GetRowCount(ergebnis.satz);
        CDatenbank* db = table.GetDatabase();
        ergebnis.betroffen = db ? db->GetAffectedRows() : 0u;
    }
    // Only the column descriptions are read, so the rows are still there for whoever receives
    // satz.
    if (ergebnis.satz)
        while (MYSQL_FIELD* field = table.FetchField(ergebnis.satz))
            ergebnis.spalten.push_back(field->name);
    return ergebnis;
}
