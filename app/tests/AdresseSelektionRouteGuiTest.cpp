// Module, Adressenselektion as the user reaches it from the main menu, on a fixture database.
#include "addresses/AdresseSelektieren.h"
#include "addresses/AktivitaetenAuswertenDlg.h"
#include "addresses/EigenschaftVorgangZuordnenDlg.h"
#include "addresses/ZuordnenRes.h"
#include "addresses/AdresseView.h"
#include "addresses/AdressenDruckenDlg.h"
#include "addresses/SelektionRes.h"
#include "core/Escape.h"
#include "core/Datenstamm.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afx/FileDialog.h"
#include "family/kvdata/records/Eigenschaft.h"
#include "family/kvdata/windows/User.h"
#include "family/kvdata/records/Vermittler.h"
#include "family/kvdata/windows/Vorgang.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/DocumentsFolder.h"
#include "testsupport/TestDatabase.h"

#include <wx/listctrl.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Sends the activation event that a double click raises straight to the list's handler. It is
// processed before the call returns, so the lists can be checked at once; item counts from 0 and
// must exist.
void doubleClick(CWnd& list, int item)
{
    wxWindow* w = list.GetWx();
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
    e.SetEventObject(w);
    e.m_itemIndex = item;
    e.m_col = 0;
    w->GetEventHandler()->ProcessEvent(e);
}

// Starts the program and provides three addresses: Alpha without a property, Beta with "Kunde",
// Gamma with "Kunde" and "Messe". The expected counts in the tests follow from this: "Kunde" gives
// two addresses, no criterion gives three.
class AdresseSelektionRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A return inside the base SetUp leaves only that function, so its outcome is asked for
        // here before the program is started.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        CEigenschaft e;
        e.Init("adreigenschaft");
        // The link table and its text table must both answer 1 before Add writes to them.
        EXPECT_EQ(e.Exists(0), 1);
        EXPECT_EQ(e.GetText().Exists(0), 1);
        m_alpha = adresse("Alpha");
        m_beta = adresse("Beta");
        m_gamma = adresse("Gamma");
        e.Add("Kunde", m_beta);
        e.Add("Kunde", m_gamma);
        e.Add("Messe", m_gamma);
    }
    unsigned adresse(const char* firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Ort = "Köln";
        return a.QuickInsert();
    }
    // Dialog handlers must be registered before this is called. The tests then wait for a flag set
    // in the handler and do not rely on the dialog having run when the call returns.
    void command(UINT id) { frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    CAdresseView* openAdressen()
    {
        // The view may come up after the command returns, hence the wait; it stays null when none
        // appears in time, which the callers assert against.
        command(ID_ADRESSVERWALTUNG);
        CAdresseView* view = nullptr;
        kvtest::waitFor([&] { return (view = moduleView<CAdresseView>(m_app->m_pAdresseTemplate)) != nullptr; });
        return view;
    }
    // The expected texts contain the "&" of the keyboard shortcut and the number of addresses in
    // the stored selection.
    static std::string label(CDialog& d) { return TestScript::Text(d, IDC_SEL_BISHERIGE).str(); }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    unsigned m_alpha = 0, m_beta = 0, m_gamma = 0;
};
} // namespace

// Follows one selection from the criteria to the result and back into the address window, with the
// stored tables checked on the way.
TEST_F(AdresseSelektionRoute, CriteriaMonitorDeleteAndDoubleClickMoveTheOpenAddressView)
{
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    CFrameWnd* adressFrame = v->GetParentFrame();
    ASSERT_NE(adressFrame, nullptr);
    // Checks inside the handler can't fail if the dialog never opens, so the flag is asserted
    // after the command.
    bool ran = false;
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        // The cast to a reference throws if another dialog type comes up, so the member lists are
        // reached only on the expected class.
        auto& dlg = dynamic_cast<CAdresseSelektieren&>(d);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Adressen selektieren"));
        EXPECT_FALSE(adressFrame->IsWindowVisible()) << "the address frame is hidden while the dialog runs";
        // Two rows for three links: the list shows property texts, and "Kunde" stands once though
        // two addresses have it.
        EXPECT_EQ(dlg.m_ListeEigenschaften.GetCount(), 2);
        EXPECT_EQ(dlg.m_ListeKriterien.GetCount(), 0);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (0 Adressen)");
        EXPECT_FALSE(enabled(d, IDC_SEL_BISHERIGE));

        // Both properties become criteria, then "Messe" goes back.
        doubleClick(dlg.m_ListeEigenschaften, 0);
        // Row 0 again: the first double click took "Kunde" out of the list, so "Messe" has moved
        // up.
        doubleClick(dlg.m_ListeEigenschaften, 0);
        EXPECT_EQ(dlg.m_ListeEigenschaften.GetCount(), 0);
        ASSERT_EQ(dlg.m_ListeKriterien.GetCount(), 2);
        // Row 1 of the criteria is "Messe"; after it goes back, "Kunde" is the one criterion left.
        doubleClick(dlg.m_ListeKriterien, 1);
        EXPECT_EQ(dlg.m_ListeEigenschaften.GetCount(), 1);
        EXPECT_EQ(dlg.m_ListeKriterien.GetCount(), 1);
        // The criteria table is read while the dialog is still open, so a move between the lists
        // has to be stored at once and not on closing.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(T.Text) FROM adrseleigenschaft S JOIN adreigenschafttext T ON "
                        "T.ID=S.IDText"),
                  "Kunde");

        TestScript::Click(d, IDC_SEL_MONITOR);
        // "Kunde" matches Beta and Gamma; Alpha has no property and stays out.
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 2);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (2 Adressen)");
        EXPECT_TRUE(enabled(d, IDC_SEL_BISHERIGE));

        // "Löschen" takes only the marked address out; the other stays without recomputing.
        ASSERT_TRUE(dlg.m_ListeErgebnis.SelectRowByID(m_gamma));
        TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
        TestScript::Click(d, IDC_SEL_LOESCHEN);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SEL_NEUE_AUSWAHL), 0u);
        ASSERT_EQ(dlg.m_ListeErgebnis.GetCount(), 1);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetRowID(0), m_beta);
        // With one address left, the label changes to the singular "Adresse" along with the count.
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (1 Adresse)");

        // No click on the close button follows: the double click on Beta's row has to end the
        // dialog and choose the address.
        doubleClick(dlg.m_ListeErgebnis, 0);
    });
    command(ID_ADRESSENSELEKTION);
    KV_ASSERT_SOON(ran);
    KV_EXPECT_SOON(adressFrame->IsWindowVisible()) << "shown again after the dialog";
    // The view pointer from before the dialog is still used here, because its frame was hidden for
    // the run and not closed.
    KV_EXPECT_EQ_SOON(v->m_Adresse.ID, m_beta);
    EXPECT_EQ(int(m_app->GetProfileInt("Adressen", "Letzte ID", -1)), int(m_beta));
    // The stored selection keeps Beta after the dialog has gone.
    EXPECT_EQ(value(Format("SELECT COUNT(*) FROM auswahl WHERE IDObject=%u", m_beta)), "1");
}

// The address window is put aside while the selection runs: the main window's title then names
// no module, and names it again once the window is back.
TEST_F(AdresseSelektionRoute, TheTitleNamesTheAddressModuleOnlyWhileItsWindowShows)
{
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    // Reads the title anew on each call, so the waiting macros see a change that comes later.
    auto titel = [&] {
        CString t;
        frame()->GetWindowText(t);
        return t.str();
    };
    KV_EXPECT_EQ_SOON(titel(), std::string("korvane desk - [Adressverwaltung]"));
    bool ran = false;
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        // Checked at once and without waiting: by the time the dialog runs, the window is already
        // hidden and the title must have followed.
        EXPECT_EQ(titel(), "korvane desk");
        TestScript::Click(d, IDC_SEL_SCHLIESSEN);
    });
    command(ID_ADRESSENSELEKTION);
    KV_ASSERT_SOON(ran);
    KV_EXPECT_EQ_SOON(titel(), std::string("korvane desk - [Adressverwaltung]"));
}

// Covers both sources of a result: the selection stored for the user, and a new computation once
// the check box is off again.
TEST_F(AdresseSelektionRoute, PreviousSelectionIsOfferedWithItsCountAndUsedAsItStands)
{
    // One address stands twice: it counts once.
    const unsigned owner = CKvApp::GetCurrentUserID();
    exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%u, %u), (%u, %u)", owner, m_alpha, owner,
                m_alpha));
    bool ran = false;
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAdresseSelektieren&>(d);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (1 Adresse)");
        EXPECT_TRUE(enabled(d, IDC_SEL_BISHERIGE));
        TestScript::Click(d, IDC_SEL_BISHERIGE);
        // With the stored selection in use the criteria have no effect, and their controls are
        // disabled.
        EXPECT_FALSE(enabled(d, IDC_SEL_NEUE_AUSWAHL));
        EXPECT_FALSE(enabled(d, IDC_SEL_PLZ_VON));
        // No criteria: a computation would take every address; the stored one is shown instead.
        TestScript::Click(d, IDC_SEL_MONITOR);
        ASSERT_EQ(dlg.m_ListeErgebnis.GetCount(), 1);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetRowID(0), m_alpha);

        // The second click switches the box off again, which brings the criteria controls back.
        TestScript::Click(d, IDC_SEL_BISHERIGE);
        EXPECT_TRUE(enabled(d, IDC_SEL_NEUE_AUSWAHL));
        TestScript::Click(d, IDC_SEL_MONITOR);
        // Without a criterion the computation takes Alpha, Beta and Gamma. It replaces the stored
        // selection, as the label's change from 1 to 3 shows.
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 3);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (3 Adressen)");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SEL_BISHERIGE), 0u);
        TestScript::Click(d, IDC_SEL_SCHLIESSEN);
    });
    command(ID_ADRESSENSELEKTION);
    KV_EXPECT_SOON(ran);
    // The schema name limits the query to this test's database; the same table name in another
    // database on the server would otherwise count too.
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + databaseName() +
                    "' AND TABLE_NAME='adrseleigenschaft'"),
              "1")
        << "the start made the criteria table";
}

// Shows that the selection works on post codes alone, and that an empty result is reported by
// every output button tried.
TEST_F(AdresseSelektionRoute, WithoutPropertiesThePostCodeSelectsAndAnEmptySelectionIsSaidNotWritten)
{
    // Links and texts are both removed; the property list below must then be empty.
    exec("DELETE FROM adreigenschaft");
    exec("DELETE FROM adreigenschafttext");
    // Beta gets 50667 and the others 10115, so a lower bound of 50000 keeps Beta alone and one of
    // 90000 keeps none.
    exec(Format("UPDATE adressen SET Plz='50667' WHERE ID=%u", m_beta));
    exec(Format("UPDATE adressen SET Plz='10115' WHERE ID IN (%u, %u)", m_alpha, m_gamma));
    const std::string keine = "Keine Adresse entspricht der Auswahl.";
    bool ran = false;
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAdresseSelektieren&>(d);
        EXPECT_EQ(TestScript::Text(d, IDC_SEL_PRINTER), CString("Drucker..."));
        EXPECT_EQ(dlg.m_ListeEigenschaften.GetCount(), 0) << "no property to choose";
        TestScript::Type(d, IDC_SEL_PLZ_VON, "50000");
        TestScript::Click(d, IDC_SEL_MONITOR);
        ASSERT_EQ(dlg.m_ListeErgebnis.GetCount(), 1);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetRowID(0), m_beta);

        // A post code no address has: each action says so instead of working on nothing.
        TestScript::Type(d, IDC_SEL_PLZ_VON, "90000");
        for (int button : {IDC_SEL_MONITOR, IDC_SEL_WORD, IDC_SEL_EXCEL, IDC_SEL_PRINTER, IDC_SEL_KORVANE})
        {
            // The number of messages before the click is kept so that the check after it demands
            // exactly one more; two messages for one click would fail as well.
            const size_t vorher = TestScript::MessageBoxTexts().size();
            // Registered anew in each pass, so that each button's message has its own answer.
            TestScript::OnMessageBox(IDOK, keine.c_str());
            TestScript::Click(d, button);
            ASSERT_EQ(TestScript::MessageBoxTexts().size(), vorher + 1) << button;
            EXPECT_EQ(TestScript::MessageBoxTexts().back().str(), keine) << button;
            EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 0) << button;
        }
        TestScript::Click(d, IDC_SEL_SCHLIESSEN);
    });
    command(ID_ADRESSENSELEKTION);
    KV_EXPECT_SOON(ran);
}

// Leads through the evaluation's filters: a title has to be chosen before the buttons work, and
// changing the date or the title text counts again.
TEST_F(AdresseSelektionRoute, ActivityEvaluationComputesOnlyForAChosenTitleAndCountsFollowTheFilters)
{
    CVorgang vorgang;
    EXPECT_EQ(vorgang.Exists(0), 1);
    // Fixture rows name only the columns that matter here; the others take their defaults.
    exec("SET SESSION sql_mode=''");
    // Dates are numbers of year, month and day: 20260110 is 10 January 2026. "Anruf" stands once
    // for Alpha in January and once for Beta in February, "Besuch" once for Beta in February.
    exec(Format("INSERT INTO vorgang (IDAdr, Titel, Datum, Zeit) VALUES (%u, 'Anruf', 20260110, 0), "
                "(%u, 'Anruf', 20260220, 0), (%u, 'Besuch', 20260220, 0)",
                m_alpha, m_beta, m_beta));
    bool ran = false;
    TestScript::OnDialog(IDD_AKTIVITAETEN_AUSWERTEN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAktivitaetenAuswertenDlg&>(d);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Aktivitäten auswerten"));
        EXPECT_EQ(TestScript::Text(d, IDC_AKT_VON), CString(""));
        // One row per title; column 0 holds the count and column 1 the title, so row 0 is "Anruf"
        // with 2.
        ASSERT_EQ(dlg.m_ListeAktivitaeten.GetCount(), 2);
        EXPECT_EQ(dlg.m_ListeAktivitaeten.GetCellText(0, 0), "2");
        for (int id : {IDC_AKT_MONITOR, IDC_AKT_NEGATIV, IDC_AKT_NEUE_AUSWAHL, IDC_AKT_HINZUFUEGEN})
            EXPECT_FALSE(enabled(d, id)) << id;

        ASSERT_TRUE(dlg.m_ListeAktivitaeten.SelectRow(0));
        // The buttons may be enabled a moment after the row is chosen, so this waits, while the
        // next check can then read at once.
        KV_EXPECT_SOON(enabled(d, IDC_AKT_MONITOR));
        EXPECT_TRUE(enabled(d, IDC_AKT_HINZUFUEGEN));
        TestScript::Click(d, IDC_AKT_MONITOR);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 2);

        // Leaving the date input counts again, from that date; the row choice is gone.
        TestScript::Type(d, IDC_AKT_VON, "01.02.2026");
        TestScript::Focus(d, IDC_AKT_BIS);
        EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_ListeAktivitaeten.GetCellText(0, 0) == "1"; }));
        EXPECT_EQ(dlg.m_ListeAktivitaeten.GetCount(), 2);
        EXPECT_FALSE(enabled(d, IDC_AKT_MONITOR));
        // The beginning of the word is enough: "Bes" leaves "Besuch" as the single row. As with
        // the date, the new count comes when the input loses the focus.
        TestScript::Type(d, IDC_AKT_TITEL, "Bes");
        TestScript::Focus(d, IDC_AKT_VON);
        EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_ListeAktivitaeten.GetCount() == 1; }));
        EXPECT_EQ(dlg.m_ListeAktivitaeten.GetCellText(0, 1), "Besuch");

        // Return moves on and leaves the dialog open.
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(d.GetWx()->IsShown());
        TestScript::Click(d, IDC_AKT_SCHLIESSEN);
    });
    command(ID_AKTIVITAETEN_AUSWERTEN);
    KV_EXPECT_SOON(ran);
    // Still the two addresses from the click on "Monitor": the later filter changes altered the
    // list of titles but not the stored selection.
    EXPECT_EQ(value(Format("SELECT COUNT(*) FROM auswahl WHERE IDOwner=%u", CKvApp::GetCurrentUserID())), "2");
}

namespace
{
// The page as its reader sees it: stored in code page 1252.
std::string lies(const std::filesystem::path& file)
{
    // Binary mode keeps the line ends as written, which the count of "\r\n" further down depends
    // on. A missing file gives an empty text.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return Cp1252ToUtf8(text.str());
}

// Counts matches, moving on by one character after each, so overlapping ones count too: "aa"
// occurs twice in "aaa".
size_t vorkommen(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

// Prints the same stored selection twice, as a short list and as a long one. The second run also
// proves that the options chosen in the first are read back for this user.
TEST_F(AdresseSelektionRoute, PrinterListsOnlyTheAddressesTheUserMaySeeWithTheOptionsKeptPerUser)
{
    // Declared before anything is printed, because the lists are looked for below its folder.
    PrivateDocuments docs;
    CUser u;
    u.Name = "Anna Berg";
    const unsigned anna = u.QuickInsert();
    CVermittler agent;
    // The first agent bears the same name as the new user, and the login must make that agent the
    // current one; the other stands for a colleague whose addresses are not to be seen.
    const unsigned eigen = agent.Add("Anna Berg");
    const unsigned fremd = agent.Add("Otto Fremd");
    ASSERT_TRUE(CKvApp::SetUser("Anna Berg"));
    ASSERT_EQ(CKvApp::GetCurrentVermittlerID(), eigen);
    CGlobal(0).Set("ADRESSEN nur eigene sichtbar", 1);
    // The order matters: this gives every address to the user's own agent, and the next statement
    // then moves Beta to the other one. Alpha and Gamma stay visible.
    exec(Format("UPDATE adressen SET IDVermittler=%u", eigen));
    exec(Format("UPDATE adressen SET IDVermittler=%u WHERE ID=%u", fremd, m_beta));
    // The characters <, &, \" and > would break the page if written unchanged. The search term
    // stays plain "Alpha", which the long list is checked for later.
    exec(Format("UPDATE adressen SET FirmenName='Alpha <&\"> GmbH', Telefon='0221 1' WHERE ID=%u", m_alpha));
    // Four rows for three addresses: Alpha stands twice and Beta belongs to the other agent, so a
    // correct list has two entries, Alpha and Gamma.
    exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%u, %u), (%u, %u), (%u, %u), (%u, %u)", anna,
                m_alpha, anna, m_alpha, anna, m_beta, anna, m_gamma));

    // Each run: the previous selection as it stands, "Printer", the list's options, "Printer".
    auto drucken = [&](std::function<void(CDialog&)> optionen) {
        bool ran = false, listed = false;
        TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
            ran = true;
            TestScript::Click(d, IDC_SEL_BISHERIGE);
            TestScript::OnDialog(IDD_ADRESSEN_DRUCKEN, [&](CDialog& p) {
                listed = true;
                CString caption;
                p.GetWindowText(caption);
                EXPECT_EQ(caption, CString("Adressen drucken"));
                optionen(p);
                TestScript::Click(p, IDC_DRU_PRINTER);
            });
            TestScript::Click(d, IDC_SEL_PRINTER);
        });
        command(ID_ADRESSENSELEKTION);
        KV_EXPECT_SOON(ran);
        EXPECT_TRUE(listed);
    };

    // The first run starts from the defaults, then switches to the short list and turns the
    // activities off.
    drucken([](CDialog& p) {
        EXPECT_EQ(p.IsDlgButtonChecked(IDC_DRU_BRIEFKOPF), 1u) << "the default kind";
        EXPECT_EQ(p.IsDlgButtonChecked(IDC_DRU_VORGAENGE), 1u);
        TestScript::Click(p, IDC_DRU_KURZLISTE);
        TestScript::Click(p, IDC_DRU_VORGAENGE);
    });
    const std::filesystem::path kurz = docs.dir() / "korvane" / "Kurzliste.htm";
    ASSERT_TRUE(std::filesystem::exists(kurz));
    EXPECT_EQ(m_app->GetProfileString("Webbrowser", "Last URL", ""), CString(kurz.string()))
        << "shown by the program's HTML view";
    const std::string liste = lies(kurz);
    EXPECT_NE(liste.find("<b><big><big>Ausgewählte Adressen</b></big></big>"), std::string::npos);
    EXPECT_EQ(vorkommen(liste, "Alpha &lt;&amp;&quot;&gt; GmbH"), 1u) << "listed once, escaped";
    EXPECT_EQ(liste.find("Alpha <&"), std::string::npos);
    EXPECT_NE(liste.find("Gamma"), std::string::npos);
    EXPECT_EQ(liste.find("Beta"), std::string::npos) << "another agent's address stays hidden";
    // The mask takes the rights of owner, group and others; the result must be reading and writing
    // for the owner alone, mode 0600.
    EXPECT_EQ((std::filesystem::status(kurz).permissions() & std::filesystem::perms::all),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    CUserVal werte(anna);
    // The fallback -1 tells a missing value from a stored 0. The short list is kept as 2 and the
    // activities as 0; the persons option was not touched and is stored as 1.
    EXPECT_EQ(werte.GetZahl("ADRESSEN Drucken Art der Liste", -1), 2);
    EXPECT_EQ(werte.GetZahl("ADRESSEN Drucken Vorgaenge", -1), 0);
    EXPECT_EQ(werte.GetZahl("ADRESSEN Drucken Personen", -1), 1);

    drucken([](CDialog& p) {
        EXPECT_EQ(p.IsDlgButtonChecked(IDC_DRU_KURZLISTE), 1u) << "kept for the user";
        EXPECT_EQ(p.IsDlgButtonChecked(IDC_DRU_VORGAENGE), 0u);
        TestScript::Click(p, IDC_DRU_ADRESSZEILE);
    });
    const std::string lang = lies(docs.dir() / "korvane" / "Adressliste.htm");
    // The long list has the count in its heading: 2, from the four stored rows less the repeated
    // Alpha and the hidden Beta.
    EXPECT_NE(lang.find("<b><big><big>2 Ausgewählte Adressen</b></big></big>"), std::string::npos);
    EXPECT_EQ(vorkommen(lang, "<b>Alpha</b>"), 1u) << "the search term";
    EXPECT_NE(lang.find("Alpha &lt;&amp;&quot;&gt; GmbH"), std::string::npos) << "the address line";
    EXPECT_NE(lang.find("<b>Vermittler:</b>"), std::string::npos);
    EXPECT_NE(lang.find("Anna Berg"), std::string::npos);
    EXPECT_EQ(lang.find("<b>Vorgänge:</b>"), std::string::npos) << "that option stays off";
    EXPECT_EQ(lang.find("Beta"), std::string::npos);
}

// Lets the activity filter and the stored selection disagree on purpose, so that the printed names
// tell which of the two was used.
TEST_F(AdresseSelektionRoute, ActivityEvaluationPrinterListsTheStoredSelectionAndClosesOnlyAfterAList)
{
    PrivateDocuments docs;
    CVorgang vorgang;
    EXPECT_EQ(vorgang.Exists(0), 1);
    exec("SET SESSION sql_mode=''");
    // The one activity belongs to Alpha, while the stored selection holds Gamma alone.
    exec(Format("INSERT INTO vorgang (IDAdr, Titel, Datum, Zeit) VALUES (%u, 'Anruf', 20260110, 0)", m_alpha));
    const unsigned owner = CKvApp::GetCurrentUserID();
    exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%u, %u)", owner, m_gamma));
    // One flag per stage: the evaluation opened, its print dialog was closed without a list, and a
    // list was printed.
    bool ran = false, geschlossen = false, gedruckt = false;
    TestScript::OnDialog(IDD_AKTIVITAETEN_AUSWERTEN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAktivitaetenAuswertenDlg&>(d);
        EXPECT_FALSE(enabled(d, IDC_AKT_PRINTER));
        ASSERT_TRUE(dlg.m_ListeAktivitaeten.SelectRow(0));
        KV_ASSERT_SOON(enabled(d, IDC_AKT_PRINTER));
        TestScript::OnDialog(IDD_ADRESSEN_DRUCKEN, [&](CDialog& p) {
            geschlossen = true;
            TestScript::Click(p, IDC_DRU_SCHLIESSEN);
        });
        TestScript::Click(d, IDC_AKT_PRINTER);
        EXPECT_TRUE(geschlossen);
        EXPECT_TRUE(d.GetWx()->IsShown()) << "Schließen keeps the evaluation open";
        // Registered separately for the second click; the first handler was meant for the run that
        // closes without printing.
        TestScript::OnDialog(IDD_ADRESSEN_DRUCKEN, [&](CDialog& p) {
            gedruckt = true;
            TestScript::Click(p, IDC_DRU_KURZLISTE);
            TestScript::Click(p, IDC_DRU_PRINTER);
        });
        // No close click follows: after a list has been printed the evaluation has to end by
        // itself.
        TestScript::Click(d, IDC_AKT_PRINTER);
    });
    command(ID_AKTIVITAETEN_AUSWERTEN);
    KV_EXPECT_SOON(ran);
    EXPECT_TRUE(gedruckt);
    const std::string liste = lies(docs.dir() / "korvane" / "Kurzliste.htm");
    EXPECT_NE(liste.find("Gamma"), std::string::npos);
    EXPECT_EQ(liste.find("Alpha"), std::string::npos) << "the stored selection, not computed anew";
    // Printing leaves the user's stored selection as it was, with Gamma as its single entry.
    EXPECT_EQ(value(Format("SELECT GROUP_CONCAT(IDObject) FROM auswahl WHERE IDOwner=%u", owner)),
              std::to_string(m_gamma));
}

// Exports to a second database on the test server. The foreign tables are made beforehand with a
// different numbering, so that new keys can be told from old ones.
TEST_F(AdresseSelektionRoute, KorvaneCopiesEachSelectedAddressOnceWithItsPersonsOnTheNewIDs)
{
    // The backticks quote the name for its direct use in the statements. The database is dropped
    // first in case an earlier run ended before its own clean-up.
    const std::string fremd = "`" + DatenstammDatabaseName("korvane").str() + "`";
    exec("DROP DATABASE IF EXISTS " + fremd);
    exec("CREATE DATABASE " + fremd);
    CPerson personen;
    // CREATE TABLE ... LIKE needs the local table as its pattern, so this must answer 1 first.
    EXPECT_EQ(personen.Exists(0), 1);
    exec("CREATE TABLE " + fremd + ".adressen LIKE adressen");
    exec("CREATE TABLE " + fremd + ".personen LIKE personen");
    // The foreign numbering runs ahead, so a copied person on an old ID would show.
    exec("ALTER TABLE " + fremd + ".adressen AUTO_INCREMENT=500");
    // Adds a person to the given address. Beta gets one, Gamma two and Alpha one; the last must
    // stay behind because Alpha is never selected.
    auto person = [&](unsigned idAdr, const char* name) {
        CPerson p;
        p.Name = name;
        p.IDAdr = int(idAdr);
        return p.QuickInsert(false);
    };
    person(m_beta, "Bea");
    person(m_gamma, "Gero");
    person(m_gamma, "Gesa");
    person(m_alpha, "Nicht gewählt");
    const unsigned owner = CKvApp::GetCurrentUserID();
    int verbunden = 0;
    // Takes the place of the connection dialog: it hands out a connection to the test server and
    // counts how often it was asked for one.
    SetKvAppDialogs({[&](CWnd*, KvServerProfile&, const CString&) {
                         ++verbunden;
                         return kvtest::connectTestServer("");
                     },
                     {}});
    // Uses the stored selection when there is one, else computes it from the post code.
    auto exportieren = [&](const char* plzVon = "") {
        bool ran = false;
        TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
            ran = true;
            // The box is enabled only while a stored selection exists, so it decides which of the
            // two ways this run takes.
            if (enabled(d, IDC_SEL_BISHERIGE))
                TestScript::Click(d, IDC_SEL_BISHERIGE);
            else
                TestScript::Type(d, IDC_SEL_PLZ_VON, plzVon);
            TestScript::Click(d, IDC_SEL_KORVANE);
            TestScript::Click(d, IDC_SEL_SCHLIESSEN);
        });
        command(ID_ADRESSENSELEKTION);
        KV_EXPECT_SOON(ran);
        // Checked after each run, the one with an empty selection included: neither the foreign
        // database nor its connection may remain.
        EXPECT_EQ(m_app->m_pForeignDatenbank, nullptr) << "the handle is freed";
        EXPECT_EQ(m_app->m_pForeignMySQL, nullptr) << "and the connection closed";
    };

    TestScript::OnMessageBox(IDOK, "Keine Adresse entspricht der Auswahl.");
    exportieren("99999");
    // The selection is computed before the connection is made, so an empty one costs no
    // connection.
    EXPECT_EQ(verbunden, 0) << "an empty selection is said, nothing connects";
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fremd + ".adressen"), "0");

    exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%u, %u), (%u, %u), (%u, %u)", owner, m_beta, owner,
                m_beta, owner, m_gamma));
    exportieren();
    EXPECT_EQ(verbunden, 1);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(FirmenName ORDER BY FirmenName) FROM " + fremd + ".adressen"), "Beta,Gamma")
        << "an address selected twice is copied once";
    const std::string beta = value("SELECT ID FROM " + fremd + ".adressen WHERE FirmenName='Beta'");
    const std::string gamma = value("SELECT ID FROM " + fremd + ".adressen WHERE FirmenName='Gamma'");
    // The foreign numbering was set to start at 500, so a lower key would be one carried over from
    // here.
    EXPECT_GE(std::stoi(beta), 500);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Name) FROM " + fremd + ".personen WHERE IDAdr=" + beta), "Bea");
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM " + fremd + ".personen WHERE IDAdr=" + gamma),
              "Gero,Gesa");
    // Three persons: Beta's one and Gamma's two. Alpha's person would make it four.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fremd + ".personen"), "3");

    // A refused address takes none of its persons along, and the count says so.
    exec("DELETE FROM " + fremd + ".adressen");
    exec("DELETE FROM " + fremd + ".personen");
    // The index goes on after the tables are emptied. With a "Gamma" already there, the copy of
    // Gamma is refused while Beta's goes through.
    exec("ALTER TABLE " + fremd + ".adressen ADD UNIQUE INDEX einmal (FirmenName)");
    exec("SET SESSION sql_mode=''");
    exec("INSERT INTO " + fremd + ".adressen (FirmenName) VALUES ('Gamma')");
    TestScript::OnMessageBox(IDOK, "1 von 2 Adressen wurden exportiert.");
    exportieren();
    EXPECT_EQ(verbunden, 2) << "each run connects anew";
    // The prepared Gamma and the new Beta.
    EXPECT_EQ(value("SELECT COUNT(*) FROM " + fremd + ".adressen"), "2");
    // Gamma's two persons must not arrive: their address was refused, so there is no new key for
    // them to refer to.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Name ORDER BY Name) FROM " + fremd + ".personen"), "Bea");
    // This database lies outside the one the fixture works in, so the test removes it itself.
    exec("DROP DATABASE " + fremd);
}

// Has both mail-merge files written by the selection, then by the activity evaluation, which takes
// over the file paths chosen before.
TEST_F(AdresseSelektionRoute, WordAndExcelWriteTheMailMergeFilesOfTheSelection)
{
    const std::filesystem::path steuer = m_dir / "steuer.txt";
    const std::filesystem::path tabelle = m_dir / "adressen.xls";
    kvtest::DocumentsFolder documents;
    const std::filesystem::path dokumente = documents.dir();
    bool ran = false;
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAdresseSelektieren&>(d);
        doubleClick(dlg.m_ListeEigenschaften, 0); // "Kunde": Beta and Gamma
        // "Word" asks for the file first, proposed in the documents folder; cancelled, nothing
        // is written.
        TestScript::OnFileDialog([&](CFileDialog& f) {
            // The proposed path lies in the documents folder, so the folder object above has to be
            // alive while the dialog runs.
            EXPECT_EQ(f.GetPathName().str(), (dokumente / "Serienbriefsteuerdatei.txt").string());
            return IDCANCEL;
        });
        TestScript::Click(d, IDC_SEL_WORD);
        EXPECT_FALSE(std::filesystem::exists(steuer));
        TestScript::OnFileDialog([&](CFileDialog& f) {
            // This handler answers the second attempt; the first was cancelled and must have left
            // no file.
            EXPECT_EQ(f.GetFilter(), CString("Serienbriefsteuerdatei (*.TXT)|*.TXT|"));
            f.SetPathName(steuer.string().c_str());
            return IDOK;
        });
        TestScript::Click(d, IDC_SEL_WORD);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 2) << "computed and shown first";
        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_EQ(f.GetFilter(), CString("Serienbriefsteuerdatei (*.XLS)|*.XLS|"));
            EXPECT_FALSE(f.IsOpen()) << "the file is written: a save dialog, with a name field";
            f.SetPathName(tabelle.string().c_str());
            return IDOK;
        });
        TestScript::Click(d, IDC_SEL_EXCEL);
        TestScript::Click(d, IDC_SEL_SCHLIESSEN);
    });
    command(ID_ADRESSENSELEKTION);
    KV_ASSERT_SOON(ran);
    const std::string word = lies(steuer);
    // rfind with position 0 can match only at the very start, so a result of 0 means the file
    // begins with these column names.
    EXPECT_EQ(word.rfind("Briefkopf\tKundennummer\t", 0), 0u);
    EXPECT_EQ(word.find("Alpha"), std::string::npos);
    EXPECT_LT(word.find("\"Beta\""), word.find("\"Gamma\"")) << "by search term";
    EXPECT_NE(word.find("\"Kunde\""), std::string::npos);
    // Gamma is listed with both its properties though only "Kunde" was a criterion: the criteria
    // choose addresses and do not limit what is written about them.
    EXPECT_NE(word.find("\"Kunde, Messe\""), std::string::npos);
    const std::string excel = lies(tabelle);
    EXPECT_EQ(excel.rfind("Kundennummer\tSuchbegriff\t", 0), 0u);
    // Three line ends: the heading row, Beta and Gamma.
    EXPECT_EQ(vorkommen(excel, "\r\n"), 3u) << excel;
    EXPECT_EQ(excel.find("Alpha"), std::string::npos);

    // The activity evaluation writes into the files last used, without asking.
    std::filesystem::remove(steuer);
    std::filesystem::remove(tabelle);
    CVorgang vorgang;
    EXPECT_EQ(vorgang.Exists(0), 1);
    exec("SET SESSION sql_mode=''");
    // Alpha has the one activity; the first files did not contain it, so its name shows that the
    // evaluation wrote its own result.
    exec(Format("INSERT INTO vorgang (IDAdr, Titel, Datum, Zeit) VALUES (%u, 'Anruf', 20260110, 0)", m_alpha));
    ran = false;
    TestScript::OnDialog(IDD_AKTIVITAETEN_AUSWERTEN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAktivitaetenAuswertenDlg&>(d);
        EXPECT_FALSE(enabled(d, IDC_AKT_WORD)) << "no title chosen";
        ASSERT_TRUE(dlg.m_ListeAktivitaeten.SelectRow(0));
        KV_EXPECT_SOON(enabled(d, IDC_AKT_WORD));
        EXPECT_TRUE(enabled(d, IDC_AKT_EXCEL));
        TestScript::Click(d, IDC_AKT_WORD);
        TestScript::Click(d, IDC_AKT_EXCEL);
        TestScript::Click(d, IDC_AKT_SCHLIESSEN);
    });
    command(ID_AKTIVITAETEN_AUSWERTEN);
    KV_ASSERT_SOON(ran);
    const std::string word2 = lies(steuer);
    EXPECT_NE(word2.find("\"Alpha\""), std::string::npos) << word2;
    EXPECT_NE(lies(tabelle).find("Alpha"), std::string::npos);
}

// Applies property, activity and agent in turn to the same stored selection and checks the tables
// after each. Each step builds on the rows the previous ones left.
TEST_F(AdresseSelektionRoute, TheAssignmentAppliesEachStepOncePerSelectedAddress)
{
    const unsigned user = CKvApp::GetCurrentUserID();
    CVermittler v;
    EXPECT_EQ(v.Exists(0), 1);
    const unsigned anna = v.Add("Anna", "Berg");
    CVorgang vorgang;
    EXPECT_EQ(vorgang.Exists(0), 1);
    exec("SET SESSION sql_mode=''");
    // Beta is listed twice; Alpha is not selected.
    exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%u, %u), (%u, %u), (%u, %u)", user, m_beta, user,
                m_beta, user, m_gamma));
    // In the stored texts %% becomes % and '' becomes a single quote. Both % and _ are wildcards
    // of LIKE: taken as a pattern, \"50% O'Brien_x\" would also match \"50X O'Brien_x\", so that
    // row tests the literal comparison.
    exec(Format("INSERT INTO vorgang (IDAdr, Titel) VALUES (%u, '50%% O''Brien_xyz'), (%u, '50X O''Brien_x'), "
                "(%u, '50%% O''Brien_x')",
                m_beta, m_beta, m_alpha));
    const std::string titel = "50% O'Brien_x";
    // Runs one step in the assignment dialog. The button for it is off until a result is listed,
    // hence the clicks on the stored selection and on "Monitor" first; the name marks failures of
    // this run.
    auto zuordnen = [&](const char* name, std::function<void(CEigenschaftVorgangZuordnenDlg&)> schritt) {
        bool ran = false;
        TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
            EXPECT_FALSE(enabled(d, IDC_SEL_ZUORDNEN)) << name;
            TestScript::Click(d, IDC_SEL_BISHERIGE);
            TestScript::Click(d, IDC_SEL_MONITOR);
            // The stored selection lists Beta twice again, whatever the computation kept.
            exec(Format("DELETE FROM auswahl WHERE IDOwner=%u", user));
            exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%u, %u), (%u, %u), (%u, %u)", user, m_beta,
                        user, m_beta, user, m_gamma));
            ASSERT_TRUE(enabled(d, IDC_SEL_ZUORDNEN)) << name;
            // The step itself must end the inner dialog, by a successful action or by Cancel, as
            // the outer handler goes on to close the selection.
            TestScript::OnDialog(IDD_EIGENSCHAFT_VORGANG_ZUORDNEN, [&](CDialog& z) {
                ran = true;
                schritt(dynamic_cast<CEigenschaftVorgangZuordnenDlg&>(z));
            });
            TestScript::Click(d, IDC_SEL_ZUORDNEN);
            TestScript::Click(d, IDC_SEL_SCHLIESSEN);
        });
        command(ID_ADRESSENSELEKTION);
        KV_EXPECT_SOON(ran) << name;
    };
    // The title takes effect when the input loses the focus, so the date field is focused before
    // the button is awaited. A failed assertion here leaves this lambda only, not the test.
    auto titelTippen = [&](CDialog& z) {
        TestScript::Type(z, IDC_ZU_VORGANG, titel.c_str());
        TestScript::Focus(z, IDC_ZU_DATUM);
        KV_ASSERT_SOON(enabled(z, IDC_ZU_VORGANG_ZUORDNEN));
    };
    auto vermittlerTippen = [&](CDialog& z, const char* name) {
        TestScript::Type(z, IDC_ZU_VERMITTLER, name);
        TestScript::Focus(z, IDC_ZU_DATUM);
        KV_ASSERT_SOON(enabled(z, IDC_ZU_VERMITTLER_ZUORDNEN));
    };
    // Gives the count and the address keys as one text, such as \"2:5,6\". GROUP_CONCAT yields
    // NULL when no row matches, and CONCAT would then be NULL as a whole; IFNULL turns that into
    // \"0:\".
    auto links = [&](const char* text) {
        return value(Format("SELECT CONCAT(COUNT(*), ':', IFNULL(GROUP_CONCAT(E.IDObject ORDER BY E.IDObject), '')) "
                            "FROM adreigenschaft E JOIN adreigenschafttext T ON T.ID=E.IDText WHERE T.Text='%s'",
                            text));
    };
    // One text for the whole activity table: address, title and user. The rows inserted above have
    // user 0, which sets them apart from those the dialog adds.
    auto vorgaenge = [&] {
        return value("SELECT GROUP_CONCAT(CONCAT(IDAdr, '/', Titel, '/', IDUser) ORDER BY IDAdr, Titel SEPARATOR "
                     "'|') FROM vorgang");
    };

    // A property: one link per address, an existing link kept once.
    zuordnen("Eigenschaft zuordnen", [&](CEigenschaftVorgangZuordnenDlg& z) {
        ASSERT_EQ(z.m_ListeEigenschaften.GetCount(), 2);
        EXPECT_FALSE(enabled(z, IDC_ZU_EIGENSCHAFT_ZUORDNEN));
        ASSERT_TRUE(z.m_ListeEigenschaften.SelectRow(1)); // "Messe"
        KV_ASSERT_SOON(enabled(z, IDC_ZU_EIGENSCHAFT_ZUORDNEN));
        TestScript::Click(z, IDC_ZU_EIGENSCHAFT_ZUORDNEN);
    });
    // Gamma had the property before and Beta is selected twice, yet each ends up with one link.
    EXPECT_EQ(links("Messe"), Format("2:%u,%u", m_beta, m_gamma));

    // An activity: one per address, by the logged-in user, its title stored as typed.
    zuordnen("Vorgang zuordnen", [&](CEigenschaftVorgangZuordnenDlg& z) {
        EXPECT_FALSE(enabled(z, IDC_ZU_VORGANG_ZUORDNEN));
        titelTippen(z);
        TestScript::Click(z, IDC_ZU_VORGANG_ZUORDNEN);
    });
    // Five rows in order of address and title: the three prepared ones with user 0, and one new
    // row each for Beta and Gamma with the current user.
    EXPECT_EQ(vorgaenge(), Format("%u/50%% O'Brien_x/0|%u/50%% O'Brien_x/%u|%u/50%% O'Brien_xyz/0|%u/50X "
                                  "O'Brien_x/0|%u/50%% O'Brien_x/%u",
                                  m_alpha, m_beta, user, m_beta, m_beta, m_gamma, user));

    // Removing asks with the count first; "Nein" deletes nothing.
    const std::string frage = "Es werden 3 Vorgänge gelöscht, deren Titel mit \"" + titel + "\" beginnt. Fortfahren?";
    const std::string vorher = vorgaenge();
    zuordnen("Vorgang entfernen, Nein", [&](CEigenschaftVorgangZuordnenDlg& z) {
        titelTippen(z);
        TestScript::OnMessageBox(IDNO, frage.c_str());
        TestScript::Click(z, IDC_ZU_VORGANG_ENTFERNEN);
        // After "Nein" the dialog stays open, so it needs the Cancel that follows.
        EXPECT_TRUE(z.IsWindowVisible());
        TestScript::Click(z, IDCANCEL);
    });
    EXPECT_EQ(vorgaenge(), vorher);
    // The title is taken literally: "50X…" stays, and so does the unselected Alpha's.
    zuordnen("Vorgang entfernen, Ja", [&](CEigenschaftVorgangZuordnenDlg& z) {
        titelTippen(z);
        TestScript::OnMessageBox(IDYES, frage.c_str());
        TestScript::Click(z, IDC_ZU_VORGANG_ENTFERNEN);
    });
    // Two rows are left: Alpha's, which is not selected, and Beta's \"50X\", which differs from
    // the typed text in its third character.
    EXPECT_EQ(vorgaenge(), Format("%u/50%% O'Brien_x/0|%u/50X O'Brien_x/0", m_alpha, m_beta));

    // An unknown agent changes nothing and leaves the dialog open; a known one is set.
    zuordnen("Vermittler unbekannt", [&](CEigenschaftVorgangZuordnenDlg& z) {
        vermittlerTippen(z, "Niemand Da");
        TestScript::Click(z, IDC_ZU_VERMITTLER_ZUORDNEN);
        EXPECT_TRUE(z.IsWindowVisible());
        TestScript::Click(z, IDCANCEL);
    });
    // No address had an agent before, so 0 shows that the unknown name was not written in some
    // other form either.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE IDVermittler<>0"), "0");
    zuordnen("Vermittler", [&](CEigenschaftVorgangZuordnenDlg& z) {
        // The agent was stored with first and last name apart; typed together, they must lead to
        // the same key.
        vermittlerTippen(z, "Anna Berg");
        TestScript::Click(z, IDC_ZU_VERMITTLER_ZUORDNEN);
    });
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ID ORDER BY ID) FROM adressen WHERE IDVermittler=" + std::to_string(anna)),
              Format("%u,%u", m_beta, m_gamma));

    // Removing a property takes it from the selected addresses only.
    exec(Format("INSERT INTO adreigenschaft (IDObject, IDText) SELECT %u, ID FROM adreigenschafttext WHERE "
                "Text='Kunde'",
                m_alpha));
    // Before this step Alpha, Beta and Gamma have the property, Alpha through the insert above.
    // Removing it must leave the unselected Alpha as the one link.
    zuordnen("Eigenschaft entfernen", [&](CEigenschaftVorgangZuordnenDlg& z) {
        ASSERT_TRUE(z.m_ListeEigenschaften.SelectRow(0)); // "Kunde"
        KV_ASSERT_SOON(enabled(z, IDC_ZU_EIGENSCHAFT_ENTFERNEN));
        TestScript::Click(z, IDC_ZU_EIGENSCHAFT_ENTFERNEN);
    });
    EXPECT_EQ(links("Kunde"), Format("1:%u", m_alpha));
}
