// The SQL console driven as an administrator would: statements typed, run, paged through the
// history, a second database chosen; and as a user without the maximum rights.
#include "core/Escape.h"
#include "core/SQLStatement.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "shell/SQLCommand.h"
#include "shell/ToolsRes.h"
#include "shell/tests/TestUsers.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Gives each test a fresh database with a small table, an application object with its own profile
// folder, and two users of different rights. Tests act inside the open dialog through console()
// and afterwards look at the tables and the profile.
class SQLCommandTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // A skip or fatal failure in the base only leaves the base's SetUp, so it has to be asked
        // for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("sqlcommand");
        // Must be set before the application object is made, so that its profile lands in the
        // test's folder and not in that of whoever runs the tests.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>("korvane desk");
        addTestUser("chefin", CUser::kMaxRightsLevel);
        addTestUser("azubi", 1);
        // Tests start with full rights; the one on missing rights switches to azubi itself.
        ASSERT_TRUE(CKvApp::SetUser("chefin"));
        // The console keeps what ran in the program's own history table, made at start.
        CSQLStatement history;
        ASSERT_EQ(history.Exists(1), 1);
        exec("CREATE TABLE kunde (ID INT PRIMARY KEY, Name VARCHAR(40))");
        exec("INSERT INTO kunde VALUES (1, 'Müller'), (2, 'Schmidt'), (3, 'a from b')");
    }
    void TearDown() override
    {
        // Only a test that makes a second database sets this name. The drop has to come before the
        // base class tears down the connection.
        if (!m_other.empty())
            exec("DROP DATABASE IF EXISTS `" + m_other + "`");
        CKvApp::SetUser("");
        m_app.reset();
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }
    // Opens the console, runs the action inside it and closes it with "Schließen".
    void console(std::function<void(CSQLCommand&)> action)
    {
        // Registered before DoModal, which blocks until the click on IDOK. A failed ASSERT inside
        // the action leaves only the action, so the dialog is still closed.
        TestScript::OnDialog(IDD_SQLCOMMAND, [&](CDialog& d) {
            action(static_cast<CSQLCommand&>(d));
            TestScript::Click(d, IDOK);
        });
        CSQLCommand dlg(nullptr);
        dlg.DoModal();
    }
    static void run(CDialog& d, const char* statement)
    {
        TestScript::Type(d, IDC_SQL_STATEMENT, statement);
        TestScript::Click(d, IDC_SQL_AUSFUEHREN);
    }
    // Reads the table directly instead of through the console, oldest statement first, with NULL
    // taken as an empty string.
    std::vector<std::string> history()
    {
        std::vector<std::string> statements;
        MYSQL_RES* res = m_db.Query("SELECT Statement FROM sqlstatement ORDER BY ID");
        while (MYSQL_ROW row = m_db.FetchRow(res))
            statements.emplace_back(row[0] ? row[0] : "");
        m_db.FreeResult(res);
        return statements;
    }
    // The default text tells an entry that was never written from one that is empty.
    CString lastCommand() { return m_app->GetProfileString("Main", "Last SQL_Command", "(keiner)"); }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
    std::string m_other;
};

CListe& resultList(CDialog& d)
{
    return *static_cast<CListe*>(d.GetDlgItem(IDC_SQL_LISTE));
}
} // namespace

TEST_F(SQLCommandTest, TypedStatementsRunTidiedAndAreKeptAsTheyRan)
{
    struct Case
    {
        const char* what;
        const char* typed;
        const char* ran;
        int rows; // -1: refused
    };
    // A keyword is raised only when it is all lower case and has a blank after it. So "From"
    // stays, "from" before a line break stays, and of "order by" at the end only ORDER changes.
    const Case cases[] = {
        {"lower-case select, from and where", "select Name from kunde where ID = 2",
         "SELECT Name FROM kunde WHERE ID = 2", 1},
        {"keyword first and upper case kept", "select Name From kunde", "SELECT Name From kunde", 3},
        {"keyword at the end", "select Name from kunde order by", "SELECT Name FROM kunde ORDER by", -1},
        {"keyword before a line break", "select Name from\nkunde where ID < 3",
         "SELECT Name from\nkunde WHERE ID < 3", 2},
        {"text in quotes unchanged", "select ID from kunde where Name = 'a from b'",
         "SELECT ID FROM kunde WHERE Name = 'a from b'", 1},
        {"double quotes", "select ID from kunde where Name = \"Müller\"",
         "SELECT ID FROM kunde WHERE Name = 'Müller'", 1},
    };
    // Grows over all cases, because the console stays open and the history is compared as a whole
    // after each statement.
    std::vector<std::string> expected;
    console([&](CSQLCommand& d) {
        for (const Case& c : cases)
        {
            run(d, c.typed);
            EXPECT_EQ(TestScript::Text(d, IDC_SQL_STATEMENT), CString(c.ran)) << c.what;
            if (c.rows < 0)
            {
                EXPECT_EQ(TestScript::Text(d, IDC_SQL_MELDUNG),
                          CString(Format("Konnte Befehl - %s - nicht ausführen!", c.ran).c_str()))
                    << c.what;
                EXPECT_EQ(TestScript::Text(d, IDC_SQL_ZEILEN), CString("")) << c.what;
                // The case before this one filled the list with three rows, so no columns here
                // means that a refused statement also clears the old result.
                EXPECT_EQ(resultList(d).GetColumnCount(), 0) << c.what;
            }
            else
            {
                EXPECT_EQ(TestScript::Text(d, IDC_SQL_MELDUNG),
                          CString(Format("Befehl - %s - wurde ausgeführt!", c.ran).c_str()))
                    << c.what;
                EXPECT_EQ(TestScript::Text(d, IDC_SQL_ZEILEN),
                          CString(Format("Anzahl der Ergebniszeilen:\t%d", c.rows).c_str()))
                    << c.what;
                EXPECT_EQ(resultList(d).GetCount(), c.rows) << c.what;
                EXPECT_EQ(resultList(d).GetColumnCount(), 1) << c.what;
            }
            expected.emplace_back(c.ran);
            EXPECT_EQ(history(), expected) << c.what << ": refused statements are kept too";
            EXPECT_EQ(lastCommand(), CString(c.ran)) << c.what;
        }
        // Two columns in another order than in the table: the cells must follow the SELECT, not
        // the table.
        run(d, "select Name, ID from kunde where ID = 1");
        EXPECT_EQ(resultList(d).GetCellText(0, 0), "Müller");
        EXPECT_EQ(resultList(d).GetCellText(0, 1), "1");
    });
}

TEST_F(SQLCommandTest, UpdateShowsItsAffectedRowsAndAnEmptyList)
{
    console([&](CSQLCommand& d) {
        // Fills the list first, since the empty list after the update would otherwise prove
        // nothing.
        run(d, "select * from kunde");
        ASSERT_EQ(resultList(d).GetCount(), 3);
        run(d, "update kunde set Name = 'Neu' where ID < 3");
        EXPECT_EQ(TestScript::Text(d, IDC_SQL_MELDUNG),
                  CString("Befehl - UPDATE kunde SET Name = 'Neu' WHERE ID < 3 - wurde ausgeführt!"));
        EXPECT_EQ(TestScript::Text(d, IDC_SQL_ZEILEN), CString("Anzahl der Ergebniszeilen:\t0"));
        // The IDs 1 and 2 match, so two rows are affected while the count of result rows is 0.
        EXPECT_EQ(TestScript::Text(d, IDC_SQL_BETROFFEN), CString("Anzahl der betroffenen Zeilen:\t2"));
        EXPECT_EQ(resultList(d).GetColumnCount(), 0);
        EXPECT_EQ(resultList(d).GetCount(), 0);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde WHERE Name = 'Neu'"), "2");
}

TEST_F(SQLCommandTest, HistoryButtonsPageAndDelete)
{
    {
        CSQLStatement history;
        // Added before the console opens, because it takes the last statement of the history as
        // its starting point.
        for (const char* s : {"SELECT 1", "SELECT 2", "SELECT 3"})
            history.Add(s);
    }
    console([&](CSQLCommand& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_SQL_STATEMENT), CString("SELECT 3"))
            << "the last statement at first";
        struct Step
        {
            int button;
            const char* shown;
        };
        // Paging stops at both ends: back from "SELECT 1" and forward from "SELECT 3" change
        // nothing. Deleting "SELECT 2" moves the display to the one before it.
        const Step steps[] = {
            {IDC_SQL_ZURUECK, "SELECT 2"},   {IDC_SQL_ZURUECK, "SELECT 1"},  {IDC_SQL_ZURUECK, "SELECT 1"},
            {IDC_SQL_NAECHSTER, "SELECT 2"}, {IDC_SQL_LETZTER, "SELECT 3"},  {IDC_SQL_NAECHSTER, "SELECT 3"},
            {IDC_SQL_ZURUECK, "SELECT 2"},   {IDC_SQL_LOESCHEN, "SELECT 1"},
        };
        for (const Step& s : steps)
        {
            TestScript::Click(d, s.button);
            EXPECT_EQ(TestScript::Text(d, IDC_SQL_STATEMENT), CString(s.shown)) << s.button;
        }
    });
    EXPECT_EQ(history(), (std::vector<std::string>{"SELECT 1", "SELECT 3"}))
        << "only the shown one was deleted";
}

TEST_F(SQLCommandTest, ChosenDatabaseIsReadUnqualifiedUntilTheConsoleCloses)
{
    // Set before the database is created, so that TearDown drops it even when the test fails
    // halfway.
    m_other = databaseName() + "_b";
    exec("CREATE DATABASE `" + m_other + "`");
    exec("CREATE TABLE `" + m_other + "`.nur_dort (ID INT, Text VARCHAR(10))");
    exec("INSERT INTO `" + m_other + "`.nur_dort VALUES (7, 'dort')");
    console([&](CSQLCommand& d) {
        auto* tables = static_cast<CComboBox*>(d.GetDlgItem(IDC_SQL_TABELLEN));
        EXPECT_EQ(tables->GetCount(), 0);
        // Choosing the database is what fills the list of tables, which was empty until then. From
        // here on nur_dort can be read without naming its database.
        TestScript::Type(d, IDC_SQL_DATENBANKEN, m_other.c_str());
        EXPECT_NE(tables->FindStringExact(-1, "nur_dort"), CB_ERR);
        run(d, "select Text from nur_dort");
        EXPECT_EQ(TestScript::Text(d, IDC_SQL_ZEILEN), CString("Anzahl der Ergebniszeilen:\t1"));
        EXPECT_EQ(resultList(d).GetCellText(0, 0), "dort");
    });
    EXPECT_EQ(value("SELECT DATABASE()"), databaseName()) << "the main database is selected again";
    CSQLStatement history;
    EXPECT_EQ(history.Last(), "SELECT Text FROM nur_dort") << "the history stays in the main database";
}

TEST_F(SQLCommandTest, StatementWithPasswordRunsButIsKeptNowhere)
{
    // A known value is written first, so that finding it unchanged at the end shows that the
    // statement did not replace it.
    m_app->WriteProfileString("Main", "Last SQL_Command", "SELECT 1");
    console([&](CSQLCommand& d) {
        // "if exists" lets the statement succeed although there is no such user, so it takes the
        // path of one that ran.
        run(d, "alter user if exists 'niemand_kv'@'localhost' identified by 'Geheim!1'");
        const CString message = TestScript::Text(d, IDC_SQL_MELDUNG);
        EXPECT_TRUE(message.str().ends_with(" - wurde ausgeführt!")) << message.str();
        // Find gives -1 when the text is absent: neither the password nor the user name may appear
        // in the last log line.
        EXPECT_EQ(d.GetLastLogLine().Find("Geheim"), -1);
        EXPECT_EQ(d.GetLastLogLine().Find("niemand_kv"), -1);
    });
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(lastCommand(), CString("SELECT 1"));
}

TEST_F(SQLCommandTest, WithoutMaximumRightsTheConsoleOnlyShows)
{
    {
        CSQLStatement history;
        history.Add("DELETE FROM kunde");
    }
    // The user has to change before the console opens, as the buttons and the database list are
    // checked in the state they have at opening.
    ASSERT_TRUE(CKvApp::SetUser("azubi"));
    console([&](CSQLCommand& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_SQL_STATEMENT), CString("DELETE FROM kunde"));
        EXPECT_FALSE(d.GetDlgItem(IDC_SQL_AUSFUEHREN)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_SQL_LOESCHEN)->IsWindowEnabled());
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(IDC_SQL_DATENBANKEN))->GetCount(), 0);
        // A disabled button ignores clicks, so the commands are sent straight to the dialog. Its
        // handlers must refuse them too, or the shown DELETE would empty kunde and the history
        // would lose its entry.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SQL_AUSFUEHREN, BN_CLICKED), 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SQL_LOESCHEN, BN_CLICKED), 0);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "3");
    EXPECT_EQ(history(), std::vector<std::string>{"DELETE FROM kunde"});
}
