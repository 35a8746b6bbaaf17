// The firm's push button and active text on the control test dialog.
#include "controls/KVCtrlActiveText.h"
#include "controls/XButton.h"
#include "platform/afx/Rights.h"
#include "platform/afx/Script.h"
#include "platform/winbase/DesktopOpen.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

using kvafx::TestScript;

namespace
{
// Dialog and CXHost in one, so the controls get their fonts and colours from it and report to it.
// A click can arrive by two routes: the host callback OnChangeHandler and the dialog's message
// map. The tests compare the counters of both.
class CXButtonDlg : public CDialog, public CXHost
{
  public:
    CXButtonDlg() : CDialog(IDD_XTEST2, nullptr) {}

    CXButton m_btnKnopf, m_btnFest;
    CKVCtrlActiveText m_textZuordnen;
    // The first two count host callbacks, the last two count commands from the message map. They
    // only go up, so each expectation is the running total since the dialog was built.
    int m_changes = 0, m_killFocus = 0, m_knopf = 0, m_zuordnen = 0;

    CXFont* GetXFont() override { return &m_font; }
    CXFont* GetEditXFont() override { return &m_font; }
    COLORREF GetTextColor() override { return RGB(90, 90, 90); }
    COLORREF GetEditBordercolor() override { return 0; }
    COLORREF GetXLinkcolor() override { return 0; }
    bool GetEditUnderline() override { return false; }
    void OnChangeHandler() override { ++m_changes; }
    void OnKillFocusHandler() override { ++m_killFocus; }

  protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        // Ties the members to the template's controls. The tests call SetText, SetAutosize and
        // SetLinkTarget on the members, which only affects what is on screen after this exchange.
        DDX_Control(dx, IDC_X2_KNOPF, m_btnKnopf);
        DDX_Control(dx, IDC_X2_FEST, m_btnFest);
        DDX_Control(dx, IDC_X2_ZUORDNEN, m_textZuordnen);
    }
    void OnKnopf() { ++m_knopf; }
    void OnZuordnen() { ++m_zuordnen; }

    CXFont m_font;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CXButtonDlg, CDialog)
ON_BN_CLICKED(IDC_X2_KNOPF, OnKnopf)
ON_BN_CLICKED(IDC_X2_ZUORDNEN, OnZuordnen)
END_MESSAGE_MAP()

struct Running
{
    // Shows the dialog without a modal loop, so the test body keeps control, and waits for the
    // first painting. EXPECT is used because a fatal ASSERT cannot stand in a constructor; after a
    // failure here the test still runs on.
    Running()
    {
        EXPECT_TRUE(dlg.CreateForRun(false));
        dlg.ShowWindow(SW_SHOW);
        EXPECT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    }
    // Takes the window down while dlg and its control members still exist.
    ~Running() { dlg.DestroyWindow(); }
    CXButtonDlg dlg;
};

CRect rectOf(CWnd& w)
{
    CRect r;
    w.GetWindowRect(&r);
    return r;
}
} // namespace

TEST(XButton, ClicksAndTheFocusLossAfterThemReachTheDialog)
{
    Running r;
    CXButtonDlg& d = r.dlg;
    // Two clicks must give 2 on both counters, with no focus loss reported while the button still
    // has the focus.
    TestScript::Click(d, IDC_X2_KNOPF);
    TestScript::Click(d, IDC_X2_KNOPF);
    EXPECT_EQ(d.m_changes, 2) << "each click at once";
    EXPECT_EQ(d.m_knopf, 2) << "and the dialog's own click handler";
    EXPECT_EQ(d.m_killFocus, 0);
    // Two clicks before leaving still make one notification. Coming back and leaving without a
    // click adds none, so the total stays 1.
    TestScript::Focus(d, IDC_X2_FEST);
    EXPECT_EQ(d.m_killFocus, 1) << "once, when the focus leaves";
    TestScript::Focus(d, IDC_X2_KNOPF);
    TestScript::Focus(d, IDC_X2_FEST);
    EXPECT_EQ(d.m_killFocus, 1) << "no click, no notification";

    // Sized to its caption, unless autosize is off.
    const CRect before = rectOf(d.m_btnKnopf);
    // The longer caption may widen the button only to the right, hence the unchanged top left
    // corner.
    d.m_btnKnopf.SetText("Ein viel längerer Knopftext");
    EXPECT_GT(rectOf(d.m_btnKnopf).Width(), before.Width());
    EXPECT_EQ(rectOf(d.m_btnKnopf).TopLeft(), before.TopLeft());
    // Autosize goes off before the rectangle is taken. After that neither a longer text nor a
    // larger, bolder font may change it.
    d.m_btnFest.SetAutosize(0);
    const CRect fixed = rectOf(d.m_btnFest);
    d.m_btnFest.SetText("Ein viel längerer Knopftext");
    d.m_btnFest.SetFont("Arial", 14, 700);
    EXPECT_EQ(rectOf(d.m_btnFest), fixed);
}

TEST(ActiveText, ClickReachesTheParentOrOpensTheTarget)
{
    std::vector<std::string> opened;
    bool succeed = true;
    // The handler stands in for the desktop and records what it was asked to open. It holds
    // succeed by reference, so setting that to false further down makes the next opening fail
    // without installing another handler.
    DesktopOpenHandler previous = SetDesktopOpenHandler([&](const std::string& path) {
        opened.push_back(path);
        return succeed;
    });
    Running r;
    CXButtonDlg& d = r.dlg;
    EXPECT_EQ(d.m_textZuordnen.GetCaption(), "Zuordnen...") << "the template's text is the caption";
    TestScript::Click(d, IDC_X2_ZUORDNEN);
    EXPECT_EQ(d.m_zuordnen, 1) << "no target: the parent handles the click";
    EXPECT_TRUE(opened.empty());

    // From here the click goes to the handler: m_zuordnen keeps the 1 of the first click, and the
    // one recorded path is the target exactly as set.
    d.m_textZuordnen.SetLinkTarget("mailto:info@example.invalid");
    TestScript::Click(d, IDC_X2_ZUORDNEN);
    EXPECT_EQ(d.m_zuordnen, 1) << "a target takes the click";
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:info@example.invalid"});
    EXPECT_TRUE(d.m_textZuordnen.IsVisited());

    succeed = false;
    // The answer to the box is arranged before the click that brings it up. It names just the
    // first line; the full text is compared afterwards.
    TestScript::OnMessageBox(IDOK, "Unable to open hyperlink:");
    TestScript::Click(d, IDC_X2_ZUORDNEN);
    ASSERT_FALSE(TestScript::MessageBoxTexts().empty());
    EXPECT_EQ(TestScript::MessageBoxTexts().back(), "Unable to open hyperlink:\n\nThere is no application "
                                                    "associated\nwith the given filename extension.");
    SetDesktopOpenHandler(previous);

    // OpenErrorText is static and needs no failed opening. 26 has a sentence of its own, while 99
    // has none and is put as a number into the general text.
    EXPECT_EQ(CKVCtrlActiveText::OpenErrorText(26),
              "Unable to open hyperlink:\n\nA sharing violation occurred. ");
    EXPECT_EQ(CKVCtrlActiveText::OpenErrorText(99),
              "Unable to open hyperlink:\n\nUnknown Error (99) occurred.");
}

TEST(ActiveText, UserWithoutTheRightFindsItShut)
{
    // The user has level 2 and the active text needs 3; every other control needs 0. Both sources
    // are in place before the dialog is created.
    kvafx::SetUserRightsSource([] { return 2u; });
    kvafx::SetElementRightsSource([](UINT control, UINT dialog) {
        return control == IDC_X2_ZUORDNEN && dialog == IDD_XTEST2 ? 3u : 0u;
    });
    {
        Running r;
        CXButtonDlg& d = r.dlg;
        d.m_textZuordnen.EnableWindow(TRUE);
        EXPECT_FALSE(d.m_textZuordnen.IsWindowEnabled());
        // Sent straight to the dialog, the command does not depend on the control being enabled.
        // So the refusal has to come from the dispatch, not from the disabled window.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_X2_ZUORDNEN, STN_CLICKED), 0);
        EXPECT_EQ(d.m_zuordnen, 0);
    }
    // Reset only after the inner block has destroyed the dialog, so that it lives its whole life
    // under the same rights and later tests start without them.
    kvafx::SetUserRightsSource(nullptr);
    kvafx::SetElementRightsSource(nullptr);
}
