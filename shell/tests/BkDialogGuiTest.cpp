/*
 * Drives CBkDialog through real windows: remembered position, Enter and Escape handling, tooltip
 * delay, colours and layout helpers, and the painted picture with its shadows. For a modal run a
 * test first registers a handler with TestScript::OnDialog and then calls DoModal, so the handler
 * acts as the user while the dialog is open and must end it. The other tests create the window
 * with CreateForRun and destroy it themselves. What one dialog stores reaches the next through the
 * profile of the fixture's application object, which is why several tests open dialogs in
 * sequence.
 */
#include "platform/afx/Script.h"
#include "platform/win/WinApp.h"
#include "resource.h"
#include "shell/BkDialog.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

using kvafx::TestScript;

namespace
{
// Lets a test choose whether the position is remembered, opens two colour members of the base
// class to it, and records caption presses on their way to the base class.
class CTestBkDlg : public CBkDialog
{
  public:
    explicit CTestBkDlg(UINT id = IDD_BKTEST, bool remember = true) : CBkDialog(id, nullptr)
    {
        m_bSavePosition = remember ? 1 : 0;
    }
    // Hit-test codes of the WM_NCLBUTTONDOWN messages received, in order of arrival.
    std::vector<UINT> m_posted;
    using CBkDialog::m_crBackground;
    using CBkDialog::m_crText;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // For this message wParam is the hit-test code, HTCAPTION for the title bar. The message
        // is still passed on afterwards, so recording does not change how the dialog behaves.
        if (message == WM_NCLBUTTONDOWN)
            m_posted.push_back(UINT(wParam));
        return CBkDialog::WindowProc(message, wParam, lParam);
    }
};

// Each test has its own profile folder, as a fresh user would.
class BkDialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is in the environment before the application object is built, so whenever the
        // profile path is worked out it already points to this test's folder.
        m_dir = kvtest::uniqueTempDir("bk");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_app = std::make_unique<CWinApp>();
    }
    void TearDown() override
    {
        // The application object goes first, so that anything it might still write lands in the
        // folder before that is removed.
        m_app.reset();
        std::filesystem::remove_all(m_dir);
    }
    // The callers pass -1 as default, which no expected value equals, so a missing entry cannot
    // pass for a stored one.
    int profileInt(const char* section, const char* entry, int def)
    {
        return int(m_app->GetProfileInt(section, entry, def));
    }
    static CRect windowRect(CWnd& w)
    {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    }
    std::filesystem::path m_dir;
    std::unique_ptr<CWinApp> m_app;
};
} // namespace

TEST_F(BkDialog, FixedDialogKeepsItsPositionAcrossTwoRuns)
{
    // Filled inside the handler and read after DoModal. It must outlive the run, because the
    // handler holds it by reference.
    CRect first;
    TestScript::OnDialog(IDD_BKTEST, [&](CDialog& d) {
        first = windowRect(d);
        EXPECT_NE(first.TopLeft(), CPoint(0, 0)) << "no entries yet: where the window layer puts it, not over the main menu";
        // SWP_NOSIZE makes the two zeros for width and height count for nothing; only the position
        // changes.
        d.SetWindowPos(nullptr, 210, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        TestScript::Click(d, IDOK);
    });
    CTestBkDlg one;
    EXPECT_EQ(one.DoModal(), IDOK);
    // The profile holds the four edges, not a width and height: for a dialog 300 wide the right
    // edge would be stored as 210 + 300 = 510.
    EXPECT_EQ(profileInt("Dlg", "9566l", -1), 210);
    EXPECT_EQ(profileInt("Dlg", "9566t", -1), 130);
    EXPECT_EQ(profileInt("Dlg", "9566r", -1), 210 + first.Width());
    EXPECT_EQ(profileInt("Dlg", "9566b", -1), 130 + first.Height());

    TestScript::OnDialog(IDD_BKTEST, [&](CDialog& d) {
        EXPECT_EQ(windowRect(d).TopLeft(), CPoint(210, 130));
        EXPECT_EQ(windowRect(d).Size(), first.Size()) << "a fixed dialog keeps its own size";
        TestScript::Click(d, IDCANCEL);
    });
    CTestBkDlg two;
    EXPECT_EQ(two.DoModal(), IDCANCEL);

    // Without position memory nothing is read or written.
    TestScript::OnDialog(IDD_BKTEST, [&](CDialog& d) {
        // With position memory on, this move would be stored and the left edge below would read 5
        // instead of the 210 kept from the first run.
        d.SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        TestScript::Click(d, IDCANCEL);
    });
    CTestBkDlg forgetful(IDD_BKTEST, false);
    forgetful.DoModal();
    EXPECT_EQ(profileInt("Dlg", "9566l", -1), 210);
}

TEST_F(BkDialog, ResizableDialogRestoresItsRectangleButNotAMinimisedOne)
{
    CRect templatePlace;
    TestScript::OnDialog(IDD_BKSIZE, [&](CDialog& d) {
        templatePlace = windowRect(d);
        EXPECT_NE(templatePlace.TopLeft(), CPoint(0, 0))
            << "a sizable dialog keeps its template place at first";
        // MoveWindow takes width and height, while the profile holds edges: 100 + 400 gives the
        // right edge 500, and 80 + 300 gives the bottom edge 380.
        d.MoveWindow(100, 80, 400, 300);
        d.ShowWindow(SW_MINIMIZE);
        EXPECT_TRUE(d.IsIconic());
        d.SetWindowPos(nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER); // moves the minimised window
        TestScript::Click(d, IDCANCEL);
    });
    CTestBkDlg one(IDD_BKSIZE);
    one.DoModal();
    // 100 is the place before minimising. Had the minimised window been measured on closing, 3 and
    // 4 would be stored here.
    EXPECT_EQ(profileInt("Dlg", "567l", -1), 100);
    EXPECT_EQ(profileInt("Dlg", "567t", -1), 80);
    EXPECT_EQ(profileInt("Dlg", "567r", -1), 500);
    EXPECT_EQ(profileInt("Dlg", "567b", -1), 380);

    TestScript::OnDialog(IDD_BKSIZE, [&](CDialog& d) {
        EXPECT_EQ(windowRect(d), CRect(100, 80, 500, 380));
        TestScript::Click(d, IDCANCEL);
    });
    CTestBkDlg two(IDD_BKSIZE);
    two.DoModal();
}

TEST_F(BkDialog, EnterMovesFocusAndOnlyTheCancelButtonCancels)
{
    TestScript::OnDialog(IDD_BKTEST, [](CDialog& d) {
        TestScript::Focus(d, IDC_A);
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_B)) << "Enter in a field moves to the next one";
        // IDC_C is the last field, so Enter brings the focus to OK. That must not press OK as
        // well, hence the check that the dialog has not ended.
        TestScript::Focus(d, IDC_C);
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDOK)) << "the last field wraps to the first control";

        TestScript::Focus(d, IDC_A);
        TestScript::PressKey(d, VK_ESCAPE);
        EXPECT_FALSE(d.IsEnded()) << "Escape in a field leaves the dialog open";
        // The close box is imitated with a hand-made event. It has to be vetoable, because a
        // handler may refuse only such a close event, and refusing is what is tested. ProcessEvent
        // works synchronously, so the result can be checked on the next line.
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, d.GetWx()->GetId());
        close.SetCanVeto(true);
        close.SetEventObject(d.GetWx());
        d.GetWx()->GetEventHandler()->ProcessEvent(close);
        EXPECT_FALSE(d.IsEnded()) << "the close box with the focus in a field leaves it open";

        // The earlier keys must all leave the dialog open; this one has to end it, or DoModal
        // would keep waiting.
        TestScript::Focus(d, IDCANCEL);
        TestScript::PressKey(d, VK_ESCAPE);
        EXPECT_TRUE(d.IsEnded()) << "Escape acts when the Cancel button has the focus";
    });
    CTestBkDlg dlg(IDD_BKTEST, false);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    TestScript::OnDialog(IDD_BKTEST, [](CDialog& d) {
        TestScript::Focus(d, IDOK);
        TestScript::PressKey(d, VK_RETURN);
    });
    CTestBkDlg ok(IDD_BKTEST, false);
    EXPECT_EQ(ok.DoModal(), IDOK) << "Enter on the OK button closes";
}

TEST_F(BkDialog, TooltipDelayGrowsWithEveryOpeningUpToTwoAndAHalfSeconds)
{
    struct Case
    {
        // Openings counted from the start of the test, not from the previous case.
        int openings;
        int stored;
    };
    // Each opening adds 100 to a start of 500: 500 + 1 * 100 = 600 and 500 + 19 * 100 = 2400. The
    // twentieth reaches 2500, and 25 openings, which would give 3000, stay there.
    const Case cases[] = {{1, 600}, {19, 2400}, {20, 2500}, {25, 2500}};
    int opened = 0;
    for (const Case& c : cases)
    {
        // The counter runs on across the cases, so they open 1, 18, 1 and 5 dialogs. The cases
        // must therefore stay in ascending order.
        for (; opened < c.openings; ++opened)
        {
            CTestBkDlg d(IDD_BKTEST, false);
            ASSERT_TRUE(d.CreateForRun(false));
            d.DestroyWindow();
        }
        EXPECT_EQ(profileInt("Main", "Tooltiptime", -1), c.stored) << c.openings << " openings";
    }
    // A stored value above the limit is used and kept as it is: neither cut down to 2500 nor
    // raised by this opening.
    m_app->WriteProfileInt("Main", "Tooltiptime", 3000);
    CTestBkDlg d(IDD_BKTEST, false);
    ASSERT_TRUE(d.CreateForRun(false));
    EXPECT_EQ(d.GetToolTip().GetDelayTime(TTDT_INITIAL), 3000);
    EXPECT_EQ(d.GetToolTip().GetDelayTime(TTDT_AUTOPOP), 7000);
    EXPECT_EQ(d.GetToolTip().GetDelayTime(TTDT_RESHOW), 200);
    EXPECT_EQ(d.GetToolTip().GetStyle(), DWORD(TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON));
    d.DestroyWindow();
    EXPECT_EQ(profileInt("Main", "Tooltiptime", -1), 3000);
}

TEST_F(BkDialog, ColoursFontsLayoutHelpersAndEasyMove)
{
    CTestBkDlg d(IDD_BKTEST, false);
    // Colours, font and edit border are set before the window exists, so the checks below also
    // show that creation applies them to the controls.
    d.SetBackgroundColor(RGB(192, 201, 208));
    d.m_crText = RGB(90, 90, 90);
    d.SetFont("Arial", 10, 400);
    EXPECT_EQ(d.SetEditBordercolor(RGB(120, 120, 120)), 0u);
    EXPECT_EQ(d.GetEditBordercolor(), RGB(120, 120, 120));
    EXPECT_FALSE(d.SetEditUnderline(true));
    ASSERT_TRUE(d.CreateForRun(false));
    d.ShowWindow(SW_SHOW);
    wxColour bg = d.GetWx()->GetBackgroundColour();
    EXPECT_EQ(RGB(bg.Red(), bg.Green(), bg.Blue()), RGB(192, 201, 208));
    // A control with id -1 cannot be told apart by GetDlgItem, so it is taken by its place among
    // the children. A control added before it in the template would shift the index 2.
    wxColour unnamed = d.GetWx()->GetChildren()[2]->GetForegroundColour(); // "Vorname:", id -1
    EXPECT_EQ(RGB(unnamed.Red(), unnamed.Green(), unnamed.Blue()), RGB(90, 90, 90));
    wxColour named = d.GetDlgItem(IDC_LABEL)->GetWx()->GetForegroundColour();
    EXPECT_NE(RGB(named.Red(), named.Green(), named.Blue()), RGB(90, 90, 90))
        << "a static with an id keeps its colour";
    EXPECT_EQ(d.GetXFont()->GetSize(), 10);
    EXPECT_EQ(d.GetXFont()->Font()->GetHeight(), 16);

    CRect before, after;
    d.GetDlgItem(IDC_B)->GetWindowRect(&before);
    d.MoveCtrl(IDC_B, 10, 5);
    d.GetDlgItem(IDC_B)->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(before.left + 10, before.top + 5));
    EXPECT_EQ(after.Size(), before.Size());
    // Widening is measured against the rectangle from before the move, which is valid because
    // MoveCtrl was just shown to leave the size alone.
    d.StrechCtrl(IDC_B, 20, 0);
    d.GetDlgItem(IDC_B)->GetWindowRect(&after);
    EXPECT_EQ(after.Width(), before.Width() + 20);
    d.MoveCtrl(4711, 1, 1); // no such control: nothing happens
    d.StrechCtrl(4711, 1, 1);
    // The return value is the running number of registered controls, 1 and then 2.
    EXPECT_EQ(d.AddShadowWnd(d.GetDlgItem(IDC_A)), 1);
    EXPECT_EQ(d.AddShadowWnd(d.GetDlgItem(IDC_B)), 2);

    d.EnableEasyMove(1);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(wxPoint(5, 5));
    d.GetWx()->GetEventHandler()->ProcessEvent(click);
    // The caption press may arrive only after the click has been handled, so it is waited for. The
    // comparison with a one-element vector also rules out a second press.
    kvtest::waitFor([&] { return !d.m_posted.empty(); });
    EXPECT_EQ(d.m_posted, std::vector<UINT>{HTCAPTION}) << "a click anywhere starts dragging by the caption";

    // Hidden first, otherwise the dialog would still be visible from before and the message would
    // prove nothing.
    d.ShowWindow(SW_HIDE);
    d.PostMessage(WM_USER + 4);
    kvtest::waitFor([&] { return d.IsWindowVisible(); });
    EXPECT_TRUE(d.IsWindowVisible()) << "WM_USER + 4 shows the dialog";
    d.DestroyWindow();
}

// A real dialog on the screen, captured by the X server's own tool: the background picture,
// the controls and the drop shadow of a registered control are there.
TEST_F(BkDialog, ScreenshotShowsPictureControlsAndShadow)
{
    // Outside the test's own folder, which TearDown deletes, so the screenshot can still be looked
    // at after the run.
    std::filesystem::path artefacts = std::filesystem::path(KV_BINARY_DIR) / "test-artifacts";
    std::filesystem::create_directories(artefacts);
    CImage background;
    background.Create(300, 170, RGB(200, 40, 40));
    CString picture = (m_dir / "hintergrund.png").c_str();
    std::filesystem::create_directories(m_dir);
    ASSERT_TRUE(background.Save(picture));

    CTestBkDlg d(IDD_BKTEST, false);
    ASSERT_TRUE(d.CreateForRun(false));
    // The capture command finds the window by this title, so the two texts have to match and no
    // other window may carry it.
    d.SetWindowText("Bildschirmfoto korvane");
    d.SetBackgroundPicture(picture, false);
    d.AddShadowWnd(d.GetDlgItem(IDC_A));
    d.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    d.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(d.GetWx()));

    std::filesystem::path shot = artefacts / "bkdialog.png";
    CRect client;
    d.GetClientRect(&client);
    // Each channel may be off by up to 29. The lit picture (200, 40, 40) and its shadow (100, 20,
    // 20) differ by 100 in red, so the two cannot be confused.
    auto near = [](COLORREF c, int r, int g, int b) {
        return std::abs(GetRValue(c) - r) < 30 && std::abs(GetGValue(c) - g) < 30 &&
               std::abs(GetBValue(c) - b) < 30;
    };
    // Other test programs share the display, and a loaded machine paints late: capture again
    // until the dialog is on top and painted, for a few seconds at most.
    CRect edit;
    // The screen rectangle is turned into client coordinates, the system in which the pixels are
    // addressed once the window border is added.
    d.GetDlgItem(IDC_A)->GetWindowRect(&edit);
    d.ScreenToClient(&edit);
    CImage captured;
    int ox = 0, oy = 0;
    kvtest::waitFor([&] {
        // The previous capture is removed first, so a failed command cannot be taken for a success
        // on the old file.
        std::filesystem::remove(shot);
        kvtest::runCommand("import -window 'Bildschirmfoto korvane' '" + shot.string() + "' 2>&1");
        // This form of file_size reports a missing file through the error code instead of
        // throwing, and its return value is then not 0. Both therefore have to be tested.
        std::error_code missing;
        if (std::filesystem::file_size(shot, missing) == 0 || missing || !captured.Load(shot.c_str()) ||
            captured.Width() < client.Width())
            return false;
        // Decorations of a window manager would shift the client area; find it by the picture.
        ox = captured.Width() - client.Width();
        // The whole surplus counts as left and top border: a capture 24 higher than the client
        // area gives oy = 24.
        oy = captured.Height() - client.Height();
        if (near(captured.GetPixel(ox + 3, oy + 3), 200, 40, 40) &&
            near(captured.GetPixel(ox + edit.right + 1, oy + edit.bottom - 1), 100, 20, 20))
            return true;
        // Brings the window to the front and asks for a repaint before the next attempt.
        d.GetWx()->Raise();
        d.Invalidate();
        return false;
    });
    // The wait may also have ended by running out of time, so the result is checked again step by
    // step, each with its own message.
    ASSERT_TRUE(std::filesystem::exists(shot)) << "import could not capture the dialog";
    ASSERT_GE(captured.Width(), client.Width());
    EXPECT_TRUE(near(captured.GetPixel(ox + 3, oy + 3), 200, 40, 40)) << "the background picture is drawn";
    COLORREF shadow = captured.GetPixel(ox + edit.right + 1, oy + edit.bottom - 1);
    EXPECT_TRUE(near(shadow, 100, 20, 20))
        << "the shadow next to the control halves the brightness, got " << int(GetRValue(shadow)) << ","
        << int(GetGValue(shadow)) << "," << int(GetBValue(shadow));
    // Every third pixel in both directions is enough. The plain picture and its even shadow give
    // only a few colours; more than ten need text and control edges.
    std::set<COLORREF> colours;
    for (int y = 0; y < captured.Height(); y += 3)
        for (int x = 0; x < captured.Width(); x += 3)
            colours.insert(captured.GetPixel(x, y));
    EXPECT_GT(colours.size(), 10u) << "controls and text are drawn over the picture";
    d.DestroyWindow();
}
