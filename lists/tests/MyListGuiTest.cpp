/*
 * Tests the list control against a real database table: what it shows, sorts, selects, deletes,
 * colours and copies. The fixture opens the database, fills a small customer table and binds one
 * record object to a list inside a dialog. A test then sets a query, loads it and compares the
 * cells, the bound record and the IDs reported to the dialog. The paging tests add 5000 rows to
 * that fixture and check that rows are fetched in pages while selecting and deleting go by ID.
 * Message boxes are answered by a script, which has to be set up before the call that opens them.
 */
#include "core/DataServer.h"
#include "core/Datenbank.h"
#include "core/Escape.h"
#include "lists/ListSortOrder.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Menu.h"
#include "platform/afxbase/Clipboard.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Script.h"
#include "platform/win/WinApp.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

using kvafx::TestScript;

namespace
{
// The record class of the test table. Each m_Felder.Add ties a column to the member that receives
// its value, so selecting a row in the list can fill this object. Name comes second, after ID, and
// the paging test reads it as top[1].
class CKunde : public CTabelle
{
  public:
    std::string Name;
    CMoney Betrag;
    CDatum Datum;
    // Picks the row's colours: 0 means the control's own, 1 the first pair given to AddRowCol, 2
    // the second.
    int RowCol = 0;
    CKunde()
    {
        m_strTable = "kunde";
        m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
        m_Felder.Add("Name", &Name, 'S', 50, 0, 1);
        m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 0);
        m_Felder.Add("Datum", &Datum, 'D', 0, 0, 0);
        m_Felder.Add("RowCol", &RowCol, 'i', 2, 0, 0);
    }
};

// Notes the ID of each row the list reports as selected, so tests can check how often and in which
// order the owner is told.
class CListDialog : public CDialog
{
  public:
    CListDialog() : CDialog(IDD_LISTTEST) {}
    CMyList m_list;
    std::vector<unsigned> m_changedIDs;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LISTTEST_LIST, m_list); }
    // The notification also comes when a row loses its selection, so only changes to the selected
    // state are noted. The ID is read from the bound record, which means the list has to load the
    // row before it notifies.
    void OnItemChanged(NMHDR* hdr, LRESULT*)
    {
        auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
        if (nm->uNewState & LVIS_SELECTED)
            m_changedIDs.push_back(m_list.GetTabelle()->ID);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListDialog, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LISTTEST_LIST, OnItemChanged)
END_MESSAGE_MAP()

// An owner that takes the right click on its list itself.
class COwnRightClickDialog : public CDialog
{
  public:
    COwnRightClickDialog() : CDialog(IDD_LISTTEST) {}
    CMyList m_list;
    int m_rightClicks = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LISTTEST_LIST, m_list); }
    void OnRightClick(NMHDR*, LRESULT*) { ++m_rightClicks; }
    DECLARE_MESSAGE_MAP()
};

// This entry is all that sets this dialog apart from an owner without a handler. With it, the
// right click belongs to the owner and the list must not open its own menu.
BEGIN_MESSAGE_MAP(COwnRightClickDialog, CDialog)
ON_NOTIFY(NM_RCLICK, IDC_LISTTEST_LIST, OnRightClick)
END_MESSAGE_MAP()

class MyListTest : public kvtest::DbTest
{
  protected:
    void SetUp() override
    {
        kvtest::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The database has to be open and set as the current one before m_kunde asks for its
        // table.
        m_db.m_strName = databaseName();
        ASSERT_EQ(m_db.OpenDatabase(connection()), 1);
        SetDatabasePointer(&m_db, nullptr);
        ASSERT_EQ(m_kunde.Exists(1), 1);
        // The counter gives each row its own values: amounts from 1234.50 to 1242.50, dates from 1
        // to 9 March, and RowCol 0, 1, 2 in turn. "%n Test" is number 5 and so has 1.239,50 and
        // 06.03.2026.
        int i = 0;
        // Names chosen to tell literal matching from patterns: "100%" against "1000", "A_B"
        // against "AxB", "%n" against a plain n, besides an apostrophe, a backslash and an umlaut.
        for (const char* name :
             {"O'Brien", "100% Bio", "1000 Kerzen", "A_B", "AxB", "%n Test", "nTest", "C:\\Daten", "Müller"})
        {
            CKunde row;
            row.Name = name;
            row.Betrag = 1234.5 + i;
            row.Datum = 20260301L + i;
            row.RowCol = i % 3;
            ASSERT_NE(row.QuickInsert(), 0u) << name;
            // Tests look up IDs by name here and need not rely on the order of insertion.
            m_ids[name] = row.ID;
            ++i;
        }
        ASSERT_TRUE(m_dlg.CreateForRun(false));
        // The list works on this one record object, so m_kunde holds the selected row in all tests
        // below.
        m_dlg.m_list.SetTabelle(m_kunde);
        m_dlg.m_list.AddColumn("Name", 120, "Name", 0, 0);
        m_dlg.m_list.AddColumn("Betrag", 80, "Betrag", 1, 1, 2);
        m_dlg.m_list.AddColumn("Datum", 80, "Datum", 0, 2);
    }
    void TearDown() override
    {
        // The window exists only if SetUp got that far. It goes before the database pointer is
        // cleared, because the list takes its cells from a result set of that database.
        if (m_dlg.GetSafeHwnd())
            m_dlg.DestroyWindow();
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
    // The order goes into the statement as it stands and has to be valid after ORDER BY, such as
    // "Name" or "Betrag DESC".
    void load(const std::string& order)
    {
        m_dlg.m_list.SetQueryString("SELECT * FROM %s ORDER BY %s", m_kunde.GetFullTableName(),
                                    order.c_str());
        m_dlg.m_list.LoadData();
    }
    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_dlg.m_list.GetCount(); ++i)
            out.push_back(m_dlg.m_list.GetCellText(i, 0));
        return out;
    }

    CDatenbank m_db;
    CKunde m_kunde;
    CListDialog m_dlg;
    std::map<std::string, unsigned> m_ids;
};
} // namespace

TEST_F(MyListTest, ShowsTheRowsOfItsQuerySortedByTheClickedColumn)
{
    // One sort text per column, then the fallback for columns without one, then the order to start
    // with.
    CListSortOrder order({"Name", "Betrag", "Datum"}, "ID", "Name");
    load(order.Get());
    ASSERT_EQ(m_dlg.m_list.GetCount(), 9);
    EXPECT_EQ(m_dlg.m_list.GetItemCount(), 9) << "the control holds no rows, only their number";
    EXPECT_EQ(names().front(), "%n Test");
    EXPECT_EQ(m_dlg.m_list.GetItemText(0, 0), "%n Test") << "cells come from the result set on demand";
    EXPECT_EQ(m_dlg.m_list.GetCellText(0, 1), "1.239,50");
    EXPECT_EQ(m_dlg.m_list.GetCellText(0, 2), "06.03.2026");

    // Click both changes the stored order and returns it, so its result can go straight into the
    // query. Ascending by amount starts with "O'Brien" at 1234.50, descending with "Müller" at
    // 1242.50.
    load(order.Click(1));
    EXPECT_EQ(order.Get(), "Betrag");
    EXPECT_EQ(names().front(), "O'Brien");
    load(order.Click(1));
    EXPECT_EQ(order.Get(), "Betrag DESC");
    EXPECT_EQ(names().front(), "Müller");
    EXPECT_EQ(order.Click(1), "Betrag") << "a third click sorts ascending again";
    // This click turns the amount to descending again. The next check therefore shows that a new
    // column does not take over the direction of the old one.
    order.Click(1);
    EXPECT_EQ(order.Click(0), "Name") << "another column starts ascending";
    EXPECT_EQ(order.Click(7), "ID") << "a column without a sort text takes the fallback";
}

TEST(ListSortOrder, ARememberedOrderIsTakenOnlyWhenItIsOneOfTheListsOwn)
{
    struct Case
    {
        const char* remembered;
        bool taken;
        const char* order;
    };
    // A remembered text counts if it is one of the columns' sort texts or the fallback, with or
    // without DESC. Otherwise Restore returns false and the starting order stays. This matters
    // because the text ends up in ORDER BY.
    const Case cases[] = {
        {"Betrag DESC", true, "Betrag DESC"}, {"Datum", true, "Datum"},
        {"ID DESC", true, "ID DESC"},         {"Name; DROP TABLE kunde", false, "Name"},
        {"(SELECT 1)", false, "Name"},        {"", false, "Name"},
    };
    for (const Case& c : cases)
    {
        CListSortOrder order({"Name", "Betrag", "Datum"}, "ID", "Name");
        EXPECT_EQ(order.Restore(c.remembered), c.taken) << c.remembered;
        EXPECT_EQ(order.Get(), c.order) << c.remembered;
    }
}

TEST_F(MyListTest, SelectsByIDLoadsTheRowAndTellsTheOwnerAtOnce)
{
    load("Name");
    // By name the rows run "%n Test", "100% Bio", "1000 Kerzen", "A_B", "AxB", "C:\Daten",
    // "Müller", "nTest", "O'Brien", which puts "Müller" at index 6 and "O'Brien" at 8.
    EXPECT_TRUE(m_dlg.m_list.SelectRowByID(m_ids["Müller"]));
    EXPECT_EQ(m_kunde.Name, "Müller") << "the bound table holds the selected row";
    EXPECT_EQ(m_dlg.m_changedIDs, std::vector<unsigned>{m_ids["Müller"]});
    EXPECT_EQ(m_dlg.m_list.GetFirstSelectedItem(), 6);
    // Each call moves on to the next marked row, and 0 marks the end. With one row marked, the
    // second call already returns 0.
    EXPECT_EQ(m_dlg.m_list.GetNextSelectedID(), m_ids["Müller"]);
    EXPECT_EQ(m_dlg.m_list.GetNextSelectedID(), 0u);
    EXPECT_EQ(m_dlg.m_list.GetWhereStringWithSelectedIDs(), "ID=" + std::to_string(m_ids["Müller"]) + " ");
    EXPECT_TRUE(m_dlg.m_list.SelectRow(8));
    EXPECT_FALSE(m_dlg.m_list.SelectNextRow()) << "the last row does not wrap";
    EXPECT_EQ(m_kunde.Name, "O'Brien");

    // A failed search does not keep the old selection: no row is marked and the bound record is
    // reset to ID 0, so later code cannot act on the row selected before.
    EXPECT_FALSE(m_dlg.m_list.SelectRowByID(99999));
    EXPECT_EQ(m_dlg.m_list.GetFirstSelectedItem(), -1) << "an id not shown clears the selection";
    EXPECT_EQ(m_kunde.ID, 0u);

    m_dlg.m_list.SelectFirstRow();
    EXPECT_TRUE(m_dlg.m_list.SelectNextRow());
    EXPECT_EQ(m_dlg.m_list.GetFirstSelectedItem(), 1);
}

TEST_F(MyListTest, DeletesTheMarkedRowsAfterTheQuestionAndUndoBringsThemBack)
{
    load("Name");
    // The undo list starts empty, so the undo at the end brings back just what this test deletes.
    m_kunde.ClearUndoList();
    m_dlg.m_list.SelectRowByID(m_ids["AxB"]);
    // The answer is set beforehand, because DeleteSelected does not return until its question is
    // answered.
    TestScript::OnMessageBox(IDNO, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    EXPECT_EQ(m_dlg.m_list.DeleteSelected(true), 0);
    EXPECT_EQ(m_dlg.m_list.GetCount(), 9) << "No keeps the rows";

    m_dlg.m_list.SelectRowByID(m_ids["AxB"]);
    TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    EXPECT_EQ(m_dlg.m_list.DeleteSelected(true), 1);
    EXPECT_EQ(m_dlg.m_list.GetCount(), 8);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde WHERE Name='AxB'"), "0");
    // After a deletion the owner's OK button reads "S&peichern" and Cancel is enabled, so the user
    // can keep or drop the change.
    EXPECT_EQ(TestScript::Text(m_dlg, IDOK), CString("S&peichern"));
    EXPECT_TRUE(m_dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());

    // Undo puts the row back into the table only. The list keeps its own result and shows the row
    // after the next load.
    m_kunde.UndoChanges(false);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde WHERE Name='AxB'"), "1");
    m_dlg.m_list.LoadData();
    EXPECT_EQ(m_dlg.m_list.GetCount(), 9);
}

TEST_F(MyListTest, ASearchTextMatchesOnlyItselfInLikePatterns)
{
    struct Case
    {
        const char* search;
        std::vector<std::string> found;
    };
    // Each search text would go wrong if taken as a pattern or as SQL: "A_" would also find "AxB",
    // "100%" also "1000 Kerzen", and "%n" any name with an n in it. The last one would end the
    // literal, and it has to find nothing.
    const Case cases[] = {
        {"O'", {"O'Brien"}}, {"100%", {"100% Bio"}},  {"A_", {"A_B"}},
        {"%n", {"%n Test"}}, {"C:\\", {"C:\\Daten"}}, {"'; DELETE FROM kunde; --", {}},
    };
    for (const Case& c : cases)
    {
        // The escaped text is an argument of the format, so its percent signs are not format
        // codes. Formatting halves the four percent signs at the end; however many remain, LIKE
        // treats them as one wildcard for the rest of the name.
        m_dlg.m_list.SetQueryString("SELECT * FROM %s WHERE Name LIKE '%s%%%%' ORDER BY Name",
                                    m_kunde.GetFullTableName(), EscapeLike(c.search).c_str());
        m_dlg.m_list.LoadData();
        EXPECT_EQ(names(), c.found) << c.search;
    }
    // All nine rows are left, so the DELETE inside the search text was only compared and not run.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "9");
}

TEST_F(MyListTest, TheControlPaintsEachRowInTheColoursItsDataChooses)
{
    // Ordered by ID the rows come in the order of insertion, which makes row n carry RowCol n % 3.
    load("ID");
    // Colours can be given in two forms that order their bytes differently. The text form is red,
    // green, blue, so "FF0000" is RGB(255, 0, 0). The numeric form is a COLORREF with red in the
    // lowest byte, so 0x0000FF in the next call is the same red.
    m_dlg.m_list.AddRowCol(std::string("FF0000"), std::string("00FF80"));
    m_dlg.m_list.AddRowCol(0x0000FF, 0xEEEEEE);
    m_dlg.m_list.TextColor = 0x101010;
    m_dlg.m_list.TextBkColor = 0xFAFAFA;
    struct Case
    {
        int row;
        bool alternating;
        COLORREF text;
        COLORREF background;
    };
    // Rows carry RowCol 0, 1, 2, 0, ...; alternating rows keep the control's text colour.
    const Case cases[] = {
        {0, false, 0x101010, 0xFAFAFA},   {1, false, RGB(255, 0, 0), RGB(0, 255, 128)},
        {2, false, 0x0000FF, 0xEEEEEE},   {3, false, 0x101010, 0xFAFAFA},
        {0, true, CLR_DEFAULT, 0xFAFAFA}, {1, true, CLR_DEFAULT, 0xE8E8E8},
        {2, true, CLR_DEFAULT, 0xFAFAFA},
    };
    for (const Case& c : cases)
    {
        // A value of 0 switches alternating off again. While it is on, the odd rows take this
        // background and the even ones keep TextBkColor, whatever their RowCol says.
        m_dlg.m_list.SetEverySecondRowBk(c.alternating ? 0xE8E8E8 : 0);
        // No case expects the value 1, so a colour that GetItemColors left unset would show up as
        // a failure.
        COLORREF text = 1, background = 1;
        ASSERT_TRUE(m_dlg.m_list.GetItemColors(c.row, text, background)) << "row " << c.row;
        EXPECT_EQ(text, c.text) << "row " << c.row << (c.alternating ? " alternating" : "");
        EXPECT_EQ(background, c.background) << "row " << c.row << (c.alternating ? " alternating" : "");
    }
}

TEST_F(MyListTest, AnEmptyQueryEmptiesTheListAndRowColoursFollowTheData)
{
    load("ID");
    m_dlg.m_list.AddRowCol(std::string("FF0000"), std::string("00FF80"));
    m_dlg.m_list.AddRowCol(0x0000FF, 0xEEEEEE);
    // Without TextColor and TextBkColor set, RowCol 0 gives black on white. The pairs added above
    // start at RowCol 1.
    EXPECT_EQ(m_dlg.m_list.GetRowColors(0), std::make_pair(COLORREF(0), COLORREF(0xFFFFFF)));
    EXPECT_EQ(m_dlg.m_list.GetRowColors(1),
              std::make_pair(COLORREF(RGB(255, 0, 0)), COLORREF(RGB(0, 255, 128))));
    EXPECT_EQ(m_dlg.m_list.GetRowColors(2), std::make_pair(COLORREF(0x0000FF), COLORREF(0xEEEEEE)));
    m_dlg.m_list.SetEverySecondRowBk(0xE8E8E8);
    EXPECT_EQ(m_dlg.m_list.GetRowColors(1).second, COLORREF(0xE8E8E8)) << "alternating ignores RowCol";
    EXPECT_EQ(m_dlg.m_list.GetRowColors(2).second, COLORREF(0xFFFFFF));

    // The list has columns 0 to 2. Setting a title beyond them returns 0 and creates no column, as
    // the empty title read back shows.
    EXPECT_EQ(m_dlg.m_list.SetTitleText(3, "Neu"), 0);
    EXPECT_EQ(m_dlg.m_list.GetTitleText(3), "") << "a column that does not exist";
    m_dlg.m_list.SetTitleText(0, "Kunde");
    EXPECT_EQ(m_dlg.m_list.GetTitleText(0), "Kunde");

    // The query becomes an empty text. Loading it has to clear the nine rows shown so far instead
    // of leaving them in place.
    m_dlg.m_list.SetQueryString("%s", "");
    m_dlg.m_list.LoadData();
    EXPECT_EQ(m_dlg.m_list.GetCount(), 0);
    EXPECT_EQ(m_dlg.m_list.GetItemCount(), 0);
}

TEST_F(MyListTest, TheRightClickMenuMarksCopiesAndLeavesOwnersTheirClick)
{
    load("Name");
    // Builds the menu afresh on each call and gives one sign per command, "+" for enabled and "-"
    // for greyed. The order is mark all, unmark, copy, column widths, so "+--+" means that
    // unmarking and copying are off.
    auto states = [&] {
        CMenu menu;
        m_dlg.m_list.BuildContextMenu(menu);
        std::string out;
        for (UINT id : {ID_LISTE_ALLE_MARKIEREN, ID_LISTE_MARKIERUNG_AUFHEBEN, ID_LISTE_KOPIEREN,
                        ID_LISTE_SPALTENBREITEN})
            out += (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) ? '-' : '+';
        return out;
    };
    EXPECT_EQ(states(), "+--+") << "without a marked row only marking all and the widths";
    EXPECT_TRUE(m_dlg.m_list.RunContextCommand(ID_LISTE_ALLE_MARKIEREN));
    EXPECT_EQ(m_dlg.m_list.GetSelectedCount(), 9u);
    EXPECT_EQ(states(), "++++");
    EXPECT_TRUE(m_dlg.m_list.RunContextCommand(ID_LISTE_MARKIERUNG_AUFHEBEN));
    EXPECT_EQ(m_dlg.m_list.GetSelectedCount(), 0u);
    EXPECT_FALSE(m_dlg.m_list.RunContextCommand(4711)) << "not a command of the list";

    CString copied;
    // Puts a string in place of the clipboard: the first function stores the copied text, the
    // second returns it. The test neither needs nor changes the desktop's clipboard.
    CClipboard::SetBackend({[&](const CString& text) {
                                copied = text;
                                return true;
                            },
                            [&] { return copied; }});
    // "O'Brien" is the last row and is marked first; SetItemState then adds row 0 to the
    // selection. The text copied below still starts with row 0, so the order of marking does not
    // count.
    m_dlg.m_list.SelectRowByID(m_ids["O'Brien"]);
    m_dlg.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(m_dlg.m_list.RunContextCommand(ID_LISTE_KOPIEREN));
    // The backend refers to the local variable "copied" and has to be taken out before that goes
    // out of scope.
    CClipboard::SetBackend({});
    EXPECT_EQ(copied,
              CString("Name\tBetrag\tDatum\n%n Test\t1.239,50\t06.03.2026\nO'Brien\t1.234,50\t01.03.2026\n"))
        << "the titles, then the marked rows in list order, as the cells show them";

    COwnRightClickDialog own;
    ASSERT_TRUE(own.CreateForRun(false));
    own.m_list.SetTabelle(m_kunde);
    own.m_list.AddColumn("Name", 120, "Name");
    // The owner's handler runs and no menu comes up (it would wait for a choice here).
    CWnd::Notify(own.m_list.GetWx(), WM_NOTIFY, NM_RCLICK);
    EXPECT_EQ(own.m_rightClicks, 1);
    own.DestroyWindow();
}

TEST_F(MyListTest, ColumnWidthsTheUserSetAreRememberedPerListAndColumn)
{
    std::filesystem::path dir = kvtest::uniqueTempDir("listwidths");
    // The value is copied into a string, since the pointer from getenv may no longer be valid
    // after setenv.
    const char* oldHome = std::getenv("XDG_CONFIG_HOME");
    std::string savedHome = oldHome ? oldHome : "";
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    {
        // The application object is created after the folder is set and ends with this block,
        // before the folder is removed. Otherwise its settings could go elsewhere or be written
        // into a deleted folder.
        CWinApp app;
        // The user drags the border of "Betrag" to 140 pixels.
        auto* control = dynamic_cast<wxListCtrl*>(m_dlg.m_list.GetWx());
        ASSERT_NE(control, nullptr);
        control->SetColumnWidth(1, 140);
        // Setting the width from code sends no drag event. The event is sent by hand, because it
        // is what tells the list that the user chose the 140 pixels.
        wxListEvent drag(wxEVT_LIST_COL_END_DRAG, control->GetId());
        drag.SetEventObject(control);
        drag.m_col = 1;
        control->GetEventHandler()->ProcessEvent(drag);

        struct Case
        {
            const char* title;
            int given;
            int shown;
        };
        const Case cases[] = {
            {"Betrag", 80, 140},   // the remembered width
            {"Provision", 80, 80}, // another column at that place keeps its own
        };
        for (const Case& c : cases)
        {
            // A new dialog has to get the width from what was stored, as it shares nothing with
            // the list that was dragged.
            CListDialog again;
            ASSERT_TRUE(again.CreateForRun(false));
            again.m_list.AddColumn("Name", 120, "Name");
            again.m_list.AddColumn(c.title, c.given, "Betrag", 1, 1, 2);
            EXPECT_EQ(again.m_list.GetColumnWidth(1), c.shown) << c.title;
            EXPECT_EQ(again.m_list.GetColumnWidth(0), 120) << c.title << ": an untouched column";
            // The reset belongs to the remembered column alone. It acts at once on the open list,
            // from 140 back to the 80 given to AddColumn.
            if (std::string(c.title) == "Betrag")
            {
                EXPECT_TRUE(again.m_list.RunContextCommand(ID_LISTE_SPALTENBREITEN));
                EXPECT_EQ(again.m_list.GetColumnWidth(1), 80) << "reset gives the list's own width back";
            }
            again.DestroyWindow();
        }
        // If the reset had changed only the open list, this new one would come up with 140 again.
        CListDialog third;
        ASSERT_TRUE(third.CreateForRun(false));
        third.m_list.AddColumn("Name", 120, "Name");
        third.m_list.AddColumn("Betrag", 80, "Betrag", 1, 1, 2);
        EXPECT_EQ(third.m_list.GetColumnWidth(1), 80) << "a reset width is forgotten";
        third.DestroyWindow();
    }
    // Puts the environment back as it was. A variable that was not set before is removed, because
    // an empty value is not the same as none.
    if (oldHome)
        setenv("XDG_CONFIG_HOME", savedHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(dir);
}

// A list over thousands of rows fetches its rows page by page and keeps their IDs from one
// snapshot per load: selection, marking and deleting go by those IDs, whatever other users
// do meanwhile, and a lost connection costs the rows not yet fetched, nothing else.
namespace
{
// Far more than one page, so a test can tell whether the list read the whole table or only a part.
constexpr int kRows = 5000;
// Used both to answer the message box and to count how often it came, so the two cannot drift
// apart.
const char* const kLost = "Die Verbindung zum Datenbankserver ist unterbrochen.";

// "Kunde 00001" .. "Kunde 05000" with Betrag = 5001 - n, so the two orders run opposite ways.
std::string nameOf(int n)
{
    return Format("Kunde %05d", n);
}

// Adds the numbered rows to the nine of the base fixture. Those nine do not begin with "Kunde" and
// stay out of the lists and counts that filter on that word.
class ListePagingTest : public MyListTest
{
  protected:
    void SetUp() override
    {
        MyListTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // seq_1_to_5000 is a virtual table of MariaDB's sequence engine, so one statement creates
        // all rows. LPAD brings the numbers to five digits, which makes the order by name equal
        // the order by number.
        exec(Format("INSERT INTO kunde (Name, Betrag) SELECT CONCAT('Kunde ', LPAD(seq, 5, '0')), %d - seq "
                    "FROM seq_1_to_%d",
                    kRows + 1, kRows));
    }
    // Takes the place of the base class's load. It adds the computed column Text, the amount as a
    // string, so that a list can also be sorted by something the table does not store.
    void load(const char* order)
    {
        m_dlg.m_list.SetQueryString(
            "SELECT *, CONCAT(Betrag, '') AS Text FROM %s WHERE Name LIKE 'Kunde%%%%' "
            "ORDER BY %s",
            m_kunde.GetFullTableName(), order);
        m_dlg.m_list.LoadData();
    }
    // Asks the database and not the list, so looking up an ID does not make the list fetch a page.
    unsigned idOf(int n)
    {
        return unsigned(std::stoul(value("SELECT ID FROM kunde WHERE Name='" + nameOf(n) + "'")));
    }
};
} // namespace

TEST_F(ListePagingTest, SortsSelectsByIdMarksAllAndDeletesTheMarkedRowsWithUndo)
{
    struct Case
    {
        const char* order;
        int first, last; // n of the first and the last row's name
    };
    // As text, "999.00" is the largest amount. It belongs to n = 5001 - 999 = 4002, so that name
    // comes first. "1.00" is the smallest, because the point sorts before any digit, and belongs
    // to n = 5000.
    const Case cases[] = {
        {"Name", 1, kRows},
        {"Name DESC", kRows, 1},
        {"Betrag", kRows, 1},
        {"Text DESC, ID", 4002, kRows}, // a computed column, sorted as text: "999.00" .. "1.00"
    };
    for (const Case& c : cases)
    {
        load(c.order);
        ASSERT_EQ(m_dlg.m_list.GetCount(), kRows) << c.order;
        EXPECT_EQ(m_dlg.m_list.GetItemCount(), kRows) << c.order;
        EXPECT_EQ(m_dlg.m_list.GetCellText(0, 0), nameOf(c.first)) << c.order;
        EXPECT_EQ(m_dlg.m_list.GetCellText(kRows - 1, 0), nameOf(c.last)) << c.order;
    }

    load("Name");
    ASSERT_NE(m_dlg.m_list.GetResult(), nullptr);
    // Fewer than 500 of the 5000 rows have been fetched, although GetCount already reports them
    // all.
    EXPECT_LT(m_dlg.m_list.GetResult()->Anzahl(), unsigned(kRows / 10))
        << "the first screen fetches one page, not the table";
    // A row fetched from the first page stays readable while later pages come in.
    MYSQL_ROW top = m_dlg.m_list.GetRow(0);
    // Rows count from 0 and names from 1, so row 2345 shows "Kunde 02346". It lies far outside the
    // first page and makes the list fetch another.
    EXPECT_EQ(m_dlg.m_list.GetCellText(2345, 0), nameOf(2346));
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top[1], nameOf(1).c_str());

    // The row is found by its ID without having been shown before, and its position 4320 comes
    // from the loaded order.
    EXPECT_TRUE(m_dlg.m_list.SelectRowByID(idOf(4321)));
    EXPECT_EQ(m_dlg.m_list.GetFirstSelectedItem(), 4320);
    EXPECT_EQ(m_kunde.Name, nameOf(4321)) << "the bound table holds the selected row";

    EXPECT_TRUE(m_dlg.m_list.RunContextCommand(ID_LISTE_ALLE_MARKIEREN));
    EXPECT_EQ(m_dlg.m_list.GetSelectedCount(), unsigned(kRows));

    // Another user adds a row that sorts first, after the load and before the delete.
    MYSQL* second = kvtest::connectTestServer(databaseName());
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(mysql_query(second, "INSERT INTO kunde (Name, Betrag, Datum, RowCol) VALUES ('Kunde 00000', 0, "
                                  "20260301, 0)"),
              0)
        << mysql_error(second);
    mysql_close(second);

    m_kunde.ClearUndoList();
    TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    // The return value counts the deleted rows. The row added meanwhile was not in the loaded
    // snapshot and is not among the marked IDs, although it matches the list's query.
    EXPECT_EQ(m_dlg.m_list.DeleteSelected(true), kRows);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Name) FROM kunde WHERE Name LIKE 'Kunde%'"), "Kunde 00000")
        << "the row the other user added is not deleted";
    EXPECT_EQ(m_dlg.m_list.GetCount(), 1) << "the list shows what is left";

    // Brings back all 5000 rows from the undo list. With the other user's row that makes 5001, and
    // that row now sorts first and moves the others down by one.
    m_kunde.UndoChanges(false);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde WHERE Name LIKE 'Kunde%'"), std::to_string(kRows + 1));
    load("Name");
    EXPECT_EQ(m_dlg.m_list.GetCount(), kRows + 1);
    EXPECT_EQ(m_dlg.m_list.GetCellText(kRows, 0), nameOf(kRows));
}

// Marking every row of a list far longer than a page reads no page but the last: the owner is
// told once, of the last row, which the bound table then holds.
TEST_F(ListePagingTest, MarkingAllRowsReadsNoPageButTheLastAndTellsTheOwnerOnce)
{
    load("Name");
    ASSERT_EQ(m_dlg.m_list.GetCount(), kRows);
    m_dlg.m_changedIDs.clear();
    // The count is taken right around the command. The checks further down send statements of
    // their own through idOf and must not be counted.
    const long vorher = statementMark();
    EXPECT_TRUE(m_dlg.m_list.RunContextCommand(ID_LISTE_ALLE_MARKIEREN));
    const long gesendet = statementsSince(vorher);
    EXPECT_EQ(m_dlg.m_list.GetSelectedCount(), unsigned(kRows));
    // One statement is allowed for the page that holds the last row. Loading every marked row
    // would take many more.
    EXPECT_LE(gesendet, 1) << "statements sent to mark " << kRows << " rows";
    EXPECT_EQ(m_dlg.m_changedIDs, std::vector<unsigned>{idOf(kRows)});
    EXPECT_EQ(m_kunde.Name, nameOf(kRows));
    EXPECT_EQ(m_dlg.m_list.GetFirstSelectedItem(), 0);
}

TEST_F(ListePagingTest, ADroppedConnectionKeepsTheFetchedRowsSaysSoOnceAndDeletesNothing)
{
    // The list runs on a connection of its own whose account goes away with it, so the layer's
    // reconnect fails as it would with a server out of reach.
    std::string user = "kvlist" + std::to_string(getpid());
    // The process ID in the name keeps test runs at the same time from using the same account.
    exec("CREATE USER '" + user + "'@'localhost' IDENTIFIED BY 'geheim'");
    exec("GRANT ALL ON `" + databaseName() + "`.* TO '" + user + "'@'localhost'");
    CDataServer server;
    server.SetUnixSocket(kvtest::testServerSocket());
    MYSQL* own = server.Connect("localhost", user.c_str(), "geheim", 0, databaseName().c_str(), nullptr);
    ASSERT_NE(own, nullptr);
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(own), 1);
    // The list queries through m_kunde, so this moves it to the second connection. The fixture
    // keeps its own, which stays up for the checks below.
    m_kunde.SetDatabase(&db);

    load("Name");
    ASSERT_EQ(m_dlg.m_list.GetCount(), kRows);
    // Reading row 120 makes the list fetch its page now, so it can be checked after the connection
    // is gone.
    EXPECT_EQ(m_dlg.m_list.GetCellText(120, 0), nameOf(121));
    m_dlg.m_list.SelectRow(3);
    m_dlg.m_list.SetItemState(130, LVIS_SELECTED, LVIS_SELECTED);

    // Dropping the account does not end a session already open, so the connection is also killed.
    // The account has to go first, or a reconnect could succeed in between.
    exec("DROP USER '" + user + "'@'localhost'");
    exec("KILL CONNECTION " + std::to_string(mysql_thread_id(own)));

    // Remembers how many messages came before, so that only those after the break are counted.
    size_t shown = TestScript::MessageBoxTexts().size();
    TestScript::OnMessageBox(IDOK, kLost);
    EXPECT_EQ(m_dlg.m_list.GetCellText(3000, 0), "") << "a page that cannot be fetched stays empty";
    // Further rows on other pages come back empty too, and without another message: one answer is
    // set up above and the count at the end allows one.
    for (int row : {3100, 3200, 4999, 2500})
        EXPECT_EQ(m_dlg.m_list.GetCellText(row, 0), "") << row;
    EXPECT_EQ(m_dlg.m_list.GetCellText(0, 0), nameOf(1)) << "the rows it has stay";
    EXPECT_EQ(m_dlg.m_list.GetCellText(120, 0), nameOf(121));
    EXPECT_EQ(m_dlg.m_list.GetCount(), kRows);

    // Two boxes follow each other in DeleteSelected, first the question and then the notice that
    // it failed. Both answers have to be ready before the call.
    TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    TestScript::OnMessageBox(IDOK, "Die markierten Zeilen wurden nicht gelöscht.");
    EXPECT_EQ(m_dlg.m_list.DeleteSelected(true), 0);
    // Read over the fixture's connection, which shows what is really in the table.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde WHERE Name LIKE 'Kunde%'"), std::to_string(kRows))
        << "nothing half deleted";
    // Nothing was deleted, so there must be nothing to undo; a later undo would otherwise insert
    // rows that still exist.
    EXPECT_FALSE(m_kunde.HasUndoData());
    const auto& texts = TestScript::MessageBoxTexts();
    EXPECT_EQ(std::count(texts.begin() + long(shown), texts.end(), CString(kLost)), 1)
        << "the layer's message comes once";
    // The local database object ends with this test, while m_kunde lives on until the fixture is
    // destroyed, so it has to point to the fixture's database again.
    m_kunde.SetDatabase(&m_db);
}
