/*
 * Runs the login and connection dialogs with scripted input on a test database and checks what the
 * user sees, who is logged in afterwards and what the profile keeps. Each test first registers
 * with TestScript what to do when a dialog opens and then calls the CKvApp method that opens it.
 * The script runs inside that call, so checks placed after it see the finished result. The fixture
 * makes its own database the program's main one and gives the application a profile folder of its
 * own.
 */
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "shell/ConnectDlg.h"
#include "shell/KvDialogsRes.h"
#include "shell/LoginDlg.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/TlsTestServer.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <filesystem>
#include <memory>

using kvafx::TestScript;

namespace
{
// A fresh database as the program's main database, an application object on a profile of
// its own and the real dialogs.
class KvLogin : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // A skip or a failed ASSERT in the base set-up only leaves that function, so it has to be
        // asked for here before the connection is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("kvlogin");
        // Set before the application object is made, so that its profile lies in the temporary
        // folder and not in that of the person running the tests.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>();
        InstallKvAppDialogs();
    }
    // Undoes the set-up in reverse. The user, the dialogs and the database pointer are shared by
    // the whole program and would otherwise reach into the next test. The application goes before
    // its profile folder, and the pointer is cleared before m_db ends with the fixture.
    void TearDown() override
    {
        CKvApp::SetUser("");
        SetKvAppDialogs({});
        m_app.reset();
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }
    static bool masked(CDialog& d, int id) { return d.GetDlgItem(id)->GetWx()->HasFlag(wxTE_PASSWORD); }
    static bool visible(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowVisible(); }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
};
} // namespace

TEST_F(KvLogin, FirstAdministratorIsCreatedOnAnEmptyDatabase)
{
    // Only registers the script; it runs when LoginUser below opens the dialog.
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Ersten Administrator anlegen"));
        EXPECT_TRUE(visible(d, IDC_KV_LOGIN_REPEAT));
        EXPECT_TRUE(masked(d, IDC_KV_LOGIN_PASSWORD) && masked(d, IDC_KV_LOGIN_REPEAT));

        struct Case
        {
            const char *name, *password, *repeat, *message;
        } refused[] = {
            {"", "Start!2026", "Start!2026", "Bitte geben Sie einen Benutzernamen ein."},
            {"chefin", "", "", "Bitte geben Sie ein Kennwort ein."},
            {"chefin", "Start!2026", "Start!2062", "Die beiden Kennwörter stimmen nicht überein."},
        };
        // Every field is typed again in each round, because a refusal empties the password. The
        // third case swaps two digits, 2026 against 2062, so only a real comparison of both
        // entries finds it.
        for (const Case& c : refused)
        {
            TestScript::Type(d, IDC_KV_LOGIN_NAME, c.name);
            TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, c.password);
            TestScript::Type(d, IDC_KV_LOGIN_REPEAT, c.repeat);
            // The answer has to be registered before the click, as the box opens while the click
            // is still being handled.
            TestScript::OnMessageBox(IDOK, c.message);
            TestScript::Click(d, IDOK);
            EXPECT_FALSE(d.IsEnded()) << c.message;
            EXPECT_EQ(TestScript::Text(d, IDC_KV_LOGIN_PASSWORD), CString("")) << c.message;
        }
        // Enter in the name field moves on; in the last field it creates the administrator.
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        // The name is typed after the password, so that Enter is pressed in the name field
        // although the password is already filled in.
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "chefin");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_FALSE(d.IsEnded());
        TestScript::Type(d, IDC_KV_LOGIN_REPEAT, "Start!2026");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(d.IsEnded()) << "one Enter in the last field";
    });
    EXPECT_EQ(m_app->LoginUser(nullptr), 1);
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("chefin"));
    EXPECT_EQ(CKvApp::GetUserRights(), 10u);
    EXPECT_TRUE(CKvApp::CurrentUserHasMaxRights());
    EXPECT_EQ(m_app->GetProfileString("Main", "LoginName", ""), CString("chefin"));
    CUser u;
    // GetUserID also loads the record, which is why u.Password can be checked next.
    ASSERT_NE(u.GetUserID("chefin"), 0u);
    // The two checks belong together: the stored value must fit the password, yet must not contain
    // its readable text.
    EXPECT_TRUE(kvpassword::Verify(u.Password, "Start!2026"));
    EXPECT_EQ(u.Password.find("Start"), std::string::npos);
}

// Two desks show "Ersten Administrator anlegen" on an empty table; the other desk is first. This
// desk is told so, creates nobody and gets the login instead.
TEST_F(KvLogin, FirstAdministratorMadeOnAnotherDeskMeanwhileLeadsToTheLogin)
{
    // Makes sure the user table is there, as the other connection inserts into it directly.
    ASSERT_EQ(CUser().Exists(1), 1);
    // A connection of its own plays the other desk.
    MYSQL* andererPlatz = kvtest::connectTestServer(databaseName());
    ASSERT_NE(andererPlatz, nullptr);
    TestScript::OnDialog(IDD_KV_LOGIN, [&](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Ersten Administrator anlegen"));
        // Inserted while the dialog is already open, after the empty table has led it to ask for a
        // first administrator. Only a new look at the table on OK can notice this row.
        EXPECT_EQ(mysql_query(andererPlatz, "INSERT INTO user (Name, Rights) VALUES ('boss', 10)"), 0);
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "chefin");
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        TestScript::Type(d, IDC_KV_LOGIN_REPEAT, "Start!2026");
        TestScript::OnMessageBox(IDOK, "Inzwischen wurde an einem anderen Arbeitsplatz der erste Administrator "
                                       "angelegt.");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded());
        // The same dialog turns into the login: its caption changes and the repeat field
        // disappears, without a second one being opened.
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Anmeldung"));
        EXPECT_FALSE(visible(d, IDC_KV_LOGIN_REPEAT));
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "boss");
        // The row was inserted without a password, so "boss" logs in with an empty one.
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "");
        TestScript::Click(d, IDOK);
        EXPECT_TRUE(d.IsEnded()) << "the user of the other desk logs in";
    });
    EXPECT_EQ(m_app->LoginUser(nullptr), 1);
    mysql_close(andererPlatz);
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("boss"));
    // Had this desk created its user as well, the list would hold two names.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Name) FROM user"), "boss") << "nobody else was created";
}

TEST_F(KvLogin, WrongPasswordIsRefusedAndTheUserTriesAgain)
{
    CUser u;
    ASSERT_EQ(u.Exists(1), 1);
    u.Name = "eva";
    u.SetPassword("Mai-2026");
    u.Rights = 3;
    ASSERT_NE(u.QuickInsert(), 0u);
    // With this setting and a saved name the dialog opens with the name filled in and the focus on
    // the password.
    m_app->WriteProfileInt("Main", "Quick Login", 1);
    m_app->WriteProfileString("Main", "LoginName", "eva");

    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Anmeldung"));
        EXPECT_FALSE(visible(d, IDC_KV_LOGIN_REPEAT));
        EXPECT_EQ(TestScript::Text(d, IDC_KV_LOGIN_NAME), CString("eva")) << "quick login fills in the name";
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_KV_LOGIN_PASSWORD)) << "and asks for the password";

        // Other case, nothing at all, and a space at the end: the password is compared exactly and
        // is not trimmed.
        for (const char* wrong : {"mai-2026", "", "Mai-2026 "})
        {
            TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, wrong);
            TestScript::OnMessageBox(IDOK, "Benutzername oder Kennwort ist falsch.");
            TestScript::Click(d, IDOK);
            EXPECT_FALSE(d.IsEnded()) << "'" << wrong << "'";
            EXPECT_EQ(TestScript::Text(d, IDC_KV_LOGIN_PASSWORD), CString(""));
        }
        // The password is eva's real one, so only the unknown name can be the cause. The message
        // is the same as for a wrong password and does not tell which names exist.
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "niemand");
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Mai-2026");
        TestScript::OnMessageBox(IDOK, "Benutzername oder Kennwort ist falsch.");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded()) << "an unknown name gets the same answer";

        TestScript::Type(d, IDC_KV_LOGIN_NAME, "eva");
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Mai-2026");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(d.IsEnded()) << "one Enter in the password field logs in";
    });
    EXPECT_EQ(m_app->LoginUser(nullptr), 1);
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("eva"));
    EXPECT_EQ(CKvApp::GetUserRights(), 3u);

    // Logs eva out first; otherwise the id checked after the cancel could still be hers.
    CKvApp::SetUser("");
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
    EXPECT_EQ(m_app->LoginUser(nullptr), 0) << "cancel: nobody logs in";
    EXPECT_EQ(CKvApp::GetCurrentUserID(), 0u);
}

TEST_F(KvLogin, ConnectionDialogRefusesAnUnreachableServerAndStaysOpen)
{
    // These saved settings cannot connect, and that is what makes ConnectToDataServer open the
    // dialog below.
    KvServerProfile saved;
    saved.host = "127.0.0.1";
    saved.port = 1; // nothing listens here
    saved.password = "alt-geheim";
    saved.database = databaseName();
    ASSERT_TRUE(SaveServerProfile(*m_app, saved));

    TestScript::OnDialog(IDD_KV_CONNECT, [this](CDialog& d) {
        EXPECT_NE(TestScript::Text(d, IDC_KV_CONNECT_INFO).Find("fehlgeschlagen"), -1)
            << "the reason the saved settings failed is shown";
        EXPECT_TRUE(masked(d, IDC_KV_PASSWORD)) << "the server password is shown masked";
        EXPECT_EQ(TestScript::Text(d, IDC_KV_PORT), CString("1"));

        // The highest TCP port is 65535, so 99999 is refused as an entry, with a message about the
        // port and not about the server.
        TestScript::Type(d, IDC_KV_PORT, "99999");
        TestScript::OnMessageBox(IDOK, "Port");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded());

        TestScript::Type(d, IDC_KV_PORT, "1");
        TestScript::OnMessageBox(IDOK, "Der Datenbankserver ist mit diesen Angaben nicht erreichbar.");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(d.IsEnded()) << "an unreachable server keeps the dialog open";

        // Host and port are emptied and a socket is given, which moves the connection from TCP to
        // the local socket of the test server.
        TestScript::Type(d, IDC_KV_SERVER, "");
        TestScript::Type(d, IDC_KV_PORT, "");
        TestScript::Type(d, IDC_KV_SOCKET, kvtest::testServerSocket().c_str());
        TestScript::Type(d, IDC_KV_USER, kvtest::testServerUser().c_str());
        TestScript::Type(d, IDC_KV_PASSWORD, "");
        TestScript::Click(d, IDOK);
        EXPECT_TRUE(d.IsEnded());
    });
    MYSQL* c = m_app->ConnectToDataServer(nullptr);
    ASSERT_NE(c, nullptr);
    // Both connections must report the same server version.
    EXPECT_STREQ(mysql_get_server_info(c), mysql_get_server_info(connection()));
    KvServerProfile now = LoadServerProfile(*m_app, KvServerKind::Main);
    EXPECT_EQ(now.socket, CString(kvtest::testServerSocket()));
    EXPECT_EQ(now.host, CString(""));
    EXPECT_EQ(now.password, CString("")) << "the emptied password is gone";
    // One box for the port and one for the unreachable server. The successful third try adds none.
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 2u);
    for (const CString& text : TestScript::MessageBoxTexts())
        EXPECT_EQ(text.Find("alt-geheim"), -1) << "no message shows the password";

    TestScript::OnDialog(IDD_KV_CONNECT, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
    EXPECT_EQ(m_app->OpenConnectDlg(nullptr), IDCANCEL);
}

// A connection that asks for a verified server (a certificate authority given) refuses a server
// whose certificate another authority signed or that is made out to another host name: the
// dialog says why in German and stays open. With the right authority and host it connects.
TEST_F(KvLogin, ConnectionDialogWithTlsRefusesAServerItCannotVerify)
{
    kvtest::TlsTestServer server, andererName;
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    ASSERT_TRUE(andererName.start(error, "datenbank.invalid")) << error;
    struct Case
    {
        const char* what;
        // A reference, so both servers must outlive the table of cases.
        const kvtest::TlsTestServer& server;
        std::string authority;
        bool connects;
    };
    const Case cases[] = {
        {"a certificate of another authority", server, server.otherAuthority(), false},
        {"a certificate made out to another host", andererName, andererName.authority(), false},
        {"the right authority and host", server, server.authority(), true},
    };
    for (const Case& c : cases)
    {
        TestScript::OnDialog(IDD_KV_CONNECT, [&](CDialog& d) {
            TestScript::Type(d, IDC_KV_SERVER, "127.0.0.1");
            TestScript::Type(d, IDC_KV_PORT, std::to_string(c.server.port()).c_str());
            TestScript::Type(d, IDC_KV_SOCKET, "");
            TestScript::Type(d, IDC_KV_USER, "kvtls");
            TestScript::Type(d, IDC_KV_PASSWORD, "Kennwort1");
            TestScript::Type(d, IDC_KV_SSLCA, c.authority.c_str());
            if (c.connects)
            {
                TestScript::Click(d, IDOK);
                // The result is waited for, not read at once, as the dialog need not have ended
                // when Click returns.
                KV_EXPECT_SOON(d.IsEnded()) << c.what;
                return;
            }
            TestScript::OnMessageBox(IDOK, "Zertifizierungsstelle");
            TestScript::Click(d, IDOK);
            KV_EXPECT_SOON(
                TestScript::Text(d, IDC_KV_CONNECT_INFO).Find("verschlüsselte Verbindung wurde abgelehnt") >=
                0)
                << c.what;
            EXPECT_FALSE(d.IsEnded()) << c.what;
            // The refused dialog stays open, so the script has to cancel it; otherwise
            // OpenConnectDlg would not return.
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_EQ(m_app->OpenConnectDlg(nullptr), c.connects ? IDOK : IDCANCEL) << c.what;
    }
    const KvServerProfile saved = LoadServerProfile(*m_app, KvServerKind::Main);
    // The first and the last case use the same server and port, so only the authority shows that
    // the working settings were saved and not the refused ones.
    EXPECT_EQ(saved.sslCa, CString(server.authority().c_str())) << "only the working settings are saved";
    EXPECT_EQ(saved.port, server.port());
}
