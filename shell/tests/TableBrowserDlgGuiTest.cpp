// The table browser as it paints itself: the rows of a table held in memory, every
// second row on grey.
#include "platform/afx/Script.h"
#include "platform/win/WinApp.h"
#include "shell/TableBrowserDlg.h"
#include "shell/ToolsRes.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/window.h>

#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// The colours down one pixel column of a window as it paints itself now.
std::vector<wxColour> paintedColumn(wxWindow* w, int x)
{
    // The loop also checks x against the width, so a column outside the image gives an empty
    // vector instead of a read past its edge.
    const wxImage image = kvtest::renderWindow(w);
    std::vector<wxColour> column;
    for (int y = 0; y < image.GetHeight() && x < image.GetWidth(); ++y)
        column.emplace_back(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    return column;
}

// top stays at -1 and height at 0 when the colour doesn't occur.
struct Band
{
    int top = -1, height = 0;
};
// The first run of pixels of the colour (and how many runs there are).
Band firstBand(const std::vector<wxColour>& column, const wxColour& colour, int* runs)
{
    Band band;
    *runs = 0;
    // A run begins where a pixel has the colour and the one above it doesn't, or at y 0. Only
    // pixels of the first run go into the band; later runs just raise the count. White, grey,
    // grey, white, grey gives top 1, height 2 and 2 runs.
    for (size_t y = 0; y < column.size(); ++y)
    {
        const bool in = column[y] == colour;
        if (in && (y == 0 || column[y - 1] != colour))
            ++*runs;
        if (in && *runs == 1)
        {
            if (band.top < 0)
                band.top = int(y);
            ++band.height;
        }
    }
    return band;
}
} // namespace

TEST(TableBrowserDlg, ShowsTheTableWithTheSecondRowOnGrey)
{
    CWinApp app("korvane desk");
    CTableBrowserDlg dlg;
    dlg.m_Table.AddColumnEx(0, 0, CVal::T_TEXT, "a", "Erste", 90, -1, 0);
    dlg.m_Table.AddColumnEx(0, 0, CVal::T_TEXT, "b", "Zweite", 90, -1, 0);
    dlg.m_Table.AddColumnEx(0, 0, CVal::T_TEXT, "c", "Dritte", 90, -1, 0);
    // Each cell joins the column key and the row text, so the second row holds a2, b2 and c2.
    for (const char* r : {"1", "2"})
    {
        CTableRow* row = dlg.m_Table.AddRow(0, false);
        for (const char* column : {"a", "b", "c"})
            row->AddCell((std::string(column) + r).c_str());
    }
    // The checks run inside DoModal and the click on OK at their end closes the dialog. They look
    // at the grey twice: first as the list reports it, then in the pixels it paints.
    TestScript::OnDialog(IDD_TABLEBROWSER, [](CDialog& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Tabellenbrowser"));
        auto& browser = static_cast<CTableBrowserDlg&>(d);
        CXListCtrl& list = browser.m_List;
        ASSERT_EQ(list.GetItemCount(), 2);
        ASSERT_EQ(list.GetColumnCount(), 3);
        EXPECT_EQ(list.GetItemText(1, 2), CString("c2"));
        COLORREF text = 0, background = 0;
        // The first row may have no colours of its own or have some other background; both are
        // right.
        EXPECT_TRUE(!list.GetItemColors(0, text, background) || background != RGB(222, 222, 222));
        EXPECT_TRUE(list.GetItemColors(1, text, background));
        EXPECT_EQ(background, RGB(222, 222, 222));
        d.ShowWindow(SW_SHOW);
        ASSERT_TRUE(kvtest::waitForPainted(d.GetWx()));
        // Inside the first column, right of its short texts.
        const int x = 60;
        const wxColour grey(222, 222, 222);
        Band band;
        int runs = 0;
        std::vector<wxColour> column;
        // Paints afresh on each try and leaves its findings in column, band and runs for the
        // checks below. A band of 4 pixels or less doesn't count, so a thin grey line isn't taken
        // for the row.
        auto look = [&] {
            column = paintedColumn(list.GetWx(), x);
            band = firstBand(column, grey, &runs);
            return band.height > 4;
        };
        KV_ASSERT_SOON(look()) << "one row on grey";
        EXPECT_EQ(runs, 1) << "only the second row is grey";
        // The first row is looked for in the stretch of equal height right above the band: with
        // top 50 and height 20 these are the pixels 30 to 49. This check keeps the index from
        // falling below 0.
        ASSERT_GE(band.top, band.height);
        int plain = 0;
        // Counts nearly white pixels. More than half is enough, over 10 of 20, so a separating
        // line doesn't fail the test.
        for (int y = band.top - band.height; y < band.top; ++y)
            plain += column[size_t(y)] != grey && column[size_t(y)].Red() > 240 ? 1 : 0;
        EXPECT_GT(plain, band.height / 2) << "the first row above it is not grey";
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}
