/*
 * Runs the database layer against a live MySQL server: session set-up, results and counters of the
 * statement wrapper, reported errors, and lost connections. The tests share the fixture's m_db and
 * connection(), and read reported messages from boxes, which they empty wherever a count has to
 * start afresh. Since a write returns a null result just as a failure does, m_nStatus is what
 * tells the two apart. The tests of lost connections kill a session by its server thread id from a
 * second connection, and then check whether the next statement was repeated, reported or refused.
 */
#include "CoreDb.h"
#include "core/DataServer.h"
#include "core/SqlSecretScope.h"
#include "core/Tabelle.h"
#include "platform/afxbase/Clipboard.h"
#include "testsupport/ConnectionKiller.h"

#include <gtest/gtest.h>

#include <string>

using DatenbankDbTest = CoreDbTest;

TEST_F(DatenbankDbTest, EverySessionGetsTheStrictWriteModeAndUtf8mb4)
{
    MYSQL_RES* res = m_db.Query("SELECT @@SESSION.sql_mode, @@SESSION.character_set_client");
    ASSERT_NE(res, nullptr);
    MYSQL_ROW row = m_db.FetchRow(res);
    ASSERT_NE(row, nullptr);
    // The mode is compared as a whole, so an additional mode in the session fails the test just as
    // a missing one does.
    EXPECT_STREQ(row[0], "STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION");
    EXPECT_STREQ(row[1], "utf8mb4");
    m_db.FreeResult(res);
}

TEST_F(DatenbankDbTest, StatementWrapperCountersAndResults)
{
    exec("CREATE TABLE t (ID INTEGER AUTO_INCREMENT PRIMARY KEY, Flag INTEGER NOT NULL DEFAULT 0)");
    // A write has no result set, so null is expected here although the statement succeeds; the
    // status 1 is the proof of success.
    EXPECT_EQ(m_db.Query("INSERT INTO t (Flag) VALUES (1),(1),(0)"), nullptr);
    EXPECT_EQ(m_db.m_nStatus, 1);
    // After an insert of several rows MySQL reports the id generated for the first of them, hence
    // 1 and not 3.
    EXPECT_EQ(m_db.GetInsertID(), 1u);
    // No row holds 2 yet, so all three really change. MySQL by default counts changed rows, not
    // matched ones, and a row already at 2 would be left out.
    EXPECT_EQ(m_db.Query("UPDATE t SET Flag=2"), nullptr);
    EXPECT_EQ(m_db.m_nStatus, 1);
    EXPECT_EQ(m_db.GetAffectedRows(), 3u);

    // A SELECT that finds nothing still gives a result object, which has to be freed; the missing
    // row shows only at the first fetch.
    MYSQL_RES* none = m_db.Query("SELECT * FROM t WHERE 1=0");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(m_db.FetchRow(none), nullptr);
    m_db.FreeResult(none);

    MYSQL_RES* all = m_db.Query("SELECT ID FROM t ORDER BY ID");
    while (m_db.FetchRow(all))
    {
    }
    // The loop above has read the result to its end. Without going back to row 0 the next fetch
    // would return null instead of ID 1.
    m_db.DataSeek(all, 0);
    MYSQL_ROW first = m_db.FetchRow(all);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first[0], "1");
    m_db.FreeResult(all);

    // Fetching from a null result and freeing it are both allowed, so the outcome of a failed
    // Query can be passed on unchecked.
    EXPECT_EQ(m_db.FetchRow(nullptr), nullptr);
    EXPECT_EQ(m_db.FetchFields(nullptr), nullptr);
    m_db.FreeResult(nullptr);
}

TEST_F(DatenbankDbTest, DebugSwitchShowsRefusedStatementsButNoSecrets)
{
    // The clipboard gets a marker text first, so that any write to it by the failing statement
    // shows.
    CClipboard::SetText("vorher");
    EXPECT_EQ(m_db.Query("SELEC 1"), nullptr);
    EXPECT_EQ(m_db.m_nStatus, 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(CClipboard::GetText(), "vorher");

    // From here on a refused statement is shown in a box and also copied to the clipboard, where
    // it replaces the marker.
    SetSQL_Debug(true);
    EXPECT_EQ(m_db.Query("SELEC 2"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Konnte Befehl \n\n SELEC 2 \n\n nicht ausführen!");
    EXPECT_STREQ(CClipboard::GetText(), "SELEC 2");

    struct Case
    {
        // Each statement is broken near its end so that the server refuses it; one that succeeded
        // would produce no report to examine.
        const char* sql;
    } secrets[] = {{"UPDATE user SET Passwort='geheim' WHERE ID=1x"},
                   {"CREATE USER x IDENTIFIED BY 'geheim' x"},
                   {"SET PASSWORD = PASSWORD('geheim') x"}};
    for (const auto& c : secrets)
    {
        // Both places are reset for each case, otherwise the box or clipboard text of the case
        // before would be judged.
        boxes.clear();
        CClipboard::SetText("vorher");
        EXPECT_EQ(m_db.Query(c.sql), nullptr) << c.sql;
        ASSERT_EQ(boxes.size(), 1u) << c.sql;
        // The failure is still reported, with one box, but the secret is not in it, and the
        // clipboard keeps the marker.
        EXPECT_EQ(boxes[0].find("geheim"), std::string::npos) << c.sql;
        EXPECT_STREQ(CClipboard::GetText(), "vorher") << c.sql;
    }
    boxes.clear();
    {
        // The statement contains no password keyword to recognise it by. The scope object marks it
        // as secret while it lives, so the query has to run inside this block.
        CSqlSecretScope secret;
        m_db.Query("SELECT 'kein Wort' x y");
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].find("kein Wort"), std::string::npos);
}

TEST_F(DatenbankDbTest, OpenDatabaseCreatesAMissingDatabaseAndRefusesBadNames)
{
    std::string name = databaseName() + "_neu";
    CDatenbank db;
    db.m_strName = name;
    // The error text is a global that collects lines, so it is emptied to count only what this
    // call adds. Exactly one line is expected although the call succeeds with 1.
    g_strDatenbankFehler.clear();
    EXPECT_EQ(db.OpenDatabase(connection()), 1);
    EXPECT_EQ(std::count(g_strDatenbankFehler.begin(), g_strDatenbankFehler.end(), '\n'), 1);
    // The fixture's own connection was handed to OpenDatabase, so its default database is now the
    // new one.
    EXPECT_EQ(value("SELECT DATABASE()"), name);
    // Two workstations starting at once: the second finds the database created by the first
    // between its look and its CREATE, and uses it.
    exec("CREATE TABLE `" + name + "`.t (i INT)");
    EXPECT_EQ(db.CreateDatabase(name), 1);
    // The table made before the second CreateDatabase is still there, so the existing database was
    // taken as it stood and not made anew.
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + name + "'"), "1");
    exec("DROP DATABASE `" + name + "`");

    CDatenbank bad;
    EXPECT_EQ(bad.OpenDatabase(nullptr), 0);
    // The names fail for different reasons: a statement separator and spaces, a backtick that
    // would end a quoted identifier, an empty name, a letter outside ASCII, and a hyphen. The
    // object was only ever offered a null connection, so the refusal does not come from the
    // server.
    const char* names[] = {"x; DROP DATABASE mysql", "a`b", "", "Müller", "x-y"};
    for (const char* n : names)
    {
        boxes.clear();
        EXPECT_EQ(bad.CreateDatabase(n), 0) << n;
        ASSERT_EQ(boxes.size(), 1u) << n;
        EXPECT_NE(boxes[0].find("nicht zulässig"), std::string::npos) << n;
    }
    CDatenbank empty;
    // Without a name in m_strName there is nothing to create; the call still succeeds and keeps
    // the connection.
    EXPECT_EQ(empty.OpenDatabase(connection()), 1);
    EXPECT_EQ(empty.GetMySQL(), connection());
}

TEST_F(DatenbankDbTest, ServerHandleWithoutConnection)
{
    CDataServer server;
    EXPECT_STREQ(server.GetServerInfo(), "Konnte nicht an Server konnektieren.");
    EXPECT_STREQ(server.ShutDown(), "Keine Verbindung zum Server.");
    server.CloseConnection();
    // Closing a second time, and without ever having been connected, has to be harmless.
    server.CloseConnection();

    // Both texts start empty because they are compared with each other below: the clipboard gets
    // the message alone, the error text the same message plus a line end.
    g_strDatenbankFehler.clear();
    CClipboard::SetText("");
    // Nothing is expected to listen on port 1 of the local machine, so this attempt fails.
    EXPECT_EQ(server.Connect("127.0.0.1", "niemand", "x", 1, "", nullptr), nullptr);
    EXPECT_FALSE(g_strDatenbankFehler.empty());
    EXPECT_EQ(g_strDatenbankFehler.back(), '\n');
    EXPECT_EQ(std::string(CClipboard::GetText()) + "\n", g_strDatenbankFehler);
}

TEST_F(DatenbankDbTest, KilledConnectionReconnectsAndRunsAReadAgain)
{
    CTabelle scratch;
    scratch.m_strTable = "scratch";
    unsigned id = 0;
    scratch.m_Felder.Add("ID", &id, 'i', 0, 0, 0);
    // MySQL drops a temporary table together with its session. After the kill the table can
    // therefore exist only if the layer has created it again.
    scratch.SetTemporary(true);
    ASSERT_EQ(scratch.Exists(1), 1);
    ASSERT_EQ(scratch.QuickInsert(false), 1u);

    // Taken before the kill, the id serves twice: as the target of the KILL and as the value the
    // new session must differ from at the end.
    unsigned long thread = mysql_thread_id(connection());
    MYSQL* other = kvtest::connectTestServer("");
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(mysql_query(other, ("KILL CONNECTION " + std::to_string(thread)).c_str()), 0)
        << mysql_error(other);
    mysql_close(other);

    // A read cannot be applied twice: it runs again on the new session, which already has
    // the scratch table back.
    MYSQL_RES* first = m_db.Query("SELECT COUNT(*) FROM scratch");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_db.m_nStatus, 1);
    // The count is 0 although one row was inserted: the table came back, its contents went with
    // the old session.
    EXPECT_STREQ(m_db.FetchRow(first)[0], "0");
    m_db.FreeResult(first);
    EXPECT_TRUE(boxes.empty());

    // The default database and the SQL mode belong to a session too, so the reconnect has to set
    // them again.
    MYSQL_RES* res = m_db.Query("SELECT DATABASE(), @@SESSION.sql_mode");
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(m_db.m_nStatus, 1);
    MYSQL_ROW row = m_db.FetchRow(res);
    EXPECT_EQ(std::string(row[0]), databaseName());
    EXPECT_STREQ(row[1], "STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION");
    m_db.FreeResult(res);
    EXPECT_NE(mysql_thread_id(connection()), thread);

    // The session's scratch table is back, empty, on the new session.
    EXPECT_EQ(scratch.GetCount().Long(), 0);
    EXPECT_EQ(scratch.m_nStatus, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(DatenbankDbTest, UnreachableServerIsReportedOnce)
{
    CDataServer server;
    server.SetUnixSocket(kvtest::testServerSocket());
    ASSERT_NE(server.Connect("localhost", kvtest::testServerUser().c_str(), nullptr, 0, "", nullptr),
              nullptr);
    CDatenbank db;
    ASSERT_EQ(db.OpenDatabase(server.m_pMySQL), 1);
    unsigned long thread = mysql_thread_id(server.m_pMySQL);
    // The server is still there, but the account may no longer log in: the reconnect fails.
    MYSQL* other = kvtest::connectTestServer("");
    ASSERT_NE(other, nullptr);
    // The thread id as a suffix keeps the account name apart from those of other runs on the
    // server; thread 57 gives kvgone57.
    std::string user = "kvgone" + std::to_string(thread);
    ASSERT_EQ(mysql_query(other, ("CREATE USER " + user + "@localhost").c_str()), 0) << mysql_error(other);
    MYSQL* gone = mysql_init(nullptr);
    ASSERT_NE(mysql_real_connect(gone, "localhost", user.c_str(), nullptr, nullptr, 0,
                                 kvtest::testServerSocket().c_str(), 0),
              nullptr);
    CDatenbank goneDb;
    ASSERT_EQ(goneDb.OpenDatabase(gone), 1);
    // The order matters. Dropping the account leaves its open session running, and only the kill
    // afterwards forces a new login, which is then refused.
    ASSERT_EQ(mysql_query(other, ("DROP USER " + user + "@localhost").c_str()), 0);
    ASSERT_EQ(mysql_query(other, ("KILL CONNECTION " + std::to_string(mysql_thread_id(gone))).c_str()), 0);
    mysql_close(other);

    EXPECT_EQ(goneDb.Query("SELECT 1"), nullptr);
    EXPECT_EQ(boxes.size(), 1u) << "the first failure is reported";
    // Further statements fail with status 0 but add no box, so the count checked after the loop is
    // still 1.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(goneDb.Query("SELECT 1"), nullptr);
        EXPECT_EQ(goneDb.m_nStatus, 0);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    mysql_close(gone);
    MYSQL_RES* res = db.Query("SELECT 1");
    EXPECT_NE(res, nullptr) << "other connections are not affected";
    db.FreeResult(res);
}

TEST_F(DatenbankDbTest, AConnectionInThePlaceOfALostOneGetsItsSessionSetUp)
{
    // The handle's memory is reused, as it is when a lost connection is closed and a new one
    // allocated at the same address.
    MYSQL handle;
    // Every call initialises the same storage, so the old and the new connection have the same
    // address and cannot be told apart by pointer.
    auto connect = [&](const std::string& user) {
        mysql_init(&handle);
        return mysql_real_connect(&handle, "localhost", user.c_str(), nullptr, nullptr, 0,
                                  kvtest::testServerSocket().c_str(), 0) != nullptr;
    };
    MYSQL* other = kvtest::connectTestServer("");
    ASSERT_NE(other, nullptr);
    const std::string user = "kvlost" + std::to_string(mysql_thread_id(other));
    ASSERT_EQ(mysql_query(other, ("CREATE USER " + user + "@localhost").c_str()), 0) << mysql_error(other);
    ASSERT_TRUE(connect(user));
    {
        // The block ends the life of this object before its handle is closed below.
        CDatenbank lost;
        ASSERT_EQ(lost.OpenDatabase(&handle), 1);
        // The account is gone, so the reconnect fails and the connection stays lost.
        ASSERT_EQ(mysql_query(other, ("DROP USER " + user + "@localhost").c_str()), 0);
        ASSERT_EQ(mysql_query(other, ("KILL CONNECTION " + std::to_string(mysql_thread_id(&handle))).c_str()),
                  0);
        EXPECT_EQ(lost.Query("SELECT 1"), nullptr);
        ASSERT_EQ(boxes.size(), 1u);
    }
    mysql_close(&handle);
    mysql_close(other);

    ASSERT_TRUE(connect(kvtest::testServerUser()));
    CDatenbank fresh;
    fresh.m_strName = databaseName();
    ASSERT_EQ(fresh.OpenDatabase(&handle), 1);
    // State remembered under the address as "lost" would make this query fail, or let it run in a
    // session without the strict mode.
    MYSQL_RES* res = fresh.Query("SELECT @@SESSION.sql_mode");
    ASSERT_NE(res, nullptr);
    MYSQL_ROW row = fresh.FetchRow(res);
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row[0], "STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION")
        << "the new session is set up, not taken for the lost one";
    fresh.FreeResult(res);
    // The object outlives the close on the next line, so the handle is taken from it first.
    fresh.SetMySql(nullptr);
    mysql_close(&handle);
}

namespace
{
// Kills the connection with the given server thread from another connection.
void killConnection(unsigned long thread)
{
    MYSQL* other = kvtest::connectTestServer("");
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(mysql_query(other, ("KILL CONNECTION " + std::to_string(thread)).c_str()), 0)
        << mysql_error(other);
    mysql_close(other);
}
} // namespace

TEST_F(DatenbankDbTest, AfterALostConnectionNothingInATransactionRunsAgain)
{
    // The table is created before the transaction begins, because it has to outlast the session
    // whose insert is rolled back.
    exec("CREATE TABLE t (n INT)");
    m_db.Query("START TRANSACTION");
    ASSERT_EQ(m_db.m_nStatus, 1);
    m_db.Query("INSERT INTO t VALUES (1)");
    ASSERT_EQ(m_db.m_nStatus, 1);
    killConnection(mysql_thread_id(connection()));

    // The insert went with the session; a later statement of the transaction would run
    // without it.
    EXPECT_EQ(m_db.Query("SELECT COUNT(*) FROM t"), nullptr);
    // The same kind of read is silently repeated outside a transaction; here it ends with status 0
    // and one box.
    EXPECT_EQ(m_db.m_nStatus, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    // The failed call also ended the transaction for the layer, so this read runs normally, and
    // its 0 confirms the rollback.
    MYSQL_RES* res = m_db.Query("SELECT COUNT(*) FROM t");
    ASSERT_NE(res, nullptr) << "the new session works";
    EXPECT_STREQ(m_db.FetchRow(res)[0], "0");
    m_db.FreeResult(res);
}

TEST_F(DatenbankDbTest, AWriteThatLostItsConnectionIsReportedNotRepeated)
{
    exec("CREATE TABLE t (n INT)");
    const unsigned long thread = mysql_thread_id(connection());
    // The connection dies while the insert runs on the server.
    kvtest::ConnectionKiller killer(thread, "INFO LIKE 'INSERT%'");
    // SLEEP(5) keeps the insert visible in the server's process list long enough for the killer to
    // find it by its text and cut the connection while this call is waiting.
    MYSQL_RES* res = m_db.Query("INSERT INTO t SELECT 1 FROM DUAL WHERE SLEEP(5)=0");
    killer.join();
    EXPECT_EQ(res, nullptr);
    EXPECT_EQ(m_db.m_nStatus, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    // A repeated insert would run undisturbed and leave one row.
    EXPECT_EQ(value("SELECT COUNT(*) FROM t"), "0") << "not run a second time";
    EXPECT_NE(mysql_thread_id(connection()), thread) << "reconnected for the next statement";
}

TEST_F(DatenbankDbTest, AStatementLargerThanTheServerTakesIsReportedAsSuch)
{
    exec("CREATE TABLE t (b LONGBLOB)");
    // The limit is asked of the server, so the statement is too large under any setting; the 1024
    // extra characters exceed it even without the SQL around them.
    const size_t limit = std::stoul(value("SELECT @@max_allowed_packet"));
    // The server drops the connection over it; the layer connects again and says why.
    EXPECT_EQ(m_db.Query(("INSERT INTO t VALUES ('" + std::string(limit + 1024, 'x') + "')").c_str()),
              nullptr);
    EXPECT_EQ(m_db.m_nStatus, 0);
    ASSERT_EQ(boxes.size(), 1u);
    // The connection is lost here as well, but the single box names the cause instead of the
    // interruption.
    EXPECT_EQ(boxes[0], "Die Daten sind zu groß für den Datenbankserver und wurden nicht gespeichert.");
    MYSQL_RES* res = m_db.Query("SELECT COUNT(*) FROM t");
    ASSERT_NE(res, nullptr) << "the next statement connects again";
    EXPECT_STREQ(m_db.FetchRow(res)[0], "0");
    m_db.FreeResult(res);
}
