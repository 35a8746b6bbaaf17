#include "core/Datenbank.h"
#include "core/Escape.h"
#include "lists/ListSortOrder.h"
#include "lists/MyList.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Script.h"
#include "resource.h"
#include "testsupport/GuiEnvironment.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

using kvafx::TestScript;

namespace
{
class CKunde : public CTabelle
{
  public:
    std::string Name;
    CMoney Betrag;
    CDatum Datum;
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

class CListDialog : public CDialog
{
  public:
    CListDialog() : CDialog(IDD_LISTTEST) {}
    CMyList m_list;
    std::vector<unsigned> m_changedIDs;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_LISTTEST_LIST, m_list); }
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

class MyListTest : public kvtest::DbTest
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
        ASSERT_EQ(m_kunde.Exists(1), 1);
        int i = 0;
        for (const char* name :
             {"O'Brien", "100% Bio", "1000 Kerzen", "A_B", "AxB", "%n Test", "nTest", "C:\\Daten", "Müller"})
        {
            CKunde row;
            row.Name = name;
            row.Betrag = 1234.5 + i;
            row.Datum = 20260301L + i;
            row.RowCol = i % 3;
            ASSERT_NE(row.QuickInsert(), 0u) << name;
            m_ids[name] = row.ID;
            ++i;
        }
        ASSERT_TRUE(m_dlg.CreateForRun(false));
        m_dlg.m_list.SetTabelle(m_kunde);
        m_dlg.m_list.AddColumn("Name", 120, "Name", 0, 0);
        m_dlg.m_list.AddColumn("Betrag", 80, "Betrag", 1, 1, 2);
        m_dlg.m_list.AddColumn("Datum", 80, "Datum", 0, 2);
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd())
            m_dlg.DestroyWindow();
        SetDatabasePointer(nullptr, nullptr);
        kvtest::DbTest::TearDown();
    }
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
    CListSortOrder order({"Name", "Betrag", "Datum"}, "ID", "Name");
    load(order.Get());
    ASSERT_EQ(m_dlg.m_list.GetCount(), 9);
    EXPECT_EQ(m_dlg.m_list.GetItemCount(), 9) << "the control holds no rows, only their number";
    EXPECT_EQ(names().front(), "%n Test");
    EXPECT_EQ(m_dlg.m_list.GetItemText(0, 0), "%n Test") << "cells come from the result set on demand";
    EXPECT_EQ(m_dlg.m_list.GetCellText(0, 1), "1.239,50");
    EXPECT_EQ(m_dlg.m_list.GetCellText(0, 2), "06.03.2026");

    load(order.Click(1));
    EXPECT_EQ(order.Get(), "Betrag");
    EXPECT_EQ(names().front(), "O'Brien");
    load(order.Click(1));
    EXPECT_EQ(order.Get(), "Betrag DESC");
    EXPECT_EQ(names().front(), "Müller");
    EXPECT_EQ(order.Click(1), "Betrag") << "a third click sorts ascending again";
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
    EXPECT_TRUE(m_dlg.m_list.SelectRowByID(m_ids["Müller"]));
    EXPECT_EQ(m_kunde.Name, "Müller") << "the bound table holds the selected row";
    EXPECT_EQ(m_dlg.m_changedIDs, std::vector<unsigned>{m_ids["Müller"]});
    EXPECT_EQ(m_dlg.m_list.GetFirstSelectedItem(), 6);
    EXPECT_EQ(m_dlg.m_list.GetNextSelectedID(), m_ids["Müller"]);
    EXPECT_EQ(m_dlg.m_list.GetNextSelectedID(), 0u);
    EXPECT_EQ(m_dlg.m_list.GetWhereStringWithSelectedIDs(), "ID=" + std::to_string(m_ids["Müller"]) + " ");
    EXPECT_TRUE(m_dlg.m_list.SelectRow(8));
    EXPECT_FALSE(m_dlg.m_list.SelectNextRow()) << "the last row does not wrap";
    EXPECT_EQ(m_kunde.Name, "O'Brien");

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
    m_kunde.ClearUndoList();
    m_dlg.m_list.SelectRowByID(m_ids["AxB"]);
    TestScript::OnMessageBox(IDNO, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    EXPECT_EQ(m_dlg.m_list.DeleteSelected(true), 0);
    EXPECT_EQ(m_dlg.m_list.GetCount(), 9) << "No keeps the rows";

    m_dlg.m_list.SelectRowByID(m_ids["AxB"]);
    TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    EXPECT_EQ(m_dlg.m_list.DeleteSelected(true), 1);
    EXPECT_EQ(m_dlg.m_list.GetCount(), 8);
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde WHERE Name='AxB'"), "0");
    EXPECT_EQ(TestScript::Text(m_dlg, IDOK), CString("S&peichern"));
    EXPECT_TRUE(m_dlg.GetDlgItem(IDCANCEL)->IsWindowEnabled());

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
    const Case cases[] = {
        {"O'", {"O'Brien"}}, {"100%", {"100% Bio"}},  {"A_", {"A_B"}},
        {"%n", {"%n Test"}}, {"C:\\", {"C:\\Daten"}}, {"'; DELETE FROM kunde; --", {}},
    };
    for (const Case& c : cases)
    {
        m_dlg.m_list.SetQueryString("SELECT * FROM %s WHERE Name LIKE '%s%%%%' ORDER BY Name",
                                    m_kunde.GetFullTableName(), EscapeLike(c.search).c_str());
        m_dlg.m_list.LoadData();
        EXPECT_EQ(names(), c.found) << c.search;
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM kunde"), "9");
}

TEST_F(MyListTest, AnEmptyQueryEmptiesTheListAndRowColoursFollowTheData)
{
    load("ID");
    m_dlg.m_list.AddRowCol(std::string("FF0000"), std::string("00FF80"));
    m_dlg.m_list.AddRowCol(0x0000FF, 0xEEEEEE);
    EXPECT_EQ(m_dlg.m_list.GetRowColors(0), std::make_pair(COLORREF(0), COLORREF(0xFFFFFF)));
    EXPECT_EQ(m_dlg.m_list.GetRowColors(1),
              std::make_pair(COLORREF(RGB(255, 0, 0)), COLORREF(RGB(0, 255, 128))));
    EXPECT_EQ(m_dlg.m_list.GetRowColors(2), std::make_pair(COLORREF(0x0000FF), COLORREF(0xEEEEEE)));
    m_dlg.m_list.SetEverySecondRowBk(0xE8E8E8);
    EXPECT_EQ(m_dlg.m_list.GetRowColors(1).second, COLORREF(0xE8E8E8)) << "alternating ignores RowCol";
    EXPECT_EQ(m_dlg.m_list.GetRowColors(2).second, COLORREF(0xFFFFFF));

    EXPECT_EQ(m_dlg.m_list.SetTitleText(3, "Neu"), 0);
    EXPECT_EQ(m_dlg.m_list.GetTitleText(3), "") << "a column that does not exist";
    m_dlg.m_list.SetTitleText(0, "Kunde");
    EXPECT_EQ(m_dlg.m_list.GetTitleText(0), "Kunde");

    m_dlg.m_list.SetQueryString("%s", "");
    m_dlg.m_list.LoadData();
    EXPECT_EQ(m_dlg.m_list.GetCount(), 0);
    EXPECT_EQ(m_dlg.m_list.GetItemCount(), 0);
}
