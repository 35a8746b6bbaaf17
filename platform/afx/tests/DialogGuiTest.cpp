/*
 * Runs dialogs built from resource templates without a person at the screen and checks what
 * reaches the class members, the controls and the failure list. A test first queues a script with
 * TestScript and then calls DoModal, which hands the open dialog to that script; the script types,
 * clicks and normally ends the run, and the members are checked after DoModal returns. Queueing
 * has to come first, because a dialog or message box that nobody announced is recorded as a
 * failure. Tests that look at layout, colour or child panels create the window directly and
 * destroy it themselves.
 */
#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"
#include "platform/afx/FileDialog.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Script.h"
#include "platform/afx/tests/ScriptFailuresFixture.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using kvafx::TestScript;

namespace
{
// A dialog as the modules write them: layout in the script, behaviour in the class.
class CTestDlg : public CDialog
{
  public:
    CTestDlg(CWnd* parent = nullptr) : CDialog(IDD_TEST, parent) {}

    CString m_strName;
    int m_nBetrag = 0;
    int m_bAktiv = 0;
    int m_nArt = -1;
    int m_nNameChanges = 0;
    int m_nNameKillFocus = 0;
    std::vector<std::string> m_order;
    CComboBox m_cbArt;

  protected:
    // Serves both directions: at start it writes the members into the controls, on OK it reads the
    // controls back. A field that cannot be read stops the exchange and the dialog stays open.
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_ART, m_cbArt);
        DDX_Text(dx, IDC_NAME, m_strName);
        DDX_Text(dx, IDC_BETRAG, m_nBetrag);
        DDX_Check(dx, IDC_AKTIV, m_bAktiv);
        DDX_CBIndex(dx, IDC_ART, m_nArt);
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first because it runs the first data exchange, which attaches
        // m_cbArt; before that the member has no control to fill. The entries get the indexes 0
        // and 1, the values m_nArt can hold after OK.
        CDialog::OnInitDialog();
        m_cbArt.AddString("Kauf");
        m_cbArt.AddString("Miete");
        return TRUE;
    }
    void OnPruefen()
    {
        m_order.push_back("parent");
        if (GetWindowTextOf(IDC_NAME).IsEmpty())
            AfxMessageBox("Bitte geben Sie einen Namen ein.", MB_ICONEXCLAMATION);
    }
    void OnChangeName() { ++m_nNameChanges; }
    void OnKillFocusName() { ++m_nNameKillFocus; }
    CString GetWindowTextOf(int id)
    {
        CString s;
        GetDlgItemText(id, s);
        return s;
    }

    DECLARE_MESSAGE_MAP()
};

// The handlers are not virtual, so a method without an entry in this table is not called on its
// notification.
BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_BN_CLICKED(IDC_PRUEFEN, OnPruefen)
ON_EN_CHANGE(IDC_NAME, OnChangeName)
ON_EN_KILLFOCUS(IDC_NAME, OnKillFocusName)
END_MESSAGE_MAP()

// A button that handles its own click first: the parent hears of it afterwards only when
// the button leaves it alone.
class COwnButton : public CButton
{
  public:
    // Has to point at a list before the first click, since OnClicked writes through it. The list
    // belongs to someone else, in the test below to the dialog.
    std::vector<std::string>* order = nullptr;
    bool swallow = false;

  protected:
    void OnClicked()
    {
        order->push_back("control");
        if (!swallow)
            Default();
    }
    void Default() { m_passOn = true; }
    bool m_passOn = false;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

using DialogScript = ScriptFailures;
} // namespace

TEST_F(DialogScript, TypePressButtonsAndReadBack)
{
    CTestDlg dlg;
    TestScript::OnDialog(IDD_TEST, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Testdialog");
        TestScript::Type(d, IDC_NAME, "Müller");
        TestScript::Type(d, IDC_BETRAG, "1250");
        // Typing into the combo box picks the entry with that text. "Miete" was added second, so
        // m_nArt becomes 1 on OK.
        TestScript::Type(d, IDC_ART, "Miete");
        TestScript::Click(d, IDC_AKTIV);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, "Müller");
    EXPECT_EQ(dlg.m_nBetrag, 1250);
    EXPECT_EQ(dlg.m_bAktiv, 1);
    EXPECT_EQ(dlg.m_nArt, 1);
    // "Müller" has six letters, so 1 + 6 = 7. The umlaut counts as one key although it takes two
    // bytes in UTF-8.
    EXPECT_EQ(dlg.m_nNameChanges, 7) << "one from the data exchange at start, as on Windows, one per typed key";
    EXPECT_EQ(dlg.m_nNameKillFocus, 1) << "leaving the name field tells the dialog";
    EXPECT_EQ(dlg.GetWx(), nullptr) << "the window goes when the modal run ends";
}

// Runs the same object twice to show what a dialog keeps between runs. Escape copies nothing back,
// so the member still holds the old name; the second run gets new controls and fills them from the
// members again.
TEST_F(DialogScript, CancelKeepsMembersAndEnterDefaultsToOk)
{
    CTestDlg dlg;
    dlg.m_strName = "vorher";
    TestScript::OnDialog(IDD_TEST, [](CDialog& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_NAME), "vorher") << "members reach the controls at start";
        TestScript::Type(d, IDC_NAME, "nachher");
        TestScript::PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strName, "vorher");

    TestScript::OnDialog(IDD_TEST, [](CDialog& d) {
        auto& t = static_cast<CTestDlg&>(d);
        EXPECT_EQ(d.GetDlgItem(IDC_ART), &t.m_cbArt) << "a second run attaches the member to the new control";
        // Two entries and not four: the control is new in this run, and OnInitDialog has filled it
        // afresh.
        EXPECT_EQ(t.m_cbArt.GetCount(), 2);
        TestScript::Type(d, IDC_BETRAG, "7");
        TestScript::PressKey(d, VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nBetrag, 7);
}

TEST_F(DialogScript, BadNumberShowsMessageAndKeepsDialogOpen)
{
    CTestDlg dlg;
    // Answers the message that the failed exchange will show. "Zahl" is just a part of its text;
    // the full wording is checked after the run.
    TestScript::OnMessageBox(IDOK, "Zahl");
    TestScript::OnDialog(IDD_TEST, [](CDialog& d) {
        TestScript::Type(d, IDC_BETRAG, "zwölf");
        TestScript::Click(d, IDOK);
        EXPECT_FALSE(static_cast<CDialog&>(d).IsEnded());
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BETRAG)) << "the faulty field gets the focus";
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(TestScript::MessageBoxTexts().size(), 1u);
    EXPECT_EQ(TestScript::MessageBoxTexts()[0], "Bitte geben Sie eine Zahl ein.");
}

TEST_F(DialogScript, UnexpectedDialogsAndMessagesFailWithTheirText)
{
    CTestDlg dlg;
    TestScript::OnDialog(IDD_TEST, [](CDialog& d) {
        TestScript::Click(d, IDC_PRUEFEN); // empty name: a message box nobody expected
        TestScript::Click(d, IDCANCEL);
    });
    dlg.DoModal();
    // No script is queued for this dialog or for the picker after it, so each returns IDCANCEL and
    // is recorded. The failures keep the order of the calls: message box, dialog, picker.
    CDialog other(IDD_EMPTY);
    EXPECT_EQ(other.DoModal(), IDCANCEL);
    CFileDialog file(TRUE, "csv", nullptr, OFN_FILEMUSTEXIST, "CSV-Dateien (*.csv)|*.csv||");
    EXPECT_EQ(file.DoModal(), IDCANCEL);
    auto f = takeFailures();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_NE(f[0].find("unerwartetes Meldungsfenster"), std::string::npos) << f[0];
    EXPECT_NE(f[0].find("Bitte geben Sie einen Namen ein."), std::string::npos) << f[0];
    EXPECT_NE(f[1].find("unerwarteter Dialog: Vorlage 102"), std::string::npos) << f[1];
    EXPECT_NE(f[2].find("unerwartete Dateiauswahl"), std::string::npos) << f[2];

    // An empty script leaves the dialog open when it returns, which is the first failure of this
    // round. The second comes from Finish, which reports the message box that was queued and did
    // not appear.
    TestScript::OnDialog(IDD_EMPTY, [](CDialog&) {});
    CDialog left(IDD_EMPTY);
    left.DoModal();
    TestScript::OnMessageBox(IDYES, "nie");
    TestScript::Finish();
    f = takeFailures();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_NE(f[0].find("blieb nach dem Skript offen"), std::string::npos) << f[0];
    EXPECT_NE(f[1].find("erwartetes Meldungsfenster kam nicht"), std::string::npos) << f[1];
}

TEST_F(DialogScript, FilePickerAndDialogByClass)
{
    TestScript::OnFileDialog([](CFileDialog& f) {
        EXPECT_FALSE(f.IsOpen());
        f.SetPathName("/tmp/export.csv");
        return IDOK;
    });
    CFileDialog save(FALSE, "csv", "export.csv");
    ASSERT_EQ(save.DoModal(), IDOK);
    // The parts are cut from the path the script set: "/tmp/export.csv" gives the name
    // "export.csv", the extension "csv" and the title "export".
    EXPECT_EQ(save.GetFileName(), "export.csv");
    EXPECT_EQ(save.GetFileExt(), "csv");
    EXPECT_EQ(save.GetFileTitle(), "export");

    TestScript::OnDialog<CTestDlg>([](CTestDlg& d) {
        d.m_order.push_back("script");
        TestScript::Click(d, IDCANCEL);
    });
    CTestDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(dlg.m_order, std::vector<std::string>{"script"});
}

TEST_F(DialogScript, ControlHandlesItsNotificationBeforeParent)
{
    CTestDlg dlg;
    COwnButton button;
    TestScript::OnDialog(IDD_TEST, [&](CDialog& d) {
        // Wired up inside the script, because the dialog's controls exist only while it runs.
        button.order = &dlg.m_order;
        ASSERT_TRUE(button.SubclassDlgItem(IDC_PRUEFEN, &d));
        // With a name filled in, OnPruefen would add "parent" to the list if it ran, but would not
        // raise its message box.
        TestScript::Type(d, IDC_NAME, "x");
        TestScript::Click(d, IDC_PRUEFEN);
        TestScript::Click(d, IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_order, (std::vector<std::string>{"control"}))
        << "a reflected handler takes the notification; the parent does not see it";
}

namespace
{
class CPanelDlg : public CDialog
{
  public:
    CPanelDlg() : CDialog(IDD_PANEL) {}
    int m_nChanges = 0;
    int m_nTimer = 0;

  protected:
    void OnChange() { ++m_nChanges; }
    void OnTimer(UINT_PTR id)
    {
        if (id == 136)
        {
            // Stops the timer at its first tick. Otherwise it would fire again every 20 ms, and
            // the count of 1 in the test would depend on how long the wait takes.
            KillTimer(136);
            ++m_nTimer;
        }
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPanelDlg, CDialog)
ON_EN_CHANGE(IDC_PANEL_TEXT, OnChange)
ON_WM_TIMER()
END_MESSAGE_MAP()

class CHostFrame : public CWnd
{
  public:
    CHostFrame()
    {
        auto* f = new wxFrame(nullptr, wxID_ANY, "Rahmen", wxPoint(50, 50), wxSize(400, 300));
        SetWx(f, true);
        f->Show();
    }
};
} // namespace

TEST_F(DialogScript, DialogAsChildPanelInsideAFrame)
{
    CHostFrame frame;
    CPanelDlg panel;
    ASSERT_TRUE(panel.Create(IDD_PANEL, &frame));
    ASSERT_NE(panel.GetWx(), nullptr);
    EXPECT_EQ(panel.GetWx()->GetParent(), frame.GetWx()) << "a child panel lives inside its parent";
    EXPECT_FALSE(panel.GetWx()->IsTopLevel());
    EXPECT_TRUE(panel.IsWindowVisible());
    panel.MoveWindow(10, 20, 300, 80);
    CRect r;
    panel.GetClientRect(&r);
    EXPECT_EQ(r.Width(), 300);
    TestScript::Type(panel, IDC_PANEL_TEXT, "Notiz");
    // "Notiz" has five letters. CPanelDlg exchanges no data for this field, so no change from the
    // start is added, unlike the 7 in the first test.
    EXPECT_EQ(panel.m_nChanges, 5) << "one change per typed key";
    panel.SetTimer(136, 20);
    kvtest::waitFor([&] { return panel.m_nTimer != 0; });
    EXPECT_EQ(panel.m_nTimer, 1) << "WM_TIMER reaches the handler table";
    panel.DestroyWindow();
    EXPECT_EQ(panel.GetWx(), nullptr);
}

TEST_F(DialogScript, DialogUnitsUseTheDialogFont)
{
    CDialog dlg(IDD_TEST);
    // Makes the window without a modal run, so it can be measured without a script; the
    // DestroyWindow at the end belongs to this call.
    ASSERT_TRUE(dlg.CreateForRun(false));
    CRect client;
    dlg.GetClientRect(&client);
    CRect expected = dlg.MapDialogRect(CRect(0, 0, 220, 120));
    EXPECT_EQ(client.Width(), expected.Width());
    EXPECT_EQ(client.Height(), expected.Height());
    // An 8-point sans serif gives about 6 x 13 pixels per 4 x 8 dialog units, as on Windows.
    EXPECT_NEAR(expected.Width(), 330, 60);
    // 220 units across are 220 * 6 / 4 = 330 pixels, and 120 units down are 120 * 13 / 8 = 195.
    // The tolerance leaves room for fonts of slightly different size.
    EXPECT_NEAR(expected.Height(), 195, 35);
    CWnd* ok = dlg.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    CRect rc;
    ok->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    // The OK button's rectangle in template units. The measured one was moved from screen to
    // client coordinates first, so both count from the dialog's inner corner.
    CRect units = dlg.MapDialogRect(CRect(107, 99, 157, 113));
    EXPECT_EQ(rc.left, units.left);
    EXPECT_EQ(rc.top, units.top);
    dlg.DestroyWindow();
}

// Labels of several words a line apart: each keeps its template height on the screen instead of
// the height of one word a line, which would reach over the next label.
TEST_F(DialogScript, LabelsOfSeveralWordsKeepTheirTemplateHeight)
{
    CDialog dlg(IDD_BESCHRIFTUNG);
    ASSERT_TRUE(dlg.CreateForRun(false));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    // Each rectangle is 10 units high, with one unit between them, from 17 to 18. At 13 pixels per
    // 8 units that is about 16 pixels of height and less than 2 of gap, so a label that wrapped
    // would run into the next.
    const std::pair<int, CRect> zeilen[] = {{IDC_ZEILE_EINS, CRect(7, 7, 177, 17)},
                                            {IDC_ZEILE_ZWEI, CRect(7, 18, 177, 28)}};
    for (const auto& [id, vorlage] : zeilen)
    {
        CRect rc;
        dlg.GetDlgItem(id)->GetWindowRect(&rc);
        dlg.ScreenToClient(&rc);
        const CRect units = dlg.MapDialogRect(vorlage);
        EXPECT_EQ(rc.top, units.top) << id;
        EXPECT_EQ(rc.Height(), units.Height()) << id;
    }
    dlg.DestroyWindow();
}

TEST(ResourceStrings, StringTableAndEmbeddedScript)
{
    CString s;
    EXPECT_TRUE(AfxLoadString(IDS_HELLO, s));
    EXPECT_EQ(s, "Guten Tag");
    EXPECT_TRUE(AfxLoadString(IDS_UMLAUT, s));
    EXPECT_EQ(s, "Größe \"groß\"");
    // The string still holds the umlaut text here, so the empty result shows that a failed load
    // clears its target instead of leaving the old text.
    EXPECT_FALSE(AfxLoadString(9999, s));
    EXPECT_TRUE(s.IsEmpty());
    CString loaded("alt");
    EXPECT_TRUE(loaded.LoadString(IDS_UMLAUT));
    EXPECT_EQ(loaded, "Größe \"groß\"");
    EXPECT_FALSE(loaded.LoadString(9999));
    EXPECT_TRUE(loaded.IsEmpty());
    ASSERT_NE(kvafx::FindMenu(IDR_MAINFRAME), nullptr);
    EXPECT_EQ(kvafx::FindToolbar(IDR_MAINFRAME)->buttons.size(), 3u);
    EXPECT_EQ(kvafx::Resources().icons.at(IDR_MAINFRAME), "Icons/KORVDESK.png");
}

namespace
{
// A dialog that answers WM_CTLCOLOR with one brush for itself and its controls.
class CFarbDlg : public CDialog
{
  public:
    // The brush lives as long as the dialog, because OnCtlColor hands out its handle on each
    // request and the handle must stay valid.
    CFarbDlg(UINT vorlage, COLORREF farbe) : CDialog(vorlage) { m_Pinsel.CreateSolidBrush(farbe); }
    std::function<void(CFarbDlg&)> m_Einrichten;

  protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (m_Einrichten)
            m_Einrichten(*this);
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return m_Pinsel; }
    CBrush m_Pinsel;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFarbDlg, CDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

wxColour hintergrund(CWnd& wnd)
{
    return wnd.GetWx()->GetBackgroundColour();
}
} // namespace

TEST_F(DialogScript, AChildDialogKeepsItsOwnBackgroundInsideAColouredDialog)
{
    // The child panels are made while the host sets itself up, before the host's colours are
    // handed out, as the financing calculator makes its panels.
    CFarbDlg host(IDD_EMPTY, RGB(211, 218, 225));
    CFarbDlg weiss(IDD_PANEL, RGB(255, 255, 255));
    CPanelDlg ohneFarben;
    // Called from the host's OnInitDialog during CreateForRun, when the host already has a window
    // that can be the panels' parent.
    host.m_Einrichten = [&](CDialog& h) {
        ASSERT_TRUE(weiss.Create(IDD_PANEL, &h));
        ASSERT_TRUE(ohneFarben.Create(IDD_PANEL, &h));
    };
    ASSERT_TRUE(host.CreateForRun(false));
    const wxColour hostFarbe(211, 218, 225);
    EXPECT_EQ(hintergrund(host), hostFarbe);
    EXPECT_EQ(hintergrund(weiss), wxColour(255, 255, 255)) << "the panel's own answer stands";
    EXPECT_EQ(hintergrund(*weiss.GetDlgItem(IDC_PANEL_TEXT)), wxColour(255, 255, 255));
    EXPECT_EQ(hintergrund(ohneFarben), hostFarbe) << "a panel without colours of its own takes the host's";
    weiss.DestroyWindow();
    ohneFarben.DestroyWindow();
    host.DestroyWindow();
}

// As on Windows, a read-only edit shows the dialog's ground, so it does not look like a field
// the user can type into.
TEST_F(DialogScript, AReadOnlyEditShowsTheDialogsGroundAnEditableOneItsOwn)
{
    CDialog dlg(IDD_NURLESEN);
    ASSERT_TRUE(dlg.CreateForRun(false));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    // Painted pixels are compared rather than the colours set on the controls, since the ground of
    // an edit may come from the theme.
    const wxImage shown = kvtest::renderWindow(dlg.GetWx());
    ASSERT_TRUE(shown.IsOk());
    auto colourInside = [&](int id) {
        const wxRect r = dlg.GetDlgItem(id)->GetWx()->GetRect();
        const wxPoint p(r.x + r.width / 2, r.y + r.height / 2);
        return wxColour(shown.GetRed(p.x, p.y), shown.GetGreen(p.x, p.y), shown.GetBlue(p.x, p.y)).GetAsString().ToStdString();
    };
    // Pixel (2, 2) is taken as the dialog's own ground, so the template has to keep its controls
    // away from that corner.
    const std::string ground = wxColour(shown.GetRed(2, 2), shown.GetGreen(2, 2), shown.GetBlue(2, 2)).GetAsString().ToStdString();
    EXPECT_EQ(colourInside(IDC_NUR_LESEN), ground);
    EXPECT_NE(colourInside(IDC_EINGABE), ground);
    dlg.DestroyWindow();
}
