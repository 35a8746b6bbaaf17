// The incidental costs and the rate periods of the real-estate assistant as the user reaches
// them: Module, Immobilienassistent, then "Nebenkosten", and the loans' "staffeln..." links
// from the financing calculator and from the older loan dialog.
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Darlehen.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/financingdialogs/BauzeitzinsenRes.h"
#include "immoass/financingdialogs/DarlehenEditRes.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/HypoInputDlg.h"
#include "immoass/financingdialogs/HypoRechnerDlg.h"
#include "immoass/financingdialogs/HypoTilgDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenListDlg.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienAngebot.h"
#include "immoass/property/MietJahr.h"
#include "immoass/property/Werbungskosten.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienKaufvertragsdatenDlg.h"
#include "immoass/view/ImmobilienKopierenDlg.h"
#include "immoass/view/ImmobilienNebenkostenDlg.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/financingdialogs/ImmobilienZinssaetzeDlg.h"
#include "immoass/financingdialogs/ZinssaetzeRes.h"
#include "immoass/view/NebenkostenRes.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "immoass/view/resource.h"
#include "family/kvdata/windows/User.h"
#include "shell/MainFrameRes.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <wx/spinbutt.h>

#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Both deletions in these tests ask this question: the rate periods and the cost rows. The text is
// handed to OnMessageBox together with the answer to give, so it has to match the wording the
// dialogs show, umlaut included.
const char* const kFrage = "Sollen die markierten Zeilen wirklich gelöscht werden?";

// Starts the application for a test and lets it work from two sides. Properties and loans are put
// in with SQL, the dialogs are driven through TestScript, and results are read back with SQL. That
// way a test can tell what a dialog shows from what is already stored, even while the dialog is
// still open.
class ImmoassNebenkostenRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        // The base class has to bring up the application and the database first; the statements
        // below use both.
        KorvdeskApp::SetUp();
        // A failed ASSERT or a skip inside the base SetUp ends only that function, not this one.
        // Without this check the code below would run on with no application.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // The setting belongs to this one session. The tests with a second desk open a connection
        // of their own, which does not take it over.
        exec("SET SESSION sql_mode=''");
        // The tests fill and count tables such as mieten, darlehen, zinssatz and werbungskosten
        // with plain SQL, so the classes behind them have to report 1 here first. EXPECT records a
        // failure and still goes through the whole list.
        EXPECT_EQ(CMietJahr().Exists(0), 1);
        EXPECT_EQ(CWerbungskosten().Exists(0), 1);
        EXPECT_EQ(CDarlehen().Exists(0), 1);
        EXPECT_EQ(CZinssatz().Exists(0), 1);
        EXPECT_EQ(CTilgungssatz().Exists(0), 1);
        EXPECT_EQ(CVKosten().Exists(0), 1);
        EXPECT_EQ(CImmobilienAngebot().Exists(0), 1);
        // Read after the sign-in, so it is the administrator's number. The per-user settings are
        // set and read back under it. It is not renewed when a test signs in somebody else later.
        m_user = CKvApp::GetCurrentUserID();
    }

    CImmoassView* oeffnen()
    {
        // The module command goes first and the assistant's command second, the way a user gets
        // there. The view may appear some time after the commands, hence the wait, whose condition
        // also stores the pointer. If the view does not come up in time the result is null, and
        // callers check for that before they use it.
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        return v;
    }
    unsigned objekt(const std::string& bezeichnung, const std::string& set = "")
    {
        // Inserts through the property class to get an ID and then sets the figures with SQL. The
        // second argument is the text of an SQL SET list, for example "GwStPrz=5".
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        const unsigned id = i.QuickInsert();
        // Many expected amounts rest on these figures: 20,000 for the ground and 180,000 for the
        // building make a price of 200,000, so 5 % is 10,000 and 1.5 % is 3,000. The 80 m² are the
        // base for amounts per square metre and for scaling new units, and the year 2020 for the
        // range of the due year.
        exec(Format("UPDATE immobilien SET Kauf='2020-03-01', KpGrund=20000, KpNeubau=180000, Wohnflaeche=80 "
                    "WHERE ID=%u",
                    id));
        // Runs after the base figures, so a test can override them, as "Wohnflaeche=0" does. With
        // an empty list the statement would not be valid SQL and is left out.
        if (!set.empty())
            exec(Format("UPDATE immobilien SET %s WHERE ID=%u", set.c_str(), id));
        return id;
    }
    unsigned darlehen(unsigned id, double brutto)
    {
        // A loan at 4 % interest and 2 % repayment that has no periods yet. Tests that need
        // periods insert them separately under the returned ID.
        exec(Format(
            "INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto, NominalProzent, TilgungProzent) "
            "VALUES (%u, 'Erste', %.2f, 4, 2)",
            id, brutto));
        // LAST_INSERT_ID() is kept per connection and changes with the next insert, so it has to
        // be asked for right after the INSERT and over the same connection.
        return unsigned(std::stoul(value("SELECT LAST_INSERT_ID()")));
    }
    std::string spalte(unsigned id, const std::string& ausdruck)
    {
        // Takes any SQL expression over the row, not just a column name, so one call can compare
        // several columns through CONCAT_WS. CONCAT_WS leaves out NULL parts, so a column that is
        // NULL would shorten the result instead of showing up as an empty part.
        return value(Format("SELECT %s FROM immobilien WHERE ID=%u", ausdruck.c_str(), id));
    }
    int count(const std::string& table, const std::string& condition)
    {
        // The condition "1" is true for every row and so counts the whole table.
        return std::stoi(value("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    // Every column of the matching rows, so a test sees any byte that changed.
    std::string zeilen(const std::string& table, const std::string& condition)
    {
        return kvtest::zeilenText([this](const std::string& sql) { return value(sql); }, table, condition);
    }
    // Opens the incidental costs of the object from the view; the action must close the dialog.
    // True when the dialog came up.
    bool nebenkosten(unsigned id, std::function<void(CImmobilienNebenkostenDlg&)> action)
    {
        // Goes the whole way from the menu on each call, so a test may call it twice to see what
        // the second opening shows. False means that the view, the row, the button or the dialog
        // did not come; callers have to check it, because then the checks inside the action did
        // not run either.
        CImmoassView* v = oeffnen();
        if (!v || !v->m_ListeImmobilien.SelectRowByID(id))
            return false;
        // The button becomes enabled some time after the row is selected. A click before that
        // would not bring up the dialog.
        if (!kvtest::waitFor([v] { return v->GetDlgItem(IDC_IA_NEBENKOSTEN)->IsWindowEnabled(); }))
            return false;
        bool gesehen = false;
        // Registered before the click, because the dialog is worked on while it is up. The handler
        // receives the general dialog class; the cast to a reference throws if some other dialog
        // answers to this ID.
        TestScript::OnDialog(IDD_NEBENKOSTEN, [&](CDialog& d) {
            gesehen = true;
            action(dynamic_cast<CImmobilienNebenkostenDlg&>(d));
        });
        TestScript::Click(*v, IDC_IA_NEBENKOSTEN);
        return kvtest::waitFor([&] { return gesehen; });
    }
    // Tells whether a control is enabled. The control has to exist in the given window, since the
    // pointer is used without a check. Like text, eingeben and ok it is static, so lambdas without
    // a capture can call it.
    static bool frei(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    static std::string text(CWnd& d, int id) { return TestScript::Text(d, id).str(); }
    // Types into a field and leaves it for another one, as the mouse would.
    static void eingeben(CDialog& d, int id, const char* wert, int danach)
    {
        // Typing alone is half of an entry: the forms take a value over, save it and recalculate
        // when the field loses the focus. The field named last therefore has to be a different one
        // from the field typed into.
        TestScript::Type(d, id, wert);
        TestScript::Focus(d, danach);
    }
    static void ok(CDialog& d)
    {
        // Moving the focus to the button first makes the field that was typed into last lose it,
        // as a real mouse click would. Its value is then taken over before the dialog closes.
        TestScript::Focus(d, IDOK);
        TestScript::Click(d, IDOK);
    }
    static int zeilenImGrid(CDialog& d)
    {
        // Row 0 of the grid holds the column titles and is counted by GetRowCount, so an empty
        // list has one row and gives 0 here. Data rows start at index 1. The interest and the
        // repayment periods use the same dialog class, so this works for both.
        return dynamic_cast<CImmobilienZinssaetzeDlg&>(d).m_Grid.GetRowCount() - 1;
    }

    int m_user = 0;
};
} // namespace

// ---- the rate periods

TEST_F(ImmoassNebenkostenRoute, TheOlderLoanDialogsStagingLinksEditThePeriodsAndAbbrechenTakesThemBack)
{
    // The steps below share this one loan and build on each other: the second leaves one interest
    // period, which the third deletes and gets back, and which is still there when the fourth adds
    // a repayment period. They cannot be reordered or run one by one.
    const unsigned id = objekt("Lindenweg");
    const unsigned loan = darlehen(id, 150000);
    const std::string zinsen = Format("IDDarlehen=%u", loan);
    // This user setting decides what the financing button opens. With it set, the loan list and
    // the older loan dialog come up; the next test leaves it alone and gets the calculator. It has
    // to be set before the button is clicked.
    CUserVal(m_user).Set("IMMOASS alte Finanzierungsmasken verwenden", 1);

    // One visit to the period dialog. The two period lists are compared after all the dialogs are
    // closed, the link text while the loan dialog is still open.
    struct Schritt
    {
        const char* name;
        int link;
        std::function<void(CDialog&)> aktion; // closes the period dialog
        const char* zinssaetze;               // the loan's interest periods afterwards as "Dauer:Zinssatz"
        const char* tilgungssaetze;
        const char* linkText;
    };
    // Writes the periods as "Dauer:rate", joined by commas in the order they were created, so two
    // new ones read "1:0.00,1:0.00". GROUP_CONCAT gives NULL when no row matches; IFNULL turns
    // that into an empty text that can be compared.
    const auto stufen = [this](const char* table, const char* column, const std::string& wo) {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(Dauer, ':', %s ORDER BY ID), '') FROM %s WHERE %s",
                            column, table, wo.c_str()));
    };
    // The actions capture local variables of this test by reference. That holds because the list
    // is worked through before the test function returns.
    const std::vector<Schritt> schritte = {
        {"a loan without periods, two added, Abbrechen", IDC_DLE_ZINS_STAFFELN,
         [&](CDialog& d) {
             EXPECT_EQ(d.GetWx()->GetLabel().utf8_string(), "Zinssätze bearbeiten");
             auto& grid = dynamic_cast<CImmobilienZinssaetzeDlg&>(d).m_Grid;
             EXPECT_EQ(grid.GetItemText(0, 0), "Dauer (Jahre)");
             EXPECT_EQ(grid.GetItemText(0, 1), "Zinssatz");
             EXPECT_EQ(zeilenImGrid(d), 0);
             // Abbrechen is grey as long as there is nothing to take back. It becomes available
             // with the first added row, checked below.
             EXPECT_FALSE(frei(d, IDCANCEL));
             TestScript::Click(d, IDC_ZS_HINZUFUEGEN);
             TestScript::Click(d, IDC_ZS_HINZUFUEGEN);
             EXPECT_EQ(zeilenImGrid(d), 2);
             EXPECT_EQ(grid.GetItemText(1, 0), "1");
             // The rows are in the table while the dialog is still open. So Abbrechen cannot just
             // drop pending input; it has to remove rows that are already stored, which the empty
             // lists expected for this step confirm.
             EXPECT_EQ(stufen("zinssatz", "Zinssatz", zinsen), "1:0.00,1:0.00") << "written at once";
             // The caption of the OK button tells whether something was changed: it reads "OK" at
             // first and "S&peichern" after a change. The ampersand marks the access key and is
             // part of the text.
             EXPECT_EQ(text(d, IDOK), "S&peichern");
             EXPECT_TRUE(frei(d, IDCANCEL));
             TestScript::Click(d, IDCANCEL);
         },
         "", "", "staffeln..."},
        {"one added and kept with OK", IDC_DLE_ZINS_STAFFELN,
         [&](CDialog& d) {
             TestScript::Click(d, IDC_ZS_HINZUFUEGEN);
             ok(d);
         },
         "1:0.00", "", "bearbeiten..."},
        {"deleting asks; Nein keeps the period, Ja deletes it, Abbrechen brings it back",
         IDC_DLE_ZINS_STAFFELN,
         [&](CDialog& d) {
             auto& grid = dynamic_cast<CImmobilienZinssaetzeDlg&>(d).m_Grid;
             // The one row comes from the step before. The deletion below needs it, so the step
             // stops here if it is missing.
             ASSERT_EQ(zeilenImGrid(d), 1);
             // Row 1 is the first period, below the titles; the range covers both of its columns.
             grid.SetSelectedRange(1, 0, 1, 1);
             // The answer has to be ready before the click, since the question comes up while the
             // click is being handled.
             TestScript::OnMessageBox(IDNO, kFrage);
             TestScript::Click(d, IDC_ZS_LOESCHEN);
             EXPECT_EQ(zeilenImGrid(d), 1);
             // Selected anew, so the second deletion does not depend on the selection outlasting
             // the question that was answered with Nein.
             grid.SetSelectedRange(1, 0, 1, 1);
             TestScript::OnMessageBox(IDYES, kFrage);
             TestScript::Click(d, IDC_ZS_LOESCHEN);
             EXPECT_EQ(zeilenImGrid(d), 0);
             // The period is gone from the table at once. Abbrechen has to put it back, and the
             // step expects "1:0.00" afterwards, the same rate and duration as before.
             EXPECT_EQ(stufen("zinssatz", "Zinssatz", zinsen), "");
             TestScript::Click(d, IDCANCEL);
         },
         "1:0.00", "", "bearbeiten..."},
        {"the repayment periods under their own caption and column", IDC_DLE_TILG_STAFFELN,
         [&](CDialog& d) {
             // The same dialog serves both kinds of period. What differs is the caption, the title
             // of the second column and the table it writes to, which is why the interest period
             // from the earlier steps must still read "1:0.00" after this one.
             EXPECT_EQ(d.GetWx()->GetLabel().utf8_string(), "Tilgungssätze bearbeiten");
             auto& grid = dynamic_cast<CImmobilienZinssaetzeDlg&>(d).m_Grid;
             EXPECT_EQ(grid.GetItemText(0, 1), "Prozent");
             TestScript::Click(d, IDC_ZS_HINZUFUEGEN);
             ok(d);
         },
         "1:0.00", "1:0.00", "Tilgungssätze bearbeiten..."},
    };
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    // The row's data arrive in the view after the selection. The financing button works on the
    // view's property, so the test waits until the right one is loaded.
    KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
    for (const Schritt& s : schritte)
    {
        bool gesehen = false;
        // Three dialogs lie on top of each other: the loan list, the loan and its periods. Each
        // handler registers the next one just before the click that opens it, and the inner dialog
        // is closed again when that click returns.
        TestScript::OnDialog(IDD_DARLEHEN_LIST, [&](CDialog& liste) {
            auto& dlg = dynamic_cast<CImmobilienDarlehenListDlg&>(liste);
            TestScript::OnDialog(IDD_DARLEHEN_EDIT, [&](CDialog& e) {
                ASSERT_TRUE(frei(e, s.link)) << s.name;
                TestScript::OnDialog(IDD_ZINSSAETZE, [&](CDialog& z) {
                    gesehen = true;
                    s.aktion(z);
                });
                TestScript::Click(e, s.link);
                EXPECT_EQ(text(e, s.link), s.link == IDC_DLE_ZINS_STAFFELN ? s.linkText : s.linkText)
                    << s.name;
                // The loan itself is confirmed in every step, also when the periods were taken
                // back with Abbrechen. The checks after the loop body's click therefore also show
                // that saving the loan does not bring discarded periods back.
                ok(e);
            });
            // The property has a single loan, so row 0 is the right one. The buttons follow the
            // selection with a delay, hence the wait before the click.
            dlg.m_Liste.UnselectAll();
            dlg.m_Liste.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            KV_ASSERT_SOON(frei(liste, IDC_DL_BEARBEITEN)) << s.name;
            TestScript::Click(liste, IDC_DL_BEARBEITEN);
            TestScript::Click(liste, IDCANCEL);
        });
        TestScript::Click(*v, IDC_IA_FINANZIERUNG);
        KV_EXPECT_SOON(gesehen) << s.name;
        // Both tables are read in every step, so a period written to the wrong one would show. The
        // condition on IDDarlehen fits either table.
        EXPECT_EQ(stufen("zinssatz", "Zinssatz", zinsen), s.zinssaetze) << s.name;
        EXPECT_EQ(stufen("tilgungssatz", "Prozent", zinsen), s.tilgungssaetze) << s.name;
    }
}

// The same periods reached from the calculator, which comes up because the setting for the older
// dialogs is not set here. All the steps run inside one opening of the calculator, so the link
// texts and locks are seen changing without it being reopened.
TEST_F(ImmoassNebenkostenRoute, TheCalculatorsStagingLinksOpenThePeriodsAndRelabelAfterOk)
{
    const unsigned id = objekt("Parkstraße");
    const unsigned loan = darlehen(id, 150000);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
    // Counts the loan's rows in either period table. The handler calls it while dialogs are open,
    // to see what has been written so far.
    const auto anzahl = [this, loan](const char* table) {
        return count(table, Format("IDDarlehen=%u", loan));
    };

    bool gesehen = false;
    TestScript::OnDialog(IDD_HYPO_RECHNER, [&](CDialog& d) {
        gesehen = true;
        auto& host = dynamic_cast<CHypoRechnerDlg&>(d);
        // The form is a window of its own inside the calculator. The link, the rate and the
        // closing button are looked up in it, not in the surrounding dialog.
        CHypoInputDlg& form = *host.m_pInputDlg;
        ASSERT_TRUE(frei(form, IDC_HI_STAFFELN));
        EXPECT_EQ(text(form, IDC_HI_STAFFELN), "staffeln...");

        // Two periods added, then Abbrechen: none stays.
        TestScript::OnDialog(IDD_ZINSSAETZE, [&](CDialog& z) {
            EXPECT_EQ(z.GetWx()->GetLabel().utf8_string(), "Zinssätze bearbeiten");
            TestScript::Click(z, IDC_ZS_HINZUFUEGEN);
            TestScript::Click(z, IDC_ZS_HINZUFUEGEN);
            // Both rows are stored before Abbrechen is clicked; the count of 0 after the dialog
            // closed shows that they were really removed.
            EXPECT_EQ(anzahl("zinssatz"), 2);
            TestScript::Click(z, IDCANCEL);
        });
        TestScript::Click(form, IDC_HI_STAFFELN);
        EXPECT_EQ(anzahl("zinssatz"), 0);
        EXPECT_EQ(text(form, IDC_HI_STAFFELN), "staffeln...");

        // One kept with OK: the form counts it and locks the single rate.
        TestScript::OnDialog(IDD_ZINSSAETZE, [&](CDialog& z) {
            TestScript::Click(z, IDC_ZS_HINZUFUEGEN);
            ok(z);
        });
        TestScript::Click(form, IDC_HI_STAFFELN);
        EXPECT_EQ(anzahl("zinssatz"), 1);
        // The link's text follows the stored periods: "staffeln..." while there are none,
        // "bearbeiten..." as soon as there is one.
        EXPECT_EQ(text(form, IDC_HI_STAFFELN), "bearbeiten...");
        EXPECT_EQ(text(form, IDC_HI_NOMINAL_LABEL), "1 Nominalzinssatz");
        // Once periods exist they set the interest, so the field for the single rate is locked.
        EXPECT_FALSE(frei(form, IDC_HI_NOMINAL));

        // The annuity panel's link edits the repayment periods.
        auto* annuitaet = dynamic_cast<CHypoTilgAnDlg*>(form.m_pTilgDlg.get());
        // The cast gives null if a panel for another kind of repayment is in place. The test has
        // to stop then, since the pointer is used in the next lines.
        ASSERT_NE(annuitaet, nullptr);
        ASSERT_TRUE(frei(*annuitaet, IDC_TA_STAFFELN));
        EXPECT_EQ(text(*annuitaet, IDC_TA_STAFFELN), "anfänglichen Tilgungssatz staffeln...");
        TestScript::OnDialog(IDD_ZINSSAETZE, [&](CDialog& z) {
            EXPECT_EQ(z.GetWx()->GetLabel().utf8_string(), "Tilgungssätze bearbeiten");
            TestScript::Click(z, IDC_ZS_HINZUFUEGEN);
            ok(z);
        });
        TestScript::Click(*annuitaet, IDC_TA_STAFFELN);
        EXPECT_EQ(anzahl("tilgungssatz"), 1);
        // This link names the number of periods itself, where the interest link leaves that to the
        // label beside the rate. The single repayment rate is locked just as the single interest
        // rate was.
        EXPECT_EQ(text(*annuitaet, IDC_TA_STAFFELN), "1 Tilgungssatz bearbeiten...");
        EXPECT_FALSE(frei(*annuitaet, IDC_TA_TILGUNG));

        TestScript::Click(form, IDC_HI_SCHLIESSEN);
    });
    TestScript::Click(*v, IDC_IA_FINANZIERUNG);
    KV_EXPECT_SOON(gesehen);
}

// ---- the incidental costs

TEST_F(ImmoassNebenkostenRoute, AbbrechenAfterEditsThatMovedTheMainLoanLeavesPropertyLoansAndStagesAsBefore)
{
    // On a price of 200,000 these percentages give round amounts that the dialog must show when it
    // opens: 10,000 transfer tax, 3,000 notary and 6,000 broker.
    const unsigned id =
        objekt("Am Hang", "NotarProzent=1.5, MaklerProzent=3, GwStPrz=5, GrunderwerbsteuerAuf=3");
    const unsigned loan = darlehen(id, 150000);
    // One interest and one repayment period on the loan, so the comparison at the end also notices
    // if moving the loan back loses or alters its periods.
    exec(Format("INSERT INTO zinssatz (IDDarlehen, Dauer, Zinssatz) VALUES (%u, 5, 3.5)", loan));
    exec(Format("INSERT INTO tilgungssatz (IDDarlehen, Dauer, Prozent) VALUES (%u, 3, 1.5)", loan));
    // Takes the property, its loans and the complete period tables as one text. Reading the period
    // tables without a loan condition also catches rows that end up under another loan.
    const auto alles = [this, id] {
        return zeilen("immobilien", Format("ID=%u", id)) + "\n" +
               zeilen("darlehen", Format("IDImmobilie=%u", id)) + "\n" + zeilen("zinssatz", "1") + "\n" +
               zeilen("tilgungssatz", "1");
    };
    const auto brutto = [this, loan] {
        return value(Format("SELECT Brutto FROM darlehen WHERE ID=%u", loan));
    };
    // Taken before the dialog opens, so anything the opening itself writes has to be taken back as
    // well.
    const std::string vorher = alles();
    std::string bruttoOffen;
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        EXPECT_EQ(d.GetWx()->GetLabel().utf8_string(), "Nebenkosten bearbeiten");
        EXPECT_EQ(text(d, IDC_NK_KAUFPREIS_OBJEKT), "200.000,00");
        EXPECT_EQ(text(d, IDC_NK_GREST_PRZ), "5");
        EXPECT_EQ(text(d, IDC_NK_GREST), "10.000,00");
        EXPECT_EQ(text(d, IDC_NK_NOTAR), "3.000,00");
        EXPECT_EQ(text(d, IDC_NK_MAKLER), "6.000,00");
        // Read again with the dialog open, so that the comparison after the broker's entry
        // measures that entry and not something the opening may have done to the loan.
        bruttoOffen = brutto();
        // The broker amount sets the percentage, the amount follows from it, the loan moves.
        eingeben(d, IDC_NK_MAKLER, "12.000", IDC_NK_ERHALTUNGSAUFWAND);
        // The typed amount is turned into a share of the price, 12,000 / 200,000 = 6 %, and the
        // amount shown is worked out again from that share. The share is what the database is
        // checked for.
        EXPECT_EQ(text(d, IDC_NK_MAKLER_PRZ), "6");
        EXPECT_EQ(text(d, IDC_NK_MAKLER), "12.000,00");
        EXPECT_EQ(spalte(id, "MaklerProzent"), "6.000000");
        EXPECT_NE(brutto(), bruttoOffen) << "the main loan takes up the higher costs";
        eingeben(d, IDC_NK_NOTAR_PRZ, "2", IDC_NK_ERHALTUNGSAUFWAND);
        eingeben(d, IDC_NK_KUECHE, "8.000", IDC_NK_ERHALTUNGSAUFWAND);
        TestScript::Click(d, IDC_NK_KUECHE_KP);
        // All three edits are stored while the dialog is open, the tick box as 1. Abbrechen below
        // thus has to undo several separate saves, not just the last.
        EXPECT_EQ(spalte(id, "CONCAT_WS(':', NotarProzent, Kueche, KuecheKP)"), "2.000000:8000.00:1");
        TestScript::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(alles(), vorher) << "Abbrechen takes back the property row and the main loan together";
}

// Each entry of the list prepares a property, works on the form and names one SQL expression to
// read afterwards. A case is added by adding an entry; the loop at the end holds no special cases.
TEST_F(ImmoassNebenkostenRoute, TheFormsEdgeCasesAsSteps)
{
    // The first case needs this company-wide value: it stores 50 for the property and expects to
    // see 35. The second case replaces it with 40, so those two have to keep their order.
    CGlobal(0).Set("IMMOASS Letzte Angabe Kapitalbeschaffungsanteil in Prozent", CMoney(35.0));
    // The action gets the property's ID as its second argument, for cases that look into the row
    // while the dialog is open. It has to close the dialog itself, either with OK or with Escape.
    struct Schritt
    {
        const char* name;
        const char* set;                                                  // the property's columns before
        std::function<void(CImmobilienNebenkostenDlg&, unsigned)> aktion; // closes the dialog
        const char* ausdruck;                                             // read afterwards
        const char* erwartet;
    };
    const std::vector<Schritt> schritte = {
        {"a share of 50 shows the company's last share and the next save stores it",
         "KapitalbeschaffungProzent=50",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             // Opening shows 35 although the row holds 50. Opening and closing alone would prove
             // little about storing it, so the notary's percentage is changed next: that save
             // writes the shown share along with it.
             EXPECT_EQ(text(d, IDC_NK_KAPITALBESCHAFFUNG), "35");
             eingeben(d, IDC_NK_NOTAR_PRZ, "1", IDC_NK_ERHALTUNGSAUFWAND);
             ok(d);
         },
         "KapitalbeschaffungProzent", "35.00"},
        {"another share stands as stored and becomes the company's", "KapitalbeschaffungProzent=40",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_EQ(text(d, IDC_NK_KAPITALBESCHAFFUNG), "40");
             eingeben(d, IDC_NK_NOTAR_PRZ, "1", IDC_NK_ERHALTUNGSAUFWAND);
             // Read before OK, so it is the save on leaving the field that hands the share on to
             // the company setting.
             EXPECT_EQ(CGlobal(0)
                           .GetBetrag("IMMOASS Letzte Angabe Kapitalbeschaffungsanteil in Prozent", 0.0)
                           .value,
                       40);
             ok(d);
         },
         "KapitalbeschaffungProzent", "40.00"},
        {"without a post code a typed transfer-tax rate stays and relabels OK", "GwStPrz=5",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_EQ(text(d, IDOK), "OK");
             EXPECT_FALSE(frei(d, IDCANCEL)) << "nothing to take back yet";
             // Typed with a decimal comma as the form shows it; the database gives the same rate
             // back as "6.5". Without a post code there is no state whose rate could replace it.
             eingeben(d, IDC_NK_GREST_PRZ, "6,5", IDC_NK_ERHALTUNGSAUFWAND);
             EXPECT_EQ(text(d, IDC_NK_GREST_PRZ), "6,5");
             EXPECT_EQ(text(d, IDOK), "S&peichern");
             EXPECT_TRUE(frei(d, IDCANCEL));
             ok(d);
         },
         "GwStPrz", "6.5"},
        {"with a post code the state's rate replaces a typed one after the save that stored it",
         "Plz='10115'",
         [this](CImmobilienNebenkostenDlg& d, unsigned id) {
             // The property has no rate of its own in this case; the 6 is found through the post
             // code.
             EXPECT_EQ(text(d, IDC_NK_GREST_PRZ), "6");
             eingeben(d, IDC_NK_GREST_PRZ, "3", IDC_NK_ERHALTUNGSAUFWAND);
             // Two things follow one after the other when the field is left: the typed 3 is
             // stored, then the state's 6 is shown again. The OK at the end saves what is shown,
             // which is why the row ends at 6.0 and not at 3.0.
             EXPECT_EQ(spalte(id, "GwStPrz"), "3.0") << "the typed rate is stored";
             EXPECT_EQ(text(d, IDC_NK_GREST_PRZ), "6") << "and the state's rate shown";
             ok(d);
         },
         "GwStPrz", "6.0"},
        {"kitchen years from the rate: 10 % gives 10", "KuecheProzent=10, KuecheAfAJahre=0",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             // The years are derived as 100 / 10 = 10 because none are stored. They are a display
             // value so far: Escape closes the form without saving and the column stays 0.
             EXPECT_EQ(text(d, IDC_NK_KUECHE_JAHRE), "10");
             TestScript::PressKey(d, VK_ESCAPE);
         },
         "KuecheAfAJahre", "0"},
        {"kitchen years without a rate stay empty; 12.5 % of furniture gives 8", "MoebelProzent=12.5",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_EQ(text(d, IDC_NK_KUECHE_JAHRE), "");
             // 100 / 12.5 = 8. The kitchen has no percentage here, so its years cannot be derived
             // and the field stays empty rather than showing 0.
             EXPECT_EQ(text(d, IDC_NK_MOEBEL_JAHRE), "8");
             TestScript::PressKey(d, VK_ESCAPE);
         },
         "MoebelAfAJahre", "0"},
        {"suppressing the furniture disables its ten fields and relabels OK", "MoebelBezeichnung='Sofa'",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_EQ(text(d, IDC_NK_MOEBEL_SUPP), "Sofa unterdrücken");
             TestScript::Click(d, IDC_NK_MOEBEL_SUPP);
             // Month and year are checked together with their arrows, as an arrow left active
             // would still change a locked field.
             for (int id : {IDC_NK_MOEBEL_BEZ, IDC_NK_MOEBEL_MONAT, IDC_NK_MOEBEL_MONAT_SPIN,
                            IDC_NK_MOEBEL_JAHR, IDC_NK_MOEBEL_JAHR_SPIN, IDC_NK_MOEBEL_JAHRE, IDC_NK_MOEBEL,
                            IDC_NK_MOEBEL_KP, IDC_NK_MOEBEL_OBJEKTWERT, IDC_NK_MOEBEL_MIETZUSCHLAG})
                 EXPECT_FALSE(frei(d, id)) << id;
             // A kitchen field as the counter-check: the switch affects the furniture and not the
             // whole form.
             EXPECT_TRUE(frei(d, IDC_NK_KUECHE));
             EXPECT_EQ(text(d, IDOK), "S&peichern");
             ok(d);
         },
         "MoebelSupp", "1"},
        {"empty labels come back as Küche and Möblierung", "KuecheBezeichnung='', MoebelBezeichnung='  '",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             // The labels in the row are empty and two blanks. Both count as missing and are
             // replaced by the standard word when the form opens.
             EXPECT_EQ(text(d, IDC_NK_KUECHE_BEZ), "Küche");
             EXPECT_EQ(text(d, IDC_NK_MOEBEL_SUPP), "Möblierung unterdrücken");
             // The same rule applies while editing: blanks are no label. In the next entry the
             // surrounding blanks are cut off, so "  Regal " is stored and shown in the tick box
             // as "Regal".
             eingeben(d, IDC_NK_KUECHE_BEZ, "   ", IDC_NK_ERHALTUNGSAUFWAND);
             EXPECT_EQ(text(d, IDC_NK_KUECHE_BEZ), "Küche");
             eingeben(d, IDC_NK_MOEBEL_BEZ, "  Regal ", IDC_NK_ERHALTUNGSAUFWAND);
             EXPECT_EQ(text(d, IDC_NK_MOEBEL_SUPP), "Regal unterdrücken");
             ok(d);
         },
         "CONCAT(KuecheBezeichnung, '/', MoebelBezeichnung)", "Küche/Regal"},
        {"unfinanced building-period interest is named without decimals",
         "ZinsUndTilgung=1, Fertigstellung='2021-06-01', BauzeitzinsenArt=3, BauzeitzinsenBetrag=1234, "
         "BauzeitzinsenFinanzieren=0",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_TRUE(frei(d, IDC_NK_BAUZEITZINSEN));
             EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_BETRAG), "");
             // The amount field stays empty for interest that is not financed, and the note names
             // the sum instead: 1234 is written as 1.234, with a thousands point and no cents.
             EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_TEXT),
                       "Bauzeitzinsen in Höhe von 1.234 werden nicht finanziert.");
             TestScript::PressKey(d, VK_ESCAPE);
         },
         "BauzeitzinsenBetrag", "1234.00"},
        {"financed building-period interest shows its amount; none gives no note",
         "ZinsUndTilgung=1, Fertigstellung='2021-06-01', BauzeitzinsenArt=3, BauzeitzinsenBetrag=1234, "
         "BauzeitzinsenFinanzieren=1",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_BETRAG), "1.234,00");
             EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_TEXT), "");
             TestScript::PressKey(d, VK_ESCAPE);
         },
         "BauzeitzinsenFinanzieren", "1"},
        {"without an interest start the building-period button is grey", "ZinsUndTilgung=0",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             // The button depends on the property having an interest start; the two cases before
             // have one and this one does not. The stored rows are only looked at here, so the
             // form is left with Escape.
             EXPECT_FALSE(frei(d, IDC_NK_BAUZEITZINSEN));
             EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_TEXT), "");
             TestScript::PressKey(d, VK_ESCAPE);
         },
         "ZinsUndTilgung", "0"},
        {"Enter in a field moves on and leaves the dialog open", "",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             TestScript::Focus(d, IDC_NK_NOTAR_PRZ);
             TestScript::PressKey(d, VK_RETURN);
             EXPECT_TRUE(d.IsWindowVisible());
             CWnd* fokus = CWnd::GetFocus();
             // Compares the underlying windows to see that the focus has left the field. The null
             // check comes first, as there may be no focused window at all.
             EXPECT_TRUE(fokus && fokus->GetWx() != d.GetDlgItem(IDC_NK_NOTAR_PRZ)->GetWx());
             TestScript::PressKey(d, VK_ESCAPE);
         },
         "NotarProzent", "1.500000"},
        {"OK keeps what a handler saved while OK still reads OK", "BereitstFinanzieren=0",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             // This click saves straight away but does not change the caption of OK. The case
             // shows that closing by a button that still reads "OK" leaves the saved 1 in place.
             TestScript::Click(d, IDC_NK_BEREITST);
             EXPECT_EQ(text(d, IDOK), "OK");
             ok(d);
         },
         "BereitstFinanzieren", "1"},
        {"text that is no number stores 0 and shows empty", "KuecheAfAJahre=7",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_EQ(text(d, IDC_NK_KUECHE_JAHRE), "7");
             // A text that cannot be read as a number counts as 0, and this field shows 0 as
             // empty. The stored 7 is therefore overwritten, not kept.
             eingeben(d, IDC_NK_KUECHE_JAHRE, "sieben", IDC_NK_ERHALTUNGSAUFWAND);
             EXPECT_EQ(text(d, IDC_NK_KUECHE_JAHRE), "");
             ok(d);
         },
         "KuecheAfAJahre", "0"},
        {"the rent guarantee: a fee sets the months, unticking mitfinanzieren stores 1",
         "MietgarantieMonate=0",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             EXPECT_EQ(text(d, IDC_NK_MIETGARANTIE_TEXT), "Mietgarantiegebühr");
             // The tick box and the column have opposite meanings: ticked means financed too,
             // while MietgaNichtFinanz holds 1 when it is not. A new property starts ticked, and
             // taking the tick away stores 1.
             EXPECT_TRUE(d.IsDlgButtonChecked(IDC_NK_MIETGARANTIE_FINANZ));
             TestScript::Click(d, IDC_NK_MIETGARANTIE_FINANZ);
             ok(d);
         },
         "MietgaNichtFinanz", "1"},
        {"the subsidy amount sets the amount per m² from the living area", "Denkmalzuschuss=1",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             eingeben(d, IDC_NK_ZUSCHUSS_BETRAG, "4.000", IDC_NK_ERHALTUNGSAUFWAND);
             // 4,000 spread over the 80 m² from the property's base figures gives 50 per m². The
             // amount per m² is what the row is checked for.
             EXPECT_EQ(text(d, IDC_NK_ZUSCHUSS_QM), "50");
             ok(d);
         },
         "DenkmalzuschussProQm", "50.000000"},
        {"without a living area the subsidy per m² becomes 0 and its field empty",
         "Wohnflaeche=0, DenkmalzuschussProQm=10",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             eingeben(d, IDC_NK_ZUSCHUSS_BETRAG, "4.000", IDC_NK_ERHALTUNGSAUFWAND);
             // With an area of 0 there is nothing to divide by. The result is set to 0, so the old
             // 10 per m² does not stay behind.
             EXPECT_EQ(text(d, IDC_NK_ZUSCHUSS_QM), "");
             ok(d);
         },
         "DenkmalzuschussProQm", "0.000000"},
        {"an empty bank-fee label becomes Bankbearbeitungsgebühren", "BankgebBez='Gebühren'",
         [](CImmobilienNebenkostenDlg& d, unsigned) {
             eingeben(d, IDC_NK_BANKGEB_BEZ, "", IDC_NK_ERHALTUNGSAUFWAND);
             EXPECT_EQ(text(d, IDC_NK_BANKGEB_BEZ), "Bankbearbeitungsgebühren");
             ok(d);
         },
         "BankgebBez", "Bankbearbeitungsgebühren"},
    };
    int n = 0;
    for (const Schritt& s : schritte)
    {
        // A new property and loan for every case, so nothing carries over except the company-wide
        // settings. The running number keeps the names apart.
        const unsigned id = objekt(Format("Objekt %d", ++n), s.set);
        darlehen(id, 150000);
        const bool gesehen = nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) { s.aktion(d, id); });
        // EXPECT instead of ASSERT, so a dialog that does not open is reported under its case name
        // and the remaining cases still run.
        EXPECT_TRUE(gesehen) << s.name;
        EXPECT_EQ(spalte(id, s.ausdruck), s.erwartet) << s.name;
    }
}

// The label belongs to the signed-in user and not to the property, so the test reads it from the
// user's settings and then looks for it in a second opening of the form.
TEST_F(ImmoassNebenkostenRoute, TheBrokerLabelIsThePerUserSettingStoredAtOk)
{
    const unsigned id = objekt("Brückenweg");
    darlehen(id, 150000);
    ASSERT_TRUE(nebenkosten(id, [](CImmobilienNebenkostenDlg& d) {
        EXPECT_EQ(text(d, IDC_NK_MAKLER_BEZ), "Maklergebühr");
        // Typed without leaving the field on purpose; moving to OK and clicking it has to be
        // enough to store the label.
        TestScript::Type(d, IDC_NK_MAKLER_BEZ, "Vermittlung");
        ok(d);
    }));
    EXPECT_EQ(CUserVal(m_user).GetText("IMMOASS Maklergebühr-Bezeichnung", ""), "Vermittlung");
    ASSERT_TRUE(nebenkosten(id, [](CImmobilienNebenkostenDlg& d) {
        EXPECT_EQ(text(d, IDC_NK_MAKLER_BEZ), "Vermittlung");
        TestScript::PressKey(d, VK_ESCAPE);
    }));
}

// Collects the labels offered in the rent-guarantee list. The rows below hold one duplicate in
// other letter case, one blank text and one that equals the standard label in capitals; none of
// these may add an entry.
TEST_F(ImmoassNebenkostenRoute, RentGuaranteeLabelsComeFromPropertiesAndOffersOnceEach)
{
    // This property's own label is both an entry of the list and the text shown in it. Its
    // spelling wins over the "mietpool" of the second property.
    const unsigned id = objekt("Uferweg", "MietgarantieText='Mietpool'");
    objekt("Zwei", "MietgarantieText='mietpool'");
    objekt("Drei", "MietgarantieText='  '");
    // One new label and one that repeats the standard word in capitals. The comparison that
    // ignores case has to cover the Ü as well, or a fourth entry would appear.
    exec("INSERT INTO immobilienangebote (Bezeichnung, MietgarantieText) VALUES ('Angebot', 'Garantie A'), "
         "('Angebot 2', 'MIETGARANTIEGEBÜHR')");
    darlehen(id, 150000);
    ASSERT_TRUE(nebenkosten(id, [](CImmobilienNebenkostenDlg& d) {
        auto* combo = dynamic_cast<CComboBox*>(d.GetDlgItem(IDC_NK_MIETGARANTIE_TEXT));
        ASSERT_NE(combo, nullptr);
        std::vector<std::string> eintraege;
        for (int i = 0; i < combo->GetCount(); ++i)
        {
            CString t;
            combo->GetLBText(i, t);
            eintraege.push_back(t.str());
        }
        // The order is checked too: the standard label first, then the properties' labels, then
        // those of the offers.
        EXPECT_EQ(eintraege, (std::vector<std::string>{"Mietgarantiegebühr", "Mietpool", "Garantie A"}));
        EXPECT_EQ(text(d, IDC_NK_MIETGARANTIE_TEXT), "Mietpool");
        TestScript::PressKey(d, VK_ESCAPE);
    }));
}

// The costs list inside the form writes through: rows are in the table as soon as the small dialog
// closes and gone as soon as the question is answered, before OK on the form itself.
TEST_F(ImmoassNebenkostenRoute, ACostRowIsAddedThroughItsDialogAndDeletedAfterTheQuestion)
{
    const unsigned id = objekt("Kostenweg");
    darlehen(id, 150000);
    // Shows the property's costs as "Jahr:Bezeichnung:Betrag" in the order of creation. IFNULL
    // makes "no costs" an empty text.
    const auto kosten = [this, id] {
        return value(
            Format("SELECT IFNULL(GROUP_CONCAT(Jahr, ':', Bezeichnung, ':', Betrag ORDER BY ID), '') FROM "
                   "werbungskosten WHERE IDImmobilie=%u",
                   id));
    };
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        EXPECT_TRUE(frei(d, IDC_NK_WK_HINZUFUEGEN));
        // Editing and deleting need a selected row. The list is still empty, so only adding is
        // possible.
        EXPECT_FALSE(frei(d, IDC_NK_WK_BEARBEITEN));
        EXPECT_FALSE(frei(d, IDC_NK_WK_LOESCHEN));
        TestScript::OnDialog(IDD_WERBUNGSKOSTEN, [](CDialog& w) {
            TestScript::Type(w, IDC_WK_JAHR, "2021");
            TestScript::Type(w, IDC_WK_BEZEICHNUNG, "Fahrtkosten");
            TestScript::Type(w, IDC_WK_BETRAG, "250");
            ok(w);
        });
        TestScript::Click(d, IDC_NK_WK_HINZUFUEGEN);
        EXPECT_EQ(kosten(), "2021:Fahrtkosten:250.00");
        ASSERT_EQ(d.m_ListeWerbungskosten.GetItemCount(), 1);
        EXPECT_EQ(d.m_ListeWerbungskosten.GetFirstSelectedItem(), 0) << "the new row is selected";
        EXPECT_TRUE(frei(d, IDC_NK_WK_LOESCHEN));

        // The row just added is selected, so the deletion can start at once. After Nein it has to
        // be in the table unchanged.
        TestScript::OnMessageBox(IDNO, kFrage);
        TestScript::Click(d, IDC_NK_WK_LOESCHEN);
        EXPECT_EQ(kosten(), "2021:Fahrtkosten:250.00");
        // The selection is made again before the second attempt and the button is waited for, as
        // it follows the selection with a delay.
        d.m_ListeWerbungskosten.UnselectAll();
        d.m_ListeWerbungskosten.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        KV_ASSERT_SOON(frei(d, IDC_NK_WK_LOESCHEN));
        TestScript::OnMessageBox(IDYES, kFrage);
        TestScript::Click(d, IDC_NK_WK_LOESCHEN);
        EXPECT_EQ(kosten(), "");
        EXPECT_EQ(d.m_ListeWerbungskosten.GetItemCount(), 0);
        ok(d);
    }));
}

// The source is deliberately selected together with the target. Copying a property onto itself
// could double its cost rows or change its own values, so both are checked afterwards.
TEST_F(ImmoassNebenkostenRoute, AssigningToASelectionWithThePropertyItselfChangesOnlyTheOthers)
{
    const unsigned id = objekt("Quelle", "NotarProzent=1.5, MaklerProzent=3, Kueche=5000");
    // The target has building-period interest of its own, 999. The question about it is answered
    // with Nein, so this amount has to survive while the other costs are replaced.
    const unsigned andere = objekt("Ziel", "ZinsUndTilgung=1, BauzeitzinsenArt=3, BauzeitzinsenBetrag=999");
    darlehen(id, 150000);
    darlehen(andere, 150000);
    exec(Format(
        "INSERT INTO werbungskosten (IDImmobilie, Jahr, Bezeichnung, Betrag) VALUES (%u, 2021, 'Porto', 12)",
        id));
    std::string quelleNachSpeichern;
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        TestScript::OnDialog(IDD_IMMOBILIEN_SELECT, [&](CDialog& s) {
            // Taken while the selection is open, so a save of the source made before it appeared
            // is not counted as a change. What is compared later is the effect of the assignment
            // alone.
            quelleNachSpeichern = zeilen("immobilien", Format("ID=%u", id));
            auto& auswahl = dynamic_cast<CImmobilienSelectDlg&>(s);
            auswahl.m_Liste.UnselectAll();
            // Selecting by ID adds to the selection, so both rows are selected in the end; the
            // list is emptied first to drop whatever it was opened with.
            auswahl.m_Liste.SelectRowByID(id);
            auswahl.m_Liste.SelectRowByID(andere);
            TestScript::Click(s, IDOK);
        });
        // The question comes up while the assignment button's click is handled, so its answer is
        // registered together with the selection's handler before that click.
        TestScript::OnMessageBox(IDNO, "Sollen die Bauzeitzinsen auch zugewiesen werden?");
        TestScript::Click(d, IDC_NK_ZUWEISEN);
        ok(d);
    }));
    EXPECT_EQ(zeilen("immobilien", Format("ID=%u", id)), quelleNachSpeichern)
        << "the property itself is unchanged";
    EXPECT_EQ(spalte(andere, "CONCAT_WS(':', NotarProzent, MaklerProzent, Kueche, BauzeitzinsenBetrag)"),
              "1.500000:3.000000:5000.00:999.00")
        << "the other gets the incidental costs but not the building-period interest";
    EXPECT_EQ(count("werbungskosten", Format("IDImmobilie=%u AND Bezeichnung='Porto'", andere)), 1);
    // Still the one row: had the source been treated as a target too, its "Porto" would be there
    // twice or would have been replaced.
    EXPECT_EQ(count("werbungskosten", Format("IDImmobilie=%u", id)), 1);
}

// ---- the purchase-contract data

TEST_F(ImmoassNebenkostenRoute, ThePurchaseContractDataAreSavedByOkAndHandedToASelection)
{
    // Source and target differ in share and date, the two values an assignment must not hand on.
    // The third property is never selected and shows that nothing else is touched.
    const unsigned id = objekt("Vertrag", "Miteigentumsanteil='12/1000', Notar='2021-04-09'");
    const unsigned andere = objekt("Anderes", "Miteigentumsanteil='7/1000', Notar=NULL, Grundbuch='Alt'");
    const unsigned dritte = objekt("Drittes");
    // The agent's address is one setting for the whole company, not a column of the property, so
    // it appears in this dialog for whichever property is open.
    CGlobal(0).Set("IMMOASS Vermittlungsauftrag Vermittleranschrift", std::string("Makler Nord, Kiel"));
    // Puts the contract data into one text. A date that is NULL or zero becomes "-": this makes
    // the two kinds of empty date equal and keeps CONCAT_WS from dropping the part.
    const auto kv = [this](unsigned o) {
        return spalte(
            o, "CONCAT_WS('|', Nutzflaeche, Grundbuch, Blatt, Flur, Flurstueck, NotarPerson, Notariat, "
               "Finanzierungszusage, Miteigentumsanteil, IF(IFNULL(Notar, 0)=0, '-', Notar))");
    };
    // Opens the contract dialog for a property from the view. An ASSERT in here leaves just this
    // lambda, and the test goes on with its next line.
    const auto kaufvertrag = [&](unsigned o, std::function<void(CDialog&)> aktion) {
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(o));
        KV_ASSERT_SOON(frei(*v, IDC_IA_KAUFVERTRAGSDATEN));
        bool gesehen = false;
        TestScript::OnDialog(IDD_KAUFVERTRAGSDATEN, [&](CDialog& d) {
            gesehen = true;
            aktion(d);
        });
        TestScript::Click(*v, IDC_IA_KAUFVERTRAGSDATEN);
        KV_EXPECT_SOON(gesehen);
        // After the dialog the same property has to be selected in the list. With no selection the
        // row index is negative; 0 is used then, which matches no property and lets the check
        // fail.
        EXPECT_EQ(v->m_ListeImmobilien.GetFirstSelectedItem() >= 0
                      ? v->m_ListeImmobilien.GetRowID(v->m_ListeImmobilien.GetFirstSelectedItem())
                      : 0u,
                  o);
    };
    // OK saves without a change; the empty date stays empty.
    const std::string dritteVorher = kv(dritte);
    // The row must read exactly as before. An empty date field is the delicate part, since saving
    // it must not produce some other date.
    kaufvertrag(dritte, [](CDialog& d) {
        EXPECT_EQ(d.GetWx()->GetLabel().utf8_string(),
                  "Kaufvertrags- / Vermittlungsauftragsdaten bearbeiten");
        EXPECT_EQ(text(d, IDC_KV_DATUM), "");
        EXPECT_EQ(text(d, IDC_KV_BEAUFTRAGTER), "Makler Nord, Kiel");
        ok(d);
    });
    EXPECT_EQ(kv(dritte), dritteVorher);

    kaufvertrag(id, [&](CDialog& d) {
        EXPECT_EQ(text(d, IDC_KV_DATUM), "09.04.2021");
        EXPECT_EQ(text(d, IDC_KV_MITEIGENTUM), "12/1000");
        // Enter in a field moves on.
        TestScript::Focus(d, IDC_KV_GRUNDBUCH);
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(d.IsWindowVisible());
        TestScript::Type(d, IDC_KV_NUTZFLAECHE, "75,5");
        TestScript::Type(d, IDC_KV_GRUNDBUCH, "Kiel");
        TestScript::Type(d, IDC_KV_BLATT, "4711");
        TestScript::Type(d, IDC_KV_FLUR, "3");
        TestScript::Type(d, IDC_KV_FLURSTUECK, "12/4");
        TestScript::Type(d, IDC_KV_NOTARIAT, "Notariat Süd");
        TestScript::Type(d, IDC_KV_NOTAR, "Dr. Meier");
        TestScript::Type(d, IDC_KV_FINANZIERUNGSZUSAGE, "liegt vor");
        TestScript::Type(d, IDC_KV_BEAUFTRAGTER, "Makler Süd, Ulm");
        TestScript::OnDialog(IDD_IMMOBILIEN_SELECT, [&](CDialog& s) {
            auto& auswahl = dynamic_cast<CImmobilienSelectDlg&>(s);
            auswahl.m_Liste.UnselectAll();
            auswahl.m_Liste.SelectRowByID(id);
            auswahl.m_Liste.SelectRowByID(andere);
            TestScript::Click(s, IDOK);
        });
        // The assignment saves the typed values to the source first and then hands them on.
        // Abbrechen afterwards therefore finds nothing left to undo, and the source is expected
        // with the new values below.
        TestScript::Click(d, IDC_KV_ZUWEISEN);
        // What the assignment saved stays after Abbrechen.
        TestScript::Click(d, IDCANCEL);
    });
    // The typed 75,5 comes back as 75.50. Person and office are two columns, with the person first
    // in this text although the office was typed first.
    EXPECT_EQ(kv(id), "75.50|Kiel|4711|3|12/4|Dr. Meier|Notariat Süd|liegt vor|12/1000|2021-04-09");
    EXPECT_EQ(kv(andere), "75.50|Kiel|4711|3|12/4|Dr. Meier|Notariat Süd|liegt vor|7/1000|-")
        << "share and date stay";
    EXPECT_EQ(kv(dritte), dritteVorher) << "not selected";
    EXPECT_EQ(CGlobal(0).GetText("IMMOASS Vermittlungsauftrag Vermittleranschrift", ""), "Makler Süd, Ulm");

    // The agent is the company's: another property shows the new text.
    kaufvertrag(dritte, [](CDialog& d) {
        EXPECT_EQ(text(d, IDC_KV_BEAUFTRAGTER), "Makler Süd, Ulm");
        // Day, month, year as typed; the 01.02.2022 has to arrive as the first of February and not
        // as the second of January.
        TestScript::Type(d, IDC_KV_DATUM, "01.02.2022");
        ok(d);
    });
    EXPECT_EQ(spalte(dritte, "Notar"), "2022-02-01");
}

// Another desk works on the property, on a connection of its own, while its purchase-contract
// data are open here: OK writes only the fields this desk changed, over what the dialog showed.
TEST_F(ImmoassNebenkostenRoute, ThePurchaseContractDataKeepAnotherDesksWorkOnTheProperty)
{
    // Connects to the same database separately, so its writes look to the dialog like those of
    // another workplace.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    // One thing the other desk does while the dialog is open, and what follows when this desk
    // enters "Kiel" and presses OK. The last two fields hold the final row and the message, if
    // there is one.
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        bool bleibt;         // the dialog stays open after OK, showing the other desk's land register
        const char* zeile;   // Bezeichnung|Grundbuch|Blatt at the end; empty: the row is gone
        const char* meldung; // the start of the one message, or none
    } const faelle[] = {
        {"the other desk renamed the property",
         [](CImmobilie& b) {
             b.Bezeichnung = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         false, "Umbenannt|Kiel|7", nullptr},
        {"the other desk stored its own land register",
         [](CImmobilie& b) {
             b.Grundbuch = "Lübeck";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         true, "Vertrag|Lübeck|7", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the property", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, false, "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned id = objekt("Vertrag", "Grundbuch='Alt', Blatt='7'");
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
        KV_ASSERT_SOON(frei(*v, IDC_IA_KAUFVERTRAGSDATEN));
        // The list of shown messages grows through the whole test. The number before the case is
        // the base for counting how many this case adds.
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        // Registered just for the cases that expect a message; the count at the end catches one
        // that comes up without being expected.
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        bool gesehen = false;
        TestScript::OnDialog(IDD_KAUFVERTRAGSDATEN, [&](CDialog& d) {
            gesehen = true;
            CImmobilie b;
            // The other desk reads and writes after the dialog here has loaded its data. Both
            // sides start from "Alt", and the dialog does not yet know of the change when OK is
            // pressed.
            ASSERT_TRUE(zweiter.Lesen(b, id));
            f.anderer(b);
            // This is the one field changed here. If the other desk renamed the property, both
            // changes fit together and give "Umbenannt|Kiel|7"; if it changed the land register
            // too, the two collide and OK is refused.
            TestScript::Type(d, IDC_KV_GRUNDBUCH, "Kiel");
            ok(d);
            EXPECT_EQ(d.IsEnded(), !f.bleibt);
            if (f.bleibt)
            {
                // After the refusal the dialog shows the value stored by the other desk, so the
                // user sees what it collided with. Abbrechen then leaves that value alone.
                EXPECT_EQ(text(d, IDC_KV_GRUNDBUCH), "Lübeck");
                TestScript::Click(d, IDCANCEL);
            }
        });
        TestScript::Click(*v, IDC_IA_KAUFVERTRAGSDATEN);
        KV_EXPECT_SOON(gesehen);
        // A deleted property has no row to read, so its existence is checked first and a missing
        // row stands as an empty text.
        EXPECT_EQ(count("immobilien", Format("ID=%u", id)) ? spalte(id, "CONCAT_WS('|', Bezeichnung, Grundbuch, Blatt)")
                                                           : std::string(),
                  f.zeile);
        const std::vector<CString> texte = TestScript::MessageBoxTexts();
        // Has to stop on a mismatch, because the next lines read the message at this position.
        ASSERT_EQ(texte.size(), meldungen + (f.meldung ? 1 : 0));
        if (f.meldung)
        {
            // A search limited to position 0 gives 0 exactly if the message starts with the
            // expected text; the rest of the wording is left open.
            EXPECT_EQ(texte[meldungen].str().rfind(f.meldung, 0), 0u) << texte[meldungen].str();
        }
    }
}

// ---- new units

TEST_F(ImmoassNebenkostenRoute, NewUnitsAreNamedInTheSourcesPatternAndScaledUnitByUnit)
{
    // The new units get 60 of these 80 m² and 150,000 of the 200,000, so the factor is 0.75 by
    // area and by price alike. Of the 160 ground rent 120 remain, of the 800 interest 600.
    const unsigned quelle = objekt("Projekt", "Einheit='WE 07', Erbpachtzinsen=160, BauzeitzinsenBetrag=800");
    // One year of rent with values that are treated differently when copied: the rent of 800 is
    // scaled to 600, the index of 2 is taken as it is, and the 50 for own use becomes 0 in the new
    // units.
    exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt, IndexProzent, Objekt_Selbstgenutzt) VALUES "
                "(%u, 2021, 800, 2, 50)",
                quelle));
    exec(Format(
        "INSERT INTO werbungskosten (IDImmobilie, Jahr, Bezeichnung, Betrag) VALUES (%u, 2021, 'Porto', 400)",
        quelle));
    // The three tables an assignment of new units writes to, each in full, so that units, rents or
    // costs left over after a cancel would show.
    const auto alles = [this] {
        return zeilen("immobilien", "1") + "\n" + zeilen("mieten", "1") + "\n" +
               zeilen("werbungskosten", "1");
    };
    const auto oeffnenUndAnlegen = [&](std::function<void(CImmobilienKopierenDlg&)> aktion) {
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(quelle));
        KV_ASSERT_SOON(frei(*v, IDC_IA_NEUE_EINHEITEN));
        bool gesehen = false;
        TestScript::OnDialog(IDD_IMMOBILIEN_KOPIEREN, [&](CDialog& d) {
            gesehen = true;
            aktion(dynamic_cast<CImmobilienKopierenDlg&>(d));
        });
        TestScript::Click(*v, IDC_IA_NEUE_EINHEITEN);
        KV_EXPECT_SOON(gesehen);
    };
    // Fills in one unit and moves on. The choice of how costs are copied has to come first and the
    // price last, because leaving the price finishes the unit and loads the next one.
    const auto einheit = [](CImmobilienKopierenDlg& d, int radio, const char* flaeche, const char* preis) {
        EXPECT_TRUE(frei(d, IDC_IK_FLAECHE));
        TestScript::Click(d, radio);
        eingeben(d, IDC_IK_FLAECHE, flaeche, IDC_IK_PREIS);
        eingeben(d, IDC_IK_PREIS, preis, IDC_IK_FLAECHE);
    };

    // Cancel after creating and stepping units leaves every table as it was.
    const std::string vorher = alles();
    oeffnenUndAnlegen([&](CImmobilienKopierenDlg& d) {
        EXPECT_EQ(d.GetWx()->GetLabel().utf8_string(), "Neue Einheiten anlegen");
        // The source is called "WE 07", so the proposed first number is 7 + 1 = 8.
        EXPECT_EQ(text(d, IDC_IK_START), "8");
        EXPECT_EQ(text(d, IDC_IK_ANZAHL), "1");
        // Area and price belong to a new unit. Until units have been created there is none to fill
        // in.
        EXPECT_FALSE(frei(d, IDC_IK_FLAECHE));
        TestScript::Type(d, IDC_IK_ANZAHL, "2");
        TestScript::Click(d, IDC_IK_ANLEGEN);
        // Units can be created once per opening: afterwards neither the number nor the button can
        // be used again.
        EXPECT_FALSE(frei(d, IDC_IK_ANLEGEN));
        EXPECT_FALSE(frei(d, IDC_IK_ANZAHL));
        // The source is listed together with the two new units.
        EXPECT_EQ(d.m_Liste.GetItemCount(), 3);
        einheit(d, IDC_IK_WK_GLEICH, "60", "150.000");
        // The source's rent and that of the first unit. The second unit has been created but not
        // yet stepped, so it has no rents so far.
        EXPECT_EQ(count("mieten", "1"), 2);
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(alles(), vorher);

    oeffnenUndAnlegen([&](CImmobilienKopierenDlg& d) {
        TestScript::Type(d, IDC_IK_ANZAHL, "3");
        TestScript::Click(d, IDC_IK_ANLEGEN);
        ASSERT_EQ(d.m_Liste.GetItemCount(), 4);
        // The source row cannot be stepped: its area and price stay closed.
        d.m_Liste.UnselectAll();
        d.m_Liste.SelectRowByID(quelle);
        KV_ASSERT_EQ_SOON(d.m_Immobilie.ID, quelle);
        EXPECT_FALSE(frei(d, IDC_IK_FLAECHE));
        EXPECT_FALSE(frei(d, IDC_IK_PREIS));
        d.m_Liste.UnselectAll();
        // Back to the first new unit, since selecting the source moved the dialog away from it.
        d.m_Liste.SelectRowByID(d.m_nErsteID);
        KV_ASSERT_EQ_SOON(d.m_Immobilie.ID, d.m_nErsteID);
        einheit(d, IDC_IK_WK_FLAECHE, "60", "150.000");
        // The new units have consecutive IDs, which is how the test recognises the next one.
        EXPECT_EQ(d.m_Immobilie.ID, d.m_nErsteID + 1) << "leaving the price goes on to the next unit";
        einheit(d, IDC_IK_WK_PREIS, "60", "150.000");
        einheit(d, IDC_IK_WK_KEINE, "60", "150.000");
        ok(d);
    });
    // The copies carry the source's name, so they are found by it with the source itself left out.
    // The second form has the table prefix, because ID would be ambiguous in the joins below.
    const std::string neu = Format("Bezeichnung='Projekt' AND ID<>%u", quelle);
    const std::string neuI = Format("I.Bezeichnung='Projekt' AND I.ID<>%u", quelle);
    // The numbers keep the two digits of "WE 07", and 9 goes on to 10 without an extra zero.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Einheit ORDER BY ID) FROM immobilien WHERE " + neu),
              "WE 08,WE 09,WE 10");
    // DISTINCT folds equal rows into one, so a single line in the result means that the three
    // units agree in all five values.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(':', Wohnflaeche, KpGrund, KpNeubau, "
                    "BauzeitzinsenBetrag, "
                    "Erbpachtzinsen)) FROM immobilien WHERE " +
                    neu),
              "60.00:15000.00:135000.00:600.00:120.00")
        << "three quarters of every part, the ground rent by area";
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT_WS(':', M.Jahr, M.Objekt, M.IndexProzent, "
                    "M.Objekt_Selbstgenutzt) ORDER "
                    "BY M.ID) FROM mieten M JOIN immobilien I ON I.ID=M.IDImmobilie WHERE " +
                    neuI),
              "2021:600.00:2.00:0.00,2021:600.00:2.00:0.00,2021:600.00:2.00:0.00");
    // 400 × 0.75 = 300 for the unit scaled by area and for the one scaled by price. "WE 10" was
    // set to take no costs and is missing from the result.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT_WS(':', I.Einheit, W.Bezeichnung, W.Betrag) ORDER BY W.ID) FROM "
              "werbungskosten W JOIN immobilien I ON I.ID=W.IDImmobilie WHERE " +
              neuI),
        "WE 08:Porto:300.00,WE 09:Porto:300.00")
        << "three quarters in both proportional modes, none for nicht anlegen";
    EXPECT_EQ(count("werbungskosten", Format("IDImmobilie=%u", quelle)), 1) << "the source keeps its costs";
    EXPECT_EQ(count("mieten", Format("IDImmobilie=%u", quelle)), 1);
}

TEST_F(ImmoassNebenkostenRoute, NewUnitNumbersFollowTheSourcesNameAndAnAreaOfZeroCopiesRentsUnscaled)
{
    // The source's unit name, the first number the dialog proposes for it and the resulting name
    // of the first new unit.
    struct Fall
    {
        const char* einheit;
        const char* start;
        const char* neu;
    } const faelle[] = {
        {"12", "13", "13"}, {"Penthouse", "1", "Penthouse1"}, {"Haus 3 links", "4", "Haus 4 links"}};
    // A plain number counts on. A name without a number starts at 1, which is put at the end. A
    // number inside a name is replaced where it stands, and the text after it is kept.
    for (const Fall& f : faelle)
    {
        // With a source area of 0 no factor can be worked out from the new area. The rent of 700
        // has to be copied in full then, neither dropped nor set to 0.
        const unsigned quelle = objekt(f.einheit, Format("Einheit='%s', Wohnflaeche=0", f.einheit));
        exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt) VALUES (%u, 2021, 700)", quelle));
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(quelle));
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, quelle);
        unsigned erste = 0;
        TestScript::OnDialog(IDD_IMMOBILIEN_KOPIEREN, [&](CDialog& dlg) {
            auto& d = dynamic_cast<CImmobilienKopierenDlg&>(dlg);
            EXPECT_EQ(text(d, IDC_IK_START), f.start) << f.einheit;
            // The number of units is left at the proposed value, so one unit is created.
            TestScript::Click(d, IDC_IK_ANLEGEN);
            // Kept for the checks after the dialog has closed. The 0 set before also serves as the
            // sign that the handler has not run.
            erste = d.m_nErsteID;
            eingeben(d, IDC_IK_FLAECHE, "50", IDC_IK_PREIS);
            ok(d);
        });
        TestScript::Click(*v, IDC_IA_NEUE_EINHEITEN);
        KV_ASSERT_SOON(erste != 0u) << f.einheit;
        EXPECT_EQ(spalte(erste, "Einheit"), f.neu) << f.einheit;
        EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(Objekt) FROM mieten WHERE IDImmobilie=%u", erste)),
                  "700.00")
            << f.einheit << ": no source area to scale by";
    }
}

// Another desk works on a new unit, on a connection of its own, while this desk steps it: the
// step writes only the columns it scales, over what this desk read; a refused step is told and
// leaves the unit's rents as they were; a unit deleted meanwhile gets no rents or costs.
TEST_F(ImmoassNebenkostenRoute, AUnitStepKeepsAnotherDesksWorkAndARefusedStepCopiesNoRentsOrCosts)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    // Null and empty text mean different things in these fields: null leaves a check out, an empty
    // text is an expected result, namely no row or no rents.
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        const char* einheit;   // Bezeichnung|Wohnflaeche of the unit at the end; empty: gone
        const char* angezeigt; // the area the dialog shows after the step
        const char* mieten;    // the unit's rents right after the step; empty: none; nullptr: not checked
        const char* meldung;   // the start of the one message shown here, or none
        bool zuerst = false;   // the other desk works before this desk's first step
    } const faelle[] = {
        {"the other desk renamed the unit",
         [](CImmobilie& b) {
             b.Bezeichnung = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Umbenannt|60.00", "60,00", "600.00", nullptr},
        {"the other desk stored its own area",
         [](CImmobilie& b) {
             b.Wohnflaeche = 70;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Projekt|70.00", "70,00", nullptr, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the unit after the first step", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); },
         "", nullptr, nullptr, "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
        {"the other desk deleted the unit before the first step", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); },
         "", nullptr, "", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht", true},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned quelle = objekt("Projekt", "Einheit='WE 07'");
        exec(Format("INSERT INTO mieten (IDImmobilie, Jahr, Objekt) VALUES (%u, 2021, 800)", quelle));
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(quelle));
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, quelle);
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        unsigned einheit = 0;
        TestScript::OnDialog(IDD_IMMOBILIEN_KOPIEREN, [&](CDialog& dlg) {
            auto& d = dynamic_cast<CImmobilienKopierenDlg&>(dlg);
            TestScript::Click(d, IDC_IK_ANLEGEN);
            // The other desk's work has to hit a unit this desk has already loaded. Otherwise the
            // dialog would simply read the changed row and there would be no conflict.
            KV_ASSERT_SOON(d.m_nErsteID != 0u && d.m_Immobilie.ID == d.m_nErsteID);
            einheit = d.m_nErsteID;
            if (f.meldung)
                TestScript::OnMessageBox(IDOK, f.meldung);
            CImmobilie b;
            // Read before the first step, in the state in which the unit was created. In three of
            // the cases this older copy is written back after that step, so it has to go through
            // UpdateChanged or Delete and not overwrite the whole row.
            ASSERT_TRUE(zweiter.Lesen(b, einheit));
            // The first leave steps the unit as created.
            if (f.zuerst)
                f.anderer(b);
            // Choosing a mode moves the focus away and triggers the first step. A deletion made
            // before this click is met here, one made after it on leaving the area field.
            TestScript::Click(d, IDC_IK_WK_KEINE);
            if (!f.zuerst)
                f.anderer(b);
            // This step scales to 60 m². For the renamed unit that gives a rent of 800 × 60 / 80 =
            // 600, and the new name stays. If the other desk stored 70 m², the step is refused and
            // the field shows 70.
            eingeben(d, IDC_IK_FLAECHE, "60", IDC_IK_WK_KEINE);
            if (f.angezeigt)
            {
                EXPECT_EQ(text(d, IDC_IK_FLAECHE), f.angezeigt);
            }
            if (f.mieten)
            {
                // SUM over no rows is NULL, made an empty text here, so "no rents" can be told
                // from rents that add up to 0.
                EXPECT_EQ(value(Format("SELECT IFNULL(SUM(Objekt), '') FROM mieten WHERE IDImmobilie=%u", einheit)),
                          f.mieten);
            }
            ok(d);
        });
        TestScript::Click(*v, IDC_IA_NEUE_EINHEITEN);
        KV_ASSERT_SOON(einheit != 0u);
        EXPECT_EQ(count("immobilien", Format("ID=%u", einheit))
                      ? spalte(einheit, "CONCAT_WS('|', Bezeichnung, Wohnflaeche)")
                      : std::string(),
                  f.einheit);
        // Exactly one message in the refused cases and none for the renamed unit. A deleted unit
        // must not be reported a second time when OK is pressed.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (f.meldung ? 1 : 0));
    }
}

// The interest dialog on top of the form saves for itself. The test sets its OK against Abbrechen
// of the form and finds that each undoes only its own work.
TEST_F(ImmoassNebenkostenRoute, TheBuildingPeriodInterestButtonOpensItsDialogWhoseOkTheFormShowsAndKeeps)
{
    const unsigned id =
        objekt("Bauzeit", "ZinsUndTilgung=1, Fertigstellung='2021-06-01', BauzeitzinsenArt=3, "
                          "BauzeitzinsenBetrag=1234, BauzeitzinsenFinanzieren=0");
    darlehen(id, 150000);
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        ASSERT_TRUE(frei(d, IDC_NK_BAUZEITZINSEN));
        // Abbrechen there leaves the note.
        TestScript::OnDialog(IDD_BAUZEITZINSEN, [](CDialog& b) {
            TestScript::Click(b, IDC_BZ_FINANZIEREN);
            TestScript::Click(b, IDCANCEL);
        });
        TestScript::Click(d, IDC_NK_BAUZEITZINSEN);
        EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_TEXT),
                  "Bauzeitzinsen in Höhe von 1.234 werden nicht finanziert.");
        // The tick was set in the dialog, but Abbrechen there must leave the row as it was.
        EXPECT_EQ(spalte(id, "BauzeitzinsenFinanzieren"), "0");
        // OK there: the form shows the financed amount at once.
        TestScript::OnDialog(IDD_BAUZEITZINSEN, [](CDialog& b) {
            TestScript::Click(b, IDC_BZ_FINANZIEREN);
            ok(b);
        });
        TestScript::Click(d, IDC_NK_BAUZEITZINSEN);
        EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_TEXT), "");
        EXPECT_EQ(text(d, IDC_NK_BAUZEITZINSEN_BETRAG), "1.234,00");
        // A change made in the form after the interest was stored. Abbrechen has to take this one
        // back without returning to the state from before the interest dialog.
        eingeben(d, IDC_NK_KUECHE, "3.000", IDC_NK_ERHALTUNGSAUFWAND);
        TestScript::Click(d, IDCANCEL);
    }));
    EXPECT_EQ(spalte(id, "CONCAT_WS(':', BauzeitzinsenFinanzieren, Kueche)"), "1:0.00")
        << "what the building-period dialog kept stays; the kitchen typed here goes";
}

TEST_F(ImmoassNebenkostenRoute, TheArrowsOfTheDueYearStoreTheYearTheyShow)
{
    const unsigned id = objekt("Pfeile", "MietgarantieJahr=2022");
    darlehen(id, 150000);
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        EXPECT_EQ(text(d, IDC_NK_MIETGARANTIE_JAHR), "2022");
        // The arrows are looked at through the underlying wx control, because their range and
        // event are needed here.
        auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(IDC_NK_MIETGARANTIE_JAHR_SPIN)->GetWx());
        ASSERT_NE(spin, nullptr);
        // The range follows from the purchase on 2020-03-01 set by the fixture: 2020 to 2020 + 15
        // = 2035.
        EXPECT_EQ(spin->GetMin(), 2020) << "from the purchase year";
        EXPECT_EQ(spin->GetMax(), 2035) << "to 15 years later";
        spin->SetValue(2023);
        // The event an arrow click would raise is built by hand and carries the new position.
        // ProcessEvent runs the handler before it returns, so the row can be read in the next
        // line.
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        e.SetEventObject(spin);
        e.SetPosition(2023);
        spin->GetEventHandler()->ProcessEvent(e);
        EXPECT_EQ(spalte(id, "MietgarantieJahr"), "2023");
        ok(d);
    }));
    EXPECT_EQ(spalte(id, "MietgarantieJahr"), "2023");
}

// The counterpart to the test that answers this question with Nein: with Ja the kind of interest
// and its amount of 555 go to the target as well. The target has no interest of its own here.
TEST_F(ImmoassNebenkostenRoute, AssigningWithTheBuildingPeriodInterestAlsoHandsItOn)
{
    const unsigned id = objekt("Quelle", "NotarProzent=2, ZinsUndTilgung=1, Fertigstellung='2021-06-01', "
                                         "BauzeitzinsenArt=3, BauzeitzinsenBetrag=555");
    const unsigned andere = objekt("Ziel");
    darlehen(id, 150000);
    darlehen(andere, 150000);
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        TestScript::OnDialog(IDD_IMMOBILIEN_SELECT, [&](CDialog& s) {
            auto& auswahl = dynamic_cast<CImmobilienSelectDlg&>(s);
            auswahl.m_Liste.UnselectAll();
            auswahl.m_Liste.SelectRowByID(andere);
            TestScript::Click(s, IDOK);
        });
        TestScript::OnMessageBox(IDYES, "Sollen die Bauzeitzinsen auch zugewiesen werden?");
        TestScript::Click(d, IDC_NK_ZUWEISEN);
        ok(d);
    }));
    EXPECT_EQ(spalte(andere, "CONCAT_WS(':', NotarProzent, BauzeitzinsenArt, BauzeitzinsenBetrag)"),
              "2.000000:3:555.00");
}

// The right is checked in two places: the field is grey, and a text that gets into it anyway is
// not saved. The property's own data can still be changed.
TEST_F(ImmoassNebenkostenRoute, AUserWithoutMaximumRightsSeesTheCompanysAgentButCannotChangeIt)
{
    const unsigned id = objekt("Rechte");
    // Written while the administrator is still signed in, before the change of user below.
    CGlobal(0).Set("IMMOASS Vermittlungsauftrag Vermittleranschrift", std::string("Makler Nord"));
    CUser carl;
    carl.Name = "carl";
    carl.SetPassword("carl-Pass1");
    carl.Rights = 1;
    ASSERT_NE(carl.QuickInsert(), 0u);
    // The view is opened after the change, so it and its dialog work with carl's rights.
    ASSERT_TRUE(CKvApp::SetUser("carl"));
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
    bool gesehen = false;
    TestScript::OnDialog(IDD_KAUFVERTRAGSDATEN, [&](CDialog& d) {
        gesehen = true;
        EXPECT_EQ(text(d, IDC_KV_BEAUFTRAGTER), "Makler Nord");
        EXPECT_FALSE(frei(d, IDC_KV_BEAUFTRAGTER));
        // Sets the text past the locked field, which typing could not do. OK then has a changed
        // text before it and must still not store it.
        d.GetDlgItem(IDC_KV_BEAUFTRAGTER)->SetWindowText("Makler Süd");
        TestScript::Type(d, IDC_KV_BLATT, "9");
        ok(d);
    });
    TestScript::Click(*v, IDC_IA_KAUFVERTRAGSDATEN);
    KV_EXPECT_SOON(gesehen);
    // The same OK that leaves the agent alone has to save the sheet number, so the missing right
    // does not block the whole dialog.
    EXPECT_EQ(spalte(id, "Blatt"), "9");
    EXPECT_EQ(CGlobal(0).GetText("IMMOASS Vermittlungsauftrag Vermittleranschrift", ""), "Makler Nord");
}

// The database connection is cut between two saves. What Abbrechen needs must not depend on the
// server session: an open transaction, for example, would be rolled back with the connection and
// the first save would be lost.
TEST_F(ImmoassNebenkostenRoute,
       AfterADroppedConnectionTheNextSaveWritesAndAbbrechenStillTakesPropertyAndLoanBack)
{
    const unsigned id = objekt("Verbindung", "MaklerProzent=3");
    const unsigned loan = darlehen(id, 150000);
    const auto alles = [this, id, loan] {
        return zeilen("immobilien", Format("ID=%u", id)) + "\n" + zeilen("darlehen", Format("ID=%u", loan));
    };
    const std::string vorher = alles();
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        eingeben(d, IDC_NK_KUECHE, "2.000", IDC_NK_ERHALTUNGSAUFWAND);
        ASSERT_EQ(spalte(id, "Kueche"), "2000.00");
        // The connection ends itself: its own ID is put into the statement that is sent over it.
        // The next save is then the first to meet the broken connection.
        exec("KILL CONNECTION " + std::to_string(mysql_thread_id(g_pDatenbank->m_pMySQL)));
        eingeben(d, IDC_NK_MAKLER_PRZ, "4", IDC_NK_ERHALTUNGSAUFWAND);
        EXPECT_EQ(text(d, IDC_NK_MAKLER_PRZ), "4") << "the typed value stays";
        // The kitchen's 2,000 from before the break and the broker's 4 % from after it are both
        // stored, so neither save was lost.
        EXPECT_EQ(spalte(id, "CONCAT_WS('/', Kueche, MaklerProzent)"), "2000.00/4.000000");
        TestScript::Click(d, IDCANCEL);
    }));
    // Covers the loan as well, which the changed costs may have moved. Both rows have to be back
    // at their state from before the dialog.
    EXPECT_EQ(alles(), vorher);
}

// An empty selection confirmed with OK is a valid answer and must not be taken as "all".
TEST_F(ImmoassNebenkostenRoute, AssigningToAnEmptySelectionChangesNothing)
{
    const unsigned id = objekt("Quelle", "NotarProzent=2");
    const unsigned andere = objekt("Ziel");
    darlehen(id, 150000);
    // The costs are read from the whole table, so a row written under any property would show.
    const std::string vorher = zeilen("immobilien", Format("ID=%u", andere)) + zeilen("werbungskosten", "1");
    ASSERT_TRUE(nebenkosten(id, [&](CImmobilienNebenkostenDlg& d) {
        TestScript::OnDialog(IDD_IMMOBILIEN_SELECT, [&](CDialog& s) {
            dynamic_cast<CImmobilienSelectDlg&>(s).m_Liste.UnselectAll();
            TestScript::Click(s, IDOK);
        });
        TestScript::OnMessageBox(IDYES, "Sollen die Bauzeitzinsen auch zugewiesen werden?");
        TestScript::Click(d, IDC_NK_ZUWEISEN);
        // No message came up earlier in this test, so the total can be compared with 1 directly.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u) << "only the question";
        ok(d);
    }));
    EXPECT_EQ(zeilen("immobilien", Format("ID=%u", andere)) + zeilen("werbungskosten", "1"), vorher);
}
