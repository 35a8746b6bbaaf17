/*
 * Drives the table reorganisation against a test database: a test fills a table by SQL, runs
 * ReorganizeTable or ReorganizeAll with a probe object that describes the wanted columns, then
 * reads the rows, columns and last progress line back. The progress callback onLine is also where
 * faults are injected. The fixture's callback plants a refusing trigger at one step, and
 * LostConnection swaps in a callback that takes the account away at a step the test picks. The
 * faults are therefore timed by the wording of the progress lines, so changing that wording
 * changes what these tests exercise.
 */
#include "CoreDb.h"
#include "core/KVTabellen.h"
#include "core/TableReorganizer.h"
#include "testsupport/LostAccount.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Describes the columns ID and Name and nothing else. A further column in the database table, such
// as the one fill adds, is therefore unknown to the class and is expected to go in a successful
// run.
class Probe : public CTabelle
{
  public:
    std::string Name;
    explicit Probe(const char* table = "reorgprobe")
    {
        // The field list is given the addresses of this object's own ID and Name, so the entries
        // belong to this one instance.
        m_strTable = table;
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Name", &Name, 's', 40, 0, 0);
    }
};
// Uses its own table name because the trigger in SetUp is tied to reorgfail; tests on reorgprobe
// are not touched by it.
struct FailingProbe : Probe
{
    FailingProbe() : Probe("reorgfail") {}
};

class TableReorganizerDbTest : public CoreDbTest
{
  public:
    // Public so that LostConnection, which does not derive from the fixture, can ask for the
    // database its own connection has to use.
    std::string database() { return databaseName(); }

  protected:
    // A table of the class with rows 5, 9 and 12 and a column that only the database has.
    void fill(const std::string& table)
    {
        Probe probe(table.c_str());
        // No other statement here creates the table, so Exists(1) has to leave it in the database
        // for the ALTER that follows.
        ASSERT_EQ(probe.Exists(1), 1);
        // The inserts below name only ID and Name, so Alt gets its value from the DEFAULT. Three
        // rows then read back as "alt,alt,alt", which shows whether the old column survived with
        // its content.
        exec("ALTER TABLE " + table + " ADD COLUMN Alt VARCHAR(10) DEFAULT 'alt'");
        // The gaps are the point: rows numbered afresh would come back as 1, 2, 3 instead of 5, 9,
        // 12, and the name repeats the ID so that a mix-up between rows shows too.
        for (unsigned id : {5u, 9u, 12u})
            exec("INSERT INTO " + table + " (ID, Name) VALUES (" + std::to_string(id) + ", 'Zeile " +
                 std::to_string(id) + "')");
    }
    // Folds the table into one string ordered by ID, such as "5=Zeile 5,9=Zeile 9", so one
    // comparison covers the number of rows, their IDs and their names.
    std::string rows(const std::string& table)
    {
        return value("SELECT GROUP_CONCAT(CONCAT(ID, '=', Name) ORDER BY ID) FROM " + table);
    }
    // Gives the count as text, "1" or "0". A table that does not exist also gives "0", which is
    // how a test checks that tmptable is gone.
    std::string hasColumn(const std::string& table, const std::string& column)
    {
        return value("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" + databaseName() +
                     "' AND TABLE_NAME='" + table + "' AND COLUMN_NAME='" + column + "'");
    }
  public:
    // The last line each table showed.
    std::map<std::string, std::string> lastLines;
    TableReorganizer reorganizer;

  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // Each line overwrites the one before it for the same table, so after a run the map holds
        // the closing message. The trigger has to be made inside the callback: at that step the
        // rebuilt table is expected to stand but to have no rows yet.
        reorganizer.onLine = [this](const std::string& name, const std::string& line) {
            lastLines[name] = line;
            // Every insert into the rebuilt table is refused by the server from here on.
            if (name == "reorgfail" && line.ends_with(" - erzeuge neue Datensätze"))
                exec("CREATE TRIGGER refuse BEFORE INSERT ON reorgfail FOR EACH ROW "
                     "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nein'");
        };
    }
};
} // namespace

TEST_F(TableReorganizerDbTest, RowsKeepTheirIdsAndColumnsFollowTheClass)
{
    fill("reorgprobe");
    Probe probe;
    EXPECT_EQ(reorganizer.ReorganizeTable("reorgprobe", &probe), TableReorganizer::Done);
    EXPECT_EQ(rows("reorgprobe"), "5=Zeile 5,9=Zeile 9,12=Zeile 12");
    EXPECT_EQ(hasColumn("reorgprobe", "Alt"), "0");
    EXPECT_EQ(lastLines["reorgprobe"], "Tabelle reorgprobe - OK");
    EXPECT_EQ(hasColumn("tmptable", "ID"), "0") << "the scratch copy is gone";
}

TEST_F(TableReorganizerDbTest, EmptyTableIsRecreated)
{
    Probe probe;
    ASSERT_EQ(probe.Exists(1), 1);
    EXPECT_EQ(reorganizer.ReorganizeTable("reorgprobe", &probe), TableReorganizer::Done);
    EXPECT_EQ(value("SELECT COUNT(*) FROM reorgprobe"), "0");
    EXPECT_EQ(lastLines["reorgprobe"], "Tabelle reorgprobe - OK");
}

TEST_F(TableReorganizerDbTest, MissingTableFailsAndIsNotCreatedEmpty)
{
    Probe probe;
    EXPECT_EQ(reorganizer.ReorganizeTable("reorgprobe", &probe), TableReorganizer::Failed);
    EXPECT_EQ(lastLines["reorgprobe"], "Tabelle reorgprobe - Fehler: Reorganisation nicht möglich");
}

TEST_F(TableReorganizerDbTest, RefusedWriteBackRestoresRowsAndOldColumns)
{
    fill("reorgfail");
    FailingProbe probe;
    EXPECT_EQ(reorganizer.ReorganizeTable("reorgfail", &probe), TableReorganizer::Failed);
    // An empty lostTable separates a refusal by the server from a lost connection, where the name
    // of the table is kept.
    EXPECT_EQ(reorganizer.lostTable, "");
    EXPECT_EQ(lastLines["reorgfail"], "Tabelle reorgfail - Fehler: Reorganisation nicht möglich");
    // An insert into reorgfail is refused while the trigger stands, so these rows cannot have come
    // from writing them into the rebuilt table.
    EXPECT_EQ(rows("reorgfail"), "5=Zeile 5,9=Zeile 9,12=Zeile 12");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Alt) FROM reorgfail"), "alt,alt,alt")
        << "old column with its values";
}

TEST_F(TableReorganizerDbTest, EveryRegisteredTableIsDone)
{
    RegisterCoreTables();
    CKVTabellen tables;
    ASSERT_EQ(tables.CheckKvTables(), 0);
    // Again IDs with a gap, so that a renumbering would show as 1,2 in the check below.
    exec("INSERT INTO sqlstatement (ID, Statement) VALUES (3, 'SELECT 1'), (8, 'SELECT 2')");
    EXPECT_EQ(reorganizer.ReorganizeAll(tables), 0);
    for (const char* table : {"global", "userval", "sqlstatement"})
        EXPECT_EQ(lastLines[table], std::string("Tabelle ") + table + " - OK");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM sqlstatement"), "3,8");
    EXPECT_EQ(tables.GetTabelle()->GetTableName(), "global") << "the walk starts again";
}

namespace
{
// The reorganisation on a connection of its own whose account goes away when the given step
// begins, so the layer's reconnect fails as it would with a server out of reach.
class LostConnection
{
  public:
    // The callback keeps a pointer to this object and stays in the reorganizer after the object is
    // gone, so it must be replaced before a later run. dropAt is copied into it because the
    // parameter ends with the constructor.
    LostConnection(TableReorganizerDbTest& test, const std::string& dropAt) : m_account(test.database())
    {
        db.m_strName = test.database();
        if (m_account.connection())
            db.OpenDatabase(m_account.connection());
        test.reorganizer.onLine = [this, &test, dropAt](const std::string& name, const std::string& line) {
            test.lastLines[name] = line;
            if (line.ends_with(dropAt))
                m_account.Lose();
        };
    }
    // A probe has to be pointed here with SetDatabase to feel the loss. The fixture's exec and
    // value work on a different connection and can still inspect the tables afterwards.
    CDatenbank db;

  private:
    kvtest::LostAccount m_account;
};
} // namespace

// Lost while the copy is made: the run stops at the table, which keeps its rows, and says so.
TEST_F(TableReorganizerDbTest, ALostConnectionStopsAtTheTableWhichKeepsItsRows)
{
    fill("reorgprobe");
    LostConnection lost(*this, " - erzeuge Kopie");
    Probe probe;
    probe.SetDatabase(&lost.db);
    EXPECT_EQ(reorganizer.ReorganizeTable("reorgprobe", &probe), TableReorganizer::ConnectionLost);
    EXPECT_EQ(reorganizer.lostTable, "reorgprobe");
    EXPECT_EQ(lastLines["reorgprobe"], "Tabelle reorgprobe - Fehler: Verbindung zum Datenbankserver unterbrochen");
    EXPECT_EQ(rows("reorgprobe"), "5=Zeile 5,9=Zeile 9,12=Zeile 12");
}

// Lost after the table was dropped: the scratch copy holds the only rows, and the next run puts
// them back before another table's reorganisation uses the scratch name.
TEST_F(TableReorganizerDbTest, ACopyLeftByALostConnectionIsPutBackAtTheNextRun)
{
    fill("reorgprobe");
    fill("reorgother");
    {
        // The inner block ends the lost connection and its probe before the second run, which
        // works without them.
        LostConnection lost(*this, " - erzeuge neue Datensätze");
        Probe probe;
        probe.SetDatabase(&lost.db);
        EXPECT_EQ(reorganizer.ReorganizeTable("reorgprobe", &probe), TableReorganizer::ConnectionLost);
    }
    ASSERT_EQ(rows("tmptable"), "5=Zeile 5,9=Zeile 9,12=Zeile 12") << "the copy holds the rows";

    // The callback set by LostConnection refers to an object that no longer exists, so it is
    // replaced before the reorganizer runs again.
    reorganizer.onLine = [this](const std::string& name, const std::string& line) { lastLines[name] = line; };
    Probe other("reorgother");
    // The run is asked for reorgother alone; that reorgprobe is whole again afterwards is a side
    // effect of starting it.
    EXPECT_EQ(reorganizer.ReorganizeTable("reorgother", &other), TableReorganizer::Done);
    EXPECT_EQ(rows("reorgprobe"), "5=Zeile 5,9=Zeile 9,12=Zeile 12");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Alt) FROM reorgprobe"), "alt,alt,alt") << "with its old columns";
    EXPECT_EQ(rows("reorgother"), "5=Zeile 5,9=Zeile 9,12=Zeile 12");
}
