/*
 * Loads one large data set per test suite and shares it among the suite's tests. SetUpTestSuite
 * creates the database, opens the database layer on its connection, makes the tables and runs the
 * script, stopping at the first failure. Changes a test leaves in the data are seen by the tests
 * after it.
 */
#include "BigFirmDbTest.h"

#include "core/Escape.h"
#include "core/KVTabellen.h"
#include "platform/kvdata/Buchung.h"
#include "platform/kvdata/Buchungszeile.h"
#include "platform/kvimmoass/Konto.h"
#include "shell/app/KorvdeskApp.h"

#include <fstream>
#include <sstream>

std::unique_ptr<kvtest::TestDatabase> BigFirmDbTest::s_data;
std::unique_ptr<CDatenbank> BigFirmDbTest::s_db;
// Empty after a complete setup, otherwise the text of the step that failed.
std::string BigFirmDbTest::s_error;

namespace
{
// The script's statements: each ends with a semicolon at the end of a line; "--" lines are comments.
std::string runScript(MYSQL* conn, const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return "cannot read " + path;
    std::string statement, line;
    while (std::getline(in, line))
    {
        if (line.rfind("--", 0) == 0)
            continue;
        statement += line + "\n";
        if (line.empty() || line.back() != ';')
            continue;
        if (mysql_real_query(conn, statement.data(), statement.size()) != 0)
            return std::string(mysql_error(conn)) + " in: " + statement.substr(0, 120);
        statement.clear();
    }
    return "";
}
} // namespace

void BigFirmDbTest::SetUpTestSuite()
{
    s_data = std::make_unique<kvtest::TestDatabase>();
    if (!s_data->ok())
    {
        s_error = s_data->error();
        return;
    }
    s_db = std::make_unique<CDatenbank>();
    s_db->m_strName = s_data->name();
    if (s_db->OpenDatabase(s_data->connection()) != 1)
    {
        s_error = "the database layer could not open " + s_data->name();
        return;
    }
    // The table classes work on these global pointers, so they are set before the tables are
    // checked and created.
    SetDatabasePointer(s_db.get(), nullptr);
    SetFibuDatabasePointer(s_db.get());
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    if (tabellen.CheckKvTables() != 0)
    {
        s_error = "the table check failed";
        return;
    }
    CKonto konto;
    CBuchung buchung;
    CBuchungszeile zeile;
    if (!konto.Exists(1) || !buchung.Exists(1) || !zeile.Exists(1))
    {
        s_error = "the bookkeeping tables could not be created";
        return;
    }
    s_error = runScript(s_data->connection(), std::string(KV_SOURCE_DIR) + "/scripts/big-firm.sql");
    // Plans are checked on the statistics a fresh load leaves, as a user meets them right
    // after an import.
}

// Taken down in reverse: first the global pointers, then the database layer, and last the test
// database whose connection that layer uses.
void BigFirmDbTest::TearDownTestSuite()
{
    SetFibuDatabasePointer(nullptr);
    SetDatabasePointer(nullptr, nullptr);
    s_db.reset();
    s_data.reset();
}

// A failed suite setup is reported here, before a test body runs on half-made data. The pointers
// are set anew for each test because TearDown clears them.
void BigFirmDbTest::SetUp()
{
    ASSERT_EQ(setupError(), "") << "the big firm's data set";
    SetDatabasePointer(s_db.get(), nullptr);
    SetFibuDatabasePointer(s_db.get());
}

void BigFirmDbTest::TearDown()
{
    SetFibuDatabasePointer(nullptr);
    SetDatabasePointer(nullptr, nullptr);
}
