// The list dialog over a real table: hiding instead of closing, and the close icon keeping its
// distance to the right edge.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "platform/image/Image.h"
#include "shell/resource.h"
#include "shell/tests/LagerDb.h"
#include "telemarketing/ListDlg.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/window.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace
{
// Puts every test on the Lager table of the base fixture and gives it a live window as the
// dialog's parent. Each test makes its CListDlg as a local, so the dialog is gone before TearDown
// destroys the parent and hands over to the base fixture.
class ListDlgTest : public LagerDbTest
{
  protected:
    void SetUp() override
    {
        LagerDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before a window is made.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_opener.CreateForRun(false));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp returned early, and then there is no window to destroy.
        if (m_opener.GetSafeHwnd())
            m_opener.DestroyWindow();
        LagerDbTest::TearDown();
    }
    // A plain CDialog over the list dialog's own template. It serves only as the parent.
    CDialog m_opener{IDD_LISTDLG, nullptr};
};
} // namespace

TEST_F(ListDlgTest, ListDialogHidesInsteadOfClosingAndKeepsItsContent)
{
    CListDlg dlg(&m_opener);
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr) << "the window is made at once";
    EXPECT_FALSE(dlg.IsWindowVisible()) << "and stays hidden until the caller shows it";
    dlg.m_Title.SetFont("Arial", 12, FW_BOLD);
    dlg.m_Title.SetText("Historie von Müller");
    dlg.m_List.SetTabelle(m_lager);
    dlg.m_List.AddColumn("Artikel", 120, "Artikel", 0, 0);
    // The order by Artikel fixes which row comes first, so the cell check at the end can name row
    // 0.
    dlg.m_List.SetQueryString("SELECT * FROM %s ORDER BY Artikel", m_lager.GetFullTableName());
    // The rows are loaded once. The loop below never loads again, so the three rows found at the
    // end have survived every hiding.
    dlg.m_List.LoadData();
    struct Case
    {
        const char* how;
        // The closures hold dlg by reference and are called only while it lives.
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Escape", [&] { kvafx::TestScript::PressKey(dlg, VK_ESCAPE); }},
        {"Enter", [&] { kvafx::TestScript::PressKey(dlg, VK_RETURN); }},
        {"close icon",
         [&] {
             // A click on the icon, as the mouse gives it.
             wxWindow* icon = dlg.GetDlgItem(IDC_LISTDLG_SCHLIESSEN)->GetWx();
             // Only the press is sent, without a release, so the press alone has to hide the
             // window. ProcessEvent calls the handlers directly instead of queueing the event.
             wxMouseEvent down(wxEVT_LEFT_DOWN);
             down.SetEventObject(icon);
             icon->GetEventHandler()->ProcessEvent(down);
         }},
    };
    for (const Case& c : cases)
    {
        // Each round shows the window that the round before has hidden, so the cases also test
        // showing it again.
        dlg.ShowWindow(SW_SHOW);
        ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx())) << c.how;
        ASSERT_TRUE(dlg.IsWindowVisible()) << c.how;
        c.close();
        kvtest::waitFor([&] { return !dlg.IsWindowVisible(); });
        EXPECT_FALSE(dlg.IsWindowVisible()) << c.how << " hides the window";
        // This has to stop the test, because the next round would use the destroyed window.
        ASSERT_NE(dlg.GetSafeHwnd(), nullptr) << c.how << " does not destroy it";
    }
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(dlg.m_List.GetCount(), 3) << "shown again with the same rows";
    EXPECT_EQ(dlg.m_List.GetCellText(0, 0), "Dübel");
    EXPECT_EQ(dlg.m_Title.Str(), "Historie von Müller");
}

TEST_F(ListDlgTest, ListDialogResizeKeepsTheCloseIconAtTheRightAndFillsTheList)
{
    CListDlg dlg(&m_opener);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    // GetWindowRect answers in screen coordinates. Converted to the dialog's client area, the
    // child's edges can be compared with GetClientRect directly.
    auto clientRect = [&](int id) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    };
    // The sizes first grow and then fall below the first one, so the layout has to follow in both
    // directions.
    for (CSize size : {CSize(600, 400), CSize(700, 450), CSize(520, 380)})
    {
        dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect client;
        // The layout follows the new size once the size event has come.
        kvtest::waitFor([&] {
            dlg.GetClientRect(&client);
            const CRect list = clientRect(IDC_LISTDLG_LISTE);
            // Both parts are needed: the outer size may already be new while the list still has
            // its old place, and the list may still fit the old client area before the resize has
            // arrived.
            return dlg.GetWx()->GetSize() == wxSize(size.cx, size.cy) && list.right == client.right &&
                   list.bottom == client.bottom;
        });
        // The wait may also end by running out of time, so the rectangles are read afresh and the
        // checks below report the actual numbers.
        dlg.GetClientRect(&client);
        CRect icon = clientRect(IDC_LISTDLG_SCHLIESSEN);
        CRect list = clientRect(IDC_LISTDLG_LISTE);
        EXPECT_EQ(list.left, 7) << size.cx;
        EXPECT_EQ(list.top, 50) << size.cx;
        EXPECT_EQ(list.right, client.right) << size.cx;
        EXPECT_EQ(list.bottom, client.bottom) << size.cx;
        // The first size only measures the distance, and the two later sizes are compared with it.
        // With a client width of 600 and an icon ending at 590 it becomes 10, and at a width of
        // 700 the icon would have to end at 690.
        static int distance = -1;
        if (distance < 0)
            distance = client.right - icon.right;
        EXPECT_EQ(client.right - icon.right, distance) << "the icon keeps its distance at width " << size.cx;
    }
}

// The list dialog as the X server shows it.
TEST_F(ListDlgTest, ScreenshotOfTheListDialog)
{
    CListDlg dlg(&m_opener);
    dlg.m_Title.SetFont("Arial", 14, FW_BOLD);
    dlg.m_Title.SetText("Historie von Müller");
    dlg.m_List.SetTabelle(m_lager);
    dlg.m_List.AddColumn("Artikel", 160, "Artikel", 0, 0);
    dlg.m_List.AddColumn("Menge", 80, "Menge", 1, 4);
    dlg.m_List.SetQueryString("SELECT * FROM %s ORDER BY Artikel", m_lager.GetFullTableName());
    dlg.m_List.LoadData();
    // The capture command finds the window by this title, so both texts must stay the same.
    dlg.SetWindowText("Liste korvane");
    dlg.SetWindowPos(nullptr, 20, 20, 560, 330, SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    const std::filesystem::path artefacts = std::filesystem::path(KV_BINARY_DIR) / "test-artifacts";
    std::filesystem::create_directories(artefacts);
    const std::filesystem::path shot = artefacts / "listdlg.png";
    // The quotes keep the title with its blank, and the path, single arguments for the shell. The
    // output is thrown away, so the exit status alone tells whether the capture worked.
    const std::string cmd = "import -window 'Liste korvane' '" + shot.string() + "' >/dev/null 2>&1";
    // On a busy machine the server may show the window a moment later: capture until the
    // title's dark letters are there.
    CRect title;
    dlg.m_Title.GetWindowRect(&title);
    dlg.ScreenToClient(&title);
    // The title's rectangle counts from the client area, the picture from the window's corner.
    // With the client area at screen point (22, 45) and the window at (20, 20), the shift is (2,
    // 25).
    const wxPoint origin = dlg.GetWx()->ClientToScreen(wxPoint(0, 0)) - dlg.GetWx()->GetScreenPosition();
    CImage captured;
    int dark = 0;
    kvtest::waitFor([&] {
        // Without this, a picture from an earlier attempt or run could pass for a new one, also in
        // the check for the file below.
        std::filesystem::remove(shot);
        if (std::system(cmd.c_str()) != 0 || !captured.Load(shot.c_str()))
            return false;
        // Each attempt counts anew, so the number belongs to one picture and is not a sum over
        // several.
        dark = 0;
        for (int y = title.top; y < title.bottom; ++y)
            for (int x = title.left; x < title.right; ++x)
            {
                COLORREF c = captured.GetPixel(origin.x + x, origin.y + y);
                // The comparison adds 1 or 0. All three channels must be below 80: (79, 79, 79)
                // counts, (80, 0, 0) does not.
                dark += GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
            }
        return dark >= 20;
    });
    // Keeps a failed capture apart from a title that was not drawn.
    ASSERT_TRUE(std::filesystem::exists(shot)) << "import could not capture the dialog";
    EXPECT_GE(dark, 20) << "the title is drawn";
}
