/*
 * Shows a small stock table in a grid on a dialog and checks display, editing, deleting and undo
 * against the database itself. SetUp stores two articles, creates the dialog, and only then gives
 * the grid its table, columns and query and loads it. An edit travels from a wxGrid event through
 * the member bound to the column into the table row; the record's undo list brings the old values
 * back.
 */
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "gridtestres.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/MyGridCtrl.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/grid.h>

using kvafx::TestScript;

namespace
{
class CLager : public CTabelle
{
  public:
    std::string Artikel;
    int Menge = 0;
    CMoney Preis;
    CLager()
    {
        m_strTable = "lager";
        // Each entry ties a column name to the address of a member, and the letter follows the
        // member's type: i for int, S for std::string, m for CMoney.
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Artikel", &Artikel, 'S', 50, 0, 0);
        m_Felder.Add("Menge", &Menge, 'i', 10, 0, 0);
        m_Felder.Add("Preis", &Preis, 'm', 12, 2, 0);
    }
};

class CGridHost : public CDialog
{
  public:
    CGridHost() : CDialog(IDD_GRIDTEST) {}
    CMyGridCtrl m_grid;

  protected:
    // The grid is attached to its control during the data exchange, so it can be used only once
    // the dialog has been created.
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_GRIDTEST_GRID, m_grid); }
};

class MyGridCtrlTest : public kvtest::DbTest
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
        for (auto [artikel, menge] : {std::pair{"Schraube", 100}, std::pair{"Mutter", 40}})
        {
            CLager row;
            row.Artikel = artikel;
            row.Menge = menge;
            row.Preis = 0.25;
            ASSERT_NE(row.QuickInsert(false), 0u);
        }
        ASSERT_TRUE(m_host.CreateForRun(false));
        m_host.m_grid.SetTabelle(m_lager);
        m_host.m_grid.AddColumn("Artikel", 120, "Artikel");
        // The last argument is the member an edit is written through. The Artikel column above has
        // none, so edits there do not reach the database.
        m_host.m_grid.AddColumn("Menge", 60, "Menge", 2, 4, 0, &m_lager.Menge);
        m_host.m_grid.AddColumn("Preis", 80, "Preis", 2, 1, 2, &m_lager.Preis);
        // The two %s take the table name and the sort column. Sorting by Artikel puts Mutter in
        // row 1 and Schraube in row 2, which the tests rely on.
        m_host.m_grid.SetQueryString("SELECT * FROM %s ORDER BY %s", m_lager.GetFullTableName(), "Artikel");
        m_host.m_grid.LoadData();
    }
    void TearDown() override
    {
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    // A user's edit of a cell (kit numbering: row 0 holds the titles).
    void edit(int row, int column, const char* text)
    {
        wxGrid* grid = m_host.m_grid.GetGrid();
        grid->SetCellValue(row - 1, column, wxString::FromUTF8(text));
        // SetCellValue raises no change event, so one is sent by hand. ProcessEvent returns after
        // the handlers have run, so the database can be read straight away.
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row - 1, column);
        grid->GetEventHandler()->ProcessEvent(e);
    }

    CDatenbank m_db;
    CLager m_lager;
    CGridHost m_host;
};
} // namespace

TEST_F(MyGridCtrlTest, ShowsTheQueryUnderItsTitles)
{
    CMyGridCtrl& g = m_host.m_grid;
    // Two articles and the title row.
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(g.GetItemText(0, 1), "Menge");
    EXPECT_EQ(g.GetItemText(1, 0), "Mutter");
    EXPECT_EQ(g.GetItemText(2, 1), "100");
    EXPECT_EQ(g.GetItemText(2, 2), "0,25");
    EXPECT_FALSE(g.Changed());
}

TEST_F(MyGridCtrlTest, AnEditWritesTheBoundMemberAndCancelRevertsIt)
{
    // Starts from an empty undo list, so that UndoChanges below takes back just the edits made
    // here.
    m_lager.ClearUndoList();
    struct Case
    {
        int row, column;
        const char* text;
        const char* sql;
        const char* stored;
    };
    // A decimal comma is understood, 12,50 being stored as 12.50; text that is no number becomes
    // 0; and the new name in the unbound column is not stored, so its count stays 0.
    const Case cases[] = {
        {2, 1, "7", "SELECT Menge FROM lager WHERE Artikel='Schraube'", "7"},
        {1, 2, "12,50", "SELECT Preis FROM lager WHERE Artikel='Mutter'", "12.50"},
        {1, 1, "keine Zahl", "SELECT Menge FROM lager WHERE Artikel='Mutter'", "0"},
        {1, 0, "Bolzen", "SELECT COUNT(*) FROM lager WHERE Artikel='Bolzen'", "0"},
    };
    for (const Case& c : cases)
    {
        edit(c.row, c.column, c.text);
        EXPECT_EQ(value(c.sql), c.stored) << c.text;
    }
    EXPECT_TRUE(m_host.m_grid.Changed());
    EXPECT_EQ(TestScript::Text(m_host, IDOK), CString("S&peichern"));
    EXPECT_TRUE(m_host.GetDlgItem(IDCANCEL)->IsWindowEnabled());

    m_lager.UndoChanges(false);
    EXPECT_EQ(value("SELECT Menge FROM lager WHERE Artikel='Schraube'"), "100");
    EXPECT_EQ(value("SELECT Menge FROM lager WHERE Artikel='Mutter'"), "40");
    EXPECT_EQ(value("SELECT Preis FROM lager WHERE Artikel='Mutter'"), "0.25");
}

TEST_F(MyGridCtrlTest, DeletesTheSelectedRowsAfterTheQuestion)
{
    m_lager.ClearUndoList();
    // Has to come before the deletion, since a change would otherwise relabel the OK button as in
    // the test above.
    m_host.m_grid.DoNotSetSpeichernAbbrechen();
    m_host.m_grid.SetSelectedRange(2, 0, 2, 2);
    TestScript::OnMessageBox(IDNO, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    EXPECT_EQ(m_host.m_grid.DeleteSelected(), 0);
    // Selected anew, so the second try does not depend on what the refused one left selected.
    m_host.m_grid.SetSelectedRange(2, 0, 2, 2);
    TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    EXPECT_EQ(m_host.m_grid.DeleteSelected(), 1);
    // The title row and the one remaining article.
    EXPECT_EQ(m_host.m_grid.GetRowCount(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM lager"), "1");
    EXPECT_TRUE(m_host.m_grid.Changed());
    EXPECT_EQ(TestScript::Text(m_host, IDOK), CString("OK")) << "this grid's owner has no buttons to relabel";
    m_lager.UndoChanges(false);
    EXPECT_EQ(value("SELECT COUNT(*) FROM lager"), "2");
}
