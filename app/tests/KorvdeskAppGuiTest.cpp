// korvdesk's application object started for real on a fresh database and a fresh profile:
// the first administrator, the default module, and on the next start the login and the
// module chosen last.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "family/kvdata/windows/TabellenReorganisierenDlgRes.h"
#include "family/kvdata/windows/User.h"
#include "platform/net/OnlineSettings.h"
#include "platform/winbase/Registry.h"
#include "shell/ContactDlgRes.h"
#include "shell/KvDialogsRes.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "shell/ToolsRes.h"
#include "app/KorvdeskApp.h"
#include "KorvdeskAppFixture.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

using kvafx::TestScript;
using kvtest::KorvdeskApp;


// Runs three starts on one profile and one database. stop() ends the program object in between, so
// what a later start knows can only come from what the earlier one stored.
TEST_F(KorvdeskApp, FirstStartCreatesTheAdministratorAndRestartLogsInToTheLastModule)
{
    // A profile that already holds a later version must not keep the new database bare.
    {
        CKvApp profile("korvane desk");
        profile.WriteProfileString("Main", "Version", "9999");
    }
    // The dialogs come up inside start(), while InitInstance runs, so their answers have to be
    // registered before it.
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->IsWindowVisible());
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("chefin"));
    EXPECT_TRUE(CKvApp::CurrentUserHasMaxRights());
    EXPECT_EQ(openModule(), "Immobilienassistent") << "the default module";
    // The profile holds the version without separators: a version such as "1, 2, 3, 4" is stored
    // as "1234".
    CString version = CKorvdeskApp::GetProductVersion();
    version.Remove(' ');
    version.Remove(',');
    EXPECT_EQ(m_app->GetProfileString("Main", "Version", ""), version) << "the running version is stored";

    for (const char* table :
         {"user", "global", "userval", "freedatabaselist", "setting", "reminder", "adressen", "personen",
          "personadresszuordnung", "immobilien", "darlehen", "telefonnummer", "telefonanruf", "adressverbindung",
          "adressverbindungtext", "objektsteckbrief", "bankkonto", "xattachment", "xpicture"})
        EXPECT_TRUE(tableExists(databaseName(), table)) << table;
    // These tables belong to the data set and lie in its own database, which the start creates
    // from the data set's name; the ones above lie in the main database.
    EXPECT_TRUE(tableExists(m_datenstammDb, "konto")) << "the data set's database and tables";
    EXPECT_TRUE(tableExists(m_datenstammDb, "buchung"));
    for (const char* table : {"buchungszeile", "bewirtungsbelege", "bewirtungsbelegperonenliste"})
        EXPECT_TRUE(tableExists(m_datenstammDb, table)) << table;
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='plz'"), "1");
    // A new database has no prices to correct, but the mark is set all the same, so a later start
    // does not divide unit prices entered in the meantime.
    EXPECT_EQ(value("SELECT Zahl FROM global WHERE Wert='IMMOASS Garagen Einzelpreis ersetzt' AND IDOwner=0"),
              "1")
        << "the one-time price correction ran";

    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADRESSVERWALTUNG, 0), 0);
    // openModule() answers "mehrere" when more than one document is open, so this also shows that
    // the default module was closed by the change.
    EXPECT_EQ(openModule(), "Adressen");
    screenshot("korvdesk.png");
    stop();

    // Next start: a wrong password is refused in the dialog, the right one lets the user in.
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Anmeldung"));
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "chefin");
        // Differs from the right password only in the case of the first letter, so the comparison
        // must be case-sensitive.
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "start!2026");
        // The click below brings up the box, so its answer has to be ready before the click.
        TestScript::OnMessageBox(IDOK, "Benutzername oder Kennwort ist falsch.");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded()) << "a wrong password";
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        TestScript::Click(d, IDOK);
    });
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("chefin"));
    EXPECT_EQ(openModule(), "Adressen") << "the module chosen before the restart";
    // The second start logged in to the existing account and did not create another one.
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "1");

    // "Update suchen" with the service out of reach: the folder is noted for the updater, the
    // user is told, and the program goes on with its databases.
    const COnlineSettings saved = OnlineSettings();
    OnlineSettings().serviceHost = "127.0.0.1";
    OnlineSettings().servicePort = 1; // nobody listens there
    TestScript::OnMessageBox(IDOK, "nicht vom korvane Service-Server geladen");
    // Whatever the failed connection writes to stderr is caught and dropped, which keeps it out of
    // the test's output.
    testing::internal::CaptureStderr();
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_UPDATE_SUCHEN, 0), 0);
    testing::internal::GetCapturedStderr();
    OnlineSettings() = saved;
    auto folder = kvwin::Registry::Get("Software\\Quillmark\\qmInstall\\MainDirPath\\", "korvane");
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->text.str(), std::filesystem::current_path().string());
    EXPECT_NE(g_pDatenbank, nullptr);
    EXPECT_TRUE(frame() && frame()->GetWx());
    stop();

    // A data set whose name makes no database name is refused by name, and the start goes on;
    // a login that is given up then ends it with no module and no user.
    {
        CKvApp profile("korvane desk");
        // Replaces the data set name the fixture stored under the same key, so the next start
        // tries to open this one.
        profile.WriteProfileString("Aktienverwaltung", "letzter Datenstamm", "Konto`; DROP");
    }
    TestScript::OnMessageBox(IDOK, "Der Datenstamm \"Konto`; DROP\" kann nicht geöffnet werden");
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
    // start() keeps the application object even when InitInstance fails, so openModule() can still
    // be asked below, and TearDown's stop() cleans up.
    EXPECT_FALSE(start());
    EXPECT_EQ(CKvApp::GetCurrentUserID(), 0u);
    EXPECT_EQ(openModule(), "");
}

// Checks only that the command is enabled and brings up its dialog; the dialog is cancelled, so no
// table is reorganised.
TEST_F(KorvdeskApp, ReorganisationOpensFromTheMenu)
{
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    ASSERT_TRUE(frame()->IsCommandEnabled(ID_TABELLEN_REORGANISIEREN));
    // The checks inside the handler run only if the dialog appears. Without this flag the test
    // would pass even if the command did nothing.
    bool opened = false;
    TestScript::OnDialog(IDD_TABELLEN_REORGANISIEREN, [&opened](CDialog& d) {
        opened = true;
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("Reorganisieren"));
        TestScript::Click(d, IDCANCEL);
    });
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TABELLEN_REORGANISIEREN, 0), 0);
    EXPECT_TRUE(opened);
}

namespace
{
// Asks the server which database the program's own connection has selected, rather than relying on
// the name the connection object holds. SELECT DATABASE() yields NULL when none is selected, which
// becomes an empty string here.
std::string selectedDatabase()
{
    std::string name;
    MYSQL_RES* res = g_pDatenbank->Query("SELECT DATABASE()");
    if (MYSQL_ROW row = g_pDatenbank->FetchRow(res))
        name = row[0] ? row[0] : "";
    g_pDatenbank->FreeResult(res);
    return name;
}
} // namespace

// The SQL console may switch the program's connection to another database while it is open. The
// test runs a statement there and then checks that the connection is back on the main database,
// since the rest of the program works on the same one.
TEST_F(KorvdeskApp, SqlToolsOpenFromTheMenu)
{
    const std::string other = databaseName() + "_k";
    exec("CREATE DATABASE `" + other + "`");
    // The table exists only in this second database, so a statement that names it without a
    // database succeeds only if the console has really switched.
    exec("CREATE TABLE `" + other + "`.dort (ID INT)");
    exec("INSERT INTO `" + other + "`.dort VALUES (4), (5)");
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    ASSERT_NE(g_pDatenbank, nullptr);
    const std::string main = selectedDatabase();
    EXPECT_EQ(main, g_pDatenbank->GetName());

    bool opened = false;
    TestScript::OnDialog(IDD_SQLCOMMAND, [&](CDialog& d) {
        opened = true;
        TestScript::Type(d, IDC_SQL_DATENBANKEN, other.c_str());
        TestScript::Type(d, IDC_SQL_STATEMENT, "select count(*) from dort");
        TestScript::Click(d, IDC_SQL_AUSFUEHREN);
        // The message shows the statement as the console rewrote it: "select" and "from" are in
        // capitals, while "count" stays as typed.
        EXPECT_EQ(TestScript::Text(d, IDC_SQL_MELDUNG),
                  CString("Befehl - SELECT count(*) FROM dort - wurde ausgeführt!"));
        TestScript::Click(d, IDOK);
    });
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SQL_BEFEHL, 0), 0);
    EXPECT_TRUE(opened);
    EXPECT_EQ(selectedDatabase(), main) << "closing the console selects the main database again";

    // Reset, or the script dialog's check would pass on the value left by the console.
    opened = false;
    EXPECT_TRUE(frame()->IsCommandEnabled(ID_SQL_SCRIPT));
    TestScript::OnDialog(IDD_SQLSCRIPT, [&](CDialog& d) {
        opened = true;
        TestScript::Click(d, IDCANCEL);
    });
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SQL_SCRIPT, 0), 0);
    EXPECT_TRUE(opened);
    // KorvdeskApp's TearDown drops the data set's database by name and does not know this one.
    exec("DROP DATABASE IF EXISTS `" + other + "`");
}

// The next start's login has the name of the last one filled in and waits for the password;
// the password itself is never kept.
TEST_F(KorvdeskApp, RestartFillsInTheLastLoginName)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    stop();

    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_KV_LOGIN_NAME), CString("chefin"));
        EXPECT_EQ(TestScript::Text(d, IDC_KV_LOGIN_PASSWORD), CString(""));
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_KV_LOGIN_PASSWORD)) << "the password is next";
        TestScript::TypeKeys(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        TestScript::Click(d, IDOK);
        // If the login was refused the dialog is still open. Cancelling it lets start() return
        // FALSE, so the test fails at the ASSERT instead of waiting in the dialog.
        if (!d.IsEnded())
            TestScript::Click(d, IDCANCEL);
    });
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("chefin"));
    // m_dir is the configuration folder of this test, so the search covers each regular file the
    // program has written below it, read whole and as raw bytes.
    for (const auto& file : std::filesystem::recursive_directory_iterator(m_dir))
    {
        if (!file.is_regular_file())
            continue;
        std::ifstream in(file.path());
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(all.find("Start!2026"), std::string::npos) << "the password is kept nowhere: " << file.path();
    }
}

// The start has to report the two settings whose names clash and leave the rows for the user to
// sort out.
TEST_F(KorvdeskApp, AStartAfterAnUpdateNamesTheSettingsThatShareANameAndDeletesNone)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    stop();
    // The settings table as an older version left it: no unique name, one name twice.
    exec("ALTER TABLE setting DROP INDEX name_unique");
    // The names differ only in case, yet count as the same key, so the unique index had to go
    // before both rows could be inserted.
    exec("INSERT INTO setting (Name, Value) VALUES ('Farbe', 'rot'), ('FARBE', 'blau')");
    // Matches both spellings and gives their IDs in ascending order, for example "7,8", which is
    // split at the comma further down into "7" and "8".
    const std::string ids = value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM setting WHERE Name='Farbe'");
    // The whole table as one text, with ID, name and value of each row; comparing it after the
    // start reveals a deleted, renamed or changed row.
    const std::string before = value("SELECT GROUP_CONCAT(CONCAT(ID, Name, Value) ORDER BY ID) FROM setting");
    {
        CKvApp profile("korvane desk");
        // Sets the stored version back, so that the next start counts as the first one after an
        // update.
        profile.WriteProfileString("Main", "Version", "1000");
    }
    TestScript::OnMessageBox(IDOK, "In der Tabelle setting haben mehrere Einträge denselben Schlüssel");
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        // Only the password is typed, because the dialog already has the name of the last login.
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        TestScript::Click(d, IDOK);
    });
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    const std::string first = ids.substr(0, ids.find(',')), second = ids.substr(ids.find(',') + 1);
    const std::vector<CString>& shown = TestScript::MessageBoxTexts();
    // Exactly one box, however many rows clash; the ASSERT also guards the access to shown[0]
    // below.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].str().find("Name \"Farbe\", ID " + first + "\nName \"FARBE\", ID " + second),
              std::string::npos)
        << shown[0].str();
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(ID, Name, Value) ORDER BY ID) FROM setting"), before);
}

// Escape gives up the connection dialog and the login at start as "Abbrechen" would: the
// program does not start.
TEST_F(KorvdeskApp, EscapeClosesTheConnectionAndLoginDialogs)
{
    // One dialog per row, with the step that makes the next start stop at it. The order matters:
    // the second row stores a server that cannot be reached, after which no start would get as far
    // as the login.
    struct Case
    {
        const char* name;
        UINT dialog;
        std::function<void()> prepare;
    } cases[] = {
        {"Anmeldung", IDD_KV_LOGIN, [] {}},
        {"Verbindung zum Datenbankserver", IDD_KV_CONNECT,
         [] {
             CKvApp profile("korvane desk");
             profile.SetRegistryKey("Quillmark");
             KvServerProfile unreachable;
             unreachable.host = "127.0.0.1";
             unreachable.port = 1; // nothing listens here
             ASSERT_TRUE(SaveServerProfile(profile, unreachable));
         }},
    };
    // The administrator has to exist first; otherwise the login dialog would come up to create one
    // instead of asking for a login.
    ASSERT_TRUE(startAsFirstAdministrator());
    stop();
    for (const Case& c : cases)
    {
        c.prepare();
        bool closed = false;
        TestScript::OnDialog(c.dialog, [&](CDialog& d) {
            TestScript::PressKey(d, VK_ESCAPE);
            // Waits for the key to take effect. If Escape does not end the dialog, it is cancelled
            // so that start() can return, and the failure shows in the check of closed.
            closed = kvtest::waitFor([&] { return d.IsEnded(); });
            if (!closed)
                TestScript::Click(d, IDCANCEL);
        });
        EXPECT_FALSE(start()) << c.name;
        EXPECT_TRUE(closed) << c.name;
        // Has to come before stop(), which resets the user itself.
        EXPECT_EQ(CKvApp::GetCurrentUserID(), 0u) << c.name;
        // A failed start leaves its application object behind; stop() ends it and checks that the
        // global database pointers are cleared before the next case.
        stop();
    }
}
