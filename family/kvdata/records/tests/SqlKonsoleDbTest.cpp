/*
 * Covers the SQL console: running one statement and reporting its rows, columns and changes, and
 * switching between databases. Switching changes the selected database of the connection, so the
 * tests ask the server which one is selected after each move.
 */
#include "core/tests/CoreDb.h"
#include "family/kvdata/records/Hauptdatenbank.h"
#include "family/kvdata/records/SqlKonsole.h"
#include "family/kvdata/records/Video.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class SqlKonsole : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CVideo().Exists(1), 1);
        for (const char* titel : {"Alpha", "Beta", "Gamma"})
        {
            CVideo v;
            v.Titel = titel;
            ASSERT_NE(v.QuickInsert(false), 0u);
        }
    }
    // DATABASE() is NULL when nothing is selected; IFNULL turns that into an empty text.
    std::string selected() { return value("SELECT IFNULL(DATABASE(), '')"); }
};
} // namespace

TEST_F(SqlKonsole, AStatementHandsBackItsRowsColumnsAndChanges)
{
    struct Case
    {
        const char* statement;
        bool ausgefuehrt;
        unsigned zeilen;
        unsigned betroffen;
        std::vector<std::string> spalten;
    };
    // For a SELECT betroffen equals the rows read; for the UPDATE it counts the changed rows, here
    // Alpha and Beta, which sort before 'C'. A refused statement leaves both counts at 0.
    const Case cases[] = {
        {"SELECT ID, Titel FROM video WHERE Titel<>'Beta' ORDER BY ID", true, 2, 2, {"ID", "Titel"}},
        {"UPDATE video SET Genre='Krimi' WHERE Titel<'C'", true, 0, 2, {}},
        {"SELECT Gibtsnicht FROM video", false, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        CTabelle table;
        const CSqlKonsole::Ergebnis e = CSqlKonsole::Ausfuehren(table, c.statement);
        EXPECT_EQ(e.ausgefuehrt, c.ausgefuehrt) << c.statement;
        EXPECT_EQ(e.zeilen, c.zeilen) << c.statement;
        EXPECT_EQ(e.betroffen, c.betroffen) << c.statement;
        EXPECT_EQ(e.spalten, c.spalten) << c.statement;
        EXPECT_EQ(e.satz != nullptr, !c.spalten.empty()) << c.statement;
        // The result set is left to the caller, who frees it through the table that ran the
        // statement.
        if (e.satz)
            table.FreeResult(e.satz);
    }
    // Gamma was not updated and its genre is empty, hence the trailing comma.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Genre ORDER BY ID) FROM video"), "Krimi,Krimi,");
}

TEST_F(SqlKonsole, ChoosingADatabaseListsItsTablesAndTheMainOneComesBack)
{
    {
        // The inner block ends the console's life before the next check, because its destruction
        // is what selects the main database again.
        CSqlKonsole konsole;
        const std::vector<std::string> datenbanken = konsole.Datenbanken();
        EXPECT_NE(std::find(datenbanken.begin(), datenbanken.end(), databaseName()), datenbanken.end());
        // No database name gives no value at all, which differs from a database without tables.
        EXPECT_FALSE(konsole.Tabellen("").has_value());
        const auto tabellen = konsole.Tabellen("information_schema");
        ASSERT_TRUE(tabellen.has_value());
        EXPECT_NE(std::find(tabellen->begin(), tabellen->end(), "TABLES"), tabellen->end());
        EXPECT_EQ(selected(), "information_schema");
    }
    EXPECT_EQ(selected(), databaseName());

    // The program's start-up selects its main database again the same way.
    CDatenbank* const previous = g_pDatenbank;
    // HauptdatenbankWaehlen takes no argument, so the global pointer is lent the fixture's
    // database and put back before the check; otherwise it would outlive the fixture.
    g_pDatenbank = &m_db;
    // Moving away first makes sure that the final check sees a real switch.
    exec("USE information_schema");
    HauptdatenbankWaehlen();
    g_pDatenbank = previous;
    EXPECT_EQ(selected(), databaseName());
}
