#pragma once
// korvdesk's application object started for real on a fresh database and a fresh profile.
#include "core/Datenbank.h"
#include "core/Global.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/KvAppServer.h"
#include "family/kvdata/windows/User.h"
#include "shell/ContactDlgRes.h"
#include "shell/KvDialogsRes.h"
#include "shell/MainFrame.h"
#include "app/KorvdeskApp.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/image.h>
#include <wx/window.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace kvtest
{
class KorvdeskApp : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        kvpassword::UseLowestCostForTests();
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
        using kvafx::TestScript;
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
        using kvafx::TestScript;
        TestScript::OnDialog(IDD_GEBURTSTAGSLISTE,
                             [](CDialog& d) { TestScript::Click(d, IDC_KONTAKT_SCHLIESSEN); });
    }
    // The first start on a fresh database, as its administrator.
    BOOL startAsFirstAdministrator()
    {
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        return start();
    }
    // InitInstance as the program runs it; the application object stays for the checks.
    BOOL start()
    {
        m_app = std::make_unique<CKorvdeskApp>();
        BOOL ok = m_app->InitInstance();
        // The started program's window is on the screen before the test drives it.
        if (ok && frame())
        {
            EXPECT_TRUE(kvtest::waitForPainted(frame()->GetWx()));
        }
        return ok;
    }
    void stop()
    {
        if (!m_app)
            return;
        if (wxWindow* w = m_app->m_pMainWnd ? m_app->m_pMainWnd->GetWx() : nullptr)
        {
            m_app->m_pMainWnd->DestroyWindow();
            // The toolkit deletes the main window when idle; it goes before the program ends.
            kvtest::waitFor([&] { return !wxTheApp->IsScheduledForDestruction(w); });
        }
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
    // The INSERT statements the program's own connection has sent so far; -1 when unreadable.
    static long programInserts()
    {
        CGlobal programm;
        MYSQL_RES* res = programm.Query(
            "SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME='Com_insert'");
        MYSQL_ROW row = programm.FetchRow(res);
        const long n = row && row[0] ? std::atol(row[0]) : -1;
        programm.FreeResult(res);
        return n;
    }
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
    // A command of the main frame, chosen from its menu bar through the screen as a user does;
    // one the menu does not hold (a tool bar button, a key) reaches the frame as it sends it.
    void sendCommand(UINT id)
    {
        auto* top = frame() ? dynamic_cast<wxFrame*>(frame()->GetWx()) : nullptr;
        if (top && top->GetMenuBar() && top->GetMenuBar()->FindItem(int(id)) && !kvafx::TestScript::IsCodeDriven())
            kvafx::TestScript::ChooseMenu(*frame(), id);
        else
            frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    // The first view of the module's open document; null when the module is not open.
    template <typename View> static View* moduleView(CDocTemplate* t)
    {
        POSITION pos = t ? t->GetFirstDocPosition() : nullptr;
        CDocument* doc = pos ? t->GetNextDoc(pos) : nullptr;
        POSITION v = doc ? doc->GetFirstViewPosition() : nullptr;
        return v ? dynamic_cast<View*>(doc->GetNextView(v)) : nullptr;
    }
    // The module's first view once the command that opens it has put it on the screen; null when
    // the module does not open.
    template <typename View> View* openedView(CDocTemplate* t)
    {
        View* view = nullptr;
        kvtest::waitFor([&] {
            view = moduleView<View>(t);
            return view && view->GetWx() && view->GetWx()->IsShownOnScreen();
        });
        return view;
    }
    bool tableExists(const std::string& database, const std::string& table)
    {
        return value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + database +
                     "' AND TABLE_NAME='" + table + "'") == "1";
    }
    // The main window, or the given window, as the screen shows it, once it is painted.
    wxImage capture(wxWindow* window = nullptr)
    {
        wxWindow* w = window ? window : frame()->GetWx();
        w->Raise();
        EXPECT_TRUE(kvtest::waitForPainted(w));
        wxRect r = w->GetScreenRect();
        wxBitmap shot(r.width, r.height);
        {
            wxMemoryDC mem(shot);
            wxScreenDC screen;
            mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        }
        return shot.ConvertToImage();
    }
    void screenshot(const char* file, wxWindow* window = nullptr)
    {
        std::filesystem::path out = std::filesystem::path(KV_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        EXPECT_TRUE(capture(window).SaveFile((out / file).string(), wxBITMAP_TYPE_PNG));
    }

    std::filesystem::path m_dir;
    std::string m_datenstamm;
    std::string m_datenstammDb;
    std::unique_ptr<CKorvdeskApp> m_app;
};
} // namespace kvtest
