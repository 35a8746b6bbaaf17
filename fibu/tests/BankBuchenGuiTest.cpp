// The bank panel and its posting panel on a fresh data set: the statement lines of one bank
// account, booking them line by line with the keyboard, the postings with their running
// balance, and the account search of the posting form.
#include "core/Datenstamm.h"
#include "core/Global.h"
#include "fibu/BankRes.h"
#include "fibu/Bankkonto.h"
#include "fibu/FibuBankBuchenDlg.h"
#include "fibu/FibuBankkontoDlg.h"
#include "fibu/tests/FibuGui.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/ListRow.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using kvafx::TestScript;

namespace
{
// Drives the bank dialog and its posting panel as a user would, with typed keys, focus changes and
// list events, then reads the database and the controls to see what happened. A test first writes
// accounts and statement lines, then open() shows the dialog for a stored account, take() puts a
// line into the posting form, and typing "+" books it. m_dlg owns the dialog, and panel() reaches
// the posting panel through it, so both are usable after open() alone. Expected message boxes are
// announced to TestScript before the action that raises them.
class BankBuchen : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        // The base SetUp may have skipped or failed, and that ends its own function alone.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CBankkonto().Exists(1), 1);
        ASSERT_EQ(CBankverbindung().Exists(1), 1);
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CDatenstamm().Exists(1), 1);
        // The application object took the message boxes over: the test answers them again.
        TestScript::Finish();
        // Whatever the script reports through this callback becomes a test failure.
        TestScript::Start([](const std::string& what) { ADD_FAILURE() << what; });
        // The search tests count on these names and numbers: "Po" has to find Porto and
        // Postgebühren, and "44" the accounts 4400 and 4410.
        konto("1200", "Bank");
        konto("1000", "Kasse");
        konto("4400", "Porto");
        konto("4410", "Postgebühren");
        konto("4920", "Telefon");
        konto("8400", "Erlöse");
    }
    void TearDown() override
    {
        // SetUp can end early and leave no dialog, and a test may have destroyed the window
        // itself, so both are checked. The dialog goes before the base class takes down its
        // surroundings.
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        FibuGuiTest::TearDown();
    }
    // Writes a statement line on account 1200 and gives its ID, by which the tests find it in the
    // list and in the bookings.
    static unsigned zeile(double nummer, const char* name, double betrag, double saldo, const char* datum)
    {
        return fibutest::bankzeile("1200", nummer, name, betrag, saldo, datum);
    }
    // The account is stored before the dialog is built, since the dialog takes its account from
    // that setting. The assignment builds the new dialog before the old one is destroyed, so a
    // test that opens twice gives up the first one beforehand.
    CFibuBankkontoDlg& open(const char* konto = "1200")
    {
        CGlobal().Set("FIBU Bankdaten Fibukonto", std::string(konto));
        m_dlg = std::make_unique<CFibuBankkontoDlg>(nullptr);
        m_dlg->Show();
        return *m_dlg;
    }
    CFibuBankBuchenDlg& panel() { return *m_dlg->GetBuchenDlg(); }
    // Picks an entry of the account combo as the user does.
    static void waehle(CFibuBankkontoDlg& dlg, int entry)
    {
        // Setting the selection from code raises no event, so the event a user's choice would
        // cause is built and sent by hand.
        dlg.m_ctrlKonto.SetCurSel(entry);
        wxWindow* w = dlg.m_ctrlKonto.GetWx();
        wxCommandEvent e(wxEVT_COMBOBOX, w->GetId());
        e.SetInt(entry);
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    std::string names()
    {
        std::string all;
        for (int i = 0; i < m_dlg->m_Liste.GetCount(); ++i)
            all += (i ? "|" : "") + m_dlg->m_Liste.GetCellText(i, 1);
        return all;
    }
    // A double click (activation) on a row of a list.
    static void activate(CListe& list, int row)
    {
        wxWindow* w = list.GetWx();
        wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
        e.m_itemIndex = row;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    // Double click on a statement line: it goes into the posting form.
    void take(unsigned id)
    {
        ASSERT_TRUE(m_dlg->m_Liste.SelectRowByID(id));
        activate(m_dlg->m_Liste, m_dlg->m_Liste.GetFirstSelectedItem());
    }
    // For keys that type no character, such as F8 and the arrows. The event goes straight to the
    // control's handler, so the control does not need the focus.
    void keyDown(int id, int code)
    {
        wxWindow* w = panel().GetDlgItem(id)->GetWx();
        wxKeyEvent e(wxEVT_KEY_DOWN);
        e.m_keyCode = code;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    std::string value(const std::string& sql)
    {
        CBankkonto t;
        MYSQL_RES* res = t.Query(sql.c_str());
        MYSQL_ROW row = t.FetchRow(res);
        // No row and an SQL NULL both give "NULL", so a query that finds nothing shows up in a
        // comparison as that word.
        std::string v = row && row[0] ? row[0] : "NULL";
        t.FreeResult(res);
        return v;
    }
    // Lines and postings are addressed in the database of the data set, whereas the tests name
    // bankkonto without a database.
    std::string fibu(const char* table) { return std::string("`") + m_db.m_strName + "`." + table; }
    // Meier's line (its ID returned) booked on 4400 in the open dialog, beside Abel's unbooked one.
    unsigned meierGebucht()
    {
        const unsigned meier = zeile(1, "Meier", -50, 0, "03.03.2026");
        zeile(2, "Abel", 200, 0, "05.03.2026");
        open();
        take(meier);
        TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "4400+");
        return meier;
    }
    // The postings as "ID|Konto" and the accounts of the lines: "postings/lines".
    std::string stand()
    {
        // The IDs are included on purpose: postings deleted and written again with the same
        // accounts would otherwise look untouched.
        return value("SELECT GROUP_CONCAT(CONCAT_WS('|',ID,Konto) ORDER BY ID) FROM " + fibu("buchung")) +
               "/" + value("SELECT GROUP_CONCAT(Konto) FROM " + fibu("buchungszeile"));
    }
    std::unique_ptr<CFibuBankkontoDlg> m_dlg;
};
} // namespace

TEST_F(BankBuchen, TheAccountComboOffersTheBankConnectionsAccounts)
{
    zeile(1, "Meier", -50, 950, "03.03.2026");
    CFibuBankkontoDlg& dlg = open();
    EXPECT_EQ(dlg.m_ctrlKonto.GetCount(), 0) << "no bank connection carries an account";
    EXPECT_EQ(names(), "Meier") << "the stored account's lines all the same";

    // Of these four connections one has no account and two share 1210, so the combo has to offer
    // two entries, 1200 before 1210, though 1210 was saved first.
    for (const char* konto : {"1210", "", "1200", "1210"})
    {
        CBankverbindung v;
        v.Fibukonto = konto;
        v.QuickInsert();
    }
    // Destroys the first dialog before open() builds the second, so that two are not alive at
    // once.
    m_dlg.reset();
    CFibuBankkontoDlg& again = open("1210");
    ASSERT_EQ(again.m_ctrlKonto.GetCount(), 2);
    CString text;
    again.m_ctrlKonto.GetLBText(0, text);
    EXPECT_EQ(text, CString("1200"));
    EXPECT_EQ(again.m_ctrlKonto.GetCurSel(), 1) << "the stored account is chosen";

    // Choosing an account stores it and lists its lines.
    waehle(again, 0);
    // The choice has to arrive in three places: the stored setting, the statement lines and the
    // postings of the panel below.
    EXPECT_EQ(CGlobal().GetText("FIBU Bankdaten Fibukonto"), "1200");
    EXPECT_EQ(names(), "Meier");
    EXPECT_EQ(panel().m_ListeBuchungen.GetKonto(), "1200");
}

TEST_F(BankBuchen, TheDatesBoundTheLinesAndAreKept)
{
    zeile(1, "Meier", -50, 950, "03.03.2026");
    zeile(2, "Abel", 200, 1150, "05.03.2026");
    zeile(3, "Zorn", -1300, -150, "20.03.2026");
    // Stored before the dialog opens, so the first list is already bounded: Meier's line of 03.03.
    // falls out.
    CGlobal().Set("FIBU Bankdaten von Datum", std::string("04.03.2026"));
    CFibuBankkontoDlg& dlg = open();
    EXPECT_EQ(names(), "Abel|Zorn");
    TestScript::Type(dlg, IDC_BANKKONTO_BIS, "10.03.2026");
    // A date takes effect when its field is left, so the focus moves to the other date field. The
    // result may arrive a little later, which is why the check waits for it.
    TestScript::Focus(dlg, IDC_BANKKONTO_VON);
    KV_EXPECT_EQ_SOON(names(), "Abel");
    EXPECT_EQ(CGlobal().GetText("FIBU Bankdaten bis Datum"), "10.03.2026");
    TestScript::Type(dlg, IDC_BANKKONTO_VON, "");
    TestScript::Focus(dlg, IDC_BANKKONTO_BIS);
    // Meier returns because the start is open again, while Zorn of 20.03. stays out through the
    // end date 10.03.
    KV_EXPECT_EQ_SOON(names(), "Meier|Abel") << "an empty date field removes its bound";

    // "Schließen" hides both panels; showing again finds the same account and filter.
    TestScript::Click(dlg, IDC_BANKKONTO_CLOSE);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_FALSE(panel().IsWindowVisible());
    // The same dialog object is shown again, so fields and list have to be as they were when it
    // was hidden.
    dlg.Show();
    EXPECT_TRUE(panel().IsWindowVisible());
    EXPECT_EQ(names(), "Meier|Abel");
    EXPECT_EQ(TestScript::Text(dlg, IDC_BANKKONTO_BIS), CString("10.03.2026"));
    EXPECT_EQ(TestScript::Text(dlg, IDC_BANKKONTO_VON), CString(""));
}

TEST_F(BankBuchen, TheSelectionShowsThePurposeAndEnablesRebooking)
{
    zeile(1, "Meier", -50, 950, "03.03.2026");
    const unsigned abel = zeile(2, "Abel", 200, 1150, "05.03.2026");
    CFibuBankkontoDlg& dlg = open();
    CRect bank, buchen;
    dlg.GetWindowRect(&bank);
    panel().GetWindowRect(&buchen);
    EXPECT_GE(buchen.top, bank.bottom) << "the posting panel does not cover the statement lines";
    CWnd* ub = dlg.GetDlgItem(IDC_BANKKONTO_UB);
    // Nothing is selected yet, so there is no line the rebooking could work on.
    EXPECT_FALSE(ub->IsWindowEnabled());
    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(abel));
    EXPECT_EQ(TestScript::Text(dlg, IDC_BANKKONTO_VERWENDUNG), CString("Zweck Abel"));
    EXPECT_TRUE(ub->IsWindowEnabled());
    dlg.m_Liste.SelectAll();
    EXPECT_TRUE(ub->IsWindowEnabled()) << "several rows";
    dlg.m_Liste.UnselectAll();
    EXPECT_FALSE(ub->IsWindowEnabled());
    // Importing, linking and renumbering do not depend on the selection.
    for (int id : {IDC_BANKKONTO_IMPORTIEREN, IDC_BANKKONTO_NS, IDC_BANKKONTO_NZ})
        EXPECT_TRUE(dlg.GetDlgItem(id)->IsWindowEnabled()) << id;
}

TEST_F(BankBuchen, ResizingGrowsTheListAndTheTextAndMovesTheCommands)
{
    CFibuBankkontoDlg& dlg = open();
    // Positions are taken relative to the dialog, so a shift of the whole window would not count
    // as a moved control.
    auto rect = [&](int id) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    };
    const int ids[] = {IDC_BANKKONTO_LISTE, IDC_BANKKONTO_VERWENDUNG, IDC_BANKKONTO_IMPORTIEREN,
                       IDC_BANKKONTO_UB,    IDC_BANKKONTO_NS,         IDC_BANKKONTO_NZ,
                       IDC_BANKKONTO_CLOSE, IDC_BANKKONTO_VON};
    std::map<int, CRect> before;
    for (int id : ids)
        before[id] = rect(id);
    CRect window;
    dlg.GetWindowRect(&window);
    // SWP_NOMOVE makes the two zeros meaningless; the window grows by 40 in width and 30 in height
    // and stays where it is.
    dlg.SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    // The controls may be laid out after the call returns, so the test waits until the list has a
    // new width before it measures.
    ASSERT_TRUE(kvtest::waitFor(
        [&] { return rect(IDC_BANKKONTO_LISTE).Width() != before[IDC_BANKKONTO_LISTE].Width(); }));
    struct Change
    {
        int id, left, top, width, height;
    };
    // The growth has to be shared out exactly: the list takes 40 and 30, the purpose text moves
    // down by 30 and widens by 40, the commands move right by 40, and the start date stays in
    // place.
    const Change changes[] = {
        {IDC_BANKKONTO_LISTE, 0, 0, 40, 30},      {IDC_BANKKONTO_VERWENDUNG, 0, 30, 40, 0},
        {IDC_BANKKONTO_IMPORTIEREN, 40, 0, 0, 0}, {IDC_BANKKONTO_UB, 40, 0, 0, 0},
        {IDC_BANKKONTO_NS, 40, 0, 0, 0},          {IDC_BANKKONTO_NZ, 40, 0, 0, 0},
        {IDC_BANKKONTO_CLOSE, 40, 0, 0, 0},       {IDC_BANKKONTO_VON, 0, 0, 0, 0},
    };
    for (const Change& c : changes)
    {
        const CRect a = before[c.id], b = rect(c.id);
        EXPECT_EQ(b.left - a.left, c.left) << c.id;
        EXPECT_EQ(b.top - a.top, c.top) << c.id;
        EXPECT_EQ(b.Width() - a.Width(), c.width) << c.id;
        EXPECT_EQ(b.Height() - a.Height(), c.height) << c.id;
    }
}

TEST_F(BankBuchen, ALineIsBookedWithTheKeyboardAndThePanelMovesOn)
{
    // The bank stands at 1000,00 before the statement.
    ASSERT_NE(buchen("8400", "1200", 1000, 0, "01.03.2026"), 0u);
    const unsigned meier = zeile(1, "Meier", -50, 950, "03.03.2026");
    // A line with amount 0 between the two others, which the panel has to skip when it moves on
    // after a booking.
    zeile(2, "Sammelauftrag (20,00)", 0, 950, "04.03.2026");
    const unsigned abel = zeile(3, "Abel", 200, 1150, "05.03.2026");
    CFibuBankkontoDlg& dlg = open();
    take(meier);
    CFibuBankBuchenDlg& p = panel();
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_BETRAG), CString("-50,00"));
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_KONTO, "4400");
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_BELEGNR, "K7");
    // The "+" books from the text field as well as from the account field, and must not end up in
    // the stored text.
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_TEXT, "Porto+");

    // The amount is stored without its sign, which moves into SollHaben: -50,00 becomes 1 and
    // 50.00. Period 3 matches the March date of the statement line, and IDBankkonto ties the
    // booking to that line.
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Konto,Gegenkonto,SollHaben,Betrag,Periode,Belegnr,Text) FROM " +
                    fibu("buchungszeile") + " WHERE IDBankkonto=" + std::to_string(meier)),
              "4400|1200|1|50.00|3|K7|Porto");
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT_WS('|',B.Konto,B.SollHaben,B.Betrag) ORDER BY B.Konto) FROM " +
              fibu("buchung") + " B JOIN " + fibu("buchungszeile") +
              " Z ON Z.ID=B.IDParent WHERE Z.IDBankkonto=" + std::to_string(meier)),
        "1200|1|50.00,4400|0|50.00")
        << "the expense account is debited, the bank credited";
    CListeBankBuchungen& postings = p.m_ListeBuchungen;
    ASSERT_EQ(postings.GetCount(), 2);
    EXPECT_EQ(postings.GetCellText(1, 5), "-50,00");
    // 1000,00 from the opening booking less 50,00. The balance is worked out from the postings of
    // the account, not copied from the statement line.
    EXPECT_EQ(postings.GetCellText(1, 6), "950,00") << "the running balance falls by 50,00";
    EXPECT_EQ(dlg.m_Bankkonto.ID, abel) << "on to the next line with an amount";
    EXPECT_EQ(p.GetSaldoColor(), COLORREF(0x649B64))
        << "the booked balance of the day agrees with the bank's";

    // The last line: booked, the panel stays on it.
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_KONTO, "8400+");
    // No later line exists, so the panel has nowhere to go and keeps showing this one.
    EXPECT_EQ(dlg.m_Bankkonto.ID, abel);
    EXPECT_EQ(
        value("SELECT Konto FROM " + fibu("buchungszeile") + " WHERE IDBankkonto=" + std::to_string(abel)),
        "8400");
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString("8400")) << "the booked line in the form";

    // Booking a booked line again replaces its booking.
    take(meier);
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString("4400"));
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_TEXT), CString("Porto"));
    // Four backspaces remove the 4400 that the form shows for a booked line before the new account
    // is typed.
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_KONTO, "\b\b\b\b4920+");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Konto) FROM " + fibu("buchungszeile") +
                    " WHERE IDBankkonto=" + std::to_string(meier)),
              "4920");
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchung") + " WHERE Konto='4400'"), "0");
    // The LEFT JOIN finds postings whose line is gone. Replacing a booking has to remove the old
    // postings together with their line.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchung") + " B LEFT JOIN " + fibu("buchungszeile") +
                    " Z ON Z.ID=B.IDParent WHERE Z.ID IS NULL"),
              "0")
        << "no posting is left without its line";
}

TEST_F(BankBuchen, TheBalanceIsGreenOnlyWhenItAgreesToTheCent)
{
    ASSERT_NE(buchen("8400", "1200", 1000, 0, "01.03.2026"), 0u);
    // The booked balance is 1000,00 from 01.03. on. This line's bank balance agrees with it, the
    // next one is a cent higher, and the third lies before the booking, when the booked balance
    // was still 0.
    const unsigned gleich = zeile(1, "Gleich", 5, 1000, "02.03.2026");
    const unsigned daneben = zeile(2, "Daneben", 5, 1000.01, "02.03.2026");
    const unsigned frueher = zeile(3, "Früher", 5, 1000, "28.02.2026");
    open();
    struct Case
    {
        unsigned line;
        COLORREF colour;
        const char* text;
    };
    // A COLORREF holds blue, green and red from the highest byte down, so 0x649B64 is greenish and
    // 0x64649B reddish.
    const Case cases[] = {
        {gleich, 0x649B64, "1.000,00"},
        {daneben, 0x64649B, "1.000,00"},
        {frueher, 0x64649B, "0,00"}, // nothing booked up to that day
    };
    for (const Case& c : cases)
    {
        take(c.line);
        // Works out the balance again for the line just taken, so the colour read next belongs to
        // this case.
        panel().ShowSaldo();
        EXPECT_EQ(panel().GetSaldoColor(), c.colour) << c.line;
        EXPECT_EQ(TestScript::Text(panel(), IDC_BANKBUCHEN_KONTONAME), CString("Bank"));
    }
}

TEST_F(BankBuchen, F8SetsTheCounterAccountAndNamesItOnce)
{
    const unsigned telekom = zeile(1, "Telekom", -30, 0, "03.03.2026");
    const unsigned next = zeile(2, "Abel", 200, 0, "05.03.2026");
    CFibuBankkontoDlg& dlg = open();
    take(telekom);
    // "492" matches 4920 alone among the accounts, and F8 has to store the full number of the
    // selected account, not the three typed digits.
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "492");
    keyDown(IDC_BANKBUCHEN_KONTO, WXK_F8);
    CBankkonto b;
    ASSERT_TRUE(b.Seek(int(telekom)));
    EXPECT_EQ(b.FibuGegenkonto, "4920");
    // The first F8 puts the account number in front of the name. The second one below changes the
    // counter account to 4410, yet the name keeps its 4920 because it already begins with a digit.
    EXPECT_EQ(b.Name, "4920 Telekom");
    EXPECT_EQ(dlg.m_Bankkonto.ID, next) << "F8 goes on to the next line";

    take(telekom);
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "441");
    keyDown(IDC_BANKBUCHEN_KONTO, WXK_F8);
    ASSERT_TRUE(b.Seek(int(telekom)));
    EXPECT_EQ(b.FibuGegenkonto, "4410");
    EXPECT_EQ(b.Name, "4920 Telekom") << "a name beginning with a digit stays";
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchungszeile")), "0") << "F8 books nothing";
}

// Another desk works on the statement line this desk has taken: F8 writes only the counter
// account and the name, over what this desk read. Another desk's column stays; a counter account
// it set meanwhile or a line it deleted is told and nothing is written.
TEST_F(BankBuchen, F8KeepsAnotherDesksWorkOnTheLine)
{
    struct Case
    {
        const char* name;
        const char* andererPlatz; // %u the line
        const char* danach;       // FibuGegenkonto|Name|Verwendung afterwards; empty: the line is gone
        const char* meldung;      // part of the one message, or empty
    } cases[] = {
        {"other column", "UPDATE bankkonto SET Verwendung='Rechnung 7' WHERE ID=%u",
         "4920|4920 Telekom|Rechnung 7", ""},
        {"same column", "UPDATE bankkonto SET FibuGegenkonto='4400' WHERE ID=%u",
         "4400|Telekom|Zweck Telekom", "inzwischen geändert"},
        {"deleted", "DELETE FROM bankkonto WHERE ID=%u", "", "inzwischen gelöscht"},
    };
    // One line per case, all alike, because a case changes or deletes the line it works on.
    std::vector<unsigned> zeilen;
    for (double nummer = 1; nummer <= 3; ++nummer)
        zeilen.push_back(zeile(nummer, "Telekom", -30, 0, "03.03.2026"));
    open();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const unsigned telekom = zeilen[i];
        take(telekom);
        // The change comes after the panel has read the line and before F8, so the panel works
        // with values that are out of date.
        exec(Format(c.andererPlatz, telekom));
        // The answer is prepared for the cases that tell something. The case of the other column
        // has to pass without a message.
        if (c.meldung[0])
            TestScript::OnMessageBox(IDOK, c.meldung);
        TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "492");
        keyDown(IDC_BANKBUCHEN_KONTO, WXK_F8);
        const std::string zeileJetzt = "SELECT CONCAT_WS('|',FibuGegenkonto,Name,IFNULL(Verwendung,'')) FROM "
                                       "bankkonto WHERE ID=" +
                                       std::to_string(telekom);
        // A deleted line makes the subquery yield NULL, which the outer IFNULL turns into the
        // empty string the last case expects. The inner IFNULL keeps the third place when
        // Verwendung is NULL.
        EXPECT_EQ(value("SELECT IFNULL((" + zeileJetzt + "),'')"), c.danach);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchungszeile")), "0") << "F8 books nothing";
}

TEST_F(BankBuchen, TheAccountFieldSearchesByNameOrNumber)
{
    const unsigned meier = zeile(1, "Meier", -50, 0, "03.03.2026");
    open();
    take(meier);
    CFibuBankBuchenDlg& p = panel();
    CListeKontenSuche& liste = p.m_ListeKonten;

    // Typing letters searches the names. The first match is selected, and its number is what the
    // field shows.
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_KONTO, "Po");
    EXPECT_EQ(liste.GetCount(), 2);
    EXPECT_EQ(liste.GetCellText(0, 1), "Porto");
    EXPECT_EQ(liste.GetCellText(1, 1), "Postgebühren");
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString("4400"))
        << "letters never show in the field";

    p.m_ctrlKonto.Clear();
    EXPECT_EQ(liste.GetCount(), 0);
    // Leaving the field fills in the selected account, so with an empty list there is nothing to
    // fill in.
    TestScript::Focus(p, IDC_BANKBUCHEN_TEXT);
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString(""))
        << "after Clear leaving leaves it empty";

    // Digits search by the beginning of the number. They stay visible while typing, unlike
    // letters, because they are part of a valid entry themselves.
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_KONTO, "44");
    EXPECT_EQ(liste.GetCount(), 2);
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString("44")) << "digits stay while typing";
    TestScript::Focus(p, IDC_BANKBUCHEN_TEXT);
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString("4400"))
        << "leaving puts the selected account";

    // The arrows walk the list without wrapping.
    struct Step
    {
        int key;
        const char* konto;
    };
    // The walk begins at 4400, the first of two rows: Up has nowhere to go, the first Down reaches
    // 4410, the second stays there, and Up returns to 4400.
    const Step steps[] = {{WXK_UP, "4400"}, {WXK_DOWN, "4410"}, {WXK_DOWN, "4410"}, {WXK_UP, "4400"}};
    for (const Step& s : steps)
    {
        keyDown(IDC_BANKBUCHEN_KONTO, s.key);
        EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString(s.konto));
    }

    // "+" books with the selected account, whatever digits were typed.
    p.m_ctrlKonto.Clear();
    // "44" matches 4400 and 4410, and the first of them is selected. The booking must carry 4400,
    // not the unfinished 44.
    TestScript::TypeKeys(p, IDC_BANKBUCHEN_KONTO, "44+");
    EXPECT_EQ(
        value("SELECT Konto FROM " + fibu("buchungszeile") + " WHERE IDBankkonto=" + std::to_string(meier)),
        "4400");
}

TEST_F(BankBuchen, TypedWildcardsAndQuotesMatchOnlyThemselves)
{
    // The quote would end an SQL string and the percent sign would act as a wildcard if the typed
    // text went into the statement as it is.
    konto("4930", "O'Brien 100% Service");
    konto("4940", "Obst");
    open();
    CListeKontenSuche& liste = panel().m_ListeKonten;
    struct Case
    {
        const char* text;
        const char* first; // empty: no row
        int count;
    };
    // Taken as patterns, "P%" would find Porto and Postgebühren, "P_rto" Porto and "4%" the
    // accounts beginning with 4. Taken literally they find nothing, while "49" still finds 4920,
    // 4930 and 4940.
    const Case cases[] = {
        {"O'B", "4930", 1},
        {"O", "4930", 2},
        {"P%", "", 0},
        {"P_rto", "", 0},
        {"4%", "", 0},
        {"49", "4920", 3},
        {"O'Brien 100%", "4930", 1},
    };
    for (const Case& c : cases)
    {
        // The filter is called on the list directly, so the account field's own handling of
        // letters and digits plays no part.
        liste.Filter(c.text);
        EXPECT_EQ(liste.GetCount(), c.count) << c.text;
        // With no match there is no row to select, and the list then has to report an empty
        // account.
        liste.SelectFirstRow();
        EXPECT_EQ(liste.GetKonto(), c.first) << c.text;
    }
}

TEST_F(BankBuchen, ThePostingsShowTheRunningBalanceOfCashAndBankAccounts)
{
    // Per account: +100 and -30 on one day, then +5 on the day before, booked last.
    for (const char* k : {"1200", "1000", "4400"})
    {
        ASSERT_NE(buchen("8400", k, 100, 0, "02.03.2026"), 0u);
        ASSERT_NE(buchen("4920", k, 30, 1, "02.03.2026"), 0u);
        // Booked last but dated first, so the list has to sort by date. In booking order the
        // balances would read 100, 70 and 75.
        ASSERT_NE(buchen("8400", k, 5, 0, "01.03.2026"), 0u);
    }
    open();
    CListeBankBuchungen& list = panel().m_ListeBuchungen;
    struct Case
    {
        const char* konto;
        const char* betraege;
        const char* staende;
    };
    // The balance adds up row by row: 5, then 105, then 75 after the 30 is taken off. Account 4400
    // is neither cash nor bank, so its three balance cells are empty, which gives "||".
    const Case cases[] = {
        {"1200", "5,00|100,00|-30,00", "5,00|105,00|75,00"},
        {"1000", "5,00|100,00|-30,00", "5,00|105,00|75,00"},
        {"4400", "5,00|100,00|-30,00", "||"},
    };
    for (const Case& c : cases)
    {
        // Changing the account does not go through the combo here, so the rows are loaded
        // explicitly before they are read.
        list.SetKonto(c.konto);
        list.LoadData();
        ASSERT_EQ(list.GetCount(), 3) << c.konto;
        std::string betraege, staende;
        for (int i = 0; i < 3; ++i)
        {
            betraege += (i ? "|" : "") + list.GetCellText(i, 5);
            staende += (i ? "|" : "") + list.GetCellText(i, 6);
        }
        EXPECT_EQ(betraege, c.betraege) << c.konto;
        EXPECT_EQ(staende, c.staende) << c.konto;
    }
}

TEST_F(BankBuchen, ABalanceOneCentApartIsRedAndDeletingAsksFirst)
{
    const unsigned eins = buchen("8400", "1200", 100, 0, "02.03.2026");
    const unsigned zwei = buchen("4920", "1200", 30, 1, "03.03.2026");
    // The booked balances are 100,00 and 70,00. The bank states 100,00 and 70,01, so the second
    // day is a cent apart.
    const unsigned bankEins = zeile(1, "Eins", 100, 100, "02.03.2026");
    const unsigned bankZwei = zeile(2, "Zwei", -30, 70.01, "03.03.2026");
    // The postings were booked without a statement line, so the link is written by SQL. The list
    // needs it to compare its balance with the bank's.
    exec("UPDATE " + fibu("buchungszeile") + " SET IDBankkonto=" + std::to_string(bankEins) +
         " WHERE ID=" + std::to_string(eins));
    exec("UPDATE " + fibu("buchungszeile") + " SET IDBankkonto=" + std::to_string(bankZwei) +
         " WHERE ID=" + std::to_string(zwei));
    open();
    CListeBankBuchungen& list = panel().m_ListeBuchungen;
    list.LoadData();
    ASSERT_EQ(list.GetCount(), 2);
    auto colour = [&](int row, int column) {
        // Both colours start at the default, so a column for which the list sets nothing would be
        // recognisable.
        COLORREF text = CLR_DEFAULT, background = CLR_DEFAULT;
        list.GetItemColors(row, text, background, column);
        return text;
    };
    EXPECT_EQ(colour(0, 0), COLORREF(0x007800)) << "booked from a statement line";
    EXPECT_EQ(colour(0, 6), list.TextColor) << "same balance";
    // Red is the lowest byte of a COLORREF, so 0x0000FF is pure red and 0x007800 above a dark
    // green.
    EXPECT_EQ(colour(1, 6), COLORREF(0x0000FF)) << "one cent apart";

    const std::string zeilen = "SELECT COUNT(*) FROM " + fibu("buchungszeile");
    const std::string buchungen = "SELECT COUNT(*) FROM " + fibu("buchung");
    list.SelectRow(1);
    // The answer has to be ready before the delete, because the box opens during the call.
    TestScript::OnMessageBox(IDNO, "Wirklich löschen?");
    list.DeleteSelected();
    EXPECT_EQ(value(zeilen) + "/" + value(buchungen), "2/4");
    list.SelectRow(1);
    TestScript::OnMessageBox(IDYES, "Wirklich löschen?");
    list.DeleteSelected();
    // One deleted line takes its two postings with it, so 2/4 becomes 1/2.
    EXPECT_EQ(value(zeilen) + "/" + value(buchungen), "1/2");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(BankBuchen, AFailedBookingLeavesTheEarlierOneAndTheLine)
{
    // An account booked with a tax key that names no tax account: the booking is refused.
    CKonto wareneingang;
    wareneingang.Konto = "4500";
    wareneingang.Bezeichnung = "Wareneingang";
    wareneingang.Art = 4;
    wareneingang.ASchluessel = "9";
    ASSERT_NE(wareneingang.QuickInsert(), 0u);
    // Booked correctly at first, so the refused attempt has an earlier booking that it could
    // damage.
    const unsigned meier = zeile(1, "Meier", -50, 0, "03.03.2026");
    zeile(2, "Abel", 200, 0, "05.03.2026");
    CFibuBankkontoDlg& dlg = open();
    take(meier);
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "4400+");
    const std::string vorher =
        value("SELECT GROUP_CONCAT(B.Konto ORDER BY B.ID) FROM " + fibu("buchung") + " B");
    // One booking on 4400 consists of two postings, the typed account first and then the bank
    // account 1200.
    ASSERT_EQ(vorher, "4400,1200");

    take(meier);
    TestScript::OnMessageBox(IDOK, "Konnte die Buchung nicht ausführen!");
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "\b\b\b\b4500+");
    // Rebooking replaces the earlier line, so a refusal halfway could lose 4400 or leave parts of
    // 4500. Both tables have to look as they did before.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(B.Konto ORDER BY B.ID) FROM " + fibu("buchung") + " B"), vorher);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Konto) FROM " + fibu("buchungszeile")), "4400")
        << "nothing of the refused booking remains";
    EXPECT_EQ(dlg.m_Bankkonto.ID, meier) << "the panel stays on the line";
}

TEST_F(BankBuchen, AClosedDataSetBooksNothing)
{
    CDatenstamm d;
    // The entry applies to the data set whose database it names, so it carries the name of the
    // test's own database.
    d.DatabaseName = m_db.m_strName.c_str();
    d.Closed = 1;
    ASSERT_NE(d.QuickInsert(), 0u);
    const unsigned meier = zeile(1, "Meier", -50, 0, "03.03.2026");
    CFibuBankkontoDlg& dlg = open();
    take(meier);
    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "4400+");
    // Neither a line nor a posting may have been written, and the panel has to stay on Meier
    // although Abel-like progress would follow a success.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchungszeile")) + "/" +
                  value("SELECT COUNT(*) FROM " + fibu("buchung")),
              "0/0");
    EXPECT_EQ(dlg.m_Bankkonto.ID, meier);
}

TEST_F(BankBuchen, ALineDeletedMeanwhileIsPassedOver)
{
    const unsigned weg = zeile(1, "Weg", -50, 0, "03.03.2026");
    const unsigned abel = zeile(2, "Abel", 200, 0, "05.03.2026");
    CFibuBankkontoDlg& dlg = open();
    take(weg);
    // Deleted behind the panel's back: the form still shows the line when the booking is typed.
    exec("DELETE FROM bankkonto WHERE ID=" + std::to_string(weg));
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "4400+");
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchungszeile")), "0");
    EXPECT_EQ(dlg.m_Bankkonto.ID, abel) << "the panel shows the next line";
    // The amount proves that the form was filled again from Abel's line and does not keep the
    // -50,00 of the deleted one.
    EXPECT_EQ(TestScript::Text(panel(), IDC_BANKBUCHEN_BETRAG), CString("200,00"));
}

TEST_F(BankBuchen, APostingLeadsBackToItsLineAndMayBeDeleted)
{
    const unsigned meier = zeile(1, "Meier", -50, 0, "03.03.2026");
    const unsigned abel = zeile(2, "Abel", 200, 0, "05.03.2026");
    CFibuBankkontoDlg& dlg = open();
    take(meier);
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "4400");
    TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_TEXT, "Porto+");
    // The panel has moved on to Abel by now, so finding Meier again further down is the work of
    // the double click.
    ASSERT_EQ(dlg.m_Bankkonto.ID, abel);
    // The ID of the booked line, not of the statement line; the panel has to name it as the one to
    // be replaced.
    const unsigned line = unsigned(std::stoul(
        value("SELECT ID FROM " + fibu("buchungszeile") + " WHERE IDBankkonto=" + std::to_string(meier))));

    CFibuBankBuchenDlg& p = panel();
    CListeBankBuchungen& list = p.m_ListeBuchungen;
    CWnd* loeschen = p.GetDlgItem(IDC_BANKBUCHEN_LOESCHEN);
    // Deleting depends on a selected posting, and none is selected after a booking.
    EXPECT_FALSE(loeschen->IsWindowEnabled());
    ASSERT_EQ(list.GetCount(), 1);
    list.SelectRow(0);
    EXPECT_TRUE(loeschen->IsWindowEnabled());
    EXPECT_EQ(p.GetBuchungszeile(), line) << "the next booking replaces the selected posting's line";

    // A double click on the posting shows its booking and selects its statement line.
    activate(list, 0);
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_KONTO), CString("4400"));
    EXPECT_EQ(TestScript::Text(p, IDC_BANKBUCHEN_TEXT), CString("Porto"));
    // The way back runs from the posting to its line and from there through IDBankkonto to the
    // statement line.
    EXPECT_EQ(dlg.m_Bankkonto.ID, meier);

    list.UnselectAll();
    EXPECT_FALSE(loeschen->IsWindowEnabled());
}

TEST_F(BankBuchen, AConnectionLostWhileBookingRollsBackAndTellsOnce)
{
    const unsigned meier = meierGebucht();
    CFibuBankkontoDlg& dlg = *m_dlg;
    const std::string vorher = stand();
    // Confirms that the preparation really booked 4400. Without an earlier booking the comparison
    // at the end would prove little.
    ASSERT_EQ(vorher.substr(vorher.find('/')), "/4400");

    // Rebooking the line: each posting waits on the server, so the connection dies after the
    // new line was written and before its postings are.
    take(meier);
    // SLEEP gives 0 when it ends normally, and both branches of the IF keep the text, so the
    // trigger changes no value. It just holds each posting for five seconds, long enough for the
    // connection to be cut.
    exec("CREATE TRIGGER slow_posting BEFORE INSERT ON " + fibu("buchung") +
         " FOR EACH ROW SET NEW.Text=IF(SLEEP(5)=0,NEW.Text,NEW.Text)");
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    {
        // The filter looks for a running INSERT that does not mention buchungszeile, which is the
        // insert of a posting. The thread ID limits it to the connection of the data set.
        kvtest::ConnectionKiller killer(mysql_thread_id(m_db.GetMySQL()),
                                        "INFO LIKE 'INSERT%' AND INFO NOT LIKE '%buchungszeile%'");
        TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "\b\b\b\b4920+");
    }
    exec("DROP TRIGGER " + fibu("slow_posting"));
    // The new line was already written when the connection broke, so an unchanged state shows that
    // it was rolled back with the rest.
    EXPECT_EQ(stand(), vorher) << "the earlier booking stays and nothing of the new one remains";
    EXPECT_EQ(dlg.m_Bankkonto.ID, meier) << "the panel stays on the line";
}

TEST_F(BankBuchen, ABookingTheServerRefusesIsToldOnceWithItsReasonAndChangesNothing)
{
    const unsigned meier = meierGebucht();
    CFibuBankkontoDlg& dlg = *m_dlg;
    const std::string vorher = stand();
    ASSERT_EQ(vorher.substr(vorher.find('/')), "/4400");
    // Rebooking the line: the new line refused, or the removal of the earlier one.
    struct Fall
    {
        // The statement on buchungszeile that the server refuses: INSERT stops the new line
        // itself, DELETE the removal of the earlier one.
        const char* wann;
        const char* meldung;
    } faelle[] = {
        {"INSERT", "Ein neuer Eintrag der Tabelle \"buchungszeile\" konnte nicht gespeichert werden.\n\nDer "
                   "Datenbankserver meldet: gesperrt"},
        {"DELETE", "Die Änderung konnte nicht gespeichert werden.\n\nDer Datenbankserver meldet: gesperrt"},
    };
    for (const Fall& f : faelle)
    {
        take(meier);
        exec(std::string("CREATE TRIGGER verweigert BEFORE ") + f.wann + " ON " + fibu("buchungszeile") +
             " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");
        // The script keeps the messages of both rounds, so the number is taken before each booking
        // and the difference counts.
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        TestScript::OnMessageBox(IDOK, f.meldung);
        TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "\b\b\b\b4920+");
        KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), meldungen + 1) << f.wann;
        // No second message must follow.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        exec("DROP TRIGGER " + fibu("verweigert"));
        // Checked again after a quiet spell, since a second message could arrive later than the
        // first.
        ASSERT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1) << f.wann;
        EXPECT_EQ(TestScript::MessageBoxTexts().back(), CString(f.meldung)) << f.wann;
        EXPECT_EQ(stand(), vorher) << f.wann << ": the earlier booking stays, nothing of the new one";
        EXPECT_EQ(dlg.m_Bankkonto.ID, meier) << f.wann << ": the panel stays on the line";
    }
}

// A line without a booking shows the bank's postings from its day on; the first of them is
// another line's booking, which booking this line must leave as it is, whether the panel only
// scrolled to it or the user chose it and took the choice back.
TEST_F(BankBuchen, BookingALineLeavesTheBookingsOfOtherLinesAlone)
{
    struct Fall
    {
        const char* name;
        // Whether the posting is selected by a click and then unselected before the booking. Both
        // ways have to leave the earlier booking alone.
        bool gewaehltUndZurueck;
    } faelle[] = {{"scrolled to", false}, {"chosen and unchosen", true}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Both rounds need the same starting point, so lines, postings and statement lines of the
        // round before are removed.
        for (const std::string& tabelle :
             {fibu("buchung"), fibu("buchungszeile"), std::string(CBankkonto().GetFullTableName())})
            exec("DELETE FROM " + tabelle);
        // Booked without a statement line, so its IDBankkonto appears as 0 below. It lies on the
        // same day as the customer's line and is therefore what the panel scrolls to.
        const unsigned frueher = buchen("4400", "1200", 80, 1, "01.12.2026");
        ASSERT_NE(frueher, 0u);
        const unsigned kunde = zeile(1, "Kunde", 119, 1039, "01.12.2026");
        zeile(2, "Abel", 200, 1239, "02.12.2026");
        CFibuBankkontoDlg& dlg = open();
        int row = -1;
        // The click needs a row number, while the line is known by its ID, so the list is searched
        // for it.
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            if (dlg.m_Liste.GetRowID(i) == kunde)
                row = i;
        ASSERT_GE(row, 0);
        kvtest::clickListRow(dynamic_cast<wxListCtrl*>(dlg.m_Liste.GetWx()), row, true);
        // The click travels through the event loop, so the test waits until dialog and form have
        // both arrived at the customer's line. Typing earlier could book another line.
        KV_ASSERT_EQ_SOON(dlg.m_Bankkonto.ID, kunde);
        KV_ASSERT_EQ_SOON(TestScript::Text(panel(), IDC_BANKBUCHEN_BETRAG), CString("119,00"));
        if (f.gewaehltUndZurueck)
        {
            auto* postings = dynamic_cast<wxListCtrl*>(panel().m_ListeBuchungen.GetWx());
            ASSERT_EQ(panel().m_ListeBuchungen.GetCount(), 1);
            kvtest::clickListRow(postings, 0);
            // The selection has to be real before it is taken back, otherwise this round would
            // repeat the first one.
            KV_ASSERT_EQ_SOON(panel().m_ListeBuchungen.GetSelectedCount(), 1u);
            // Ctrl and the space bar take the choice back.
            std::string error;
            ASSERT_TRUE(kvafx::screen::PressKeysym(postings, ' ', wxMOD_CONTROL, error)) << error;
            KV_ASSERT_EQ_SOON(panel().m_ListeBuchungen.GetSelectedCount(), 0u);
        }
        TestScript::TypeKeys(panel(), IDC_BANKBUCHEN_KONTO, "8400+");
        // If the booking had replaced the posting shown in the panel, the line of 80.00 would be
        // missing here.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS('|',Konto,Gegenkonto,Betrag,IFNULL(IDBankkonto,0)) ORDER BY ID "
                        "SEPARATOR ';') FROM " + fibu("buchungszeile")),
                  "4400|1200|80.00|0;8400|1200|119.00|" + std::to_string(kunde))
            << "the earlier booking stays beside the new one";
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + fibu("buchung") + " WHERE IDParent=" + std::to_string(frueher)),
                  "2");
        m_dlg->DestroyWindow();
        // Removed at the end of the round, so that the next open() does not build its dialog
        // beside this one.
        m_dlg.reset();
    }
}

// Each field of the posting panel has its label above it.
TEST_F(BankBuchen, ThePanelsFieldsAreLabelled)
{
    open();
    wxWindow* panelWx = panel().GetWx();
    ASSERT_NE(panelWx, nullptr);
    const std::pair<int, const char*> felder[] = {{IDC_BANKBUCHEN_BETRAG, "Betrag"},
                                                 {IDC_BANKBUCHEN_KONTO, "Konto"},
                                                 {IDC_BANKBUCHEN_BELEGNR, "Belegnr."},
                                                 {IDC_BANKBUCHEN_TEXT, "Text"}};
    for (const auto& [id, label] : felder)
    {
        // Field and label are children of the same panel, so their rectangles share one origin and
        // can be compared directly.
        const wxRect feld = panel().GetDlgItem(id)->GetWx()->GetRect();
        bool gefunden = false;
        for (wxWindow* w : panelWx->GetChildren())
        {
            auto* text = dynamic_cast<wxStaticText*>(w);
            // A hidden label does not help the user and is passed over like one with another text.
            if (!text || text->GetLabel() != wxString::FromUTF8(label) || !text->IsShown())
                continue;
            const wxRect r = text->GetRect();
            // The label has to end above the field with a gap of less than 20 pixels; one further
            // up could belong to something else.
            const bool darueber = r.GetBottom() < feld.y && feld.y - r.GetBottom() < 20;
            // The two must also overlap sideways. A label from 10 to 50 fits a field from 10 to
            // 90, but not one that begins at 60.
            gefunden = gefunden || (darueber && r.x < feld.GetRight() && feld.x < r.GetRight());
        }
        EXPECT_TRUE(gefunden) << label << " stands above its field";
    }
}
