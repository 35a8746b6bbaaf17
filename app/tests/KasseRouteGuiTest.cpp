// The shop till reached from the main menu's "Waage...": the keyboard look-up and booking,
// receipts and lines, the article editor, the statistics, big text and the printed PDFs.
#include "platform/afx/Script.h"
#include "family/kvdata/windows/User.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "shell/EinstellungenDlg.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/ConnectionKiller.h"
#include "trade/KasseRes.h"
#include "trade/KassenartikelEditDlg.h"
#include "trade/KassenstatistikDlg.h"
#include "trade/PrintBigText.h"
#include "trade/WaageDlg.h"
#include "trade/resource.h"
#include "trade/tests/KassenDaten.h"

#include <wx/event.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/dcclient.h>
#include <wx/window.h>

#include <functional>
#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Both repair tests expect this exact text when no table had to be repaired. The table order and
// the missing line break at the end are part of the expectation.
const char* const kAllesInOrdnung = "Tabellen reparieren:\n\nkassenbeleg: geprüft, in Ordnung\n"
                                    "kassenartikel: geprüft, in Ordnung\nkassenposition: geprüft, in Ordnung";

// Each test starts the application on a database holding three known articles, opens the till
// through inDerWaage and does its work inside the lambda while the dialog is up. Results are
// checked in three places: the dialog's own members and texts, the database through value(), and
// the words or page count of the printed PDF. An ASSERT inside such a lambda leaves the lambda but
// not the test around it.
class KasseRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be queried here before anything else uses the application.
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Both preparations concern the start itself and therefore have to come before start().
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        ASSERT_TRUE(start());
        ASSERT_NE(frame(), nullptr);
        // The tests rely on these names, units and prices. Apfel and Aprikose share "AP" and part
        // at the third letter, so "AP" finds the first and "APR" the second. Aprikose is sold by
        // weight at 2,99 and Birne by the piece at 0,10, which gives totals that need rounding.
        m_apfel = artikel("Apfel", "kg", 1.00, 0.50);
        m_aprikose = artikel("Aprikose", "KG", 2.99, 1.50);
        m_birne = artikel("Birne", "Stk", 0.10, 0.05);
    }
    static unsigned artikel(const char* name, const char* me, double vk, double ek = 0)
    {
        return kvtest::kassenartikel(name, me, vk, ek);
    }
    // Runs the action in the till opened from the main menu; the action closes it.
    void inDerWaage(std::function<void(CWaageDlg&)> action)
    {
        // The handler is registered before the command is sent, because the till opens as a result
        // of that command. It captures lief and action by reference, so it has to run while this
        // call lasts; the wait on lief covers a dialog that opens a little later. The action must
        // end the dialog itself, which the tests do with IDC_WAAGE_SCHLIESSEN.
        bool lief = false;
        TestScript::OnDialog(IDD_WAAGE, [&](CDialog& d) {
            lief = true;
            action(dynamic_cast<CWaageDlg&>(d));
        });
        sendCommand(ID_WAAGE);
        KV_EXPECT_SOON(lief) << "Waage... opens the till";
    }
    // A key pressed in the input field, as the keyboard delivers it after the dialog's hook.
    static void taste(CWaageDlg& d, int key)
    {
        // The event goes straight to the field's handler, so the dialog's hook does not see it.
        // Key codes here are WXK_ values or characters, whereas TestScript::PressKey takes VK_
        // values.
        wxWindow* w = d.m_Eingabe.GetWx();
        wxKeyEvent ev(wxEVT_KEY_DOWN);
        ev.m_keyCode = key;
        ev.SetEventObject(w);
        ev.SetId(w->GetId());
        w->GetEventHandler()->ProcessEvent(ev);
    }
    static void buchstaben(CWaageDlg& d, const char* letters)
    {
        // Pass capital letters: a wxEVT_KEY_DOWN event carries the upper-case code of a letter
        // key, whether or not Shift is held.
        for (const char* c = letters; *c; ++c)
            taste(d, *c);
    }
    // Enter in the field: the dialog's hook lets it through to the field, which books once.
    static void enter(CWaageDlg& d)
    {
        // The click comes first so that Enter is pressed with the input field as its target and
        // not with whichever control was used last.
        TestScript::Click(d, IDC_WAAGE_EINGABE);
        TestScript::PressKey(d, VK_RETURN);
        ASSERT_FALSE(d.IsEnded()) << "Enter in the field does not end the till";
    }
    static void buchen(CWaageDlg& d, const char* letters, const char* menge)
    {
        // The order matters: the letters choose the article, then the digits give the quantity and
        // end the look-up, so the next call starts a new search. The quantity is grams for a KG
        // article and pieces otherwise: "APR" with "250" books 0.2500 KG, "BI" with "250" books
        // 250 Stk.
        buchstaben(d, letters);
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, menge);
        enter(d);
    }
    static std::string eingabe(CWaageDlg& d) { return TestScript::Text(d, IDC_WAAGE_EINGABE).str(); }
    static std::string summe(CWaageDlg& d) { return TestScript::Text(d, IDC_WAAGE_SUMME).str(); }
    static void rechterDoppelklick(CWaageDlg& d, int id, int item)
    {
        // The notification is built by hand, with the fields not set here left at zero; item is
        // the zero-based row. SendMessage returns after the dialog has handled it, so the answer
        // to a confirmation has to be registered before this call.
        NMLISTVIEW click{};
        click.hdr.idFrom = UINT_PTR(id);
        click.hdr.code = NM_RDBLCLK;
        click.iItem = item;
        d.SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&click));
    }
    static int seiten(const std::string& pdf)
    {
        // The path is put in single quotes for the shell and must not contain one itself. Error
        // output is merged in, so a failed pdfinfo yields text without "Pages:" and the result is
        // -1, which matches no expected page count of a printed file.
        const std::string info = kvtest::runCommand("pdfinfo '" + pdf + "' 2>&1");
        const auto pos = info.find("Pages:");
        // The 6 is the length of "Pages:"; atoi skips the blanks that follow it.
        return pos == std::string::npos ? -1 : std::atoi(info.c_str() + pos + 6);
    }
    static bool aktiv(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    unsigned m_apfel = 0, m_aprikose = 0, m_birne = 0;
};
} // namespace

TEST_F(KasseRoute, LettersFindAnArticleAndGramsAreBookedAsKilograms)
{
    inDerWaage([&](CWaageDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_WAAGE_WAEHRUNG), CString("€"));
        EXPECT_EQ(d.m_ArtikelListe.GetCount(), 3);
        // The search text grows over separate calls: "A" stops at Apfel, the first match in the
        // list, and the "PR" that follows makes it "APR".
        buchstaben(d, "A");
        EXPECT_EQ(d.m_Artikel.ID, m_apfel);
        buchstaben(d, "PR");
        EXPECT_EQ(d.m_Artikel.ID, m_aprikose) << "A, P, R walks to Aprikose";
        buchstaben(d, "X");
        EXPECT_EQ(d.m_ArtikelListe.GetFirstSelectedItem(), -1) << "no name begins with APRX";
        EXPECT_EQ(d.m_Artikel.ID, 0u);
        // Without the digit the search text would go on as "APRXB" and find nothing.
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, "1");
        buchstaben(d, "B");
        EXPECT_EQ(d.m_Artikel.ID, m_birne) << "a digit starts a new search";

        // The arrow keys walk the list without wrapping at its ends.
        const struct
        {
            int taste;
            // Birne is the last of the three rows, so the first Down stays there. Two Ups reach
            // Apfel, the first row, and the third Up stays on it.
            unsigned id;
        } schritte[] = {{WXK_DOWN, m_birne}, {WXK_UP, m_aprikose}, {WXK_UP, m_apfel}, {WXK_UP, m_apfel}};
        for (auto s : schritte)
        {
            taste(d, s.taste);
            EXPECT_EQ(d.m_Artikel.ID, s.id);
        }
        // The look-up already held "B" before the arrow keys. Had they not ended it, this key
        // would make it "BB", which matches no article.
        buchstaben(d, "B");
        EXPECT_EQ(d.m_Artikel.ID, m_birne) << "an arrow key ends the look-up too";

        // A click into a list leaves the keyboard in the input field.
        TestScript::Focus(d, IDC_WAAGE_ARTIKEL);
        // The focus may come back to the field after the call has returned, so it is polled.
        // GetFocus can return null in between, hence the test of f.
        EXPECT_TRUE(kvtest::waitFor([&] {
            CWnd* f = CWnd::GetFocus();
            return f && f->GetDlgCtrlID() == IDC_WAAGE_EINGABE;
        }));

        // Commas and full stops are dropped; Enter without an article books nothing.
        TestScript::Type(d, IDC_WAAGE_EINGABE, "");
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, "12,5.");
        EXPECT_EQ(eingabe(d), "125");
        TestScript::PressKey(d, VK_ESCAPE);
        EXPECT_EQ(eingabe(d), "") << "Esc empties the input";
        EXPECT_FALSE(d.IsEnded()) << "and does not close the till";

        // The first Enter opens a receipt dated now.
        EXPECT_EQ(d.m_Beleg.ID, 0u);
        buchen(d, "APR", "250");
        EXPECT_EQ(eingabe(d), "") << "the booking empties the field";
        // Both times in this comparison are the database's own, apart from the stored one, so the
        // receipt must carry a current date and time and not an empty one.
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenbeleg WHERE DatumZeit > NOW() - INTERVAL 1 MINUTE"), "1");
        EXPECT_NE(d.m_Beleg.ID, 0u);
        buchen(d, "BI", "250");
        // Ordering by ID lists the lines as they were booked. The 250 typed for the KG article is
        // divided by 1000, the 250 for Birne is stored unchanged.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(Bezeichnung1, ' ', Menge, ' ', ME) ORDER BY ID) FROM "
                        "kassenposition"),
                  "Aprikose 0.2500 KG,Birne 250.0000 Stk")
            << "grams for a KG article, pieces for any other";
        EXPECT_EQ(value("SELECT COUNT(DISTINCT IDParent) FROM kassenposition"), "1") << "one receipt";
        EXPECT_EQ(d.m_Positionen.GetCount(), 2);
        // 0.25 times 2,99 is 0,7475 and 250 times 0,10 is 25,00; together 25,7475, shown as 25,75.
        EXPECT_EQ(summe(d), "25,75");

        // A new receipt (F5): 333 g and 333 g at 2,99 per kg total 1,99.
        taste(d, WXK_F5);
        EXPECT_EQ(summe(d), "0,00");
        EXPECT_EQ(d.m_Belege.GetCount(), 2);
        buchen(d, "APR", "333");
        buchen(d, "APR", "333");
        // The total is rounded once, after adding. Each line is 0.333 times 2,99 = 0,99567 and
        // shows as 1,00, but the two add up to 1,99134 and give 1,99; adding the rounded lines
        // would give 2,00.
        EXPECT_EQ(summe(d), "1,99");
        EXPECT_EQ(d.m_Positionen.GetCellText(0, 3), "1,00");

        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
        // The till's close button ends the dialog with IDCANCEL, so a caller sees the same result
        // as for a cancelled dialog.
        EXPECT_EQ(d.GetResult(), IDCANCEL);
    });
}

TEST_F(KasseRoute, AReceiptCanBeDeletedOnlyOnceItsLinesAreGone)
{
    inDerWaage([&](CWaageDlg& d) {
        buchen(d, "BI", "3");
        ASSERT_EQ(d.m_Belege.GetCount(), 1);
        rechterDoppelklick(d, IDC_WAAGE_BELEGE, 0); // total 0,30: no question, nothing deleted
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenbeleg"), "1");

        // The answer is registered before the double click because the question is asked while the
        // notification is being handled. The expected text is passed along with the answer.
        TestScript::OnMessageBox(IDNO, "Soll die markierte Zeile wirklich gelöscht werden?");
        rechterDoppelklick(d, IDC_WAAGE_POSITIONEN, 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenposition"), "1") << "No keeps the line";
        TestScript::OnMessageBox(IDYES, "Soll die markierte Zeile wirklich gelöscht werden?");
        rechterDoppelklick(d, IDC_WAAGE_POSITIONEN, 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenposition"), "0");
        EXPECT_EQ(summe(d), "0,00");

        // The same double click that did nothing above now asks and deletes, because removing the
        // line has brought the receipt's total to 0,00.
        TestScript::OnMessageBox(IDYES, "Soll die markierte Zeile wirklich gelöscht werden?");
        rechterDoppelklick(d, IDC_WAAGE_BELEGE, 0);
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenbeleg"), "0");
        EXPECT_EQ(d.m_Beleg.ID, 0u) << "no current receipt";
        EXPECT_EQ(d.m_Belege.GetCount(), 0);
        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
    });
}

TEST_F(KasseRoute, TheArticleEditorAddsAndEditsTillArticles)
{
    // With Birne these two make three articles sold by "Stk", more than the weighed ones even if
    // "kg" and "KG" are counted together. That is what makes "Stk" the unit a new article is
    // offered with.
    artikel("Brot", "Stk", 2.50);
    artikel("Brezel", "Stk", 0.80);
    inDerWaage([&](CWaageDlg& d) {
        // Books a line for Apfel under its old name and price; the later checks that editing and
        // deleting leave booked lines alone depend on it being the sole line.
        buchen(d, "AP", "1000");
        TestScript::OnDialog(IDD_KASSENARTIKELEDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_KA_EK), CString("0,00"));
            EXPECT_EQ(TestScript::Text(e, IDC_KA_ME), CString("Stk")) << "the most frequent unit";
            TestScript::Type(e, IDC_KA_BEZEICHNUNG1, "Quitte");
            TestScript::PressKey(e, VK_RETURN);
            EXPECT_FALSE(dynamic_cast<CDialog&>(e).IsEnded()) << "Enter in a field only moves on";
            EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), IDC_KA_BEZEICHNUNG2);
            // Entered in German notation, with a full stop for thousands and a comma for decimals;
            // the database must then hold 1234.50.
            TestScript::Type(e, IDC_KA_VK, "1.234,50");
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_WAAGE_HINZUFUEGEN);
        EXPECT_EQ(value("SELECT CONCAT(ME, '|', VK, '|', EK) FROM kassenartikel WHERE Bezeichnung1='Quitte'"),
                  "Stk|1234.50|0.00");
        // Three fixture articles, Brot, Brezel and the new Quitte.
        EXPECT_EQ(d.m_ArtikelListe.GetCount(), 6);
        EXPECT_EQ(value("SELECT Bezeichnung1 FROM kassenartikel WHERE ID=" + std::to_string(d.m_Artikel.ID)),
                  "Quitte")
            << "the new article is selected";
        EXPECT_TRUE(aktiv(d, IDC_WAAGE_BEARBEITEN));
        EXPECT_TRUE(aktiv(d, IDC_WAAGE_LOESCHEN));
        EXPECT_TRUE(aktiv(d, IDC_WAAGE_DRUCKEN));

        buchstaben(d, "AP");
        // The editor below works on the selected article, so the test stops here if the look-up
        // did not move from Quitte to Apfel.
        ASSERT_EQ(d.m_Artikel.ID, m_apfel);
        TestScript::OnDialog(IDD_KASSENARTIKELEDIT, [&](CDialog& e) {
            EXPECT_EQ(TestScript::Text(e, IDC_KA_BEZEICHNUNG1), CString("Apfel"));
            EXPECT_EQ(TestScript::Text(e, IDC_KA_VK), CString("1,00"));
            TestScript::Type(e, IDC_KA_BEZEICHNUNG1, "Apfel Boskop");
            TestScript::Type(e, IDC_KA_VK, "1,80");
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_WAAGE_BEARBEITEN);
        // Saving keeps the edited article selected, although its name has changed.
        EXPECT_EQ(d.m_Artikel.ID, m_apfel);
        EXPECT_EQ(value("SELECT CONCAT(Bezeichnung1, '|', VK) FROM kassenartikel WHERE ID=" +
                        std::to_string(m_apfel)),
                  "Apfel Boskop|1.80");
        EXPECT_EQ(value("SELECT CONCAT(Bezeichnung1, '|', VK) FROM kassenposition"), "Apfel|1.00")
            << "the line booked before keeps its copy";

        TestScript::OnDialog(IDD_KASSENARTIKELEDIT, [&](CDialog& e) {
            TestScript::Type(e, IDC_KA_BEZEICHNUNG1, "weg");
            TestScript::Click(e, IDCANCEL);
        });
        // The editor is left through Cancel this time, so the typed name must not reach the table.
        TestScript::Click(d, IDC_WAAGE_BEARBEITEN);
        EXPECT_EQ(value("SELECT Bezeichnung1 FROM kassenartikel WHERE ID=" + std::to_string(m_apfel)),
                  "Apfel Boskop");

        // "Löschen..." removes the selected article; the booked line keeps its copy.
        TestScript::OnMessageBox(IDYES);
        TestScript::Click(d, IDC_WAAGE_LOESCHEN);
        EXPECT_EQ(d.m_ArtikelListe.GetCount(), 5);
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenartikel WHERE ID=" + std::to_string(m_apfel)), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenposition"), "1");
        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
    });
}

TEST_F(KasseRoute, TheStatisticsOpenPerDayAndADoubleClickShowsTheArticlesOfThatDay)
{
    inDerWaage([&](CWaageDlg& d) {
        buchen(d, "APR", "1000");
        buchen(d, "BI", "2");
        // The expectations inside the nested handlers count for nothing if a dialog never opens.
        // These flags are checked after the click to prove that both did.
        bool tage = false, artikelSicht = false;
        TestScript::OnDialog(IDD_KASSENSTATISTIK, [&](CDialog& s) {
            tage = true;
            auto& statistik = dynamic_cast<CKassenstatistikDlg&>(s);
            EXPECT_EQ(statistik.m_nAnsicht, 0);
            ASSERT_EQ(statistik.m_Liste.GetCount(), 1);
            // 1 kg at 2,99 and two pieces at 0,10 make 3,19 for the day; both lines belong to one
            // receipt.
            EXPECT_EQ(statistik.m_Liste.GetCellText(0, 1), "3,19");
            EXPECT_EQ(statistik.m_Liste.GetCellText(0, 6), "1");
            // The double click opens a second dialog with the same resource ID, so its handler is
            // registered from within the first one, before the click is sent.
            TestScript::OnDialog(IDD_KASSENSTATISTIK, [&](CDialog& a) {
                artikelSicht = true;
                auto& artikel = dynamic_cast<CKassenstatistikDlg&>(a);
                EXPECT_EQ(artikel.m_nAnsicht, 1);
                ASSERT_EQ(artikel.m_Liste.GetCount(), 2);
                EXPECT_EQ(artikel.m_Liste.GetCellText(0, 0), "Aprikose");
                EXPECT_EQ(artikel.m_Liste.GetCellText(1, 0), "Birne");
                TestScript::Click(a, IDCANCEL);
            });
            // The row is selected explicitly because the notification below is sent by hand and no
            // real mouse click precedes it.
            statistik.m_Liste.SelectRow(0);
            NMLISTVIEW click{};
            click.hdr.idFrom = IDC_KS_LISTE;
            click.hdr.code = NM_DBLCLK;
            click.iItem = 0;
            s.SendMessage(WM_NOTIFY, IDC_KS_LISTE, LPARAM(&click));
            TestScript::Type(s, IDC_KS_ZEITRAUM, "Jahr");
            EXPECT_EQ(statistik.m_nZeitraum, 2);
            // All bookings were made in this test, so grouping them by year still leaves a single
            // row.
            EXPECT_EQ(statistik.m_Liste.GetCount(), 1);
            TestScript::Click(s, IDCANCEL);
        });
        TestScript::Click(d, IDC_WAAGE_STATISTIK);
        EXPECT_TRUE(tage);
        EXPECT_TRUE(artikelSicht);
        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
    });
}

TEST_F(KasseRoute, BigTextPrintsOneOutlinedCharacterPerPageAndRemembersItsValues)
{
    struct Fall
    {
        const char* text;
        const char* groesse;
        int seiten; // -1: refused with the range message
    };
    const Fall faelle[] = {
        // An empty text prints nothing; the PDF kit still gives the file one blank page.
        {"Hallo", "72", 5}, {"a b", "300", 3}, {"", "640", 1}, {"Nein", "0", -1}, {"Nein", "2500", -1},
    };
    // These follow the last accepted input. A refused case does not update them, so after it the
    // values of the case before are still expected.
    std::string zuletztText = "Hallo", zuletztGroesse = "72";
    for (const Fall& f : faelle)
    {
        inDerWaage([&](CWaageDlg& d) {
            TestScript::OnDialog(IDD_BIGTEXT, [&](CDialog& b) {
                auto& big = dynamic_cast<CPrintBigText&>(b);
                TestScript::Type(b, IDC_BT_TEXT, f.text);
                TestScript::Type(b, IDC_BT_FONTSIZE, f.groesse);
                if (f.seiten < 0)
                {
                    // Registered before OK is clicked, since the range message appears during that
                    // click. The dialog stays open afterwards and has to be cancelled here.
                    TestScript::OnMessageBox(IDOK, "Bitte geben Sie eine Zahl zwischen 1 und 2000 ein.");
                    TestScript::Click(b, IDOK);
                    EXPECT_FALSE(big.IsEnded()) << f.groesse;
                    TestScript::Click(b, IDCANCEL);
                    return;
                }
                TestScript::Click(b, IDOK);
                EXPECT_EQ(seiten(big.m_strDatei), f.seiten) << f.text;
                zuletztText = f.text;
                zuletztGroesse = f.groesse;
            });
            TestScript::Click(d, IDC_WAAGE_TEXT_DRUCKEN);
            TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
        });
        // The dialog is never shown: its constructor alone loads the remembered text and size.
        CPrintBigText wieder(nullptr);
        EXPECT_EQ(wieder.Text, CString(zuletztText.c_str())) << "remembered for the user";
        EXPECT_EQ(wieder.FontSize, std::stod(zuletztGroesse));
    }
    EXPECT_EQ(value("SELECT COUNT(DISTINCT IDOwner) FROM userval WHERE Wert LIKE 'BigText%'"), "1");

    // Another user sees the defaults, not the values of the first.
    const CString chefin = CKvApp::GetCurrentUser();
    CUser bert;
    bert.Name = "bert";
    // The user's record has to be in the database before SetUser is asked to switch to that name.
    ASSERT_NE(bert.QuickInsert(), 0u);
    ASSERT_TRUE(CKvApp::SetUser("bert"));
    CPrintBigText andere(nullptr);
    EXPECT_EQ(andere.Text, CString(""));
    EXPECT_EQ(andere.FontSize, 640);
    ASSERT_TRUE(CKvApp::SetUser(chefin));
    EXPECT_EQ(CPrintBigText(nullptr).Text, CString(zuletztText.c_str()));
}

TEST_F(KasseRoute, PriceTagsFillPagesOfNineAndTheReceiptIsOnePage)
{
    // Twelve articles: the three of the fixture and nine more, one without a price.
    artikel("Zitrone", "Stk", 0);
    // Eight articles priced 1 to 8 bring the list to twelve, enough to select the ten that spill
    // onto a second sheet.
    for (int i = 1; i <= 8; ++i)
        artikel(("Ware " + std::to_string(i)).c_str(), "Stk", i);
    inDerWaage([&](CWaageDlg& d) {
        ASSERT_EQ(d.m_ArtikelListe.GetCount(), 12);
        const struct
        {
            // Nine tags fit on a page, so 9 give one page, 10 give two and a single tag still
            // takes a whole page.
            int anzahl, seiten;
        } faelle[] = {{9, 1}, {10, 2}, {1, 1}};
        for (auto f : faelle)
        {
            d.m_ArtikelListe.UnselectAll();
            for (int i = 0; i < f.anzahl; ++i)
                d.m_ArtikelListe.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            // The print button may be enabled a moment after the selection has changed, so the
            // click waits for it.
            KV_ASSERT_SOON(d.GetDlgItem(IDC_WAAGE_DRUCKEN)->IsWindowEnabled());
            TestScript::Click(d, IDC_WAAGE_DRUCKEN);
            EXPECT_EQ(seiten(d.m_strLetzteDatei), f.seiten) << f.anzahl << " tags";
        }
        // The KG article shows the price of 100 g; the article without price only "€".
        d.m_ArtikelListe.UnselectAll();
        d.m_ArtikelListe.SelectRowByID(m_aprikose);
        TestScript::Click(d, IDC_WAAGE_DRUCKEN);
        auto woerter = kvtest::PdfWords(d.m_strLetzteDatei);
        EXPECT_NE(kvtest::FindWord(woerter, "100g"), nullptr);
        // A tenth of 2,99 is 0,299, printed as 0,30.
        EXPECT_NE(kvtest::FindWord(woerter, "0,30"), nullptr);
        buchstaben(d, "Z");
        TestScript::Click(d, IDC_WAAGE_DRUCKEN);
        woerter = kvtest::PdfWords(d.m_strLetzteDatei);
        // The words are joined and compared as a whole, because the point is what must not appear:
        // a search for single words would not notice a printed zero price.
        std::string alle;
        for (const auto& w : woerter)
            alle += w.text + " ";
        EXPECT_EQ(alle, "Zitrone Stk € ");

        // F8: the receipt on one page, its first line 1.5 line heights below 700.
        TestScript::PressKey(d, VK_ESCAPE); // ends the look-up of "Z"
        buchen(d, "APR", "1250");
        buchen(d, "BI", "4");
        taste(d, WXK_F8);
        EXPECT_EQ(seiten(d.m_strLetzteDatei), 1);
        woerter = kvtest::PdfWords(d.m_strLetzteDatei);
        const kvtest::PdfWord* erste = kvtest::FindWord(woerter, "Aprikose");
        ASSERT_NE(erste, nullptr);
        // The word's box has to enclose y = 685, which is 15 below 700. This fixes the position of
        // the line without depending on the exact edges of the glyphs.
        EXPECT_LT(erste->yMin, 685.0);
        EXPECT_GT(erste->yMax, 685.0);
        EXPECT_NE(kvtest::FindWord(woerter, "3,74"), nullptr) << "1,25 kg at 2,99";
        EXPECT_NE(kvtest::FindWord(woerter, "Summe"), nullptr);
        // The total comes from the unrounded lines: 3,7375 plus 0,40 is 4,1375, printed as 4,14.
        EXPECT_NE(kvtest::FindWord(woerter, "4,14"), nullptr);
        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
    });
}

TEST_F(KasseRoute, ALostConnectionWhileBookingKeepsTheQuantityAndWritesNoLine)
{
    // The line's insert takes long enough for the connection to be killed meanwhile.
    exec("CREATE TRIGGER slow_line BEFORE INSERT ON kassenposition FOR EACH ROW SET "
         "NEW.Menge=IF(SLEEP(5)=0,NEW.Menge,NEW.Menge)");
    inDerWaage([&](CWaageDlg& d) {
        // F5 opens the receipt beforehand, so that Enter has just the line left to insert and that
        // insert is the statement interrupted.
        taste(d, WXK_F5);
        ASSERT_NE(d.m_Beleg.ID, 0u);
        buchstaben(d, "APR");
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, "250");
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        {
            // The thread id is read while the connection is still alive. The pattern limits the
            // kill to the moment the line's INSERT is running, and the killer exists just for the
            // block around this Enter.
            kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                            "INFO LIKE 'INSERT%kassenposition%'");
            enter(d);
        }
        EXPECT_EQ(eingabe(d), "250") << "the typed quantity stays for another Enter";
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenposition"), "0");
        // The trigger goes before the second attempt, which would otherwise take another five
        // seconds.
        exec("DROP TRIGGER slow_line");
        enter(d);
        // Exactly one quantity is listed: the interrupted attempt left no line and the second
        // Enter booked the kept 250 g once.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Menge) FROM kassenposition"), "0.2500");
        EXPECT_EQ(eingabe(d), "");

        // "Tabellen reparieren" reports the sound tables and shows the newest receipt.
        d.m_Belege.UnselectAll();
        TestScript::OnMessageBox(IDOK, kAllesInOrdnung);
        TestScript::Click(d, IDC_WAAGE_REPARIEREN);
        EXPECT_EQ(d.m_Belege.GetFirstSelectedItem(), 0);
        EXPECT_EQ(summe(d), "0,75");
        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
    });
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 2u) << "the record layer's message once, then the report";
}

TEST_F(KasseRoute, TabellenReparierenRepairsWhatItsEngineCanAndReportsEachTable)
{
    struct Fall
    {
        // "SELECT 1" changes nothing and stands for sound tables. The second case moves one table
        // to MyISAM, an engine that supports REPAIR TABLE, which InnoDB does not; therefore that
        // table alone is reported as repaired.
        const char* vorher; // the statement that sets the case up
        const char* bericht;
    } faelle[] = {
        {"SELECT 1", kAllesInOrdnung},
        {"ALTER TABLE kassenartikel ENGINE=MyISAM",
         "Tabellen reparieren:\n\nkassenbeleg: geprüft, in Ordnung\nkassenartikel: repariert\n"
         "kassenposition: geprüft, in Ordnung"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.vorher);
        exec(f.vorher);
        inDerWaage([&](CWaageDlg& d) {
            // The recorded texts accumulate over both cases, so the count before the click is
            // needed to recognise the new message.
            const size_t vorher = TestScript::MessageBoxTexts().size();
            TestScript::OnMessageBox(IDOK, f.bericht);
            TestScript::Click(d, IDC_WAAGE_REPARIEREN);
            KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), vorher + 1);
            EXPECT_EQ(TestScript::MessageBoxTexts().back(), CString(f.bericht));
            TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
        });
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM kassenartikel"), "3") << "the articles are kept";
}

// A new firm has no till in its menu; the invoicing settings offer it, and from then on a
// receipt is keyed, totalled and printed through the screen.
TEST_F(KasseRoute, TheInvoicingSettingsOfferTheTillAndAReceiptIsKeyedThroughTheScreen)
{
    // The menu bar is fetched once and queried again after the settings are closed, so the entry
    // has to appear in this same object. The other tests do without the entry because inDerWaage
    // sends the command directly.
    auto* bar = dynamic_cast<wxFrame*>(frame()->GetWx())->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->FindItem(ID_WAAGE), nullptr) << "no till until it is switched on";

    bool offen = false;
    TestScript::OnDialog<CEinstellungenDlg>([&](CEinstellungenDlg& sheet) {
        offen = true;
        CPropertyPage& page = *sheet.m_pRechnungEinstellungen;
        auto* tabs = dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
        // The page's position in the sheet is searched for, not assumed. SetSelection also raises
        // the notebook's page-change events, and the assertion after the loop confirms that the
        // sheet followed.
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i) == &page)
                tabs->SetSelection(size_t(i));
        ASSERT_EQ(sheet.GetActivePage(), &page);
        TestScript::Click(page, IDC_RE_KASSE);
        EXPECT_EQ(m_app->GetProfileInt("Main", "Brisko", 0), 1) << "written at once";
        TestScript::Click(sheet, IDOK);
    });
    sendCommand(ID_EINSTELLUNGEN);
    KV_ASSERT_SOON(offen);
    ASSERT_NE(bar->FindItem(ID_WAAGE), nullptr) << "Waage... is in the menu now";

    inDerWaage([&](CWaageDlg& d) {
        // Letters look the article up, digits are the grams, Enter books: keys through the screen.
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, "APR");
        EXPECT_TRUE(kvtest::waitFor([&] { return d.m_Artikel.ID == m_aprikose; }));
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, "500");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(kvtest::waitFor([&] { return d.m_Positionen.GetCount() == 1; }));
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, "B");
        TestScript::TypeKeys(d, IDC_WAAGE_EINGABE, "3");
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(kvtest::waitFor([&] { return d.m_Positionen.GetCount() == 2; }));
        // 1,495 and 0,30 make 1,795, shown as 1,80.
        EXPECT_EQ(summe(d), "1,80") << "0,5 kg at 2,99 and 3 at 0,10";
        EXPECT_EQ(value("SELECT COUNT(*) FROM kassenbeleg"), "1");
        EXPECT_FALSE(d.IsEnded()) << "Enter books and does not end the till";

        TestScript::PressKey(d, VK_F8);
        // The path is empty until something has been printed, so a non-empty one means that the
        // receipt's PDF has been named.
        ASSERT_TRUE(kvtest::waitFor([&] { return !d.m_strLetzteDatei.empty(); }));
        auto woerter = kvtest::PdfWords(d.m_strLetzteDatei);
        EXPECT_NE(kvtest::FindWord(woerter, "Aprikose"), nullptr);
        EXPECT_NE(kvtest::FindWord(woerter, "1,80"), nullptr);
        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
    });
}

// The total's caption, currency and amount in the large display font show whole.
TEST_F(KasseRoute, TheTotalIsShownWholeInTheDisplayFont)
{
    inDerWaage([&](CWaageDlg& d) {
        buchen(d, "APR", "1250");
        // Waits for the final amount, as the labels measured below must already hold it.
        KV_ASSERT_EQ_SOON(summe(d), "3,74");
        for (int id : {IDC_WAAGE_SUMME_TEXT, IDC_WAAGE_WAEHRUNG, IDC_WAAGE_SUMME})
        {
            wxWindow* w = d.GetDlgItem(id)->GetWx();
            ASSERT_NE(w, nullptr) << id;
            wxClientDC dc(w);
            // The device context is given the control's own font; measured in another font, the
            // text would have a different size from the one on the screen.
            dc.SetFont(w->GetFont());
            const wxSize text = dc.GetTextExtent(w->GetLabel());
            const wxSize room = w->GetClientSize();
            // The text may fill the client area exactly but not exceed it, in width or in height;
            // beyond that the control would cut it off.
            EXPECT_LE(text.x, room.x) << id << " \"" << w->GetLabel().utf8_string() << "\"";
            EXPECT_LE(text.y, room.y) << id << " \"" << w->GetLabel().utf8_string() << "\"";
        }
        TestScript::Click(d, IDC_WAAGE_SCHLIESSEN);
    });
}
