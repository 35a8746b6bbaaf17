// Booking from the keyboard, reached from the program: Module, Finanzbuchhaltung, then the
// start page's "Buchen...", "Liste der Eingaben...", "EB-Werte prüfen..." and "Umbuchen".
#include "core/Datenstamm.h"
#include "core/Global.h"
#include "fibu/BuchenRes.h"
#include "fibu/BuchungEingabelisteDlg.h"
#include "fibu/EBWertePruefenDlg.h"
#include "fibu/FibuUmbuchenKtoDlg.h"
#include "fibu/FibuView.h"
#include "fibu/KontenBuchen.h"
#include "fibu/Kontoauszug.h"
#include "fibu/VerwanteBuchungenDlg.h"
#include "fibu/LastschriftenWaehlenDlg.h"
#include "fibu/resource.h"
#include "fibu/tests/FibuGui.h"
#include "platform/afx/Screen.h"
#include "family/kvdata/records/Buchungszeile.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Bankverbindung.h"
#include "family/kvimmoass/records/Konto.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ConnectionKiller.h"
#include "testsupport/ListRow.h"

#include <wx/listctrl.h>

#include <functional>
#include <memory>
#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Books, corrects, deletes and moves entries through the real bookkeeping dialogs and compares the
// booking lines, their postings and the account balances with what was typed. A booking line in
// buchungszeile has two postings in buchung that point back to it through IDParent, and many tests
// check that the two tables still agree. openFibu() must succeed first, as it starts the program
// and creates the accounts. Handlers for dialogs and message boxes are registered before the
// action that triggers them, because they run while that action is still going on.
class FibuBuchenRoute : public KorvdeskApp
{
  protected:
    // GoogleTest calls this even after a failed ASSERT, so the program is stopped however far a
    // test got.
    void TearDown() override
    {
        stop();
        KorvdeskApp::TearDown();
    }
    CFibuView* openFibu()
    {
        // Both preparations concern dialogs of the program start and must be made before start().
        // A failed start returns null, which the tests check before going on.
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        CDatenstamm d;
        d.DatabaseName = m_datenstamm.c_str();
        d.CompanyName = "Prüf GmbH";
        d.City = "Köln";
        d.QuickInsert();
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FINANZBUCHHALTUNG, 0), 0);
        CFibuView* view = openedView<CFibuView>(m_app->m_pFibuTemplate);
        if (view)
        {
            // The four accounts the tests book on. Account 4711 is left out on purpose of this
            // list: the test for unknown accounts relies on it not being there.
            fibutest::konto("4400", "Wareneingang");
            fibutest::konto("4410", "Wareneingang neu");
            fibutest::konto("1200", "Bank");
            fibutest::konto("1000", "Kasse");
        }
        return view;
    }
    std::string db(const char* table) const { return "`" + m_datenstammDb + "`." + table; }
    // The booking lines as "Konto|Gegenkonto|SollHaben|Betrag|Periode", in entry order.
    std::string zeilen()
    {
        // SollHaben is 1 for "H" and 0 for "S", so 12,50 booked on 4400 against 1200 with "H" in
        // January reads "4400|1200|1|12.50|1". An empty table gives an empty string instead of
        // NULL, so "nothing booked" can be compared directly.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',Konto,Gegenkonto,SollHaben,Betrag,Periode) ORDER BY ID "
                     "SEPARATOR ';'),'') FROM " +
                     db("buchungszeile"));
    }
    std::string buchungen()
    {
        return value("SELECT COUNT(*) FROM " + db("buchung"));
    }
    // Every column of every row, to compare a table before and after.
    std::string abbild(const char* table)
    {
        // The IDs are part of the picture, so an undo has to bring rows back under their old IDs,
        // not just with the same content. The same query serves both tables, which therefore need
        // all these columns. MySQL limits the length of GROUP_CONCAT, so this suits the few rows
        // of a test.
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|',ID,IDParent,Konto,Gegenkonto,SollHaben,Betrag,"
                     "Periode,Datum,Text,Belegnr,Auszug) ORDER BY ID SEPARATOR ';'),'') FROM " +
                     db(table));
    }
    // Both tables are emptied together. Postings left without their line would upset the
    // comparison of two postings per line.
    void leeren()
    {
        exec("DELETE FROM " + db("buchungszeile"));
        exec("DELETE FROM " + db("buchung"));
    }
    // Runs the action in the booking entry, opened from the start page; it closes the dialog.
    void imBuchen(CFibuView& view, std::function<void(CKontenBuchen&)> action)
    {
        // The cast to a reference throws if the button opens a dialog of another class, so a wrong
        // dialog cannot pass unnoticed.
        TestScript::OnDialog(IDD_KONTEN_BUCHEN, [&](CDialog& d) { action(dynamic_cast<CKontenBuchen&>(d)); });
        TestScript::Click(view, IDC_FIBU_BUCHEN);
    }
    // An unknown account gives -99999, a balance no test expects. Returning 0 would hide the
    // mistake, because 0 is a result one of the tests checks for.
    static CMoney saldo(const char* nummer)
    {
        CKonto k;
        if (!k.FindKonto(nummer))
            return CMoney(-99999);
        return k.GetSaldo(0, 0, false);
    }
};

CString text(CKontenBuchen& d, int id)
{
    return TestScript::Text(d, id);
}

// Fills the row after the amount and side: account, date, counter account and text.
void rest(CKontenBuchen& d, const char* konto, const char* gegen, const char* datum = "05.01.2026")
{
    // The text is typed last because the scripts go on with "+" in that field, which books the
    // row. The date also sets the period: 05.01.2026 gives period 1, and a period meant to differ
    // must be typed after this call.
    TestScript::Type(d, IDC_BUCHEN_KONTO, konto);
    TestScript::Type(d, IDC_BUCHEN_BELEGDATUM, datum);
    TestScript::Type(d, IDC_BUCHEN_GEGENKONTO, gegen);
    TestScript::Type(d, IDC_BUCHEN_TEXT, "Ware");
}

void ok(CKontenBuchen& d)
{
    TestScript::Click(d, IDOK);
}

// "Bearbeiten" on the one booking of account 4400.
void bearbeiteDieBuchungVon4400(CKontenBuchen& d)
{
    // The Tab (0x09) leaves the account field and so fills the list. The menu is not opened:
    // KontextZeile() prepares the row and the menu command is sent directly. A failed ASSERT only
    // leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    TestScript::Type(d, IDC_BUCHEN_KONTO, "4400");
    TestScript::PressKey(d, 0x09);
    ASSERT_EQ(d.m_ListeKonto.GetCount(), 1);
    d.m_ListeKonto.SelectRow(0);
    ASSERT_TRUE(d.KontextZeile(d.m_ListeKonto, 0));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_BUCHEN_BEARBEITEN, 0), 0);
}
} // namespace

// An entry of digits alone, with or without a minus, is read as cents: "5" becomes 0,05 and "-300"
// becomes -3,00. An entry that already has a comma is kept, which is why converting "1250" twice
// still gives 12,50 and not a hundredth of it.
TEST(BetragAusEingabe, CentsOnlyForDigits)
{
    struct Fall
    {
        const char* eingabe;
        const char* anzeige;
    } faelle[] = {
        {"1250", "12,50"}, {"12,50", "12,50"}, {"5", "0,05"}, {"-300", "-3,00"}, {"", ""}, {"1.250,00", "1.250,00"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(BetragAusEingabe(f.eingabe), CString(f.anzeige)) << f.eingabe;
    // Leaving the field once more keeps the amount.
    EXPECT_EQ(BetragAusEingabe(BetragAusEingabe("1250")), CString("12,50"));
}

// Each case is a script of keystrokes run in a freshly opened booking dialog on empty tables. The
// script closes the dialog itself, and afterwards the stored lines are compared with the expected
// ones. The dialog's settings outlive a case, so a script that changes them has to put them back.
TEST_F(FibuBuchenRoute, KeystrokeScriptsBookTheExpectedLines)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    CWnd* buchen = view->GetDlgItem(IDC_FIBU_BUCHEN);
    ASSERT_NE(buchen, nullptr);
    EXPECT_TRUE(buchen->IsWindowEnabled());

    // The expected lines are written as zeilen() returns them; the empty string means that nothing
    // may be left in the table.
    struct Fall
    {
        const char* name;
        std::function<void(CKontenBuchen&)> script;
        const char* zeilen;
    };
    const Fall faelle[] = {
        {"1250 Tab gives 12,50, a second leave keeps it; Tab into the empty side sets H",
         [](CKontenBuchen& d) {
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "1250");
             TestScript::PressKey(d, 0x09);
             EXPECT_EQ(text(d, IDC_BUCHEN_BETRAG), CString("12,50"));
             EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString("H"));
             EXPECT_EQ(d.m_nSollHaben, 1);
             // Going back into the field and leaving it again must not convert the amount a second
             // time.
             TestScript::Focus(d, IDC_BUCHEN_BETRAG);
             TestScript::PressKey(d, 0x09);
             EXPECT_EQ(text(d, IDC_BUCHEN_BETRAG), CString("12,50"));
             rest(d, "4400", "1200");
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             ok(d);
         },
         "4400|1200|1|12.50|1"},
        {"+ in the amount sets H and jumps to the account",
         [](CKontenBuchen& d) {
             // Three things follow from one "+": the digits become 1,00, the side becomes H, and
             // the focus jumps over the side field to the account.
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "100+");
             EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString("H"));
             EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BUCHEN_KONTO));
             EXPECT_EQ(text(d, IDC_BUCHEN_BETRAG), CString("1,00"));
             rest(d, "4400", "1200");
             TestScript::PressKey(d, 0x0D); // Enter in the text field books
             ok(d);
         },
         "4400|1200|1|1.00|1"},
        {"Enter in the amount sets S and stays",
         [](CKontenBuchen& d) {
             // Enter does the opposite of "+": side S, stored as 0, and the focus stays in the
             // amount.
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "500\r");
             EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString("S"));
             EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BUCHEN_BETRAG));
             EXPECT_EQ(d.m_nSollHaben, 0);
             rest(d, "4400", "1200");
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             ok(d);
         },
         "4400|1200|0|5.00|1"},
        {"+ in the account field books at once; the kept and emptied fields",
         [](CKontenBuchen& d) {
             // The other fields are filled first, so that "+" in the account field finds a
             // complete row and can book it at once.
             TestScript::Type(d, IDC_BUCHEN_BELEGNR, "R-17");
             TestScript::Type(d, IDC_BUCHEN_AUSZUG, "3");
             TestScript::Type(d, IDC_BUCHEN_BELEGDATUM, "04.03.2026");
             TestScript::Type(d, IDC_BUCHEN_GEGENKONTO, "1200");
             TestScript::Type(d, IDC_BUCHEN_TEXT, "Ware");
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "2000+");
             TestScript::TypeKeys(d, IDC_BUCHEN_KONTO, "4400+");
             EXPECT_EQ(text(d, IDC_BUCHEN_BETRAG), CString(""));
             EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString(""));
             EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString(""));
             EXPECT_EQ(text(d, IDC_BUCHEN_BELEGNR), CString(""));
             EXPECT_EQ(text(d, IDC_BUCHEN_TEXT), CString(""));
             // Statement number, date, counter account and period stay for the next entry, which
             // often shares them. What belongs to the single booking, such as its amount and text,
             // is emptied.
             EXPECT_EQ(text(d, IDC_BUCHEN_AUSZUG), CString("3"));
             EXPECT_EQ(text(d, IDC_BUCHEN_BELEGDATUM), CString("04.03.2026"));
             EXPECT_EQ(text(d, IDC_BUCHEN_GEGENKONTO), CString("1200"));
             EXPECT_EQ(text(d, IDC_BUCHEN_PERIODE), CString("3"));
             EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BUCHEN_BETRAG));
             // The lists show both accounts with their sums.
             EXPECT_EQ(d.m_ListeKonto.GetCount(), 1);
             // The balances already include the new booking: 20,00 on the account with side H, and
             // the same amount with a minus on the counter account.
             EXPECT_EQ(text(d, IDC_BUCHEN_SALDO_KONTO), CString("20,00"));
             EXPECT_EQ(text(d, IDC_BUCHEN_SALDO_GEGENKONTO), CString("-20,00"));
             EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
             EXPECT_TRUE(d.GetDlgItem(IDC_BUCHEN_ZWISCHENSPEICHERN)->IsWindowEnabled());
             ok(d);
         },
         "4400|1200|1|20.00|3"},
        {"an empty account field brings back the last one",
         [](CKontenBuchen& d) {
             // After the first booking the counter account and the period stay filled in. The
             // second row therefore needs just an amount and the Tab that brings back 4400, and it
             // is booked with an empty text.
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "100+");
             rest(d, "4400", "1200");
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             ASSERT_EQ(text(d, IDC_BUCHEN_KONTO), CString(""));
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "300+");
             TestScript::PressKey(d, 0x09);
             EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("4400"));
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             ok(d);
         },
         "4400|1200|1|1.00|1;4400|1200|1|3.00|1"},
        {"Tab from the period goes on to the text field, which takes what is typed",
         [](CKontenBuchen& d) {
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "100+");
             TestScript::Type(d, IDC_BUCHEN_KONTO, "4400");
             TestScript::Type(d, IDC_BUCHEN_GEGENKONTO, "1200");
             // No date is entered here, so the period 2 comes from this field alone and has to
             // reach the stored line.
             TestScript::Type(d, IDC_BUCHEN_PERIODE, "2");
             TestScript::PressKey(d, 0x09);
             EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() == d.GetDlgItem(IDC_BUCHEN_TEXT); }));
             std::string error;
             // The text is typed at the dialog and not at a particular field, so it lands wherever
             // the keyboard focus really is. This shows that the Tab led to a field that takes
             // input.
             EXPECT_TRUE(kvafx::screen::TypeText(d.GetWx(), "Miete", error)) << error;
             EXPECT_EQ(text(d, IDC_BUCHEN_TEXT), CString("Miete"));
             EXPECT_EQ(text(d, IDC_BUCHEN_PERIODE), CString("2"));
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             ok(d);
         },
         "4400|1200|1|1.00|2"},
        {"period 14 shows the range message and books nothing",
         [](CKontenBuchen& d) {
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "100+");
             rest(d, "4400", "1200");
             // rest() has just set period 1 through the date, so the 14 must be typed after it.
             // After the message the account and the amount are still there to be put right.
             TestScript::Type(d, IDC_BUCHEN_PERIODE, "14");
             TestScript::OnMessageBox(IDOK, "zwischen 1 und 13");
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("4400"));
             EXPECT_EQ(text(d, IDC_BUCHEN_BETRAG), CString("1,00"));
             ok(d);
         },
         ""},
        {"a refused line keeps the fields",
         [](CKontenBuchen& d) {
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "100+");
             // There is no account "44". The refused row stays in the fields, including its text,
             // so it can be corrected instead of typed again.
             rest(d, "44", "1200");
             TestScript::OnMessageBox(IDOK, "Konnte die Buchung nicht ausführen!\n\nBitte Überprüfen Sie Ihre Eingabe.");
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("44"));
             EXPECT_EQ(text(d, IDC_BUCHEN_TEXT), CString("Ware"));
             ok(d);
         },
         ""},
        {"Escape in a field keeps the dialog open",
         [](CKontenBuchen& d) {
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "700+");
             rest(d, "4400", "1200");
             // 0x1B is Escape. The row entered so far must survive it as well, since the "+" that
             // follows still books 7,00.
             TestScript::PressKey(d, 0x1B);
             EXPECT_FALSE(d.IsEnded());
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             EXPECT_FALSE(d.IsEnded());
             ok(d);
         },
         "4400|1200|1|7.00|1"},
        {"three lines then Abbrechen with the focus on it reverts all three",
         [](CKontenBuchen& d) {
             for (const char* betrag : {"100+", "200+", "300+"})
             {
                 TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, betrag);
                 rest(d, "4400", "1200");
                 TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             }
             // The question names the number of bookings entered since the dialog was opened, here
             // three, and Yes removes them all.
             TestScript::OnMessageBox(
                 IDYES, "Sollen die 3 Buchungen, die seit dem Öffnen erfasst wurden, rückgängig gemacht werden?");
             TestScript::Click(d, IDCANCEL);
         },
         ""},
        {"Zwischenspeichern after the first line keeps it through Abbrechen",
         [](CKontenBuchen& d) {
             for (const char* betrag : {"100+", "200+", "300+"})
             {
                 TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, betrag);
                 rest(d, "4400", "1200");
                 TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
                 // The first character picks out "100+", so saving happens once, after the first
                 // line. From there a new unit begins: Abbrechen is disabled until the next
                 // booking, the button reads "OK" again, and the question later counts 2 bookings
                 // instead of 3.
                 if (betrag[0] == '1')
                 {
                     TestScript::Click(d, IDC_BUCHEN_ZWISCHENSPEICHERN);
                     EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
                     EXPECT_EQ(text(d, IDOK), CString("OK"));
                 }
             }
             TestScript::OnMessageBox(IDYES, "Sollen die 2 Buchungen, die seit dem Zwischenspeichern erfasst wurden, "
                                             "rückgängig gemacht werden?");
             TestScript::Click(d, IDCANCEL);
         },
         "4400|1200|1|1.00|1"},
        {"Löschen... deletes the marked booking with its line; Abbrechen brings back what the unit did",
         [this](CKontenBuchen& d) {
             TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "100+");
             rest(d, "4400", "1200");
             TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
             // Saving here closes the unit with the booking, so the deletion that follows is the
             // single change Abbrechen can take back. That is also why the question speaks of
             // changes and not of a number of bookings.
             TestScript::Click(d, IDC_BUCHEN_ZWISCHENSPEICHERN);
             ASSERT_EQ(d.m_ListeKonto.GetCount(), 1);
             EXPECT_FALSE(d.GetDlgItem(IDC_BUCHEN_LOESCHEN)->IsWindowEnabled());
             d.m_ListeKonto.SelectRow(0);
             // The button follows the selection with a delay, so its state is polled instead of
             // read once.
             KV_EXPECT_SOON(d.GetDlgItem(IDC_BUCHEN_LOESCHEN)->IsWindowEnabled());
             TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
             TestScript::Click(d, IDC_BUCHEN_LOESCHEN);
             EXPECT_EQ(d.m_ListeKonto.GetCount(), 0);
             EXPECT_EQ(zeilen(), "");
             EXPECT_EQ(buchungen(), "0");
             TestScript::OnMessageBox(
                 IDYES, "Sollen die Änderungen, die seit dem Zwischenspeichern gemacht wurden, rückgängig gemacht werden?");
             TestScript::Click(d, IDCANCEL);
         },
         "4400|1200|1|1.00|1"},
        {"a period below the configured one asks; No restores the stored period",
         [](CKontenBuchen& d) {
             // The limit is 5 and the stored period is 6. Typing 3 falls below the limit and asks;
             // No puts back the stored 6 and returns the focus to the field. Typing 2 asks again,
             // and Yes keeps it.
             CGlobal().Set(std::string("BUCHHALTUNG Eingabehinweis für Periode niedriger als"), 5);
             AfxGetApp()->WriteProfileInt("Aktienverwaltung", "aktuelle Periode", 6);
             TestScript::Type(d, IDC_BUCHEN_PERIODE, "3");
             TestScript::OnMessageBox(IDNO, "Sie haben eine niedrigere Periode eingegeben");
             TestScript::PressKey(d, 0x09);
             EXPECT_EQ(text(d, IDC_BUCHEN_PERIODE), CString("6"));
             EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() == d.GetDlgItem(IDC_BUCHEN_PERIODE); }));
             TestScript::Type(d, IDC_BUCHEN_PERIODE, "2");
             TestScript::OnMessageBox(IDYES, "Sind Sie sicher?");
             TestScript::PressKey(d, 0x09);
             EXPECT_EQ(text(d, IDC_BUCHEN_PERIODE), CString("2"));
             // Both values live outside the dialog. Without this reset the following cases would
             // start with the limit of 5 and with another period.
             CGlobal().Set(std::string("BUCHHALTUNG Eingabehinweis für Periode niedriger als"), 0);
             AfxGetApp()->WriteProfileInt("Aktienverwaltung", "aktuelle Periode", 1);
             ok(d);
         },
         ""},
        {"another letter in the side field is refused; - sets H and moves on",
         [](CKontenBuchen& d) {
             // A letter that is no side empties the field, leaves the side at 0 and keeps the
             // focus there. The "-" is then turned into H and moves on to the account.
             TestScript::OnMessageBox(IDOK, "Bitte gegeb Sie s, S, h, H, - oder + ein");
             TestScript::Type(d, IDC_BUCHEN_SH, "x");
             EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString(""));
             EXPECT_EQ(d.m_nSollHaben, 0);
             EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BUCHEN_SH));
             TestScript::Type(d, IDC_BUCHEN_SH, "-");
             EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString("H"));
             EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BUCHEN_KONTO));
             ok(d);
         },
         ""},
        {"Konten anzeigen switches both lists and is remembered; Liste der Eingaben... opens",
         [](CKontenBuchen& d) {
             for (CListeKonto* liste : {&d.m_ListeKonto, &d.m_ListeGegenkonto})
                 EXPECT_EQ(kvtest::cutColumnTitles(dynamic_cast<wxListCtrl*>(liste->GetWx())), "")
                     << "every column shows its title whole";
             EXPECT_TRUE(d.m_ListeKonto.IsWindowEnabled());
             TestScript::Click(d, IDC_BUCHEN_KONTEN_ANZEIGEN);
             EXPECT_FALSE(d.m_ListeKonto.IsWindowEnabled());
             EXPECT_FALSE(d.m_ListeGegenkonto.IsWindowEnabled());
             // The default passed in is the opposite of the expected value, here 1 against 0 and
             // below 0 against 1. A setting that was never written would therefore fail the check.
             EXPECT_EQ(AfxGetApp()->GetProfileInt("Aktienverwaltung\\Buchen", "Konten anzeigen", 1), 0u);
             TestScript::Click(d, IDC_BUCHEN_KONTEN_ANZEIGEN);
             EXPECT_TRUE(d.m_ListeGegenkonto.IsWindowEnabled());
             EXPECT_EQ(AfxGetApp()->GetProfileInt("Aktienverwaltung\\Buchen", "Konten anzeigen", 0), 1u);
             EXPECT_TRUE(d.GetDlgItem(IDC_BUCHEN_KONTENRAHMEN)->IsWindowEnabled());
             // The input list opens on top of the booking dialog, so its handler is registered
             // from inside the script and closes it at once.
             TestScript::OnDialog(IDD_BUCHUNG_EINGABELISTE, [](CDialog& e) { TestScript::Click(e, IDOK); });
             TestScript::Click(d, IDC_BUCHEN_EINGABELISTE);
             ok(d);
         },
         ""},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        leeren();
        imBuchen(*view, f.script);
        EXPECT_EQ(zeilen(), f.zeilen);
        // Every line keeps its two postings, and nothing else is left.
        const std::string zahl = value("SELECT COUNT(*) FROM " + db("buchungszeile"));
        // Two postings belong to each line: with two lines stored, four postings are expected, and
        // with none stored, zero. Postings left behind by an undo or a deletion would show here.
        EXPECT_EQ(buchungen(), std::to_string(2 * std::stoi(zahl)));
    }
}

// Follows the side of a booking from the key typed to the balances, the input list and a later
// correction. The three parts build on each other: the list shows the two lines booked first, and
// the correction changes the first of them.
TEST_F(FibuBuchenRoute, SidesReachTheBalancesTheInputListAndTheCorrection)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // "H" debits the account and credits the counter account; "S" the reverse.
    imBuchen(*view, [](CKontenBuchen& d) {
        TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "10000");
        TestScript::Type(d, IDC_BUCHEN_SH, "H");
        rest(d, "4400", "1200");
        TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "2500");
        TestScript::Type(d, IDC_BUCHEN_SH, "s");
        EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString("S"));
        rest(d, "1000", "4400");
        TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        ok(d);
    });
    // Account 4400 gains from both lines: 100 as the account of the H line and 25 as the counter
    // account of the S line. The S line therefore takes 25 from account 1000.
    EXPECT_EQ(saldo("4400").value, 100.0 + 25.0);
    EXPECT_EQ(saldo("1200").value, -100.0);
    EXPECT_EQ(saldo("1000").value, -25.0);

    // The input list shows each line with the side it was typed with.
    TestScript::OnDialog(IDD_BUCHUNG_EINGABELISTE, [](CDialog& d) {
        auto& liste = dynamic_cast<CBuchungEingabelisteDlg&>(d).m_Liste;
        ASSERT_EQ(liste.GetCount(), 2);
        std::string seiten;
        // Column 2 holds the account and column 9 the side. The order of the two rows is left
        // open, so both orders are accepted.
        for (int i = 0; i < 2; ++i)
            seiten += liste.GetCellText(i, 2) + liste.GetCellText(i, 9) + ";";
        EXPECT_TRUE(seiten == "4400H;1000S;" || seiten == "1000S;4400H;") << seiten;
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_EINGABELISTE);

    // "Bearbeiten" shows the side again, and booking the row leaves exactly the corrected line.
    imBuchen(*view, [](CKontenBuchen& d) {
        TestScript::Type(d, IDC_BUCHEN_KONTO, "4400");
        TestScript::PressKey(d, 0x09);
        ASSERT_EQ(d.m_ListeKonto.GetCount(), 2);
        int zeile = -1;
        // Both lines touch 4400 and appear in its list. The counter account 1200 in column 2
        // identifies the one of 100,00, whatever its row.
        for (int i = 0; i < 2; ++i)
            if (d.m_ListeKonto.GetCellText(i, 2) == "1200")
                zeile = i;
        ASSERT_GE(zeile, 0);
        d.m_ListeKonto.SelectRow(zeile);
        ASSERT_TRUE(d.KontextZeile(d.m_ListeKonto, zeile));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_BUCHEN_BEARBEITEN, 0), 0);
        EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString("H"));
        EXPECT_EQ(text(d, IDC_BUCHEN_BETRAG), CString("100,00"));
        EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("4400"));
        EXPECT_EQ(text(d, IDC_BUCHEN_GEGENKONTO), CString("1200"));
        EXPECT_EQ(text(d, IDC_BUCHEN_BELEGDATUM), CString("05.01.2026"));
        EXPECT_EQ(CWnd::GetFocus(), d.GetDlgItem(IDC_BUCHEN_BETRAG));
        // The refilled row is booked like a new one, but m_nKorrektur still names the line it
        // replaces. After booking it must be 0 again, or the next entry would replace a line as
        // well.
        TestScript::Type(d, IDC_BUCHEN_BETRAG, "4000");
        TestScript::Type(d, IDC_BUCHEN_TEXT, "korrigiert");
        TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        EXPECT_EQ(d.m_nKorrektur, 0u);
        ok(d);
    });
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchungszeile") + " WHERE Gegenkonto='1200'"), "1");
    EXPECT_EQ(value("SELECT CONCAT_WS('|',Betrag,SollHaben,Text) FROM " + db("buchungszeile") +
                    " WHERE Gegenkonto='1200'"),
              "40.00|1|korrigiert");
    // Still two lines with two postings each: the postings of the old 100,00 are gone. The balance
    // of 1200 falls from -100 to -40, and 4400 now holds 40 + 25.
    EXPECT_EQ(buchungen(), "4");
    EXPECT_EQ(saldo("1200").value, -40.0);
    EXPECT_EQ(saldo("4400").value, 40.0 + 25.0);
}

TEST_F(FibuBuchenRoute, AbbrechenLeavesACorrectionThatAnotherDeskCorrectedFurtherAndSaysSo)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(fibutest::buchen("4400", "1200", 100, 1, "05.01.2026"), 0u);
    // A second desk on the same data set, with a connection of its own.
    std::string error;
    // The connection is declared before the CDatenbank that uses it. Locals are destroyed in
    // reverse order, so the connection is closed last, also when an ASSERT ends the test early.
    std::unique_ptr<MYSQL, decltype(&mysql_close)> conn(kvtest::connectTestServer(m_datenstammDb, &error),
                                                        &mysql_close);
    ASSERT_NE(conn, nullptr) << error;
    CDatenbank zweiterPlatz;
    zweiterPlatz.m_strName = m_datenstammDb;
    ASSERT_EQ(zweiterPlatz.OpenDatabase(conn.get()), 1);

    imBuchen(*view, [&](CKontenBuchen& d) {
        // This desk corrects the line to 40,00 ...
        ASSERT_NO_FATAL_FAILURE(bearbeiteDieBuchungVon4400(d));
        TestScript::Type(d, IDC_BUCHEN_BETRAG, "4000");
        TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        ASSERT_EQ(zeilen(), "4400|1200|1|40.00|1");
        // ... the other desk corrects that correction to 30,00 ...
        CDatenbank* eigener = GetFibuDatabase();
        // The two records are created while the pointer names the second desk's database and used
        // after it has been set back. The dialog under test thus goes on with its own connection,
        // while these records write as the other desk.
        SetFibuDatabasePointer(&zweiterPlatz);
        CBuchungszeile zeile;
        CBuchung buchung;
        SetFibuDatabasePointer(eigener);
        const unsigned korrigiert = unsigned(std::stoul(value("SELECT ID FROM " + db("buchungszeile"))));
        ASSERT_TRUE(zeile.Seek(int(korrigiert)));
        zeile.Betrag = 30;
        // With ID 0 the record counts as a new line. The last argument below names the line it
        // replaces, so 30,00 takes the place of the 40,00 this desk had stored.
        zeile.SetID(0);
        ASSERT_TRUE(BuchenUndErsetzen(buchung, zeile, korrigiert));
        // ... and "Abbrechen" here no longer brings back the line of 100,00 beside it.
        TestScript::OnMessageBox(
            IDYES, "Soll die Buchung, die seit dem Öffnen erfasst wurde, rückgängig gemacht werden?");
        // Two messages follow each other: the question, answered with Yes, and then the refusal.
        // The line of 40,00 that this desk would have to take back no longer exists, so its undo
        // stops and the other desk's 30,00 stays alone.
        TestScript::OnMessageBox(IDOK,
                                 "Die Buchungen konnten nicht rückgängig gemacht werden; sie bleiben gespeichert.");
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(zeilen(), "4400|1200|1|30.00|1");
    EXPECT_EQ(buchungen(), "2");
    EXPECT_EQ(saldo("4400").value, 30.0);
}

TEST_F(FibuBuchenRoute, AReceiptDateOutsideTheFiscalYearIsToldAndSetsItsPeriod)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // The fiscal year is set to 2010. The 31.12.2009 lies one day before it: the date is accepted
    // after the message, and the period follows its month, 12.
    exec("UPDATE freedatabaselist SET WirtschaftsjahrVon='2010-01-01', WirtschaftsjahrBis='2010-12-31'");
    const size_t meldungen = TestScript::MessageBoxTexts().size();
    imBuchen(*view, [](CKontenBuchen& d) {
        TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "100+");
        TestScript::Type(d, IDC_BUCHEN_KONTO, "4400");
        TestScript::OnMessageBox(IDOK, "Das eingegebene Belegdatum weicht vom Wirtschaftsjahr ab!");
        TestScript::Type(d, IDC_BUCHEN_BELEGDATUM, "31.12.2009");
        TestScript::PressKey(d, 0x09);
        EXPECT_EQ(text(d, IDC_BUCHEN_PERIODE), CString("12"));
        EXPECT_EQ(text(d, IDC_BUCHEN_BELEGDATUM), CString("31.12.2009"));
        // A date within the year says nothing.
        TestScript::Type(d, IDC_BUCHEN_BELEGDATUM, "15.06.2010");
        TestScript::PressKey(d, 0x09);
        EXPECT_EQ(text(d, IDC_BUCHEN_PERIODE), CString("6"));
        ok(d);
    });
    // One more message than before means that the date inside the year, 15.06.2010, raised none.
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1);
}

TEST_F(FibuBuchenRoute, AClosedDataSetOpensNoBookingEntry)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // The data set is closed after the view has opened, so the buttons have to look at the current
    // state when they are clicked. Each click gets its own announced message, and neither may open
    // a dialog.
    exec("UPDATE freedatabaselist SET Closed=1");
    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    TestScript::Click(*view, IDC_FIBU_BUCHEN);
    TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
    TestScript::Click(*view, IDC_FIBU_UMBUCHEN);
}

TEST_F(FibuBuchenRoute, ADataSetClosedWhileTheEntryIsOpenIsToldOnce)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    imBuchen(*view, [this](CKontenBuchen& d) {
        TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "10000");
        rest(d, "4400", "1200");
        // The row is complete and bookable at this point; closing the data set is all that stands
        // in its way. The state must therefore be checked again when booking, not just when the
        // dialog opens.
        exec("UPDATE freedatabaselist SET Closed=1");
        const size_t vorher = TestScript::MessageBoxTexts().size();
        // A second, unannounced message box would fail the test.
        TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
        TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), vorher + 1);
        EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("4400")) << "the entry is kept";
        ok(d);
    });
    EXPECT_EQ(zeilen(), "");
    EXPECT_EQ(buchungen(), "0");
}

TEST_F(FibuBuchenRoute, ALineTheServerRefusesIsToldOnceWithItsReasonAndKeptInTheFields)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // SQLSTATE 45000 is MySQL's code for errors raised by a user's own statement. The trigger
    // refuses each new booking line with a text of its own, so the test can see that the server's
    // reason reaches the user.
    exec("CREATE TRIGGER " + db("verweigert") + " BEFORE INSERT ON " + db("buchungszeile") +
         " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'");
    imBuchen(*view, [](CKontenBuchen& d) {
        TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "10000");
        rest(d, "4400", "1200");
        const size_t vorher = TestScript::MessageBoxTexts().size();
        // A second, unannounced message box would fail the test.
        TestScript::OnMessageBox(IDOK,
                                 "Ein neuer Eintrag der Tabelle \"buchungszeile\" konnte nicht gespeichert "
                                 "werden.\n\nDer Datenbankserver meldet: gesperrt");
        TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), vorher + 1);
        EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("4400")) << "the entry is kept";
        ok(d);
    });
    // The trigger is dropped once the dialog is closed. The checks that follow show that neither a
    // line nor a single posting was left from the refused booking.
    exec("DROP TRIGGER " + db("verweigert"));
    EXPECT_EQ(zeilen(), "");
    EXPECT_EQ(buchungen(), "0");
}

TEST_F(FibuBuchenRoute, TheInputListDeletesLinesWithTheirPostingsUntilAbbrechen)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    for (double betrag : {10.0, 20.0, 30.0})
        ASSERT_NE(fibutest::buchen("4400", "1200", betrag, 1, "05.01.2026"), 0u);
    const std::string zeilenVorher = abbild("buchungszeile");
    const std::string buchungenVorher = abbild("buchung");

    // A double click on a row reaches the program as wxEVT_LIST_ITEM_ACTIVATED. The event is built
    // and sent directly, so neither the row's position nor its visibility matters.
    auto doppelklick = [](CListe& liste, int row) {
        wxWindow* w = liste.GetWx();
        wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
        e.m_itemIndex = row;
        e.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(e);
    };
    // Double click and "Löschen" delete; "Abbrechen" brings everything back as it was.
    TestScript::OnDialog(IDD_BUCHUNG_EINGABELISTE, [&](CDialog& d) {
        auto& dlg = dynamic_cast<CBuchungEingabelisteDlg&>(d);
        // There is nothing to take back before the first deletion, so Abbrechen starts out
        // disabled. The first deletion enables it and turns OK into "Speichern".
        EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        TestScript::OnMessageBox(IDYES, "Sollen die markierte Zeile wirklich gelöscht werden?");
        doppelklick(dlg.m_Liste, 0);
        EXPECT_EQ(dlg.m_Liste.GetCount(), 2);
        EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
        dlg.m_Liste.SelectRow(0);
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_EINGABELISTE_LOESCHEN);
        EXPECT_EQ(dlg.m_Liste.GetCount(), 1);
        // Three lines had six postings. Two lines have been deleted, one by double click and one
        // by button, so two postings remain until Abbrechen restores the rest.
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchung")), "2");
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*view, IDC_FIBU_EINGABELISTE);
    EXPECT_EQ(abbild("buchungszeile"), zeilenVorher);
    EXPECT_EQ(abbild("buchung"), buchungenVorher);

    // OK keeps the deletion: the line and every posting of it are gone.
    const std::string erste = value("SELECT MIN(ID) FROM " + db("buchungszeile"));
    TestScript::OnDialog(IDD_BUCHUNG_EINGABELISTE, [&](CDialog& d) {
        auto& dlg = dynamic_cast<CBuchungEingabelisteDlg&>(d);
        // The row is chosen by ID because the list's order need not match the order of entry, and
        // the checks below ask for exactly this line.
        dlg.m_Liste.SelectRowByID(unsigned(std::stoul(erste)));
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_EINGABELISTE_LOESCHEN);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_EINGABELISTE);
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchungszeile") + " WHERE ID=" + erste), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchung") + " WHERE IDParent=" + erste), "0");
    EXPECT_EQ(buchungen(), "4");

    // A closed data set refuses the double click with the closed message alone.
    exec("UPDATE freedatabaselist SET Closed=1");
    const std::string geschlossen = abbild("buchung");
    TestScript::OnDialog(IDD_BUCHUNG_EINGABELISTE, [&](CDialog& d) {
        auto& dlg = dynamic_cast<CBuchungEingabelisteDlg&>(d);
        TestScript::OnMessageBox(IDOK, "Dieser Datenstamm ist geschlossen!");
        doppelklick(dlg.m_Liste, 0);
        EXPECT_EQ(dlg.m_Liste.GetCount(), 2);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*view, IDC_FIBU_EINGABELISTE);
    EXPECT_EQ(abbild("buchung"), geschlossen);
}

// Checks the sums shown for the three carry-forward accounts and their total. Which accounts are
// summed is read from the settings, so the cases change one setting and open the dialog again.
TEST_F(FibuBuchenRoute, TheOpeningBalanceCheckSumsTheThreeCarryForwardAccounts)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    fibutest::konto("9000", "Saldenvorträge Sachkonten");
    fibutest::konto("9008", "Saldenvorträge Debitoren");
    fibutest::konto("9009", "Saldenvorträge Kreditoren");
    CGlobal settings;
    settings.Set(std::string("FIBU Saldenvortragskonto für Sachkonten"), std::string("9000"));
    settings.Set(std::string("FIBU Saldenvortragskonto für Debitoren"), std::string("9008"));
    settings.Set(std::string("FIBU Saldenvortragskonto für Kreditoren"), std::string("9009"));
    // Opening postings: bank and a debtor against their carry-forward accounts, a creditor too.
    ASSERT_NE(fibutest::buchen("9000", "1200", 500, 1, "01.01.2026"), 0u);
    ASSERT_NE(fibutest::buchen("9008", "10001", 200, 1, "01.01.2026"), 0u);
    ASSERT_NE(fibutest::buchen("70001", "9009", 700, 1, "01.01.2026"), 0u);

    struct Fall
    {
        const char* kreditoren; // the setting
        const char* zeilen[4];
    } faelle[] = {
        {"9009", {"500,00", "200,00", "-700,00", "0,00"}},
        {"", {"500,00", "200,00", "0,00", "700,00"}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.kreditoren);
        settings.Set(std::string("FIBU Saldenvortragskonto für Kreditoren"), std::string(f.kreditoren));
        TestScript::OnDialog(IDD_EB_WERTE_PRUEFEN, [&](CDialog& d) {
            const int ids[] = {IDC_EB_SACHKONTEN, IDC_EB_DEBITOREN, IDC_EB_KREDITOREN, IDC_EB_SUMME};
            // In the second case the creditors' line shows 0,00, so the sum is 500 + 200 = 700,00.
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(TestScript::Text(d, ids[i]), CString(f.zeilen[i])) << i;
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(*view, IDC_FIBU_EB_WERTE);
    }
}

TEST_F(FibuBuchenRoute, UmbuchenMovesTheLinesAndAnbThePostings)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(fibutest::buchen("4400", "1200", 10, 1, "05.01.2026"), 0u);
    ASSERT_NE(fibutest::buchen("1200", "4400", 20, 1, "06.01.2026"), 0u);
    ASSERT_NE(fibutest::buchen("1000", "1200", 30, 1, "07.01.2026"), 0u);
    // The keyed forms, written as stored.
    for (auto [konto, gegen] : {std::pair{"904400", "1200"}, std::pair{"1200", "804400"}})
    {
        // These lines are inserted as records and not booked, so they have no postings. In 904400
        // a one-digit key stands in front of the account 4400.
        CBuchungszeile zeile;
        zeile.Konto = konto;
        zeile.Gegenkonto = gegen;
        zeile.Betrag = 5;
        zeile.Datum = CString("08.01.2026");
        zeile.Periode = 1;
        ASSERT_NE(zeile.QuickInsert(), 0u);
    }
    auto konten = [&] {
        return value("SELECT GROUP_CONCAT(CONCAT(Konto,'>',Gegenkonto) ORDER BY ID SEPARATOR ' ') FROM " +
                     db("buchungszeile"));
    };
    const std::string vorher = konten();
    const std::string buchungenVorher = abbild("buchung");

    // The cases run on the same lines one after the other, so each starts from the result of the
    // one before. The first five leave the lines as they are. Changing their order changes the
    // expected values.
    struct Fall
    {
        const char* von;
        const char* auf;
        const char* nachricht; // expected message, or null
        // With 44100 as target the keyed lines stay, and going from 44100 to 4410 does not touch
        // them either. From 4400 to 4410, 904400 becomes 904410 and keeps its key. The last case
        // repeats this and finds nothing left to move.
        const char* konten;    // null: unchanged
    } faelle[] = {
        {"44'00", "4410", "Bitte geben Sie Kontonummern mit 4 bis 6 Ziffern ein.", nullptr},
        {"4400; DROP", "4410", "Bitte geben Sie Kontonummern mit 4 bis 6 Ziffern ein.", nullptr},
        {"4400", "4410' OR '1'='1", "Bitte geben Sie Kontonummern mit 4 bis 6 Ziffern ein.", nullptr},
        {"", "4410", nullptr, nullptr},
        {"4400", "", nullptr, nullptr},
        {"4400", "44100", nullptr, "44100>1200 1200>44100 1000>1200 904400>1200 1200>804400"},
        {"44100", "4410", nullptr, "4410>1200 1200>4410 1000>1200 904400>1200 1200>804400"},
        {"4400", "4410", nullptr, "4410>1200 1200>4410 1000>1200 904410>1200 1200>804410"},
        {"4400", "4410", nullptr, "4410>1200 1200>4410 1000>1200 904410>1200 1200>804410"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(std::string(f.von) + " -> " + f.auf);
        // The expected state is read before the dialog opens. For a case that must change nothing,
        // reading it afterwards would compare the result with itself.
        const std::string erwartet = f.konten ? f.konten : konten();
        TestScript::OnDialog(IDD_FIBU_UMBUCHEN_KTO, [&](CDialog& d) {
            TestScript::Type(d, IDC_UMBUCHEN_VON, f.von);
            TestScript::Type(d, IDC_UMBUCHEN_AUF, f.auf);
            if (f.nachricht)
                TestScript::OnMessageBox(IDOK, f.nachricht);
            TestScript::Click(d, IDOK);
            // An empty field closes the dialog; otherwise it stays open with both fields.
            EXPECT_EQ(d.IsEnded(), !*f.von || !*f.auf);
            if (!d.IsEnded())
            {
                // The dialog stays open after a successful move as well as after a refusal, so it
                // is closed here by hand.
                EXPECT_EQ(TestScript::Text(d, IDC_UMBUCHEN_VON), CString(f.von));
                TestScript::Click(d, IDCANCEL);
            }
        });
        TestScript::Click(*view, IDC_FIBU_UMBUCHEN);
        EXPECT_EQ(konten(), erwartet);
    }
    EXPECT_NE(konten(), vorher);
    // The postings keep the old account until "ANB" rebuilds them from the lines.
    EXPECT_EQ(abbild("buchung"), buchungenVorher);
    // Moving changes the lines alone. Their postings still carry 4400, so 4410 has no balance yet
    // although the lines already name it.
    EXPECT_EQ(saldo("4410").value, 0.0);
    // Keys 8 and 9 have no tax account here, so those lines could not be booked again.
    exec("DELETE FROM " + db("buchungszeile") + " WHERE LENGTH(Konto)=6 OR LENGTH(Gegenkonto)=6");
    TestScript::OnMessageBox(IDYES, "Sollen alle Buchungen wirklich neu vorgenommen werden?");
    TestScript::Click(*view, IDC_FIBU_ANB);
    // After the rebuild 4410 has 10 as the account of the first line and -20 as the counter
    // account of the second, and no posting is left on 4400.
    EXPECT_EQ(saldo("4410").value, 10.0 - 20.0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchung") + " WHERE Konto='4400'"), "0");
}

// Books a collective direct debit: the user chooses payment orders, and each one becomes a line of
// its own, with the customer's account against the bank. The three openings of the dialog build on
// each other, because the choice is remembered from one to the next.
TEST_F(FibuBuchenRoute, DirectDebitsBookOneLinePerOrderFromTheCustomersAccount)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(CZahlungsauftrag().Exists(0), 1) << "made by the start";
    // Customers with their bank connection (and bookkeeping account) and one order each.
    for (const char* debitor : {"10001", "10002", "10004"})
        fibutest::konto(debitor, "Debitor");
    // The records hang together by ID: the order points to the bank connection, and that to the
    // address. The bookkeeping account sits on the bank connection, so an empty one there makes an
    // order that cannot be booked.
    auto auftrag = [](const char* suchbegriff, const char* fibukonto, double betrag, const char* datum) {
        CAdresse adresse;
        adresse.Suchbegriff = suchbegriff;
        unsigned idAdr = adresse.QuickInsert();
        CBankverbindung bank;
        bank.IDAdr = int(idAdr);
        bank.Fibukonto = fibukonto;
        bank.Kontonummer = "123";
        unsigned idBank = bank.QuickInsert();
        CZahlungsauftrag z;
        z.IDBankverbindungFremde = int(idBank);
        z.Betrag = betrag;
        z.Verwendung1 = (std::string("Beitrag ") + suchbegriff).c_str();
        z.Datum = CString(datum);
        return z.QuickInsert();
    };
    const unsigned ahrens = auftrag("Ahrens", "10001", 10, "02.03.2026");
    const unsigned brandt = auftrag("Brandt", "10002", 15, "01.03.2026");
    const unsigned ohne = auftrag("Ohnekonto", "", 7, "03.03.2026");
    const unsigned nie = auftrag("Nie", "10004", 9, "");
    ASSERT_TRUE(ahrens && brandt && ohne && nie);

    // The old choice is cleared first, because setting a row's state only adds to it. An empty
    // list of IDs therefore leaves nothing chosen.
    auto waehlen = [](CDialog& d, std::initializer_list<unsigned> ids) {
        auto& liste = dynamic_cast<CLastschriftenWaehlenDlg&>(d).m_Liste;
        liste.UnselectAll();
        for (unsigned id : ids)
            for (int i = 0; i < liste.GetCount(); ++i)
                if (liste.GetRowID(i) == id)
                    liste.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    };
    auto texte = [](CDialog& d) {
        auto& dlg = dynamic_cast<CLastschriftenWaehlenDlg&>(d);
        return std::string(dlg.m_ctrlSumme.GetCaption().str()) + "|" + dlg.m_ctrlDifferenz.GetCaption().str();
    };
    // Prepares an entry of 25,00 on 10.03.2026 against the bank. The account field is left empty,
    // since the accounts come from the orders. The focus goes back to the amount before the
    // selection is opened.
    auto buchenMit = [&](std::function<void(CDialog&)> wahl) {
        imBuchen(*view, [&](CKontenBuchen& d) {
            TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "2500+");
            TestScript::Type(d, IDC_BUCHEN_BELEGDATUM, "10.03.2026");
            TestScript::Type(d, IDC_BUCHEN_GEGENKONTO, "1200");
            TestScript::Focus(d, IDC_BUCHEN_BETRAG);
            TestScript::OnDialog(IDD_LASTSCHRIFTEN_WAEHLEN, wahl);
            TestScript::Click(d, IDC_BUCHEN_LASTSCHRIFTEN);
            ok(d);
        });
    };

    // Orders of 10,00 and 15,00 against 25,00: the sum and an empty difference, two lines.
    buchenMit([&](CDialog& d) {
        auto& dlg = dynamic_cast<CLastschriftenWaehlenDlg&>(d);
        ASSERT_EQ(dlg.m_Liste.GetCount(), 4);
        // The list runs from the latest date to the earliest: 03.03., 02.03., 01.03., and then the
        // order without a date.
        EXPECT_EQ(dlg.m_Liste.GetRowID(0), ohne);
        EXPECT_EQ(dlg.m_Liste.GetRowID(3), nie) << "never written, last";
        // Sum and difference are joined by "|", and a zero is shown as an empty field. With
        // nothing chosen the difference is 0 - 25 = -25,00; with 10 + 15 chosen the sum is 25,00
        // and the difference empty.
        EXPECT_EQ(texte(d), "|-25,00");
        EXPECT_EQ(dlg.m_ctrlVorgabe.GetCaption(), CString("25,00"));
        waehlen(d, {ahrens, brandt});
        KV_EXPECT_EQ_SOON(texte(d), "25,00|");
        TestScript::Click(d, IDOK);
    });
    // The amounts come from the orders and not from the 25,00 typed. The period 3 comes from the
    // receipt date in the dialog.
    EXPECT_EQ(zeilen(), "10001|1200|1|10.00|3;10002|1200|1|15.00|3");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Text ORDER BY ID) FROM " + db("buchungszeile")),
              "Beitrag Ahrens,Beitrag Brandt");

    // The next opening preselects the first order chosen; one without an account books nothing.
    buchenMit([&](CDialog& d) {
        auto& dlg = dynamic_cast<CLastschriftenWaehlenDlg&>(d);
        ASSERT_GE(dlg.m_Liste.GetFirstSelectedItem(), 0);
        // GetFirstSelectedItem() has to come first, as GetNextSelectedID() walks on from there.
        // The remembered order of 10,00 alone leaves 10 - 25 = -15,00.
        EXPECT_EQ(dlg.m_Liste.GetNextSelectedID(), ahrens);
        EXPECT_EQ(texte(d), "10,00|-15,00");
        waehlen(d, {ahrens, ohne});
        TestScript::OnMessageBox(IDOK, "Folgende Adressen haben kein Fibu-Konto:\n\nOhnekonto\n");
        TestScript::Click(d, IDOK);
    });
    // One order without an account stops the whole choice: the order from Ahrens, which could be
    // booked, is not booked either.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchungszeile")), "2");

    // No choice stores 0 and books nothing.
    buchenMit([&](CDialog& d) {
        waehlen(d, {});
        TestScript::Click(d, IDOK);
    });
    // The default of -1 tells a stored 0 apart from an entry that is not there.
    EXPECT_EQ(AfxGetApp()->GetProfileInt("Finanzbuchhaltung", "Letzte SammelID", -1), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchungszeile")), "2");
}

TEST_F(FibuBuchenRoute, RelatedPostingsOpenFromTheStatementAndDeleteUntilAbbrechen)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    // Postings 93 to 107 without 97 and 103, all on 4400.
    for (unsigned id = 93; id <= 107; ++id)
    {
        // The two gaps show what counts as related. Around 100 the IDs 95 to 105 are expected,
        // without the missing 97 and 103. Taking five rows on each side would reach further, to 94
        // and 106.
        if (id == 97 || id == 103)
            continue;
        CBuchung b;
        b.SetID(id);
        b.IDParent = 0;
        b.Konto = "4400";
        b.Gegenkonto = "1200";
        b.Betrag = double(id);
        b.Datum = CString("05.01.2026");
        b.Periode = 1;
        // Passing true inserts the record under the ID set above instead of a new one; the
        // expected lists depend on these numbers.
        ASSERT_EQ(b.QuickInsert(true), id);
    }
    // The statement opens with the account stored here, so the test need not type it.
    m_app->WriteProfileString("Main", "Letzter Kontoauszug", "4400");
    const std::string vorher = abbild("buchung");

    // Right double click on the row of posting 100 in the statement.
    auto verwandte = [](CKontoauszug& k) {
        int row = -1;
        for (int i = 0; i < k.m_Liste.GetCount(); ++i)
            if (k.m_Liste.GetRowID(i) == 100)
                row = i;
        ASSERT_GE(row, 0);
        auto* lc = dynamic_cast<wxListCtrl*>(k.m_Liste.GetWx());
        ASSERT_NE(lc, nullptr);
        // The row is scrolled into view first, because the click needs a position that is visible
        // on the screen.
        k.m_Liste.EnsureVisible(row, FALSE);
        wxRect r;
        lc->GetItemRect(row, r);
        wxPoint at(r.x + r.width / 2, r.y + r.height / 2);
        // The rectangle of a row and the coordinates of the hit test can differ, for example by
        // the height of the header. The loop tries heights from 40 pixels above the middle to 40
        // below in steps of 2 and takes the first that hits this very row.
        for (int dy = -40; dy <= 40; dy += 2)
        {
            int flags = 0;
            if (lc->HitTest(wxPoint(at.x, r.y + r.height / 2 + dy), flags) == row && (flags & wxLIST_HITTEST_ONITEM))
            {
                at.y = r.y + r.height / 2 + dy;
                break;
            }
        }
        wxWindow* area = nullptr;
        // The generic wxListCtrl handles the mouse in an inner window, so the event has to go
        // there. The class of m_mainWin is not defined in the public header, hence the comparison
        // as plain addresses.
        for (wxWindow* child : lc->GetChildren())
            if (static_cast<const void*>(child) == static_cast<const void*>(lc->m_mainWin))
                area = child;
        ASSERT_NE(area, nullptr);
        wxMouseEvent e(wxEVT_RIGHT_DCLICK);
        e.SetPosition(at);
        e.SetEventObject(area);
        area->GetEventHandler()->ProcessEvent(e);
    };
    auto ids = [](CListe& liste) {
        std::string s;
        for (int i = 0; i < liste.GetCount(); ++i)
            s += std::to_string(liste.GetRowID(i)) + " ";
        return s;
    };

    struct Fall
    {
        const char* name;
        int schliessen; // IDOK or IDCANCEL
        // The restoring case runs first, so that posting 100 is there again for the case that
        // deletes it for good.
        bool behalten;
    } faelle[] = {{"Abbrechen restores", IDCANCEL, false}, {"OK keeps", IDOK, true}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        TestScript::OnDialog(IDD_KONTOAUSZUG, [&](CDialog& d) {
            auto& k = dynamic_cast<CKontoauszug&>(d);
            // The 15 IDs from 93 to 107 without the two gaps.
            ASSERT_EQ(k.m_Liste.GetCount(), 13);
            TestScript::OnDialog(IDD_VERWANTE_BUCHUNGEN, [&](CDialog& v) {
                auto& liste = dynamic_cast<CVerwanteBuchungenDlg&>(v).m_Liste;
                EXPECT_EQ(ids(liste), "95 96 98 99 100 101 102 104 105 ");
                ASSERT_GE(liste.GetFirstSelectedItem(), 0);
                EXPECT_EQ(liste.GetNextSelectedID(), 100u);
                // The second call returns 0, the end of the selection, so the clicked posting is
                // the single one chosen.
                EXPECT_EQ(liste.GetNextSelectedID(), 0u);
                TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
                TestScript::Click(v, IDC_VERWANTE_LOESCHEN);
                EXPECT_EQ(ids(liste), "95 96 98 99 101 102 104 105 ");
                TestScript::Click(v, f.schliessen);
            });
            verwandte(k);
            // After OK the statement shows the change.
            EXPECT_EQ(k.m_Liste.GetCount(), f.behalten ? 12 : 13);
            // Closing the statement with Abbrechen does not undo what was confirmed with OK in the
            // list of related postings, as the count below shows.
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*view, IDC_FIBU_KONTOAUSZUG);
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchung") + " WHERE ID=100"), f.behalten ? "0" : "1");
        if (!f.behalten)
        {
            EXPECT_EQ(abbild("buchung"), vorher);
        }
    }
}

// Cuts the connection in the middle of a booking and of a correction. Both change several rows, so
// a break between them must leave neither a line without postings nor a deleted original without
// its replacement.
TEST_F(FibuBuchenRoute, ADroppedConnectionWritesNothingHalfAndKeepsTheEntryOpen)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    const unsigned alt = fibutest::buchen("4400", "1200", 50, 1, "05.01.2026");
    ASSERT_NE(alt, 0u);
    struct Fall
    {
        const char* name;
        bool korrektur;
        // The trigger delays its statement by five seconds without changing data: SLEEP gives 0,
        // and both branches of the IF return the same text. That leaves time to kill the
        // connection while the statement runs.
        const char* trigger; // makes the statement wait on the server, so it can be killed
        // A condition on the server's process list that recognises the waiting statement. For the
        // booking it must be the insert into buchung and not the one into buchungszeile, so that
        // the line is already written when the connection breaks. For the correction, the process
        // list may show the DELETE or the trigger's own statement.
        const char* laeuft;
    } faelle[] = {
        {"booking", false, "BEFORE INSERT ON buchung FOR EACH ROW SET NEW.Text=IF(SLEEP(5)=0,NEW.Text,NEW.Text)",
         "INFO LIKE 'INSERT%' AND INFO NOT LIKE '%buchungszeile%'"},
        {"correction", true, "BEFORE DELETE ON buchung FOR EACH ROW SET @langsam=SLEEP(5)",
         "(INFO LIKE 'DELETE%' OR INFO LIKE '%langsam%')"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const std::string zeilenVorher = abbild("buchungszeile");
        const std::string buchungenVorher = abbild("buchung");
        imBuchen(*view, [&](CKontenBuchen& d) {
            if (f.korrektur)
            {
                ASSERT_NO_FATAL_FAILURE(bearbeiteDieBuchungVon4400(d));
                ASSERT_EQ(d.m_nKorrektur, alt);
                TestScript::Type(d, IDC_BUCHEN_BETRAG, "7000");
            }
            else
            {
                TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, "7000+");
                rest(d, "4400", "1200");
            }
            // The trigger is created after the entry row has been filled, so that it slows just
            // the booking itself.
            exec(std::string("CREATE TRIGGER ") + db("langsam") + " " + f.trigger);
            const size_t meldungen = TestScript::MessageBoxTexts().size();
            const unsigned long thread = mysql_thread_id(CBuchung().GetDatabase()->GetMySQL());
            {
                // Booking blocks this thread until the statement ends, so the killer has to be at
                // work before "+" is typed. It is given the ID of the connection the postings are
                // written through.
                kvtest::ConnectionKiller killer(thread, f.laeuft);
                TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
                TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
                killer.join();
            }
            // The second case creates a trigger of the same name, which fails while this one still
            // exists.
            exec("DROP TRIGGER " + db("langsam"));
            EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + 1) << "the message once";
            EXPECT_FALSE(d.IsEnded());
            EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("4400"));
            EXPECT_EQ(text(d, IDC_BUCHEN_BETRAG), CString("70,00"));
            // A failed correction stays a correction: m_nKorrektur keeps the ID of the old line,
            // so booking the row again would still replace it instead of adding a second one.
            EXPECT_EQ(d.m_nKorrektur, f.korrektur ? alt : 0u);
            ok(d);
        });
        EXPECT_EQ(abbild("buchungszeile"), zeilenVorher);
        EXPECT_EQ(abbild("buchung"), buchungenVorher);
    }
}

// "Abbrechen" takes back what others may see already: it asks first, and No keeps everything.
TEST_F(FibuBuchenRoute, AbbrechenAsksBeforeTakingTheBookingsBack)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    imBuchen(*view, [this](CKontenBuchen& d) {
        for (const char* betrag : {"100+", "200+"})
        {
            TestScript::TypeKeys(d, IDC_BUCHEN_BETRAG, betrag);
            rest(d, "4400", "1200");
            TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        }
        ASSERT_EQ(zeilen(), "4400|1200|1|1.00|1;4400|1200|1|2.00|1");
        // One line deleted: both lists go on showing their accounts, with the other line.
        ASSERT_EQ(d.m_ListeKonto.GetCount(), 2);
        // The row is clicked with the mouse here instead of being selected by a call, so the
        // delete button has to react to a real selection.
        kvtest::clickListRow(dynamic_cast<wxListCtrl*>(d.m_ListeKonto.GetWx()), 0);
        ASSERT_TRUE(kvtest::waitFor([&] { return d.GetDlgItem(IDC_BUCHEN_LOESCHEN)->IsWindowEnabled(); }));
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_BUCHEN_LOESCHEN);
        EXPECT_EQ(d.m_ListeKonto.GetCount(), 1);
        EXPECT_EQ(d.m_ListeGegenkonto.GetCount(), 1);

        // The number counts the bookings entered since the dialog was opened, not those still
        // there: one of the two has just been deleted, and the question still says 2.
        const char* frage = "Sollen die 2 Buchungen, die seit dem Öffnen erfasst wurden, rückgängig gemacht werden?";
        TestScript::OnMessageBox(IDNO, frage);
        TestScript::Click(d, IDCANCEL);
        EXPECT_FALSE(d.IsEnded()) << "No keeps the dialog open";
        // No leaves everything as it was, including the deletion. The second Abbrechen with Yes
        // then removes the remaining line and does not bring back the deleted one, as that was
        // also booked since the opening.
        EXPECT_EQ(value("SELECT COUNT(*) FROM " + db("buchungszeile")), "1");
        TestScript::OnMessageBox(IDYES, frage);
        TestScript::Click(d, IDCANCEL);
        EXPECT_TRUE(d.IsEnded());
    });
    EXPECT_EQ(zeilen(), "");
    EXPECT_EQ(buchungen(), "0");
}

// What cannot be booked as typed is named at its field and nothing is booked; a text longer
// than the field is told when typed.
TEST_F(FibuBuchenRoute, InputThatCannotBeBookedAsTypedIsNamed)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    imBuchen(*view, [this](CKontenBuchen& d) {
        struct Fall
        {
            const char* betrag;
            const char* konto;
            const char* gegen;
            const char* meldung;
            int feld;
        } faelle[] = {
            {"12a,5x", "4400", "1200", "Der Betrag \"12a,5x\" ist keine gültige Zahl.", IDC_BUCHEN_BETRAG},
            {"1250", "4400", "4711", "Das Gegenkonto 4711 steht nicht im Kontenrahmen.", IDC_BUCHEN_GEGENKONTO},
            {"1250", "4711", "1200", "Das Konto 4711 steht nicht im Kontenrahmen.", IDC_BUCHEN_KONTO},
        };
        for (const Fall& f : faelle)
        {
            SCOPED_TRACE(f.meldung);
            // A refused row stays in the fields, so each round types over all of them. Otherwise
            // the mistake of the round before would be reported again.
            TestScript::Type(d, IDC_BUCHEN_BETRAG, f.betrag);
            TestScript::Type(d, IDC_BUCHEN_SH, "S");
            rest(d, f.konto, f.gegen);
            if (f.feld == IDC_BUCHEN_GEGENKONTO)
            {
                // The unknown counter account is already named beside its field when the field is
                // left, before the attempt to book.
                EXPECT_EQ(text(d, IDC_BUCHEN_NAME_GEGENKONTO), CString("Konto: 4711 steht nicht im Kontenrahmen"));
            }
            TestScript::OnMessageBox(IDOK, f.meldung);
            TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
            EXPECT_EQ(zeilen(), "") << "nothing booked";
            // After the message the focus moves to the field at fault, which may take a moment;
            // the user can correct it there at once.
            EXPECT_TRUE(kvtest::waitFor([&] { return CWnd::GetFocus() == d.GetDlgItem(f.feld); }));
        }
        TestScript::OnMessageBox(IDOK, "In dieses Feld passen höchstens 50 Zeichen");
        // Of the 55 characters the first 50 stay in the field. The message comes while typing, not
        // when the row is booked.
        TestScript::Type(d, IDC_BUCHEN_TEXT, std::string(55, 'x').c_str());
        EXPECT_TRUE(kvtest::waitFor([] { return !TestScript::MessageBoxTexts().empty() &&
                                                TestScript::MessageBoxTexts().back().Find("50 Zeichen") >= 0; }));
        EXPECT_EQ(text(d, IDC_BUCHEN_TEXT), CString(std::string(50, 'x').c_str()));

        // Put right, the line is booked, stamped with the moment it was entered.
        TestScript::Type(d, IDC_BUCHEN_BETRAG, "1250");
        TestScript::Type(d, IDC_BUCHEN_SH, "S");
        rest(d, "4400", "1200");
        TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
        EXPECT_EQ(zeilen(), "4400|1200|0|12.50|1");
        // Each comparison gives 1 when it holds, so "11" means that both the date and the time are
        // right. Up to five minutes between the entry and the query are allowed for.
        EXPECT_EQ(value("SELECT CONCAT(EingabeDatum=CURDATE(), TIMESTAMPDIFF(MINUTE, TIMESTAMP(EingabeDatum, "
                        "EingabeZeit), NOW()) BETWEEN 0 AND 5) FROM " +
                        db("buchungszeile")),
                  "11");
        ok(d);
    });
}

// "Bearbeiten" from the context menu of either list, chosen with the mouse or with the keys,
// fills the entry row with the clicked booking; booking the row then leaves the corrected line
// only.
TEST_F(FibuBuchenRoute, BearbeitenFromEitherListFillsTheEntryRowAndReplacesTheLine)
{
    CFibuView* view = openFibu();
    ASSERT_NE(view, nullptr);
    struct Fall
    {
        const char* name;
        bool gegenkontoListe;
        bool perTaste;
    } faelle[] = {
        {"account list, mouse", false, false},
        {"account list, keys", false, true},
        {"counter-account list, mouse", true, false},
        {"counter-account list, keys", true, true},
    };
    // Four rounds, each list once with the mouse and once with the keys, starting from one fresh
    // line of 100,00 whose ID the correction must pick up.
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        leeren();
        const unsigned alt = fibutest::buchen("4400", "1200", 100, 1, "05.01.2026");
        ASSERT_NE(alt, 0u);
        imBuchen(*view, [&](CKontenBuchen& d) {
            TestScript::Type(d, IDC_BUCHEN_KONTO, "4400");
            TestScript::Type(d, IDC_BUCHEN_GEGENKONTO, "1200");
            TestScript::PressKey(d, 0x09);
            CListeKonto& liste = f.gegenkontoListe ? d.m_ListeGegenkonto : d.m_ListeKonto;
            KV_ASSERT_EQ_SOON(liste.GetCount(), 1);
            auto* lc = dynamic_cast<wxListCtrl*>(liste.GetWx());
            ASSERT_NE(lc, nullptr);
            kvtest::clickListRow(lc, 0);
            KV_ASSERT_EQ_SOON(liste.GetFirstSelectedItem(), 0);
            wxPoint zeile;
            ASSERT_TRUE(kvtest::listRowOffset(lc, 0, zeile));
            std::string error;
            // The context menu is really opened at the row and the entry chosen from it. This
            // covers the way from the click to the command, which bearbeiteDieBuchungVon4400()
            // skips by sending the command itself.
            ASSERT_TRUE(kvafx::screen::ChooseContextMenu(lc, "Bearbeiten", f.perTaste, error, zeile)) << error;
            KV_EXPECT_EQ_SOON(text(d, IDC_BUCHEN_BETRAG), CString("100,00"));
            EXPECT_EQ(text(d, IDC_BUCHEN_SH), CString("H"));
            // Account, counter account and side come back as they were booked, also when the line
            // is picked from the list of the counter account. Swapped accounts with side H would
            // turn the booking round.
            EXPECT_EQ(text(d, IDC_BUCHEN_KONTO), CString("4400"));
            EXPECT_EQ(text(d, IDC_BUCHEN_GEGENKONTO), CString("1200"));
            EXPECT_EQ(text(d, IDC_BUCHEN_BELEGDATUM), CString("05.01.2026"));
            EXPECT_EQ(d.m_nKorrektur, alt);
            TestScript::Type(d, IDC_BUCHEN_BETRAG, "4000");
            TestScript::TypeKeys(d, IDC_BUCHEN_TEXT, "+");
            ok(d);
        });
        // One line with its two postings is left: the 100,00 was replaced and not joined by a
        // second line.
        EXPECT_EQ(zeilen(), "4400|1200|1|40.00|1");
        EXPECT_EQ(buchungen(), "2");
    }
}
