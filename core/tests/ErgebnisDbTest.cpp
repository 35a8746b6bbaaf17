/*
 * Checks the owners of a MySQL result set and of a connection against a real server. A set from
 * Query goes into a CErgebnis, which counts its rows, gives them in order or by position and
 * passes the set on when moved. Abgeben ends the ownership and leaves the caller to free or close
 * what it gets. For connections the server's process list shows whether the session has really
 * ended.
 */
#include "CoreDb.h"
#include "core/Ergebnis.h"
#include "core/Query.h"
#include "core/Tabelle.h"
#include "core/Verbindung.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
class ErgebnisDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The IDs run from 1 to 3 in the order of the names, and the tests below rely on this.
        exec("CREATE TABLE zahl (ID INTEGER AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(20))");
        exec("INSERT INTO zahl (Name) VALUES ('eins'),('zwei'),('drei')");
    }

    // The names of the rows still to come.
    static std::vector<std::string> rest(CErgebnis& rows, CTabelle& reader)
    {
        // Starts at the current position and leaves the set at its end, so a second call gives
        // nothing unless Zeile has moved it.
        std::vector<std::string> names;
        while (MYSQL_ROW row = rows.Naechste())
            names.push_back(reader.GetField(row, "Name"));
        return names;
    }

    CTabelle reader;
};

TEST_F(ErgebnisDbTest, GivesTheRowsByOrderAndByPositionWithTheirCount)
{
    CErgebnis rows(reader.Query("SELECT ID, Name FROM zahl ORDER BY ID"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows.Anzahl(), 3u);
    EXPECT_EQ(rest(rows, reader), (std::vector<std::string>{"eins", "zwei", "drei"}));
    EXPECT_EQ(rows.Naechste(), nullptr) << "stays at the end";
    // Positions count from 0, so this is the row "zwei", and it is reached although the set was
    // already read to its end.
    MYSQL_ROW second = rows.Zeile(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reader.GetField(second, "Name"), "zwei");
    EXPECT_EQ(rest(rows, reader), std::vector<std::string>{"drei"}) << "goes on after the row asked for";
    EXPECT_EQ(rows.Zeile(3), nullptr);
}

TEST_F(ErgebnisDbTest, NoRowsAndNoSetAreTold)
{
    struct Case
    {
        const char* what;
        const char* sql;
        // Whether there is a set at all: an empty result still has one, while an UPDATE or a
        // refused statement gives none.
        bool set;
    };
    const Case cases[] = {
        {"an empty result", "SELECT ID, Name FROM zahl WHERE ID=0", true},
        {"a statement without rows", "UPDATE zahl SET Name=Name", false},
        {"a refused statement", "SELECT Nichtda FROM zahl", false},
    };
    for (const Case& c : cases)
    {
        CErgebnis rows(reader.Query(c.sql));
        EXPECT_EQ(bool(rows), c.set) << c.what;
        EXPECT_EQ(rows.Anzahl(), 0u) << c.what;
        EXPECT_EQ(rows.Naechste(), nullptr) << c.what;
        EXPECT_EQ(rows.Zeile(0), nullptr) << c.what;
    }
    EXPECT_FALSE(CErgebnis());
}

TEST_F(ErgebnisDbTest, MovingHandsTheRowsOnAndFreesWhatTheTargetHeld)
{
    CErgebnis first(reader.Query("SELECT ID, Name FROM zahl ORDER BY ID"));
    // The bare pointer is only for comparing; it shows that moves hand on the same set and do not
    // query again.
    MYSQL_RES* set = first.Satz();
    CErgebnis moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_EQ(first.Anzahl(), 0u);
    EXPECT_EQ(moved.Satz(), set);

    // The sanitizer build reports the set the target held if the assignment does not free it.
    CErgebnis target(reader.Query("SELECT Name FROM zahl WHERE ID=1"));
    target = std::move(moved);
    EXPECT_FALSE(moved);
    EXPECT_EQ(target.Satz(), set);
    EXPECT_EQ(rest(target, reader), (std::vector<std::string>{"eins", "zwei", "drei"}));

    std::vector<CErgebnis> kept;
    kept.push_back(std::move(target));
    // Growing the vector may move the first element, and its set has to survive that.
    kept.emplace_back(reader.Query("SELECT Name FROM zahl WHERE ID=2"));
    EXPECT_EQ(kept[0].Satz(), set) << "kept where a vector moves it";
    EXPECT_EQ(kept[1].Anzahl(), 1u);
}

TEST_F(ErgebnisDbTest, FreedThroughTheTableItsCursorForgetsTheSet)
{
    CTabelle table;
    // Attached before the query runs, so that it takes the set that the query gives.
    CQuery cursor(table);
    CErgebnis rows(table.Query("SELECT ID, Name FROM zahl"));
    ASSERT_EQ(cursor.GetResult(), rows.Satz());
    // The cursor took the set as well; freed through the table, it is not freed twice.
    rows.Freigeben(table);
    EXPECT_FALSE(rows);
    EXPECT_EQ(cursor.GetResult(), nullptr);
    EXPECT_EQ(cursor.GetRowData(), 0);

    CErgebnis handed(reader.Query("SELECT ID FROM zahl"));
    // After this the test owns the set and has to free it itself.
    MYSQL_RES* set = handed.Abgeben();
    EXPECT_FALSE(handed);
    EXPECT_EQ(mysql_num_rows(set), 3u);
    reader.FreeResult(set);
}

// Whether the server still runs the session of that thread.
bool sessionRuns(CDatenbank& db, unsigned long thread)
{
    // Asks over the connection of db, not over the one being watched, so it still works once that
    // one is closed.
    CTabelle t;
    t.SetDatabase(&db);
    CErgebnis rows(t.Query(
        ("SELECT ID FROM information_schema.PROCESSLIST WHERE ID=" + std::to_string(thread)).c_str()));
    return rows.Anzahl() > 0;
}

TEST_F(ErgebnisDbTest, AnOwnedConnectionIsClosedByItsLastOwner)
{
    MYSQL* opened = kvtest::connectTestServer("");
    ASSERT_NE(opened, nullptr);
    // Noted while the connection is open, since the handle must not be used after it is closed.
    const unsigned long thread = mysql_thread_id(opened);
    CVerbindung first = opened;
    CVerbindung second(std::move(first));
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(sessionRuns(m_db, thread));

    MYSQL* handed = second.Abgeben();
    EXPECT_EQ(handed, opened);
    EXPECT_FALSE(second);
    // Assigning the bare handle makes second its owner again, so Schliessen really closes it.
    second = handed;
    second.Schliessen();
    EXPECT_FALSE(second);
    // The server ends the session when it reads the client's goodbye.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Closing does not wait for the server, so the test asks every 10 ms and gives up after 10
    // seconds.
    while (sessionRuns(m_db, thread) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(sessionRuns(m_db, thread));
}
} // namespace
