// The list of statement lines: the account and date filter, sorting by column, the colours of
// booked lines and negative amounts, and a caller's own statement.
#include "fibu/Bankkonto.h"
#include "fibu/ListeBankkonto.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/fibutestres.h"
#include "platform/afx/Dialog.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/listctrl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Runs the list of statement lines inside a small dialog, against rows inserted for the test. The
// fixture enters three lines for account 1200 and one for 1210, creates the dialog, and only then
// calls Init, because the data exchange ties the list control to m_list while the window is made.
// Init gets the dialog's own record, which a selection later fills. The tests change filter, order
// or statement and then compare the name column; one test also paints the window and counts
// coloured pixels per cell.
class CBankListHost : public CDialog
{
  public:
    CBankListHost() : CDialog(IDD_FIBUTEST_LISTE) {}
    CListeBankkonto m_list;
    CBankkonto m_zeile;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_FIBUTEST_LISTE, m_list); }
};

class ListeBankkonto : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so control comes
        // back here. Without this check the inserts would run on a data set that was not prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankkonto().Exists(1), 1);
        // The balances run on from 1000: 1000 - 50 = 950, 950 + 200 = 1150, 1150 - 1300 = -150.
        // Zorn is the only line with a negative balance, which the colour test relies on.
        m_meier = zeile("1200", 1, "Meier", -50, 950, "03.03.2026");
        m_abel = zeile("1200", 2, "Abel", 200, 1150, "05.03.2026");
        m_zorn = zeile("1200", 3, "Zorn", -1300, -150, "20.03.2026");
        // Shares its date with Abel, so no date bound can tell the two apart; only the account
        // filter keeps this line out.
        zeile("1210", 1, "anderes Konto", 10, 10, "05.03.2026");
        ASSERT_TRUE(m_host.CreateForRun(false));
        m_host.m_list.Init(m_host.m_zeile);
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp returned early, when there may be no window yet.
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        FibuGuiTest::TearDown();
    }
    static unsigned zeile(const char* konto, double nummer, const char* name, double betrag, double saldo,
                          const char* datum)
    {
        return fibutest::bankzeile(konto, nummer, name, betrag, saldo, datum);
    }
    std::string names()
    {
        std::string all;
        for (int i = 0; i < m_host.m_list.GetCount(); ++i)
            all += (i ? "|" : "") + m_host.m_list.GetCellText(i, 1);
        return all;
    }
    COLORREF textColour(int row, int column)
    {
        COLORREF text = CLR_DEFAULT, background = CLR_DEFAULT;
        m_host.m_list.GetItemColors(row, text, background, column);
        return text;
    }
    CBankListHost m_host;
    unsigned m_meier = 0, m_abel = 0, m_zorn = 0;
};
} // namespace

TEST_F(ListeBankkonto, TheAccountAndTheDatesChooseTheLines)
{
    CListeBankkonto& list = m_host.m_list;
    list.SetFibukonto("1200");
    EXPECT_EQ(names(), "Meier|Abel|Zorn") << "no dates: every line of the account, by number";
    // The setter takes effect without a separate reload. Meier of 03.03. drops out here, Zorn of
    // 20.03. at the next bound.
    list.SetVon(CDatum(CString("04.03.2026")));
    EXPECT_EQ(names(), "Abel|Zorn");
    list.SetBis(CDatum(CString("19.03.2026")));
    EXPECT_EQ(names(), "Abel");
    list.SetVon(CDatum());
    EXPECT_EQ(names(), "Meier|Abel") << "an empty date removes its bound";
    list.SetBis(CDatum());
    // Both date bounds are empty by now, so they cannot be the cause of an empty list. Taken as
    // SQL, the OR would be true for every row.
    list.SetFibukonto("1200' OR '1'='1");
    EXPECT_EQ(names(), "") << "the account is text, never part of the statement";
}

TEST_F(ListeBankkonto, AColumnClickedAgainTurnsTheDirectionAnotherKeepsIt)
{
    CListeBankkonto& list = m_host.m_list;
    list.SetFibukonto("1200");
    struct Step
    {
        int column;
        const char* names;
    };
    // The steps build on each other: each starts from the column and direction the one before it
    // left.
    const Step steps[] = {
        {2, "Zorn|Meier|Abel"}, // by amount ascending
        {2, "Abel|Meier|Zorn"}, // descending
        {1, "Zorn|Meier|Abel"}, // by name, still descending
        {0, "Zorn|Abel|Meier"}, // the date column sorts by number
    };
    for (const Step& s : steps)
    {
        list.SortByColumn(s.column);
        EXPECT_EQ(names(), s.names) << "column " << s.column;
    }
}

TEST_F(ListeBankkonto, BookedLinesShowOnceWithAGreenDateAndNegativeAmountsAreRed)
{
    // Two booking lines on one statement line.
    for (int i = 0; i < 2; ++i)
    {
        // A plain join with the booking lines would list Meier twice; the three names expected
        // below rule that out.
        CBuchungszeile z;
        z.Konto = "4400";
        z.IDBankkonto = int(m_meier);
        z.QuickInsert();
    }
    CListeBankkonto& list = m_host.m_list;
    list.SetFibukonto("1200");
    EXPECT_EQ(names(), "Meier|Abel|Zorn");
    // A COLORREF holds its bytes as 0x00BBGGRR, so 0x0000FF is red and 0x007800 a green of 120.
    const COLORREF green = 0x007800, red = 0x0000FF, normal = list.TextColor;
    struct Cell
    {
        int row, column;
        COLORREF colour;
    };
    const Cell cells[] = {
        {0, 0, green},  {0, 1, normal}, {0, 2, red}, {0, 3, normal}, {1, 0, normal},
        {1, 2, normal}, {2, 0, normal}, {2, 2, red}, {2, 3, red},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(textColour(c.row, c.column), c.colour) << "row " << c.row << " column " << c.column;

    // As painted: the green date in the first line's first column only, red where the amounts are.
    auto* ctrl = static_cast<wxListCtrl*>(list.GetWx());
    m_host.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(ctrl));
    const wxImage image = kvtest::renderWindow(ctrl);
    ASSERT_TRUE(image.IsOk());
    // The client area's offset within the window. GetSubItemRect answers in client coordinates,
    // while the image is measured from the window's corner, so cellAt subtracts this offset.
    const wxPoint origin = ctrl->ClientToScreen(wxPoint(0, 0)) - ctrl->GetScreenPosition();
    // The cell a pixel of the image lies in, {-1, -1} outside the rows.
    auto cellAt = [&](int x, int y) {
        for (int row = 0; row < list.GetCount(); ++row)
            for (int column = 0; column < ctrl->GetColumnCount(); ++column)
            {
                wxRect r;
                if (ctrl->GetSubItemRect(row, column, r) && r.Contains(x - origin.x, y - origin.y))
                    return std::pair(row, column);
            }
        return std::pair(-1, -1);
    };
    std::map<std::pair<int, int>, int> greenCells, redCells;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            // The margins let smoothed glyph edges count and leave out greys, whose channels are
            // equal. Green text blended half with white is about (127, 187, 127), still 60 ahead.
            if (g > r + 40 && g > b + 40)
                ++greenCells[cellAt(x, y)];
            else if (r > g + 60 && r > b + 60)
                ++redCells[cellAt(x, y)];
        }
    using CellKey = std::pair<int, int>;
    // Green outside the rows would add the key {-1, -1} and fail here too. It must be an ASSERT,
    // because begin() is dereferenced next.
    ASSERT_EQ(greenCells.size(), 1u) << "green in one cell only";
    EXPECT_EQ(greenCells.begin()->first, CellKey(0, 0));
    EXPECT_GT(greenCells.begin()->second, 5);
    // The map iterates by row, then column, so the list comes out in the order of the expected
    // one.
    std::vector<CellKey> redList;
    for (const auto& [cell, n] : redCells)
        redList.push_back(cell);
    EXPECT_EQ(redList, (std::vector<CellKey>{{0, 2}, {2, 2}, {2, 3}}));
}

TEST_F(ListeBankkonto, TheCurrentLineStaysSelectedWhileItIsListed)
{
    CListeBankkonto& list = m_host.m_list;
    list.SetFibukonto("1200");
    list.SelectRowByID(m_zorn);
    ASSERT_EQ(m_host.m_zeile.ID, m_zorn) << "selecting loads the caller's current line";
    list.SortByColumn(1);
    EXPECT_EQ(list.GetRowID(list.GetNextItem(-1, LVNI_SELECTED)), m_zorn);
    list.SetBis(CDatum(CString("10.03.2026")));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1) << "the current line is no longer listed";
}

TEST_F(ListeBankkonto, ACallersOwnStatementAddsThePurposeAndIgnoresTheDates)
{
    CListeBankkonto& list = m_host.m_list;
    list.SetVon(CDatum(CString("04.03.2026")));
    CBankkonto b;
    // Meier lies before the date set above and "anderes Konto" belongs to 1210, yet both are
    // listed; Zorn is missing only because the name has no "e".
    list.Reload(std::string("SELECT BK.*, 0 AS IDBuchung FROM ") + b.GetFullTableName() +
                " BK WHERE BK.Name LIKE '%e%' ORDER BY BK.ID");
    EXPECT_TRUE(list.HasOwnQuery());
    EXPECT_EQ(list.GetColumnCount(), 5);
    EXPECT_EQ(names(), "Meier|Abel|anderes Konto");
    EXPECT_EQ(list.GetCellText(1, 4), "Zweck Abel");
}
