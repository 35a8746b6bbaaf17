/*
 * Drives a real main window against a test database and checks how its commands, menus, bars,
 * dialogs and stored settings react to the user's rights and to what the profile holds. The
 * fixture opens the database, creates the application and registers one placeholder template per
 * module slot. A test then creates the frame, sends it commands as a menu would, and reads the
 * result from open documents, profile entries or menu states. Desktop opens are caught in m_opened
 * instead of starting a program, and dialogs are answered by scripts that must be installed before
 * the command that shows them. Settings and users are usually set before the frame is created, and
 * TearDown takes everything down in reverse dependency.
 */
#include "controls/resource.h"
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "platform/afx/Tray.h"
#include "platform/afx/View.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/Telefonanruf.h"
#include "family/kvimmoass/records/Telefonnummer.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"
#include "shell/ChildFrame.h"
#include "shell/ErinnerungDlg.h"
#include "shell/KvDialogsRes.h"
#include "shell/LoginDlg.h"
#include "shell/LogoDlg.h"
#include "shell/MainFrame.h"
#include "shell/MainFrameRes.h"
#include "shell/Reminder.h"
#include "shell/TelefonanrufeListDlg.h"
#include "shell/TrayNot.h"
#include "shell/tests/TestUsers.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"

#include "testsupport/TestDatabase.h"
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// One switch for all placeholder documents, read in CModulDoc::SaveModified. TearDown resets it,
// so a test that stops halfway does not leave later tests with documents that will not close.
bool g_refuseClose = false;

// Placeholder modules: a document that may refuse to close, a frame and an empty view.
class CModulDoc : public CDocument
{
    // Gives the class the runtime information behind RUNTIME_CLASS, from which the document
    // template creates its objects by itself; the tests never construct a document directly.
    DECLARE_DYNCREATE(CModulDoc)

  public:
    // The framework asks this before it closes a document, and FALSE vetoes the close. The base
    // version could ask the user about saving, which would hold up a test.
    BOOL SaveModified() override { return !g_refuseClose; }
};
IMPLEMENT_DYNCREATE(CModulDoc, CDocument)

class CModulView : public CView
{
    DECLARE_DYNCREATE(CModulView)

  public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CModulView, CView)

constexpr UINT kModulResource = 9900;

// Brings up database, application, users and templates, but no window: each test calls
// createFrame() itself, because many have to write settings or choose a user first. Members are
// public to the tests through inheritance, and m_frame may be null at any time outside
// createFrame() and destroyFrame().
class MainFrame : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        // The base may skip the test or fail fatally, and a return from it does not end this
        // method. Without the check the code below would go on with a database that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        m_dir = kvtest::uniqueTempDir("mainframe");
        // Set before the application object is created, so that configuration kept under this
        // directory starts empty for each test and stays apart from that of the user running the
        // tests.
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CKvApp>("korvane desk");
        // Records each path and reports success. The lambda holds the fixture's this pointer, so
        // TearDown has to put the previous handler back before the fixture is gone.
        m_previousOpen = SetDesktopOpenHandler([this](const std::string& path) {
            m_opened.push_back(path);
            return true;
        });
        // Two users cover the rights rules: "chefin" has the highest level, "azubi" level 1. Tests
        // switch between them with SetUser, and "chefin" is the one they start with.
        addTestUser("chefin", CUser::kMaxRightsLevel);
        addTestUser("azubi", 1);
        ASSERT_TRUE(CKvApp::SetUser("chefin"));
        // Pointers to members let one loop fill every slot. All templates get the same resource
        // and classes, so only the slot tells the modules apart, which is what openModule() relies
        // on.
        CDocTemplate* CModuleTemplates::*slots[] = {
            &CModuleTemplates::m_pAdresseTemplate,
            &CModuleTemplates::m_pFibuTemplate,
            &CModuleTemplates::m_pImmoassTemplate,
            &CModuleTemplates::m_pRechnungTemplate,
            &CModuleTemplates::m_pTelefonmarketingTemplate,
            &CModuleTemplates::m_pThingsTemplate,
            &CModuleTemplates::m_pIMTemplate,
            &CModuleTemplates::m_pHtmlTemplate,
        };
        for (auto slot : slots)
        {
            // The same pointer goes to the application and into the module slot. TearDown
            // therefore clears both, the document manager's list and the slots, so that no later
            // test finds a template of this one.
            auto* t = new CMultiDocTemplate(kModulResource, RUNTIME_CLASS(CModulDoc),
                                            RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CModulView));
            m_app->AddDocTemplate(t);
            ModuleTemplates().*slot = t;
        }
    }
    // The order matters: the refusal is lifted first, then the frame goes while templates, user
    // and application still exist. The database pointer is cleared only after the application, and
    // the base class cleans up last.
    void TearDown() override
    {
        g_refuseClose = false;
        destroyFrame();
        CDocManager::Get().RemoveAll();
        ModuleTemplates() = CModuleTemplates();
        kvafx::SetTrayAvailableForTesting(-1);
        kvafx::RemoveAllTrayIcons();
        CKvApp::SetUser("");
        SetDesktopOpenHandler(m_previousOpen);
        m_app.reset();
        SetDatabasePointer(nullptr, nullptr);
        std::filesystem::remove_all(m_dir);
        kvtest::DbTest::TearDown();
    }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function that returns
    // void. A caller therefore gets the frame even if loading or painting failed.
    CMainFrame* createFrame()
    {
        m_frame = new CMainFrame;
        // Not the program's title: a test that starts korvdesk looks for a window of that name.
        m_frame->m_strTitle = "Hauptfenster im Test";
        EXPECT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        // A fixed position and size give every test the same room for bars and client area, and
        // the wait for painting lets tests look at the window without racing the first paint.
        m_frame->GetWx()->SetSize(560, 500, 1000, 640);
        m_frame->ShowWindow(SW_SHOW);
        EXPECT_TRUE(kvtest::waitForPainted(m_frame->GetWx()));
        return m_frame;
    }
    void destroyFrame()
    {
        // A test may have closed the frame itself, which leaves m_frame pointing to a destroyed
        // window. The pointer is therefore checked against the live frames before it is used.
        if (m_frame && kvafx::IsLiveFrame(m_frame))
            m_frame->DestroyWindow();
        m_frame = nullptr;
        // The toolkit deletes closed windows when idle; they go before the next frame comes.
        kvtest::waitFor([] { return wxPendingDelete.IsEmpty(); });
    }
    // The default "(keiner)" makes a missing entry differ from an empty one, so a test fails if
    // nothing was written.
    CString lastModul() { return m_app->GetProfileString("Main", "Last Modul", "(keiner)"); }
    // The module whose template has a document open, or "" for none; "mehrere" for several.
    CString openModule()
    {
        // The names are the ones the frame stores under "Last Modul", so tests can compare both
        // with the same kind of text. The HTML template is left out on purpose of the count: an
        // open report is not an open module.
        static const std::pair<CDocTemplate * CModuleTemplates::*, const char*> names[] = {
            {&CModuleTemplates::m_pAdresseTemplate, "Adressen"},
            {&CModuleTemplates::m_pFibuTemplate, "Fibu"},
            {&CModuleTemplates::m_pImmoassTemplate, "Immobilienassistent"},
            {&CModuleTemplates::m_pRechnungTemplate, "Fakturierung"},
            {&CModuleTemplates::m_pTelefonmarketingTemplate, "Telefonmarketing"},
            {&CModuleTemplates::m_pThingsTemplate, "Things"},
            {&CModuleTemplates::m_pIMTemplate, "Immo-Admin"},
        };
        // Counts documents, not modules: one document gives its module's name, none gives an empty
        // string, and two give "mehrere" even if both belong to the same module.
        CString found;
        int docs = 0;
        for (const auto& [slot, name] : names)
            for (POSITION pos = (ModuleTemplates().*slot)->GetFirstDocPosition(); pos;)
            {
                (ModuleTemplates().*slot)->GetNextDoc(pos);
                found = name;
                ++docs;
            }
        return docs > 1 ? CString("mehrere") : found;
    }
    // Sends the message as a menu choice does, with the command in the low word and zero in the
    // high word. SendMessage returns after the command has run, so results can be checked on the
    // next line; a modal dialog has to be scripted beforehand.
    void command(UINT id) { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(int(id), 0), 0); }
    // GetMenuState returns -1 when the menu has no such item. A grey item still counts as present
    // here.
    bool hasItem(UINT id) { return m_frame->GetMenu()->GetMenuState(id, MF_BYCOMMAND) != UINT(-1); }

    CDatenbank m_db;
    std::filesystem::path m_dir;
    std::unique_ptr<CKvApp> m_app;
    // Not owning: the frame is destroyed through DestroyWindow() and deleted by the toolkit.
    CMainFrame* m_frame = nullptr;
    std::vector<std::string> m_opened;
    DesktopOpenHandler m_previousOpen;
};
} // namespace

TEST_F(MainFrame, ModuleSwitchKeepsOneModuleOpenAndRemembersIt)
{
    createFrame();
    struct Step
    {
        const char* what;
        const char* user;
        UINT command;
        const char* open;
        const char* remembered;
    };
    // Each step starts from the state the previous one left, so the order counts. In the third,
    // "azubi" is refused and the module of step two must stay both open and remembered; the fourth
    // repeats the command with enough rights.
    const Step steps[] = {
        {"the address module opens", "chefin", ID_ADRESSVERWALTUNG, "Adressen", "Adressen"},
        {"another module closes the first", "chefin", ID_IMMOBILIENASSISTENT, "Immobilienassistent",
         "Immobilienassistent"},
        {"bookkeeping needs maximum rights", "azubi", ID_FINANZBUCHHALTUNG, "Immobilienassistent",
         "Immobilienassistent"},
        {"with them it opens", "chefin", ID_FINANZBUCHHALTUNG, "Fibu", "Fibu"},
        {"catalogue", "azubi", ID_ARTIKELVERWALTUNG, "Things", "Things"},
        {"property administration", "azubi", ID_IMMOBILIENADMINISTRATION, "Immo-Admin", "Immo-Admin"},
        {"telemarketing", "azubi", ID_TELEFONMARKETING, "Telefonmarketing", "Telefonmarketing"},
        {"invoicing", "azubi", ID_FAKTURIERUNG, "Fakturierung", "Fakturierung"},
    };
    for (const Step& s : steps)
    {
        ASSERT_TRUE(CKvApp::SetUser(s.user));
        command(s.command);
        EXPECT_EQ(openModule(), s.open) << s.what;
        EXPECT_EQ(lastModul(), s.remembered) << s.what;
    }

    // The same module again opens no second document, but rewrites the profile and the menu.
    CDocument* before = m_frame->m_pRechnungDoc;
    // A wrong value is planted first. Otherwise the entry left by the last step would already read
    // "Fakturierung" and the check below could not tell whether it was written again.
    m_app->WriteProfileString("Main", "Last Modul", "anders");
    // Loads the complete menu again, with the items that pruning had removed. Without it ID_WAAGE
    // would still be missing from earlier and its absence would prove nothing.
    m_frame->GetMenu()->LoadMenu(IDR_MAINFRAME);
    command(ID_FAKTURIERUNG);
    EXPECT_EQ(m_frame->m_pRechnungDoc, before);
    EXPECT_EQ(openModule(), "Fakturierung");
    EXPECT_EQ(lastModul(), "Fakturierung");
    EXPECT_FALSE(hasItem(ID_WAAGE)) << "the menu is pruned again";

    // A module window the user closed opens again when its module is chosen.
    before->OnCloseDocument();
    // Confirms that the close really left no document, so the command below has to create a new
    // one instead of finding the old one.
    EXPECT_EQ(openModule(), "");
    command(ID_FAKTURIERUNG);
    EXPECT_EQ(openModule(), "Fakturierung");
}

TEST_F(MainFrame, LastModuleOpensAtStart)
{
    struct Case
    {
        const char* stored; // null: none stored
        const char* user;
        const char* open;
    };
    // With nothing stored the real-estate assistant opens. A stored name that is unknown, differs
    // in case or needs rights the user lacks opens nothing at all: "Fibu" opens for "chefin" but
    // gives an empty result for "azubi", with no fallback to the default.
    const Case cases[] = {
        {nullptr, "chefin", "Immobilienassistent"},
        {"Adressen", "azubi", "Adressen"},
        {"Things", "azubi", "Things"},
        {"Fibu", "chefin", "Fibu"},
        {"Fibu", "azubi", ""},
        {"Unbekannt", "chefin", ""},
        {"adressen", "chefin", ""},
    };
    for (const Case& c : cases)
    {
        // The stored name can be null, which must not be streamed into a message, so the label is
        // built with a substitute text.
        CString label = c.stored ? c.stored : "(nichts)";
        label += CString(" / ") + c.user;
        // A null value removes the entry, which gives the first case its state of a program that
        // never stored a module.
        m_app->WriteProfileString("Main", "Last Modul", c.stored);
        ASSERT_TRUE(CKvApp::SetUser(c.user));
        createFrame();
        m_frame->RestoreLastModule();
        EXPECT_EQ(openModule(), c.open) << label.str();
        destroyFrame();
        // Documents are closed after the frame so that the next case starts from zero. One left
        // over would turn its result into "mehrere".
        CDocManager::Get().CloseAllDocuments(FALSE);
    }
}

TEST_F(MainFrame, MenuFollowsSettingsAndRights)
{
    CGlobal settings;
    settings.Exists(1);
    struct Case
    {
        const char* what;
        // The first two go to the profile, nurImmoass to the settings in the database. The last
        // case has tbv 0 and brisko 1 and still expects ID_WAAGE, so the scale depends on brisko
        // alone, and it stays even in the reduced menu.
        int tbv, brisko, nurImmoass;
        const char* user;
        std::vector<UINT> present, absent;
    };
    const Case cases[] = {
        {"defaults",
         0,
         0,
         0,
         "chefin",
         {ID_ADRESSVERWALTUNG, ID_DATEN_IMPORTIEREN},
         {ID_ACCESS_IMPORTIEREN, ID_WAAGE}},
        {"Access import and scale switched on", 1, 1, 0, "chefin", {ID_ACCESS_IMPORTIEREN, ID_WAAGE}, {}},
        {"only the real-estate assistant",
         0,
         1,
         1,
         "chefin",
         {ID_IMMOBILIENASSISTENT, ID_FINANZBUCHHALTUNG, ID_ZAHLUNGSAUFTRAEGE, ID_FAKTURIERUNG,
          ID_EMAIL_VERSENDEN, ID_WAAGE},
         {ID_ADRESSVERWALTUNG, ID_ADRESSENSELEKTION, ID_GEBURTSTAGSLISTE, ID_WIEDERVORLAGEN,
          ID_TELEFONANRUFE_LISTEN, ID_AKTIVITAETEN_AUSWERTEN, ID_IMMOBILIENADMINISTRATION,
          ID_TELEFONMARKETING, ID_ARTIKELVERWALTUNG, ID_DATEN_IMPORTIEREN}},
    };
    for (const Case& c : cases)
    {
        // All three settings are written in every case, so none carries over from the one before.
        // The frame is new each time as well, because UpdateMenu() removes items and a pruned menu
        // could not show that an item belongs there.
        m_app->WriteProfileInt("Main", "TBV", c.tbv);
        m_app->WriteProfileInt("Main", "Brisko", c.brisko);
        settings.Set("STAMMDATEN Module nur Immoass", c.nurImmoass);
        ASSERT_TRUE(CKvApp::SetUser(c.user));
        createFrame();
        m_frame->UpdateMenu();
        for (UINT id : c.present)
            EXPECT_TRUE(hasItem(id)) << c.what << ": " << id;
        for (UINT id : c.absent)
            EXPECT_FALSE(hasItem(id)) << c.what << ": " << id;
        destroyFrame();
    }
}

// Installs a counting opener for each command of a list while it lives.
class OpenersForTest
{
  public:
    // The installed openers hold this object's address, so it has to stay where it was built and
    // live as long as they can be called. Local variables of a test die before TearDown, so the
    // openers are gone before the frame is.
    explicit OpenersForTest(std::vector<UINT> ids) : m_ids(std::move(ids))
    {
        for (UINT id : m_ids)
            SetCommandOpener(id, [this, id] { ++m_runs[id]; });
    }
    ~OpenersForTest()
    {
        // An empty function takes the opener out again, which makes the command unavailable for
        // the next test.
        for (UINT id : m_ids)
            SetCommandOpener(id, {});
    }
    // Gives 0 for a command that never ran, since the map creates a missing count as zero.
    int runs(UINT id) { return m_runs[id]; }

  private:
    std::vector<UINT> m_ids;
    std::map<UINT, int> m_runs;
};

TEST_F(MainFrame, AdministrationIsGreyWithoutMaximumRights)
{
    // The commands of the list that open a module's dialog need an opener to be reachable at
    // all; the rights rule is the same for them.
    OpenersForTest openers({ID_ONLINE_IMPORTIEREN, ID_DATENSICHERUNG_IMPORTIEREN, ID_ONLINE_EXPORTIEREN,
                            ID_DATENSICHERUNG_EXPORTIEREN});
    const UINT administration[] = {ID_VERMITTLERVERWALTUNG,
                                   ID_BENUTZERVERWALTUNG,
                                   ID_SQL_BEFEHL,
                                   ID_SQL_SCRIPT,
                                   ID_ONLINE_IMPORTIEREN,
                                   ID_DATENSICHERUNG_IMPORTIEREN,
                                   ID_ONLINE_EXPORTIEREN,
                                   ID_DATENSICHERUNG_EXPORTIEREN,
                                   ID_DATENBANKEINSTELLUNGEN,
                                   ID_TABELLEN_REORGANISIEREN};
    createFrame();
    // "azubi" comes last on purpose: the OnCommand checks after the loop rely on that user still
    // being set.
    for (const char* user : {"chefin", "azubi"})
    {
        ASSERT_TRUE(CKvApp::SetUser(user));
        bool max = CString(user) == "chefin";
        for (UINT id : administration)
            EXPECT_EQ(m_frame->IsCommandEnabled(id) != 0, max) << user << ": " << id;
        EXPECT_TRUE(m_frame->IsCommandEnabled(ID_ADRESSVERWALTUNG)) << user;
        // The menu's grey state is a copy that is brought up to date only here. IsCommandEnabled()
        // above asks the rule directly, so the two checks cover the rule and its display.
        m_frame->UpdateCommandUI();
        UINT state = m_frame->GetMenu()->GetMenuState(ID_VERMITTLERVERWALTUNG, MF_BYCOMMAND);
        EXPECT_EQ((state & MF_GRAYED) != 0, !max) << user;
    }
    // An accelerator or tool bar reaches a command only when it is enabled.
    EXPECT_FALSE(m_frame->OnCommand(ID_BENUTZERVERWALTUNG));
    EXPECT_FALSE(m_frame->OnCommand(ID_SQL_BEFEHL));
    EXPECT_FALSE(m_frame->OnCommand(ID_SQL_SCRIPT));
}

TEST_F(MainFrame, CommandWithoutOpenerIsGreyUntilOneIsInstalled)
{
    // Commands for every user and for administrators only, with and without a rights rule.
    const UINT ids[] = {ID_SERVICE, ID_AKTIVITAETEN_AUSWERTEN, ID_ONLINE_EXPORTIEREN};
    createFrame();
    m_frame->UpdateMenu();
    for (UINT id : ids)
    {
        // Makes sure the command belongs to those that depend on an opener. For another command,
        // being disabled would have a different cause.
        ASSERT_TRUE(IsOpenerCommand(id)) << id;
        EXPECT_FALSE(m_frame->IsCommandEnabled(id)) << id;
        EXPECT_FALSE(m_frame->OnCommand(id)) << "no accelerator reaches " << id;
    }
    m_frame->UpdateCommandUI();
    // Needed before the next check: for a missing item GetMenuState returns -1, in which every bit
    // is set, so it would pass as grey.
    ASSERT_TRUE(hasItem(ID_SERVICE));
    EXPECT_NE(m_frame->GetMenu()->GetMenuState(ID_SERVICE, MF_BYCOMMAND) & MF_GRAYED, 0u);

    OpenersForTest openers({std::begin(ids), std::end(ids)});
    for (UINT id : ids)
    {
        EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << id;
        command(id);
        EXPECT_EQ(openers.runs(id), 1) << "the menu runs the opener of " << id;
    }
    m_frame->UpdateCommandUI();
    EXPECT_EQ(m_frame->GetMenu()->GetMenuState(ID_SERVICE, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // An opener does not lift the rights rule of its command.
    ASSERT_TRUE(CKvApp::SetUser("azubi"));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_SERVICE));
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_ONLINE_EXPORTIEREN));
    EXPECT_FALSE(m_frame->OnCommand(ID_ONLINE_EXPORTIEREN));
    // Still the one run from the loop above, so the refused call did not reach the opener.
    EXPECT_EQ(openers.runs(ID_ONLINE_EXPORTIEREN), 1);
}

TEST_F(MainFrame, HideOptionIsStoredAndChecked)
{
    createFrame();
    m_frame->UpdateMenu();
    struct Case
    {
        UINT stored;
        UINT checked;
    };
    // Each command flips the option, beginning with no entry stored, which counts as off: the
    // first call stores 8, the second 0, the third 8 again.
    for (const Case& c : {Case{8, MF_CHECKED}, Case{0, MF_UNCHECKED}, Case{8, MF_CHECKED}})
    {
        command(ID_AUSBLENDEN_MINIMIERT);
        // The default -1 keeps a missing entry from looking like the stored 0 of the second case.
        EXPECT_EQ(m_app->GetProfileInt("Main", "Ausblenden", -1), c.stored);
        EXPECT_EQ(m_frame->GetMenu()->GetMenuState(ID_AUSBLENDEN_MINIMIERT, MF_BYCOMMAND) & MF_CHECKED,
                  c.checked);
    }
}

TEST_F(MainFrame, MinimisingHidesToTheTrayOnlyWhereThereIsOne)
{
    struct Case
    {
        const char* what;
        int tray;
        int ausblenden;
        bool hidden;
        UINT restoreCommand; // 0: a click on the icon
    };
    // Hiding needs both a tray and the option, so each of the last two cases takes one away and
    // expects the window to stay visible. The first three hide it and differ only in the way back.
    const Case cases[] = {
        {"tray and option, back by a click", 1, 8, true, 0},
        {"back by the tray menu", 1, 8, true, ID_TRAY_WIEDERHERSTELLEN},
        {"back by the open command", 1, 8, true, ID_TRAY_OEFFNEN},
        {"option off", 1, 0, false, 0},
        {"no tray", 0, 8, false, 0},
    };
    for (const Case& c : cases)
    {
        // Tray and option are set before the frame is created, so it meets them from its start.
        kvafx::SetTrayAvailableForTesting(c.tray);
        m_app->WriteProfileInt("Main", "Ausblenden", c.ausblenden);
        createFrame();
        // Identifies the tray icon in the checks below, together with icon number 0.
        HWND hwnd = m_frame->GetSafeHwnd();
        // A nonzero high word in WM_ACTIVATE says that the window is minimised, so this stands for
        // the user minimising it without depending on a window manager.
        m_frame->SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
        EXPECT_EQ(m_frame->m_bHidden, c.hidden) << c.what;
        EXPECT_EQ(!m_frame->IsWindowVisible(), c.hidden) << c.what;
        EXPECT_EQ(kvafx::TrayIconShown(hwnd, 0), c.hidden) << c.what;
        if (c.hidden)
        {
            EXPECT_EQ(kvafx::TrayIconTip(hwnd, 0), "Quillmark\nkorvane\nVersion 1.0.0.1");
            // Zero selects the click: the tray reports mouse events through the frame's own
            // message with the event in the last parameter, here the release of the left button.
            if (c.restoreCommand)
                command(c.restoreCommand);
            else
                m_frame->SendMessage(CMainFrame::kTrayMessage, 0, WM_LBUTTONUP);
            EXPECT_FALSE(m_frame->m_bHidden) << c.what;
            EXPECT_TRUE(m_frame->IsWindowVisible()) << c.what;
            EXPECT_FALSE(kvafx::TrayIconShown(hwnd, 0)) << c.what;
        }
        destroyFrame();
    }
}

TEST_F(MainFrame, LoginCommandEndsOnlyWithASuccessfulLogin)
{
    InstallKvAppDialogs();
    createFrame();
    // The two scripts answer successive login dialogs. The first cancels, and only if the command
    // asks again does the second one run and log in "azubi"; the user check below fails if a
    // cancelled dialog ended the command.
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
    TestScript::OnDialog(IDD_KV_LOGIN, [](CDialog& d) {
        TestScript::Type(d, IDC_KV_LOGIN_NAME, "azubi");
        TestScript::Type(d, IDC_KV_LOGIN_PASSWORD, "Start!2026");
        TestScript::Click(d, IDOK);
    });
    command(ID_LOGIN);
    EXPECT_EQ(CKvApp::GetCurrentUser(), "azubi");
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_BENUTZERVERWALTUNG)) << "the new user's rights count at once";
    // Takes the dialogs installed at the start out again, so other tests run without them.
    SetKvAppDialogs({});
}

TEST_F(MainFrame, RefusedCloseKeepsTheReminderTimerAndTray)
{
    kvafx::SetTrayAvailableForTesting(1);
    createFrame();
    // Without an open document there would be nobody to refuse the close.
    command(ID_ADRESSVERWALTUNG);
    g_refuseClose = true;
    m_frame->SendMessage(WM_CLOSE);
    // Fatal on failure, because the following lines use the frame and would otherwise work on a
    // destroyed window.
    ASSERT_TRUE(kvafx::IsLiveFrame(m_frame));
    EXPECT_NE(m_frame->m_pTrayNot, nullptr);
    g_refuseClose = false;
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(kvafx::IsLiveFrame(m_frame));
    // The accepted close destroyed the window, so the fixture must not keep its address.
    m_frame = nullptr;
}

TEST_F(MainFrame, DueRemindersOpenOneWindowEach)
{
    CReminder table;
    ASSERT_TRUE(table.Exists(1));
    CUser user;
    unsigned chefin = user.GetUserID("chefin");
    unsigned azubi = user.GetUserID("azubi");
    // Dates are numbers in the form YYYYMMDD and times HHMMSS, so 20261214 and 100300 mean
    // 14.12.2026, 10:03:00. The done flag is set before Add(), which writes the row, and the
    // returned ID identifies the reminder in its window.
    auto add = [](unsigned idUser, long date, long time, const char* text, int done = 0) {
        CReminder r;
        r.Erledigt = done;
        r.Add(idUser, 7, CDatum(date), CZeit(time), text);
        return r.ID;
    };
    // Of the four reminders only two may ever show: the second is marked done and the third
    // belongs to the other user, though both lie before the first in time.
    unsigned soon = add(chefin, 20261214, 100300, "Rückruf Herr Maier");
    add(chefin, 20261214, 90000, "schon erledigt", 1);
    add(azubi, 20261214, 90000, "für jemand anderen");
    unsigned later = add(chefin, 20261214, 120000, "Mittag");

    createFrame();
    CDatumZeit clock;
    // The clock is captured by reference, so assigning to it below moves the frame's time without
    // waiting for real minutes.
    m_frame->SetClock([&clock] { return clock; });
    struct Tick
    {
        long at;
        size_t windows;
        const char* what;
    };
    // A reminder is due from five minutes ahead, the limit included: 09:57:59 is 5:01 before 10:03
    // and shows nothing, 09:58:00 is exactly five minutes before and shows it. For the one at
    // 12:00 the limit is 11:55:00.
    const Tick ticks[] = {
        {95759, 0, "more than five minutes before 10:03 nothing is due"},
        {95800, 1, "five minutes before, the reminder shows"},
        {100200, 1, "the next tick reuses its window"},
        {115500, 2, "the later one gets a window of its own"},
    };
    for (const Tick& t : ticks)
    {
        // Adds the time to a date shifted by six digits: 20261214000000 + 95800 = 20261214095800,
        // which is 09:58:00 on that day.
        clock = 20261214000000L + t.at;
        m_frame->OpenDueReminders();
        EXPECT_EQ(m_frame->m_reminders.size(), t.windows) << t.what;
        // Entered for the ticks at 09:58 and 10:02. The first pass hides the window at its end, so
        // the second shows that the same window becomes visible again while the count stays at
        // one.
        if (t.windows == 1)
        {
            CErinnerungDlg* w = m_frame->m_reminders[0];
            EXPECT_EQ(unsigned(w->GetID()), soon);
            EXPECT_TRUE(w->IsWindowVisible()) << t.what;
            CString when, text;
            w->GetDlgItemText(IDC_ERINNERUNG_ZEIT, when);
            w->GetDlgItemText(IDC_ERINNERUNG_TEXT, text);
            EXPECT_EQ(when, "14.12.2026  10:03");
            EXPECT_EQ(text, "Rückruf Herr Maier");
            // The user closes it; the next tick shows it again while it stays due.
            w->ShowWindow(SW_HIDE);
        }
    }
    // Windows are kept in the order they were opened, so the later reminder is at index 1.
    EXPECT_EQ(unsigned(m_frame->m_reminders[1]->GetID()), later);

    // Done reminders come back no more; an unknown ID leaves a window as it was.
    m_frame->m_reminders[0]->ShowReminder(99999);
    EXPECT_EQ(unsigned(m_frame->m_reminders[0]->GetID()), soon);
}

TEST_F(MainFrame, AddressBarOpensTheAddressAndRemembersIt)
{
    createFrame();
    m_frame->Navigate("");
    EXPECT_TRUE(m_opened.empty()) << "an empty address goes nowhere";
    // Getting the default back shows that the empty address was not stored either.
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL", "(keine)"), "(keine)");

    // Goes through the field and the Enter key as a user would; the later calls use Navigate()
    // directly.
    kvafx::TestScript::Type(m_frame->m_wndDlgBar, IDC_ADRESSE, "https://www.example.invalid/objekte");
    kvafx::TestScript::PressKey(m_frame->m_wndDlgBar, VK_RETURN);
    ASSERT_EQ(m_opened.size(), 1u) << "Enter in the address field goes there";
    EXPECT_EQ(m_opened[0], "https://www.example.invalid/objekte");
    std::filesystem::path dir = kvtest::uniqueTempDir("kv-navigate");
    std::string report = (dir / "bericht.html").string();
    std::ofstream(report) << "<html></html>";
    m_frame->Navigate(report.c_str());
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_EQ(m_opened[1], report);
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL", ""), report.c_str());
    // Anything but web pages and local HTML files stays away from the desktop's handler.
    kvafx::TestScript::OnMessageBox(IDOK, "kann nicht geöffnet werden");
    // The count must stay at two, since the script file is not handed on. The message box needs
    // its answer installed first because it is shown inside this call.
    m_frame->Navigate((dir.string() + "/start.sh").c_str());
    EXPECT_EQ(m_opened.size(), 2u);

    destroyFrame();
    createFrame();
    // This is the refused address, so an address is remembered even if it could not be opened.
    EXPECT_EQ(kvafx::TestScript::Text(m_frame->m_wndDlgBar, IDC_ADRESSE),
              (dir.string() + "/start.sh").c_str())
        << "the last address is back at the next start";
}

TEST_F(MainFrame, SplashShowsOurPicture)
{
    // Showing twice must not add a second window that one Close() would leave behind, and closing
    // again when nothing is open must do no harm.
    CLogoDlg logo;
    logo.ShowModeless();
    ASSERT_NE(logo.GetWx(), nullptr);
    EXPECT_TRUE(logo.HasPicture());
    EXPECT_TRUE(logo.IsWindowVisible());
    logo.ShowModeless();
    logo.Close();
    EXPECT_EQ(logo.GetWx(), nullptr);
    logo.Close();
}

// A picture of the main window as a user sees it: menu, tool bars, address bar, status bar
// and the background with the module icons. Written to the build folder for a look.
TEST_F(MainFrame, ScreenshotShowsMenuAndBars)
{
    createFrame();
    m_frame->m_wndDlgBar.SetDlgItemText(IDC_ADRESSE, "https://www.example.invalid/");
    ASSERT_TRUE(kvtest::waitForPainted(m_frame->GetWx()));
    wxWindow* w = m_frame->GetWx();
    CRect area = m_frame->GetClientArea();
    wxRect r = w->GetScreenRect();
    // The picture covers the whole frame with its border and menu, while the client area counts
    // from its own origin. This is the offset between the two, in picture coordinates.
    wxPoint clientOrigin = w->GetScreenPosition() + w->GetClientAreaOrigin() - r.GetPosition();
    // A point 20 pixels in from the left edge and halfway down the client area. With an origin at
    // y 50, a top of 80 and a height of 400, y would be 50 + 80 + 200 = 330.
    int x = clientOrigin.x + area.left + 20, y = clientOrigin.y + area.top + area.Height() / 2;
    // Compares red and blue with a tolerance of 20, so red may be 187 to 227 and blue 208 to 248.
    // The height is tested first because reading a pixel outside the image is not allowed.
    auto tileShown = [&](const wxImage& i) {
        return y < i.GetHeight() && std::abs(i.GetRed(x, y) - 207) <= 20 &&
               std::abs(i.GetBlue(x, y) - 228) <= 20;
    };
    // On a busy machine the paint may come late, and other window tests share the display:
    // the frame comes to the top and is taken again until its paint shows, for a while.
    wxImage image;
    // The result is not checked here: if the time runs out, the last picture is still saved for a
    // look, and the colour checks below report the failure with its values.
    kvtest::waitFor([&] {
        w->Raise();
        kvtest::waitForPainted(w);
        wxBitmap shot(r.width, r.height);
        {
            // The inner block ends the memory DC before the bitmap is converted, since a bitmap
            // should not be used elsewhere while it is selected into a DC.
            wxMemoryDC mem(shot);
            wxScreenDC screen;
            mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        }
        image = shot.ConvertToImage();
        return tileShown(image);
    });
    std::filesystem::path out = std::filesystem::path(KV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(image.SaveFile((out / "mainframe.png").string(), wxBITMAP_TYPE_PNG));

    // The bars sit above the client area and the background is painted below them.
    EXPECT_GT(area.top, 20);
    // Fatal, because the next two lines read the pixel in this row.
    ASSERT_LT(y, image.GetHeight());
    EXPECT_NEAR(image.GetRed(x, y), 207, 20) << "the background tile";
    EXPECT_NEAR(image.GetBlue(x, y), 228, 20) << "the background tile";
    EXPECT_TRUE(m_frame->GetMenu() && m_frame->GetMenu()->GetMenuItemCount() == 6);
}

namespace
{
// The titles of the menu bar the frame shows, without their mnemonics.
std::vector<std::string> menuTitles(CWnd& frame)
{
    std::vector<std::string> titles;
    // Reads the bar from the toolkit's own frame and not from GetMenu(), so it sees what is really
    // displayed. A window that is no frame or has no bar gives an empty list, in which shows()
    // finds nothing.
    auto* f = dynamic_cast<wxFrame*>(frame.GetWx());
    if (wxMenuBar* bar = f ? f->GetMenuBar() : nullptr)
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
            titles.push_back(bar->GetMenuLabelText(i).ToStdString(wxConvUTF8));
    return titles;
}

bool shows(const std::vector<std::string>& titles, const char* title)
{
    return std::find(titles.begin(), titles.end(), title) != titles.end();
}

// Goes from the document over its first view to the window around it. A null document or one
// without a view gives null, so callers must check the result before using it.
CFrameWnd* frameOf(CDocument* doc)
{
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    return view ? view->GetParentFrame() : nullptr;
}
} // namespace

// A report shown in the program's own browser opens in a window of its own with the browser's
// menu; the main window keeps the module, its menu and the module's buttons. Closing the
// report's window leaves them as they are.
TEST_F(MainFrame, ReportOpensBesideTheModuleWhichKeepsItsMenu)
{
    // Replaces the placeholder in the HTML slot, whose plain child window and resource lack the
    // report's menu. It is put in before the frame is created, and the pointer is kept to ask
    // later whether a report is still open.
    auto* html = new CMultiDocTemplate(IDR_HTMLTYPE, RUNTIME_CLASS(CModulDoc), RUNTIME_CLASS(CChildFrame),
                                       RUNTIME_CLASS(CModulView));
    m_app->AddDocTemplate(html);
    ModuleTemplates().m_pHtmlTemplate = html;
    // Makes the address bar show the report in the program's own browser, where the default hands
    // it to the desktop.
    m_app->WriteProfileInt("Internetexplorer", "Internen Explorer verwenden", 1);
    const std::filesystem::path dir = kvtest::uniqueTempDir("kv-bericht");
    const std::string report = (dir / "bericht.html").string();
    std::ofstream(report) << "<html></html>";
    createFrame();
    command(ID_IMMOBILIENASSISTENT);
    CFrameWnd* module = frameOf(m_frame->m_pImmoassDoc);
    ASSERT_NE(module, nullptr);
    // Waits for the main window's own titles first, because menus may be exchanged with a delay,
    // and checks the rest afterwards. "Berechnung" is a title from the report's menu, so finding
    // it here would mean the wrong menu had moved into the main window.
    auto moduleAsItWas = [&](const char* when) {
        KV_EXPECT_SOON(shows(menuTitles(*m_frame), "Module") && shows(menuTitles(*m_frame), "Extras"))
            << when;
        const std::vector<std::string> titles = menuTitles(*m_frame);
        EXPECT_FALSE(shows(titles, "Berechnung")) << when;
        EXPECT_FALSE(hasItem(ID_WAAGE)) << when << ": the menu is pruned";
        EXPECT_EQ(m_frame->MDIGetActive(), module) << when;
        EXPECT_TRUE(module->GetWx()->IsShownOnScreen()) << when << ": the module's buttons are shown";
    };
    moduleAsItWas("a module is open");

    struct Step
    {
        const char* what;
        std::function<void(CFrameWnd& browser)> close;
    };
    // Two ways to the same end: a real key press in the report's window, and the document closing
    // from within the program. The second round also shows that a report can be opened again after
    // the first was closed.
    const Step steps[] = {
        {"Ctrl+F4 in the report's window",
         [](CFrameWnd& browser) {
             std::string error;
             EXPECT_TRUE(kvafx::screen::PressKeysym(browser.GetWx(), XK_F4, wxMOD_CONTROL, error)) << error;
         }},
        {"the report's document closes", [this](CFrameWnd&) { m_frame->m_pHtmlDoc->OnCloseDocument(); }},
    };
    for (const Step& s : steps)
    {
        kvafx::TestScript::Type(m_frame->m_wndDlgBar, IDC_ADRESSE, report.c_str());
        kvafx::TestScript::PressKey(m_frame->m_wndDlgBar, VK_RETURN);
        // Looked up anew in each round, as the window of the round before is gone.
        CFrameWnd* browser = frameOf(m_frame->m_pHtmlDoc);
        ASSERT_NE(browser, nullptr) << s.what;
        ASSERT_TRUE(kvafx::screen::WaitShown(browser->GetWx())) << s.what;
        // The main window is the report's parent although the report is a top-level window, so it
        // belongs to the main window without lying inside it.
        EXPECT_EQ(browser->GetWx()->GetParent(), m_frame->GetWx()) << s.what;
        EXPECT_TRUE(browser->GetWx()->IsTopLevel()) << s.what << ": a window of its own";
        EXPECT_TRUE(shows(menuTitles(*browser), "Berechnung"))
            << s.what << ": the report's window shows its menu";
        // Checked while the report is open and again after it has closed, since both opening and
        // closing could change the main window's menu.
        moduleAsItWas(s.what);
        s.close(*browser);
        // Closing may finish later, so this waits until the template has no document left before
        // the main window is examined.
        KV_EXPECT_SOON(html->GetFirstDocPosition() == nullptr) << s.what;
        moduleAsItWas(s.what);
    }
    // The main window's commands in the report's menu reach the main window.
    kvafx::TestScript::Type(m_frame->m_wndDlgBar, IDC_ADRESSE, report.c_str());
    kvafx::TestScript::PressKey(m_frame->m_wndDlgBar, VK_RETURN);
    CFrameWnd* browser = frameOf(m_frame->m_pHtmlDoc);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(kvafx::screen::WaitShown(browser->GetWx()));
    // Sent to the report's window, yet the tool bar that disappears is the main window's.
    browser->SendMessage(WM_COMMAND, MAKEWPARAM(int(ID_VIEW_TOOLBAR), 0), 0);
    KV_EXPECT_SOON(!m_frame->m_wndToolBar.GetWx()->IsShown()) << "Symbolleiste of the report's menu";

    // With no window left the frame's own menu comes back, pruned as well.
    CDocManager::Get().CloseAllDocuments(FALSE);
    KV_EXPECT_SOON(shows(menuTitles(*m_frame), "Module") && shows(menuTitles(*m_frame), "Extras"));
    EXPECT_FALSE(hasItem(ID_WAAGE));
    // The variant with an error code does not throw, so a failed cleanup does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// "Ansicht" shows and hides the tool bars and the status bar, and checks what is shown.
TEST_F(MainFrame, ViewMenuTogglesTheBarsAndTheirChecks)
{
    createFrame();
    struct Case
    {
        UINT command;
        std::vector<CWnd*> bars;
        bool roomChanges; // the address bar keeps the rebar's height
    };
    const Case cases[] = {
        {ID_VIEW_TOOLBAR, {&m_frame->m_wndToolBar, &m_frame->m_wndExplorerBar}, false},
        {ID_VIEW_STATUS_BAR, {&m_frame->m_wndStatusBar}, true},
    };
    // Both bars start out shown, so the first command of each case hides them and the second
    // brings them back.
    for (const Case& c : cases)
        for (bool shown : {false, true})
        {
            // Taken before each command. A hidden bar makes the client area higher and a shown one
            // lower, so comparing for any difference serves both passes.
            const CRect before = m_frame->GetClientArea();
            command(c.command);
            for (CWnd* bar : c.bars)
                KV_EXPECT_EQ_SOON(bar->GetWx()->IsShown(), shown) << c.command;
            m_frame->UpdateCommandUI();
            UINT state = m_frame->GetMenu()->GetMenuState(c.command, MF_BYCOMMAND);
            EXPECT_EQ((state & MF_CHECKED) != 0, shown) << c.command;
            // The module windows get the room of a hidden bar and give it back.
            if (c.roomChanges)
            {
                KV_EXPECT_SOON(m_frame->GetClientArea().Height() != before.Height()) << c.command;
            }
        }
}

namespace
{
// An address with a main number and the calls of the list tests.
unsigned addCallFixture()
{
    // Passing 1 prepares the four tables before a row is written; later code reads and fills them
    // without checking again.
    for (CTabelle* t : std::initializer_list<CTabelle*>{new CAdresse, new CPerson, new CTelefonnummer,
                                                         new CTelefonanruf})
    {
        EXPECT_EQ(t->Exists(1), 1);
        delete t;
    }
    // The area code and number together give 03514711, which the list test uses as a caller's
    // number. Inserting the address leaves the table of telephone numbers empty, as the test for
    // ID_RUFIDENTIFIKATION checks.
    CAdresse a;
    a.Suchbegriff = "Beckmann";
    a.TelefonVorwahl = "0351";
    a.Telefon = "4711";
    EXPECT_NE(a.Insert(), 0);
    return a.ID;
}

// An idAdr of 0 makes a call that belongs to no address. The time is always 12:00:00, so calls
// differ in order only by their date.
void addCall(int idAdr, const std::string& telefon, const char* datum)
{
    CTelefonanruf call;
    call.IDAdr = idAdr;
    call.Telefon = telefon;
    call.Datum = datum;
    call.Zeit = 120000;
    EXPECT_NE(call.QuickInsert(false), 0u);
}
} // namespace

TEST_F(MainFrame, CallListShowsTheCallsNewestFirstAndPrintsTheCallsOfAnAddress)
{
    const unsigned idAdr = addCallFixture();
    // The older call goes in first, so a list in the order of insertion would show it on top and
    // fail the checks below.
    addCall(0, "0351999", "02.03.2026");
    addCall(int(idAdr), "03514711", "07.03.2026");
    createFrame();
    // Set in the script, because its checks would silently not run if the command opened no
    // dialog.
    bool shown = false;
    TestScript::OnDialog<CTelefonanrufeListDlg>([&](CTelefonanrufeListDlg& d) {
        shown = true;
        EXPECT_EQ(d.GetWindowText(), "Telefonanrufe");
        ASSERT_EQ(d.m_Liste.GetCount(), 2);
        // The row shows more than is stored in the call: the weekday comes from the date, as
        // 07.03.2026 is a Saturday, and the name comes from the address behind idAdr.
        const std::vector<std::string> newest = {"07.03.2026", "Samstag", "12:00:00", "03514711", "Beckmann", ""};
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(d.m_Liste.GetCellText(0, col), newest[size_t(col)]) << col;
        EXPECT_EQ(d.m_Liste.GetCellText(1, 3), "0351999");
        CWnd* drucken = d.GetDlgItem(IDC_TELEFONANRUFE_DRUCKEN);
        EXPECT_FALSE(drucken->IsWindowEnabled()) << "nothing selected";

        d.m_Liste.SelectRow(1);
        // Waits until the selection has arrived. Without this the button could still be disabled
        // from the time before, and the next check would pass for the wrong reason.
        ASSERT_TRUE(kvtest::waitFor([&] { return d.m_Liste.GetFirstSelectedItem() == 1; }));
        EXPECT_FALSE(drucken->IsWindowEnabled()) << "an unassigned call";
        d.m_Liste.SelectRow(0);
        EXPECT_TRUE(kvtest::waitFor([&] { return drucken->IsWindowEnabled() != FALSE; }));
        TestScript::Click(d, IDC_TELEFONANRUFE_DRUCKEN);
        ASSERT_EQ(m_opened.size(), 1u);
        EXPECT_EQ(std::filesystem::path(m_opened[0]).filename(), "Telefonanrufe.pdf");
        EXPECT_EQ(std::filesystem::path(m_opened[0]).parent_path(), PrivateTempDir());
        TestScript::Click(d, IDC_TELEFONANRUFE_SCHLIESSEN);
    });
    command(ID_TELEFONANRUFE_LISTEN);
    EXPECT_TRUE(shown);
}

TEST_F(MainFrame, RufidentifikationAssignsTheCallsForAdministratorsOnly)
{
    const unsigned idAdr = addCallFixture();
    CAdresse a;
    a.Seek(int(idAdr));
    // Takes the number as the address itself gives it, so that the comparison does not depend on
    // how area code and number are joined.
    addCall(0, a.GetTelefonnummer(), "02.03.2026");
    // There is just one call in the table, so the query gives a single value: 0 while the call is
    // unassigned, then the address's ID.
    const std::string assigned = "SELECT IDAdr FROM telefonanruf";
    createFrame();

    ASSERT_TRUE(CKvApp::SetUser("azubi"));
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_RUFIDENTIFIKATION));
    m_frame->UpdateCommandUI();
    EXPECT_NE(m_frame->GetMenu()->GetMenuState(ID_RUFIDENTIFIKATION, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_FALSE(m_frame->OnCommand(ID_RUFIDENTIFIKATION)) << "nor by accelerator";
    // The refused command must also have changed nothing, neither the call nor the table of
    // numbers.
    EXPECT_EQ(value(assigned), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM telefonnummer"), "0");

    ASSERT_TRUE(CKvApp::SetUser("chefin"));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_RUFIDENTIFIKATION));
    command(ID_RUFIDENTIFIKATION);
    // The command enters the address's number and then assigns the call. With an address ID of 1
    // the text would be "1/0/" followed by the number; the 0 means that no person is attached to
    // it.
    EXPECT_EQ(value("SELECT CONCAT(IDAdr,'/',IDPerson,'/',Telefon) FROM telefonnummer"),
              std::to_string(idAdr) + "/0/" + a.GetTelefonnummer());
    EXPECT_EQ(value(assigned), std::to_string(idAdr));
}
