// The buyer's consultation in the real-estate assistant, reached from its screen (Module,
// Immobilienassistent): a co-buyer with his share and the reservations of the property.
#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Immobilie.h"
#include "immoass/view/BeratungRes.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/view/ImmobilienReservierungDlg.h"
#include "immoass/view/ImmobilienSteuerdatenDlg.h"
#include "platform/kvimmoass/Person.h"
#include "platform/kvdata/User.h"
#include "shell/AdminDlgRes.h"
#include "shell/MainFrameRes.h"
#include "shell/app/tests/ImmoassRouteHelpers.h"
#include "shell/app/tests/KorvdeskAppFixture.h"

#include <wx/listctrl.h>

#include <functional>
#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Drives the consultation screen of the real-estate assistant through its real menu commands,
// buttons and dialogs, and checks the results in the database. The fixture starts the program,
// inserts addresses, buyers and properties with the program's own record classes, and only then
// opens the view, so that the view loads them. A dialog is handled by a script that must be
// registered before the click that opens it. The tests compare what the dialogs show with what SQL
// returns, both while a dialog is open and after it closes. Buyers belong to a user, so the
// queries on them filter by the user id kept in m_user.
const char* const kAnteilFalsch = "Bitte geben Sie einen Anteil zwischen 0 und 100 ein.";

// Order matters in the tests built on this: insert the records, call oeffnen(), register the
// dialog script, then click. Records inserted after the view has opened are read when a dialog
// opens, not necessarily by the view itself.
class ImmoassBeratungRoute : public KorvdeskApp
{
  protected:
    // The base set-up can skip or fail without ending this method, so its outcome is tested before
    // the program is started. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // With an empty sql_mode MySQL fills omitted columns with implicit defaults instead of
        // refusing the row. The raw INSERTs below name only some columns. The setting holds for
        // this session only.
        exec("SET SESSION sql_mode=''");
        // Read after the start, because the user is known only once the administrator is logged
        // in.
        m_user = unsigned(CKvApp::GetCurrentUserID());
    }
    // Opens the address module first and the assistant after it, then pumps events before the view
    // is looked up. The result can be null, so callers assert it before use.
    CImmoassView* oeffnen()
    {
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        kvtest::pumpEvents(50);
        return moduleView<CImmoassView>(m_app->m_pImmoassTemplate);
    }
    // The company name doubles as the search term, which is how suche() finds the address again.
    // Names in one test must therefore differ in the part that is typed.
    static unsigned adresse(const char* firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Ort = "Köln";
        return a.QuickInsert(false);
    }
    static unsigned objekt(const char* bezeichnung, const char* einheit)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        return i.QuickInsert();
    }
    // Adds a buyer row for the current user with the share in percent. A failed insert is reported
    // but does not stop the test, so the returned ID is meaningful only if the expectation held.
    unsigned erwerber(unsigned idAdr, double anteil)
    {
        CErwerber e(m_user);
        EXPECT_TRUE(e.InsertErwerber(idAdr, anteil));
        return e.ID;
    }
    // The user's buyers as "address:share", in the order of their rows.
    std::string anteile()
    {
        // GROUP_CONCAT over no rows is NULL, which IFNULL turns into an empty text. Two buyers
        // with addresses 7 and 9 read as "7:66.67,9:33.33"; the shares carry two decimals with a
        // point, as MySQL prints them, not the comma of the dialogs.
        return value(Format("SELECT IFNULL(GROUP_CONCAT(IDAdr, ':', Anteil ORDER BY ID), '') FROM erwerber "
                            "WHERE IDOwner=%u",
                            m_user));
    }
    // Both arguments go into the SQL text unescaped, so they must be valid SQL, with text values
    // already quoted.
    int count(const std::string& table, const std::string& condition)
    {
        return std::stoi(value("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    // A control that does not exist counts as disabled. An EXPECT_FALSE on this therefore also
    // passes for a wrong id, so the tests check the same ids as enabled elsewhere where they can.
    static bool enabled(CWnd& w, int id)
    {
        CWnd* c = w.GetDlgItem(id);
        return c && c->IsWindowEnabled();
    }
    // Only registers the script for the address search; the dialog appears with a later click. The
    // script types the name and activates row 0, as a double click on the first hit would, so the
    // typed text must bring the wanted address to the top.
    static void suche(const char* firma)
    {
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [firma](CDialog& d) {
            TestScript::Type(d, IDC_ADR_SUCHBEGRIFF, firma);
            auto* list = d.GetDlgItem(IDC_ADR_LISTE)->GetWx();
            wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
            e.SetEventObject(list);
            e.m_itemIndex = 0;
            list->GetEventHandler()->ProcessEvent(e);
        });
    }
    // Gives the date in the form the dialogs show, dd.mm.yyyy with leading zeros. CDatum does the
    // day arithmetic, so month and year ends carry over.
    static std::string heutePlus(int tage)
    {
        CDatum d;
        d.Today();
        d += tage;
        return Format("%02d.%02d.%04d", d.day, d.month, d.year);
    }

    // Every column of the matching rows, so a test sees any byte that changed.
    std::string zeilen(const std::string& table, const std::string& condition)
    {
        // zeilenText takes the query as a function because value() belongs to the fixture; the
        // lambda hands it over.
        return kvtest::zeilenText([this](const std::string& sql) { return value(sql); }, table, condition);
    }
    static void pfeil(CDialog& d, int spinId, int richtung)
    {
        kvtest::spinPfeil(d, spinId, richtung);
    }
    // A buyer whose address has a person born on 04.05.1970; the view opened with him selected.
    CImmoassView* mitKaeufer(unsigned& idAdr)
    {
        // The address comes first since the person and the buyer both refer to its ID, and the
        // view is opened last so that it finds them. idAdr is filled even when the view cannot be
        // opened and null is returned.
        idAdr = adresse("Steuerkunde");
        CPerson p;
        p.IDAdr = int(idAdr);
        p.Vorname = "Sven";
        p.Name = "Steuer";
        p.Geburtsdatum = CDatum("04.05.1970");
        EXPECT_NE(p.QuickInsert(), 0u);
        erwerber(idAdr, 100);
        CImmoassView* v = oeffnen();
        EXPECT_NE(v, nullptr);
        if (v)
        {
            // The tax data button is enabled only if the view has a buyer selected, so this
            // confirms the starting point of the tax data tests.
            EXPECT_TRUE(enabled(*v, IDC_IA_STEUERDATEN));
        }
        return v;
    }
    // Registers the script, then clicks the button that opens the dialog. The callers' lambdas
    // capture local variables by reference, so the dialog has to be finished before this returns.
    // The cast to a reference throws if another dialog class turns up under the id.
    void steuerdaten(CImmoassView& v, std::function<void(CImmobilienSteuerdatenDlg&)> aktion)
    {
        TestScript::OnDialog(IDD_IMMOBILIEN_STEUERDATEN,
                             [aktion](CDialog& d) { aktion(dynamic_cast<CImmobilienSteuerdatenDlg&>(d)); });
        TestScript::Click(v, IDC_IA_STEUERDATEN);
        kvtest::pumpEvents(5);
    }
    static void ok(CDialog& d)
    {
        TestScript::Click(d, IDOK);
    }
    // The current year, from which the tests derive the years of income rows, so that they do not
    // depend on when they run.
    static int jetzt()
    {
        CDatum d;
        d.Today();
        return d.year;
    }

    unsigned m_user = 0;
};
} // namespace

TEST_F(ImmoassBeratungRoute, ACoBuyerIsAddedWithAShareBetweenZeroAndHundred)
{
    const unsigned erster = adresse("Erstkäufer GmbH");
    const unsigned zweiter = adresse("Mitkäufer AG");
    // Kept because the view remembers the last buyer under this ID; the refused cases below must
    // leave that entry alone.
    const unsigned ersterID = erwerber(erster, 100);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(enabled(*v, IDC_IA_ERWERBER_HINZUFUEGEN)) << "one buyer: a co-buyer may be added";
    const std::string allein = Format("%u:100.00", erster);
    ASSERT_EQ(anteile(), allein);

    // Each case ends the add-buyer dialog without a buyer added.
    struct Fall
    {
        const char* name;
        std::function<void()> skript;
    };
    // Builds the script for a share that is refused: the search finds the co-buyer, the share
    // dialog gets the text, and OK must bring the message. The message box is registered before
    // the click because it opens during the click. The dialog must then still be there, and
    // Abbrechen ends it.
    const auto abgelehnt = [](const char* text) {
        return [text] {
            suche("Mitkäufer");
            TestScript::OnDialog(IDD_IMMOBILIEN_ERWERBER_NEW, [text](CDialog& d) {
                TestScript::Type(d, IDC_EN_ANTEIL, text);
                TestScript::OnMessageBox(IDOK, kAnteilFalsch);
                TestScript::Click(d, IDOK);
                EXPECT_TRUE(d.IsWindowVisible()) << text << ": the dialog stays open";
                TestScript::Click(d, IDCANCEL);
            });
        };
    };
    const Fall faelle[] = {
        {"Abbrechen in the search",
         [] { TestScript::OnDialog(IDD_ADRESSESUCHEN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); }); }},
        {"Abbrechen in the share dialog, which shows the address and 50,00",
         [] {
             suche("Mitkäufer");
             TestScript::OnDialog(IDD_IMMOBILIEN_ERWERBER_NEW, [](CDialog& d) {
                 CString caption;
                 d.GetWindowText(caption);
                 EXPECT_EQ(caption, CString("Erwerber hinzufügen"));
                 EXPECT_NE(d.GetDlgItem(IDC_EN_ADRESSE)->GetWindowText().str().find("Mitkäufer AG"),
                           std::string::npos);
                 // The field starts at half of the 100 percent the first buyer holds.
                 EXPECT_EQ(TestScript::Text(d, IDC_EN_ANTEIL), CString("50,00"));
                 TestScript::Click(d, IDCANCEL);
             });
         }},
        {"share 0", abgelehnt("0")},
        {"share 100,5", abgelehnt("100,5")},
        {"share abc", abgelehnt("abc")},
        {"share -10", abgelehnt("-10")},
        {"12.5 reads as 125", abgelehnt("12.5")},
    };
    for (const Fall& f : faelle)
    {
        // The script is registered anew for each case, since each click opens the search again.
        f.skript();
        TestScript::Click(*v, IDC_IA_ERWERBER_HINZUFUEGEN);
        kvtest::pumpEvents(5);
        EXPECT_EQ(anteile(), allein) << f.name;
        // The remembered buyer is still the first one, so a cancelled or refused entry neither
        // adds a row nor moves the selection. The -1 would show that no entry exists.
        EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Letzte Erwerber-ID", -1), int(ersterID)) << f.name;
    }

    // 33,33 confirmed with Enter in the field: the co-buyer holds 33.33, the first one the rest.
    suche("Mitkäufer");
    TestScript::OnDialog(IDD_IMMOBILIEN_ERWERBER_NEW, [](CDialog& d) {
        TestScript::Type(d, IDC_EN_ANTEIL, "33,33");
        TestScript::PressKey(d, VK_RETURN);
        // Enter may already have confirmed and closed the dialog; OK is clicked only if it is
        // still open, so that the share is not confirmed twice.
        if (d.IsWindowVisible())
            TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_IA_ERWERBER_HINZUFUEGEN);
    kvtest::pumpEvents(5);
    // The first buyer's share drops by what the co-buyer gets: 100 - 33.33 = 66.67, so the two
    // still add up to 100.
    EXPECT_EQ(anteile(), Format("%u:66.67,%u:33.33", erster, zweiter));
    // The new row's own ID is needed, not that of the address: both the remembered entry and the
    // row IDs of the buyer list use it.
    const int neu = std::stoi(value(Format("SELECT ID FROM erwerber WHERE IDAdr=%u AND IDOwner=%u", zweiter, m_user)));
    EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Letzte Erwerber-ID", -1), neu);
    // The view switches to the added buyer, in its address record as well as in the list
    // selection.
    EXPECT_EQ(v->m_Adresse.ID, zweiter);
    EXPECT_EQ(v->m_ListeErwerber.GetRowID(v->m_ListeErwerber.GetFirstSelectedItem()), unsigned(neu));
    EXPECT_FALSE(enabled(*v, IDC_IA_ERWERBER_HINZUFUEGEN)) << "two buyers: no third";
}

TEST_F(ImmoassBeratungRoute, OpeningTheShareDialogAndConfirmingAtOnceGivesHalf)
{
    const unsigned erster = adresse("Erstkäufer GmbH");
    const unsigned zweiter = adresse("Mitkäufer AG");
    erwerber(erster, 100);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    suche("Mitkäufer");
    // The share field is left as it opens, so the preset 50,00 is what gets stored, and the first
    // buyer goes from 100 to 50.
    TestScript::OnDialog(IDD_IMMOBILIEN_ERWERBER_NEW, [](CDialog& d) { TestScript::Click(d, IDOK); });
    TestScript::Click(*v, IDC_IA_ERWERBER_HINZUFUEGEN);
    kvtest::pumpEvents(5);
    EXPECT_EQ(anteile(), Format("%u:50.00,%u:50.00", erster, zweiter));
}

TEST_F(ImmoassBeratungRoute, ReservationsAreWrittenAtOnceInTwoSlots)
{
    const unsigned a = adresse("Käufer A");
    const unsigned b = adresse("Käufer B");
    const unsigned fremd = adresse("Fremdkunde");
    erwerber(a, 100);
    // Reserving needs an agent, and the dialog finds him by "Vorname Name", here "Vera Verkauf".
    exec("INSERT INTO vermittler (Vorname, Name) VALUES ('Vera', 'Verkauf')");
    const unsigned vermittler = unsigned(std::stoul(value("SELECT MAX(ID) FROM vermittler")));
    // Set before the first dialog opens, since the end date it offers is today plus this number of
    // days; bis below uses the same 8.
    CGlobal().Set("IMMOASS Reservierungen für Tage zulassen", 8);
    const unsigned park = objekt("Parkstraße", "WE 2");
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    // A reservation belongs to a property, so the row has to be selected and the selection
    // processed before the button is checked.
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(park));
    kvtest::pumpEvents(5);
    ASSERT_TRUE(enabled(*v, IDC_IA_RESERVIERUNG));

    const std::string bis = heutePlus(8);
    const std::string heute = heutePlus(0);
    const auto zeilen = [this, park] { return count("reservierungen", Format("IDImmobilie=%u", park)); };
    // Gives the reservation number as text, or "0" when the address holds no reservation of this
    // property, so the tests can use it to check for absence too.
    const auto nummer = [this, park](unsigned idAdr) {
        return value(Format("SELECT IFNULL(MAX(IDReservierung), 0) FROM reservierungen WHERE IDImmobilie=%u AND "
                            "IDAdr=%u",
                            park, idAdr));
    };
    const auto text = [](CDialog& d, int id) { return std::string(TestScript::Text(d, id).str()); };
    // Opens the reservation dialog and runs the given steps in it. It is called three times, and
    // each call reads the state the previous steps left in the database.
    const auto oeffneReservierung = [&](std::function<void(CImmobilienReservierungDlg&)> aktion) {
        TestScript::OnDialog(IDD_IMMOBILIEN_RESERVIERUNG,
                             [aktion](CDialog& d) { aktion(dynamic_cast<CImmobilienReservierungDlg&>(d)); });
        TestScript::Click(*v, IDC_IA_RESERVIERUNG);
        kvtest::pumpEvents(5);
    };

    // A reservation of someone else that ended yesterday is no longer running.
    exec(Format("INSERT INTO reservierungen (IDImmobilie, IDAdr, IDVermittler, IDReservierung, DatumBis, Anteil) "
                "VALUES (%u, %u, %u, 10001, CURDATE() - INTERVAL 1 DAY, 100)",
                park, fremd, vermittler));
    // Only the expired reservation exists at this point, so the first slot is offered to the
    // current buyer and the second stays closed.
    oeffneReservierung([&](CImmobilienReservierungDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Reservierungen bearbeiten"));
        EXPECT_EQ(text(d, IDC_RES_IMMOBILIE), "Parkstraße, WE 2");
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), "I. Reservierung bis " + bis + " möglich für");
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung ");
        EXPECT_EQ(d.m_Liste1.GetCount(), 1) << "the buyer to reserve for";
        EXPECT_EQ(d.m_Liste2.GetCount(), 0);
        EXPECT_TRUE(enabled(d, IDC_RES_RESERVIEREN1));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN1));
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN2));

        // No agent chosen: nothing is written.
        TestScript::OnMessageBox(IDOK, "Bitte wählen Sie zunächst den Vermittler.");
        TestScript::Click(d, IDC_RES_RESERVIEREN1);
        // Still just the expired row inserted above; the refused attempt added none.
        EXPECT_EQ(zeilen(), 1);

        TestScript::Type(d, IDC_RES_VERMITTLER, "Vera Verkauf");
        TestScript::Click(d, IDC_RES_RESERVIEREN1);
        EXPECT_EQ(zeilen(), 2);
        // The doubled percent signs survive Format as single ones, so MySQL receives '%d.%m.%Y'
        // and returns the date in the form of bis.
        EXPECT_EQ(value(Format("SELECT DATE_FORMAT(DatumBis, '%%d.%%m.%%Y') FROM reservierungen WHERE "
                               "IDImmobilie=%u AND IDAdr=%u",
                               park, a)),
                  bis)
            << "today plus the period of 8 days";
        // Once the slot is taken the heading loses the word "möglich" and the two buttons swap:
        // reserving is closed, cancelling is open.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + bis + " für ");
        EXPECT_EQ(d.m_Liste1.GetCount(), 1);
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN1));
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN1));
        // The same buyers cannot take the second slot.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung ");
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_EQ(d.m_Liste2.GetCount(), 0);
        TestScript::Click(d, IDCANCEL);
    });
    // The two rows are the expired one and the new one. The reservation was written by its button,
    // so Abbrechen does not take it back.
    EXPECT_EQ(zeilen(), 2) << "Abbrechen only closes";
    EXPECT_EQ(v->m_Immobilie.ID, park) << "the view takes the record back after Abbrechen";
    const std::string ersteNummer = nummer(a);
    EXPECT_NE(ersteNummer, "0");
    EXPECT_NE(ersteNummer, "10001") << "a new reservation never joins another";

    // Other buyers take the second slot under a number of their own; then the first one is
    // cancelled and the second moves to the left.
    exec(Format("UPDATE erwerber SET IDAdr=%u WHERE IDOwner=%u", b, m_user));
    // Which address keeps its reservation is decided inside the dialog; it is carried out here for
    // the check after closing.
    unsigned survivor = 0;
    oeffneReservierung([&](CImmobilienReservierungDlg& d) {
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + bis + " für ");
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " möglich für ");
        EXPECT_TRUE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN2));
        EXPECT_EQ(d.m_Liste2.GetCount(), 1);
        TestScript::Type(d, IDC_RES_VERMITTLER, "Vera Verkauf");
        TestScript::Click(d, IDC_RES_RESERVIEREN2);
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " für ");
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN2));
        EXPECT_FALSE(enabled(d, IDC_RES_RESERVIEREN2));
        EXPECT_NE(nummer(b), "0");
        EXPECT_NE(nummer(b), ersteNummer) << "two reservations made in a row get different numbers";

        // Numbers are drawn at random: the left slot holds the smaller one.
        const bool aLinks = std::stoul(nummer(a)) < std::stoul(nummer(b));
        // For example, if a drew 5000 and b 7000, a is on the left and gets cancelled, and b
        // remains. With the numbers the other way round b is cancelled and a remains.
        const unsigned links = aLinks ? a : b;
        const unsigned rechts = aLinks ? b : a;
        // Noted before the cancelling, to show that the remaining reservation keeps its number
        // when it moves to the left slot.
        const std::string rechtsNummer = nummer(rechts);
        TestScript::Click(d, IDC_RES_AUFHEBEN1);
        EXPECT_EQ(nummer(links), "0") << "the left reservation is gone at once";
        EXPECT_EQ(nummer(rechts), rechtsNummer);
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + bis + " für ");
        // The remaining reservation now fills the first slot, so cancelling is open there and
        // closed in the second.
        EXPECT_EQ(d.m_Liste1.GetCount(), 1);
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN1));
        EXPECT_FALSE(enabled(d, IDC_RES_AUFHEBEN2));
        // The right slot is open again unless the current buyers hold the remaining one.
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2),
                  rechts == b ? std::string(" II. Reservierung ") : " II. Reservierung bis " + bis + " möglich für ");
        survivor = rechts;
        // Enter in the list closes; what was made stays.
        TestScript::Focus(d, IDC_RES_LISTE1);
        TestScript::PressKey(d, VK_RETURN);
        if (d.IsWindowVisible())
            TestScript::Click(d, IDOK);
    });
    // The date condition leaves out the expired row, which is still in the table, so the one
    // counted is the reservation that survived.
    EXPECT_EQ(count("reservierungen", Format("IDImmobilie=%u AND DatumBis>=CURDATE()", park)), 1) << "OK only closes";
    EXPECT_NE(nummer(survivor), "0");
    EXPECT_EQ(v->m_Immobilie.ID, park);

    // A reservation running until today still counts on its last day.
    exec(Format("DELETE FROM reservierungen WHERE IDImmobilie=%u", park));
    exec(Format("INSERT INTO reservierungen (IDImmobilie, IDAdr, IDVermittler, IDReservierung, DatumBis, Anteil) "
                "VALUES (%u, %u, %u, 10002, CURDATE(), 100)",
                park, fremd, vermittler));
    // An end date of today still fills the first slot, unlike yesterday's above. The current buyer
    // b holds no reservation now, so the second slot is offered to him until bis.
    oeffneReservierung([&](CImmobilienReservierungDlg& d) {
        EXPECT_EQ(text(d, IDC_RES_GRUPPE1), " I. Reservierung bis " + heute + " für ");
        EXPECT_TRUE(enabled(d, IDC_RES_AUFHEBEN1));
        EXPECT_EQ(text(d, IDC_RES_GRUPPE2), " II. Reservierung bis " + bis + " möglich für ");
        TestScript::Click(d, IDOK);
    });
}

TEST_F(ImmoassBeratungRoute, TaxDataOfABuyerWithoutRowsOpensEmptyAndOKWritesTheRow)
{
    unsigned idAdr = 0;
    CImmoassView* v = mitKaeufer(idAdr);
    ASSERT_NE(v, nullptr);
    const std::string adr = Format("IDAdr=%u", idAdr);
    // The buyer has a person but no tax or income rows, so only the birth date is filled and the
    // list is empty.
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Steuerdaten bearbeiten"));
        EXPECT_EQ(TestScript::Text(d, IDC_STD_GEBURTSDATUM), CString("04.05.1970"));
        EXPECT_TRUE(enabled(d, IDC_STD_GEBURTSDATUM));
        EXPECT_EQ(TestScript::Text(d, IDC_STD_FAMILIENSTAND), CString(""));
        EXPECT_EQ(TestScript::Text(d, IDC_STD_PROGRESSION), CString(""));
        EXPECT_EQ(d.m_ListeEinkommen.GetCount(), 0);
        EXPECT_NE(d.GetDlgItem(IDC_STD_ADRESSE)->GetWindowText().str().find("Steuerkunde"), std::string::npos);
        EXPECT_TRUE(enabled(d, IDC_STD_HINZUFUEGEN));
        EXPECT_FALSE(enabled(d, IDC_STD_LOESCHEN)) << "no row selected";

        // Married without a tax-table choice: the first added year is this year, on the splitting table.
        TestScript::Type(d, IDC_STD_FAMILIENSTAND, "verheiratet");
        TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        // The row is in the database while the dialog is still open, so adding a year does not
        // wait for OK.
        EXPECT_EQ(value("SELECT CONCAT(Jahr, ':', SteuerTabelle) FROM einkommen WHERE " + adr),
                  Format("%d:1", jetzt()));
        // The income arrow down at 0 continues at 245,000.
        pfeil(d, IDC_STD_EINKOMMEN_SPIN, -1);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_EINKOMMEN), CString("245.000,00"));
        EXPECT_EQ(value("SELECT Einkommen FROM einkommen WHERE " + adr), "245000.00");
        pfeil(d, IDC_STD_EINKOMMEN_SPIN, 1);
        // One step of the arrow is 5,000: 245,000 becomes 250,000, and the row is updated with the
        // click.
        EXPECT_EQ(value("SELECT Einkommen FROM einkommen WHERE " + adr), "250000.00");
        // The children arrow never goes below 0.
        pfeil(d, IDC_STD_KINDER_SPIN, -1);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_KINDER), CString("0,0"));
        pfeil(d, IDC_STD_KINDER_SPIN, 1);
        pfeil(d, IDC_STD_KINDER_SPIN, 1);
        pfeil(d, IDC_STD_KINDER_SPIN, 1);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_KINDER), CString("1,5"));
        ok(d);
    });
    // "verheiratet" is stored as 0, not as an empty value; "ledig" is 1, as the cancel test shows.
    // The children went up three steps of 0.5 from 0, giving 1.50.
    EXPECT_EQ(value("SELECT CONCAT(Familienstand, ':', Kinder) FROM steuerdaten WHERE " + adr), "0:1.50");
    EXPECT_EQ(count("einkommen", adr), 1);

    // Entering an income for a year the list holds updates that row; Hinzufuegen follows the
    // highest year.
    exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen) VALUES (%u, %d, 1000)", idAdr, jetzt() + 5));
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_STD_FAMILIENSTAND), CString("verheiratet"));
        EXPECT_EQ(d.m_ListeEinkommen.GetCount(), 2);
        TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        // The highest year is now five years ahead, so the added one is six years ahead.
        EXPECT_EQ(count("einkommen", adr + Format(" AND Jahr=%d", jetzt() + 6)), 1);
        TestScript::Type(d, IDC_STD_JAHR, Format("%d", jetzt() + 5).c_str());
        TestScript::Type(d, IDC_STD_EINKOMMEN, "77.000");
        // Moving the focus out of the income field is what stores the typed value; typing alone is
        // not relied on here.
        TestScript::Focus(d, IDC_STD_INDEX);
        EXPECT_EQ(count("einkommen", adr + Format(" AND Jahr=%d", jetzt() + 5)), 1) << "one row per year";
        EXPECT_EQ(value("SELECT Einkommen FROM einkommen WHERE " + adr + Format(" AND Jahr=%d", jetzt() + 5)),
                  "77000.00");
        TestScript::Focus(d, IDOK);
        ok(d);
    });
    // This year, the inserted one five years ahead and the added one after it; typing an existing
    // year made no fourth row.
    EXPECT_EQ(count("einkommen", adr), 3);

    // An entered progression locks the income controls.
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        TestScript::Type(d, IDC_STD_PROGRESSION, "25");
        // The lock is applied when the progression field is left, so the focus moves on before the
        // controls are checked. Emptying the field and leaving it again opens them.
        TestScript::Focus(d, IDC_STD_KINDER);
        for (int id : {IDC_STD_LISTE, IDC_STD_JAHR, IDC_STD_EINKOMMEN, IDC_STD_HINZUFUEGEN, IDC_STD_STEUERTABELLE})
            EXPECT_FALSE(enabled(d, id)) << id;
        TestScript::Type(d, IDC_STD_PROGRESSION, "");
        TestScript::Focus(d, IDC_STD_KINDER);
        EXPECT_TRUE(enabled(d, IDC_STD_HINZUFUEGEN));
        TestScript::Click(d, IDCANCEL);
    });
}

TEST_F(ImmoassBeratungRoute, CancellingTheTaxDataTakesBackIncomesTaxDataAndBirthDate)
{
    unsigned idAdr = 0;
    CImmoassView* v = mitKaeufer(idAdr);
    ASSERT_NE(v, nullptr);
    const std::string adr = Format("IDAdr=%u", idAdr);
    // The two INSERTs below are plain SQL and need these tables, so the record classes are asked
    // for them first.
    CSteuerdaten().Exists(1);
    CEinkommen().Exists(1);
    exec(Format("INSERT INTO steuerdaten (IDAdr, Familienstand, Gueterstand, Kinder) VALUES (%u, 1, 0, 2)", idAdr));
    exec(Format("INSERT INTO einkommen (IDAdr, Jahr, Einkommen, Kichensteuersatz) VALUES (%u, 2024, 50000, 9), "
                "(%u, 2025, 52000, 8)",
                idAdr, idAdr));
    // Snapshots of the rows taken after the inserts and before the dialog opens. They include the
    // ID and the columns the dialog does not show, so a row that is put back with a new ID or a
    // lost value makes the comparison fail.
    const std::string steuer = zeilen("steuerdaten", adr);
    const std::string einkommen = zeilen("einkommen", adr);
    const std::string person = zeilen("personen", adr);
    steuerdaten(*v, [&](CImmobilienSteuerdatenDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_STD_FAMILIENSTAND), CString("ledig"));
        EXPECT_EQ(d.m_ListeEinkommen.GetCount(), 2);
        EXPECT_EQ(TestScript::Text(d, IDC_STD_JAHR), CString("2024")) << "the first row is selected";
        // The 9 comes from the 2024 row; the 2025 row has 8, so this also shows that the fields
        // belong to the selected row.
        EXPECT_EQ(TestScript::Text(d, IDC_STD_KIRCHENSTEUER), CString("9 %"));
        for (int i = 0; i < 3; ++i)
            TestScript::Click(d, IDC_STD_HINZUFUEGEN);
        // The two stored years plus three added ones, already in the database before OK or
        // Abbrechen.
        EXPECT_EQ(count("einkommen", adr), 5);
        TestScript::Type(d, IDC_STD_FAMILIENSTAND, "verheiratet");
        TestScript::Type(d, IDC_STD_GEBURTSDATUM, "01.01.1980");
        TestScript::Focus(d, IDC_STD_KINDER);
        // The birth date belongs to the person, not to the tax data, and it too is written as soon
        // as its field is left. Abbrechen therefore has to restore three tables.
        EXPECT_EQ(count("personen", adr + " AND Geburtsdatum='1980-01-01'"), 1);
        // One of the old rows deleted too.
        d.m_ListeEinkommen.UnselectAll();
        // Clearing the selection first leaves row 0 as the only marked one, so the deletion takes
        // one row and 5 becomes 4.
        d.m_ListeEinkommen.SelectRow(0);
        kvtest::pumpEvents(5);
        TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
        TestScript::Click(d, IDC_STD_LOESCHEN);
        EXPECT_EQ(count("einkommen", adr), 4);
        TestScript::Click(d, IDCANCEL);
    });
    // After Abbrechen the added years are gone, the deleted one is back and the changed fields
    // hold their old values; comparing whole rows covers these in one step per table.
    EXPECT_EQ(zeilen("steuerdaten", adr), steuer);
    EXPECT_EQ(zeilen("einkommen", adr), einkommen);
    EXPECT_EQ(zeilen("personen", adr), person);
}
