// The account statement on a small data set: list, sums, running balance, sorting, periods,
// printing and the jump to the counter account.
#include "controls/HtmlReport.h"
#include "fibu/Kontoauszug.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "platform/winbase/TempDir.h"
#include "testsupport/ListRow.h"
#include "testsupport/LostAccount.h"
#include "testsupport/RunCommand.h"

#include <wx/image.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

using kvafx::TestScript;

namespace
{
// Runs the account statement as a modal dialog on a few bookings and reads its list, sums and
// stored settings back. SetUp books the amounts; run() registers a script for the dialog, opens it
// for one account and closes it after the steps, so whatever a later run sees of an earlier one
// comes from stored settings or the database. The helpers turn columns and titles into one string
// with "|" between the parts, and they send list events straight to the control's handlers.
// Printed pages and PDFs are looked up in the private temporary folder.
class Kontoauszug : public FibuGuiTest
{
  protected:
    void SetUp() override
    {
        FibuGuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        konto("1000", "Kasse");
        konto("1010", "Nebenkasse");
        konto("4400", "Miete");
        // The quote, the "%n" and the tag would show if the name were put unescaped into a
        // statement, a format string or a page.
        konto("8400", "Erlöse 'x' %n <script>");
        // The account takes the side opposite to its line's: a line of side 1 debits it.
        m_einnahme = buchen("1000", "8400", 100, 1, "10.01.2026", "Einnahme <script> 50% _x_");
        buchen("1000", "4400", 30, 0, "10.01.2026", "Miete Jan");
        // Booked third but dated first, so order of booking and order of date differ.
        buchen("1000", "8400", 50, 1, "05.01.2026", "Früher");
        // An amount of zero is left out of the list but appears on the printed page, and both are
        // checked.
        buchen("1000", "4400", 0, 0, "12.01.2026", "Nullbuchung");
        buchen("1000", "8400", 20, 1, "15.08.2026", "August");
        buchen("1010", "8400", 5, 1, "01.02.2026", "Neben rein");
        buchen("1010", "8400", 7, 0, "02.02.2026", "Neben raus");
    }
    // Runs the statement on the account; the steps drive it and leave it open, Cancel closes it.
    void run(const char* konto, std::function<void(CKontoauszug&)> steps, int close = IDCANCEL)
    {
        // The script refers to the locals of run() by reference, which holds because DoModal
        // returns before run() does.
        TestScript::OnDialog(IDD_KONTOAUSZUG, [&](CDialog& d) {
            auto& k = dynamic_cast<CKontoauszug&>(d);
            steps(k);
            TestScript::Click(k, close);
        });
        CKontoauszug dlg;
        dlg.SetKonto(konto);
        dlg.DoModal();
    }
    static std::string column(CKontoauszug& k, int col)
    {
        std::string all;
        // Empty cells keep their place between the separators: a row without a debit shows as
        // "100,00||20,00".
        for (int i = 0; i < k.m_Liste.GetCount(); ++i)
            all += (i ? "|" : "") + k.m_Liste.GetCellText(i, col);
        return all;
    }
    static std::string titles(CKontoauszug& k)
    {
        std::string all;
        auto* l = dynamic_cast<wxListCtrl*>(k.m_Liste.GetWx());
        for (int i = 0; l && i < l->GetColumnCount(); ++i)
        {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            l->GetColumn(i, item);
            all += (i ? "|" : "") + item.GetText().utf8_string();
        }
        return all;
    }
    // Raises the event that a click on the title would cause, so the dialog's own sort handler
    // runs. The column goes in as an index, and ProcessEvent returns after the list has been
    // sorted.
    static void clickHeader(CKontoauszug& k, int col)
    {
        wxWindow* w = k.m_Liste.GetWx();
        wxListEvent e(wxEVT_LIST_COL_CLICK, w->GetId());
        e.m_col = col;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The ID that buchen returned for the first booking; the posting on the counter account refers
    // to it through IDParent.
    unsigned m_einnahme = 0;
};
} // namespace

TEST_F(Kontoauszug, ListsTheBookingsWithSumsAndTheRunningBalanceOfACashAccount)
{
    run("1000", [&](CKontoauszug& k) {
        EXPECT_EQ(k.m_strKopfzeile, CString("Konto: 1000 Kasse"));
        EXPECT_EQ(titles(k), "Datum|Gegenkonto|Bezeichnung|Text|Belegnr.|Soll|Haben|Auszug|Periode|Kassenstand|Datum");
        EXPECT_EQ(kvtest::cutColumnTitles(dynamic_cast<wxListCtrl*>(k.m_Liste.GetWx())), "")
            << "every column shows its title whole";
        // By date, one day's rows in the order they were booked; the zero amount is not listed.
        EXPECT_EQ(column(k, 0), "05.01.2026|10.01.2026|10.01.2026|15.08.2026");
        EXPECT_EQ(column(k, 3), "Früher|Einnahme <script> 50% _x_|Miete Jan|August");
        EXPECT_EQ(column(k, 2), "Erlöse 'x' %n <script>|Erlöse 'x' %n <script>|Miete|Erlöse 'x' %n <script>");
        EXPECT_EQ(column(k, 5), "50,00|100,00||20,00");
        EXPECT_EQ(column(k, 6), "||30,00|");
        // Each row adds its debit or subtracts its credit: 50, then 50 + 100 = 150, then 150 - 30
        // = 120, then 120 + 20 = 140, the same as the balance below the list.
        EXPECT_EQ(column(k, 9), "50,00|150,00|120,00|140,00");
        EXPECT_EQ(k.m_Soll.value, 170);
        EXPECT_EQ(k.m_Haben.value, 30);
        EXPECT_EQ(k.m_Saldo.value, 140);
        EXPECT_EQ(AfxGetApp()->GetProfileString("Main", "Letzter Kontoauszug", ""), CString("1000"));
    });
    // Another "10" account shows its running balance too.
    run("1010", [&](CKontoauszug& k) { EXPECT_EQ(column(k, 9), "5,00|-2,00"); });
    // An account outside the cash prefixes has no cash columns.
    run("8400", [&](CKontoauszug& k) {
        // Nine columns are the eleven of a cash account without the running balance and the second
        // date.
        EXPECT_EQ(k.m_Liste.GetColumnCount(), 9);
        // The account holds the counter postings of both cash accounts: credits of 100 + 50 + 20 +
        // 5 = 175 against a debit of 7, so debit minus credit is -168.
        EXPECT_EQ(k.m_Saldo.value, -168);
    });
}

TEST_F(Kontoauszug, TheRunningBalanceRunsOnPastTheFirstScreen)
{
    // More rows than one page of the list and of the balances, many on one day: rows read later
    // go on from the rows before, and the last row read first starts from the sum before it.
    konto("1200", "Bank");
    // The amounts 1 to 450 add up to 450 * 451 / 2 = 101475. The day is i % 28 + 1, so booking 27
    // falls on the 28th and booking 28 on the 1st; each day gets 16 or 17 rows, and the list order
    // differs from the booking order.
    const int n = 450;
    for (int i = 1; i <= n; ++i)
        buchen("1200", "8400", i, 1, Format("%02d.03.2026", i % 28 + 1).c_str(), "Eingang");
    run("1200", [&](CKontoauszug& k) {
        // Fatal on purpose, since the loop below reads cells by row index up to n.
        ASSERT_EQ(k.m_Liste.GetCount(), n);
        // By date, then by booking: the last row closes with the whole sum.
        EXPECT_EQ(k.m_Liste.GetCellText(n - 1, 9), "101.475,00");
        double sum = 0;
        for (int i = 0; i < n; ++i)
        {
            // The expected balance is rebuilt from the debit cells shown, so a row that was
            // skipped, doubled or out of order at a page change shows at its own index.
            sum += CMoney::Parse(k.m_Liste.GetCellText(i, 5).c_str());
            EXPECT_EQ(k.m_Liste.GetCellText(i, 9), CMoney(sum).Str(2)) << "row " << i;
        }
        EXPECT_EQ(k.m_Soll.value, 101475);
        EXPECT_EQ(k.m_Haben.value, 0);
    });
}

TEST_F(Kontoauszug, AnEmptyOrUnknownAccount)
{
    run("", [&](CKontoauszug& k) {
        // An empty account is no error: the dialog opens with no rows, no heading and sums of
        // zero.
        EXPECT_EQ(k.m_Liste.GetCount(), 0);
        EXPECT_EQ(k.m_strKopfzeile, CString());
        EXPECT_EQ(k.m_Soll.value, 0);
        EXPECT_EQ(k.m_Haben.value, 0);
    });
    // This account is booked without an account record; its postings are listed all the same.
    buchen("4711", "1000", 9, 1, "03.03.2026", "Ohne Konto");
    run("4711", [&](CKontoauszug& k) {
        EXPECT_EQ(column(k, 3), "Ohne Konto");
        EXPECT_EQ(k.m_Soll.value, 9);
    });
    // A quote in the typed account is part of the account, not of the statement.
    run("1' OR '1'='1", [&](CKontoauszug& k) { EXPECT_EQ(k.m_Liste.GetCount(), 0); });
}

TEST_F(Kontoauszug, HeadersSortAndTheCashColumnsShowOnlyAscendingByDate)
{
    // The steps build on each other, since each click starts from the column and direction the one
    // before it left. A click on the current sort column reverses the direction, a click on
    // another column keeps it. The two cash columns are there only for ascending dates, where a
    // running balance reads from top to bottom, so the count changes between 11 and 9.
    const struct
    {
        const char* name;
        int header;
        const char* firstTexts;
        int columns;
        const char* stored;
    } steps[] = {
        {"the date again reverses", 0, "August|Miete Jan|Einnahme <script> 50% _x_|Früher", 9, "Datum"},
        {"and back", 0, "Früher|Einnahme <script> 50% _x_|Miete Jan|August", 11, "Datum"},
        {"another column keeps ascending", 3, "August|Einnahme <script> 50% _x_|Früher|Miete Jan", 9, "Text"},
        {"the same column reverses", 3, "Miete Jan|Früher|Einnahme <script> 50% _x_|August", 9, "Text"},
        {"another column keeps descending", 6, "Miete Jan|Früher|Einnahme <script> 50% _x_|August", 9, "haben"},
        {"the second date sorts by date", 10, "Miete Jan|Früher|Einnahme <script> 50% _x_|August", 9, "Datum"},
        {"ascending by date again", 0, "Früher|Einnahme <script> 50% _x_|Miete Jan|August", 11, "Datum"},
    };
    run("1000", [&](CKontoauszug& k) {
        for (const auto& s : steps)
        {
            clickHeader(k, s.header);
            // These two clicks are checked through the last step. Header 10 must count as the
            // date, still descending: only then is the following click on header 0 a click on the
            // same column, which turns the order to ascending and brings back 11 columns.
            if (s.header == 6 || s.header == 10)
                continue; // orders of equal amounts or dates are not fixed
            EXPECT_EQ(column(k, 3), s.firstTexts) << s.name;
            EXPECT_EQ(k.m_Liste.GetColumnCount(), s.columns) << s.name;
            // The setting holds a column name and not an index, so both date headers store the
            // same value.
            EXPECT_EQ(AfxGetApp()->GetProfileString("Aktienverwaltung\\Kontoauszug", "letzte Sortierung Konto", "Datum"),
                      CString(s.stored))
                << s.name;
        }
    });
}

TEST_F(Kontoauszug, QuartersRestrictAndOkStoresThePeriods)
{
    run("1000", [&](CKontoauszug& k) {
        // One click sets the period to 7 to 9, ticks the restriction and reloads, which leaves
        // only the booking of August.
        TestScript::Click(k, IDC_KONTOAUSZUG_QUARTAL3);
        EXPECT_EQ(k.m_bNurPeriode, TRUE);
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_VON), CString("7"));
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_BIS), CString("9"));
        EXPECT_EQ(column(k, 3), "August");
        EXPECT_EQ(k.m_Soll.value, 20);
        EXPECT_EQ(k.m_Haben.value, 0);
    }); // Abbrechen: nothing stored
    run("1000", [&](CKontoauszug& k) {
        // The first run was cancelled, so the full range 1 to 12 is back instead of 7 to 9.
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_VON), CString("1"));
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_BIS), CString("12"));
        EXPECT_EQ(k.m_bNurPeriode, FALSE) << "the restriction is not kept";
        TestScript::Click(k, IDC_KONTOAUSZUG_QUARTAL4);
        // The quarter button set 10 to 12; with the start changed to 2 the range is 2 to 12. The
        // January bookings fall out and August comes in, but only after the focus has left the
        // field.
        TestScript::Type(k, IDC_KONTOAUSZUG_VON, "2");
        TestScript::Focus(k, IDC_KONTOAUSZUG_BIS);
        EXPECT_EQ(column(k, 3), "August") << "leaving a period field reloads";
        // The quarter button had ticked the box, so this click clears it and all four rows return
        // although the period fields keep their values.
        TestScript::Click(k, IDC_KONTOAUSZUG_NUR_PERIODE);
        EXPECT_EQ(k.m_Liste.GetCount(), 4);
        // Enter away from the OK button moves on instead of closing.
        TestScript::Focus(k, IDC_KONTOAUSZUG_VON);
        TestScript::PressKey(k, VK_RETURN);
        EXPECT_FALSE(k.IsEnded());
    }, IDOK);
    run("1000", [&](CKontoauszug& k) {
        // The range 2 to 12 was stored because the run before this one was closed with OK.
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_VON), CString("2"));
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_BIS), CString("12"));
    });
}

TEST_F(Kontoauszug, ADoubleClickGoesToTheCounterAccountWithTheCounterPostingSelected)
{
    // The expected row is read straight from the table: the posting on 8400 that belongs to the
    // booking of m_einnahme.
    const std::string gegen =
        value("SELECT ID FROM buchung WHERE IDParent=" + std::to_string(m_einnahme) + " AND Konto='8400'");
    run("1000", [&](CKontoauszug& k) {
        ASSERT_EQ(k.m_Liste.GetCellText(1, 3), "Einnahme <script> 50% _x_");
        wxWindow* w = k.m_Liste.GetWx();
        wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
        // Row 1 is the second row, as Früher with the earlier date stands first; the check above
        // makes sure of that before the row is activated.
        e.m_itemIndex = 1;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
        // The same dialog changes over to the counter account, so field, heading, list and the
        // remembered last account all have to follow.
        EXPECT_EQ(TestScript::Text(k, IDC_KONTOAUSZUG_KONTO), CString("8400"));
        EXPECT_EQ(k.m_strKopfzeile, CString("Konto: 8400 Erlöse 'x' %n <script>"));
        const int sel = k.m_Liste.GetFirstSelectedItem();
        ASSERT_GE(sel, 0);
        EXPECT_EQ(std::to_string(k.m_Liste.GetRowID(sel)), gegen);
        EXPECT_EQ(AfxGetApp()->GetProfileString("Main", "Letzter Kontoauszug", ""), CString("8400"));
    });
}

TEST_F(Kontoauszug, PrintingWritesEveryBookingEscapedAndThePdfNamesTheAccount)
{
    run("1000", [&](CKontoauszug& k) {
        TestScript::Click(k, IDC_KONTOAUSZUG_DRUCKEN);
        TestScript::Click(k, IDC_KONTOAUSZUG_PDF);
    });
    const std::string page = read(PrivateTempDir() + "/Kontoauszug.htm");
    EXPECT_NE(page.find("<title>korvane - Kontoauszug</title>"), std::string::npos);
    EXPECT_NE(page.find("Konto: 1000 Kasse"), std::string::npos);
    EXPECT_NE(page.find("Nullbuchung"), std::string::npos) << "zero amounts are printed";
    EXPECT_NE(page.find("Einnahme &lt;script&gt; 50% _x_"), std::string::npos);
    EXPECT_NE(page.find("x&#39; %n &lt;script&gt;"), std::string::npos);
    // The tag occurs in a booking text and in an account name, so this covers both places in the
    // page.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("<b>140,00</b>"), std::string::npos);

    const std::string pdf = PrivateTempDir() + "/Konto1000.pdf";
    // Checked first, because pdftotext would only return an error text for a file that does not
    // exist.
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = kvtest::runCommand("pdftotext '" + pdf + "' - 2>&1");
    EXPECT_NE(text.find("Kasse"), std::string::npos) << text;
    // The PDF shows the text as a reader sees it, so the tag is expected here without the escapes
    // of the page.
    EXPECT_NE(text.find("Einnahme <script> 50% _x_"), std::string::npos) << text;
}

TEST_F(Kontoauszug, ANegativeBalanceIsDrawnInRed)
{
    // The band under the list as the dialog paints it now: red and dark pixels.
    struct Band
    {
        int red = 0, dark = 0;
    };
    auto band = [](CKontoauszug& k) {
        Band b;
        const wxImage img = kvtest::renderWindow(k.GetWx());
        CRect list;
        k.m_Liste.GetWindowRect(&list);
        // The list's rectangle comes in screen coordinates, but the pixels of the image are
        // counted from the dialog's client area.
        k.ScreenToClient(&list);
        // Takes a strip of 22 pixels below the list and stops at the edge of the image, because
        // reading pixels outside it is not allowed.
        for (int y = list.bottom; y < list.bottom + 22 && y < img.GetHeight(); ++y)
            for (int x = std::max(0, int(list.left)); x < list.right && x < img.GetWidth(); ++x)
            {
                const int r = img.GetRed(x, y), g = img.GetGreen(x, y), bl = img.GetBlue(x, y);
                // Only the exact colour counts as red. Smoothed edges of the digits have mixed
                // colours and fall out, so the checks ask for more than 20 pixels and not for a
                // fixed number.
                b.red += r == 205 && g == 30 && bl == 30;
                b.dark += r < 60 && g < 60 && bl < 60;
            }
        return b;
    };
    run("8400", [&](CKontoauszug& k) {
        ASSERT_TRUE(kvtest::waitForPainted(k.GetWx()));
        KV_EXPECT_SOON(band(k).red > 20) << "balance -168,00";
    });
    run("1000", [&](CKontoauszug& k) {
        ASSERT_TRUE(kvtest::waitForPainted(k.GetWx()));
        // Once the amounts stand in the band, none of them is red.
        KV_ASSERT_SOON(band(k).dark > 20) << "balance 140,00";
        // Zero red pixels would also be true of a band not yet painted, so this may only come
        // after the check for dark pixels.
        EXPECT_EQ(band(k).red, 0) << "balance 140,00";
    });
}

TEST_F(Kontoauszug, ALostConnectionWhileLoadingShowsTheMessageOnceAndAnEmptyList)
{
    kvtest::LostAccount account(databaseName());
    ASSERT_NE(account.connection(), nullptr);
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(account.connection()), 1);
    // The dialog has to load through the connection that can be cut, so the program's database
    // pointer is moved to the local db for this test.
    SetFibuDatabasePointer(&db);
    run("1000", [&](CKontoauszug& k) {
        ASSERT_EQ(k.m_Liste.GetCount(), 4);
        account.Lose();
        boxes.clear();
        // The quarter button forces a reload. January has three rows to list, so an empty list
        // here comes from the lost connection and not from the restriction.
        TestScript::Click(k, IDC_KONTOAUSZUG_QUARTAL1);
        EXPECT_EQ(boxes, std::vector<std::string>{"Die Verbindung zum Datenbankserver ist unterbrochen."});
        EXPECT_EQ(k.m_Liste.GetCount(), 0);
        // Back on line, the same dialog loads again.
        account.Restore();
        // Clears the restriction that the quarter button had ticked, which loads again and brings
        // back all four rows.
        TestScript::Click(k, IDC_KONTOAUSZUG_NUR_PERIODE);
        EXPECT_EQ(k.m_Liste.GetCount(), 4);
    });
    // The pointer must go back to m_db before db is destroyed at the end of the test, or it would
    // point to a dead object.
    SetFibuDatabasePointer(&m_db);
}

TEST_F(Kontoauszug, APageThatCannotBeCreatedIsReportedAndNotShown)
{
    std::vector<std::string> shown;
    // Catches the path of a page to be shown instead of opening it, and keeps the navigator that
    // was set before.
    HtmlReportNavigator previous = SetHtmlReportNavigator([&](const CString& path) { shown.push_back(path.str()); });
    // A folder where the page belongs: the file cannot be made there.
    std::filesystem::create_directories(PrivateTempDir() + "/Kontoauszug.htm/x");
    boxes.clear();
    run("1000", [&](CKontoauszug& k) { TestScript::Click(k, IDC_KONTOAUSZUG_DRUCKEN); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("konnte nicht angelegt werden"), std::string::npos) << boxes[0];
    EXPECT_TRUE(shown.empty());
    // The folder contains x, so it takes remove_all to clear the name for the second attempt.
    std::filesystem::remove_all(PrivateTempDir() + "/Kontoauszug.htm");
    run("1000", [&](CKontoauszug& k) { TestScript::Click(k, IDC_KONTOAUSZUG_DRUCKEN); });
    EXPECT_EQ(shown, std::vector<std::string>{PrivateTempDir() + "/Kontoauszug.htm"});
    // The replaced navigator refers to the local list shown and must not outlive it.
    SetHtmlReportNavigator(previous);
}
