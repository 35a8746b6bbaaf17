// The bookings of one account with their totals, its per-user order, the delete of a whole
// entered line and the jump to the counter account's statement.
#include "core/Global.h"
#include "core/UserVal.h"
#include "fibu/Kontoauszug.h"
#include "fibu/ListeKonto.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "fibu/tests/fibutestres.h"
#include "lists/tests/ListTestHost.h"
#include "platform/afx/Dialog.h"
#include "family/kvdata/windows/User.h"
#include "testsupport/LostAccount.h"

#include <string>
#include <vector>

using kvafx::TestScript;
using listtest::clickHeader;
using listtest::column;

namespace
{
// Checks the list of an account's bookings both by what it shows and by what is left in the
// tables. The fixture signs in anna, sets up three accounts, enters three lines through buchen,
// which gives a posting on each side, and adds two postings directly. Most tests then create the
// dialog, call Init and LoadData, and click, delete or cut the connection. The sort order is kept
// for the signed-in user, so results depend on who that is when a list is made. The dialog's own
// handlers only count notifications, to show that they still reach the owner.
class CKontoHost : public CDialog
{
  public:
    CKontoHost() : CDialog(IDD_FIBUTEST_LISTE) {}
    CListeKonto m_list;
    int m_nColumnClicks = 0;
    int m_nDoubleClicks = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, IDC_FIBUTEST_LISTE, m_list); }
    void OnColumnclick(NMHDR*, LRESULT*) { ++m_nColumnClicks; }
    void OnDblclk(NMHDR*, LRESULT*) { ++m_nDoubleClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKontoHost, CDialog)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_FIBUTEST_LISTE, OnColumnclick)
ON_NOTIFY(NM_DBLCLK, IDC_FIBUTEST_LISTE, OnDblclk)
END_MESSAGE_MAP()

class ListeKonto : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CUser().Exists(1), 1);
        ASSERT_EQ(CUserVal().Exists(1), 1);
        for (const char* name : {"anna", "bert"})
        {
            CUser u;
            u.Name = name;
            ASSERT_NE(u.Add(), 0u);
        }
        // Has to come before a test makes its list, since the stored order is looked up for the
        // current user.
        ASSERT_TRUE(CKvApp::SetUser("anna"));
        konto("1000", "Kasse");
        konto("4400", "Miete");
        konto("8400", "Erlöse");
        // In buchen a 1 puts the amount on the debit side of the first account and a 0 on the
        // credit side. In posting the flag works the other way round: 5 with 0 lands in Soll, 7
        // with 1 in Haben.
        m_einnahme = buchen("1000", "8400", 100, 1, "10.01.2026", "Einnahme");
        m_miete = buchen("1000", "4400", 30, 0, "12.01.2026", "Miete");
        buchen("4400", "8400", 9, 0, "13.01.2026", "Fremd");
        // A posting whose counter account has no row, and one that belongs to no entered line.
        m_ohneKonto = posting("1000", "7777", 5, 0, "14.01.2026", 0);
        m_ohneZeile = posting("1000", "4400", 7, 1, "15.01.2026", 0);
    }
    void TearDown() override
    {
        CKvApp::SetUser("");
        FibuGuiTest::TearDown();
    }
    static unsigned posting(const char* konto, const char* gegen, double betrag, int sollHaben,
                            const char* datum, unsigned idParent)
    {
        CBuchung b;
        b.Konto = konto;
        b.Gegenkonto = gegen;
        b.Betrag = betrag;
        b.SollHaben = sollHaben;
        b.Datum = CString(datum);
        b.Text = "Einzeln";
        // 0 marks a posting that belongs to no entered line.
        b.IDParent = idParent;
        return b.QuickInsert(false);
    }
    std::string postingOf(unsigned line, const char* konto)
    {
        return value("SELECT ID FROM buchung WHERE IDParent=" + std::to_string(line) + " AND Konto='" +
                     konto + "'");
    }
    // The debits and credits of the shown rows.
    static std::pair<double, double> shownSums(CListeKonto& list)
    {
        // Adds up the fields of the loaded rows rather than reading the list's totals, so the two
        // can be compared. A row that yields no data is passed over.
        double soll = 0, haben = 0;
        for (int r = 0; r < list.GetCount(); ++r)
            if (MYSQL_ROW row = list.GetRow(r))
            {
                soll += list.m_Buchung.GetMoneyField(row, "Soll").value;
                haben += list.m_Buchung.GetMoneyField(row, "Haben").value;
            }
        return {soll, haben};
    }
    unsigned m_einnahme = 0;
    unsigned m_miete = 0;
    unsigned m_ohneKonto = 0;
    unsigned m_ohneZeile = 0;
};
} // namespace

TEST_F(ListeKonto, ListsEveryBookingOfTheAccountAndItsRowsAddUpToTheTotals)
{
    struct Case
    {
        const char* konto;
        int rows;
        double soll, haben;
    };
    // The account takes the side opposite to its line's.
    const Case cases[] = {
        {"1000", 4, 100 + 5, 30 + 7},
        {"8400", 2, 9, 100},
        {"7777", 0, 0, 0},
        {"1000' OR '1'='1", 0, 0, 0},
    };
    CKontoHost host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    // One list serves all cases, so each LoadData must replace the rows and totals of the account
    // before it. 7777 after 8400 shows that they go back to zero.
    for (const Case& c : cases)
    {
        host.m_list.LoadData(c.konto);
        EXPECT_EQ(host.m_list.GetCount(), c.rows) << c.konto;
        EXPECT_DOUBLE_EQ(host.m_list.m_Soll.value, c.soll) << c.konto;
        EXPECT_DOUBLE_EQ(host.m_list.m_Haben.value, c.haben) << c.konto;
        EXPECT_DOUBLE_EQ(host.m_list.m_Saldo.value, c.soll - c.haben) << c.konto;
        auto [soll, haben] = shownSums(host.m_list);
        EXPECT_DOUBLE_EQ(soll, c.soll) << c.konto << ": the shown rows add up to the totals";
        EXPECT_DOUBLE_EQ(haben, c.haben) << c.konto;
    }
    host.m_list.LoadData("1000");
    EXPECT_EQ(column(host.m_list, 0), "10.01.2026|12.01.2026|14.01.2026|15.01.2026");
    EXPECT_EQ(column(host.m_list, 2), "8400|4400|7777|4400");
    EXPECT_EQ(column(host.m_list, 3), "Erlöse|Miete||Miete") << "a missing counter account has no name";
    // A row fills only the column of its own side; the other cell stays empty rather than showing
    // 0,00.
    EXPECT_EQ(column(host.m_list, 6), "100,00||5,00|");
    EXPECT_EQ(column(host.m_list, 7), "|30,00||7,00");
    host.DestroyWindow();
}

TEST_F(ListeKonto, TheOrderTogglesByClickAndIsKeptPerUser)
{
    {
        CKontoHost host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init();
        host.m_list.LoadData("1000");
        EXPECT_EQ(host.m_list.GetOrder(), "Datum");
        clickHeader(host.m_list, 0);
        EXPECT_EQ(host.m_list.GetOrder(), "Datum DESC");
        EXPECT_EQ(column(host.m_list, 0), "15.01.2026|14.01.2026|12.01.2026|10.01.2026");
        clickHeader(host.m_list, 0);
        EXPECT_EQ(host.m_list.GetOrder(), "Datum");
        // The third click leaves the order at "Datum DESC". Two clicks would end on the default,
        // and the check for anna further down could not tell a stored order from none.
        clickHeader(host.m_list, 0);
        EXPECT_EQ(host.m_list.GetOrder(), "Datum DESC");
        EXPECT_EQ(host.m_nColumnClicks, 3) << "the owner sees each click too";
        EXPECT_EQ(host.m_list.GetCount(), 4) << "the account is kept";
        host.DestroyWindow();
    }
    struct Case
    {
        const char* user;
        const char* order;
    };
    ASSERT_TRUE(CKvApp::SetUser("bert"));
    {
        CListeKonto bert;
        EXPECT_EQ(bert.GetOrder(), "Datum") << "another user keeps his own";
        // This list has no window, so the handler is called directly with a hand-made
        // notification. Column 4 is the one sorted by Text.
        NMLISTVIEW click{};
        click.hdr.code = UINT(LVN_COLUMNCLICK);
        click.iSubItem = 4;
        bert.OnColumnclick(&click.hdr, nullptr);
        EXPECT_EQ(bert.GetOrder(), "Text");
    }
    for (const Case& c : {Case{"anna", "Datum DESC"}, Case{"bert", "Text"}})
    {
        ASSERT_TRUE(CKvApp::SetUser(c.user));
        // A new list for each user, so the order can only come from what was stored, not from a
        // list still alive.
        CListeKonto next;
        EXPECT_EQ(next.GetOrder(), c.order) << c.user;
    }
}

TEST_F(ListeKonto, AStoredOrderThatIsNoneOfTheListsOwnFallsBackToTheDefault)
{
    // Three kinds of text to refuse: a second statement, a real column of the table that is not
    // offered for sorting, and a valid order with something appended. The last shows that
    // comparing only the beginning is not enough.
    for (const char* stored : {"Datum; DROP TABLE buchung", "ID", "Soll DESC, (SELECT 1)"})
    {
        CUserVal(CKvApp::GetCurrentUserID()).Set("FIBU Letzte Sortierung", std::string(stored));
        CKontoHost host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init();
        EXPECT_EQ(host.m_list.GetOrder(), "Datum") << stored;
        host.m_list.LoadData("1000");
        EXPECT_EQ(host.m_list.GetCount(), 4) << stored;
        host.DestroyWindow();
    }
    // The counterpart to the loop: a stored order that matches as a whole is used, so the fallback
    // is not simply the answer to everything.
    CUserVal(CKvApp::GetCurrentUserID()).Set("FIBU Letzte Sortierung", std::string("Haben DESC"));
    EXPECT_EQ(CListeKonto().GetOrder(), "Haben DESC");
}

TEST_F(ListeKonto, DeletingOnePostingRemovesItsWholeLineAndAPostingWithoutLineStays)
{
    // A split entry: a third posting under the rent line.
    ASSERT_NE(posting("1000", "4400", 3, 0, "12.01.2026", m_miete), 0u);
    // Counted after the third posting went in and before the delete, so it must come out the same
    // afterwards.
    const std::string others =
        value("SELECT COUNT(*) FROM buchung WHERE IDParent!=" + std::to_string(m_miete));
    CKontoHost host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData("1000");
    ASSERT_EQ(host.m_list.GetCount(), 5);

    // Two postings of the rent line are on account 1000 after the split. Either one will do,
    // because the delete takes the whole line.
    ASSERT_TRUE(host.m_list.SelectRowByID(unsigned(std::stoul(postingOf(m_miete, "1000")))));
    // The result is 1 although three postings go: the two on 1000 and the one on 4400.
    EXPECT_EQ(host.m_list.DeleteSelected(false), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent=" + std::to_string(m_miete)), "0")
        << "all postings of the line";
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile WHERE ID=" + std::to_string(m_miete)), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent!=" + std::to_string(m_miete)), others);
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchungszeile"), "2");

    // Its IDParent is 0, which m_ohneKonto shares. A delete that went by IDParent alone would take
    // both, so the list must refuse and return 0.
    ASSERT_TRUE(host.m_list.SelectRowByID(m_ohneZeile));
    EXPECT_EQ(host.m_list.DeleteSelected(false), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE ID=" + std::to_string(m_ohneZeile)), "1");
    // Loads again so that the count comes from the table: 5 rows less the two of the rent line
    // leave 3.
    host.m_list.LoadData("1000");
    EXPECT_EQ(host.m_list.GetCount(), 3);
    host.DestroyWindow();
}

TEST_F(ListeKonto, ADoubleClickOpensTheCounterAccountOnTheCounterBooking)
{
    const unsigned gegen = unsigned(std::stoul(postingOf(m_einnahme, "8400")));
    CKontoHost host;
    ASSERT_TRUE(host.CreateForRun(false));
    host.m_list.Init();
    host.m_list.LoadData("1000");
    // Makes sure that row 0, which is activated below, really is the income booking.
    ASSERT_EQ(host.m_list.GetCellText(0, 2), "8400");
    int opened = 0;
    // Registered before the event is sent, because the script runs while the dialog is open,
    // within the handling of the double click. It closes the dialog itself.
    TestScript::OnDialog(IDD_KONTOAUSZUG, [&](CDialog& d) {
        auto& k = dynamic_cast<CKontoauszug&>(d);
        ++opened;
        EXPECT_EQ(k.m_ctrlKonto.GetKonto(), CString("8400"));
        int selected = k.m_Liste.GetFirstSelectedItem();
        ASSERT_GE(selected, 0);
        EXPECT_EQ(k.m_Liste.GetRowID(selected), gegen);
        TestScript::Click(k, IDCANCEL);
    });
    listtest::sendListEvent(host.m_list, wxEVT_LIST_ITEM_ACTIVATED, 0);
    // Without this count a dialog that never opened would go unnoticed, as the checks in the
    // script would simply not run.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(host.m_nDoubleClicks, 1) << "the owner sees the double click too";
    host.DestroyWindow();
}

TEST_F(ListeKonto, WithoutDataSetOrConnectionTheListIsEmptyAndTheTotalsAreZero)
{
    // The records take the data set that is open when the list is made.
    SetFibuDatabasePointer(nullptr);
    {
        CKontoHost host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init();
        host.m_list.LoadData("1000");
        EXPECT_EQ(host.m_list.GetCount(), 0);
        EXPECT_EQ(host.m_list.m_Soll.value, 0);
        EXPECT_EQ(host.m_list.m_Haben.value, 0);
        EXPECT_EQ(host.m_list.m_Saldo.value, 0);
        host.DestroyWindow();
    }

    kvtest::LostAccount account(databaseName());
    ASSERT_NE(account.connection(), nullptr);
    // A second data set on the connection that will be lost, so that m_db keeps its own for the
    // clean-up.
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(account.connection()), 1);
    SetFibuDatabasePointer(&db);
    {
        CKontoHost host;
        ASSERT_TRUE(host.CreateForRun(false));
        host.m_list.Init();
        host.m_list.LoadData("1000");
        ASSERT_EQ(host.m_list.GetCount(), 4);
        // Totals other than zero first; otherwise the zeros after the loss would prove nothing.
        ASSERT_NE(host.m_list.m_Soll.value, 0);
        account.Lose();
        // Empties the record of messages, so that the comparison below also demands exactly one
        // message for the whole load.
        boxes.clear();
        host.m_list.LoadData("1000");
        EXPECT_EQ(boxes, std::vector<std::string>{"Die Verbindung zum Datenbankserver ist unterbrochen."});
        EXPECT_EQ(host.m_list.GetCount(), 0);
        EXPECT_EQ(host.m_list.m_Soll.value, 0) << "a failing totals statement leaves 0";
        EXPECT_EQ(host.m_list.m_Haben.value, 0);
        EXPECT_EQ(host.m_list.m_Saldo.value, 0);
        host.DestroyWindow();
    }
    // db ends with this function, so the global pointer must be back on m_db before the fixture's
    // clean-up uses it.
    SetFibuDatabasePointer(&m_db);
}
