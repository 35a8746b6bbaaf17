// The telemarketing module reached from the program: Module, Telefonmarketing, as users of
// each role, and the work of the appointment setter and the agent in its work list and card.
#include "core/Datenbank.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Script.h"
#include "family/kvdata/windows/KVKalenderRes.h"
#include "telemarketing/SelectDlg.h"
#include "telemarketing/SelectDlgRes.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/SteuerdatenBasis.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "addresses/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "app/tests/TelemarketingRouteFixture.h"
#include "telemarketing/PkEditDlg.h"
#include "telemarketing/PotentiellerKunde.h"
#include "telemarketing/TLAnruf.h"
#include "telemarketing/TLEditDlg.h"
#include "telemarketing/TLRes.h"
#include "telemarketing/TLWorkDlg.h"
#include "telemarketing/TelefonmarketingAdmin.h"
#include "telemarketing/TelefonmarketingView.h"
#include "telemarketing/TerminErgebnisDlg.h"
#include "telemarketing/TelemarketingRes.h"
#include "telemarketing/Terminleger.h"
#include "testsupport/ConnectionKiller.h"

#include <wx/datectrl.h>
#include <wx/grid.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

// Opens the module for one user after another through openAs and compares which of its four
// windows are visible: work list, card, prospect editor and administration. openAs closes the
// module that is still open before it opens the next one, so the references taken from one view
// are used only within their own pass of the loop.
TEST_F(TelemarketingRoute, EachRoleStartsInItsOwnView)
{
    ASSERT_TRUE(startWithPeople());
    // Each list user gets exactly one row: Tina as setter Anders, Vera as agent Berger, Max in
    // both roles Claus, Solo as agent Dorn. A list that ignored the role or the person would show
    // more than one row and fail the size check further down.
    addProspect({"Anders", "Anna", "Alpha GmbH", tina, 0});
    addProspect({"Berger", "Bernd", "Beta AG", 0, vera});
    addProspect({"Claus", "Carl", "Gamma KG", maxSetter, maxAgent});
    // Setters are tied to their user by IDUser, while startWithPeople adds agents by name only.
    // Solo has an empty first name, so this row covers an agent whose whole name is a single word.
    addProspect({"Dorn", "Dora", "Delta OHG", 0, solo});

    struct Case
    {
        const char* user;
        bool pair;              // work list and card, else the prospect editor alone
        // Read only for a user who sees the editor alone, which in this table is azubi; chefin
        // leaves the loop earlier through admin. It is false there, so the button must be hidden.
        bool schliessen;        // the editor's "Schließen" is there
        int mode;               // of the work list
        const char* header;     // its header
        const char* firstFirma; // its first row
        // True only for Max, who is both setter and agent and so has two lists to switch between.
        bool modeLink;          // "Termine"/"Telefonmarketing" is offered
        // Checked even where the link is hidden: the caption follows the mode, "Telefonmarketing"
        // in mode 1 and "Termine" in mode 0, whether or not the user may switch.
        const char* modeText;
        bool admin = false;     // the administration alone
    };
    // The pair appears for whoever is a setter or an agent, and mode 1 is the agent's list, mode 0
    // the setter's. Max has both roles and starts in mode 1. chefin gets the administration and
    // azubi, who has no role, the editor.
    const Case cases[] = {
        {"chefin", false, false, 0, "", "", false, "", true},
        {"Vera Vermittler", true, false, 1, "Vera Vermittler", "Beta AG", false, "Telefonmarketing"},
        {"Tina Terminleger", true, false, 0, "Tina Terminleger", "Alpha GmbH", false, "Termine"},
        {"Max Doppel", true, false, 1, "Max Doppel", "Gamma KG", true, "Telefonmarketing"},
        {"Solo", true, false, 1, "Solo", "Delta OHG", false, "Telefonmarketing"},
        {"azubi", false, false, 0, "", "", false, ""},
    };
    for (const Case& c : cases)
    {
        CTelefonmarketingView* view = openAs(c.user);
        ASSERT_NE(view, nullptr) << c.user;
        EXPECT_EQ(openModule(), "Telefonmarketing") << c.user;
        CTLWorkDlg& work = *view->GetWorkDlg();
        CTLEditDlg& card = *view->GetEditDlg();
        CPkEditDlg& editor = *view->GetPkEditDlg();
        EXPECT_EQ(work.IsWindowVisible() != 0, c.pair) << c.user;
        EXPECT_EQ(card.IsWindowVisible() != 0, c.pair) << c.user;
        EXPECT_EQ(editor.IsWindowVisible() != 0, !c.pair && !c.admin) << c.user;
        EXPECT_EQ(view->GetAdmin()->IsWindowVisible() != 0, c.admin) << c.user;
        // The administration stands alone, so mode, header and rows of the hidden work list are
        // not looked at for it.
        if (c.admin)
            continue;
        if (!c.pair)
        {
            EXPECT_EQ(editor.GetDlgItem(IDC_PK_SCHLIESSEN)->IsWindowVisible() != 0, c.schliessen) << c.user;
            continue;
        }
        EXPECT_EQ(work.GetMode(), c.mode) << c.user;
        EXPECT_EQ(card.GetMode(), c.mode) << c.user;
        EXPECT_EQ(work.m_ctrlKopf.Str(), c.header) << c.user;
        const std::vector<std::string> firmen = column(work, 2);
        // Stops the test when the list is empty, because the next line reads element 0.
        ASSERT_EQ(firmen.size(), 1u) << c.user;
        EXPECT_EQ(firmen[0], c.firstFirma) << c.user;
        EXPECT_EQ(work.m_linkModus.IsWindowVisible() != 0, c.modeLink) << c.user;
        EXPECT_EQ(work.m_linkModus.GetText(), CString(c.modeText)) << c.user;
        EXPECT_EQ(card.m_Person.ID, 0u) << c.user << ": the card starts empty";
        // The administration is not offered to these users.
        EXPECT_FALSE(work.m_linkAdministration.IsWindowVisible()) << c.user;
    }

    // Max switches from his agent's list to his setter's list.
    CTelefonmarketingView* view = openAs("Max Doppel");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    // Claus has Max as setter and as agent, so the list holds one row after the switch as it did
    // before. What shows the switch is the mode, the caption, now "Termine", and the five columns
    // of the setter's list.
    TestScript::Click(work, IDC_TLW_MODUS);
    EXPECT_EQ(work.GetMode(), 0);
    EXPECT_EQ(work.m_ctrlKopf.Str(), "Max Doppel");
    EXPECT_EQ(work.m_linkModus.GetText(), CString("Termine"));
    EXPECT_EQ(column(work, 0).size(), 1u);
    EXPECT_EQ(work.m_Liste.GetColumnCount(), 5);
    screenshot("telemarketing-arbeitsliste.png");
}

TEST_F(TelemarketingRoute, WorkListFiltersSortsSearchesAndSwitches)
{
    // The rows are chosen so that every filter gives a different set. In mode 1 Max has Abel,
    // Mütze and Müller, in mode 0 Maier and Müller; gekauft is 1 for Müller and Mütze only. Nolte
    // names Max as setter but has no assignment date, and so appears in no expected set.
    ASSERT_TRUE(startWithPeople());
    // Max holds prospects as setter (Sx) and as agent (Ax); S2 is in both of his lists.
    const unsigned s1 = addProspect({"Maier", "Sven", "Sonne GmbH", maxSetter, 0});
    const unsigned s2 = addProspect({"Müller", "Susi", "Stern AG", maxSetter, maxAgent, true, 1});
    addProspect({"Nolte", "Sepp", "Nicht zugewiesen", maxSetter, 0, false});
    const unsigned a1 = addProspect({"Abel", "Arno", "Anker KG", 0, maxAgent});
    const unsigned a2 = addProspect({"Mütze", "Ali", "Adler OHG", 0, maxAgent, true, 1});
    (void)a1;

    CTelefonmarketingView* view = openAs("Max Doppel");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    CTLEditDlg& card = *view->GetEditDlg();
    ASSERT_EQ(work.GetMode(), 1);

    // "Kunden" keeps only those who bought, in both modes; a prospect without assignment date
    // is never the setter's.
    struct Filter
    {
        int mode;
        bool kunden;
        std::vector<std::string> firmen;
    };
    // The rows build on each other, because mode and "Kunden" stay as the row before left them.
    // The third row therefore needs two clicks, one to change to mode 0 and one to release
    // "Kunden".
    const Filter filters[] = {
        {1, false, {"Anker KG", "Adler OHG", "Stern AG"}},
        {1, true, {"Adler OHG", "Stern AG"}},
        {0, false, {"Sonne GmbH", "Stern AG"}},
        {0, true, {"Stern AG"}},
    };
    for (const Filter& f : filters)
    {
        // The link and the button both toggle, so they are clicked only when the present state
        // differs from the wanted one. A click without this test would turn a correct state into
        // the wrong one.
        if (work.GetMode() != f.mode)
            TestScript::Click(work, IDC_TLW_MODUS);
        ASSERT_EQ(work.GetMode(), f.mode);
        if ((work.m_btnKunden.GetCheck() != 0) != f.kunden)
            TestScript::Click(work, IDC_TLW_KUNDEN);
        std::vector<std::string> firmen = column(work, 2);
        // Both sides are sorted because this loop is about which prospects are listed, not about
        // their order; the order is checked with the column clicks below.
        std::sort(firmen.begin(), firmen.end());
        std::vector<std::string> expected = f.firmen;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(firmen, expected) << "mode " << f.mode << (f.kunden ? " Kunden" : "");
    }
    // The last filter leaves "Kunden" on. Maier has not bought, so with the filter still set s1
    // would be missing from the list and could not be selected further down.
    if (work.m_btnKunden.GetCheck())
        TestScript::Click(work, IDC_TLW_KUNDEN);

    // Mode 0 now: choosing a row loads the card; the switch keeps a prospect in both lists
    // and empties the card for one only in the old list.
    ASSERT_TRUE(work.m_Liste.SelectRowByID(s2));
    ASSERT_TRUE(cardShows(card, personOf(s2)));
    TestScript::Click(work, IDC_TLW_MODUS);
    EXPECT_EQ(work.GetMode(), 1);
    EXPECT_EQ(work.m_PK.ID, s2) << "still selected";
    // The card already showed this person before the switch, so this wait can succeed at once.
    // Only the next wait, for the card's mode to become 1, shows that the card has followed the
    // list.
    EXPECT_TRUE(cardShows(card, personOf(s2)));
    EXPECT_TRUE(kvtest::waitFor([&] { return card.GetMode() == 1; }));
    TestScript::Click(work, IDC_TLW_MODUS);
    ASSERT_TRUE(work.m_Liste.SelectRowByID(s1));
    ASSERT_TRUE(cardShows(card, personOf(s1)));
    TestScript::Click(work, IDC_TLW_MODUS);
    // Maier has no agent and is therefore not in the mode 1 list. Person 0 stands for the empty
    // card, and it is waited for because the card is loaded by a posted message.
    EXPECT_TRUE(cardShows(card, 0)) << "the card is emptied";
    EXPECT_EQ(work.m_Liste.GetSelectedCount(), 0u);

    // Mode 1: "Person" twice refills once; a prospect added between stays out until another
    // sort refills the list.
    work.OnColumnClick(1);
    EXPECT_EQ(work.GetSort(), "P.Name, P.Vorname");
    // The list holds Abel, Mütze and Müller, three rows. Zander belongs to the same agent and
    // would be the fourth, so the row count tells whether a click has read the database again: 3
    // after the repeated "Person", 4 after the change to the company column.
    const unsigned later = addProspect({"Zander", "Zora", "Zeta AG", 0, maxAgent});
    work.OnColumnClick(1);
    EXPECT_EQ(column(work, 2).size(), 3u) << "not refilled";
    work.OnColumnClick(2);
    EXPECT_EQ(column(work, 2).size(), 4u) << "refilled";
    // In company order the four rows are Adler, Anker, Stern, Zeta.
    EXPECT_EQ(column(work, 2).front(), "Adler OHG");

    // Typing "Mü" selects the first surname beginning with it, in surname order.
    TestScript::Type(work, IDC_TLW_SUCHE_NAME, "Mü");
    EXPECT_EQ(work.GetSort(), "P.Name, P.Vorname");
    EXPECT_EQ(work.m_PK.ID, s2) << "Müller before Mütze";
    TestScript::Type(work, IDC_TLW_SUCHE_NAME, "Müt");
    EXPECT_EQ(work.m_PK.ID, a2);
    // Searching for a company works the other way round: it switches to company order, with
    // surname and first name deciding between equal companies, and clears the name field so that
    // only one search text is in force.
    TestScript::Type(work, IDC_TLW_SUCHE_FIRMA, "Zet");
    EXPECT_EQ(TestScript::Text(work, IDC_TLW_SUCHE_NAME), CString("")) << "the other field is emptied";
    EXPECT_EQ(work.GetSort(), "A.FirmenName, P.Name, P.Vorname");
    EXPECT_EQ(work.m_PK.ID, later);
}

TEST_F(TelemarketingRoute, SearchTextsAreTakenLiterally)
{
    ASSERT_TRUE(startWithPeople());
    // The surnames contain the characters that have a meaning in SQL: the quote that ends a
    // string, and "%" and "_", the wildcards of LIKE. Zack and Aab are the neighbours that would
    // be found if a wildcard kept its effect.
    const unsigned obrien = addProspect({"O'Brien", "Olga", "Quote & Co", 0, vera});
    addProspect({"Zack", "Zoe", "Zack GmbH", 0, vera});
    const unsigned prozent = addProspect({"100% Sicher", "Paul", "Prozent AG", 0, vera});
    const unsigned unterstrich = addProspect({"A_b", "Udo", "Strich KG", 0, vera});
    addProspect({"Aab", "Ute", "Aab KG", 0, vera});

    CTelefonmarketingView* view = openAs("Vera Vermittler");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    struct Case
    {
        const char* text;
        unsigned expected; // 0: no row selected
    };
    // As wildcards, "Z%" and "Z_ck" would both find Zack, "%n" would find O'Brien and "Aa_" would
    // find Aab; taken as plain text they match no surname. "100% S" and "A_" do occur literally
    // and must find their rows. The last text is a single backslash, the escape character of LIKE.
    const Case cases[] = {
        {"O'B", obrien}, {"Z%", 0}, {"Z_ck", 0}, {"%n", 0}, {"100% S", prozent}, {"A_", unterstrich},
        {"Aa_", 0},      {"\\", 0},
    };
    for (const Case& c : cases)
    {
        TestScript::Type(work, IDC_TLW_SUCHE_NAME, c.text);
        // m_PK is read only while a row is selected, and 0 stands for no selection. "Z%" comes
        // directly after the hit for O'Brien, so the table also shows that a text without a match
        // drops the earlier selection.
        const unsigned selected = work.m_Liste.GetSelectedCount() ? work.m_PK.ID : 0;
        EXPECT_EQ(selected, c.expected) << c.text;
    }
    // All five prospects are still listed: the search moves the selection and does not filter.
    EXPECT_EQ(column(work, 2).size(), 5u);
}

TEST_F(TelemarketingRoute, CardShowsAndWritesTheProspect)
{
    ASSERT_TRUE(startWithPeople());
    // An empty first name together with a title is the special case for the search word that is
    // checked after the first save; it has to read "Krause Dr." without a gap for the missing
    // name.
    const unsigned pk = addProspect({"Krause", "", "Kappa GmbH", tina, vera, true, 0, "Dr."});
    const unsigned idPerson = personOf(pk);
    // Mobile prefixes of other persons: only those beginning with "01" are offered.
    exec("UPDATE personen SET MobilVorwahl='0171', MobilVorwahlPrivat='0211' WHERE ID=" + std::to_string(idPerson));
    {
        CPerson other;
        other.Name = "Weber";
        other.MobilVorwahl = "0211";
        other.MobilVorwahlPrivat = "0160";
        other.QuickInsert(false);
    }
    // Situation, Motiv and MRente are set directly in the table. The setter's card does not show
    // Situation, so his save must leave it alone, and the values give the check after that save
    // something to lose.
    exec("UPDATE potentiellerkunde SET Situation='alt', Motiv='Rente sichern', MRente=1 WHERE ID=" +
         std::to_string(pk));

    CTelefonmarketingView* view = openAs("Tina Terminleger");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    CTLEditDlg& card = *view->GetEditDlg();
    // Business prefers the business prefix, private the private one; 0211 is no mobile prefix.
    EXPECT_EQ(card.ComboItems(IDC_TLE_MOBILVORWAHL), (std::vector<std::string>{"0171"}));
    // The private prefix of Krause is 0211 and the business prefix of Weber as well, and neither
    // may turn up. What remains is 0171 from Krause for business and 0160 from Weber for private.
    // Both lists are already filled before a prospect is chosen.
    EXPECT_EQ(card.ComboItems(IDC_TLE_MOBILVORWAHLPRIVAT), (std::vector<std::string>{"0160"}));

    ASSERT_TRUE(work.m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(card, idPerson));
    EXPECT_EQ(card.GetMode(), 0);
    EXPECT_EQ(TestScript::Text(card, IDC_TLE_FIRMA).str(), "Kappa GmbH");
    EXPECT_EQ(card.m_cbErgebnis.GetWx()->GetForegroundColour(), wxColour(120, 120, 120)) << "the setter's result is grey";
    EXPECT_EQ(card.Text(IDC_TLE_TERMINLEGER).Str(), "Tina Terminleger");
    EXPECT_FALSE(card.GetDlgItem(IDC_TLE_SITUATION)->IsWindowVisible()) << "an agent's field";
    EXPECT_TRUE(card.GetDlgItem(IDC_TLE_KI)->IsWindowVisible());

    // Leaving a changed field writes the card: the setter's fields, and the agent's hidden ones
    // unchanged; the search word of a person with title and without first name.
    TestScript::Type(card, IDC_TLE_VORZIMMER, "Frau Lang");
    // Moving the focus away from the changed field is what starts the save. The result is waited
    // for in the database, since the write need not be finished when the focus call returns.
    TestScript::Focus(card, IDC_TLE_TELVORZIMMER);
    ASSERT_TRUE(kvtest::waitFor(
        [&] { return value("SELECT Vorzimmer FROM potentiellerkunde WHERE ID=" + std::to_string(pk)) == "Frau Lang"; }));
    EXPECT_EQ(value("SELECT CONCAT(Situation, '|', Motiv, '|', MRente) FROM potentiellerkunde WHERE ID=" +
                    std::to_string(pk)),
              "alt|Rente sichern|1");
    EXPECT_EQ(value("SELECT Suchbegriff FROM adressen A JOIN potentiellerkunde PK ON PK.IDAdrPrivat=A.ID WHERE PK.ID=" +
                    std::to_string(pk)),
              "Krause Dr.");

    // Without a chosen tax table the marital status decides: married 1, otherwise 0.
    struct Steuer
    {
        const char* familienstand;
        const char* tabelle;
    };
    const Steuer steuer[] = {{"verheiratet", "1"}, {"ledig", "0"}};
    for (const Steuer& s : steuer)
    {
        // Takes the choice back in each round, so that the marital status decides both times and
        // the second round does not depend on what the first left in the box.
        card.Combo(IDC_TLE_STEUERTABELLE).SetCurSel(-1);
        TestScript::Type(card, IDC_TLE_FAMILIENSTAND, s.familienstand);
        card.SaveData();
        EXPECT_EQ(value("SELECT E.SteuerTabelle FROM einkommen E JOIN potentiellerkunde PK ON PK.IDAdrPrivat=E.IDAdr "
                        "WHERE PK.ID=" +
                        std::to_string(pk)),
                  s.tabelle)
            << s.familienstand;
    }
    // The card has been saved several times by now, yet there is one row in each table: a later
    // save updates the income and tax rows of the private address instead of adding new ones.
    EXPECT_EQ(value("SELECT COUNT(*) FROM einkommen"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM steuerdaten"), "1");

    // The agent sees and writes the same prospect with his fields.
    CTelefonmarketingView* agent = openAs("Vera Vermittler");
    ASSERT_NE(agent, nullptr);
    CTLEditDlg& card1 = *agent->GetEditDlg();
    ASSERT_TRUE(agent->GetWorkDlg()->m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(card1, idPerson));
    EXPECT_TRUE(card1.GetDlgItem(IDC_TLE_SITUATION)->IsWindowVisible());
    EXPECT_FALSE(card1.GetDlgItem(IDC_TLE_KI)->IsWindowVisible());
    EXPECT_EQ(card1.m_cbErgebnis.GetWx()->GetForegroundColour(), wxColour(0, 0, 0)) << "the agent's is black";
    EXPECT_EQ(TestScript::Text(card1, IDC_TLE_SITUATION), CString("alt"));
    TestScript::Type(card1, IDC_TLE_SITUATION, "Mieter, will kaufen");
    TestScript::Focus(card1, IDC_TLE_MOTIV);
    ASSERT_TRUE(kvtest::waitFor([&] {
        return value("SELECT Situation FROM potentiellerkunde WHERE ID=" + std::to_string(pk)) == "Mieter, will kaufen";
    }));
    screenshot("telemarketing-karte.png");

    // A prospect deleted meanwhile gives an empty card that writes nothing.
    exec("DELETE FROM potentiellerkunde WHERE ID=" + std::to_string(pk));
    card1.Load(1, int(idPerson));
    EXPECT_EQ(card1.m_Person.ID, 0u);
    EXPECT_EQ(card1.m_PK.ID, 0u);
    EXPECT_EQ(TestScript::Text(card1, IDC_TLE_SITUATION), CString(""));
    EXPECT_FALSE(card1.m_Grid.IsWindowEnabled());
    // The field still takes text on the empty card, so the save itself has to notice that there is
    // no prospect. The remark is unique, which makes a stray row easy to count.
    TestScript::Type(card1, IDC_TLE_SITUATION, "geschrieben?");
    card1.SaveData();
    EXPECT_EQ(value("SELECT COUNT(*) FROM potentiellerkunde WHERE Situation='geschrieben?'"), "0");

    // An empty card writes nothing, not even income rows for address 0.
    card1.Load(1, 0);
    card1.SaveData();
    EXPECT_EQ(value("SELECT COUNT(*) FROM einkommen WHERE IDAdr=0"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM steuerdaten WHERE IDAdr=0"), "0");
}

TEST_F(TelemarketingRoute, ACardSavedAfterAnotherDeskTookTheProspectBackLeavesItInThePool)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Krause", "", "Kappa GmbH", tina, 0, true});
    CTLEditDlg* shown = tinasCard(pk);
    ASSERT_NE(shown, nullptr);
    CTLEditDlg& card = *shown;

    // The administration, at another desk, takes the prospect back while Tina's card shows it.
    CPotentiellerKunde other;
    ASSERT_TRUE(other.Seek(int(pk)));
    ASSERT_TRUE(other.ReturnFromTerminleger());

    TestScript::Type(card, IDC_TLE_VORZIMMER, "Frau Lang");
    // Clicking the neighbouring field takes the focus from the changed one and so triggers the
    // save.
    TestScript::Click(card, IDC_TLE_TELVORZIMMER);
    KV_ASSERT_EQ_SOON(value("SELECT Vorzimmer FROM potentiellerkunde WHERE ID=" + std::to_string(pk)), "Frau Lang");
    // The three parts are the setter's ID, KI and a comparison that yields 1 when the assignment
    // date is empty. "0/2/1" is thus the returned state; had the card written its whole record,
    // the first part would be Tina's ID and the last one 0.
    EXPECT_EQ(value("SELECT CONCAT(IDTerminleger, '/', KI, '/', Zugewiesen=0) FROM potentiellerkunde WHERE ID=" +
                    std::to_string(pk)),
              "0/2/1")
        << "the card's save does not hand the prospect back to Tina";
}

// Another desk works on the person, both addresses and the prospect while Tina's card shows
// them: a field left on the card writes only what this desk changed, and the other desk's work
// stays.
TEST_F(TelemarketingRoute, ACardSavedKeepsAnotherDesksWorkOnThePersonAndItsAddresses)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Krause", "", "Kappa GmbH", tina, 0, true});
    CTLEditDlg* shown = tinasCard(pk);
    ASSERT_NE(shown, nullptr);
    CTLEditDlg& card = *shown;

    const std::string id = std::to_string(pk);
    exec("UPDATE personen P JOIN potentiellerkunde PK ON PK.IDPerson=P.ID SET P.Beruf='Arzt' WHERE PK.ID=" +
         id);
    // One statement reaches both the business and the private address through the IN list, which
    // is why the check at the end expects the remark twice, "vom Amt,vom Amt".
    exec("UPDATE adressen A JOIN potentiellerkunde PK ON A.ID IN (PK.IDAdrFirma, PK.IDAdrPrivat) "
         "SET A.Bemerkung='vom Amt' WHERE PK.ID=" +
         id);
    // These updates come after tinasCard has returned, so the card holds the values from before.
    // None of the changed columns is touched on the card afterwards.
    exec("UPDATE potentiellerkunde SET Motiv='Rente sichern' WHERE ID=" + id);

    TestScript::Type(card, IDC_TLE_VORZIMMER, "Frau Lang");
    TestScript::Click(card, IDC_TLE_TELVORZIMMER);
    KV_ASSERT_EQ_SOON(value("SELECT Vorzimmer FROM potentiellerkunde WHERE ID=" + id), "Frau Lang");
    EXPECT_EQ(value("SELECT Motiv FROM potentiellerkunde WHERE ID=" + id), "Rente sichern");
    EXPECT_EQ(
        value("SELECT P.Beruf FROM personen P JOIN potentiellerkunde PK ON PK.IDPerson=P.ID WHERE PK.ID=" +
              id),
        "Arzt");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(A.Bemerkung) FROM adressen A JOIN potentiellerkunde PK ON A.ID IN "
                    "(PK.IDAdrFirma, PK.IDAdrPrivat) WHERE PK.ID=" +
                    id),
              "vom Amt,vom Amt");
}

// Breaks the connection in the middle of a save and follows the field from there: one message, the
// text kept on the card, the write made up for at the next leave, and no further write after that.
// The order of the steps matters, since each one starts from the state the one before has left.
TEST_F(TelemarketingRoute, ADroppedConnectionWhileSavingAFieldIsToldOnceAndTheFieldIsWrittenAtTheNextLeave)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Abel", "Anton", "Abbruch GmbH", tina, 0});
    const unsigned idPerson = personOf(pk);
    const std::string vorzimmer = "SELECT Vorzimmer FROM potentiellerkunde WHERE ID=" + std::to_string(pk);
    CTelefonmarketingView* view = openAs("Tina Terminleger");
    ASSERT_NE(view, nullptr);
    CTLEditDlg& card = *view->GetEditDlg();
    ASSERT_TRUE(view->GetWorkDlg()->m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(card, idPerson));

    // The prospect's write takes long enough for the connection to be killed meanwhile.
    exec("CREATE TRIGGER slow_vorzimmer BEFORE UPDATE ON potentiellerkunde FOR EACH ROW SET "
         "NEW.Vorzimmer=IF(NEW.Vorzimmer='Frau Abbruch' AND SLEEP(5)=0, NEW.Vorzimmer, NEW.Vorzimmer)");
    std::vector<std::string> boxes;
    // The handler collects the message texts and answers OK, so no box waits for a user. It refers
    // to the local vector, and the previous handler therefore has to be put back before the test
    // returns.
    auto vorher = SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
        boxes.push_back(text.str());
        return IDOK;
    });
    TestScript::Type(card, IDC_TLE_VORZIMMER, "Frau Abbruch");
    {
        // Started before the focus moves, because the save runs during the focus change and the
        // running statement is what the condition looks for. It gets the ID of the program's own
        // connection, and join waits for it to finish before the test goes on.
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'UPDATE%potentiellerkunde%Frau Abbruch%'");
        TestScript::Focus(card, IDC_TLE_TELVORZIMMER);
        EXPECT_TRUE(kvtest::waitFor([&] { return !boxes.empty(); }));
        killer.join();
    }
    // The lost connection must not be told more than once.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    // The trigger goes before the field is left again; otherwise the repeated write of the same
    // text would be held up for another five seconds.
    exec("DROP TRIGGER slow_vorzimmer");
    ASSERT_EQ(boxes.size(), 1u) << "told once";
    EXPECT_EQ(boxes[0], "Die Verbindung zum Datenbankserver ist unterbrochen.");
    EXPECT_EQ(value(vorzimmer), "");
    EXPECT_EQ(TestScript::Text(card, IDC_TLE_VORZIMMER).str(), "Frau Abbruch") << "the field keeps its text";

    // Leaving a field, even one left unchanged, writes the card again; after that an unchanged
    // field writes nothing more.
    TestScript::Focus(card, IDC_TLE_VORZIMMER);
    EXPECT_TRUE(kvtest::waitFor([&] { return value(vorzimmer) == "Frau Abbruch"; })) << "the next leave writes it";
    // The value is changed behind the card's back, which still shows "Frau Abbruch". If leaving
    // the unchanged field wrote the card again, "anderswo" would be overwritten.
    exec("UPDATE potentiellerkunde SET Vorzimmer='anderswo' WHERE ID=" + std::to_string(pk));
    TestScript::Focus(card, IDC_TLE_TELVORZIMMER);
    // The unchanged field must not write the card again.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(value(vorzimmer), "anderswo");
    EXPECT_EQ(boxes.size(), 1u);
    SetMessageBoxHandler(vorher);
}

TEST_F(TelemarketingRoute, AppointmentsDataSheetsAndReturnFromTheWorkList)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned t1 = addProspect({"Tell", "Theo", "Termin AG", tina, 0});
    std::vector<unsigned> veras;
    for (const char* name : {"Erster", "Zweiter", "Dritter"})
        veras.push_back(addProspect({name, "Vera", "Blatt GmbH", 0, vera}));

    // The setter sets an appointment with the calendar: prospect, history and his appointment row.
    CTelefonmarketingView* view = openAs("Tina Terminleger");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    ASSERT_TRUE(work.m_Liste.SelectRowByID(t1));
    // The script has to be in place before the click, because the dialog runs while the click is
    // being handled. It enters only a time, so the appointment falls on the calendar's own date,
    // today.
    TestScript::OnDialog(IDD_KVKALENDER, [](CDialog& k) {
        TestScript::Type(k, IDC_KALENDER_ZEIT, "10:30");
        TestScript::Click(k, IDOK);
    });
    TestScript::Click(work, IDC_TLW_TERMIN);
    CDatum heute;
    heute.Today();
    const std::string id = std::to_string(t1);
    EXPECT_EQ(value("SELECT CONCAT(TerminDatum, ' ', TerminZeit, ' ', TerminErgebnis) FROM potentiellerkunde WHERE ID=" + id),
              Format("%04d-%02d-%02d 10:30:00 0", heute.year, heute.month, heute.day));
    // The highest ID is the line written last, so this is the entry of the appointment just made.
    EXPECT_EQ(value("SELECT Text FROM pkhistory ORDER BY ID DESC LIMIT 1"),
              Format("Termin am %02d.%02d.%04d um 10:30 vereinbart von Terminleger Tina Terminleger", heute.day,
                     heute.month, heute.year));
    EXPECT_EQ(value("SELECT COUNT(*) FROM tltermin WHERE IDPerson=" + std::to_string(personOf(t1))), "1");
    CTLEditDlg& card = *view->GetEditDlg();
    // The card catches up later than the list's own action, so its text is waited for, while the
    // database could be read straight away.
    EXPECT_TRUE(kvtest::waitFor([&] { return card.Text(IDC_TLE_TERMIN_TEXT).Str().find("10:30") != std::string::npos; }));
    // The work list shows the appointment at once, on the prospect still chosen.
    ASSERT_EQ(work.m_Liste.GetTitleText(3), "Termin");
    const int zeile = work.m_Liste.GetFirstSelectedItem();
    // -1 means no selection and would be no valid row for the calls that follow.
    ASSERT_GE(zeile, 0);
    EXPECT_EQ(work.m_Liste.GetRowID(zeile), t1);
    EXPECT_EQ(work.m_Liste.GetCellText(zeile, 3), Format("%02d.%02d.%04d", heute.day, heute.month, heute.year));

    // Three selected rows of the agent give one data sheet file with three pages.
    view = openAs("Vera Vermittler");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& agent = *view->GetWorkDlg();
    agent.m_Liste.SelectAll();
    TestScript::Click(agent, IDC_TLW_DATENBLATT);
    ASSERT_FALSE(agent.m_strDatenblatt.empty());
    const std::string text = kvtest::PdfText(agent.m_strDatenblatt);
    // The text taken from the PDF ends each page with a form feed, so three of them mean three
    // pages, one for each selected prospect.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << "pages";
    for (const char* name : {"Erster", "Zweiter", "Dritter"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    // Giving one back: the answers go to both contact tables, the lock runs until the date given.
    agent.m_Liste.UnselectAll();
    ASSERT_TRUE(agent.m_Liste.SelectRowByID(veras[1]));
    // The first attempt leaves answer 2 empty and must keep the dialog open; the second, with the
    // answer and the end of the lock filled in, closes it. Checking IsEnded after both clicks
    // separates the two outcomes.
    TestScript::OnDialog(IDD_PKBACK, [](CDialog& d) {
        TestScript::Type(d, IDC_PB_ANTWORT1, "Kein Geld");
        TestScript::Type(d, IDC_PB_ANTWORT3, "Nie");
        TestScript::Click(d, IDC_PB_SPEICHERN);
        EXPECT_FALSE(d.IsEnded()) << "answer 2 is missing";
        TestScript::Type(d, IDC_PB_ANTWORT2, "Zu alt");
        TestScript::Type(d, IDC_PB_BIS, "31.12.2030");
        TestScript::Click(d, IDC_PB_SPEICHERN);
        EXPECT_TRUE(d.IsEnded());
    });
    TestScript::Click(agent, IDC_TLW_ZURUECKGEBEN);
    const std::string back = std::to_string(veras[1]);
    // The end of the lock is not stored as such. LastContact is set 90 days before the date given:
    // 31.12.2030 less 90 days is 02.10.2030. The agent's ID is back to 0.
    EXPECT_EQ(value("SELECT CONCAT(IDVermittler, ' ', LastContact) FROM potentiellerkunde WHERE ID=" + back),
              "0 2030-10-02");
    // Each block is the question line followed by its answer, with an empty line between blocks.
    // The questions were left as the dialog offers them, so the same line appears three times.
    const std::string kontakt = "Bitte Frage eintragen\nKein Geld\n\nBitte Frage eintragen\nZu alt\n\nBitte Frage "
                                "eintragen\nNie";
    EXPECT_EQ(value("SELECT Bemerkung FROM vmtermin WHERE IDPerson=" + std::to_string(personOf(veras[1]))), kontakt);
    EXPECT_EQ(value("SELECT Bemerkung FROM tlanruf WHERE IDPerson=" + std::to_string(personOf(veras[1]))), kontakt);
    EXPECT_EQ(column(agent, 2).size(), 2u) << "the list is reloaded without it";
}

TEST_F(TelemarketingRoute, CardActionsOfTheSetter)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Wahl", "Willi", "Wahl KG", tina, 0});
    const unsigned idPerson = personOf(pk);
    const std::string id = std::to_string(pk);
    // The appointment is written directly to the table before the card opens, so date and time are
    // fixed and the history line about the deletion can be compared word for word.
    exec("UPDATE potentiellerkunde SET TerminDatum='2026-05-04', TerminZeit='09:15:00' WHERE ID=" + id);
    exec("UPDATE adressen A JOIN potentiellerkunde PK ON PK.IDAdrFirma=A.ID SET A.TelefonVorwahl='(0211)', "
         "A.Telefon='12-34 5' WHERE PK.ID=" +
         id);
    std::vector<std::string> opened;
    // Takes the place of the desktop: links are recorded and reported as opened, and no dialler or
    // mail program starts. It refers to the local vector, so the previous handler is put back at
    // the end.
    DesktopOpenHandler previous = SetDesktopOpenHandler([&](const std::string& link) {
        opened.push_back(link);
        return true;
    });

    CTelefonmarketingView* view = openAs("Tina Terminleger");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    CTLEditDlg& card = *view->GetEditDlg();
    ASSERT_TRUE(work.m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(card, idPerson));

    // Dialling hands the digits to the desktop; a hostile mail address starts nothing.
    TestScript::Click(card, IDC_TLE_LINK_TELEFON);
    // Area code "(0211)" and number "12-34 5" are joined and reduced to their digits, 0211
    // followed by 12345.
    EXPECT_EQ(opened, std::vector<std::string>{"tel:021112345"});
    opened.clear();
    TestScript::Click(card, IDC_TLE_LINK_PRIVAT_MOBIL);
    EXPECT_TRUE(opened.empty()) << "no number, no call";
    // In a mailto link the part after "?" carries further header fields, here another recipient.
    // Such an address is refused with a message and no link is opened, while the plain address
    // below passes.
    card.Edit(IDC_TLE_EMAIL).SetText("chef@firma.de?bcc=spion@x.de");
    TestScript::OnMessageBox(IDOK, "Die E-Mail-Adresse ist ungültig.");
    TestScript::Click(card, IDC_TLE_LINK_EMAIL);
    EXPECT_TRUE(opened.empty());
    card.Edit(IDC_TLE_EMAIL).SetText("chef@firma.de");
    TestScript::Click(card, IDC_TLE_LINK_EMAIL);
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:chef@firma.de"});

    // Deleting the appointment asks, then writes the history with the old date.
    TestScript::OnDialog(IDD_KVKALENDER, [](CDialog& k) { TestScript::Click(k, IDC_KALENDER_ENTFERNEN); });
    TestScript::OnMessageBox(IDYES, "Soll der Termin wirklich gelöscht werden?");
    card.OnTermin();
    EXPECT_EQ(value("SELECT TerminDatum FROM potentiellerkunde WHERE ID=" + id), "0000-00-00");
    EXPECT_EQ(value("SELECT Text FROM pkhistory ORDER BY ID DESC LIMIT 1"),
              "Termin am 04.05.2026 um 09:15 gelöscht von Terminleger Tina Terminleger");
    // Without an appointment the box holds a single blank, not an empty text. The second call of
    // OnTermin starts from this state, and no calendar script is set for it.
    EXPECT_EQ(card.Text(IDC_TLE_TERMIN_TEXT).Str(), " ");
    card.OnTermin(); // an empty box opens nothing

    // "KI": No keeps the prospect, Yes gives it back without interest; the box is cleared.
    TestScript::OnMessageBox(IDNO, "Der Kunde soll zurückgegeben werden?");
    // The prospect is unchanged after "Nein", with KI 0 and Tina's ID, but the click has ticked
    // the box, so the card has to clear it itself. After "Ja" KI is 1 and the setter's ID 0.
    TestScript::Click(card, IDC_TLE_KI);
    EXPECT_EQ(value("SELECT CONCAT(KI, ' ', IDTerminleger) FROM potentiellerkunde WHERE ID=" + id),
              "0 " + std::to_string(tina));
    EXPECT_EQ(card.Check(IDC_TLE_KI).GetCheck(), 0);
    TestScript::OnMessageBox(IDYES, "Der Kunde soll zurückgegeben werden?");
    TestScript::Click(card, IDC_TLE_KI);
    EXPECT_EQ(value("SELECT CONCAT(KI, ' ', IDTerminleger) FROM potentiellerkunde WHERE ID=" + id), "1 0");
    EXPECT_EQ(card.Check(IDC_TLE_KI).GetCheck(), 0);
    EXPECT_TRUE(kvtest::waitFor([&] { return work.m_Liste.GetItemCount() == 0; })) << "the list drops it";
    SetDesktopOpenHandler(previous);
}

TEST_F(TelemarketingRoute, ContactRemarksAreWrittenOnlyToOwnContacts)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Kontakt", "Karl", "Kontakt KG", tina, vera});
    const unsigned idPerson = personOf(pk);
    // The older contact has to exist before the card is loaded. The grid then has three rows: the
    // title in row 0, the row for a new contact in row 1 and Max's contact in row 2.
    ASSERT_NE(maxContact(idPerson), 0u);

    CTelefonmarketingView* view = openAs("Tina Terminleger");
    ASSERT_NE(view, nullptr);
    CTLEditDlg& card = *view->GetEditDlg();
    ASSERT_TRUE(view->GetWorkDlg()->m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(card, idPerson));
    ASSERT_EQ(card.m_Grid.GetRowCount(), 3);
    EXPECT_EQ(card.m_Grid.GetItemText(2, 1), "von Max");
    // Only remarks take typing: row 1's for a new contact; another setter's stays read-only.
    const std::pair<std::pair<int, int>, bool> zustaende[] = {
        {{1, 0}, true}, {{1, 1}, false}, {{1, 2}, true}, {{2, 1}, true}};
    for (const auto& [zelle, readOnly] : zustaende)
        EXPECT_EQ(card.m_Grid.IsCellReadOnly(zelle.first, zelle.second), readOnly) << zelle.first << "/" << zelle.second;

    struct Edit
    {
        const char* what;
        int row, column;
        const char* text;
        const char* stored; // the remarks of the person, newest first
    };
    // The order of the entries is part of the test. The third one creates Tina's contact, which
    // takes row 2 and pushes Max's to row 3; only then does row 2 in the last entry mean a contact
    // of her own. The fourth shows that an edit reported for the date column changes nothing.
    const Edit edits[] = {
        {"an empty remark stores nothing", 1, 1, "", "von Max"},
        {"another setter's contact stays", 2, 1, "geändert", "von Max"},
        {"a remark in row 1 is a new contact", 1, 1, "Erstes Gespräch", "Erstes Gespräch|von Max"},
        {"the date column is not written", 1, 0, "01.01.2020", "Erstes Gespräch|von Max"},
        {"the own contact changes", 2, 1, "Zweites Gespräch", "Zweites Gespräch|von Max"},
    };
    for (const Edit& e : edits)
    {
        // The end of an edit is reported to the grid directly, past the read-only state of the
        // cells. The handler therefore has to check for itself whether the contact belongs to the
        // setter and whether the column is the remark.
        card.m_Grid.OnEndEditCell(e.row, e.column, e.text);
        EXPECT_EQ(value("SELECT GROUP_CONCAT(Bemerkung ORDER BY Datum DESC, Zeit DESC SEPARATOR '|') FROM tlanruf WHERE "
                        "IDPerson=" +
                        std::to_string(idPerson)),
                  e.stored)
            << e.what;
    }
    EXPECT_EQ(card.m_Grid.GetItemText(3, 1), "von Max") << "the grid shows what is stored";
    EXPECT_FALSE(card.m_Grid.IsCellReadOnly(2, 1)) << "the own remark stays editable";
    CDatum heute;
    heute.Today();
    // The new contact was stored with today's date and Tina's setter ID, and changing its remark
    // afterwards left both alone.
    EXPECT_EQ(value("SELECT CONCAT(Datum, ' ', IDTerminleger) FROM tlanruf WHERE Bemerkung='Zweites Gespräch'"),
              Format("%04d-%02d-%02d %u", heute.year, heute.month, heute.day, tina));
    EXPECT_EQ(value("SELECT LastContact FROM potentiellerkunde WHERE ID=" + std::to_string(pk)),
              Format("%04d-%02d-%02d", heute.year, heute.month, heute.day));

    // The agent is asked for the kind of a new contact; cancelling leaves it empty.
    view = openAs("Vera Vermittler");
    ASSERT_NE(view, nullptr);
    CTLEditDlg& agent = *view->GetEditDlg();
    ASSERT_TRUE(view->GetWorkDlg()->m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(agent, idPerson));
    // Only the kind is cancelled here, not the contact: the remark is stored all the same, with an
    // empty KontaktTyp. It goes to vmtermin, the agent's table, where IDTerminleger holds the
    // agent's ID.
    TestScript::OnDialog(IDD_SELECT_DLG, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Bitte wählen Sie die Art des Kotaktes"));
        TestScript::Click(d, IDCANCEL);
    });
    agent.m_Grid.OnEndEditCell(1, 1, "Beim Kunden");
    EXPECT_EQ(value("SELECT CONCAT(KontaktTyp, '|', Bemerkung, '|', IDTerminleger) FROM vmtermin"),
              "|Beim Kunden|" + std::to_string(vera));
    // A user without own agent row reads the contacts but writes none.
    view = openAs("chefin");
    ASSERT_NE(view, nullptr);
    // chefin's start view has no work list to choose from, so the card is loaded directly. The
    // edit is then reported although the grid is not editable, and the count of 1 shows that only
    // Vera's contact exists.
    view->GetEditDlg()->Load(1, int(idPerson));
    EXPECT_FALSE(view->GetEditDlg()->m_Grid.IsEditable());
    view->GetEditDlg()->m_Grid.OnEndEditCell(1, 1, "vom Chef");
    EXPECT_EQ(value("SELECT COUNT(*) FROM vmtermin"), "1");
}

// Another desk works on a contact while the calendar of its follow-up is open: the follow-up
// writes only its own columns, over the contact as the click read it. Another desk's remark
// stays; a follow-up it set meanwhile, or a contact it deleted, is told, nothing is written, no
// reminder is made and the grid shows the contact as it now is.
TEST_F(TelemarketingRoute, AFollowUpKeepsAnotherDesksWorkOnTheContact)
{
    // One way another desk can interfere, with what must be found afterwards. The database gives
    // the time with seconds and the grid without, hence two expected texts. An empty gemeldet
    // means that no message may appear and the follow-up is written.
    struct Case
    {
        const char* name;
        std::function<void(CTLAnruf&)> andererPlatz;
        const char* danach; // remark|follow-up time afterwards, "" when the contact is gone
        const char* imGrid; // remark|follow-up time the grid shows, "" no row
        const char* gemeldet;
    } const cases[] = {
        {"Bemerkung",
         [](CTLAnruf& k) {
             k.Bemerkung = "Bemerkung von dort";
             ASSERT_EQ(k.UpdateChanged(), 1);
         },
         "Bemerkung von dort|10:30:00", "Bemerkung von dort|10:30", ""},
        {"Wiedervorlage",
         [](CTLAnruf& k) {
             k.WdvDatum.Today();
             k.WdvZeit = CZeit(90000L);
             ASSERT_EQ(k.UpdateChanged(), 1);
         },
         "Wiedervorlage|09:00:00", "Wiedervorlage|09:00",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"Geloescht", [](CTLAnruf& k) { ASSERT_EQ(k.QuickDelete(), 1); }, "", "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Folge", "Frieda", "Folge KG", tina, vera});
    const unsigned idPerson = personOf(pk);
    CTLEditDlg* shown = tinasCard(pk);
    ASSERT_NE(shown, nullptr);
    CTLEditDlg& card = *shown;
    // A separate connection to the same database, so the changes made in the calendar script reach
    // the table without passing through the program's own records.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    const auto erinnerungen = [&] {
        return std::stoi(value("SELECT COUNT(*) FROM reminder WHERE IDPerson=" + std::to_string(idPerson)));
    };
    std::vector<std::string> boxes;
    auto vorher = SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
        boxes.push_back(text.str());
        return IDOK;
    });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Typing into row 1 makes a new contact of Tina's with the case's name as its remark. Each
        // case thus works on its own contact, which can be found again by that text.
        card.m_Grid.OnEndEditCell(1, 1, c.name);
        const std::string idKontakt =
            value("SELECT ID FROM tlanruf WHERE Bemerkung='" + std::string(c.name) + "'");
        int row = -1;
        // Contacts start at row 2, below the title and the entry row. The position is looked up
        // because the contacts of earlier cases are in the grid too; if nothing is found, -1 fails
        // the check.
        for (int r = 2; r < card.m_Grid.GetRowCount(); ++r)
            if (card.m_Grid.GetItemText(r, 1) == c.name)
                row = r;
        ASSERT_GE(row, 2);
        boxes.clear();
        // The first case leaves a reminder behind, so later cases are measured against the count
        // before their own click and not against zero.
        const int erinnert = erinnerungen();

        // The script runs while the calendar is open, after the click has read the contact and
        // before the follow-up is written. This is the gap in which the other desk reads the
        // contact, changes or deletes it, and only then is the time confirmed.
        TestScript::OnDialog(IDD_KVKALENDER, [&](CDialog& k) {
            CTLAnruf dort;
            ASSERT_TRUE(zweiter.Lesen(dort, unsigned(std::stoul(idKontakt))));
            c.andererPlatz(dort);
            TestScript::Type(k, IDC_KALENDER_ZEIT, "10:30");
            TestScript::Click(k, IDOK);
        });
        TestScript::OnDialog(IDD_SELECT_DLG, [](CDialog& d) {
            dynamic_cast<CSelectDlg&>(d).SetSelection("TT");
            TestScript::Click(d, IDOK);
        });
        wxGrid* grid = card.m_Grid.GetGrid();
        // wxGrid does not count the title row, so the number of fixed rows is taken off the row.
        // Column 2 is the follow-up. ProcessEvent handles the click before it returns, dialogs
        // included, so the checks below need no waiting.
        wxGridEvent klick(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid,
                          row - card.m_Grid.GetFixedRowCount(), 2);
        grid->GetEventHandler()->ProcessEvent(klick);

        // MAX without a matching row gives NULL, which IFNULL turns into the empty text. A deleted
        // contact therefore compares equal to the empty danach instead of returning no row.
        EXPECT_EQ(value("SELECT IFNULL(MAX(CONCAT(Bemerkung, '|', WdvZeit)), '') FROM tlanruf WHERE ID=" +
                        idKontakt),
                  c.danach);
        // One more reminder where the follow-up was written, none where a message was shown.
        EXPECT_EQ(erinnerungen(), erinnert + (*c.gemeldet ? 0 : 1));
        kvtest::expectToldOnly(boxes, c.gemeldet);
        // The grid shows the contact as it now is: its remark and follow-up time, or no row.
        const std::string gesucht(*c.imGrid ? std::string(c.imGrid).substr(0, std::string(c.imGrid).find('|'))
                                            : std::string(c.name));
        std::string imGrid;
        for (int r = 2; r < card.m_Grid.GetRowCount(); ++r)
            if (const std::string wdv = card.m_Grid.GetItemText(r, 2);
                card.m_Grid.GetItemText(r, 1) == gesucht)
                imGrid = gesucht + "|" + wdv.substr(wdv.find('\n') + 1);
        EXPECT_EQ(imGrid, c.imGrid);
    }
    SetMessageBoxHandler(vorher);
}

// A remark typed into the card's grid while another desk works on the contact, on a
// connection of its own, between the first key and the end of the edit: the remark is written
// over the contact as the grid showed it. Another desk's follow-up stays; a remark it wrote or a
// contact it deleted meanwhile is told, nothing is written and the grid shows the contact as it
// now is.
TEST_F(TelemarketingRoute, ARemarkTypedInTheGridIsWrittenOverTheContactAsShown)
{
    // One way another desk can interfere during the edit. danach gives the stored remark and
    // follow-up time: in the first case both changes survive side by side, in the second the other
    // desk's remark stands and the time is still 00:00:00 because no follow-up was set.
    struct Case
    {
        const char* name;
        std::function<void(CTLAnruf&)> andererPlatz;
        const char* danach; // remark|follow-up time afterwards, "" when the contact is gone
        const char* gemeldet;
    } const cases[] = {
        {"Wiedervorlage",
         [](CTLAnruf& k) {
             k.WdvZeit = CZeit(90000L);
             ASSERT_EQ(k.UpdateChanged(), 1);
         },
         "Neu Wiedervorlage|09:00:00", ""},
        {"Bemerkung",
         [](CTLAnruf& k) {
             k.Bemerkung = "Von dort";
             ASSERT_EQ(k.UpdateChanged(), 1);
         },
         "Von dort|00:00:00", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"Geloescht", [](CTLAnruf& k) { ASSERT_EQ(k.QuickDelete(), 1); }, "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Notiz", "Nora", "Notiz KG", tina, vera});
    const unsigned idPerson = personOf(pk);
    std::vector<unsigned> kontakte;
    // The contacts belong to Tina, since only her own remarks can be edited, and they are stored
    // before the card loads. Their dates are 10, 11 and 12 January 2026, and the IDs are kept in
    // the order of the cases.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        CTLAnruf k;
        k.IDPerson = idPerson;
        k.IDTerminleger = tina;
        k.Datum = CDatum(20260110L + long(i));
        k.Bemerkung = cases[i].name;
        kontakte.push_back(k.QuickInsert(false));
    }
    CTLEditDlg* shown = tinasCard(pk);
    ASSERT_NE(shown, nullptr);
    CTLEditDlg& card = *shown;
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    std::vector<std::string> boxes;
    auto vorher = SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
        boxes.push_back(text.str());
        return IDOK;
    });
    wxGrid* grid = card.m_Grid.GetGrid();
    // Finds a contact's row by its remark, starting below the title and entry rows, and returns -1
    // when none has it. Rows are looked up anew because remarks change and contacts disappear from
    // case to case.
    const auto zeileMit = [&](const std::string& bemerkung) {
        for (int r = 2; r < card.m_Grid.GetRowCount(); ++r)
            if (card.m_Grid.GetItemText(r, 1) == bemerkung)
                return r;
        return -1;
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        boxes.clear();
        const int row = zeileMit(c.name);
        ASSERT_GE(row, 2);
        const int zeile = row - card.m_Grid.GetFixedRowCount();

        // The user clicks the remark and starts typing: the first key opens the cell's editor.
        const wxRect zelle = grid->CellToRect(zeile, 1);
        wxWindow* zellen = grid->GetGridWindow();
        wxPoint mitte;
        ASSERT_TRUE(kvafx::screen::VisibleCentre(zellen, mitte));
        const wxPoint ziel =
            zellen->ClientToScreen(grid->CalcScrolledPosition(zelle.GetPosition() + zelle.GetSize() / 2));
        std::string fehler;
        ASSERT_TRUE(kvafx::screen::Click(zellen, fehler, false, ziel - mitte)) << fehler;
        ASSERT_TRUE(kvtest::waitFor([&] { return grid->GetGridCursorRow() == zeile; }));
        // Typing over a selected cell replaces its content, so the editor ends up with "Neu
        // Wiedervorlage" and not with the old remark followed by the new one.
        const std::string neu = std::string("Neu ") + c.name;
        ASSERT_TRUE(kvafx::screen::TypeText(zellen, wxString::FromUTF8(neu), fehler)) << fehler;
        ASSERT_TRUE(kvtest::waitFor([&] { return grid->IsCellEditControlShown(); }));

        // The editor is open and the old remark was read long before. The other desk's change
        // falls exactly here, before Return ends the edit and starts the write.
        CTLAnruf dort;
        ASSERT_TRUE(zweiter.Lesen(dort, kontakte[i]));
        c.andererPlatz(dort);

        ASSERT_TRUE(kvafx::screen::PressKeysym(zellen, 0xff0d, 0, fehler)) << fehler; // Return
        const std::string stand = "SELECT IFNULL(MAX(CONCAT(Bemerkung, '|', WdvZeit)), '') FROM tlanruf WHERE ID=" +
                                  std::to_string(kontakte[i]);
        // What to wait for depends on the outcome. A reported conflict leaves the other desk's
        // state, which is in the table already, so only the message shows that the edit has been
        // handled; without a message the new value in the table shows it.
        if (*c.gemeldet)
        {
            KV_EXPECT_EQ_SOON(boxes.size(), 1u);
        }
        else
        {
            KV_EXPECT_EQ_SOON(value(stand), std::string(c.danach));
        }
        EXPECT_EQ(value(stand), c.danach);
        kvtest::expectToldOnly(boxes, c.gemeldet);
        // The grid shows the contact as it now is: its remark, or no row.
        const std::string bemerkung = *c.danach ? std::string(c.danach).substr(0, std::string(c.danach).find('|')) : "";
        EXPECT_TRUE(kvtest::waitFor([&] { return !grid->IsCellEditControlShown(); }));
        // neu equals the stored remark only in the first case. In the other two the typed text was
        // not written and must have left the grid again.
        EXPECT_EQ(zeileMit(neu) >= 2, bemerkung == neu) << "the typed remark shows only where it was written";
        if (!bemerkung.empty())
        {
            EXPECT_GE(zeileMit(bemerkung), 2);
        }
        // Title and entry row are taken off, so the rest must equal the contacts stored: three in
        // the first two cases and two after the deletion.
        EXPECT_EQ(std::to_string(card.m_Grid.GetRowCount() - 2),
                  value("SELECT COUNT(*) FROM tlanruf WHERE IDPerson=" + std::to_string(idPerson)))
            << "a deleted contact has no row";
    }
    SetMessageBoxHandler(vorher);
}

// A click into the follow-up column opens the calendar; the follow-up keeps the user's reminder,
// moves the prospect's follow-up in the work list, and can be removed again.
TEST_F(TelemarketingRoute, FollowUpsFromTheGridKeepRemindersAndTheWorkList)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Folge", "Frieda", "Folge KG", tina, vera});
    const unsigned idPerson = personOf(pk);
    // Gives the grid a contact Tina does not own. Once her own remark is entered, hers is row 2
    // and Max's row 3, which the clicks below rely on.
    ASSERT_NE(maxContact(idPerson), 0u);
    CTelefonmarketingView* view = openAs("Tina Terminleger");
    ASSERT_NE(view, nullptr);
    CTLWorkDlg& work = *view->GetWorkDlg();
    CTLEditDlg& card = *view->GetEditDlg();
    ASSERT_TRUE(work.m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(card, idPerson));
    card.m_Grid.OnEndEditCell(1, 1, "Rückruf erbeten");
    ASSERT_EQ(card.m_Grid.GetItemText(2, 1), "Rückruf erbeten");

    // A left click as the grid kit reports it.
    const auto klick = [&](int row, int column) {
        wxGrid* grid = card.m_Grid.GetGrid();
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row - card.m_Grid.GetFixedRowCount(), column);
        grid->GetEventHandler()->ProcessEvent(e);
    };
    // Prepares the answer for the next calendar that opens: an optional time and then the button.
    // Without a time the calendar keeps what it shows, as needed for cancelling and removing.
    const auto kalender = [](const char* zeit, int knopf) {
        TestScript::OnDialog(IDD_KVKALENDER, [zeit, knopf](CDialog& k) {
            if (zeit)
                TestScript::Type(k, IDC_KALENDER_ZEIT, zeit);
            TestScript::Click(k, knopf);
        });
    };
    const auto art = [](const char* code) {
        TestScript::OnDialog(IDD_SELECT_DLG, [code](CDialog& d) {
            EXPECT_EQ(d.GetWindowText(), CString("Bitte wählen Sie die Art der Wiedervorlage"));
            dynamic_cast<CSelectDlg&>(d).SetSelection(code);
            TestScript::Click(d, IDOK);
        });
    };
    CDatum heute;
    heute.Today();
    const std::string tag = Format("%04d-%02d-%02d", heute.year, heute.month, heute.day);
    const std::string person = std::to_string(idPerson);
    const auto reminders = [&] {
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT(IDUser, ' ', Datum, ' ', Zeit, ' ', Text)), '') FROM reminder "
                     "WHERE IDPerson=" + person);
    };

    // Clicks that change nothing: the title, the date column, another setter's contact, Cancel.
    klick(0, 2);
    klick(2, 0);
    klick(3, 2);
    kalender(nullptr, IDCANCEL);
    klick(2, 2);
    // These clicks must not set a follow-up.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tlanruf WHERE WdvDatum"), "0");
    EXPECT_EQ(reminders(), "");

    // The follow-up: the contact, the reminder with the remark, the prospect and the work list.
    kalender("10:30", IDOK);
    art("TT");
    klick(2, 2);
    KV_EXPECT_EQ_SOON(
        value("SELECT CONCAT(WdvDatum, ' ', WdvZeit, ' ', WdvTyp) FROM tlanruf WHERE Bemerkung='Rückruf erbeten'"),
        tag + " 10:30:00 TT");
    // The reminder belongs to the user, so it carries tinaUser, the ID of the user row, and not
    // tina, the ID of the setter row. Its text is the contact's remark.
    EXPECT_EQ(reminders(), std::to_string(tinaUser) + " " + tag + " 10:30:00 Rückruf erbeten");
    EXPECT_EQ(value("SELECT CONCAT(TLWdvDatum, ' ', TLWdvZeit) FROM potentiellerkunde WHERE ID=" + std::to_string(pk)),
              tag + " 10:30:00");
    EXPECT_EQ(card.m_Grid.GetItemText(2, 2), Format("%02d.%02d.%04d\n10:30", heute.day, heute.month, heute.year));
    // The work list reloads after the write, so row, prospect and date are waited for together. A
    // row of -1 while nothing is selected ends the test before the cells are read.
    ASSERT_TRUE(kvtest::waitFor([&] {
        const int row = work.m_Liste.GetFirstSelectedItem();
        return row >= 0 && work.m_Liste.GetRowID(row) == pk &&
               work.m_Liste.GetCellText(row, 0) == Format("%02d.%02d.%04d", heute.day, heute.month, heute.year);
    })) << "the work list reloads with the follow-up and keeps the prospect";

    // Moving it replaces the reminder.
    kalender("11:15", IDOK);
    art("TT");
    klick(2, 2);
    KV_EXPECT_EQ_SOON(reminders(), std::to_string(tinaUser) + " " + tag + " 11:15:00 Rückruf erbeten");

    // Removing asks first; "Nein" keeps it, "Ja" clears the follow-up and its reminder.
    kalender(nullptr, IDC_KALENDER_ENTFERNEN);
    TestScript::OnMessageBox(IDNO, "Soll die Wiedervorlage wirklich gelöscht werden?");
    klick(2, 2);
    // "Nein" must not remove the follow-up.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(value("SELECT WdvZeit FROM tlanruf WHERE Bemerkung='Rückruf erbeten'"), "11:15:00");
    kalender(nullptr, IDC_KALENDER_ENTFERNEN);
    TestScript::OnMessageBox(IDYES, "Soll die Wiedervorlage wirklich gelöscht werden?");
    klick(2, 2);
    // The expected text is taken from Max's contact, which never had a follow-up. The check thus
    // holds whatever way an empty date is stored, and it also requires the kind to be empty.
    KV_EXPECT_EQ_SOON(
        value("SELECT CONCAT(IFNULL(WdvDatum, '-'), '|', WdvTyp) FROM tlanruf WHERE Bemerkung='Rückruf erbeten'"),
        value("SELECT CONCAT(IFNULL(WdvDatum, '-'), '|') FROM tlanruf WHERE Bemerkung='von Max'"));
    EXPECT_EQ(reminders(), "");

    // The agent picks a contact's kind in column 0; a follow-up on row 1 makes a new contact.
    view = openAs("Vera Vermittler");
    ASSERT_NE(view, nullptr);
    CTLEditDlg& agent = *view->GetEditDlg();
    ASSERT_TRUE(view->GetWorkDlg()->m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(agent, idPerson));
    TestScript::OnDialog(IDD_SELECT_DLG, [](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Bitte wählen Sie die Art des Kotaktes"));
        dynamic_cast<CSelectDlg&>(d).SetSelection("OB");
        TestScript::Click(d, IDOK);
    });
    {
        // klick above is bound to Tina's card, so the agent's click is built by hand. Row 0 of
        // wxGrid is row 1 of the card, the entry row, and column 0 is the contact's kind; choosing
        // it there creates a contact dated today.
        wxGrid* grid = agent.m_Grid.GetGrid();
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, 0, 0);
        grid->GetEventHandler()->ProcessEvent(e);
    }
    KV_EXPECT_EQ_SOON(value("SELECT CONCAT(KontaktTyp, ' ', Datum, ' ', IDTerminleger) FROM vmtermin WHERE IDPerson=" + person),
              "OB " + tag + " " + std::to_string(vera));
}

TEST_F(TelemarketingRoute, PastAppointmentsWithoutResultComeFirst)
{
    ASSERT_TRUE(startWithPeople());
    // The agent has chefin's user name as surname and no first name, which makes the administrator
    // an agent as well. Without this row she would have no appointments of her own to rate.
    const unsigned chefAgent = CVermittler().Add("", "chefin");
    ASSERT_NE(chefAgent, 0u);
    CDatum heute;
    heute.Today();
    const CDatum gestern = heute - 1;
    const CDatum vorgestern = heute - 2;
    struct Termin
    {
        const char* name;
        CDatum datum;
        long zeit;
        int ergebnis;
    };
    // The times are written as hours, minutes and seconds, so 170000 is 17:00. The rows are not in
    // date order: the dialog must list Vorgestern, Gestern Frueh and Gestern Spaet, that is ids 2,
    // 1 and 0, and leave out the rated one and today's.
    const Termin termine[] = {
        {"Gestern Spaet", gestern, 170000, 0}, {"Gestern Frueh", gestern, 90000, 0},
        {"Vorgestern", vorgestern, 0, 0},      {"Erledigt", gestern, 100000, 1},
        {"Heute", heute, 80000, 0},
    };
    std::vector<unsigned> ids;
    for (const Termin& t : termine)
    {
        const unsigned id = addProspect({t.name, "", "Ergebnis GmbH", 0, chefAgent});
        CPotentiellerKunde pk;
        pk.Seek(int(id));
        pk.TerminDatum = t.datum;
        pk.TerminZeit = t.zeit;
        pk.TerminErgebnis = t.ergebnis;
        pk.QuickUpdate();
        ids.push_back(id);
    }

    // The administrator who is also an agent sees the grid first, then his start view.
    bool shown = false;
    // The checks inside the script run only if the dialog really opens, which happens during
    // openAs. The flag shown makes the test fail if it never does.
    TestScript::OnDialog(IDD_TERMINERGEBNIS, [&](CDialog& d) {
        shown = true;
        auto& dlg = dynamic_cast<CTerminErgebnisDlg&>(d);
        // Date and time order; those with a result and today's are not there.
        EXPECT_EQ(dlg.GetRows(), (std::vector<unsigned>{ids[2], ids[1], ids[0]}));
        ASSERT_EQ(dlg.m_Grid.GetRowCount(), 4);
        // Vorgestern has time 0 and is shown with the date alone; the next row has a time and
        // shows it behind the date.
        EXPECT_EQ(dlg.m_Grid.GetItemText(1, 0), Format("%02d.%02d.%04d", vorgestern.day, vorgestern.month, vorgestern.year));
        EXPECT_EQ(dlg.m_Grid.GetItemText(2, 0),
                  Format("%02d.%02d.%04d 09:00", gestern.day, gestern.month, gestern.year));
        EXPECT_EQ(dlg.m_Grid.GetItemText(2, 1), "Gestern Frueh");
        EXPECT_EQ(dlg.m_Grid.GetItemText(2, 2), " ");
        // Only the result takes input, from a drop-down of the nine texts that also takes typing.
        EXPECT_TRUE(dlg.m_Grid.IsCellReadOnly(1, 0));
        EXPECT_TRUE(dlg.m_Grid.IsCellReadOnly(1, 1));
        EXPECT_FALSE(dlg.m_Grid.IsCellReadOnly(1, 2));
        wxGridCellEditor* editor = dlg.m_Grid.GetGrid()->GetCellEditor(0, 2);
        EXPECT_NE(dynamic_cast<wxGridCellChoiceEditor*>(editor), nullptr);
        // GetCellEditor returns the editor with its reference count raised, so the caller has to
        // release it when done.
        editor->DecRef();
        struct Wahl
        {
            int row;
            const char* text;
            const char* stored; // the prospect's code afterwards
        };
        // Only the exact text counts. "ok" is none of the choices and "termin ok" differs in case,
        // so both leave code 0, while "Termin OK" gives 1 and "Innenstorno" 7. Rows start at 1
        // below the title, so row 3 is entry 2 of GetRows.
        const Wahl wahlen[] = {{1, "ok", "0"}, {1, "Termin OK", "1"}, {3, "Innenstorno", "7"}, {2, "termin ok", "0"}};
        for (const Wahl& w : wahlen)
        {
            dlg.m_Grid.OnEndEditCell(w.row, 2, w.text);
            EXPECT_EQ(value("SELECT TerminErgebnis FROM potentiellerkunde WHERE ID=" +
                            std::to_string(dlg.GetRows()[size_t(w.row - 1)])),
                      w.stored)
                << w.text;
        }
        EXPECT_EQ(value("SELECT COUNT(*) FROM pkhistory WHERE Text='Termin als Termin OK bewertet von Vermittler "
                        "chefin'"),
                  "1");
        TestScript::PressKey(d, VK_ESCAPE);
        EXPECT_FALSE(d.IsEnded()) << "only Schließen closes it";
        TestScript::Click(d, IDC_TEG_SCHLIESSEN);
    });
    CTelefonmarketingView* view = openAs("chefin");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(view->GetAdmin()->IsWindowVisible());
    EXPECT_FALSE(view->GetPkEditDlg()->IsWindowVisible());

    // With every past appointment rated nothing is shown.
    exec("UPDATE potentiellerkunde SET TerminErgebnis=2 WHERE TerminErgebnis=0 AND TerminDatum<" +
         std::to_string(heute.Long()));
    view = openAs("chefin");
    ASSERT_NE(view, nullptr);
}

TEST_F(TelemarketingRoute, AgentRatesAndSetterClosesTheProspect)
{
    ASSERT_TRUE(startWithPeople());
    const unsigned pk = addProspect({"Rating", "Rita", "Rating AG", tina, vera});
    const unsigned idPerson = personOf(pk);
    const std::string id = std::to_string(pk);
    // Counts Vera's rating lines whatever result they name, so a line written for an unchanged box
    // counts as well.
    const auto ratings = [&] {
        return value("SELECT COUNT(*) FROM pkhistory WHERE Text LIKE 'Termin als % bewertet von Vermittler Vera%'");
    };

    // Each time the agent leaves the result box a rating line is written, changed or not.
    CTelefonmarketingView* view = openAs("Vera Vermittler");
    ASSERT_NE(view, nullptr);
    CTLEditDlg& card = *view->GetEditDlg();
    ASSERT_TRUE(view->GetWorkDlg()->m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(card, idPerson));
    for (int pass = 1; pass <= 2; ++pass)
    {
        TestScript::Focus(card, IDC_TLE_ERGEBNIS);
        TestScript::Focus(card, IDC_TLE_ANDERER_ORT);
        EXPECT_TRUE(kvtest::waitFor([&] { return ratings() == std::to_string(pass); })) << pass;
    }
    // Now the text is changed before the box is left, and the prospect's code must follow: "Termin
    // OK" is stored as 1.
    TestScript::Type(card, IDC_TLE_ERGEBNIS, "Termin OK");
    TestScript::Focus(card, IDC_TLE_ANDERER_ORT);
    EXPECT_TRUE(kvtest::waitFor([&] { return value("SELECT TerminErgebnis FROM potentiellerkunde WHERE ID=" + id) == "1"; }));

    // The partner field opens the couples dialog and hands the focus on to the street.
    bool couples = false;
    // The dialog opens as soon as the partner field gets the focus, so its script is set first.
    // The flag shows that it was really opened, and closing it must leave the focus on the street
    // field.
    TestScript::OnDialog(IDD_EHELEUTEEDIT, [&](CDialog& d) {
        couples = true;
        TestScript::Click(d, IDOK);
    });
    TestScript::Focus(card, IDC_TLE_PARTNER);
    EXPECT_TRUE(couples);
    // GetFocus can return null while the focus is moving, so it is tested before the control's ID
    // is read.
    EXPECT_TRUE(kvtest::waitFor([] { return CWnd::GetFocus() && CWnd::GetFocus()->GetDlgCtrlID() == IDC_TLE_PRIVAT_STRASSE; }));

    // The setter closes it: No keeps it, Yes gives it back as done.
    view = openAs("Tina Terminleger");
    ASSERT_NE(view, nullptr);
    CTLEditDlg& setter = *view->GetEditDlg();
    ASSERT_TRUE(view->GetWorkDlg()->m_Liste.SelectRowByID(pk));
    ASSERT_TRUE(cardShows(setter, idPerson));
    // With "Nein" KI stays 0 and Tina keeps the prospect; with "Ja" KI becomes 4 and the setter's
    // ID 0. The checks follow the click directly because the question is answered while the click
    // is handled.
    TestScript::OnMessageBox(IDNO, "Der Kunde soll zurückgegeben und endgültig gesperrt werden?");
    TestScript::Click(setter, IDC_TLE_ERLEDIGT);
    EXPECT_EQ(value("SELECT CONCAT(KI, ' ', IDTerminleger) FROM potentiellerkunde WHERE ID=" + id),
              "0 " + std::to_string(tina));
    TestScript::OnMessageBox(IDYES, "Der Kunde soll zurückgegeben und endgültig gesperrt werden?");
    TestScript::Click(setter, IDC_TLE_ERLEDIGT);
    EXPECT_EQ(value("SELECT CONCAT(KI, ' ', IDTerminleger) FROM potentiellerkunde WHERE ID=" + id), "4 0");
    EXPECT_EQ(setter.Check(IDC_TLE_ERLEDIGT).GetCheck(), 0);
    // Exactly one line after two clicks: the refused one has written no history.
    EXPECT_EQ(value("SELECT COUNT(*) FROM pkhistory WHERE Text='PK von Terminleger Tina Terminleger auf Status erledigt "
                    "gesetzt'"),
              "1");
}
