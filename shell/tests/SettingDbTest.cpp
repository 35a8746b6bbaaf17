/*
 * Runs CSetting against a real database server and checks what ends up in the setting table: one
 * row per name, also after a server restart, a failed lookup, a table with repeated names, and
 * texts that are too long or in another encoding. CSetting reaches its database through the
 * pointer given to SetDatabasePointer, so the tests that swap it put m_db back at their end.
 * Exists(1) comes before the table is used. Results are read back through a fresh CSetting or
 * plain SQL, so a value merely kept in the writing object doesn't count as stored.
 */
#include "core/DataServer.h"
#include "core/tests/CoreDb.h"
#include "shell/Setting.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

TEST_F(CoreDbTest, SettingKeepsOneRowPerNameAndFindsQuotedNames)
{
    CSetting s;
    ASSERT_EQ(s.Exists(1), 1);
    // A name without a row gives the caller's default, and Find answers 0; further down, a value
    // other than 0 means found.
    EXPECT_EQ(s.Get("Farbe", "blau"), CString("blau"));
    EXPECT_EQ(s.Find("Farbe"), 0u);

    struct Case
    {
        const char* name;
        const char* first;
        const char* second;
    };
    // The second case puts a quote, a backslash and a percent sign in the name. Unescaped, the
    // quote would end the SQL string early and the backslash would swallow the character after it.
    const Case cases[] = {
        {"Farbe", "rot", "grün"},
        {"O'Reilly \\ 100%", "a'b", "c\\d"},
    };
    for (const Case& c : cases)
    {
        s.Set(c.name, c.first);
        EXPECT_EQ(CSetting().Get(c.name, "leer"), CString(c.first)) << "case " << c.name;
        // The second Set must change the row of the first: two names set twice each leave 2 rows,
        // not 4, in the count below.
        s.Set(c.name, c.second);
        EXPECT_EQ(CSetting().Get(c.name, "leer"), CString(c.second)) << "case " << c.name;
        EXPECT_NE(CSetting().Find(c.name), 0u) << "case " << c.name;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM setting"), "2");
    EXPECT_EQ(value("SELECT COUNT(*) FROM setting WHERE Name='Farbe'"), "1");
}

namespace
{
// A private server of the test's own, so stopping it hits no other test.
class PrivateServer
{
  public:
    PrivateServer()
    {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array. If it
        // fails, m_dir stays empty and run() returns false without starting a shell.
        char tmpl[] = "/tmp/kvrestart.XXXXXX";
        if (mkdtemp(tmpl))
            m_dir = tmpl;
        m_script = std::string(KV_SOURCE_DIR) + "/scripts/db-server.sh";
    }
    ~PrivateServer()
    {
        // The server is stopped before its folder is removed, since its data lies in there.
        run("stop");
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    bool run(const std::string& command)
    {
        // A busy machine may need long to bring up a fresh server.
        return !m_dir.empty() && std::system(("KV_DB_FAST=1 KV_DB_START_WAIT=240 bash " + m_script + " " +
                                              command + " " + m_dir + "/db >>" + m_dir + "/log 2>&1")
                                                 .c_str()) == 0;
    }
    std::string socket()
    {
        // A Unix socket address has room for only about 108 bytes of path. The usual path is 21
        // characters of folder plus 15 of /db/mysqld.sock, 36 in all; one over 100 gives an empty
        // string, which the test checks before it connects.
        std::string s = m_dir + "/db/mysqld.sock";
        return s.size() > 100 ? std::string() : s;
    }

  private:
    std::string m_dir, m_script;
};
} // namespace

TEST_F(CoreDbTest, SettingAfterTheServerWasRestartedUpdatesItsOneRow)
{
    // Declared first and so destroyed last: db and handle are gone before the server is stopped
    // and its folder removed.
    PrivateServer server;
    ASSERT_TRUE(server.run("start"));
    ASSERT_FALSE(server.socket().empty());
    CDataServer handle;
    handle.SetUnixSocket(server.socket());
    ASSERT_NE(handle.Connect("localhost", kvtest::testServerUser().c_str(), nullptr, 0, "", nullptr),
              nullptr);
    CDatenbank db;
    db.m_strName = "kvrestart";
    ASSERT_EQ(db.OpenDatabase(handle.m_pMySQL), 1);
    SetDatabasePointer(&db, nullptr);

    CSetting s;
    ASSERT_EQ(s.Exists(1), 1);
    s.Set("Farbe", "rot");
    // The stop ends the connection opened above, so the next Set starts out on a dead one. It must
    // still reach the new server and update the old row: grün is read back and the table holds 1
    // row.
    ASSERT_TRUE(server.run("stop"));
    ASSERT_TRUE(server.run("start"));

    s.Set("Farbe", "grün");
    EXPECT_EQ(CSetting().Get("Farbe", "leer"), CString("grün"));
    EXPECT_EQ(s.CountRows("SELECT COUNT(*) FROM setting WHERE Name<>'Farbe'"), 0);
    MYSQL_RES* res = db.Query("SELECT COUNT(*) FROM setting");
    ASSERT_NE(res, nullptr);
    EXPECT_STREQ(db.FetchRow(res)[0], "1");
    db.FreeResult(res);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    SetDatabasePointer(&m_db, nullptr);
}

TEST_F(CoreDbTest, SettingIsNotAddedWhenItsLookupFailed)
{
    ASSERT_EQ(CSetting().Exists(1), 1);
    CSetting().Set("Farbe", "rot");
    CDatenbank writeOnly;
    OpenWriteOnly(writeOnly, {"setting"});
    // An ASSERT inside a called function ends only that function, so its failure has to be asked
    // for here, or the test would go on without an open database.
    ASSERT_FALSE(HasFatalFailure());
    SetDatabasePointer(&writeOnly, nullptr);
    CSetting s;
    // One name that has a row and one that has none. With a failed lookup Set can't tell the two
    // apart, so it must write neither: read through m_db again, the table still holds just
    // Farbe=rot.
    s.Set("Farbe", "grün");
    s.Set("Neu", "x");
    SetDatabasePointer(&m_db, nullptr);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Name, '=', Value)) FROM setting"), "Farbe=rot");
}

TEST_F(CoreDbTest, SettingTableGetsItsUniqueNameOnlyOnceNoTwoRowsShareOne)
{
    // A table from before the name was unique.
    ASSERT_EQ(CSetting().Exists(1), 1);
    exec("ALTER TABLE setting DROP INDEX name_unique");
    // The rows get the IDs 1 to 4. Names that differ only in case count as equal, so 1, 3 and 4
    // clash, while Größe, ID 2, stands alone and is missing from the message below.
    exec("INSERT INTO setting (Name, Value) VALUES ('Farbe', 'rot'), ('Größe', 'L'), ('FARBE', 'grün'), "
         "('Farbe', 'blau')");
    // STATISTICS has one row per indexed column, so the query gives 1 once the unique index on the
    // name exists and 0 before.
    const std::string uniqueKey = "SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                                  databaseName() +
                                  "' AND TABLE_NAME='setting' AND INDEX_NAME='name_unique' AND NON_UNIQUE=0";
    CSetting s;
    ASSERT_EQ(s.Exists(1), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM setting"), "4") << "no row is deleted";
    EXPECT_EQ(value(uniqueKey), "0");
    EXPECT_EQ(boxes,
              (std::vector<std::string>{
                  "In der Tabelle setting haben mehrere Einträge denselben Schlüssel. Damit nichts verloren "
                  "geht, bleibt die Tabelle ohne eindeutigen Schlüssel, bis diese Einträge bereinigt sind:\n"
                  "Name \"Farbe\", ID 1\nName \"FARBE\", ID 3\nName \"Farbe\", ID 4"}));

    // With 1 and 3 gone the remaining names differ, so the next Exists(1) can add the index. boxes
    // still holds the earlier message and is cleared to show that no new one comes.
    exec("DELETE FROM setting WHERE ID IN (1, 3)");
    boxes.clear();
    ASSERT_EQ(s.Exists(1), 1);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(value(uniqueKey), "1");
    // The lower-case name finds row 4: its value becomes gelb, and the stored spelling stays
    // Farbe.
    s.Set("farbe", "gelb");
    EXPECT_EQ(CSetting().Get("Farbe", "leer"), CString("gelb"));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Name, '=', Value) ORDER BY ID) FROM setting"),
              "Größe=L,Farbe=gelb");
}

TEST_F(CoreDbTest, SettingKeysAreCheckedAndConvertedLikeValues)
{
    CSetting s;
    ASSERT_EQ(s.Exists(1), 1);
    // One character over the limit of 100. A name or a value that is too long brings a message
    // each and no row, not a shortened text.
    const std::string longName(101, 'k');
    s.Set(CString(longName), "x");
    s.Set("Farbe", CString(std::string(101, 'v')));
    EXPECT_EQ(boxes,
              (std::vector<std::string>{"Der Text im Feld \"Name\" ist zu lang (höchstens 100 Zeichen).",
                                        "Der Text im Feld \"Value\" ist zu lang (höchstens 100 Zeichen)."}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM setting"), "0");

    // A key that came in the Windows code page is one key, also under its UTF-8 spelling.
    const CString cp1252("Gr\xF6\xDF"
                         "e");
    // F6 and DF are ö and ß in code page 1252. The second Set must look for the converted name, or
    // it would miss the row of the first. The literal is in two pieces because the e would
    // otherwise be read as another hex digit after DF.
    s.Set(cp1252, "L");
    s.Set(cp1252, "XL");
    EXPECT_EQ(CSetting().Get(cp1252, "leer"), CString("XL"));
    EXPECT_EQ(CSetting().Get("Größe", "leer"), CString("XL"));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Name) FROM setting"), "Größe");
}
