// The table check at start-up creates the assistant's reservations and offer snapshots.
#include "core/KVTabellen.h"
#include "core/TableExists.h"
#include "core/tests/ConcurrentClients.h"
#include "core/tests/CoreDb.h"
#include "app/KorvdeskApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace
{
// Has CKVTabellen check the program's registered tables against a database and reads back what was
// made. Some tests compare columns and indexes from information_schema with fixed lists, one
// compares the batch check with the table-by-table check through SHOW CREATE TABLE, and one lets
// several clients check the same empty database at once. Each test calls RegisterTables before it
// makes a CKVTabellen.
class StartupTablesDb : public CoreDbTest
{
  protected:
    std::string spalten(const std::string& table)
    {
        // Name and type of each column in table order, joined by commas, so a column in the wrong
        // place fails the comparison as a missing one does.
        return value(
            "SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE) ORDER BY ORDINAL_POSITION) FROM "
            "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
            databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
    std::string indexiert(const std::string& table)
    {
        // DISTINCT because a column can belong to several indexes. The names are sorted
        // alphabetically, so the order in which the keys were made does not matter.
        return value("SELECT GROUP_CONCAT(DISTINCT COLUMN_NAME ORDER BY COLUMN_NAME) FROM "
                     "information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "' AND COLUMN_NAME<>'ID'");
    }
};
} // namespace

TEST_F(StartupTablesDb, ReservationsAndOfferSnapshotsAreCreated)
{
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    // The result counts the tables that could not be checked, so 0 is success.
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    EXPECT_EQ(spalten("reservierungen"), "ID int(11),IDImmobilie int(10),IDAdr int(10),IDVermittler int(10),"
                                         "IDReservierung int(10),DatumBis date,Anteil double(5,2)");
    EXPECT_EQ(indexiert("reservierungen"), "DatumBis,IDAdr,IDImmobilie,IDReservierung,IDVermittler");
    // The snapshot table has the property's columns followed by four of its own. Building the
    // expected text from the live table keeps this true when the property gains a column.
    const std::string immobilien = spalten("immobilien");
    ASSERT_FALSE(immobilien.empty());
    EXPECT_EQ(spalten("immobilienangebote"), immobilien + ",IDImmobilie int(10),IDAdr int(10),"
                                                          "Angebotsbezeichnung varchar(100),Datum date");
}

TEST_F(StartupTablesDb, PrintLayoutTablesAreCreated)
{
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"immolayout",
         "ID int(11),IDUser int(10),Name varchar(100),Gesamttabelle int(1),TextGesamttabelle text"},
        {"immopages", "ID int(11),IDOwner int(10),IDLayout int(10),Drucken int(1),Reihenfolge int(2),"
                      "Title varchar(100),PDF int(1),HTML int(1)"},
        {"immoasstab", "ID int(11),IDLayout int(10),Tabellenname varchar(100),ToPrint int(1),SubText int(1)"},
        {"immoasstabspalte", "ID int(11),IDImmoassTab int(10),Spaltentitel varchar(100),Reihenfolge int(2)"},
    };
    for (auto [table, columns] : cases)
        EXPECT_EQ(spalten(table), columns) << table;
}

TEST_F(StartupTablesDb, TheEmailAndLetterTablesAreCreated)
{
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"emails", "ID int(11),Subject varchar(100),Body text"},
        {"emailversand", "ID int(11),IDEmail int(10),IDPerson int(10),IDAdr int(10),Datum date,Zeit time"},
        {"emailanhang", "ID int(11),IDEmail int(10),Dateipfad text"},
        {"worddocs", "ID int(11),IDAdr int(10),DateiPfad varchar(255)"},
    };
    for (auto [table, columns] : cases)
        EXPECT_EQ(spalten(table), columns) << table;
    // Every column of this table except ID is indexed.
    EXPECT_EQ(indexiert("emailversand"), "Datum,IDAdr,IDEmail,IDPerson,Zeit");
}

namespace
{
// Every table of a database with its SHOW CREATE TABLE text, by name.
std::map<std::string, std::string> createTexts(MYSQL* connection, const std::string& database)
{
    // Stays empty if the list of tables cannot be read; the caller checks for that.
    std::map<std::string, std::string> texts;
    std::vector<std::string> names;
    const std::string list = "SHOW TABLES FROM `" + database + "`";
    if (mysql_query(connection, list.c_str()) != 0)
        return texts;
    MYSQL_RES* res = mysql_store_result(connection);
    // A null result ends the loop at once instead of being passed to the fetch.
    while (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
        names.push_back(row[0]);
    mysql_free_result(res);
    for (const std::string& name : names)
    {
        const std::string show = "SHOW CREATE TABLE `" + database + "`.`" + name + "`";
        // A table whose text cannot be read is left out, so it shows up as missing when the other
        // database has it.
        if (mysql_query(connection, show.c_str()) != 0)
            continue;
        res = mysql_store_result(connection);
        // The first field is the table's name, the second the CREATE statement.
        if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr)
            texts[name] = row[1];
        mysql_free_result(res);
    }
    return texts;
}
} // namespace

// The check that makes a new database's tables in one batch makes each exactly as the single
// check of the table does, also where an older database has some of them already.
TEST_F(StartupTablesDb, TheBatchMakesEveryTableAsTheSingleCheckDoes)
{
    CKorvdeskApp::RegisterTables();
    struct Case
    {
        const char* what;
        std::vector<std::string> older; // run in both databases before the check
    };
    // The older database lacks a column, a key and a whole table, so the check has to complete
    // existing tables as well as make new ones.
    const Case cases[] = {
        {"empty database", {}},
        {"older database",
         {"ALTER TABLE reservierungen DROP COLUMN Anteil", "ALTER TABLE emailversand DROP KEY Zeit",
          "DROP TABLE worddocs"}},
    };
    for (const Case& c : cases)
    {
        // Declared inside the loop, so each case starts on two new databases.
        kvtest::TestDatabase single, batch;
        ASSERT_TRUE(single.ok() && batch.ok()) << single.error() << batch.error();
        CDatenbank singleDb, batchDb;
        singleDb.m_strName = single.name();
        batchDb.m_strName = batch.name();
        ASSERT_EQ(singleDb.OpenDatabase(single.connection()), 1);
        ASSERT_EQ(batchDb.OpenDatabase(batch.connection()), 1);
        for (auto [db, conn] : {std::pair{&singleDb, single.connection()}, std::pair{&batchDb, batch.connection()}})
        {
            // Selects the database that the table checks after it work on.
            SetDatabasePointer(db, nullptr);
            if (c.older.empty())
                continue;
            CKVTabellen tabellen;
            // GetTabelle hands out the next table on each call and null at the end. All tables
            // have to exist before the statements below can alter or drop some of them.
            while (CTabelle* t = tabellen.GetTabelle())
                t->Exists(1);
            for (const std::string& sql : c.older)
                ASSERT_EQ(mysql_query(conn, sql.c_str()), 0) << mysql_error(conn);
        }

        // This pass makes the reference: each table checked by itself in the first database.
        SetDatabasePointer(&singleDb, nullptr);
        CKVTabellen singly;
        while (CTabelle* t = singly.GetTabelle())
            EXPECT_EQ(t->Exists(1), 1) << c.what << ": " << t->GetTableName();

        SetDatabasePointer(&batchDb, nullptr);
        CKVTabellen batched;
        std::vector<size_t> heard;
        // The callback notes each progress step, and the total it is told must stay the number of
        // tables.
        EXPECT_EQ(batched.CheckKvTables([&](size_t done, size_t total) {
            EXPECT_EQ(total, batched.GetCount());
            heard.push_back(done);
        }),
                  0)
            << c.what;
        // Back to the fixture's database, because singleDb and batchDb end with this round and the
        // pointer must not outlive them.
        SetDatabasePointer(&m_db, nullptr);

        // Three tables would have to report 1, 2, 3: each step once, in order, up to the total.
        std::vector<size_t> everyStep(batched.GetCount());
        std::iota(everyStep.begin(), everyStep.end(), size_t(1));
        EXPECT_EQ(heard, everyStep) << c.what;
        const auto expected = createTexts(single.connection(), single.name());
        // Two empty maps would be equal, so a failed read must not count as agreement.
        EXPECT_FALSE(expected.empty()) << c.what;
        EXPECT_EQ(createTexts(batch.connection(), batch.name()), expected) << c.what;
        EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? "" : boxes.front());
    }
}

// Desks of one office started together on a new, empty database: each checks the tables, and
// where two make one table at once the second finds it made, neither fails nor tells anything.
// Some desks check table by table in an order of their own, some with the one batch, so the
// two ways meet on each table.
TEST_F(StartupTablesDb, DesksStartingAtOnceOnAnEmptyDatabaseEachFindEveryTable)
{
    CKorvdeskApp::RegisterTables();
    constexpr int kDesks = 4;
    // The seed appears in the failure messages, so that the random choices of a failed run can be
    // repeated.
    const unsigned seed = kvtest::runSeed();
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kDesks, seed, [](kvtest::ClientContext& c) {
            CKVTabellen tabellen;
            std::vector<CTabelle*> liste;
            while (CTabelle* t = tabellen.GetTabelle())
                liste.push_back(t);
            int fehlend = 0;
            // Each desk draws its way by chance, so a run can mix the batch with single checks.
            if (c.random(0, 1) == 0)
                fehlend = tabellen.CheckKvTables();
            else
            {
                // An order of its own for each desk varies which tables two of them reach at the
                // same moment.
                std::shuffle(liste.begin(), liste.end(), c.rng);
                for (CTabelle* t : liste)
                    if (t->Exists(1) != 1)
                    {
                        ++fehlend;
                        c.fail("table " + t->GetTableName() + " not checked");
                    }
            }
            // Covers the batch as well, which gives only a number; the single checks have already
            // named their tables.
            if (fehlend != 0)
                c.fail(std::to_string(fehlend) + " tables not checked");
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.boxes);
    CKVTabellen tabellen;
    while (CTabelle* t = tabellen.GetTabelle())
        if (!t->IsTemporary())
        {
            EXPECT_TRUE(TableExists(*t)) << t->GetTableName() << ", seed " << seed;
        }
}
