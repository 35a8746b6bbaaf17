// The object data of the real-estate assistant as the user reaches them: Module,
// Immobilienassistent, then "Objekt hinzufügen" or "Objektdaten", and from there the rents,
// the depreciation split and the garage labels.
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/MietJahr.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienEditDlg.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/view/ObjektdatenRes.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "family/kvdata/windows/Plz.h"
#include "shell/MainFrameRes.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <wx/spinbutt.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Drives the property editor and its sub-dialogs with simulated clicks and key strokes, then
// checks what the dialogs show and what the database rows hold. A test usually inserts a property
// with objekt, enters the editor through objektdaten and passes a lambda that works on the open
// dialog and has to close it. Scripts for further dialogs and message boxes must be registered
// before the click or field change that raises them. The state that ties the steps together is in
// the tables, so the tests read it back with spalte, count and zeilen, often both before and after
// the editor closes.
class ImmoassObjektdatenRoute : public KorvdeskApp
{
  protected:
    // The base fixture goes first because the steps after it need its application and database.
    // The ASSERT lines end this method at the first failure, so nothing is executed on a session
    // that did not start.
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A fatal failure inside the base method only leaves that method, so it has to be asked
        // for here, or the start would be attempted on a half-built fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // This is a session setting: it ends with the connection, and a connection opened later
        // starts from the server's own value unless it is set again.
        exec("SET SESSION sql_mode=''");
        // Several tests write to mieten with plain SQL, so the table is checked before any of them
        // runs.
        EXPECT_EQ(CMietJahr().Exists(0), 1);
    }

    // Sends the two menu commands in the order a user would choose them and polls until the
    // assistant's view can be found. The result is null when the wait runs out, so callers have to
    // check it before use.
    CImmoassView* oeffnen()
    {
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        // The single = is meant: each poll stores what it found in v, so the pointer returned is
        // the one from the last poll.
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        return v;
    }
    // Inserts a property through the record class and then sets further columns with plain SQL.
    // The text in set goes into the UPDATE as it is, so it must be a valid assignment list:
    // "KpGrund=8000" becomes "UPDATE immobilien SET KpGrund=8000 WHERE ID=...". Columns not named
    // there keep what QuickInsert wrote.
    unsigned objekt(const std::string& bezeichnung, const std::string& set = "")
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        const unsigned id = i.QuickInsert();
        // Without assignments the UPDATE would be a syntax error, so it is left out.
        if (!set.empty())
            exec(Format("UPDATE immobilien SET %s WHERE ID=%u", set.c_str(), id));
        return id;
    }
    // Takes any SQL expression, not just a column name, so several columns can be compared as one
    // string. CONCAT_WS drops NULL arguments together with their separator; callers therefore wrap
    // columns that may be NULL in IFNULL to keep the number of separators fixed.
    std::string spalte(unsigned id, const std::string& ausdruck)
    {
        return value(Format("SELECT %s FROM immobilien WHERE ID=%u", ausdruck.c_str(), id));
    }
    // The condition "1" is true for every row and so counts the whole table. std::stoi throws when
    // the query gives no number, which fails the test instead of passing as 0.
    int count(const std::string& table, const std::string& condition)
    {
        return std::stoi(value("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    // Every column of the matching rows, so a test sees any byte that changed.
    std::string zeilen(const std::string& table, const std::string& condition)
    {
        // The shared helper reaches the database through this callback, so its queries use the
        // same value() as the rest of the fixture.
        return kvtest::zeilenText([this](const std::string& sql) { return value(sql); }, table, condition);
    }
    // Opens the object data of the object from the view; the action must close the dialog.
    void objektdaten(unsigned id, std::function<void(CImmobilienEditDlg&)> action, bool bleibt = true)
    {
        // The way through the menus is repeated on each call, so a test can open the editor
        // several times in a row.
        CImmoassView* v = oeffnen();
        EXPECT_NE(v, nullptr);
        // EXPECT_NE records the failure but goes on, so this return is what keeps the null pointer
        // from being used below.
        if (!v)
            return;
        // The row has to be selected first: the button for the object data depends on a selection,
        // and its enabling is waited for rather than expected at once.
        EXPECT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
        KV_EXPECT_SOON(v->GetDlgItem(IDC_IA_OBJEKTDATEN)->IsWindowEnabled());
        bool gesehen = false;
        // Registered before the click, because the dialog runs while the click is being handled.
        // The flag proves afterwards that the script ran at all; without it, a dialog that never
        // opened would skip all the checks in the action unnoticed.
        TestScript::OnDialog<CImmobilienEditDlg>([&](CImmobilienEditDlg& d) {
            gesehen = true;
            EXPECT_EQ(d.m_Immobilie.ID, id);
            action(d);
            EXPECT_TRUE(d.IsEnded()) << "the script closes the dialog";
        });
        TestScript::Click(*v, IDC_IA_OBJEKTDATEN);
        KV_EXPECT_SOON(gesehen);
        // Callers pass false when the property is deleted while the dialog is open, since there is
        // then no row that could stay selected.
        if (bleibt)
        {
            EXPECT_EQ(v->m_Immobilie.ID, id) << "the object stays selected";
        }
    }
    static CString text(CDialog& d, int id) { return TestScript::Text(d, id); }
    // The control must exist in the dialog, because the pointer is used without a check.
    static bool an(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    // Types the text and leaves the field for the next one given.
    // Types into a field and leaves it with a click into the next, as the user does.
    static void eingeben(CDialog& d, int id, const char* text, int weiter)
    {
        // Typing alone leaves the focus in the field. The click on the next control is what makes
        // the editor treat the entry as finished, and the tests rely on that for storing,
        // recalculating and lookups. The next control is really clicked, so choosing an option
        // button there selects it as well.
        TestScript::Type(d, id, text);
        TestScript::Click(d, weiter);
    }
    // The direction is 1 for the upper arrow and -1 for the lower one, as the rent dialog test
    // uses it.
    static void pfeil(CDialog& d, int spinId, int richtung)
    {
        kvtest::spinPfeil(d, spinId, richtung);
    }
};
} // namespace

// Presses the add button three times on one view: with a price and Cancel, with OK at once, and
// with just an option chosen. The expected totals 0, 0 and 1 cover the whole table, so no property
// may be inserted before them.
TEST_F(ImmoassObjektdatenRoute, ANewPropertyGetsItsRowAtTheFirstSaveAndCancelTakesItBack)
{
    CGlobal().Set("IMMOASS Mietgarantiehinweis unterdrücken", 1);
    // Has to be stored before the dialog opens: the new property is expected to start with this
    // 2.5 as IndexObjektwert.
    CUserVal(unsigned(CKvApp::GetCurrentUserID())).Set("IMMOASS Letzte Wertsteigerung", CMoney(2.5));
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->GetDlgItem(IDC_IA_OBJEKT_HINZUFUEGEN)->IsWindowEnabled());

    // A price typed and left writes the row; "Abbrechen" deletes it again.
    TestScript::OnDialog<CImmobilienEditDlg>([&](CImmobilienEditDlg& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Objektdaten bearbeiten"));
        EXPECT_EQ(text(d, IDOK), CString("OK"));
        // With nothing entered there is nothing to take back, so Cancel is disabled and the other
        // button still reads "OK". Its caption turns into "S&peichern" with the first change,
        // which the tests use as the visible sign of the changed state.
        EXPECT_FALSE(an(d, IDCANCEL));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_OD_ZT_FERTIGSTELLUNG));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_OD_NL_KAUF));
        EXPECT_EQ(d.m_Immobilie.Mietpoolhinweis, 1);
        EXPECT_EQ(d.m_Immobilie.IndexObjektwert.value, 2.5);
        // Leaving the field is the moment the row is inserted, so the ID in memory is no longer 0
        // afterwards.
        eingeben(d, IDC_OD_KP_GRUND, "100.000", IDC_OD_KP_AUSSENANLAGEN);
        EXPECT_NE(d.m_Immobilie.ID, 0u);
        EXPECT_EQ(count("immobilien", "1"), 1);
        EXPECT_EQ(text(d, IDC_OD_SUMME), CString("100.000,00"));
        // The land price is the one part filled in, so it makes up the whole sum: 100.000 of
        // 100.000 is 100,00 percent.
        EXPECT_EQ(text(d, IDC_OD_ANTEIL_GRUND), CString("100,00"));
        EXPECT_EQ(text(d, IDOK), CString("S&peichern"));
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_IA_OBJEKT_HINZUFUEGEN);
    // The row written when the price was left must be deleted again, not merely reset, so the
    // table is empty and the list in the view has no entry.
    EXPECT_EQ(count("immobilien", "1"), 0) << "no row is left";
    EXPECT_EQ(v->m_ListeImmobilien.GetCount(), 0);

    // OK at once: nothing saved, no loan.
    TestScript::OnDialog<CImmobilienEditDlg>([&](CImmobilienEditDlg& d) { TestScript::Click(d, IDOK); });
    TestScript::Click(*v, IDC_IA_OBJEKT_HINZUFUEGEN);
    EXPECT_EQ(count("immobilien", "1"), 0);
    EXPECT_EQ(count("darlehen", "1"), 0);

    // Only an option chosen: every option marks the dialog changed, so OK saves it.
    TestScript::OnDialog<CImmobilienEditDlg>([&](CImmobilienEditDlg& d) {
        TestScript::Click(d, IDC_OD_NL_BEZUG);
        EXPECT_EQ(text(d, IDOK), CString("S&peichern"));
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_IA_OBJEKT_HINZUFUEGEN);
    // The ASSERT form matters here: the next query has no WHERE and std::stoul throws on an empty
    // result, so exactly one row must be there first.
    KV_ASSERT_EQ_SOON(count("immobilien", "1"), 1);
    const unsigned neu = unsigned(std::stoul(value("SELECT ID FROM immobilien")));
    // One digit per column: NutzenUndLasten is 2 from the option just clicked, ZinsUndTilgung and
    // Mietpoolhinweis are each 1 without having been touched.
    EXPECT_EQ(spalte(neu, "CONCAT(NutzenUndLasten, ZinsUndTilgung, Mietpoolhinweis)"), "211");
    EXPECT_EQ(v->m_Immobilie.ID, neu);
    const int row = v->m_ListeImmobilien.GetFirstSelectedItem();
    // A negative index means that no row is selected, and GetRowID must not be asked for that.
    ASSERT_GE(row, 0);
    EXPECT_EQ(v->m_ListeImmobilien.GetRowID(row), neu) << "the new row is selected";
}

// Opens the same property twice, first with edits and Cancel, then with OK at once. Both times the
// complete row is compared with the copy taken at the start, so a default silently written into
// any column would show. A second property without a purchase date covers the other range of the
// year arrows.
TEST_F(ImmoassObjektdatenRoute, AnExistingPropertyOpensChangedAndOkAtOnceKeepsItsRowAndMakesTheMainLoan)
{
    // A label of its own for the other costs: an empty one would be stored as the default.
    const unsigned id = objekt("Parkstraße", "KpGrund=20000, KpNeubau=80000, Wohnflaeche=80, Kauf='2020-03-01', "
                                             "TextVerwaltungSO='Hausmeister'");
    const unsigned ohneKauf = objekt("Ohne Kauf", "Kauf=NULL");
    // Taken after objekt has run its UPDATE, so it is the state both later comparisons expect.
    const std::string vorher = zeilen("immobilien", Format("ID=%u", id));
    // With no loan at the start, a loan found after OK must come from this test's own steps.
    ASSERT_EQ(count("darlehen", Format("IDImmobilie=%u", id)), 0);

    objektdaten(id, [&](CImmobilienEditDlg& d) {
        EXPECT_EQ(text(d, IDOK), CString("S&peichern")) << "a display marks the dialog changed";
        EXPECT_TRUE(an(d, IDCANCEL));
        EXPECT_EQ(text(d, IDC_OD_BEZEICHNUNG), CString("Parkstraße"));
        EXPECT_EQ(text(d, IDC_OD_KAUF), CString("01.03.2020"));
        int unten = 0, oben = 0;
        // The range begins with the year of purchase and covers 50 years: bought in 2020, it runs
        // from 2020 to 2070. Without a date, as checked at the end of the test, it is 0 to 50.
        dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(IDC_OD_KFW_JAHR_SPIN))->GetRange(unten, oben);
        EXPECT_EQ(unten, 2020);
        EXPECT_EQ(oben, 2070);

        // Enter in "Marketing" moves on and the dialog stays open.
        TestScript::Focus(d, IDC_OD_MARKETING);
        // Enter would normally press a dialog's default button. The editor has to stay open and
        // move the focus on instead.
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_FALSE(d.IsEnded());
        // Compares the underlying wx windows, so it does not matter whether both calls hand out
        // the same wrapper object.
        EXPECT_NE(CWnd::GetFocus()->GetWx(), d.GetDlgItem(IDC_OD_MARKETING)->GetWx());

        // The two kinds of investment allowance are never ticked together.
        TestScript::Click(d, IDC_OD_INVZULG3);
        // The box clicked last wins and clears the other one. Both orders are tried, since each
        // box needs its own handling of the click.
        TestScript::Click(d, IDC_OD_INVZULG3A);
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_OD_INVZULG3));
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_OD_INVZULG3A));
        TestScript::Click(d, IDC_OD_INVZULG3);
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_OD_INVZULG3));
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_OD_INVZULG3A));

        // The label of the other costs comes back when emptied.
        eingeben(d, IDC_OD_TEXT_VERWALTUNG_SO, "", IDC_OD_VERWALTUNG_SO);
        EXPECT_EQ(text(d, IDC_OD_TEXT_VERWALTUNG_SO), CString("sonstige nicht umlagefähige Nebenkosten"));
        // The dialog now holds a changed allowance and another label, so the comparison after
        // Cancel has something to reveal.
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(zeilen("immobilien", Format("ID=%u", id)), vorher) << "Abbrechen writes nothing";

    // Nothing is edited this time, yet the editor counts as changed and saves. Every value must
    // therefore survive the way from the row into the controls and back without being rounded or
    // reformatted.
    objektdaten(id, [&](CImmobilienEditDlg& d) { TestScript::Click(d, IDOK); });
    EXPECT_EQ(zeilen("immobilien", Format("ID=%u", id)), vorher) << "OK at once saves the row unchanged";
    // At least one, because the rule tested is that a loan exists, not how many rows it takes.
    EXPECT_GE(count("darlehen", Format("IDImmobilie=%u", id)), 1) << "the main loan is made";

    objektdaten(ohneKauf, [&](CImmobilienEditDlg& d) {
        // Starting from -1 shows that GetRange really filled both values, since 0 is itself an
        // expected result here.
        int unten = -1, oben = -1;
        dynamic_cast<CSpinButtonCtrl*>(d.GetDlgItem(IDC_OD_KFW_JAHR_SPIN))->GetRange(unten, oben);
        EXPECT_EQ(unten, 0);
        EXPECT_EQ(oben, 50);
        TestScript::Click(d, IDCANCEL);
    });
}

// Walks through the conditions for the rent dialog to open by itself. With 20 of 80 m² self-used,
// 60 m² are let and it opens; with 80 of 80 nothing is let; with a rent row present there is
// nothing left to ask for.
TEST_F(ImmoassObjektdatenRoute, LeavingBezugOpensTheRentDialogOnlyOnAPartlyLetPropertyWithoutRents)
{
    struct Case
    {
        // The case name also becomes the name of the property and is printed with failures, which
        // tells the cases apart.
        const char* name;
        const char* set;
        bool mieteVorhanden;
        bool oeffnet;
    } cases[] = {
        {"partly let, no rents", "Wohnflaeche=80, FlaecheSelbstgenutzt=20", false, true},
        {"wholly self-used", "Wohnflaeche=80, FlaecheSelbstgenutzt=80", false, false},
        {"partly let with rents", "Wohnflaeche=80, FlaecheSelbstgenutzt=20", true, false},
    };
    for (const Case& c : cases)
    {
        const unsigned id = objekt(c.name, c.set);
        if (c.mieteVorhanden)
            exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt) VALUES (%u, 2020, 500)", id));
        bool gesehen = false;
        // The script is registered just for the case that expects the dialog, and before the
        // editor opens, since the dialog appears while a field in the editor is being left.
        if (c.oeffnet)
            TestScript::OnDialog(IDD_IMMOBILIEN_MIETEN, [&](CDialog& m) {
                gesehen = true;
                EXPECT_EQ(text(m, IDC_MI_JAHR), CString("2021")) << "the occupancy year is proposed";
                TestScript::Click(m, IDCANCEL);
            });
        objektdaten(id, [&](CImmobilienEditDlg& d) {
            // The call returns after the rent dialog has been cancelled. The date can then be read
            // from the row already, so cancelling the rents does not undo the field that triggered
            // them.
            eingeben(d, IDC_OD_BEZUG, "01.06.2021", IDC_OD_NL_KAUF);
            EXPECT_EQ(spalte(id, "Bezug"), "2021-06-01") << c.name;
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_EQ(gesehen, c.oeffnet) << c.name;
        // The row inserted by the test is the one allowed; the cancelled rent dialog may not leave
        // one of its own.
        EXPECT_EQ(count("mieten", Format("IDImmobilie=%u", id)), c.mieteVorhanden ? 1 : 0) << c.name;
        // No case sets Bezug, so 2002-05-01 is what the row got when it was inserted, and Cancel
        // in the editor has to bring it back.
        EXPECT_EQ(spalte(id, "Bezug"), "2002-05-01") << c.name << ": Abbrechen takes the date back";
    }
}

// Each case starts from its own property, performs steps in the open editor and names the five
// stored price parts. They are compared twice, while the editor is open and after OK, because the
// fields are stored as they are left and the final save must not calculate them anew.
TEST_F(ImmoassObjektdatenRoute, ThePriceBreakdownFollowsTheWorkedExamples)
{
    // When 20.000, 5.000 and 75.000 get a new sum of 300.000, land and new build triple to 60.000
    // and 225.000 while the outdoor part stays at 5.000. A garage total of 30.000 is divided by
    // the number of garages, giving 10.000 each for three; without a number it becomes the price
    // itself.
    struct Case
    {
        const char* name;
        // An assignment list for objekt; without one the property keeps the values it was inserted
        // with.
        const char* set;
        std::function<void(CImmobilienEditDlg&)> schritte;
        const char* gespeichert; // KpGrund/KpAussenanlagen/KpAltbau/KpNeubau/KpGarage
        // Optional: nullptr gives an empty std::function, which would throw when called, so the
        // loop tests it first.
        std::function<void(CImmobilienEditDlg&)> pruefen;
    } cases[] = {
        {"Summe 200 000, shares 60 and 30, a click on Altbau", "",
         [](CImmobilienEditDlg& d) {
             // The sum has to come first, since the shares are taken from it: 60 percent of
             // 200.000 is 120.000 and 30 percent is 60.000. The click on the Altbau label then
             // assigns the remaining 20.000, which is 10 percent.
             eingeben(d, IDC_OD_SUMME, "200.000", IDC_OD_ANTEIL_GRUND);
             eingeben(d, IDC_OD_ANTEIL_GRUND, "60", IDC_OD_ANTEIL_NEUBAU);
             eingeben(d, IDC_OD_ANTEIL_NEUBAU, "30", IDC_OD_MARKETING);
             TestScript::Click(d, IDC_OD_LABEL_ALTBAU);
         },
         "120000.00/0.00/20000.00/60000.00/0.00",
         [](CImmobilienEditDlg& d) {
             EXPECT_EQ(text(d, IDC_OD_SUMME), CString("200.000,00"));
             EXPECT_EQ(text(d, IDC_OD_ANTEIL_GRUND), CString("60,00"));
             EXPECT_EQ(text(d, IDC_OD_ANTEIL_NEUBAU), CString("30,00"));
             EXPECT_EQ(text(d, IDC_OD_ANTEIL_ALTBAU), CString("10,00"));
         }},
        {"Summe 300 000 with shares 20 and 5", "KpGrund=20000, KpAussenanlagen=5000, KpNeubau=75000",
         [](CImmobilienEditDlg& d) { eingeben(d, IDC_OD_SUMME, "300.000", IDC_OD_MARKETING); },
         "60000.00/5000.00/0.00/225000.00/0.00", nullptr},
        {"garage total 30 000 with 3 garages", "AnzahlGarage=3",
         [](CImmobilienEditDlg& d) { eingeben(d, IDC_OD_GARAGE_GESAMTPREIS, "30.000", IDC_OD_MARKETING); },
         "0.00/0.00/0.00/0.00/10000.00",
         [](CImmobilienEditDlg& d) { EXPECT_EQ(text(d, IDC_OD_KP_GARAGE), CString("10.000,00")); }},
        {"garage total 30 000 without a count", "",
         [](CImmobilienEditDlg& d) { eingeben(d, IDC_OD_GARAGE_GESAMTPREIS, "30.000", IDC_OD_MARKETING); },
         "0.00/0.00/0.00/0.00/30000.00", nullptr},
        {"Summe 0 empties the shares, a share typed stores 0", "",
         [](CImmobilienEditDlg& d) {
             // A share of a sum of 0 cannot be calculated, so the field is blank instead of
             // showing 0. The 50 typed next is 50 percent of nothing and stores 0.
             EXPECT_EQ(text(d, IDC_OD_ANTEIL_GRUND), CString(""));
             eingeben(d, IDC_OD_ANTEIL_NEUBAU, "50", IDC_OD_MARKETING);
         },
         "0.00/0.00/0.00/0.00/0.00", nullptr},
        {"price per m² on 80 m²", "Wohnflaeche=80, KpGrund=8000",
         [](CImmobilienEditDlg& d) {
             // 8.000 on 80 m² is 100,00 per m². In the other direction 2.000 per m² becomes
             // 160.000 for the new build, and the sum is 8.000 + 160.000 = 168.000.
             EXPECT_EQ(text(d, IDC_OD_QM_GRUND), CString("100,00"));
             eingeben(d, IDC_OD_QM_NEUBAU, "2.000", IDC_OD_MARKETING);
         },
         "8000.00/0.00/0.00/160000.00/0.00",
         [](CImmobilienEditDlg& d) {
             EXPECT_EQ(text(d, IDC_OD_SUMME), CString("168.000,00"));
             EXPECT_TRUE(an(d, IDC_OD_NEUBAU_6X6)) << "new-build options follow the new-build part";
         }},
        {"no living area: prices per m² empty", "KpGrund=8000",
         [](CImmobilienEditDlg& d) {
             // Without a living area there is nothing to divide by, so the price per m² stays
             // blank although a land price is stored.
             EXPECT_EQ(text(d, IDC_OD_QM_GRUND), CString(""));
             EXPECT_FALSE(an(d, IDC_OD_FOERDERMITTEL));
         },
         "8000.00/0.00/0.00/0.00/0.00", nullptr},
        {"§7h falls back to Altbau", "Foerdergebiet=1, Denkmal=1000, AfAGarageStellplatz=2",
         [](CImmobilienEditDlg& d) {
             EXPECT_TRUE(d.IsDlgButtonChecked(IDC_OD_AFA_GARAGE_7H));
             EXPECT_TRUE(an(d, IDC_OD_AFA_GARAGE_7H));
             // Foerdergebiet was stored as 1, so this click clears it. The §7h choice is then no
             // longer allowed, and a disabled option must not stay the chosen one, so the choice
             // moves to Altbau.
             TestScript::Click(d, IDC_OD_FOERDERGEBIET);
         },
         "0.00/0.00/0.00/0.00/0.00",
         [](CImmobilienEditDlg& d) {
             EXPECT_FALSE(an(d, IDC_OD_AFA_GARAGE_7H));
             EXPECT_TRUE(d.IsDlgButtonChecked(IDC_OD_AFA_GARAGE_ALTBAU));
         }},
        {"self-used 0,5 m² keeps the counts disabled", "Wohnflaeche=80",
         [](CImmobilienEditDlg& d) {
             EXPECT_FALSE(an(d, IDC_OD_GARAGE_SELBST));
             eingeben(d, IDC_OD_SELBSTGENUTZT, "0,5", IDC_OD_MARKETING);
             // Half a square metre does not count as self-used yet, while a full one does. The
             // same field is typed twice to show the change on one open dialog.
             EXPECT_FALSE(an(d, IDC_OD_GARAGE_SELBST));
             EXPECT_FALSE(an(d, IDC_OD_STELLPLATZ_SELBST));
             eingeben(d, IDC_OD_SELBSTGENUTZT, "1", IDC_OD_MARKETING);
             EXPECT_TRUE(an(d, IDC_OD_GARAGE_SELBST));
         },
         "0.00/0.00/0.00/0.00/0.00", nullptr},
    };
    for (const Case& c : cases)
    {
        const unsigned id = objekt(c.name, c.set);
        objektdaten(id, [&](CImmobilienEditDlg& d) {
            c.schritte(d);
            // Read while the editor is still open, to prove that the steps themselves stored the
            // prices and not the later OK.
            EXPECT_EQ(spalte(id, "CONCAT_WS('/', KpGrund, KpAussenanlagen, KpAltbau, KpNeubau, KpGarage)"),
                      c.gespeichert)
                << c.name;
            if (c.pruefen)
                c.pruefen(d);
            TestScript::Click(d, IDOK);
        });
        EXPECT_EQ(spalte(id, "CONCAT_WS('/', KpGrund, KpAussenanlagen, KpAltbau, KpNeubau, KpGarage)"),
                  c.gespeichert)
            << c.name << " after OK";
    }
}

// The rent for the flat follows the living area in proportion, rents per garage and per parking
// space do not. From 80 to 100 m², 800 becomes 800 * 100 / 80 = 1000 and 1000 becomes 1250; from
// 65 to 70 m², 800 * 70 / 65 is rounded to 861.54. From an area of 0 there is no ratio, so the
// rents stay. Each case runs once with Cancel and once with OK.
TEST_F(ImmoassObjektdatenRoute, ChangingTheLivingAreaScalesTheFlatRentsOnlyAndAbbrechenTakesThemBack)
{
    struct Case
    {
        // An SQL assignment, while nachher is the text typed into the field.
        const char* vorher;
        const char* nachher;
        // Flat, garage and parking rent of each year, the years separated by commas.
        const char* mieten; // while the dialog is open, and after OK
    } cases[] = {
        {"Wohnflaeche=80", "100", "1000.00/20.00/30.00,1250.00/25.00/35.00"},
        {"Wohnflaeche=65", "70", "861.54/20.00/30.00,1076.92/25.00/35.00"},
        {"Wohnflaeche=0", "80", "800.00/20.00/30.00,1000.00/25.00/35.00"}, // from no area: kept
    };
    for (const Case& c : cases)
        for (int ende : {IDCANCEL, IDOK})
        {
            SCOPED_TRACE(ende == IDOK ? "OK" : "Abbrechen");
            // A new property for each combination, because the round that ends with OK leaves its
            // area and rents changed.
            const unsigned id = objekt("Fläche", c.vorher);
            exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt, ProGarage, ProStellplatz) VALUES "
                        "(%u, 2020, 800, 20, 30), (%u, 2021, 1000, 25, 35)",
                        id, id));
            // ORDER BY inside GROUP_CONCAT fixes the order of the years; without it the server
            // could return the two rows either way round.
            const std::string mieten = Format("SELECT GROUP_CONCAT(CONCAT_WS('/', Objekt, ProGarage, ProStellplatz) "
                                              "ORDER BY Jahr) FROM mieten WHERE IDImmobilie=%u",
                                              id);
            const std::string vorher = zeilen("mieten", Format("IDImmobilie=%u", id));
            // Read back instead of taken from the case, so that it has the form in which the
            // column returns it.
            const std::string flaeche = spalte(id, "Wohnflaeche");
            objektdaten(id, [&](CImmobilienEditDlg& d) {
                EXPECT_EQ(d.m_ListeMieten.GetCount(), 2);
                eingeben(d, IDC_OD_WOHNFLAECHE, c.nachher, IDC_OD_SELBSTGENUTZT);
                // The rents change in the table while the editor is still open, so Cancel has rows
                // of a second table to restore, not just its own property.
                KV_EXPECT_EQ_SOON(value(mieten), c.mieten) << c.vorher << ": rescaled when the area is left";
                // The loop variable is itself the ID of the button that ends this round.
                TestScript::Click(d, ende);
            });
            if (ende == IDOK)
                EXPECT_EQ(value(mieten), c.mieten) << c.vorher << ": the rescaling stays after OK";
            else
            {
                EXPECT_EQ(zeilen("mieten", Format("IDImmobilie=%u", id)), vorher)
                    << c.vorher << ": Abbrechen takes the rescaled rents back";
                EXPECT_EQ(spalte(id, "Wohnflaeche"), flaeche) << c.vorher;
            }
        }
}

// Covers the rent dialog as opened from the editor's list: a cancelled new row, a stored one, the
// year proposed next, editing and a property without let garages. The parts build on each other,
// as the row stored for 2022 leads to the proposal of 2023 and is the one edited later.
TEST_F(ImmoassObjektdatenRoute, TheRentDialogFromTheRentsListStoresWhatIsLeftAndCancelTakesAllBack)
{
    // 80 m² less 20 self-used leaves 60 m² to let, the area that the prices per m² below are
    // multiplied by.
    const unsigned id = objekt("Miete", "Wohnflaeche=80, FlaecheSelbstgenutzt=20, Bezug='2021-06-01'");
    const unsigned gleich = objekt("Garagen selbst", "Wohnflaeche=80, AnzahlGarage=2, AnzahlGarageSelbstgenutzt=2");
    // A dialog's run from "Hi&nzufügen..." (or "B&earbeiten..." on the first row).
    auto miete = [&](unsigned objektId, bool bearbeiten, std::function<void(CDialog&)> action) {
        // The rent dialog runs inside the editor's script, so its own script is registered there
        // before the button is clicked. The editor is then closed with OK, so whatever a cancelled
        // rent dialog takes back was undone by that dialog and not by the editor.
        objektdaten(objektId, [&](CImmobilienEditDlg& d) {
            TestScript::OnDialog(IDD_IMMOBILIEN_MIETEN, action);
            if (bearbeiten)
            {
                // Clearing the selection first makes sure that row 0 is the one that gets edited.
                // The edit button follows the selection and is waited for.
                d.m_ListeMieten.UnselectAll();
                ASSERT_TRUE(d.m_ListeMieten.SelectRow(0));
                KV_ASSERT_SOON(an(d, IDC_OD_MIETE_BEARBEITEN));
                TestScript::Click(d, IDC_OD_MIETE_BEARBEITEN);
            }
            else
                TestScript::Click(d, IDC_OD_MIETE_HINZU);
            TestScript::Click(d, IDOK);
        });
    };
    const unsigned fremd = objekt("Fremd");
    // A rent of an unrelated property. As the copy below covers the whole table, a change to this
    // row would show up as well.
    exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt) VALUES (%u, 2020, 450)", fremd));
    const std::string vorher = zeilen("mieten", "1");

    // Cancel after several fields: mieten as before, the new row included.
    miete(id, false, [&](CDialog& m) {
        EXPECT_EQ(m.GetWindowText(), CString("Monatliche Mieteinnahmen / Geldwerter Vorteil"));
        EXPECT_EQ(text(m, IDC_MI_JAHR), CString("2021")) << "no rows: the occupancy year";
        // The new row is inserted as soon as the first rent is left, long before OK. Cancel
        // therefore has to delete a row that already exists.
        eingeben(m, IDC_MI_OBJEKT, "700", IDC_MI_INDEX);
        EXPECT_EQ(count("mieten", Format("IDImmobilie=%u", id)), 1) << "stored when left";
        eingeben(m, IDC_MI_INDEX, "2", IDC_MI_OBJEKT_SE);
        TestScript::Type(m, IDC_MI_MIETTEXT, "Hinweis");
        EXPECT_EQ(text(m, IDOK), CString("S&peichern"));
        TestScript::Click(m, IDCANCEL);
    });
    EXPECT_EQ(zeilen("mieten", "1"), vorher);
    // The note is a column of the property, not of the rent row, so the comparison of mieten does
    // not cover it.
    EXPECT_EQ(spalte(id, "IFNULL(Miettext, '')"), "");

    // 10 EUR per m² on 80 m² with 20 self-used: 600; Enter moves on; the year steps no lower
    // than the occupancy year.
    miete(id, false, [&](CDialog& m) {
        // The rent is worked out from the let area: 10 * (80 - 20) = 600.
        eingeben(m, IDC_MI_QM, "10", IDC_MI_INDEX);
        EXPECT_EQ(text(m, IDC_MI_OBJEKT), CString("600,00"));
        TestScript::Focus(m, IDC_MI_INDEX);
        TestScript::PressKey(m, VK_RETURN);
        EXPECT_FALSE(m.IsEnded()) << "Enter moves to the next field";
        EXPECT_FALSE(an(m, IDC_MI_PRO_GARAGE)) << "no let garages";
        EXPECT_TRUE(an(m, IDC_MI_QM_SE));
        // The occupancy date is in 2021, which makes that year the lower limit: the arrow down
        // changes nothing, the arrow up leads to 2022.
        pfeil(m, IDC_MI_JAHR_SPIN, -1);
        EXPECT_EQ(text(m, IDC_MI_JAHR), CString("2021"));
        pfeil(m, IDC_MI_JAHR_SPIN, 1);
        EXPECT_EQ(text(m, IDC_MI_JAHR), CString("2022"));
        TestScript::Type(m, IDC_MI_MIETTEXT, "Mietgarantie");
        TestScript::Click(m, IDOK);
    });
    // The row ends with the year chosen last, although the rent was entered while the dialog still
    // showed 2021.
    EXPECT_EQ(value(Format("SELECT CONCAT_WS('/', Jahr, Objekt) FROM mieten WHERE IDImmobilie=%u", id)),
              "2022/600.00");
    EXPECT_EQ(spalte(id, "Miettext"), "Mietgarantie");

    // The next new year follows the latest row; editing keeps the row's own year.
    miete(id, false, [&](CDialog& m) {
        // The latest stored year is 2022, so the proposal is 2022 + 1, no longer the year of
        // occupancy.
        EXPECT_EQ(text(m, IDC_MI_JAHR), CString("2023"));
        // An emptied year steps to the occupancy year; the guarantee steps by one.
        TestScript::Type(m, IDC_MI_JAHR, "");
        pfeil(m, IDC_MI_JAHR_SPIN, 1);
        EXPECT_EQ(text(m, IDC_MI_JAHR), CString("2021"));
        pfeil(m, IDC_MI_GARANTIE_SPIN, 1);
        EXPECT_EQ(text(m, IDC_MI_GARANTIE), CString("1"));
        TestScript::Click(m, IDCANCEL);
    });
    EXPECT_EQ(count("mieten", Format("IDImmobilie=%u", id)), 1) << "Abbrechen takes the stepped row back";
    // The opposite direction of the calculation above: the stored 600 over 60 let m² gives 10,00
    // again.
    miete(id, true, [&](CDialog& m) {
        EXPECT_EQ(text(m, IDC_MI_OBJEKT), CString("600,00"));
        EXPECT_EQ(text(m, IDC_MI_QM), CString("10,00"));
        TestScript::Click(m, IDCANCEL);
    });

    // All garages self-used but no self-used area: the let garage fields are enabled and an
    // entered monthly total leaves the rent per garage as it is.
    miete(gleich, false, [&](CDialog& m) {
        EXPECT_TRUE(an(m, IDC_MI_PRO_GARAGE));
        eingeben(m, IDC_MI_PRO_GARAGE, "50", IDC_MI_GARAGEN);
        // Two garages less two self-used leave none to spread the 300 over, so the 50 entered
        // before has to stay.
        eingeben(m, IDC_MI_GARAGEN, "300", IDC_MI_INDEX);
        EXPECT_EQ(text(m, IDC_MI_PRO_GARAGE), CString("50,00"));
        TestScript::Click(m, IDOK);
    });
    EXPECT_EQ(value(Format("SELECT ProGarage FROM mieten WHERE IDImmobilie=%u", gleich)), "50.00");
}

// The five shares must add up to 100 before the dialog can be left. When the first OK has to
// correct them, the result is stored and shown and the dialog stays open, so the user sees it
// before a second OK closes it. With five zeros each share becomes 20; with 50, 50 and 20 the
// first two already use up the 100 and the third falls to 0.
TEST_F(ImmoassObjektdatenRoute, TheDepreciationSplitEndsAtOneHundredAndLeavesOnlyThroughOk)
{
    struct Case
    {
        const char* name;
        const char* set;
        // Typed into the share fields in the order of ids below.
        const char* eingabe[5];
        const char* korrigiert; // shown after the first OK; nullptr: the first OK closes
    } cases[] = {
        {"all 0", "", {"0", "0", "0", "0", "0"}, "20,00|20,00|20,00|20,00|20,00"},
        {"too much", "", {"50", "50", "20", "0", "0"}, "50,00|50,00|0,00|0,00|0,00"},
        {"too little on two years", "", {"40", "40", "0", "0", "0"}, "90,00|10,00|0,00|0,00|0,00"},
        {"thirds", "", {"33,33", "33,33", "33,33", "0", "0"}, ""},
        {"already 100", "", {"60", "40", "0", "0", "0"}, nullptr},
    };
    const int ids[5] = {IDC_AFAV_PRZ1, IDC_AFAV_PRZ2, IDC_AFAV_PRZ3, IDC_AFAV_PRZ4, IDC_AFAV_PRZ5};
    for (const Case& c : cases)
    {
        // The year of purchase labels the first share and the following ones count up from it,
        // hence 2019 to 2023.
        const unsigned id = objekt(c.name, "Kauf='2019-07-01'");
        objektdaten(id, [&](CImmobilienEditDlg& d) {
            TestScript::OnDialog(IDD_AFA_VERTEILUNG, [&](CDialog& a) {
                EXPECT_EQ(text(a, IDC_AFAV_JAHR1), CString("2019"));
                EXPECT_EQ(text(a, IDC_AFAV_JAHR5), CString("2023"));
                for (int i = 0; i < 5; ++i)
                    TestScript::Type(a, ids[i], c.eingabe[i]);
                // Escape would normally cancel a dialog. Here it must do nothing, since shares
                // that do not add up could otherwise be left behind.
                TestScript::PressKey(a, VK_ESCAPE);
                EXPECT_FALSE(a.IsEnded()) << "Escape keeps it open";
                TestScript::Click(a, IDOK);
                // Holds after the first OK in every case, even where the dialog is still open to
                // show its correction.
                EXPECT_EQ(spalte(id, "EHAPrz1 + EHAPrz2 + EHAPrz3 + EHAPrz4 + EHAPrz5"), "100.00") << c.name;
                if (!c.korrigiert)
                {
                    EXPECT_TRUE(a.IsEnded()) << c.name;
                    // This leaves only the script: the dialog has ended, so there is no second OK
                    // to press.
                    return;
                }
                EXPECT_FALSE(a.IsEnded()) << c.name << ": open to show the correction";
                // A case with no text here leaves out the comparison of the shares; that the
                // dialog stayed open has been checked already.
                if (*c.korrigiert)
                {
                    std::string gezeigt;
                    // Here i is a control ID, not an index. The separator is left out after the
                    // last share so that the string matches the form used in the cases.
                    for (int i : ids)
                        gezeigt += std::string(text(a, i).GetString()) + (i == ids[4] ? "" : "|");
                    EXPECT_EQ(gezeigt, c.korrigiert) << c.name;
                }
                TestScript::Click(a, IDOK);
                EXPECT_TRUE(a.IsEnded()) << c.name << ": the second OK closes";
            });
            TestScript::Click(d, IDC_OD_LINK_AFA);
            TestScript::Click(d, IDCANCEL);
        });
    }

    // Without a purchase date: this year and the next four, and today becomes the purchase date.
    const unsigned ohne = objekt("ohne Kauf", "Kauf=NULL");
    const std::time_t jetzt = std::time(nullptr);
    std::tm heute{};
    localtime_r(&jetzt, &heute);
    // tm_year counts from 1900. The local time is used because the dialog is expected to go by the
    // user's calendar year.
    const int jahr = heute.tm_year + 1900;
    objektdaten(ohne, [&](CImmobilienEditDlg& d) {
        TestScript::OnDialog(IDD_AFA_VERTEILUNG, [&](CDialog& a) {
            EXPECT_EQ(text(a, IDC_AFAV_JAHR1), CString(std::to_string(jahr).c_str()));
            EXPECT_EQ(text(a, IDC_AFAV_JAHR5), CString(std::to_string(jahr + 4).c_str()));
            TestScript::Click(a, IDOK);
            // As in the cases above, a second OK closes a dialog that stayed open to show its
            // correction.
            TestScript::Click(a, IDOK);
        });
        TestScript::Click(d, IDC_OD_LINK_AFA);
        TestScript::Click(d, IDCANCEL);
    });
    // The editor was left with Cancel, yet the new purchase date is still there: what the split
    // dialog stored with OK is not taken back by the editor.
    EXPECT_EQ(spalte(ohne, "YEAR(Kauf)"), std::to_string(jahr));
}

// The cases run in turn on one property and each starts from what the one before left, so their
// order must be kept. They lead from labels never stored, through an emptied one, to the
// assignment to other properties.
TEST_F(ImmoassObjektdatenRoute, GarageLabelsAreStoredOnOkAndGivenToTheMarkedObjectsOnly)
{
    const unsigned id = objekt("A Haus");
    const unsigned markiert = objekt("B markiert");
    const unsigned frei = objekt("C frei");
    // IFNULL makes a label never stored look like an empty one and keeps all three slashes, so the
    // position of each label in the string is fixed.
    auto bezeichnungen = [&](unsigned objektId) {
        return spalte(objektId, "CONCAT_WS('/', IFNULL(BezGarageSingular, ''), IFNULL(BezGaragePlural, ''), "
                                "IFNULL(BezStellplatzSingular, ''), IFNULL(BezStellplatzPlural, ''))");
    };
    struct Case
    {
        const char* name;
        // Two links in the editor lead to the same dialog, and both are used.
        int link;
        std::function<void(CDialog&)> action;
        const char* gespeichert;
    } cases[] = {
        {"defaults stored on OK", IDC_OD_LINK_GARAGEN,
         [](CDialog& g) {
             EXPECT_EQ(g.GetWindowText(), CString("Bezeichnung für Garagen und Stellplätze"));
             EXPECT_EQ(text(g, IDC_GBEZ_GARAGE_S), CString("Garage"));
             EXPECT_EQ(text(g, IDC_GBEZ_STELLPLATZ_P), CString("Stellplätze"));
             TestScript::PressKey(g, VK_ESCAPE);
             EXPECT_FALSE(g.IsEnded()) << "Escape keeps it open";
             TestScript::Click(g, IDOK);
         },
         "Garage/Garagen/Stellplatz/Stellplätze"},
        {"an emptied label is stored empty", IDC_OD_LINK_STELLPLAETZE,
         [](CDialog& g) {
             // Once stored, the empty label leaves two slashes next to each other in the expected
             // text, which sets it apart from the default "Stellplatz".
             TestScript::Type(g, IDC_GBEZ_STELLPLATZ_S, "");
             TestScript::Click(g, IDOK);
         },
         "Garage/Garagen//Stellplätze"},
        {"shown as the default next time, Abbrechen keeps the row", IDC_OD_LINK_GARAGEN,
         [](CDialog& g) {
             // The row still holds the empty label; the default is merely displayed. Cancel must
             // therefore store neither the default nor the "Box" typed next.
             EXPECT_EQ(text(g, IDC_GBEZ_STELLPLATZ_S), CString("Stellplatz"));
             TestScript::Type(g, IDC_GBEZ_GARAGE_S, "Box");
             TestScript::Click(g, IDCANCEL);
         },
         "Garage/Garagen//Stellplätze"},
        {"assigned to the marked objects", IDC_OD_LINK_GARAGEN,
         [&](CDialog& g) {
             TestScript::Type(g, IDC_GBEZ_GARAGE_S, "Carport");
             // Registered before the assign button is clicked, since the selection dialog opens
             // during that click.
             TestScript::OnDialog<CImmobilienSelectDlg>([&](CImmobilienSelectDlg& s) {
                 EXPECT_EQ(text(s, IDC_IMMOSEL_TITEL),
                           CString("Folgenden Objekten die vorgegebenen Bezeichnungen zuweisen"));
                 // Ordered by name: the current object, the marked one, the free one.
                 s.m_Liste.UnselectAll();
                 // The names begin with A, B and C, so rows 0 and 1 are the current property and
                 // the marked one. The third is left out to prove that the selection is respected.
                 for (int r : {0, 1})
                     s.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
                 TestScript::Click(s, IDOK);
             });
             // No OK follows: confirming the selection stores the labels and closes this dialog.
             // All four shown labels are written, so the parking label stored empty before now
             // holds its default.
             TestScript::Click(g, IDC_GBEZ_ZUWEISEN);
             EXPECT_TRUE(g.IsEnded()) << "a confirmed assignment closes the dialog";
         },
         "Carport/Garagen/Stellplatz/Stellplätze"},
    };
    for (const Case& c : cases)
    {
        objektdaten(id, [&](CImmobilienEditDlg& d) {
            TestScript::OnDialog(IDD_GARAGEN_BEZ, c.action);
            TestScript::Click(d, c.link);
            // Checked before and after the editor is cancelled. The labels dialog stores on its
            // own, and Cancel in the editor must not undo that.
            EXPECT_EQ(bezeichnungen(id), c.gespeichert) << c.name;
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_EQ(bezeichnungen(id), c.gespeichert) << c.name << ": the dialog's Abbrechen keeps them";
    }
    EXPECT_EQ(bezeichnungen(markiert), "Carport/Garagen/Stellplatz/Stellplätze");
    // Three separators around four labels that were never given.
    EXPECT_EQ(bezeichnungen(frei), "///");
}

// Another desk works on the property, on a connection of its own, while its garage names are
// open here: OK writes only the names this desk changed, over what it read.
TEST_F(ImmoassObjektdatenRoute, TheGarageNamesKeepAnotherDesksWorkOnTheProperty)
{
    // The second desk needs a connection of its own, so that its changes reach this desk through
    // the table alone. Without it no case makes sense, hence the ASSERT.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    struct Fall
    {
        const char* name;
        // Receives the property as the second desk has just read it, changes it and writes it at
        // once.
        std::function<void(CImmobilie&)> anderer;
        bool bleibt;         // the names' dialog stays open after OK, showing the other desk's name
        const char* zeile;   // Bezeichnung|BezGarageSingular at the end; empty: the row is gone
        const char* meldung; // the start of the one message of the names' dialog, or none
    } const faelle[] = {
        {"the other desk renamed the property",
         [](CImmobilie& b) {
             // UpdateChanged is expected to report one row written. This desk later changes
             // another column, so both changes can stand side by side: "Umbenannt|Box".
             b.Bezeichnung = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         false, "Umbenannt|Box", nullptr},
        {"the other desk stored its own garage name",
         [](CImmobilie& b) {
             // Here both desks change the same column. This desk read "Garage" but the row now
             // holds "Stellbox", so its "Box" must not be written.
             b.BezGarageSingular = "Stellbox";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         true, "Haus|Stellbox", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the property", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, false, "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned id = objekt("Haus", "BezGarageSingular='Garage'");
        // The recorded texts keep growing through the loop, so the number before this round marks
        // where its own messages begin.
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        objektdaten(
            id,
            [&](CImmobilienEditDlg& d) {
                TestScript::OnDialog(IDD_GARAGEN_BEZ, [&](CDialog& g) {
                    CImmobilie b;
                    // The order makes the conflict: the names dialog is already open with the old
                    // values when the second desk reads and writes, and OK is pressed after that.
                    ASSERT_TRUE(zweiter.Lesen(b, id));
                    f.anderer(b);
                    TestScript::Type(g, IDC_GBEZ_GARAGE_S, "Box");
                    TestScript::Click(g, IDOK);
                    EXPECT_EQ(g.IsEnded(), !f.bleibt);
                    if (f.bleibt)
                    {
                        EXPECT_EQ(text(g, IDC_GBEZ_GARAGE_S), CString("Stellbox"));
                        // The dialog is still open after the refused store. Cancelling it keeps
                        // the other desk's name.
                        TestScript::Click(g, IDCANCEL);
                    }
                });
                TestScript::Click(d, IDC_OD_LINK_GARAGEN);
                // The editor shows the name as the row now holds it.
                const std::string zeile = f.zeile;
                if (!zeile.empty())
                {
                    // The name is the part of the expected text before the separator.
                    EXPECT_EQ(text(d, IDC_OD_BEZEICHNUNG), CString(zeile.substr(0, zeile.find('|')).c_str()));
                }
                TestScript::Click(d, IDCANCEL);
            },
            *f.zeile != '\0');
        // The row is counted first because a deleted property has no columns to read; it is then
        // compared as an empty text.
        EXPECT_EQ(count("immobilien", Format("ID=%u", id))
                      ? spalte(id, "CONCAT_WS('|', Bezeichnung, IFNULL(BezGarageSingular, ''))")
                      : std::string(),
                  f.zeile);
        const std::vector<CString> texte = TestScript::MessageBoxTexts();
        if (f.meldung)
        {
            // The access by index in the next line needs at least one new text.
            ASSERT_GT(texte.size(), meldungen);
            // rfind with position 0 can match only at the start, so a result of 0 means that the
            // message begins with the expected text.
            EXPECT_EQ(texte[meldungen].str().rfind(f.meldung, 0), 0u) << texte[meldungen].str();
        }
        // The exact number of messages is pinned just for a property that still exists; for the
        // deleted one only the first new message is checked.
        if (*f.zeile)
        {
            EXPECT_EQ(texte.size(), meldungen + (f.meldung ? 1 : 0));
        }
    }
}

// The same for the split of the maintenance costs: the shares this desk typed are written over
// what it read, and the property's name that another desk stored meanwhile stays.
TEST_F(ImmoassObjektdatenRoute, TheMaintenanceSplitKeepsAnotherDesksWorkOnTheProperty)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        // In both cases the two shares add up to 100, so the final OK has nothing to correct and
        // closes at once.
        const char* zeile;   // Bezeichnung|EHAPrz1|EHAPrz2 at the end
        const char* meldung; // the start of the one message shown here, or none
        const char* erstes;  // what the first share shows after the field was left
    } const faelle[] = {
        {"the other desk renamed the property",
         [](CImmobilie& b) {
             b.Bezeichnung = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Umbenannt|60.00|40.00", nullptr, "60,00"},
        {"the other desk stored the same share",
         [](CImmobilie& b) {
             // The other desk changes both shares to 70 and 30. The 60 typed here was based on 50,
             // so it is refused and the field shows 70,00 instead.
             b.EHAPrz1 = 70;
             b.EHAPrz2 = 30;
             EXPECT_EQ(b.UpdateChanged(), 1);
             // Only the first share is typed here.
         },
         "Haus|70.00|30.00", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert", "70,00"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned id = objekt("Haus", "Kauf='2019-07-01', EHAPrz1=50, EHAPrz2=50");
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        objektdaten(id, [&](CImmobilienEditDlg& d) {
            TestScript::OnDialog(IDD_AFA_VERTEILUNG, [&](CDialog& a) {
                CImmobilie b;
                ASSERT_TRUE(zweiter.Lesen(b, id));
                f.anderer(b);
                TestScript::Type(a, IDC_AFAV_PRZ1, "60");
                // The second share is typed only without a conflict. After the refusal the row
                // holds 70 and 30, and another 40 would bring the sum to 110.
                if (!f.meldung)
                    TestScript::Type(a, IDC_AFAV_PRZ2, "40");
                // Moving on to the third share leaves the one typed last, so the entries are dealt
                // with before OK is pressed.
                TestScript::Click(a, IDC_AFAV_PRZ3);
                KV_EXPECT_EQ_SOON(text(a, IDC_AFAV_PRZ1), CString(f.erstes));
                TestScript::Click(a, IDOK);
                EXPECT_TRUE(a.IsEnded()) << "the shares add up to 100";
            });
            TestScript::Click(d, IDC_OD_LINK_AFA);
            EXPECT_EQ(text(d, IDC_OD_BEZEICHNUNG),
                      CString(std::string(f.zeile).substr(0, std::string(f.zeile).find('|')).c_str()));
            TestScript::Click(d, IDCANCEL);
        });
        EXPECT_EQ(spalte(id, "CONCAT_WS('|', Bezeichnung, EHAPrz1, EHAPrz2)"), f.zeile);
        // One message for the refused share and none for the rename: changes to different columns
        // are merged without asking.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (f.meldung ? 1 : 0));
    }
}

TEST_F(ImmoassObjektdatenRoute, TheDatesGoToTheMarkedObjectsAndTheCurrentOneKeepsItsOwn)
{
    // Four different dates and the value 2 for both options, so that swapped or forgotten columns
    // would show in the comparison.
    const unsigned id = objekt("A Haus", "Notar='2020-01-02', Kauf='2020-02-03', Fertigstellung='2021-03-04', "
                                         "Bezug='2021-04-05', ZinsUndTilgung=2, NutzenUndLasten=2");
    const unsigned markiert = objekt("B markiert");
    const unsigned frei = objekt("C frei");
    const std::string daten = "CONCAT_WS('/', Notar, Kauf, Fertigstellung, Bezug, ZinsUndTilgung, NutzenUndLasten)";
    // Both are read before the editor opens: the first is what the marked property must receive,
    // the second what the unmarked one must keep.
    const std::string eigene = spalte(id, daten);
    const std::string freie = spalte(frei, daten);
    objektdaten(id, [&](CImmobilienEditDlg& d) {
        TestScript::OnDialog<CImmobilienSelectDlg>([&](CImmobilienSelectDlg& s) {
            EXPECT_EQ(text(s, IDC_IMMOSEL_TITEL), CString("Folgenden Objekten die vorgegebenen Termine zuweisen"));
            s.m_Liste.UnselectAll();
            // Rows 0 and 1 are "A Haus" and "B markiert" in the order of their names. The current
            // property is selected too, which must not change its own dates.
            for (int r : {0, 1})
                s.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(s, IDOK);
        });
        TestScript::Click(d, IDC_OD_TERMINE_ZUWEISEN);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(spalte(markiert, daten), eigene);
    EXPECT_EQ(spalte(id, daten), eigene);
    EXPECT_EQ(spalte(frei, daten), freie);
}

// Two fields are left and OK is pressed after the row has disappeared. None of these may insert it
// again, and OK must not create the main loan it makes for an existing property.
TEST_F(ImmoassObjektdatenRoute, APropertyDeletedMeanwhileIsNeitherWrittenAgainNorGivenALoan)
{
    const unsigned id = objekt("Weg", "KpGrund=50000");
    objektdaten(id, [&](CImmobilienEditDlg& d) {
        // Deleted with plain SQL, so the open editor knows nothing of it until its next store.
        exec(Format("DELETE FROM immobilien WHERE ID=%u", id));
        TestScript::OnMessageBox(IDOK, "inzwischen gelöscht");
        eingeben(d, IDC_OD_KP_GRUND, "60.000", IDC_OD_KP_AUSSENANLAGEN);
        // A second store against the missing row. The message must not be repeated here or at OK,
        // which the count at the end checks.
        eingeben(d, IDC_OD_KP_NEUBAU, "10.000", IDC_OD_KP_NEUBAU_GEWERBE);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(count("immobilien", "1"), 0) << "nothing is inserted in its place";
    EXPECT_EQ(count("darlehen", "1"), 0);
    EXPECT_EQ(std::count(TestScript::MessageBoxTexts().begin(), TestScript::MessageBoxTexts().end(),
                         CString("Das Objekt wurde inzwischen gelöscht. Die Änderungen werden nicht gespeichert.")),
              1)
        << "said once";
}

// The lookups fill fields in the open dialog without storing the address by themselves. It reaches
// the row later, when a field that is stored is left.
TEST_F(ImmoassObjektdatenRoute, PostCodesAndTownsAreLookedUpAndBadInputStoresNothingOrZero)
{
    ASSERT_EQ(CPlz().Exists(0), 1);
    // One post code per town, so the lookup has a single answer in both directions.
    exec(Format("INSERT INTO %s (IDOrt, Plz, Ort) VALUES (1, 50667, 'Köln'), (2, 80331, 'München')",
                CPlz().GetFullTableName()));
    const unsigned id = objekt("Adresse", "Kauf='2020-03-01', Baujahr=1990");
    objektdaten(id, [&](CImmobilienEditDlg& d) {
        // A town with one post code fills the post code once the street is there too.
        eingeben(d, IDC_OD_ORT, "Köln", IDC_OD_STRASSE);
        // The street is still empty, so the town alone does not fill the post code yet.
        EXPECT_EQ(text(d, IDC_OD_PLZ), CString(""));
        eingeben(d, IDC_OD_STRASSE, "Domplatz 1", IDC_OD_PLZ);
        EXPECT_EQ(text(d, IDC_OD_PLZ), CString("50667"));
        // A post code brings its town; one without a town keeps the field.
        eingeben(d, IDC_OD_PLZ, "80331", IDC_OD_ORT);
        EXPECT_EQ(text(d, IDC_OD_ORT), CString("München"));
        // 99999 is not in the table. A lookup without a result must not wipe the town found
        // before.
        eingeben(d, IDC_OD_PLZ, "99999", IDC_OD_ORT);
        EXPECT_EQ(text(d, IDC_OD_ORT), CString("München"));
        EXPECT_EQ(spalte(id, "IFNULL(Ort, '')"), "") << "the lookups save nothing";

        // Text that is no number stores 0; an impossible date is refused and stores nothing.
        TestScript::Type(d, IDC_OD_BAUJAHR, "neu");
        // Registered before the date is typed, because the message appears when the date field is
        // left for the price further down.
        TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
        TestScript::Type(d, IDC_OD_KAUF, "");
        // Sent as single keys into the emptied field, so its own formatting is at work: 310221 is
        // shown as 31.02.2021. That day does not exist, so the date is refused on leaving and the
        // stored one stays.
        TestScript::TypeKeys(d, IDC_OD_KAUF, "310221");
        EXPECT_EQ(text(d, IDC_OD_KAUF), CString("31.02.2021"));
        eingeben(d, IDC_OD_KP_GRUND, "1.000", IDC_OD_KP_AUSSENANLAGEN);
        // Leaving the town (for "Baujahr") looked its post code up again.
        EXPECT_EQ(spalte(id, "CONCAT_WS('/', Baujahr, Kauf, Plz, Ort, KpGrund)"), "0/2020-03-01/80331/München/1000.00");
        TestScript::Click(d, IDCANCEL);
    });
    // Cancel brings back the year of construction and the price, although both had been stored in
    // between.
    EXPECT_EQ(spalte(id, "CONCAT_WS('/', Baujahr, Kauf, KpGrund)"), "1990/2020-03-01/0.00");
}

TEST_F(ImmoassObjektdatenRoute, TheRentNoteAndGarageRentsGoToTheMarkedObjects)
{
    const unsigned id = objekt("A Haus", "Wohnflaeche=80, AnzahlGarage=1");
    const unsigned markiert = objekt("B markiert", "AnzahlGarage=1");
    const unsigned frei = objekt("C frei");
    // Garage rents go to the years the targets have rows for.
    exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt, ProGarage) VALUES (%u, 2020, 500, 40), "
                "(%u, 2020, 300, 0), (%u, 2020, 300, 0)",
                id, markiert, frei));
    // Registers the script for the next selection dialog. The title is captured by value because
    // the script runs after this lambda has returned and its parameter is gone.
    auto auswahl = [](const char* titel) {
        TestScript::OnDialog<CImmobilienSelectDlg>([titel](CImmobilienSelectDlg& s) {
            EXPECT_EQ(text(s, IDC_IMMOSEL_TITEL), CString(titel));
            s.m_Liste.UnselectAll();
            for (int r : {0, 1})
                s.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(s, IDOK);
        });
    };
    objektdaten(id, [&](CImmobilienEditDlg& d) {
        TestScript::OnDialog(IDD_IMMOBILIEN_MIETEN, [&](CDialog& m) {
            TestScript::Type(m, IDC_MI_MIETTEXT, "Mieten laut Gutachten");
            // Each assignment opens a selection dialog with its own title, so each script is
            // registered directly before the click it belongs to.
            auswahl("Folgenden Objekten den Hinweistext zur Miete zuweisen");
            TestScript::Click(m, IDC_MI_MIETTEXT_ZUWEISEN);
            auswahl("Folgenden Objekten die vorgegebenen Garagen-/Stellplatzmieten zuweisen");
            TestScript::Click(m, IDC_MI_GARAGENMIETEN_ZUWEISEN);
            TestScript::Click(m, IDOK);
        });
        d.m_ListeMieten.UnselectAll();
        ASSERT_TRUE(d.m_ListeMieten.SelectRow(0));
        KV_ASSERT_SOON(an(d, IDC_OD_MIETE_BEARBEITEN));
        TestScript::Click(d, IDC_OD_MIETE_BEARBEITEN);
        TestScript::Click(d, IDOK);
    });
    // The note is stored with the property and the garage rents with the yearly rows, so two
    // tables are checked for both the marked and the unmarked property.
    EXPECT_EQ(spalte(markiert, "Miettext"), "Mieten laut Gutachten");
    EXPECT_EQ(spalte(frei, "IFNULL(Miettext, '')"), "");
    // GROUP_CONCAT lists the garage rents of all the property's rows, so a single 40.00 also means
    // that no further year was added.
    EXPECT_EQ(value(Format("SELECT IFNULL(GROUP_CONCAT(ProGarage), '') FROM mieten WHERE IDImmobilie=%u", markiert)),
              "40.00");
    EXPECT_EQ(value(Format("SELECT ProGarage FROM mieten WHERE IDImmobilie=%u", frei)), "0.00");
}

// The connection is cut between two stores. The next store has to reach the server again, and
// Cancel must still know the values from before the first one.
TEST_F(ImmoassObjektdatenRoute, AfterADroppedConnectionTheNextSaveWritesAndCancelStillTakesItBack)
{
    const unsigned id = objekt("Verbindung", "KpGrund=1000");
    objektdaten(id, [&](CImmobilienEditDlg& d) {
        eingeben(d, IDC_OD_KP_GRUND, "2.000", IDC_OD_KP_AUSSENANLAGEN);
        ASSERT_EQ(spalte(id, "KpGrund"), "2000.00");
        // The application ends its own connection: the ID comes from the client handle that its
        // statements use. The statements that follow find that connection closed.
        exec("KILL CONNECTION " + std::to_string(mysql_thread_id(g_pDatenbank->m_pMySQL)));
        eingeben(d, IDC_OD_KP_ALTBAU, "3.000", IDC_OD_KP_NEUBAU);
        EXPECT_EQ(text(d, IDC_OD_KP_ALTBAU), CString("3.000,00")) << "the typed value stays";
        // The server rolls back an open transaction when its connection ends, so the 2000.00 still
        // being there shows that the first store was already final.
        EXPECT_EQ(spalte(id, "CONCAT_WS('/', KpGrund, KpAltbau)"), "2000.00/3000.00");
        TestScript::Click(d, IDCANCEL);
    });
    // Cancel restores both fields across the break, the one stored before it and the one stored
    // after it.
    EXPECT_EQ(spalte(id, "CONCAT_WS('/', KpGrund, KpAltbau)"), "1000.00/0.00");
}

// Another desk works on the property, on a connection of its own, while its object data are
// open here: a field left here writes only that field and only over what this desk read, and
// "Abbrechen" takes back only this desk's fields, never bringing back a deleted property.
TEST_F(ImmoassObjektdatenRoute, AnotherDesksWorkOnThePropertySurvivesThisDesksStoresAndCancel)
{
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    // A reference into the second desk's object, so it is valid only as long as that object lives,
    // here to the end of the test.
    CDatenbank& zweite = arbeitsplatz.Datenbank();
    using Aenderung = std::function<void(CImmobilie&)>;
    // Shared by three cases. The second desk always writes 1111, a value this desk never types, so
    // the final row shows whose price survived.
    const Aenderung grund1111 = [](CImmobilie& b) {
        b.KpGrund = 1111;
        EXPECT_EQ(b.UpdateChanged(), 1);
    };
    // The defaults let a case write {} where nothing is typed at that point.
    struct Eingabe
    {
        int feld = 0; // nothing typed when 0
        const char* text = "";
    };
    // The fields follow the course of a case: an entry here, the other desk's change, another
    // entry here, the price shown, the button. With 1000 read here and 1111 stored there, typing
    // 3.000 is refused, while 60.000 in the other price field is accepted and the editor picks up
    // the 1.111,00 as well.
    struct Fall
    {
        const char* name;
        Eingabe vorher; // typed and left here before the other desk acts
        Aenderung anderer;
        Eingabe nachher;            // typed and left here after it
        const char* grundAngezeigt; // what "Kaufpreis Grund" shows then
        int button;
        const char* zeile;   // Bezeichnung|KpGrund|KpAltbau at the end; empty: the row is gone
        const char* meldung; // the start of the one message shown here, or none
        // Leaving the field for "Abbrechen" stores it first: the editor's own message comes first.
        const char* vorherMeldung = nullptr;
    } const faelle[] = {
        {"another field left after the other desk stored the price of the land",
         {},
         grund1111,
         {IDC_OD_KP_ALTBAU, "60.000"},
         "1.111,00",
         IDOK,
         "Haus|1111|60000",
         nullptr},
        {"the field the other desk stored meanwhile",
         {},
         grund1111,
         {IDC_OD_KP_GRUND, "3.000"},
         "1.111,00",
         IDOK,
         "Haus|1111|50000",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"Abbrechen after the other desk renamed the property",
         {IDC_OD_KP_GRUND, "3.000"},
         [](CImmobilie& b) {
             // The 3000 stored here goes back to 1000 on Cancel, but the new name stays: Cancel
             // restores the fields this desk wrote, not the whole row.
             b.Bezeichnung = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         {},
         "3.000,00",
         IDCANCEL,
         "Umbenannt|1000|50000",
         nullptr},
        {"Abbrechen after the other desk stored the same field",
         {IDC_OD_KP_GRUND, "3.000"},
         grund1111,
         {},
         "3.000,00",
         IDCANCEL,
         "Haus|1111|50000",
         "Nicht alles konnte zurückgenommen werden"},
        {"Abbrechen after the other desk deleted the property",
         {IDC_OD_KP_GRUND, "3.000"},
         [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); },
         {},
         "3.000,00",
         IDCANCEL,
         "",
         "Nicht alles konnte zurückgenommen werden",
         "Das Objekt wurde inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned id = objekt("Haus", "KpGrund=1000, KpAltbau=50000");
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        // Registered in the order in which the messages appear, the one for the deleted property
        // before the one about what could not be taken back.
        if (f.vorherMeldung)
            TestScript::OnMessageBox(IDOK, f.vorherMeldung);
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        objektdaten(
            id,
            [&](CImmobilienEditDlg& d) {
                // Stored before the second desk reads the row, so that desk already sees 3000 and
                // its own change builds on it.
                if (f.vorher.feld)
                    eingeben(d, f.vorher.feld, f.vorher.text, IDC_OD_KP_NEUBAU);
                CImmobilie b;
                // Has to come before Seek, so that reading and the later UpdateChanged or Delete
                // run over the second connection.
                b.SetDatabase(&zweite);
                ASSERT_TRUE(b.Seek(int(id)));
                f.anderer(b);
                if (f.nachher.feld)
                    eingeben(d, f.nachher.feld, f.nachher.text, IDC_OD_KP_NEUBAU);
                // Shows whether this desk noticed the other's price: 1.111,00 after a store of its
                // own, still 3.000,00 where nothing was stored here since.
                EXPECT_EQ(text(d, IDC_OD_KP_GRUND), CString(f.grundAngezeigt));
                TestScript::Click(d, f.button);
            },
            *f.zeile != '\0');
        // ROUND removes the decimals, so the price reads 1111 and not 1111.00. A deleted property
        // is compared as an empty text, because it has no row to read.
        EXPECT_EQ(count("immobilien", Format("ID=%u", id)) ? spalte(id, "CONCAT_WS('|', Bezeichnung, "
                                                                        "ROUND(KpGrund), ROUND(KpAltbau))")
                                                           : std::string(),
                  f.zeile);
        // The exact number also rules out a message in the cases where both desks' changes fit
        // together.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(),
                  meldungen + (f.meldung ? 1 : 0) + (f.vorherMeldung ? 1 : 0));
    }
}
