/*
 * Builds a small multiple-document program, from the application object down to a form view, and
 * checks how commands, documents, bars, menus and tray icons behave. The fixture makes a new main
 * frame and document template for each of its tests. Command handlers append a word to one global
 * log, while constructors, destructors and window messages move global counters; a test sends a
 * command or opens and closes documents and then compares these. Frames and documents delete
 * themselves, so the counters are what tells teardown that nothing is left. The menu and tray
 * tests at the end need no frame.
 */
#include "platform/afx/ControlBar.h"
#include "platform/afx/Frame.h"
#include "platform/afx/Rights.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"
#include "platform/afx/Tray.h"
#include "platform/afx/View.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace
{
// Handlers at every level of the command route write here, so a single entry shows who took a
// command. A test that sends several commands clears it between them.
std::vector<std::string> g_log;
int g_docsAlive = 0;
int g_framesAlive = 0;
int g_viewCreates = 0;
int g_viewDestroys = 0;
bool g_refuseClose = false;

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)

  public:
    CTestDoc() { ++g_docsAlive; }
    ~CTestDoc() override { --g_docsAlive; }
    // Asked before a document closes; FALSE vetoes it. The flag lets a test play the user who
    // cancels the question about saving.
    BOOL SaveModified() override { return !g_refuseClose; }

  protected:
    void OnDocCommand() { g_log.push_back("doc"); }
    // Bound to the same command as the view's own handler. "doc-view" in the log would mean that
    // the document was asked before its view.
    void OnViewCommandInDoc() { g_log.push_back("doc-view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND(ID_TEST_DOC, OnDocCommand)
ON_COMMAND(ID_TEST_VIEW, OnViewCommandInDoc)
END_MESSAGE_MAP()

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)

  public:
    void OnDraw(CDC*) override { ++m_draws; }
    void OnInitialUpdate() override
    {
        ++m_initialUpdates;
        CView::OnInitialUpdate();
    }
    int m_draws = 0;
    int m_initialUpdates = 0;

  protected:
    int OnCreate(LPCREATESTRUCT)
    {
        ++g_viewCreates;
        return 0;
    }
    void OnDestroy() { ++g_viewDestroys; }
    void OnViewCommand() { g_log.push_back("view"); }
    void OnUpdateGrey(CCmdUI* ui) { ui->Enable(FALSE); }
    // The command has a handler, so its greying comes from OnUpdateGrey alone; "grey" in the log
    // would mean that a greyed command ran.
    void OnGreyCommand() { g_log.push_back("grey"); }
    void OnUpdateCheck(CCmdUI* ui) { ui->SetCheck(1); }
    // Empty but needed: a command without a handler goes grey, and the menu test expects the check
    // mark with no grey flag beside it.
    void OnCheckCommand() {}
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_COMMAND(ID_TEST_VIEW, OnViewCommand)
ON_COMMAND(ID_TEST_GREY, OnGreyCommand)
ON_UPDATE_COMMAND_UI(ID_TEST_GREY, OnUpdateGrey)
ON_COMMAND(ID_TEST_CHECK, OnCheckCommand)
ON_UPDATE_COMMAND_UI(ID_TEST_CHECK, OnUpdateCheck)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CTestChild)

  public:
    CTestChild() { ++g_framesAlive; }
    ~CTestChild() override { --g_framesAlive; }

  protected:
    void OnChildCommand() { g_log.push_back("child"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(CTestChild, CMDIChildWnd)
ON_COMMAND(ID_TEST_CHILD, OnChildCommand)
ON_COMMAND(ID_TEST_DOC, OnChildCommand)
END_MESSAGE_MAP()

class CTestForm : public CFormView
{
    DECLARE_DYNCREATE(CTestForm)

  public:
    CTestForm() : CFormView(IDD_FORM) {}
    CString m_strText = "Anfang";
    int m_clicks = 0;

  protected:
    // Serves both directions: the first update writes "Anfang" into the field, and
    // UpdateData(TRUE) in OnUebernehmen reads the field back into the member.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_FORM_TEXT, m_strText); }
    void OnUebernehmen()
    {
        UpdateData(TRUE);
        ++m_clicks;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestForm, CFormView)
BEGIN_MESSAGE_MAP(CTestForm, CFormView)
ON_BN_CLICKED(IDC_FORM_BUTTON, OnUebernehmen)
END_MESSAGE_MAP()

// A main frame with the bars of a real one: tool bar and address bar side by side in a
// rebar, a status bar below.
class CTestMainFrame : public CMDIFrameWnd
{
  public:
    CTestMainFrame() { ++g_framesAlive; }
    ~CTestMainFrame() override { --g_framesAlive; }

    CToolBar m_wndToolBar;
    CDialogBar m_wndDlgBar;
    CReBar m_wndReBar;
    CStatusBar m_wndStatusBar;
    std::vector<CString> m_navigated;

  protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        // The base goes first, since the bars need a working frame to live in. Returning -1 from
        // WM_CREATE gives up the window, which SetUp sees as a failed LoadFrame.
        if (CMDIFrameWnd::OnCreate(cs) == -1)
            return -1;
        // The separator stands for the message pane at index 0, and the three lock-key panes
        // follow. The count of 4 passed to SetIndicators has to match this list.
        static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                                          ID_INDICATOR_SCRL};
        // The order matters: each bar must exist before the rebar takes it in. The chain stops at
        // the first step that fails.
        if (!m_wndToolBar.CreateEx(this) || !m_wndToolBar.LoadToolBar(IDR_MAINFRAME) ||
            !m_wndDlgBar.Create(this, IDD_BAR, CBRS_ALIGN_TOP, AFX_IDW_DIALOGBAR) ||
            !m_wndReBar.Create(this) || !m_wndReBar.AddBar(&m_wndToolBar) ||
            !m_wndReBar.AddBar(&m_wndDlgBar, "Adresse") || !m_wndStatusBar.Create(this) ||
            !m_wndStatusBar.SetIndicators(indicators, 4))
            return -1;
        return 0;
    }
    void OnMainCommand() { g_log.push_back("main"); }
    void OnChildInMain() { g_log.push_back("main-child"); }
    // The button sits in the dialog bar, yet its click lands here, because the bar passes its
    // notifications on to the frame.
    void OnGo()
    {
        CString text;
        m_wndDlgBar.GetDlgItemText(IDC_BAR_EDIT, text);
        m_navigated.push_back(text);
    }
    void OnNew() { g_log.push_back("new"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_TEST_MAIN, OnMainCommand)
ON_COMMAND(ID_TEST_CHILD, OnChildInMain)
ON_BN_CLICKED(IDC_BAR_GO, OnGo)
ON_COMMAND(ID_DATEI_NEU, OnNew)
END_MESSAGE_MAP()

class CTestApp : public CCmdTarget
{
  protected:
    void OnAppCommand() { g_log.push_back("app"); }
    void OnMainInApp() { g_log.push_back("app-main"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CCmdTarget)
ON_COMMAND(ID_TEST_APP, OnAppCommand)
ON_COMMAND(ID_TEST_MAIN, OnMainInApp)
END_MESSAGE_MAP()

class Frames : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        g_log.clear();
        g_refuseClose = false;
        // Makes m_app the last stop of the command route. It is a member of the fixture, so
        // TearDown has to take it out again before the fixture goes.
        kvafx::SetApplicationTarget(&m_app);
        // The frame deletes itself when its window goes, so nothing here calls delete on it.
        m_frame = new CTestMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME));
        m_frame->GetWx()->SetSize(600, 560, 900, 600);
        m_frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(kvtest::waitForPainted(m_frame->GetWx()));
        m_template = new CMultiDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                           RUNTIME_CLASS(CTestView));
        CDocManager::Get().AddDocTemplate(m_template);
    }
    void TearDown() override
    {
        // Comes first, because a test that ended with the flag set would otherwise leave documents
        // that refuse to close.
        g_refuseClose = false;
        CDocManager::Get().RemoveAll();
        // A test may already have closed the frame, and m_frame then points to a deleted object.
        // That is why IsLiveFrame is asked before the pointer is used.
        if (kvafx::IsLiveFrame(m_frame))
            m_frame->DestroyWindow();
        kvafx::SetApplicationTarget(nullptr);
        kvtest::waitFor([] { return g_docsAlive == 0 && g_framesAlive == 0; });
        EXPECT_EQ(g_docsAlive, 0) << "every document is deleted with its last view";
        EXPECT_EQ(g_framesAlive, 0) << "every frame deletes itself when its window goes";
    }
    // Joins the top-level labels with a semicolon after each, so a menu with one entry gives
    // "&Datei;" and a frame without a menu gives an empty text.
    CString menuLabels() const
    {
        CString all;
        if (CMenu* m = m_frame->GetMenu())
            for (UINT i = 0; i < m->GetMenuItemCount(); ++i)
            {
                CString s;
                m->GetMenuString(i, s, MF_BYPOSITION);
                all += s + ";";
            }
        return all;
    }

    CTestApp m_app;
    CTestMainFrame* m_frame = nullptr;
    CMultiDocTemplate* m_template = nullptr;
};

// One open document gives the full route: view, document, child frame, main frame, application.
// Four of the commands have a second handler one step further on, and the log must hold just the
// word of the nearer one.
TEST_F(Frames, CommandsTakeTheRouteFromViewToApplication)
{
    CDocument* doc = m_template->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    struct Case
    {
        const char* name;
        UINT id;
        const char* handler; // null: nobody runs it
        bool enabled;
    };
    const Case cases[] = {
        {"the view comes before its document", ID_TEST_VIEW, "view", true},
        {"the document comes before its frame", ID_TEST_DOC, "doc", true},
        {"the child frame comes before the main frame", ID_TEST_CHILD, "child", true},
        {"the main frame comes before the application", ID_TEST_MAIN, "main", true},
        {"the application comes last", ID_TEST_APP, "app", true},
        {"a command nobody handles is grey", ID_TEST_NONE, nullptr, false},
        {"a command its enabling handler greys does not run", ID_TEST_GREY, nullptr, false},
    };
    for (const Case& c : cases)
    {
        g_log.clear();
        EXPECT_EQ(m_frame->IsCommandEnabled(c.id) != 0, c.enabled) << c.name;
        // SendMessage returns after the command was handled, so the log can be read at once. A
        // high word of 0 marks a menu command, not a control's notification.
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(int(c.id), 0), 0);
        if (c.handler)
            EXPECT_EQ(g_log, std::vector<std::string>{c.handler}) << c.name;
        else
            EXPECT_TRUE(g_log.empty()) << c.name;
    }
    // A command that needs more rights than the user has goes grey and nowhere.
    kvafx::SetUserRightsSource([] { return 1u; });
    // The user's rights are 1 and the command asks for 5, so the main frame's handler stays silent
    // although it took the same command in the loop above.
    kvafx::SetCommandRights(ID_TEST_MAIN, 5);
    g_log.clear();
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_TEST_MAIN));
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_MAIN, 0), 0);
    EXPECT_TRUE(g_log.empty());
    // Rights and their source are global; left in place, they would grey the command in later
    // tests too.
    kvafx::SetCommandRights(ID_TEST_MAIN, 0);
    kvafx::SetUserRightsSource(nullptr);

    // The menu shows the same states once its enabling handlers ran.
    m_frame->UpdateCommandUI();
    CMenu* menu = m_frame->GetMenu();
    EXPECT_EQ(menu->GetMenuState(ID_TEST_GREY, MF_BYCOMMAND), UINT(MF_GRAYED));
    EXPECT_EQ(menu->GetMenuState(ID_TEST_VIEW, MF_BYCOMMAND), UINT(MF_ENABLED));
    EXPECT_EQ(menu->GetMenuState(ID_TEST_CHECK, MF_BYCOMMAND), UINT(MF_CHECKED))
        << "a check turns a plain item into a check item";
}

TEST_F(Frames, DocumentsOpenInChildFramesAndCloseWithThem)
{
    CString before = menuLabels();
    EXPECT_EQ(before, "&Datei;");
    g_viewCreates = g_viewDestroys = 0;
    CDocument* first = m_template->OpenDocumentFile(nullptr);
    CDocument* second = m_template->OpenDocumentFile(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetTitle(), "Testdok1");
    EXPECT_EQ(second->GetTitle(), "Testdok2");
    EXPECT_EQ(CDocManager::Get().GetOpenDocumentCount(), 2);
    EXPECT_EQ(m_frame->Children().size(), 2u);
    ASSERT_NE(m_frame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_frame->GetActiveDocument(), second) << "the newest document is active";
    EXPECT_EQ(menuLabels(), "&Dokument;&Ansicht;") << "the template's menu replaces the frame's own";
    EXPECT_EQ(m_frame->GetWindowText(), "Testprogramm - [Testdok2]");

    POSITION pos = second->GetFirstViewPosition();
    auto* view = dynamic_cast<CTestView*>(second->GetNextView(pos));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_initialUpdates, 1);
    CRect area = m_frame->GetClientArea();
    CRect viewRect;
    view->GetWindowRect(&viewRect);
    EXPECT_EQ(viewRect.Width(), area.Width()) << "a module window fills the area between the bars";
    EXPECT_GT(area.top, 0) << "the bars sit above the module windows";

    // Closing the active document brings the other one forward.
    second->OnCloseDocument();
    // The closed document was deleted with its view, so its pointer must not be used from here on.
    EXPECT_EQ(m_frame->GetActiveDocument(), first);
    EXPECT_EQ(m_frame->Children().size(), 1u);
    m_template->CloseAllDocuments(FALSE);
    EXPECT_EQ(m_frame->MDIGetActive(), nullptr);
    EXPECT_EQ(CDocManager::Get().GetOpenDocumentCount(), 0);
    EXPECT_EQ(menuLabels(), before) << "without documents the frame's own menu is back";
    EXPECT_EQ(m_frame->GetWindowText(), "Testprogramm");
    EXPECT_EQ(g_viewCreates, 2) << "each view hears of its creation";
    EXPECT_EQ(g_viewDestroys, 2) << "and of its end";
}

TEST_F(Frames, FormViewHoldsItsTemplateAndTakesItsControlsNotifications)
{
    CMultiDocTemplate* forms = new CMultiDocTemplate(IDR_DOCTYPE, RUNTIME_CLASS(CTestDoc),
                                                     RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CTestForm));
    CDocManager::Get().AddDocTemplate(forms);
    CDocument* doc = forms->OpenDocumentFile(nullptr);
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    auto* form = dynamic_cast<CTestForm*>(doc->GetNextView(pos));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(kvafx::TestScript::Text(*form, IDC_FORM_TEXT), "Anfang")
        << "the first update fills the controls";
    kvafx::TestScript::Type(*form, IDC_FORM_TEXT, "Geändert");
    // Typing alone leaves m_strText as it was. The click runs OnUebernehmen, which reads the field
    // into the member.
    kvafx::TestScript::Click(*form, IDC_FORM_BUTTON);
    EXPECT_EQ(form->m_clicks, 1);
    EXPECT_EQ(form->m_strText, "Geändert");
    EXPECT_EQ(form->GetParentFrame(), m_frame->MDIGetActive());
}

TEST_F(Frames, BarsStandSideBySideAndReportToTheFrame)
{
    wxToolBar* tb = m_frame->m_wndToolBar.GetToolBarCtrl();
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(m_frame->m_wndToolBar.GetCount(), 3);
    EXPECT_EQ(m_frame->m_wndToolBar.GetItemID(1), UINT(ID_SEPARATOR));
    EXPECT_EQ(tb->GetToolShortHelp(kvafx::ToWxId(ID_DATEI_NEU)), "Neu");
    EXPECT_EQ(tb->GetToolLongHelp(kvafx::ToWxId(ID_DATEI_NEU)), "Legt ein neues Dokument an");

    CRect toolRect, barRect;
    m_frame->m_wndToolBar.GetWindowRect(&toolRect);
    m_frame->m_wndDlgBar.GetWindowRect(&barRect);
    EXPECT_LT(toolRect.right, barRect.left) << "tool bar and address bar share one band row";
    EXPECT_LT(std::abs(toolRect.CenterPoint().y - barRect.CenterPoint().y), 8);

    EXPECT_EQ(m_frame->m_wndStatusBar.GetCount(), 4);
    EXPECT_EQ(m_frame->m_wndStatusBar.GetPaneText(0), "Bereit");

    // A tool without a handler goes grey, one with a handler stays available.
    m_frame->UpdateCommandUI();
    // ID_DATEI_NEU is bound to OnNew in the main frame, while ID_DATEI_OEFFNEN has no entry in the
    // message maps above.
    EXPECT_TRUE(m_frame->m_wndToolBar.IsButtonEnabled(ID_DATEI_NEU));
    EXPECT_FALSE(m_frame->m_wndToolBar.IsButtonEnabled(ID_DATEI_OEFFNEN));

    // Enter in the address field presses the bar's default button; the frame handles it.
    auto* edit = dynamic_cast<wxTextCtrl*>(m_frame->m_wndDlgBar.GetWx()->FindWindow(IDC_BAR_EDIT));
    ASSERT_NE(edit, nullptr);
    kvafx::TestScript::Type(m_frame->m_wndDlgBar, IDC_BAR_EDIT, "https://example.invalid/");
    kvafx::TestScript::PressKey(m_frame->m_wndDlgBar, VK_RETURN);
    // The text is still in the field after Enter, so this click makes OnGo add the same address a
    // second time.
    kvafx::TestScript::Click(m_frame->m_wndDlgBar, IDC_BAR_GO);
    std::vector<CString> expected{"https://example.invalid/", "https://example.invalid/"};
    EXPECT_EQ(m_frame->m_navigated, expected);

    // The view menu's bar commands show and hide the status bar.
    EXPECT_TRUE(m_frame->m_wndStatusBar.IsWindowVisible());
    // CTestMainFrame has no entry for this command; its base class answers it and toggles the bar,
    // so sending it again brings the bar back.
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
    EXPECT_FALSE(m_frame->m_wndStatusBar.IsWindowVisible());
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_VIEW_STATUS_BAR, 0), 0);
    EXPECT_TRUE(m_frame->m_wndStatusBar.IsWindowVisible());
}

TEST_F(Frames, ClosingTheMainFrameAsksEveryDocument)
{
    m_template->OpenDocumentFile(nullptr);
    m_template->OpenDocumentFile(nullptr);
    g_refuseClose = true;
    m_frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(kvafx::IsLiveFrame(m_frame)) << "a document that refuses keeps the window open";
    EXPECT_EQ(CDocManager::Get().GetOpenDocumentCount(), 2);
    g_refuseClose = false;
    m_frame->SendMessage(WM_CLOSE);
    // The address is looked up and not followed, because the frame has deleted itself by now.
    // TearDown relies on the same question.
    EXPECT_FALSE(kvafx::IsLiveFrame(m_frame));
    EXPECT_EQ(CDocManager::Get().GetOpenDocumentCount(), 0);
    EXPECT_EQ(g_docsAlive, 0);
}

TEST(Menus, ItemsAreFoundByCommandAndPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_DOCTYPE));
    EXPECT_EQ(menu.GetMenuItemCount(), 2u);
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuItemCount(), 3u);
    EXPECT_EQ(popup->GetMenuItemID(1), UINT(ID_TEST_GREY));

    // As in Win32, the result is the state before the call, so it is MF_ENABLED here and the grey
    // flag shows in the next line. The item lies in a popup, so a search by command has to go
    // below the top level.
    EXPECT_EQ(menu.EnableMenuItem(ID_TEST_GREY, MF_BYCOMMAND | MF_GRAYED), UINT(MF_ENABLED));
    EXPECT_EQ(menu.GetMenuState(ID_TEST_GREY, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(menu.CheckMenuItem(ID_TEST_CHECK, MF_BYCOMMAND | MF_CHECKED), UINT(MF_UNCHECKED));
    EXPECT_EQ(menu.GetMenuState(ID_TEST_CHECK, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    EXPECT_EQ(popup->GetMenuItemID(2), UINT(ID_TEST_CHECK)) << "the check item keeps its place";
    EXPECT_TRUE(menu.RemoveMenu(ID_TEST_VIEW, MF_BYCOMMAND));
    EXPECT_EQ(popup->GetMenuItemCount(), 2u);
    // As in Win32, -1 means that there is no such item, which also sets it apart from MF_ENABLED,
    // whose value is 0.
    EXPECT_EQ(menu.GetMenuState(ID_TEST_VIEW, MF_BYCOMMAND), UINT(-1));
    EXPECT_FALSE(menu.RemoveMenu(ID_TEST_VIEW, MF_BYCOMMAND));

    struct Case
    {
        const char* text;
        const char* label;
    };
    // The toolkit reads the text after the tab as a key, so the German key names have to become
    // English ones. "Wolke" names no key: the whole part from the tab on is dropped and the label
    // stays.
    const Case labels[] = {
        {"&Kopieren\tStrg+C", "&Kopieren\tCtrl+C"},
        {"&Ausschneiden\tUmschalt+Entf", "&Ausschneiden\tShift+Del"},
        {"Ohne Taste", "Ohne Taste"},
        {"Unbekannt\tStrg+Wolke", "Unbekannt"},
    };
    for (const Case& c : labels)
        EXPECT_EQ(kvafx::MenuLabel(c.text), c.label) << c.text;
}

TEST(Tray, IconsAppearOnlyWhereThereIsATray)
{
    NOTIFYICONDATA data;
    // No window stands behind this handle. Together with the id it just tells one icon from
    // another, which is all the calls below need.
    data.hWnd = reinterpret_cast<HWND>(0x1234);
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = WM_USER + 2;
    std::snprintf(data.szTip, sizeof data.szTip, "Quillmark");

    // Forces the answer to whether there is a tray, 0 for no and 1 for yes, so the results do not
    // depend on the desktop the test runs on.
    kvafx::SetTrayAvailableForTesting(0);
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data));
    EXPECT_FALSE(kvafx::TrayIconShown(data.hWnd, 0));

    kvafx::SetTrayAvailableForTesting(1);
    EXPECT_TRUE(Shell_NotifyIcon(NIM_ADD, &data));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, &data)) << "one icon per window and id";
    EXPECT_TRUE(kvafx::TrayIconShown(data.hWnd, 0));
    std::snprintf(data.szTip, sizeof data.szTip, "Neu");
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &data));
    EXPECT_EQ(kvafx::TrayIconTip(data.hWnd, 0), "Neu");
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, &data));
    EXPECT_FALSE(kvafx::TrayIconShown(data.hWnd, 0));
    kvafx::SetTrayAvailableForTesting(-1);
}
} // namespace
