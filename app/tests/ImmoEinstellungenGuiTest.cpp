// The assistant's page of the settings window, reached from korvdesk's menu: what a fresh
// database shows, what each control writes and when, what Cancel takes back, the question that
// sets the rent-guarantee note of every property, and what a user below the maximum rights may do.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/ImmoEinstellungenRes.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmobilienEinstellungenDlg.h"
#include "immoass/view/ImmobilienRAPDlg.h"
#include "immoass/view/ImmoZusatzRes.h"
#include "family/kvdata/windows/User.h"
#include "shell/EinstellungenDlg.h"
#include "shell/MainFrameRes.h"

#include "KorvdeskAppFixture.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinbutt.h>

#include <functional>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Drives the assistant's page of the settings sheet as a user would and compares what the controls
// show with the rows stored in the database. openPage opens the sheet, brings the page to the
// front and hands both to the test's action, which works the controls and then ends the sheet. The
// stored side is read by company, user and rows straight from the tables global and userval, so a
// write counts only once it has reached the database. Values seeded by a test must be stored
// before openPage, because the page takes them over when it opens.
class ImmoEinstellungen : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, not from this
        // one. Without this check the lines below would go on with an application that never
        // started.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests that write company values need a user with full rights; the controls for them
        // are disabled for a lesser user, as the test with carl shows.
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
    }
    // Runs the sheet from "&?" > "&Einstellungen..." with the assistant's page shown; the action
    // must close the sheet.
    void openPage(std::function<void(CEinstellungenDlg&, CImmobilienEinstellungenDlg&)> action)
    {
        bool opened = false;
        // The handler has to be registered before the command is sent, since it runs while the
        // sheet is open. It holds opened and action by reference, which works because both outlive
        // the sendCommand call below.
        TestScript::OnDialog<CEinstellungenDlg>([&](CEinstellungenDlg& sheet) {
            opened = true;
            auto* book = dynamic_cast<wxNotebook*>(sheet.GetTabControl()->GetWx());
            ASSERT_NE(book, nullptr);
            ASSERT_GE(book->GetPageCount(), 3u);
            EXPECT_EQ(book->GetPageText(0), wxString("Adressverwaltung"));
            EXPECT_EQ(book->GetPageText(1), wxString("Immobilienassistent")) << "second, after the address page";
            auto* page = dynamic_cast<CImmobilienEinstellungenDlg*>(sheet.m_pImmobilienEinstellungen.get());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(sheet.GetPage(1), page);
            // Selecting the tab in the notebook must also make the page the sheet's active one;
            // the action starts only after that is confirmed.
            book->SetSelection(1);
            ASSERT_EQ(sheet.GetActivePage(), page);
            action(sheet, *page);
        });
        sendCommand(ID_EINSTELLUNGEN);
        // Catches the case where the sheet never appeared. The expectations in the handler would
        // then not have run at all, and the test would otherwise pass without having checked
        // anything.
        EXPECT_TRUE(opened);
    }
    // The column goes into the SQL unquoted, so an expression such as "ROUND(Betrag, 2)" works as
    // well as a plain column name. MAX without GROUP BY yields one row even if no setting matches,
    // so a missing row and a NULL column both come back as "-", distinct from a stored empty text.
    std::string company(const char* key, const char* column = "Zahl")
    {
        return value(Format("SELECT IFNULL(MAX(%s), '-') FROM global WHERE IDOwner=0 AND Wert='%s'", column, key));
    }
    // Reads the row of whoever is logged in at the time of the call: after a change of user it
    // looks at the new user's settings. A missing setting gives "-", as in company.
    std::string user(const char* key)
    {
        return value(Format("SELECT IFNULL(MAX(Zahl), '-') FROM userval WHERE IDOwner=%u AND Wert='%s'",
                            unsigned(CKvApp::GetCurrentUserID()), key));
    }
    // Snapshot of a whole table as text, for comparing before and after. The ID is part of each
    // line, so a row deleted and inserted again under a new ID shows as a change even with equal
    // values. CONCAT_WS drops NULL arguments, so IFNULL puts "-" in their place and keeps the
    // columns apart; the outer IFNULL turns the NULL of an empty table into an empty string.
    std::string rows(const char* table)
    {
        return value(std::string("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', ID, IDOwner, Wert, IFNULL(Text, '-'), "
                                 "IFNULL(Betrag, '-'), IFNULL(Zahl, '-')) ORDER BY ID SEPARATOR '\\n'), '') FROM ") +
                     table);
    }
    static bool enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled(); }
    static CString comboText(CWnd& page, int id)
    {
        auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id));
        CString text;
        // GetCurSel is negative when no entry is selected; the result is then an empty string.
        if (const int i = combo->GetCurSel(); i >= 0)
            combo->GetLBText(i, text);
        return text;
    }
    // Types a text and then moves the focus to another control, so the field goes through losing
    // the focus as it does under a user's hands. next must therefore differ from id and be able to
    // take the focus.
    static void leave(CWnd& page, int id, const char* text, int next)
    {
        TestScript::Type(page, id, text);
        TestScript::Focus(page, next);
    }
    static void step(CWnd& page, int richtung)
    {
        auto* spin = dynamic_cast<wxSpinButton*>(page.GetDlgItem(IDC_IE_RESERVIERUNG_SPIN)->GetWx());
        ASSERT_NE(spin, nullptr);
        const int neu = spin->GetValue() + richtung;
        // Setting the value from code raises no spin event, so the event an arrow click would
        // cause is built and sent by hand. Its position is read back from the control rather than
        // taken from neu, so the page is told the value the control really holds.
        spin->SetValue(neu);
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        e.SetEventObject(spin);
        e.SetPosition(spin->GetValue());
        spin->GetEventHandler()->ProcessEvent(e);
    }
    static int spinPos(CWnd& page)
    {
        return dynamic_cast<wxSpinButton*>(page.GetDlgItem(IDC_IE_RESERVIERUNG_SPIN)->GetWx())->GetValue();
    }
};
} // namespace

TEST_F(ImmoEinstellungen, AFreshDatabaseShowsTheDefaultsAndOkWritesNothing)
{
    // Both tables go into one string, with "#" between them, so a row written for the company or
    // for the user would show in the comparison at the end.
    const std::string before = rows("global") + "#" + rows("userval");
    openPage([](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
        struct Shown
        {
            int id;
            const char* text;
        };
        for (const Shown& s : {Shown{IDC_IE_RESERVIERUNG_TAGE, "8"}, Shown{IDC_IE_FOERDERMITTEL, "155,00"},
                               Shown{IDC_IE_BARWERT_AB, "4,00"}, Shown{IDC_IE_VERMITTLER_BEZ, "Ihr Finanzierungsberater"},
                               Shown{IDC_IE_SANIERUNG_BEZ, "Sanierung laut Baubeschreibung"},
                               Shown{IDC_IE_FOERDERPROGRAMM,
                                     "Förderprogramm gebundener Mietwohnraum (Eigenkapitalersatz)"},
                               Shown{IDC_IE_FERTIGSTELLUNG, "Fertigstellung"}, Shown{IDC_IE_BEZUG, "Bezug / Vermietung"},
                               Shown{IDC_IE_ZUSCHUSS, ""}})
            EXPECT_EQ(TestScript::Text(page, s.id), CString(s.text)) << s.id;
        EXPECT_EQ(spinPos(page), 8);
        EXPECT_FALSE(enabled(page, IDC_IE_VERMITTLER_BEZ)) << "until Vermittlerbezeichnung is checked";
        EXPECT_FALSE(enabled(page, IDC_IE_INFLATION)) << "only with Werterhalt";
        EXPECT_EQ(comboText(page, IDC_IE_WERTSTEIGERUNG), CString("Wertsteigerung"));
        EXPECT_EQ(comboText(page, IDC_IE_AUFWAND_VK), CString("ohne"));
        EXPECT_EQ(comboText(page, IDC_IE_DEZIMALSTELLEN), CString("0"));
        // Walks the whole ID range of the page instead of a list of boxes. IDs without a control
        // and controls of another kind are passed over. Two boxes are expected to be checked on a
        // fresh database and the rest clear, so a new check box in the range with a different
        // default fails here.
        for (int id = IDC_IE_INSTANDHALTUNG; id <= IDC_IE_BEZUG; ++id)
            if (CWnd* w = page.GetDlgItem(id); w && dynamic_cast<wxCheckBox*>(w->GetWx()))
            {
                EXPECT_EQ(page.IsDlgButtonChecked(id), id == IDC_IE_TILGUNGSANTEIL || id == IDC_IE_KONDITIONEN ? 1u : 0u)
                    << id;
            }
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(rows("global") + "#" + rows("userval"), before) << "reading a default writes no row";
}

TEST_F(ImmoEinstellungen, EachControlWritesItsSettingAtOnce)
{
    // Stored as 1 beforehand so that the later check means something: a value cleared when the box
    // is disabled would read "0", and one never stored would read "-".
    CGlobal().Set("IMMOASS Text Inflationsbeding", 1);
    openPage([this](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
        TestScript::Type(page, IDC_IE_WERTSTEIGERUNG, "Werterhalt");
        EXPECT_EQ(company("IMMOASS Wertsteigerung-Bezeichnung", "Text"), "Werterhalt");
        EXPECT_TRUE(enabled(page, IDC_IE_INFLATION)) << "at once";
        TestScript::Type(page, IDC_IE_WERTSTEIGERUNG, "Wertsteigerung");
        EXPECT_FALSE(enabled(page, IDC_IE_INFLATION));
        EXPECT_EQ(company("IMMOASS Text Inflationsbeding"), "1") << "disabling leaves the stored value";

        TestScript::Type(page, IDC_IE_DEZIMALSTELLEN, "2");
        EXPECT_EQ(company("IMMOASS Dezimalstellen in PDF-Ausdruck"), "1") << "the entry's index, not its digit";
        TestScript::Type(page, IDC_IE_AUFWAND_VK, "mit");
        EXPECT_EQ(company("IMMOASS Aufwand mit/ohne VK", "Text"), "mit");

        // Has to come before the table below, since the field for the Vermittler text is disabled
        // until this box is checked.
        TestScript::Click(page, IDC_IE_VERMITTLER);
        EXPECT_TRUE(enabled(page, IDC_IE_VERMITTLER_BEZ));
        EXPECT_EQ(company("IMMOASS Vermittler im Haftungsausschluss"), "1");
        struct Edit
        {
            int id;
            const char* typed;
            const char* key;
            const char* column;
            const char* stored;
            const char* shown;
        };
        // The rows run in order on the same open page. Emptying the first two fields brings their
        // default back, in the store and on the page, while Zuschuss may stay empty; it is filled
        // first so that the emptying is a real change. "1.234,5" is read the German way and stored
        // as 1234.50, and a text that is no number is stored as 0.00. A null in shown means that
        // the field's text is not compared.
        const Edit edits[] = {
            {IDC_IE_FERTIGSTELLUNG, "", "IMMOASS Fertigstellungsbezeichnung", "Text", "Fertigstellung",
             "Fertigstellung"},
            {IDC_IE_BEZUG, "", "IMMOASS Bezugsbezeichnung", "Text", "Bezug / Vermietung", "Bezug / Vermietung"},
            {IDC_IE_ZUSCHUSS, "Zuschuss", "IMMOASS Bezeichnung Zuschuss", "Text", "Zuschuss", "Zuschuss"},
            {IDC_IE_ZUSCHUSS, "", "IMMOASS Bezeichnung Zuschuss", "Text", "", ""},
            {IDC_IE_VERMITTLER_BEZ, "Ihr Berater", "IMMOASS Vermittler-Bezeichnung", "Text", "Ihr Berater",
             "Ihr Berater"},
            {IDC_IE_FOERDERMITTEL, "1.234,5", "IMMOASS Fördermittelerstattung pro m² Wohnfläche", "ROUND(Betrag, 2)", "1234.50",
             nullptr},
            {IDC_IE_BARWERT_AB, "keine Zahl", "IMMOASS Barwert drucken ab", "ROUND(Betrag, 2)", "0.00", nullptr},
            {IDC_IE_RESERVIERUNG_TAGE, "14", "IMMOASS Reservierungen für Tage zulassen", "Zahl", "14", "14"},
        };
        for (const Edit& e : edits)
        {
            // The focus goes to a control that is not itself in the table, so leaving the field is
            // a real change of focus in each round.
            leave(page, e.id, e.typed, IDC_IE_KP_SANIERUNG);
            EXPECT_EQ(company(e.key, e.column), e.stored) << e.key << " after '" << e.typed << "'";
            if (e.shown)
            {
                EXPECT_EQ(TestScript::Text(page, e.id), CString(e.shown)) << e.key;
            }
        }
        EXPECT_EQ(spinPos(page), 14) << "the arrows follow a typed period";
        TestScript::Click(sheet, IDOK);
    });
    // Read again after the sheet has closed. "Wertsteigerung" is expected because it was the last
    // choice made, after the short switch to "Werterhalt".
    EXPECT_EQ(company("IMMOASS Wertsteigerung-Bezeichnung", "Text"), "Wertsteigerung") << "OK keeps the changes";
    EXPECT_EQ(company("IMMOASS Bezugsbezeichnung", "Text"), "Bezug / Vermietung");
}

TEST_F(ImmoEinstellungen, TheSettingOfAPageWithoutTemplateIsOffWithTheHint)
{
    openPage([](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
        EXPECT_FALSE(enabled(page, IDC_IE_FOLGEBERATUNG));
        // The tooltip sits on the wx widget and is converted to UTF-8 before it is compared with
        // the constant.
        EXPECT_EQ(std::string(page.GetDlgItem(IDC_IE_FOLGEBERATUNG)->GetWx()->GetToolTipText().utf8_str()),
                  CImmoPages::kKeineVorlage);
        TestScript::Click(sheet, IDOK);
    });
}

TEST_F(ImmoEinstellungen, ThePeriodArrowsStayWithinTheirRange)
{
    struct Case
    {
        int stored;
        int richtung;
        int expected;
    };
    // Each case starts one step from an end and takes three steps towards it, so two of them push
    // against the limit: 98 goes to 99 and stays there, 1 goes to 0 and stays there.
    for (const Case& c : {Case{98, +1, 99}, Case{1, -1, 0}})
    {
        CGlobal().Set("IMMOASS Reservierungen für Tage zulassen", c.stored);
        openPage([&](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
            for (int i = 0; i < 3; ++i)
                step(page, c.richtung);
            EXPECT_EQ(company("IMMOASS Reservierungen für Tage zulassen"), std::to_string(c.expected)) << c.stored;
            EXPECT_EQ(TestScript::Text(page, IDC_IE_RESERVIERUNG_TAGE), CString(std::to_string(c.expected).c_str()));
            EXPECT_EQ(spinPos(page), c.expected);
            // Shows that the steps beyond the end were not counted up somewhere: one step back
            // gives 98 from 99, and 1 from 0.
            step(page, -c.richtung);
            EXPECT_EQ(company("IMMOASS Reservierungen für Tage zulassen"), std::to_string(c.expected - c.richtung))
                << "one step back from the end is one day";
            TestScript::Click(sheet, IDOK);
        });
    }
    openPage([this](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
        leave(page, IDC_IE_RESERVIERUNG_TAGE, "250", IDC_IE_FOERDERMITTEL);
        EXPECT_EQ(company("IMMOASS Reservierungen für Tage zulassen"), "99") << "a typed period keeps the range too";
        EXPECT_EQ(TestScript::Text(page, IDC_IE_RESERVIERUNG_TAGE), CString("99"));
        TestScript::Click(sheet, IDOK);
    });
}

TEST_F(ImmoEinstellungen, CancelTakesBackTheCompanyValuesOnly)
{
    // Gives Cancel an existing row to restore. The other company settings changed below have no
    // row yet on a fresh database, so Cancel must deal with both kinds for the table to match its
    // snapshot.
    CGlobal().Set("IMMOASS Sanierungsbezeichnung", std::string("Sanierung alt"));
    const std::string globalBefore = rows("global");
    openPage([this](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
        TestScript::Click(page, IDC_IE_ALTE_MASKEN);
        TestScript::Click(page, IDC_IE_DISAGIO);
        TestScript::Click(page, IDC_IE_INSTANDHALTUNG);
        TestScript::Click(page, IDC_IE_KONDITIONEN);
        leave(page, IDC_IE_SANIERUNG_BEZ, "Sanierung neu", IDC_IE_VERMITTLER);
        TestScript::Type(page, IDC_IE_DEZIMALSTELLEN, "2");
        step(page, +1);
        // Confirms that changes were in the database before Cancel. Without this the final
        // comparison would also pass if nothing had been written in the first place.
        EXPECT_EQ(company("IMMOASS Instandhaltungskosten steuerlich absetzen"), "1");
        EXPECT_EQ(company("IMMOASS Sanierungsbezeichnung", "Text"), "Sanierung neu");
        TestScript::Click(sheet, IDCANCEL);
    });
    EXPECT_EQ(rows("global"), globalBefore) << "every company value as before";
    EXPECT_EQ(user("IMMOASS alte Finanzierungsmasken verwenden"), "1") << "per user, kept";
    EXPECT_EQ(user("IMMOASS Disagio über 5% sofort abschreibbar"), "1");
}

TEST_F(ImmoEinstellungen, EnterInAFieldMovesOnAndLeavesTheSheetOpen)
{
    openPage([](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
        struct Case
        {
            int from;
            int to;
        };
        for (const Case& c : {Case{IDC_IE_SANIERUNG_BEZ, IDC_IE_VERMITTLER}, Case{IDC_IE_FOERDERMITTEL, IDC_IE_INSTANDHALTUNG}})
        {
            TestScript::Focus(page, c.from);
            // 0x0D is the Enter key. It is sent to the sheet, not to the field, and must neither
            // trigger OK nor close the sheet but move the focus to the control named in the case.
            TestScript::PressKey(sheet, 0x0D);
            EXPECT_FALSE(sheet.IsEnded()) << c.from;
            CWnd* focus = CWnd::GetFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->GetDlgCtrlID(), c.to) << c.from;
        }
        TestScript::Click(sheet, IDOK);
        EXPECT_TRUE(sheet.IsEnded()) << "OK itself closes";
    });
}

TEST_F(ImmoEinstellungen, TheRentGuaranteeNoteIsSetForEveryPropertyOnYes)
{
    for (const char* name : {"Am Hang", "Parkstraße", "Uferweg"})
    {
        CImmobilie i;
        i.Bezeichnung = name;
        i.Mietpoolhinweis = 0;
        ASSERT_NE(i.QuickInsert(), 0u);
    }
    // Yields the notes joined by commas, such as "0,0,0", the same form that gezeigt builds from
    // the open list, so one expected string serves for both.
    const std::string gesetzt = "SELECT GROUP_CONCAT(Mietpoolhinweis ORDER BY ID) FROM immobilien";
    // The assistant is open meanwhile: its list shows the rows as they are after the answer.
    sendCommand(ID_ADRESSVERWALTUNG);
    sendCommand(ID_IMMOBILIENASSISTENT);
    CImmoassView* v = nullptr;
    // The view need not exist as soon as the command returns, so the test waits for it. The
    // assignment inside the condition leaves the found view in v, and the check below covers the
    // wait running out.
    kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
    ASSERT_NE(v, nullptr);
    // Copies the pointer v, so it must be defined after the view has been found. It reads the note
    // through the row behind each list entry, that is, from what the open view holds and not from
    // the database.
    const auto gezeigt = [v] {
        std::string s;
        for (int i = 0; i < v->m_ListeImmobilien.GetCount(); ++i)
            s += std::string(s.empty() ? "" : ",") +
                 std::to_string(v->m_Immobilie.GetIntField(v->m_ListeImmobilien.GetRow(i), "Mietpoolhinweis"));
        return s;
    };
    struct Case
    {
        int answer;
        const char* stored;
        const char* rows;
    };
    // The order matters, as each round clicks the same box and so toggles what the round before
    // left. The first click stores 1, but No leaves the properties at 0. The second stores 0, and
    // Yes gives them that 0. The third stores 1 again, and Yes now sets all three to 1. The answer
    // thus decides about the properties and not about the setting itself.
    for (const Case& c : {Case{IDNO, "1", "0,0,0"}, Case{IDYES, "0", "0,0,0"}, Case{IDYES, "1", "1,1,1"}})
    {
        openPage([&](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
            // The answer must be in place before the click, because the question comes up while
            // the click is being handled.
            TestScript::OnMessageBox(c.answer, "Soll diese Option jetzt für alle Objekte gesetzt werden?");
            TestScript::Click(page, IDC_IE_MIETGARANTIE);
            TestScript::Click(sheet, IDOK);
        });
        EXPECT_EQ(company("IMMOASS Mietgarantiehinweis unterdrücken"), c.stored);
        EXPECT_EQ(value(gesetzt), c.rows) << "answer " << c.answer << ", stored " << c.stored;
        EXPECT_EQ(gezeigt(), c.rows) << "the open assistant shows it";
    }
}

TEST_F(ImmoEinstellungen, AUserBelowTheMaximumRightsChangesOnlyHisOwnSettings)
{
    CUser carl;
    carl.Name = "carl";
    carl.SetPassword("carl-Pass1");
    carl.Rights = 1;
    ASSERT_NE(carl.QuickInsert(), 0u);
    // The change of user comes before the sheet is opened, so the page is built with carl's
    // rights. It also makes user() at the end read carl's row and not the administrator's.
    ASSERT_TRUE(CKvApp::SetUser("carl"));
    const std::string globalBefore = rows("global");
    openPage([this](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
        const int firmenweit[] = {IDC_IE_RESERVIERUNG_TAGE, IDC_IE_RESERVIERUNG_SPIN, IDC_IE_FOERDERMITTEL,
                                  IDC_IE_INSTANDHALTUNG,    IDC_IE_ALTES_EXPORT,      IDC_IE_KONDITIONEN,
                                  IDC_IE_MONATLICH_AB,      IDC_IE_FOERDERPROGRAMM,   IDC_IE_VERMITTLER,
                                  IDC_IE_WERTSTEIGERUNG,    IDC_IE_AUFWAND_VK,        IDC_IE_DEZIMALSTELLEN,
                                  IDC_IE_MIETGARANTIE,      IDC_IE_BARWERT_AB,        IDC_IE_BEZUG};
        for (int id : firmenweit)
            EXPECT_FALSE(enabled(page, id)) << id;
        const int proBenutzer[] = {IDC_IE_ALTE_MASKEN, IDC_IE_DISAGIO, IDC_IE_DENKMAL_RENDITE,
                                   IDC_IE_DENKMAL_OHNE_ERTRAG, IDC_IE_ALTE_KAUFVERTRAG};
        for (int id : proBenutzer)
            EXPECT_TRUE(enabled(page, id)) << id;
        // A click on one of his own settings must still be stored; this separates a page that
        // respects the rights from one that writes nothing at all.
        TestScript::Click(page, IDC_IE_DENKMAL_RENDITE);
        // What arrives anyway (a message sent to a disabled control) writes nothing company-wide.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IE_INSTANDHALTUNG, BN_CLICKED),
                         LPARAM(page.GetDlgItem(IDC_IE_INSTANDHALTUNG)));
        TestScript::Click(sheet, IDOK);
    });
    EXPECT_EQ(rows("global"), globalBefore);
    EXPECT_EQ(user("IMMOASS Denkmalschutztabelle Renditebetrachtung"), "1");
}

TEST_F(ImmoEinstellungen, TheFundAssumptionsOfThePensionProgramAreOfferedOnThePage)
{
    // Each key with the column of its type.
    const std::pair<const char*, const char*> keys[] = {
        {"IMMOASS RAP Fonds Liquiditaetsglaettung Bezeichnung", "Text"},
        {"IMMOASS RAP Fonds Liquiditaetsglaettung Zinssatz", "ROUND(Betrag, 2)"},
        {"IMMOASS RAP Fonds Liquiditaetsglaettung Ausgabeaufschlag", "ROUND(Betrag, 2)"},
        {"IMMOASS RAP Fonds Rente Zinssatz", "ROUND(Betrag, 2)"},
        {"IMMOASS RAP Fonds Rente Ausgabeaufschlag", "ROUND(Betrag, 2)"},
        {"IMMOASS RAP Fonds Rente Jahre", "Zahl"}};
    // Joins the six values in the order of keys, with "|" after each one. An empty store therefore
    // gives "-|-|-|-|-|-|".
    const auto gespeichert = [&] {
        std::string all;
        for (const auto& [k, column] : keys)
            all += company(k, column) + "|";
        return all;
    };
    struct Case
    {
        const char* what;
        std::function<void(CDialog&)> action; // ends the dialog
        const char* stored;
    };
    // The cases build on each other and must keep this order: the first leaves the store empty,
    // the second fills it, and the third expects to find those values when the dialog opens.
    const Case cases[] = {
        {"an empty store opens empty; Abbrechen writes nothing",
         [](CDialog& d) {
             for (int id : {IDC_RAP_FONDS_BEZEICHNUNG, IDC_RAP_FONDS_ZINSSATZ, IDC_RAP_FONDS_AUFSCHLAG,
                            IDC_RAP_RENTE_ZINSSATZ, IDC_RAP_RENTE_AUFSCHLAG})
                 EXPECT_EQ(TestScript::Text(d, id), CString("")) << id;
             // The years show "0" on an empty store, unlike the text and amount fields, which stay
             // empty.
             EXPECT_EQ(TestScript::Text(d, IDC_RAP_RENTE_JAHRE), CString("0"));
             // Typed so that Abbrechen has something to discard; the store must still hold no
             // value afterwards.
             TestScript::Type(d, IDC_RAP_FONDS_BEZEICHNUNG, "Weltfonds");
             TestScript::Click(d, IDCANCEL);
         },
         "-|-|-|-|-|-|"},
        {"OK writes all six; a duration above the arrows' range is kept as typed",
         [](CDialog& d) {
             TestScript::Click(d, IDC_RAP_HINWEISE);
             EXPECT_TRUE(d.IsWindowVisible()) << "the hints button does nothing";
             TestScript::Type(d, IDC_RAP_FONDS_BEZEICHNUNG, "Weltfonds");
             TestScript::Type(d, IDC_RAP_FONDS_ZINSSATZ, "6,5");
             TestScript::Type(d, IDC_RAP_FONDS_AUFSCHLAG, "5");
             // The point groups thousands and the comma starts the decimals, so this is stored as
             // 1004.25. The text without a number in the next field becomes 0.00, and the 75 years
             // are accepted although the arrows end at 50.
             TestScript::Type(d, IDC_RAP_RENTE_ZINSSATZ, "1.004,25");
             TestScript::Type(d, IDC_RAP_RENTE_AUFSCHLAG, "kein Wert");
             TestScript::Type(d, IDC_RAP_RENTE_JAHRE, "75");
             TestScript::Click(d, IDOK);
         },
         "Weltfonds|6.50|5.00|1004.25|0.00|75|"},
        {"the stored values come back; the arrows stop at 50",
         [](CDialog& d) {
             EXPECT_EQ(TestScript::Text(d, IDC_RAP_FONDS_ZINSSATZ), CString("6,50"));
             EXPECT_EQ(TestScript::Text(d, IDC_RAP_RENTE_AUFSCHLAG), CString("")) << "zero shows empty";
             EXPECT_EQ(TestScript::Text(d, IDC_RAP_RENTE_JAHRE), CString("75"));
             auto* spin = dynamic_cast<wxSpinButton*>(d.GetDlgItem(IDC_RAP_RENTE_JAHRE_SPIN)->GetWx());
             ASSERT_NE(spin, nullptr);
             EXPECT_EQ(spin->GetMax(), 50);
             // Field and arrows are both put at 48, so the count starts from a known point
             // whatever the stored 75 had left in them.
             TestScript::Type(d, IDC_RAP_RENTE_JAHRE, "48");
             spin->SetValue(48);
             // Four steps from 48 give 49 and 50 and then push twice against the limit. The events
             // are built here because the fixture's step is tied to the arrows of the reservation
             // period. OK then stores 50 in place of the earlier 75.
             for (int i = 0; i < 4; ++i)
             {
                 spin->SetValue(spin->GetValue() + 1);
                 wxSpinEvent e(wxEVT_SPIN, spin->GetId());
                 e.SetEventObject(spin);
                 e.SetPosition(spin->GetValue());
                 spin->GetEventHandler()->ProcessEvent(e);
             }
             EXPECT_EQ(spin->GetValue(), 50);
             EXPECT_EQ(TestScript::Text(d, IDC_RAP_RENTE_JAHRE), CString("50"));
             TestScript::Click(d, IDOK);
         },
         "Weltfonds|6.50|5.00|1004.25|0.00|50|"},
    };
    for (const Case& c : cases)
    {
        bool gesehen = false;
        openPage([&](CEinstellungenDlg& sheet, CImmobilienEinstellungenDlg& page) {
            // A second handler, for the dialog that the button on the page opens. It is registered
            // while the sheet's own handler is running and before the click. The case's action
            // must end this dialog, so that the test can go on to close the sheet with OK.
            TestScript::OnDialog<CImmobilienRAPDlg>([&](CImmobilienRAPDlg& d) {
                gesehen = true;
                CString caption;
                d.GetWindowText(caption);
                EXPECT_EQ(caption, CString("Renten - Aufbau - Programm"));
                c.action(d);
            });
            TestScript::Click(page, IDC_IE_RAP);
            TestScript::Click(sheet, IDOK);
        });
        EXPECT_TRUE(gesehen) << c.what;
        // Compared after both dialogs have closed, so in the first case it also shows that OK on
        // the sheet does not store what was cancelled in the inner dialog.
        EXPECT_EQ(gespeichert(), c.stored) << c.what;
    }
}
