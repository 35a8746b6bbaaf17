// The list dialog and the grid dialog over a real table: hiding instead of closing, the close
// icon keeping its distance to the right edge, keeping and reverting grid edits, and the
// message to the window that opened the grid.
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "platform/afx/Script.h"
#include "shell/ListDlg.h"
#include "shell/MyGridDlg.h"
#include "shell/resource.h"
#include "platform/image/Image.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/window.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace
{
class CLager : public CTabelle
{
  public:
    std::string Artikel;
    int Menge = 0;
    CLager()
    {
        m_strTable = "lager";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Artikel", &Artikel, 'S', 50, 0, 0);
        m_Felder.Add("Menge", &Menge, 'i', 10, 0, 0);
    }
};

// The window that opens the grid dialog and counts its messages.
class COpener : public CDialog
{
  public:
    COpener() : CDialog(IDD_LISTDLG, nullptr) {}
    int m_changed = 0;

  protected:
    LRESULT OnGridChanged(WPARAM, LPARAM)
    {
        ++m_changed;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COpener, CDialog)
ON_MESSAGE(WM_MYGRID_CHANGED, OnGridChanged)
END_MESSAGE_MAP()

class ListGridDlgTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        ASSERT_EQ(m_lager.Exists(1), 1);
        for (auto [artikel, menge] :
             {std::pair{"Schraube", 100}, std::pair{"Mutter", 40}, std::pair{"Dübel", 7}})
        {
            CLager row;
            row.Artikel = artikel;
            row.Menge = menge;
            ASSERT_NE(row.QuickInsert(false), 0u);
        }
        ASSERT_TRUE(m_opener.CreateForRun(false));
    }
    void TearDown() override
    {
        if (m_opener.GetSafeHwnd())
            m_opener.DestroyWindow();
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    int menge(const char* artikel)
    {
        CLager probe;
        MYSQL_RES* res =
            probe.NewQuery("SELECT Menge FROM %s WHERE Artikel='%s'", probe.GetFullTableName(), artikel);
        MYSQL_ROW row = res ? probe.FetchRow(res) : nullptr;
        int value = row && row[0] ? std::atoi(row[0]) : -1;
        if (res)
            probe.FreeResult(res);
        return value;
    }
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
        grid->SetCellValue(row - 1, column, wxString::FromUTF8(text));
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row - 1, column);
        grid->GetEventHandler()->ProcessEvent(e);
    }

    CDatenbank m_db;
    CLager m_lager;
    COpener m_opener;
};
} // namespace

TEST_F(ListGridDlgTest, ListDialogHidesInsteadOfClosingAndKeepsItsContent)
{
    CListDlg dlg(&m_opener);
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr) << "the window is made at once";
    EXPECT_FALSE(dlg.IsWindowVisible()) << "and stays hidden until the caller shows it";
    dlg.m_Title.SetFont("Arial", 12, FW_BOLD);
    dlg.m_Title.SetText("Historie von Müller");
    dlg.m_List.SetTabelle(m_lager);
    dlg.m_List.AddColumn("Artikel", 120, "Artikel", 0, 0);
    dlg.m_List.SetQueryString("SELECT * FROM %s ORDER BY Artikel", m_lager.GetFullTableName());
    dlg.m_List.LoadData();
    struct Case
    {
        const char* how;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Escape", [&] { kvafx::TestScript::PressKey(dlg, VK_ESCAPE); }},
        {"Enter", [&] { kvafx::TestScript::PressKey(dlg, VK_RETURN); }},
        {"close icon",
         [&] {
             // A click on the icon, as the mouse gives it.
             wxWindow* icon = dlg.GetDlgItem(IDC_LISTDLG_SCHLIESSEN)->GetWx();
             wxMouseEvent down(wxEVT_LEFT_DOWN);
             down.SetEventObject(icon);
             icon->GetEventHandler()->ProcessEvent(down);
         }},
    };
    for (const Case& c : cases)
    {
        dlg.ShowWindow(SW_SHOW);
        ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx())) << c.how;
        ASSERT_TRUE(dlg.IsWindowVisible()) << c.how;
        c.close();
        kvtest::waitFor([&] { return !dlg.IsWindowVisible(); });
        EXPECT_FALSE(dlg.IsWindowVisible()) << c.how << " hides the window";
        ASSERT_NE(dlg.GetSafeHwnd(), nullptr) << c.how << " does not destroy it";
    }
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(dlg.m_List.GetCount(), 3) << "shown again with the same rows";
    EXPECT_EQ(dlg.m_List.GetCellText(0, 0), "Dübel");
    EXPECT_EQ(dlg.m_Title.Str(), "Historie von Müller");
}

TEST_F(ListGridDlgTest, ListDialogResizeKeepsTheCloseIconAtTheRightAndFillsTheList)
{
    CListDlg dlg(&m_opener);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    auto clientRect = [&](int id) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    };
    for (CSize size : {CSize(600, 400), CSize(700, 450), CSize(520, 380)})
    {
        dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        CRect client;
        // The layout follows the new size once the size event has come.
        kvtest::waitFor([&] {
            dlg.GetClientRect(&client);
            const CRect list = clientRect(IDC_LISTDLG_LISTE);
            return dlg.GetWx()->GetSize() == wxSize(size.cx, size.cy) && list.right == client.right &&
                   list.bottom == client.bottom;
        });
        dlg.GetClientRect(&client);
        CRect icon = clientRect(IDC_LISTDLG_SCHLIESSEN);
        CRect list = clientRect(IDC_LISTDLG_LISTE);
        EXPECT_EQ(list.left, 7) << size.cx;
        EXPECT_EQ(list.top, 50) << size.cx;
        EXPECT_EQ(list.right, client.right) << size.cx;
        EXPECT_EQ(list.bottom, client.bottom) << size.cx;
        static int distance = -1;
        if (distance < 0)
            distance = client.right - icon.right;
        EXPECT_EQ(client.right - icon.right, distance) << "the icon keeps its distance at width " << size.cx;
    }
}

TEST_F(ListGridDlgTest, GridKeepsOrRevertsEditsAndTellsTheOpener)
{
    struct Case
    {
        const char* name;
        bool withParent;
        bool edit;
        bool keep;
        int result;
        int messages;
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
        CLager reset;
        reset.Execute("UPDATE " + std::string(reset.GetFullTableName()) +
                      " SET Menge=100 WHERE Artikel='Schraube'");
        ASSERT_EQ(menge("Schraube"), 100) << c.name;
        m_lager.ClearUndoList();
        m_opener.m_changed = 0;

        CMyGridDlg dlg(c.withParent ? &m_opener : nullptr);
        if (!c.withParent)
        {
            ASSERT_TRUE(dlg.Create(IDD_MYGRIDDLG, nullptr)) << c.name;
        }
        fillGrid(dlg);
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

TEST_F(ListGridDlgTest, GridEnterDoesNotCloseAndLongQueriesArriveWhole)
{
    CMyGridDlg dlg(&m_opener);
    fillGrid(dlg);
    kvafx::TestScript::PressKey(dlg, VK_RETURN);
    // That it does not close can only be seen after a fixed wait.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "Enter does not close the grid";

    const std::string where(150, ' ');
    dlg.SetQueryString("SELECT * FROM %s WHERE Menge > %d%s ORDER BY Artikel", m_lager.GetFullTableName(), 10,
                       where.c_str());
    EXPECT_EQ(dlg.m_Grid.GetQuerystring().size(),
              std::string("SELECT * FROM  WHERE Menge > 10 ORDER BY Artikel").size() +
                  std::string(m_lager.GetFullTableName()).size() + where.size());
    dlg.SetQueryString("SELECT * FROM %s WHERE Artikel LIKE 'D%%'", m_lager.GetFullTableName());
    EXPECT_NE(dlg.m_Grid.GetQuerystring().find("LIKE 'D%'"), std::string::npos)
        << "the text is formatted once only";
    dlg.LoadData();
    EXPECT_EQ(dlg.m_Grid.GetRowCount(), 2) << "the title row and the one article starting with D";
}

// The list dialog as the X server shows it.
TEST_F(ListGridDlgTest, ScreenshotOfTheListDialog)
{
    CListDlg dlg(&m_opener);
    dlg.m_Title.SetFont("Arial", 14, FW_BOLD);
    dlg.m_Title.SetText("Historie von Müller");
    dlg.m_List.SetTabelle(m_lager);
    dlg.m_List.AddColumn("Artikel", 160, "Artikel", 0, 0);
    dlg.m_List.AddColumn("Menge", 80, "Menge", 1, 4);
    dlg.m_List.SetQueryString("SELECT * FROM %s ORDER BY Artikel", m_lager.GetFullTableName());
    dlg.m_List.LoadData();
    dlg.SetWindowText("Liste korvane");
    dlg.SetWindowPos(nullptr, 20, 20, 560, 330, SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(kvtest::waitForPainted(dlg.GetWx()));
    const std::filesystem::path artefacts = std::filesystem::path(KV_BINARY_DIR) / "test-artifacts";
    std::filesystem::create_directories(artefacts);
    const std::filesystem::path shot = artefacts / "listdlg.png";
    const std::string cmd = "import -window 'Liste korvane' '" + shot.string() + "' >/dev/null 2>&1";
    // On a busy machine the server may show the window a moment later: capture until the
    // title's dark letters are there.
    CRect title;
    dlg.m_Title.GetWindowRect(&title);
    dlg.ScreenToClient(&title);
    const wxPoint origin = dlg.GetWx()->ClientToScreen(wxPoint(0, 0)) - dlg.GetWx()->GetScreenPosition();
    CImage captured;
    int dark = 0;
    kvtest::waitFor([&] {
        std::filesystem::remove(shot);
        if (std::system(cmd.c_str()) != 0 || !captured.Load(shot.c_str()))
            return false;
        dark = 0;
        for (int y = title.top; y < title.bottom; ++y)
            for (int x = title.left; x < title.right; ++x)
            {
                COLORREF c = captured.GetPixel(origin.x + x, origin.y + y);
                dark += GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80;
            }
        return dark >= 20;
    });
    ASSERT_TRUE(std::filesystem::exists(shot)) << "import could not capture the dialog";
    EXPECT_GE(dark, 20) << "the title is drawn";
}
