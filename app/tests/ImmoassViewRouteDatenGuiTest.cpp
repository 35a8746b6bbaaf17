// The assistant's smaller data dialogs reached from their links on its screen (Module,
// Immobilienassistent): each edits the view's copy of the selected property and hands it back.
#include "controls/XPicture.h"
#include "core/Escape.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ImmoHinweisTexte.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/Texte.h"
#include "immoass/view/ImmoZusatzRes.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienDeckblattPictureDlg.h"
#include "immoass/view/ImmobilienHiweiseDlg.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/view/ImmobilienSeparaterSparplanDlg.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "platform/afx/FileDialog.h"
#include "shell/MainFrameRes.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Drives the assistant's data dialogs through the running application: a test writes rows,
// oeffnen() selects a property in the view, and a click on a link opens the dialog. What happens
// inside is a handler set with TestScript::OnDialog before that click, and the handler has to end
// the dialog itself. Results are then read by SQL and from the view's m_Immobilie, so both the
// stored row and the copy handed back are checked. mitZweitemArbeitsplatz() adds a second desk
// that stores between the opening and this desk's action.
class ImmoassDatenRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp only ends that function, so it has to be asked
        // for here before the frame and the database are used.
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // Rows written here name only the columns a case needs.
        exec("SET SESSION sql_mode=''");
    }
    static unsigned objekt(const char* bezeichnung, const char* einheit)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        // The new row's ID is returned; callers that depend on it assert that it is not 0.
        return i.QuickInsert();
    }
    // Module, Immobilienassistent, with the property selected.
    CImmoassView* oeffnen(unsigned id)
    {
        // Changing to the address module first means a repeated call in one test enters the
        // assistant from outside again, which mitZweitemArbeitsplatz() relies on when each case
        // brings a new property.
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        // The condition also assigns v. If the view does not appear in time, v stays null, the
        // failure is reported below and the caller has to stop on the null it gets.
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        EXPECT_NE(v, nullptr);
        if (v)
        {
            // The view's record may follow the selection with a delay, so the ID is waited for. A
            // link clicked too early could open its dialog on the property selected before.
            EXPECT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
            KV_EXPECT_EQ_SOON(v->m_Immobilie.ID, id) << "the view shows the selected property";
        }
        return v;
    }
    // Opens the dialog from its link on the screen with the property selected; there another
    // desk stores first, on a connection of its own, then this desk acts. The one message
    // expected, or none, is all that is shown here.
    template <class Dialog>
    void mitZweitemArbeitsplatz(kvtest::ZweiterArbeitsplatz& zweiter, unsigned id, int link,
                                const std::function<void(CImmobilie&)>& anderer,
                                const std::function<void(Dialog&)>& hier, const char* meldung)
    {
        CImmoassView* v = oeffnen(id);
        ASSERT_NE(v, nullptr);
        // Remembered so that exactly the messages of this run are counted, whatever earlier cases
        // have shown.
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        bool gesehen = false;
        TestScript::OnDialog<Dialog>([&](Dialog& d) {
            gesehen = true;
            // The second desk reads its copy only now, when the dialog is already open. This order
            // makes the conflict: this desk's copy was read before the other desk stored, and
            // hier() then saves over a row that has changed since.
            CImmobilie b;
            // A failed assertion leaves only this handler, so neither anderer() nor hier() would
            // run after it.
            ASSERT_TRUE(zweiter.Lesen(b, id));
            anderer(b);
            hier(d);
        });
        TestScript::Click(*v, link);
        KV_EXPECT_SOON(gesehen);
        // Checks the number exactly: one more message if one was announced, otherwise none. A
        // second box fails the case as much as a missing one.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (meldung ? 1 : 0));
    }
};
} // namespace

TEST_F(ImmoassDatenRoute, TheSeparateSavingsPlanStoresWhatWasChangedAndHandsTheRecordBack)
{
    CImmobilie o;
    o.Bezeichnung = "Parkstraße";
    o.Einheit = "WE 1";
    // Only the monthly amount is set, so the row starts as "0.00|200.00|0.00" and the dialog can
    // show both a filled field and empty ones.
    o.SSP_MonatlicheEinzahlung = 200;
    const unsigned id = o.QuickInsert();
    ASSERT_NE(id, 0u);
    CImmoassView* v = oeffnen(id);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_IA_SPARPLAN)->IsWindowEnabled());
    // Reads the stored row and not the view's copy. CONCAT_WS leaves out NULL parts, so a NULL
    // amount would show up as a missing part of the text.
    const auto zeile = [this, id] {
        return value(Format("SELECT CONCAT_WS('|', SSP_EinmaligeEinzahlung, SSP_MonatlicheEinzahlung, SSP_Zinssatz) "
                            "FROM immobilien WHERE ID=%u",
                            id));
    };
    // The cases run in order on the same property, so each starts from the row the previous one
    // left; danach is that row after the dialog has closed.
    struct Fall
    {
        const char* name;
        std::function<void(CDialog&)> aktion; // ends the dialog
        const char* danach;
    };
    const Fall faelle[] = {
        {"opening shows the amounts, a zero empty; OK without a change writes nothing",
         [](CDialog& d) {
             CString caption;
             d.GetWindowText(caption);
             EXPECT_EQ(caption, CString("Separater Sparplan"));
             EXPECT_EQ(TestScript::Text(d, IDC_SSP_EINMALIG), CString(""));
             EXPECT_EQ(TestScript::Text(d, IDC_SSP_MONATLICH), CString("200,00"));
             EXPECT_EQ(TestScript::Text(d, IDC_SSP_ZINSSATZ), CString(""));
             CWnd* fokus = CWnd::GetFocus();
             // Stops before the control ID is read through a null pointer if no window has the
             // focus.
             ASSERT_NE(fokus, nullptr);
             EXPECT_EQ(fokus->GetDlgCtrlID(), IDC_SSP_EINMALIG);
             TestScript::Click(d, IDOK);
         },
         "0.00|200.00|0.00"},
        {"Return in a field moves on; Abbrechen keeps the row",
         [](CDialog& d) {
             // German notation for five thousand. Had it been saved, the row would start with
             // 5000.00, so the unchanged row proves that the entry was dropped.
             TestScript::Type(d, IDC_SSP_EINMALIG, "5.000");
             TestScript::Focus(d, IDC_SSP_EINMALIG);
             TestScript::PressKey(d, VK_RETURN);
             EXPECT_TRUE(d.IsWindowVisible()) << "Return in a field does not close";
             CWnd* fokus = CWnd::GetFocus();
             ASSERT_NE(fokus, nullptr);
             EXPECT_EQ(fokus->GetDlgCtrlID(), IDC_SSP_MONATLICH);
             TestScript::Click(d, IDCANCEL);
         },
         "0.00|200.00|0.00"},
        {"German number text is stored as its value, an empty field as 0",
         [](CDialog& d) {
             // The dot groups thousands and the comma marks the decimals, so "12.345,67" becomes
             // 12345.67 and "3,5" becomes 3.50. Clearing the monthly amount replaces the 200.00
             // from the start by 0.00.
             TestScript::Type(d, IDC_SSP_EINMALIG, "12.345,67");
             TestScript::Type(d, IDC_SSP_MONATLICH, "");
             TestScript::Type(d, IDC_SSP_ZINSSATZ, "3,5");
             // The button with the ID IDOK carries this caption once something has been changed;
             // the ampersand marks its access key.
             EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
             TestScript::Click(d, IDOK);
         },
         "12345.67|0.00|3.50"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        bool gesehen = false;
        // The handler refers to locals of this loop pass, so it has to have run before the pass
        // ends; gesehen confirms that it did.
        TestScript::OnDialog<CImmobilienSeparaterSparplanDlg>([&](CImmobilienSeparaterSparplanDlg& d) {
            gesehen = true;
            EXPECT_EQ(unsigned(d.m_Immobilie.ID), id) << "the view's record came in";
            f.aktion(d);
        });
        TestScript::Click(*v, IDC_IA_SPARPLAN);
        KV_EXPECT_SOON(gesehen);
        EXPECT_EQ(zeile(), f.danach);
        EXPECT_EQ(v->m_ListeImmobilien.GetRowID(v->m_ListeImmobilien.GetFirstSelectedItem()), id)
            << "the property stays selected";
    }
    // The value is the one saved by the last case. Nothing has selected the property again since,
    // so the view got it from the dialog.
    EXPECT_DOUBLE_EQ(CMoney(v->m_Immobilie.SSP_EinmaligeEinzahlung).value, 12345.67) << "the view took it back";
}

TEST_F(ImmoassDatenRoute, TheDisclaimerNotesAreSavedOnOkAndAssignedToASelection)
{
    const unsigned a = objekt("Am Hang", "WE 1");
    const unsigned b = objekt("Uferweg", "WE 2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(CTexte().Exists(0), 1);
    EXPECT_EQ(CImmoHinweisTexte().Exists(0), 1);
    EXPECT_EQ(CDarlehen().Exists(0), 1);
    // Only the second property has a loan. The dialog therefore shows "x,xx" for the first and
    // "6,50" for the second.
    exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto, ZinsNfProzent) VALUES (%u, 'Erste', "
                "100000, 6.5)",
                b));
    exec("INSERT INTO texte (Titel, Text) VALUES ('Denkmal', 'Denkmalschutz beachten')");
    // The highest ID belongs to the text just inserted. It is kept as a string, since it goes into
    // SQL and is compared with query results; where a number is needed it is converted.
    const std::string denkmal = value("SELECT MAX(ID) FROM texte");
    // At first the link exists for the first property only, so a link found later on the second
    // can only come from the assignment.
    exec(Format("INSERT INTO immohinweistexte (IDImmobilie, IDTexte) VALUES (%u, %s)", a, denkmal.c_str()));
    const char* const vorgabe = "Gerne unterbreiten wir Ihnen einen anderen Finanzierungsvorschlag";
    // Six parts in the order of the columns, the note last. IFNULL turns a missing note into "-",
    // because CONCAT_WS would drop a NULL: "1|0|0|0|0|" is a note stored empty, "1|0|0|0|0|-" one
    // that is NULL.
    const auto zeile = [this](unsigned id) {
        return value(Format("SELECT CONCAT_WS('|', SchaetzBearbeitungskosten, EigenkapitalSicherheiten, "
                            "ZinssatzNachFestschreibung, ZusatzhinweisDrucken, HaftungsausschlussUnterdruecken, "
                            "IFNULL(Zusatzhinweis, '-')) FROM immobilien WHERE ID=%u",
                            id));
    };
    // Reads a company-wide value, the row with owner 0. MAX yields one result row even when
    // nothing matches, and that NULL then reads as "-".
    const auto firma = [this](const char* key, const char* column) {
        return value(Format("SELECT IFNULL(MAX(%s), '-') FROM global WHERE IDOwner=0 AND Wert='%s'", column, key));
    };
    // The whole sentence is compared with the dialog, so the wording here has to equal the
    // program's, its grammar included.
    const auto zinsText = [](const char* satz) {
        return CString((std::string("Der Zinssatz nach Festschreibung in Höhe von ") + satz +
                        "% ist ein angenommener Zinssatz dient lediglich zur Fortführung der Berechnung. Sie ist "
                        "demnach ohne Gewähr.")
                           .c_str());
    };
    CImmoassView* v = oeffnen(a);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_IA_HINWEISE)->IsWindowEnabled());
    // The checks after closing are a function here and not a string, since the cases look at
    // different tables. The cases also build on each other: texts, links and the company default
    // pass from one to the next.
    struct Fall
    {
        const char* name;
        unsigned objekt;
        std::function<void(CImmobilienHiweiseDlg&)> aktion; // ends the dialog
        std::function<void()> danach;
    };
    // Taken before any dialog opens, to compare with the row after the second case has been
    // cancelled.
    const std::string rowB = zeile(b);
    const auto texte = [this] { return value("SELECT IFNULL(GROUP_CONCAT(Titel ORDER BY Titel), '') FROM texte"); };
    const Fall faelle[] = {
        {"no loan: the placeholder rate; the company default text; Return moves on; OK stores the default",
         a,
         [&](CImmobilienHiweiseDlg& d) {
             CString caption;
             d.GetWindowText(caption);
             EXPECT_EQ(caption, CString("Zusätzliche Hinweise im Haftungsausschluß"));
             EXPECT_EQ(TestScript::Text(d, IDC_HW_ZINSSATZ_TEXT), zinsText("x,xx"));
             EXPECT_EQ(TestScript::Text(d, IDC_HW_ZUSATZ), CString(vorgabe));
             EXPECT_EQ(d.m_Liste.GetCount(), 1);
             EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled()) << "until something changes";
             // The first change made in the dialog. The caption of the save button and the enabled
             // Abbrechen checked next depend on it.
             TestScript::Click(d, IDC_HW_SCHAETZ);
             EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
             EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
             TestScript::Focus(d, IDC_HW_SCHAETZ);
             // The key goes to a control that is not a button for closing; the dialog has to stay
             // open so that the click on OK below is what saves.
             TestScript::PressKey(d, VK_RETURN);
             EXPECT_TRUE(d.IsWindowVisible()) << "Return in a control does not close";
             TestScript::Click(d, IDOK);
         },
         [&] {
             // The first flag comes from the click. The note was never typed: the default text
             // that was merely shown is stored with the property as well.
             EXPECT_EQ(zeile(a), std::string("1|0|0|0|0|") + vorgabe);
             EXPECT_EQ(firma("IMMOASS Haftungsausschluss unterdrücken", "Zahl"), "0");
             EXPECT_EQ(firma("IMMOASS Zusaetzliche Hinweise im Haftungsausschluss", "Text"), vorgabe);
             EXPECT_EQ(v->m_Immobilie.SchaetzBearbeitungskosten, 1) << "the view took the record back";
         }},
        {"the loan's rate after the fixed period; Abbrechen keeps the row, a text added meanwhile stays",
         b,
         [&](CImmobilienHiweiseDlg& d) {
             EXPECT_EQ(TestScript::Text(d, IDC_HW_ZINSSATZ_TEXT), zinsText("6,50"));
             // Changes something that must not arrive in the row, so that Abbrechen has an entry
             // to discard.
             TestScript::Click(d, IDC_HW_UNTERDRUECKEN);
             // Set before the add button is clicked, because the text dialog opens on top of this
             // one and has to be answered while that click is still running.
             TestScript::OnDialog(IDD_TEXTE_EDIT, [](CDialog& t) {
                 TestScript::Type(t, IDC_TXE_TITEL, "Aufzug");
                 TestScript::Type(t, IDC_TXE_TEXT, "Aufzug geplant");
                 TestScript::Focus(t, IDC_TXE_TITEL);
                 TestScript::Click(t, IDOK);
             });
             TestScript::Click(d, IDC_HW_HINZUFUEGEN);
             ASSERT_EQ(d.m_Liste.GetCount(), 2);
             // The selected item is a position in the list. GetRow() turns it into the row that
             // GetData() loads into m_Texte, which makes the title readable below.
             const int row = d.m_Liste.GetFirstSelectedItem();
             ASSERT_GE(row, 0) << "the new text is selected";
             d.m_Liste.m_Texte.GetData(d.m_Liste.GetRow(row));
             EXPECT_EQ(d.m_Liste.m_Texte.Titel, "Aufzug");
             TestScript::Click(d, IDCANCEL);
         },
         [&] {
             EXPECT_EQ(zeile(b), rowB);
             // The new text outlives the cancelled dialog, because it is a row of its own in texte
             // and not part of the property.
             EXPECT_EQ(texte(), "Aufzug,Denkmal");
         }},
        {"clearing the text stores it empty and leaves the company default",
         a,
         [&](CImmobilienHiweiseDlg& d) {
             EXPECT_EQ(TestScript::Text(d, IDC_HW_ZUSATZ), CString(vorgabe));
             TestScript::Type(d, IDC_HW_ZUSATZ, "");
             TestScript::Click(d, IDOK);
         },
         [&] {
             // The leading 1 is still the flag saved by the first case, and the last part is empty
             // and not "-", so the note was stored as an empty text.
             EXPECT_EQ(zeile(a), "1|0|0|0|0|");
             EXPECT_EQ(firma("IMMOASS Zusaetzliche Hinweise im Haftungsausschluss", "Text"), vorgabe);
         }},
        {"the assignment saves first, then copies notes and links to the selection",
         a,
         [&](CImmobilienHiweiseDlg& d) {
             EXPECT_EQ(TestScript::Text(d, IDC_HW_ZUSATZ), CString(vorgabe)) << "an empty text shows the default";
             TestScript::Click(d, IDC_HW_EIGENKAPITAL);
             TestScript::Click(d, IDC_HW_ZUSATZ_DRUCKEN);
             TestScript::Type(d, IDC_HW_ZUSATZ, "Sprechen Sie uns an");
             // This handler answers the selection dialog that IDC_HW_AUSWAHL opens; it must be in
             // place before that click.
             TestScript::OnDialog<CImmobilienSelectDlg>([&](CImmobilienSelectDlg& s) {
                 EXPECT_EQ(TestScript::Text(s, IDC_IMMOSEL_TITEL),
                           CString("Folgenden Objekten die vorgegebenen Hinweise zuweisen"));
                 ASSERT_TRUE(s.m_Liste.SelectRowByID(b));
                 TestScript::Click(s, IDOK);
             });
             // At this point the flags and the note exist only in the open dialog. For the second
             // property to receive them, they have to be saved before they are copied.
             TestScript::Click(d, IDC_HW_AUSWAHL);
             TestScript::Click(d, IDOK);
         },
         [&] {
             // Flag one dates from the first case; flags two and four are the two clicks of this
             // case. The second property ends with the same six values.
             EXPECT_EQ(zeile(a), "1|1|0|1|0|Sprechen Sie uns an");
             EXPECT_EQ(zeile(b), "1|1|0|1|0|Sprechen Sie uns an");
             // Exactly the one linked text of the first property has been copied, and not
             // "Aufzug", which exists but is linked to neither.
             EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(IDTexte) FROM immohinweistexte WHERE IDImmobilie=%u", b)),
                       denkmal);
             // A note with content becomes the new company default, whereas the empty one in the
             // case before left the default alone.
             EXPECT_EQ(firma("IMMOASS Zusaetzliche Hinweise im Haftungsausschluss", "Text"), "Sprechen Sie uns an");
         }},
        {"deleting a text asks; Nein keeps it, Ja takes it with its links to every property",
         a,
         [&](CImmobilienHiweiseDlg& d) {
             ASSERT_TRUE(d.m_Liste.SelectRowByID(unsigned(std::stoul(denkmal))));
             // First answer: Nein. The handler is set anew for the second attempt, because each
             // question is to get its own answer.
             TestScript::OnMessageBox(IDNO, "gelöscht");
             TestScript::Click(d, IDC_HW_LOESCHEN);
             EXPECT_EQ(d.m_Liste.GetCount(), 2);
             // Selected once more, so the second attempt does not depend on the list having kept
             // its selection after the refusal.
             ASSERT_TRUE(d.m_Liste.SelectRowByID(unsigned(std::stoul(denkmal))));
             TestScript::OnMessageBox(IDYES, "gelöscht");
             TestScript::Click(d, IDC_HW_LOESCHEN);
             EXPECT_EQ(d.m_Liste.GetCount(), 1);
             TestScript::Click(d, IDOK);
         },
         [&] {
             EXPECT_EQ(texte(), "Aufzug");
             // Counted without a property, so it covers the original link of the first and the
             // copied link of the second.
             EXPECT_EQ(value("SELECT COUNT(*) FROM immohinweistexte"), "0");
         }},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(f.objekt));
        // Stops the test if the view does not follow: the link would otherwise open the dialog for
        // the property of the previous case, and every later check would concern the wrong row.
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, f.objekt);
        bool gesehen = false;
        TestScript::OnDialog<CImmobilienHiweiseDlg>([&](CImmobilienHiweiseDlg& d) {
            gesehen = true;
            f.aktion(d);
        });
        TestScript::Click(*v, IDC_IA_HINWEISE);
        KV_EXPECT_SOON(gesehen);
        // The checks run only after the dialog has been seen and closed, when the row and the
        // view's copy are final.
        f.danach();
    }
}

// Another desk works on the property, on a connection of its own, while its hints are open here:
// OK writes only the hints this desk changed, over what it read; a refusal is told and the dialog
// stays with the property as it now is; a property deleted meanwhile is told and not brought back.
TEST_F(ImmoassDatenRoute, TheHintsKeepAnotherDesksWorkOnTheProperty)
{
    // One second connection to the same test database serves all cases; without it there is no
    // conflict to test.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    const std::string vorgabe = "Gerne unterbreiten wir Ihnen einen anderen Finanzierungsvorschlag";
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        std::function<void(CImmobilienHiweiseDlg&)> hier; // ends the dialog
        std::string zeile;   // Bezeichnung|SchaetzBearbeitungskosten|Zusatzhinweis; empty: gone
        const char* meldung; // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk renamed the property",
         kvtest::umbenennen,
         [](CImmobilienHiweiseDlg& d) {
             // Touches another field than the rename does. Both changes have to be in the row
             // afterwards: "Umbenannt" from the other desk and 1 from this one.
             TestScript::Click(d, IDC_HW_SCHAETZ);
             TestScript::Click(d, IDOK);
         },
         "Umbenannt|1|" + vorgabe, nullptr},
        {"the other desk stored its own hint",
         [](CImmobilie& b) {
             // The same field this desk is about to change, which is what turns the save into a
             // refusal.
             b.Zusatzhinweis = "Vom Kollegen";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         [](CImmobilienHiweiseDlg& d) {
             TestScript::Type(d, IDC_HW_ZUSATZ, "Meiner");
             // This click is refused, so the dialog does not end here. The field then shows the
             // other desk's note in place of "Meiner", and the handler has to cancel to get out.
             TestScript::Click(d, IDOK);
             EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays";
             EXPECT_EQ(TestScript::Text(d, IDC_HW_ZUSATZ), CString("Vom Kollegen"));
             TestScript::Click(d, IDCANCEL);
         },
         "Am Hang|0|Vom Kollegen", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the property", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); },
         [](CImmobilienHiweiseDlg& d) {
             // One click on OK is enough here: unlike after a refusal, no Abbrechen follows to end
             // the dialog.
             TestScript::Click(d, IDC_HW_SCHAETZ);
             TestScript::Click(d, IDOK);
         },
         "", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Every case gets a property of its own, so a rename or a deletion does not reach into the
        // next one.
        const unsigned id = objekt("Am Hang", "WE 1");
        mitZweitemArbeitsplatz<CImmobilienHiweiseDlg>(zweiter, id, IDC_IA_HINWEISE, f.anderer, f.hier, f.meldung);
        // For a deleted property no row matches, MAX gives NULL and IFNULL makes it an empty text,
        // which is how the table above writes "gone".
        EXPECT_EQ(value(Format("SELECT IFNULL(MAX(CONCAT_WS('|', Bezeichnung, SchaetzBearbeitungskosten, "
                               "IFNULL(Zusatzhinweis, '-'))), '') FROM immobilien WHERE ID=%u",
                               id)),
                  f.zeile);
    }
}

TEST_F(ImmoassDatenRoute, ThePicturesOfTheProposalPagesAreLinkedAtOnce)
{
    const unsigned a = objekt("Am Hang", "WE 1");
    const unsigned b = objekt("Uferweg", "WE 2");
    ASSERT_TRUE(a && b);
    const std::string bild = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.jpg";
    // The name ends in .jpg but the content is plain text, so the file can only be turned down by
    // reading it, not by its extension.
    const std::string keinBild = (m_dir / "notiz.jpg").string();
    {
        // The block closes the stream, so the text is on disk before the dialog opens the file.
        std::ofstream out(keinBild);
        out << "nur Text";
    }
    const std::string deckblatt = CImmobilienDeckblattPictureDlg::DefaultCover();
    // The property's links as "page:path", by page.
    const auto links = [this](unsigned id) {
        // The join leaves out a link whose picture row does not exist. A cover plus a picture on
        // page 4 reads as "0:" and its path, a comma, then "4:" and its path.
        return value(Format("SELECT IFNULL(GROUP_CONCAT(B.Type, ':', P.Path ORDER BY B.Type), '') FROM immobild B "
                            "JOIN xpicture P ON P.ID=B.IDXPic WHERE B.IDImmobilie=%u",
                            id));
    };
    const auto titelbild = [this](unsigned id) {
        // If no picture row matches the cover ID, the bare number is returned, which then differs
        // from both paths expected below.
        return value(Format("SELECT IFNULL(P.Path, I.IDXPic) FROM immobilien I LEFT JOIN xpicture P ON P.ID=I.IDXPic "
                            "WHERE I.ID=%u",
                            id));
    };
    const auto seite = [](CImmobilienDeckblattPictureDlg& d, const char* name) {
        TestScript::Type(d, IDC_BILD_SEITE, name);
    };
    const auto waehlen = [](const std::string& datei) {
        // The path is captured by value, because the handler runs at a later click, when the
        // argument of waehlen() may no longer exist.
        TestScript::OnFileDialog([datei](CFileDialog& f) {
            EXPECT_EQ(f.m_strTitle, CString("Bild zuordnen"));
            EXPECT_EQ(f.GetFilter(), CString("Alle Dateien (*.*)|*.*|jpg Dateien (*.jpg)|*.jpg||"));
            // Moves the working directory while the file dialog is open; the case that replaces
            // the cover checks that the program puts it back afterwards.
            std::filesystem::current_path("/");
            f.SetPathName(datei.c_str());
            return IDOK;
        });
    };
    // The ids are copied: the action runs later, when the list's own array is gone.
    const auto auswahl = [](std::initializer_list<unsigned> liste) {
        TestScript::OnDialog<CImmobilienSelectDlg>([ids = std::vector<unsigned>(liste)](CImmobilienSelectDlg& s) {
            EXPECT_EQ(TestScript::Text(s, IDC_IMMOSEL_TITEL), CString("Folgenden Objekten das ausgewählte Bild zuweisen"));
            // Starts from no selection, so that exactly the given IDs end up selected and an empty
            // list really means none.
            s.m_Liste.UnselectAll();
            for (int row = 0; row < s.m_Liste.GetCount(); ++row)
                if (std::find(ids.begin(), ids.end(), s.m_Liste.GetRowID(row)) != ids.end())
                    s.m_Liste.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(s, IDOK);
        });
    };
    // Taken before any file dialog has run, as the directory to be found again after one.
    const std::filesystem::path arbeitsverzeichnis = std::filesystem::current_path();
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilienDeckblattPictureDlg&)> aktion; // the dialog stays open
        std::string linksA;
        std::string linksB;
        bool titelDefault; // the property row's cover is the default picture
    };
    // The link text of a property that has only the default cover. The other shorthand, q, is a
    // path alone, and the cases put the page number in front of it.
    const std::string d = "0:" + deckblatt;
    const std::string q = bild;
    // The order matters: the links expected after one case are the starting point of the next. For
    // example, the picture put on page 4 is later copied to the second property and then removed
    // from both.
    const Fall faelle[] = {
        {"opening without pictures links the default cover",
         [&](CImmobilienDeckblattPictureDlg& dlg) {
             EXPECT_EQ(TestScript::Text(dlg, IDC_BILD_TITEL), CString("Bild: Am Hang, WE 1"));
             EXPECT_EQ(TestScript::Text(dlg, IDC_BILD_HINZUFUEGEN), CString("Ersetzen"));
             EXPECT_TRUE(dlg.GetDlgItem(IDC_BILD_ENTFERNEN)->IsWindowEnabled());
             EXPECT_NE(dlg.m_Picture.GetCurrentID(), 0u);
         },
         d, "", true},
        {"replacing the cover keeps one link for the page and the working directory",
         [&](CImmobilienDeckblattPictureDlg& dlg) {
             waehlen(bild);
             TestScript::Click(dlg, IDC_BILD_HINZUFUEGEN);
             EXPECT_EQ(std::filesystem::current_path(), arbeitsverzeichnis);
             // The picture on display and the ID the dialog keeps for the page have to be the same
             // after the exchange.
             EXPECT_EQ(dlg.m_Picture.GetCurrentID(), dlg.m_nIDXPic);
         },
         "0:" + q, "", false},
        {"removing the cover shows the default again",
         [&](CImmobilienDeckblattPictureDlg& dlg) { TestScript::Click(dlg, IDC_BILD_ENTFERNEN); }, d, "", true},
        {"Investmentfondsverlauf edits page 4",
         [&](CImmobilienDeckblattPictureDlg& dlg) {
             seite(dlg, "Investmentfondsverlauf");
             EXPECT_EQ(dlg.m_nType, 4u);
             // A page without a picture offers "Hinzufügen" and nothing to remove; the cover page,
             // which has one, offers "Ersetzen".
             EXPECT_EQ(TestScript::Text(dlg, IDC_BILD_HINZUFUEGEN), CString("Hinzufügen"));
             EXPECT_FALSE(dlg.GetDlgItem(IDC_BILD_ENTFERNEN)->IsWindowEnabled());
             waehlen(bild);
             TestScript::Click(dlg, IDC_BILD_HINZUFUEGEN);
         },
         d + ",4:" + q, "", true},
        {"a file that is no picture is named in a message and links nothing",
         [&](CImmobilienDeckblattPictureDlg& dlg) {
             seite(dlg, "Haftungsausschluß");
             waehlen(keinBild);
             // The message is matched by the full path of the file, so a box that does not name it
             // would not be the expected one.
             TestScript::OnMessageBox(IDOK, keinBild.c_str());
             TestScript::Click(dlg, IDC_BILD_HINZUFUEGEN);
         },
         d + ",4:" + q, "", true},
        {"the page's picture goes to the selection, not to the property itself",
         [&](CImmobilienDeckblattPictureDlg& dlg) {
             seite(dlg, "Investmentfondsverlauf");
             // Both properties are selected, the one being edited included. It must still have a
             // single link for page 4 afterwards, and the other gets only page 4, not the cover.
             auswahl({a, b});
             TestScript::Click(dlg, IDC_BILD_AUSWAHL);
         },
         d + ",4:" + q, "4:" + q, true},
        {"an empty selection changes nothing and says nothing",
         [&](CImmobilienDeckblattPictureDlg& dlg) {
             auswahl({});
             TestScript::Click(dlg, IDC_BILD_AUSWAHL);
         },
         d + ",4:" + q, "4:" + q, true},
        {"without a picture on the page the selection loses its own",
         [&](CImmobilienDeckblattPictureDlg& dlg) {
             seite(dlg, "Investmentfondsverlauf");
             // Empties page 4 first. Assigning the empty page then takes the picture from the
             // second property, whose links end up empty.
             TestScript::Click(dlg, IDC_BILD_ENTFERNEN);
             auswahl({b});
             TestScript::Click(dlg, IDC_BILD_AUSWAHL);
         },
         d, "", true},
    };
    CImmoassView* v = oeffnen(a);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_IA_BILDER)->IsWindowEnabled());
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        bool gesehen = false;
        // Becomes IDOK only if the dialog reports itself ended right after Escape; a dialog that
        // ignores the key leaves -1.
        INT_PTR ende = -1;
        TestScript::OnDialog<CImmobilienDeckblattPictureDlg>([&](CImmobilienDeckblattPictureDlg& dlg) {
            gesehen = true;
            EXPECT_EQ(unsigned(dlg.m_Immobilie.ID), a);
            f.aktion(dlg);
            // No saving click precedes this. What the checks below find was therefore written
            // while the dialog was open.
            TestScript::PressKey(dlg, VK_ESCAPE);
            ende = dlg.IsEnded() ? IDOK : -1;
        });
        TestScript::Click(*v, IDC_IA_BILDER);
        KV_EXPECT_SOON(gesehen);
        EXPECT_EQ(ende, IDOK) << "Escape closes";
        EXPECT_EQ(links(a), f.linksA);
        EXPECT_EQ(links(b), f.linksB);
        // The cover is kept in two places, as the link for page 0 and as IDXPic in the property's
        // row; both have to name the same picture.
        EXPECT_EQ(titelbild(a), f.titelDefault ? deckblatt : bild);
        // Compared with the row as it is now, since the ID of the cover changes from case to case.
        EXPECT_EQ(v->m_Immobilie.IDXPic, std::stoi(value(Format("SELECT IDXPic FROM immobilien WHERE ID=%u", a))))
            << "the view took the record back";
    }
    // Counts the bare link rows without the join, so a leftover cover link whose picture row is
    // gone would be noticed too.
    EXPECT_EQ(value("SELECT COUNT(*) FROM immobild WHERE IDImmobilie=" + std::to_string(a) + " AND Type=0"), "1");
}

// Another desk works on the property, on a connection of its own, while its picture dialog is open
// here: a new cover writes only the property's cover, over what this desk read. Another desk's
// cover is told and shown, and a property deleted meanwhile gets neither cover nor link.
TEST_F(ImmoassDatenRoute, ANewCoverKeepsAnotherDesksWorkOnTheProperty)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    const std::string bild = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.jpg";
    const std::string fremdesBild = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.png";
    CXPicture fremd;
    // The import has to give a real size and an ID before the cases start, because the other
    // desk's cover is set through that ID.
    ASSERT_GT(fremd.Import(fremdesBild).cx, 0);
    ASSERT_NE(fremd.ID, 0u);
    const unsigned fremdesID = fremd.ID;
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        std::string zeile;   // Bezeichnung|cover path at the end; empty: gone
        std::string links;   // the property's links as "page:path"
        unsigned angezeigt;  // the picture shown after the store, 0: this desk's
        const char* meldung; // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk renamed the property",
         kvtest::umbenennen,
         "Umbenannt|" + bild, "0:" + bild, 0, nullptr},
        {"the other desk chose its own cover",
         [&](CImmobilie& b) {
             CImmoBild link;
             // Puts the link on the second desk's connection, the same one its property record
             // uses, so that both writes come from the other desk.
             link.SetDatabase(b.GetDatabase());
             EXPECT_NE(link.Add(b.ID, 0, fremdesID), 0u);
             // The other desk sets both places of the cover, the link and the row. This desk's own
             // choice must then replace neither.
             b.IDXPic = int(fremdesID);
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Am Hang|" + fremdesBild, "0:" + fremdesBild, fremdesID,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        // The default cover was linked when the dialog opened, before the delete.
        {"the other desk deleted the property", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, "",
         "0:" + CImmobilienDeckblattPictureDlg::DefaultCover(), 0,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned id = objekt("Am Hang", "WE 1");
        ASSERT_NE(id, 0u);
        const auto hier = [&](CImmobilienDeckblattPictureDlg& dlg) {
            // Only prepares the answer to the file dialog; the file is chosen during the click
            // that follows.
            TestScript::OnFileDialog([&](CFileDialog& datei) {
                datei.SetPathName(bild.c_str());
                return IDOK;
            });
            TestScript::Click(dlg, IDC_BILD_HINZUFUEGEN);
            // True only for the case with the foreign cover, where the dialog has to show that
            // picture and no longer the one chosen here.
            if (f.angezeigt)
            {
                EXPECT_EQ(dlg.m_nIDXPic, f.angezeigt) << "the page shows the other desk's cover";
                EXPECT_EQ(dlg.m_Picture.GetCurrentID(), f.angezeigt);
            }
            // Ends the dialog in every case, whether the new cover was stored, refused or found no
            // property.
            TestScript::PressKey(dlg, VK_ESCAPE);
        };
        mitZweitemArbeitsplatz<CImmobilienDeckblattPictureDlg>(zweiter, id, IDC_IA_BILDER, f.anderer, hier,
                                                               f.meldung);
        // The outer join keeps a property whose cover has no picture row: it would read as its
        // name alone, without a bar, and not as deleted.
        EXPECT_EQ(value(Format("SELECT IFNULL(MAX(CONCAT_WS('|', I.Bezeichnung, P.Path)), '') FROM immobilien I "
                               "LEFT JOIN xpicture P ON P.ID=I.IDXPic WHERE I.ID=%u",
                               id)),
                  f.zeile);
        // Looks at the links by property ID without joining the property, so links that remain
        // after its deletion are seen as well.
        EXPECT_EQ(value(Format("SELECT IFNULL(GROUP_CONCAT(B.Type, ':', P.Path ORDER BY B.Type), '') FROM immobild B "
                               "JOIN xpicture P ON P.ID=B.IDXPic WHERE B.IDImmobilie=%u",
                               id)),
                  f.links);
    }
}
