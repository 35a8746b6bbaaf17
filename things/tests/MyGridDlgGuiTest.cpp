// The grid dialog over a real table: keeping and reverting edits, and the message to the window
// that opened the grid.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "shell/resource.h"
#include "shell/tests/LagerDb.h"
#include "testsupport/GuiEnvironment.h"
#include "things/MyGridDlg.h"
#include "things/MyGridDlgRes.h"

#include <gtest/gtest.h>

#include <wx/grid.h>

#include <cstdlib>
#include <string>

namespace
{
// The window that opens the grid dialog and counts its messages.
class COpener : public CDialog
{
  public:
    // The template only supplies a real window; the tests use nothing of it but the message map
    // below.
    COpener() : CDialog(IDD_LISTDLG, nullptr) {}
    // Set back to 0 before each case of the table test, so it counts the messages of one grid
    // dialog.
    int m_changed = 0;

  protected:
    LRESULT OnGridChanged(WPARAM, LPARAM)
    {
        ++m_changed;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// The message reaches the counter only through this map; without the entry m_changed would stay 0
// and the cases that expect 1 would fail.
BEGIN_MESSAGE_MAP(COpener, CDialog)
ON_MESSAGE(WM_MYGRID_CHANGED, OnGridChanged)
END_MESSAGE_MAP()

class MyGridDlgTest : public LagerDbTest
{
  protected:
    void SetUp() override
    {
        LagerDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for before a window is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(m_opener.CreateForRun(false));
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has returned early, and then the opener has no window.
        if (m_opener.GetSafeHwnd())
            m_opener.DestroyWindow();
        LagerDbTest::TearDown();
    }
    // Reads the quantity through a fresh CLager, so the answer is what the database holds and not
    // what m_lager or the grid has in memory. A failed query, a missing row and an SQL NULL give
    // -1, which no case expects.
    int menge(const char* artikel)
    {
        CLager probe;
        MYSQL_RES* res =
            probe.NewQuery("SELECT Menge FROM %s WHERE Artikel='%s'", probe.GetFullTableName(), artikel);
        MYSQL_ROW row = res ? probe.FetchRow(res) : nullptr;
        // Converted before the result is freed, because the row belongs to the result.
        int value = row && row[0] ? std::atoi(row[0]) : -1;
        if (res)
            probe.FreeResult(res);
        return value;
    }
    // Artikel becomes column 0 and Menge column 1, the numbers the tests use to read and edit
    // cells. The Menge column receives the address of a field in m_lager, a fixture member that
    // outlives the dialogs of the test bodies.
    void fillGrid(CMyGridDlg& dlg)
    {
        dlg.SetTitle("Lagerbestand");
        dlg.m_Grid.SetTabelle(m_lager);
        dlg.m_Grid.AddColumn("Artikel", 120, "Artikel");
        dlg.m_Grid.AddColumn("Menge", 60, "Menge", 2, 4, 0, &m_lager.Menge);
        dlg.SetQueryString("SELECT * FROM %s ORDER BY %s", m_lager.GetFullTableName(), "Artikel");
        dlg.LoadData();
        dlg.ShowWindow(SW_SHOW);
        // A window hidden before the server has mapped it would come back with the late map.
        EXPECT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    }
    // A user's edit of a cell (grid rows below the title row).
    void edit(CMyGridDlg& dlg, int row, int column, const char* text)
    {
        wxGrid* grid = dlg.m_Grid.GetGrid();
        // SetCellValue changes the text without raising an event, so the change event is built by
        // hand. wxGrid does not count the title row: row 3 of the dialog is row 2 here.
        grid->SetCellValue(row - 1, column, wxString::FromUTF8(text));
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row - 1, column);
        grid->GetEventHandler()->ProcessEvent(e);
    }

    COpener m_opener;
};
} // namespace

TEST_F(MyGridDlgTest, GridKeepsOrRevertsEditsAndTellsTheOpener)
{
    struct Case
    {
        const char* name;
        bool withParent;
        bool edit;
        bool keep;
        // 1 only when an edit was kept; saving without an edit gives 2, the same as cancelling.
        int result;
        // An edit is reported once whether it is kept or reverted.
        int messages;
        // Quantity read back from the database after the dialog has ended.
        int stored;
    };
    const Case cases[] = {
        {"keep without edits", true, false, true, 2, 0, 100},
        {"keep after an edit", true, true, true, 1, 1, 5},
        {"revert after an edit", true, true, false, 2, 1, 100},
        {"revert without edits", true, false, false, 2, 0, 100},
        {"no opener: nothing posted", false, true, false, 2, 0, 100},
    };
    for (const Case& c : cases)
    {
        // The kept edit of the second case leaves 5 in the table, so each case sets the quantity
        // back to 100.
        CLager reset;
        reset.Execute("UPDATE " + std::string(reset.GetFullTableName()) +
                      " SET Menge=100 WHERE Artikel='Schraube'");
        ASSERT_EQ(menge("Schraube"), 100) << c.name;
        // The cases share m_lager, so undo entries of one case must not be there when the next one
        // reverts.
        m_lager.ClearUndoList();
        m_opener.m_changed = 0;

        CMyGridDlg dlg(c.withParent ? &m_opener : nullptr);
        if (!c.withParent)
        {
            ASSERT_TRUE(dlg.Create(IDD_MYGRIDDLG, nullptr)) << c.name;
        }
        fillGrid(dlg);
        // Row 0 is the title row; sorted by name, Schraube is the third article.
        EXPECT_EQ(dlg.m_Grid.GetItemText(3, 0), "Schraube") << c.name;
        if (c.edit)
            edit(dlg, 3, 1, "5");
        if (c.keep)
            kvafx::TestScript::Click(dlg, IDC_MYGRID_SPEICHERN);
        else
            kvafx::TestScript::Click(dlg, IDCANCEL);
        EXPECT_FALSE(dlg.IsWindowVisible()) << c.name << ": ending the dialog hides it";
        // That it does not come back can only be seen after a fixed wait.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_FALSE(dlg.IsWindowVisible()) << c.name << ": and it stays hidden";
        EXPECT_EQ(dlg.GetResult(), c.result) << c.name;
        EXPECT_EQ(m_opener.m_changed, c.messages) << c.name;
        EXPECT_EQ(menge("Schraube"), c.stored) << c.name;
    }
}

TEST_F(MyGridDlgTest, GridEnterDoesNotCloseAndLongQueriesArriveWhole)
{
    CMyGridDlg dlg(&m_opener);
    fillGrid(dlg);
    kvafx::TestScript::PressKey(dlg, VK_RETURN);
    // That it does not close can only be seen after a fixed wait.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "Enter does not close the grid";

    // Blanks mean nothing to SQL but make the text long enough for a cut to show in its length.
    const std::string where(150, ' ');
    dlg.SetQueryString("SELECT * FROM %s WHERE Menge > %d%s ORDER BY Artikel", m_lager.GetFullTableName(), 10,
                       where.c_str());
    // The literal is the format without its %s places and with %d already written as 10; the
    // lengths of the table name and the blanks are added to it.
    EXPECT_EQ(dlg.m_Grid.GetQuerystring().size(),
              std::string("SELECT * FROM  WHERE Menge > 10 ORDER BY Artikel").size() +
                  std::string(m_lager.GetFullTableName()).size() + where.size());
    // Formatting turns %% into a single %. A second pass would take that % for the start of a
    // conversion and spoil the pattern.
    dlg.SetQueryString("SELECT * FROM %s WHERE Artikel LIKE 'D%%'", m_lager.GetFullTableName());
    EXPECT_NE(dlg.m_Grid.GetQuerystring().find("LIKE 'D%'"), std::string::npos)
        << "the text is formatted once only";
    dlg.LoadData();
    EXPECT_EQ(dlg.m_Grid.GetRowCount(), 2) << "the title row and the one article starting with D";
}
