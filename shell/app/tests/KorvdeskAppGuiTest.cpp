// korvdesk's application object started for real on a fresh database and a fresh profile:
// the first administrator, the default module, and on the next start the login and the
// module chosen last.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "platform/kvdata/KvApp.h"
#include "platform/kvdata/KvAppServer.h"
#include "platform/kvdata/TabellenReorganisierenDlgRes.h"
#include "platform/kvdata/User.h"
#include "platform/net/OnlineSettings.h"
#include "platform/win/Registry.h"
#include "shell/ContactDlgRes.h"
#include "shell/KvDialogsRes.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "shell/app/KorvdeskApp.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

#include <filesystem>
#include <memory>

using kvafx::TestScript;

namespace
{
class KorvdeskApp : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("korvdeskapp");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        // The data set's database is made by the start; its name shows the name rule.
        m_datenstamm = "Prüfung " + databaseName().substr(databaseName().size() - 8);
        m_datenstammDb = "Pruefung_" + databaseName().substr(databaseName().size() - 8);

        CKvApp profile("korvane desk");
        profile.SetRegistryKey("Quillmark");
        KvServerProfile server;
        server.socket = kvtest::testServerSocket();
        server.user = kvtest::testServerUser();
        server.database = databaseName();
        ASSERT_TRUE(SaveServerProfile(profile, server));
        profile.WriteProfileString("Main", "Database", databaseName().c_str());
        profile.WriteProfileString("Aktienverwaltung", "letzter Datenstamm", m_datenstamm.c_str());
    }
    void TearDown() override
    {
        stop();
        exec("DROP DATABASE IF EXISTS `" + m_datenstammDb + "`");
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }

    // The first start on a fresh database asks for the first administrator: "chefin".
    static void createAdministratorOnStart()
    {
        TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
            CString caption;
            d.GetWindowText(caption);
            EXPECT_EQ(caption, CString("Ersten Administrator anlegen"));
            TestScript::Type(d, IDC_KV_LOGIN_NAME, "chefin");
            TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
            TestScript::Type(d, IDC_KV_LOGIN_REPEAT, "Start!2026");
            TestScript::Click(d, IDOK);
        });
    }
    // The birthday list opens at every start of a user who keeps the default; it is closed.
    static void closeBirthdayListOnStart()
    {
        TestScript::OnDialog(IDD_GEBURTSTAGSLISTE,
                             [](CDialog& d) { TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN); });
    }
    // InitInstance as the program runs it; the application object stays for the checks.
    BOOL start()
    {
        m_app = std::make_unique<CKorvdeskApp>();
        BOOL ok = m_app->InitInstance();
        kvtest::pumpEvents(100);
        return ok;
    }
    void stop()
    {
        if (!m_app)
            return;
        if (m_app->m_pMainWnd && m_app->m_pMainWnd->GetWx())
            m_app->m_pMainWnd->DestroyWindow();
        kvtest::pumpEvents(50);
        m_app->ExitInstance();
        EXPECT_EQ(g_pDatenbank, nullptr);
        EXPECT_EQ(g_pDatenbankPlz, nullptr);
        EXPECT_EQ(m_app->m_pDatenstamm, nullptr);
        EXPECT_EQ(m_app->m_pForeignDatenbank, nullptr);
        m_app.reset();
        CKvApp::SetUser("");
        SetKvAppDialogs({});
    }
    CMainFrame* frame() { return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr; }
    // The module whose template holds a document, "" for none, "mehrere" for several.
    CString openModule()
    {
        const std::pair<CDocTemplate*, const char*> modules[] = {
            {m_app->m_pAdresseTemplate, "Adressen"},
            {m_app->m_pFibuTemplate, "Fibu"},
            {m_app->m_pImmoassTemplate, "Immobilienassistent"},
            {m_app->m_pRechnungTemplate, "Fakturierung"},
            {m_app->m_pTelefonmarketingTemplate, "Telefonmarketing"},
            {m_app->m_pThingsTemplate, "Things"},
            {m_app->m_pIMTemplate, "Immo-Admin"},
        };
        CString found;
        int docs = 0;
        for (const auto& [t, name] : modules)
            for (POSITION pos = t ? t->GetFirstDocPosition() : nullptr; pos; ++docs)
            {
                t->GetNextDoc(pos);
                found = name;
            }
        return docs > 1 ? CString("mehrere") : found;
    }
    bool tableExists(const std::string& database, const std::string& table)
    {
        return value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + database +
                     "' AND TABLE_NAME='" + table + "'") == "1";
    }
    void screenshot(const char* file)
    {
        wxWindow* w = frame()->GetWx();
        w->Raise();
        EXPECT_TRUE(kvtest::waitForPainted(w));
        wxRect r = w->GetScreenRect();
        wxBitmap shot(r.width, r.height);
        {
            wxMemoryDC mem(shot);
            wxScreenDC screen;
            mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        }
        std::filesystem::path out = std::filesystem::path(KV_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        EXPECT_TRUE(shot.ConvertToImage().SaveFile((out / file).string(), wxBITMAP_TYPE_PNG));
    }

    std::filesystem::path m_dir;
    std::string m_datenstamm;
    std::string m_datenstammDb;
    std::unique_ptr<CKorvdeskApp> m_app;
};
} // namespace

TEST_F(KorvdeskApp, FirstStartCreatesTheAdministratorAndRestartLogsInToTheLastModule)
{
    // A profile that already holds a later version must not keep the new database bare.
    {
        CKvApp profile("korvane desk");
        profile.WriteProfileString("Main", "Version", "9999");
    }
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(frame()->IsWindowVisible());
    EXPECT_EQ(CKvApp::GetCurrentUser(), CString("chefin"));
    EXPECT_TRUE(CKvApp::CurrentUserHasMaxRights());
    EXPECT_EQ(openModule(), "Immobilienassistent") << "the default module";
    CString version = CKorvdeskApp::GetProductVersion();
    version.Remove(' ');
    version.Remove(',');
    EXPECT_EQ(m_app->GetProfileString("Main", "Version", ""), version) << "the running version is stored";

    for (const char* table :
         {"user", "global", "userval", "freedatabaselist", "setting", "reminder", "adressen", "personen",
          "personadresszuordnung", "immobilien", "darlehen", "telefonnummer", "telefonanruf"})
        EXPECT_TRUE(tableExists(databaseName(), table)) << table;
    EXPECT_TRUE(tableExists(m_datenstammDb, "konto")) << "the data set's database and tables";
    EXPECT_TRUE(tableExists(m_datenstammDb, "buchung"));
    for (const char* table : {"buchungszeile", "bewirtungsbelege", "bewirtungsbelegperonenliste"})
        EXPECT_TRUE(tableExists(m_datenstammDb, table)) << table;
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='plz'"), "1");
    EXPECT_EQ(value("SELECT Zahl FROM global WHERE Wert='IMMOASS Garagen Einzelpreis ersetzt' AND IDOwner=0"),
              "1")
        << "the one-time price correction ran";

    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADRESSVERWALTUNG, 0), 0);
    EXPECT_EQ(openModule(), "Adressen");
    screenshot("korvdesk.png");
    stop();

    // Next start: a wrong password is refused in the dialog, the right one lets the user in.
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Anmeldung"));
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "chefin");
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "start!2026");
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
    EXPECT_EQ(value("SELECT COUNT(*) FROM user"), "1");

    // "Update suchen" with the service out of reach: the folder is noted for the updater, the
    // user is told, and the program goes on with its databases.
    const COnlineSettings saved = OnlineSettings();
    OnlineSettings().serviceHost = "127.0.0.1";
    OnlineSettings().servicePort = 1; // nobody listens there
    TestScript::OnMessageBox(IDOK, "nicht vom korvane Service-Server geladen");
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
        profile.WriteProfileString("Aktienverwaltung", "letzter Datenstamm", "Konto`; DROP");
    }
    TestScript::OnMessageBox(IDOK, "Der Datenstamm \"Konto`; DROP\" kann nicht geöffnet werden");
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
    EXPECT_FALSE(start());
    EXPECT_EQ(CKvApp::GetCurrentUserID(), 0u);
    EXPECT_EQ(openModule(), "");
}

TEST_F(KorvdeskApp, ReorganisationOpensFromTheMenu)
{
    createAdministratorOnStart();
    closeBirthdayListOnStart();
    ASSERT_TRUE(start());
    ASSERT_NE(frame(), nullptr);
    ASSERT_TRUE(frame()->IsCommandEnabled(ID_TABELLEN_REORGANISIEREN));
    bool opened = false;
    TestScript::OnDialog(IDD_TABELLEN_REORGANISIEREN, [&opened](CDialog& d) {
        opened = true;
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("Reorganisieren"));
        TestScript::Click(d, IDCANCEL);
    });
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TABELLEN_REORGANISIEREN, 0), 0);
    EXPECT_TRUE(opened);
}
