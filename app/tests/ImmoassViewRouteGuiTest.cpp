// The real-estate assistant as the user reaches it: Module, Immobilienassistent. Its screen,
// the buyers and objects it comes back to, and what its links do on a fresh database.
#include "addresses/BriefListDlg.h"
#include "addresses/BriefRes.h"
#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "addresses/EigenschaftenRes.h"
#include "addresses/resource.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "immoass/property/Darlehen.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Tilgungssatz.h"
#include "immoass/property/Zinssatz.h"
#include "immoass/calc/Darlehenskondition.h"
#include "immoass/financingdialogs/DarlehenEditRes.h"
#include "immoass/financingdialogs/DepotEinzahlungRes.h"
#include "immoass/financingdialogs/FinancingRes.h"
#include "immoass/financingdialogs/HypoInputDlg.h"
#include "immoass/financingdialogs/HypoListDlg.h"
#include "immoass/financingdialogs/HypoRechnerDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenEditDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenListDlg.h"
#include "immoass/financingdialogs/ImmobilienDarlehenskonditionenEditDlg.h"
#include "immoass/financingdialogs/ImmobilienDepotEinzahlungEditDlg.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/ImmoErwerberText.h"
#include "immoass/property/SteuerdatenAngebot.h"
#include "immoass/view/ImmoassFrame.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "immoass/lists/ImmobilienSelectDlg.h"
#include "immoass/lists/ImmobilienSelectRes.h"
#include "immoass/view/resource.h"
#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Person.h"
#include "shell/AdminDlgRes.h"
#include "shell/ContactDlgRes.h"
#include "shell/MainFrameRes.h"
#include "shell/VorgangEditDlg.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "app/tests/KorvdeskAppFixture.h"

#include <wx/listctrl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Both delete links, the one for buyers and the one for objects, ask this same question. The tests
// hand it to TestScript::OnMessageBox together with the button to press, so the wording and its
// umlaut have to match the view's text.
const char* const kFrage = "Sollen die markierten Zeilen wirklich gelöscht werden?";

// A data dialog as the view runs it: a record of its own and a template to come up with.
class CStandInDlg : public CDialog
{
  public:
    CStandInDlg() : CDialog(IDD_WERBUNGSKOSTEN) {}
    // RunDataDialog gets this member by reference next to the dialog itself. The view can fill it
    // before the dialog runs, and the test's script reads and changes it while the dialog is open.
    CImmobilie m_Immobilie;
};

// Shared ground for the route tests: a logged-in administrator, helpers that write rows past the
// view, and helpers that read back what the view shows or stored. Rows written by the helpers are
// not seen by a view that is already open, so tests insert first and call oeffnen() afterwards, or
// reload the lists themselves.
class ImmoassViewRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here. Without the check the login would run on an application that was
        // not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        // With an empty sql_mode MySQL fills columns an INSERT leaves out with their implicit
        // defaults instead of refusing the row. The raw inserts below depend on it: "INSERT INTO
        // mieten (IDImmobilie) VALUES (5)" names a single column. The setting belongs to the
        // session, so it has to be made on each connection that needs it.
        exec("SET SESSION sql_mode=''");
        CImmoBild bild;
        ASSERT_EQ(bild.Exists(0), 1);
        CEigenschaft eigenschaft;
        eigenschaft.Init("adreigenschaft");
        EXPECT_EQ(eigenschaft.Exists(0), 1);
        EXPECT_EQ(eigenschaft.GetText().Exists(0), 1);
        // Buyers are owned by a user, so this id is the owner in most queries below. Tests that
        // need somebody else's buyers take m_user + 1.
        m_user = CKvApp::GetCurrentUserID();
    }

    // Module, Immobilienassistent; an open one is left first, so the view opens anew.
    CImmoassView* oeffnen()
    {
        // Leaving for the address module first means the assistant's command has something to
        // open. Each call gives a new view, so a test has to take the returned pointer and drop
        // the one it held.
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        CImmoassView* v = nullptr;
        // The predicate assigns and tests v in one go: it polls until the module's view exists. If
        // the wait runs out, v is still null and is returned as such, which is why callers check
        // the result with ASSERT_NE before they use it.
        kvtest::waitFor([&] { return (v = moduleView<CImmoassView>(m_app->m_pImmoassTemplate)) != nullptr; });
        return v;
    }
    // The company name doubles as the search term, so that suche() finds the address again by the
    // same text. Returns the id of the new row.
    unsigned adresse(const char* firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Ort = "Köln";
        return a.QuickInsert(false);
    }
    unsigned objekt(const char* bezeichnung, const char* einheit)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = einheit;
        i.KpGrund = 10000;
        i.KpNeubau = 90000;
        return i.QuickInsert();
    }
    // InsertErwerber takes the new share from the buyers already there: after 100 for the first, a
    // second with 40 leaves 60 and 40. The check is an EXPECT because googletest's ASSERT macros
    // cannot be used in a function that returns a value.
    unsigned erwerber(unsigned owner, unsigned idAdr, double anteil)
    {
        CErwerber e(owner);
        EXPECT_TRUE(e.InsertErwerber(idAdr, anteil));
        return e.ID;
    }
    // The owner's buyers as "address:share", largest share first.
    std::string anteile(unsigned owner)
    {
        // ROUND drops the decimals and IDAdr breaks ties, which gives a stable text such as
        // "12:60,15:40". GROUP_CONCAT over no rows is NULL, and IFNULL turns that into the empty
        // string the tests compare with for "no buyers".
        return value(Format("SELECT IFNULL(GROUP_CONCAT(IDAdr, ':', ROUND(Anteil) ORDER BY Anteil DESC, IDAdr), '') "
                            "FROM erwerber WHERE IDOwner=%u",
                            owner));
    }
    int count(const std::string& table, const std::string& condition)
    {
        // Table and condition go into the statement as they are. The condition "1" is true for
        // each row and so counts the whole table.
        return std::stoi(value("SELECT COUNT(*) FROM " + table + " WHERE " + condition));
    }
    static bool enabled(CImmoassView& v, UINT id)
    {
        // A control that does not exist counts as disabled. An EXPECT_FALSE on this result alone
        // would therefore pass for a missing link, and the opening test asserts separately that
        // each link is there.
        CWnd* w = v.GetDlgItem(int(id));
        return w && w->IsWindowEnabled();
    }
    // The id of the list's marked row, 0 for none.
    static unsigned markiert(CListe& list)
    {
        // Only the first marked row is looked at. With several rows marked the result is the id of
        // the uppermost one, so this fits checks where a single row is expected.
        const int row = list.GetFirstSelectedItem();
        return row < 0 ? 0 : list.GetRowID(row);
    }
    // Leaves exactly the given rows marked, whatever was marked before; an empty list just clears
    // the selection. The rows are positions in the list, not record ids; SelectRowByID is the way
    // to go by id.
    static void markieren(CListe& list, std::initializer_list<int> rows)
    {
        list.UnselectAll();
        for (int r : rows)
            list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The default of -1 keeps "never stored" apart from a stored 0, which is what the view writes
    // once the last buyer is gone with its address.
    int letzteErwerberID() { return CUserVal(m_user).GetZahl("IMMOASS Letzte Erwerber-ID", -1); }
    // The object id is read from the application profile, whereas the buyer id comes from the
    // user's own values. That is why the two are remembered per machine and per user.
    int letzteObjektID() { return int(m_app->GetProfileInt("Immobilienassistent", "Letzte Objekt-ID", -1)); }
    void suche(const char* firma)
    {
        // This only registers what to do when the search dialog comes up, so it has to be called
        // before the click that opens it. The lambda keeps the pointer and not a copy of the text;
        // the callers pass string literals, which outlive the dialog.
        TestScript::OnDialog(IDD_ADRESSESUCHEN, [firma](CDialog& d) {
            TestScript::Type(d, IDC_ADR_SUCHBEGRIFF, firma);
            auto* list = d.GetDlgItem(IDC_ADR_LISTE)->GetWx();
            // The hit is taken by a hand-made activation event, the one a double click on a row
            // would send. It names row 0, so the first match is chosen, and a search text should
            // fit one address only.
            wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
            e.SetEventObject(list);
            e.m_itemIndex = 0;
            list->GetEventHandler()->ProcessEvent(e);
        });
    }

    unsigned m_user = 0;
};
} // namespace

// Opens the view four times: on an empty database, after rows were added, after a buyer and an
// object were chosen, and after the remembered ids were replaced by ids without a row. Each
// opening shows what the view makes of the stored state alone.
TEST_F(ImmoassViewRoute, OpensOnItsFormAndComesBackToTheLastBuyerPerUserAndObjectPerMachine)
{
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(openModule(), "Immobilienassistent");

    // A fresh user: no buyer, no address; links of missing dialogs and those that need a
    // selection are grey.
    struct Link
    {
        UINT id;
        const char* text;
        bool enabled;
    } links[] = {
        {IDC_IA_HINZUFUEGEN, "Hinzufügen", true},
        {IDC_IA_BEARBEITEN, "Bearbeiten", false},
        {IDC_IA_LOESCHEN, "Löschen", false},
        {IDC_IA_SUCHEN, "Suchen", true},
        {IDC_IA_VORGAENGE, "Vorgänge", false},
        {IDC_IA_EIGENSCHAFTEN, "Eigenschaften", false},
        {IDC_IA_POST, "Post", false},
        {IDC_IA_STEUERDATEN, "Steuerdaten", false},
        {IDC_IA_ERWERBER_SUCHEN, "Suchen", true},
        {IDC_IA_ERWERBER_HINZUFUEGEN, "Hinzufügen", false},
        {IDC_IA_ERWERBER_LOESCHEN, "Löschen", false},
        {IDC_IA_OBJEKT_HINZUFUEGEN, "Objekt hinzufügen", true},
        {IDC_IA_NEUE_EINHEITEN, "Neue Einheiten", false},
        {IDC_IA_OBJEKT_LOESCHEN, "Löschen", false},
        {IDC_IA_ANGEBOT, "Angebot speichern  / wählen", false},
        {IDC_IA_OBJEKTDATEN, "Objektdaten", false},
        {IDC_IA_NEBENKOSTEN, "Nebenkosten", false},
        {IDC_IA_FINANZIERUNG, "Finanzierung", false},
        {IDC_IA_SPARKONTO, "Sparkonto", false},
        {IDC_IA_HINWEISE, "Hinweise", false},
        {IDC_IA_SPARPLAN, "Separater Sparplan", false},
        {IDC_IA_KAUFVERTRAGSDATEN, "Kaufvertragsdaten", false},
        {IDC_IA_BILDER, "Bilder", false},
        {IDC_IA_RESERVIERUNG, "Reservierung", false},
        {IDC_IA_EXPORTIEREN, "Objekte exportieren", false},
        {IDC_IA_IMPORTIEREN, "Objekte importieren", true},
        {IDC_IA_ZUSAMMENFASSEN, "Objekte zusammenfassen", true},
        {IDC_IA_MONITOR, nullptr, true},
    };
    // Checks each row of the table in three ways: the control exists, its text and colour fit, and
    // it is enabled as listed. The monitor button has no text, marked by nullptr, and is
    // recognised by its tooltip further down.
    for (const Link& l : links)
    {
        // An ASSERT, because GetLink() on the next lines is used without a null check of its own.
        ASSERT_NE(v->GetDlgItem(int(l.id)), nullptr) << l.id;
        if (l.text)
        {
            EXPECT_EQ(v->GetLink(l.id)->GetText(), CString(l.text)) << l.id;
            // Both sides are truth values, so the comparison works in both directions: a disabled
            // link that is not grey fails, and so does an enabled one that is.
            EXPECT_EQ(v->GetLink(l.id)->GetWx()->GetForegroundColour() == wxColour(120, 120, 120), !l.enabled)
                << l.id << ": a grey link looks grey";
        }
        EXPECT_EQ(enabled(*v, l.id), l.enabled) << l.id;
    }
    EXPECT_EQ(v->m_btnMonitor.GetToolTipText(), CString("Berechnung anzeigen / drucken..."));
    EXPECT_EQ(v->m_ListeErwerber.GetCount(), 0);
    EXPECT_EQ(v->m_ctrlAdresse.GetShownText(), CString(""));
    EXPECT_EQ(v->m_ListeImmobilien.GetCount(), 0);

    const unsigned hafen = adresse("Hafen GmbH");
    const unsigned fremd = adresse("Fremd AG");
    objekt("Am Hang", "WE 1");
    const unsigned park = objekt("Parkstraße", "WE 2");
    // This buyer belongs to another user. If the view did not filter by owner, "Fremd AG" would
    // turn up in the buyer list or as a second entry in the shares checked below.
    erwerber(m_user + 1, fremd, 100);
    // The addresses and objects were inserted past the open view, so it has to be opened again
    // before its lists can show them.
    v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_ListeImmobilien.GetCount(), 2);
    EXPECT_EQ(markiert(v->m_ListeImmobilien), 0u) << "no object was chosen yet";
    // The search script is set up before the click, since the dialog opens inside it. The address
    // found becomes the user's first buyer and gets the full share of 100.
    suche("Hafen");
    TestScript::Click(*v, IDC_IA_ERWERBER_SUCHEN);
    EXPECT_EQ(anteile(m_user), Format("%u:100", hafen));
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(park));
    KV_EXPECT_EQ_SOON(letzteObjektID(), int(park));
    // The user has exactly one buyer at this point, so the query without an order gives one
    // definite id.
    const unsigned buyer = unsigned(std::stoul(value(Format("SELECT ID FROM erwerber WHERE IDOwner=%u", m_user))));
    EXPECT_EQ(letzteErwerberID(), int(buyer));
    screenshot("immoass_view.png");

    // Nothing is handed over between the two views here. The marked buyer, the address shown and
    // the marked object must all come from the ids stored before.
    v = oeffnen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(markiert(v->m_ListeErwerber), buyer);
    EXPECT_EQ(v->m_Adresse.ID, hafen);
    EXPECT_NE(v->m_ctrlAdresse.GetShownText().str().find("Hafen GmbH"), std::string::npos);
    EXPECT_EQ(markiert(v->m_ListeImmobilien), park);
    EXPECT_EQ(v->m_Immobilie.ID, park);
    EXPECT_EQ(v->m_Immobilie.Bezeichnung, "Parkstraße");
    for (UINT id : {IDC_IA_BEARBEITEN, IDC_IA_LOESCHEN, IDC_IA_POST, IDC_IA_VORGAENGE, IDC_IA_EIGENSCHAFTEN,
                    IDC_IA_OBJEKT_LOESCHEN})
        EXPECT_TRUE(enabled(*v, id)) << id;

    // The frame keeps the main frame's placement and is never smaller than the form.
    const CSize form = CImmoassFrame::FormSize();
    // Guards the comparison below: a form size of 0 would mean that no template was measured, and
    // an equal minimum size would then say nothing.
    ASSERT_GT(form.cx, 0);
    EXPECT_EQ(v->GetParentFrame()->GetWx()->GetMinSize(), wxSize(form.cx, form.cy));

    // Another contact person chosen in the address block shows that address.
    v->SendMessage(WM_SHOWADRESSE_PERSON, 0, LPARAM(fremd));
    EXPECT_EQ(v->m_Adresse.ID, fremd);
    EXPECT_NE(v->m_ctrlAdresse.GetShownText().str().find("Fremd AG"), std::string::npos);
    // Puts the buyer's own address back, so that the steps after this start from the same state as
    // before the message.
    v->SendMessage(WM_SHOWADRESSE_PERSON, 0, LPARAM(hafen));

    // An update of the document reloads the objects and selects the record's row again.
    exec(Format("UPDATE immobilien SET Einheit='WE 7' WHERE ID=%u", park));
    // A null sender means that no view is left out of the update, so this view is told as well.
    // The new unit was written by plain SQL, and the list can only know of it by loading again.
    v->GetDocument()->UpdateAllViews(nullptr);
    KV_EXPECT_EQ_SOON(v->m_ListeImmobilien.GetCellText(1, 1), "WE 7");
    EXPECT_EQ(markiert(v->m_ListeImmobilien), park);

    // Ids that are gone (or belong to another database) select nothing and write nothing.
    CUserVal(m_user).Set("IMMOASS Letzte Erwerber-ID", 99999);
    // The two invented ids differ from each other, so that a mix-up between the buyer's and the
    // object's store would show in the last two checks.
    m_app->WriteProfileInt("Immobilienassistent", "Letzte Objekt-ID", 88888);
    v = oeffnen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(markiert(v->m_ListeErwerber), 0u);
    EXPECT_EQ(markiert(v->m_ListeImmobilien), 0u);
    for (UINT id : {IDC_IA_BEARBEITEN, IDC_IA_LOESCHEN, IDC_IA_POST, IDC_IA_VORGAENGE, IDC_IA_EIGENSCHAFTEN,
                    IDC_IA_ERWERBER_LOESCHEN, IDC_IA_OBJEKT_LOESCHEN})
        EXPECT_FALSE(enabled(*v, id)) << id;
    // The stale ids are still stored. Merely opening the view must not overwrite what was
    // remembered just because no row fits it.
    EXPECT_EQ(letzteErwerberID(), 99999);
    EXPECT_EQ(letzteObjektID(), 88888);
}

// Runs a chain of steps in which each one starts from the buyers the step before left. The order
// of the table is therefore part of the test: the co-buyer can only be deleted after the step that
// adds it.
TEST_F(ImmoassViewRoute, BuyersAreAddedFoundAndDeletedForTheCurrentUserOnly)
{
    const unsigned ziel = adresse("Zielfirma");
    const unsigned zweite = adresse("Zweitfirma");
    const unsigned x = adresse("Andere X");
    const unsigned y = adresse("Andere Y");
    const unsigned anderer = m_user + 1;
    erwerber(anderer, x, 100);
    erwerber(anderer, y, 40);
    // The other user's shares after the two inserts: x starts with 100 and gives 40 to y, which
    // leaves 60 and 40. The text is compared after each step and must not change.
    const std::string anderesPaar = Format("%u:60,%u:40", x, y);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);

    // The highest id is the address just inserted. This holds only if it is asked after the dialog
    // stored the new address and before another one is added.
    auto neueAdresse = [&] { return unsigned(std::stoul(value("SELECT MAX(ID) FROM adressen"))); };
    struct Schritt
    {
        const char* name;
        std::function<void()> action;
        // A function rather than a finished text, because the expected value can contain the id of
        // an address that does not exist until the action has run.
        std::function<std::string()> erwartet;
        // Decides how the result is awaited. A change is polled for until it appears; for an
        // unchanged state there is nothing to poll for, so the events are run dry first and the
        // state is compared once.
        bool aendert; // the user's buyers change
    } schritte[] = {
        {"Hinzufügen, Abbrechen",
         [&] {
             TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
             TestScript::Click(*v, IDC_IA_HINZUFUEGEN);
         },
         [] { return std::string(); }, false},
        {"Hinzufügen, OK",
         [&] {
             TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
                 TestScript::Type(d, IDC_VORNAME, "Nora");
                 TestScript::Type(d, IDC_NAME, "Neukundin");
                 TestScript::Click(d, IDOK);
             });
             TestScript::Click(*v, IDC_IA_HINZUFUEGEN);
         },
         [&] { return Format("%u:100", neueAdresse()); }, true},
        {"Suchen 1268, OK",
         [&] {
             // The buyer search replaces the buyer that the step before had added: afterwards the
             // target address alone holds 100, with no share left for the new customer.
             suche("Zielfirma");
             TestScript::Click(*v, IDC_IA_ERWERBER_SUCHEN);
         },
         [&] { return Format("%u:100", ziel); }, true},
        {"Suchen 253, Abbrechen",
         [&] {
             TestScript::OnDialog(IDD_ADRESSESUCHEN, [](CDialog& d) { TestScript::Click(d, IDCANCEL); });
             TestScript::Click(*v, IDC_IA_SUCHEN);
         },
         [&] { return Format("%u:100", ziel); }, false},
        {"a co-buyer with 40",
         [&] {
             // The co-buyer is written past the view, so the list is loaded and the address set
             // again by hand. The share of 40 brings the first buyer down to 60.
             erwerber(m_user, zweite, 40);
             v->m_ListeErwerber.LoadData();
             v->SetAdresse(int(v->m_Adresse.ID));
         },
         [&] { return Format("%u:60,%u:40", ziel, zweite); }, true},
        {"Löschen 1266, Nein",
         [&] {
             // Row 0 is the co-buyer here, although its share is the smaller one: the Ja step
             // below deletes this row and leaves the target address with 100. The list does not
             // follow the order that anteile() uses.
             markieren(v->m_ListeErwerber, {0});
             TestScript::OnMessageBox(IDNO, kFrage);
             TestScript::Click(*v, IDC_IA_ERWERBER_LOESCHEN);
         },
         [&] { return Format("%u:60,%u:40", ziel, zweite); }, false},
        {"Löschen 1266 of the co-buyer, Ja",
         [&] {
             // Marked again on purpose, so that the step does not depend on what the refused
             // deletion left selected. With the co-buyer gone, the 40 go back and the remaining
             // buyer holds 100 instead of 60.
             markieren(v->m_ListeErwerber, {0});
             TestScript::OnMessageBox(IDYES, kFrage);
             TestScript::Click(*v, IDC_IA_ERWERBER_LOESCHEN);
         },
         [&] { return Format("%u:100", ziel); }, true},
    };
    for (const Schritt& s : schritte)
    {
        SCOPED_TRACE(s.name);
        s.action();
        if (s.aendert)
        {
            KV_EXPECT_EQ_SOON(anteile(m_user), s.erwartet());
        }
        else
        {
            // Abbrechen and Nein must not change the buyers.
            kvtest::pumpEvents(kvtest::kQuietInterval);
            EXPECT_EQ(anteile(m_user), s.erwartet());
        }
        // Checked after each step and not just at the end, so that a failure names the step that
        // touched the other user's buyers.
        EXPECT_EQ(anteile(anderer), anderesPaar);
        // The link is enabled for one buyer and grey for none or two. In the chain it is grey
        // after the first step, enabled after the second and grey again once the co-buyer is
        // there.
        EXPECT_EQ(enabled(*v, IDC_IA_ERWERBER_HINZUFUEGEN), count("erwerber", Format("IDOwner=%u", m_user)) == 1)
            << "a co-buyer only beside exactly one buyer";
    }
    // After the delete the remaining buyer is the current one, shown and remembered.
    EXPECT_EQ(v->m_Adresse.ID, ziel);
    // The list's mark, the view's record and the stored id have to name the same buyer. The links
    // work on the record while the user sees the mark.
    EXPECT_EQ(markiert(v->m_ListeErwerber), v->m_Erwerber.ID);
    EXPECT_EQ(letzteErwerberID(), int(v->m_Erwerber.ID));
    EXPECT_EQ(v->m_ListeErwerber.GetCellText(0, 1), "100,00 %");
}

// Marks rows in both lists and compares each link with a table indexed by the number of marked
// rows. The buyer links depend on the buyer list alone and the object links on the object list, so
// the two are marked and checked one after the other.
TEST_F(ImmoassViewRoute, LinksFollowTheNumberOfMarkedBuyersAndObjects)
{
    const unsigned a = adresse("Erste");
    const unsigned b = adresse("Zweite");
    erwerber(m_user, a, 100);
    erwerber(m_user, b, 50);
    objekt("A", "1");
    objekt("B", "1");
    objekt("C", "1");
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_ListeErwerber.GetCount(), 2);
    ASSERT_EQ(v->m_ListeImmobilien.GetCount(), 3);

    // Expected state per count of marked rows (0, 1, 2); links whose dialogs are missing stay grey.
    struct Link
    {
        UINT id;
        // Indexed by the number of marked rows. For the link that deletes buyers {false, true,
        // true} means grey with none, enabled with one and still enabled with two.
        bool bei[3];
    };
    const Link erwerberLinks[] = {
        {IDC_IA_ERWERBER_LOESCHEN, {false, true, true}}, {IDC_IA_BEARBEITEN, {false, true, false}},
        {IDC_IA_LOESCHEN, {false, true, false}},         {IDC_IA_VORGAENGE, {false, true, false}},
        {IDC_IA_EIGENSCHAFTEN, {false, true, false}},    {IDC_IA_POST, {false, true, false}},
        {IDC_IA_STEUERDATEN, {false, true, false}},     {IDC_IA_ANGEBOT, {false, true, false}},
    };
    const Link objektLinks[] = {
        {IDC_IA_OBJEKT_LOESCHEN, {false, true, true}},      {IDC_IA_EXPORTIEREN, {false, true, true}},
        {IDC_IA_OBJEKTDATEN, {false, true, false}},           {IDC_IA_NEUE_EINHEITEN, {false, true, false}},
        {IDC_IA_KAUFVERTRAGSDATEN, {false, true, false}},  {IDC_IA_SPARKONTO, {false, true, false}},
        {IDC_IA_SPARPLAN, {false, true, false}},            {IDC_IA_NEBENKOSTEN, {false, true, false}},
        {IDC_IA_FINANZIERUNG, {false, true, false}},        {IDC_IA_RESERVIERUNG, {false, true, false}},
        {IDC_IA_HINWEISE, {false, true, false}},            {IDC_IA_BILDER, {false, true, false}},
    };
    // The sequence runs up and down again, so links are seen being switched off as well as on. The
    // single row is once row 0 and once row 1, which catches a state that hangs on a certain row
    // instead of the count.
    const std::initializer_list<int> marks[] = {{}, {0}, {0, 1}, {1}, {}};
    // The length of each entry in marks, at the same index; the two arrays have to be changed
    // together. For i = 2 rows 0 and 1 are marked, anzahl[2] is 2, and so bei[2] is the expected
    // state.
    const int anzahl[] = {0, 1, 2, 1, 0};
    for (size_t i = 0; i < std::size(marks); ++i)
    {
        // The links are read right after the marking, with no wait between. The view has to adjust
        // them while it handles the selection itself.
        markieren(v->m_ListeErwerber, marks[i]);
        for (const Link& l : erwerberLinks)
            EXPECT_EQ(enabled(*v, l.id), l.bei[anzahl[i]]) << "buyers marked " << anzahl[i] << ", link " << l.id;
        markieren(v->m_ListeImmobilien, marks[i]);
        for (const Link& l : objektLinks)
            EXPECT_EQ(enabled(*v, l.id), l.bei[anzahl[i]]) << "objects marked " << anzahl[i] << ", link " << l.id;
    }
}

// Fills each dependent table with one row for the object to be deleted, answers the question first
// with Nein and then with Ja, and counts the rows after each answer. The second object shows that
// the deletion stops at the marked one.
TEST_F(ImmoassViewRoute, DeletingObjectsAsksAndTakesTheirRowsButNotTheirPictures)
{
    const unsigned weg = objekt("A", "WE 1");
    const unsigned bleibt = objekt("B", "WE 1");
    // Tables whose rows point to the object directly through IDImmobilie. The loans are handled
    // apart, because interest rates hang on the loan and not on the object.
    const char* const abhaengig[] = {"mieten", "werbungskosten", "immoerwerbertext", "reservierungen", "immobild"};
    for (const char* t : abhaengig)
        exec(Format("INSERT INTO %s (IDImmobilie) VALUES (%u)", t, weg));
    exec(Format("INSERT INTO darlehen (IDImmobilie) VALUES (%u)", weg));
    // LAST_INSERT_ID() is the loan inserted by the statement just before on the same connection.
    // Another insert between the two would attach the interest rate to the wrong record.
    exec("INSERT INTO zinssatz (IDDarlehen) VALUES (LAST_INSERT_ID())");
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(weg));

    TestScript::OnMessageBox(IDNO, kFrage);
    TestScript::Click(*v, IDC_IA_OBJEKT_LOESCHEN);
    EXPECT_EQ(count("immobilien", "1"), 2);
    // After Nein each table still has its one row. That also proves that the rows were there,
    // without which the zeros expected after Ja would mean nothing.
    for (const char* t : abhaengig)
        EXPECT_EQ(count(t, Format("IDImmobilie=%u", weg)), 1) << t;

    TestScript::OnMessageBox(IDYES, kFrage);
    TestScript::Click(*v, IDC_IA_OBJEKT_LOESCHEN);
    // Waits for the object's row to go before the dependent tables are counted.
    KV_EXPECT_EQ_SOON(count("immobilien", "1"), 1);
    // Pictures are the exception: the row in immobild survives its object, while the other four
    // tables are emptied. The name is wrapped in std::string so that the text is compared and not
    // the pointer.
    for (const char* t : abhaengig)
        EXPECT_EQ(count(t, Format("IDImmobilie=%u", weg)), std::string(t) == "immobild" ? 1 : 0) << t;
    EXPECT_EQ(count("darlehen", "1"), 0);
    // The interest rate names the loan and not the object, so it disappears only if the deletion
    // goes down two levels: object, loan, rate.
    EXPECT_EQ(count("zinssatz", "1"), 0);
    EXPECT_EQ(v->m_ListeImmobilien.GetFirstSelectedItem(), 0) << "row 0 is selected";
    // The view moves on to the object that is left. Its record has to follow the new selection and
    // must not keep the deleted one.
    EXPECT_EQ(v->m_Immobilie.ID, bleibt);
}

// The same dialog is run three times: cancelled, confirmed with nothing marked, and confirmed with
// two units. The first two must leave both the table and the list at two rows.
TEST_F(ImmoassViewRoute, MergingMarkedUnitsMakesANewUnitOrShowsWhyNot)
{
    objekt("Haus", "WE 1");
    objekt("Haus", "WE 2");
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    // Registers the script for the next selection dialog by its class, so auswahl() has to be
    // called before each click on the link. It checks the title, marks exactly the given rows and
    // then presses the given button.
    auto auswahl = [](std::initializer_list<int> marked, int button) {
        // The dialog comes after this call returns: the rows are kept, not the list's temporary array.
        TestScript::OnDialog<CImmobilienSelectDlg>([rows = std::vector<int>(marked), button](CImmobilienSelectDlg& d) {
            EXPECT_EQ(TestScript::Text(d, IDC_IMMOSEL_TITEL),
                      CString("Folgenden Objekte zu einer neuen Einheit zusammenfassen"));
            // Clears whatever the dialog marked by itself on opening. Without this the case with
            // no rows could not be tested reliably.
            d.m_Liste.UnselectAll();
            for (int r : rows)
                d.m_Liste.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            TestScript::Click(d, button);
        });
    };

    auswahl({0, 1}, IDCANCEL);
    TestScript::Click(*v, IDC_IA_ZUSAMMENFASSEN);
    EXPECT_EQ(count("immobilien", "1"), 2) << "Abbrechen changes nothing";
    EXPECT_EQ(v->m_ListeImmobilien.GetCount(), 2);

    auswahl({}, IDOK);
    // Both scripts are set before the click: first the dialog comes up, then, after OK without a
    // selection, the message. The text is compared in full, including its two line breaks at the
    // end.
    TestScript::OnMessageBox(IDOK, "Es wurde keine Einheit ausgewählt.\n\n");
    TestScript::Click(*v, IDC_IA_ZUSAMMENFASSEN);
    EXPECT_EQ(TestScript::MessageBoxTexts().back(), CString("Es wurde keine Einheit ausgewählt.\n\n"));
    EXPECT_EQ(count("immobilien", "1"), 2);
    EXPECT_EQ(v->m_ListeImmobilien.GetCount(), 2);

    auswahl({0, 1}, IDOK);
    TestScript::Click(*v, IDC_IA_ZUSAMMENFASSEN);
    // Two units and the new one make three: merging adds a record and leaves the merged units in
    // place. It is an ASSERT because the highest id below is the new unit only if the insert took
    // place.
    KV_ASSERT_EQ_SOON(count("immobilien", "1"), 3);
    const unsigned neu = unsigned(std::stoul(value("SELECT MAX(ID) FROM immobilien")));
    // The new unit is named after the number of marked rows, here two.
    EXPECT_EQ(value(Format("SELECT Einheit FROM immobilien WHERE ID=%u", neu)), "2 Einheiten");
    EXPECT_EQ(v->m_ListeImmobilien.GetCount(), 3);
    EXPECT_EQ(markiert(v->m_ListeImmobilien), neu);
    EXPECT_EQ(v->m_Immobilie.ID, neu);
}

// The view has no delete right of its own for addresses: the link follows the right set for the
// delete button of the address card. The test first takes this right away, then gives it back and
// deletes.
TEST_F(ImmoassViewRoute, DeletingTheAddressNeedsTheAddressCardsDeleteRight)
{
    const unsigned weg = adresse("Weg GmbH");
    erwerber(m_user, weg, 100);
    // One row in each of the two offer tables that point to the address by IDAdr. They have to
    // disappear together with it.
    exec(Format("INSERT INTO steuerdatenangebote (IDAdr) VALUES (%u)", weg));
    exec(Format("INSERT INTO einkommenangebote (IDAdr) VALUES (%u)", weg));
    CElementRights rights;
    // Asks for a level one above the highest there is. Even the administrator whom SetUp logged in
    // does not reach it, so the link must be grey without the need for a second user.
    ASSERT_EQ(rights.SetRights(IDC_AV_LOESCHEN, IDD_ADRESSEVIEW, 1, CUser::kMaxRightsLevel + 1), 1);
    // Rights are cached, so the cache is emptied after each change. Otherwise the view opened next
    // could still go by the old level.
    CElementRights::ClearCache();
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    markieren(v->m_ListeErwerber, {0});
    // Editing stays possible with the same row marked. This shows that the grey delete link comes
    // from the missing right and not from a missing selection.
    EXPECT_TRUE(enabled(*v, IDC_IA_BEARBEITEN));
    EXPECT_FALSE(enabled(*v, IDC_IA_LOESCHEN)) << "not for a user who may not delete on the address card";

    ASSERT_EQ(rights.SetRights(IDC_AV_LOESCHEN, IDD_ADRESSEVIEW, 1, 1), 1);
    CElementRights::ClearCache();
    // Opened again after the right was given back, so that the view works out its links under the
    // new level.
    v = oeffnen();
    ASSERT_NE(v, nullptr);
    markieren(v->m_ListeErwerber, {0});
    ASSERT_TRUE(enabled(*v, IDC_IA_LOESCHEN));
    TestScript::OnMessageBox(IDNO, "Soll die aktuelle Adresse wirklich gelöscht werden?");
    TestScript::Click(*v, IDC_IA_LOESCHEN);
    EXPECT_EQ(count("adressen", Format("ID=%u", weg)), 1);
    EXPECT_EQ(anteile(m_user), Format("%u:100", weg));

    TestScript::OnMessageBox(IDYES, "Soll die aktuelle Adresse wirklich gelöscht werden?");
    TestScript::Click(*v, IDC_IA_LOESCHEN);
    // Once the address is gone, the buyer entry, both offers, the list row and the address in the
    // view have to be gone as well. The checks below follow each of these in turn.
    KV_EXPECT_EQ_SOON(count("adressen", Format("ID=%u", weg)), 0);
    EXPECT_EQ(anteile(m_user), "");
    EXPECT_EQ(count("steuerdatenangebote", Format("IDAdr=%u", weg)), 0);
    EXPECT_EQ(count("einkommenangebote", Format("IDAdr=%u", weg)), 0);
    EXPECT_EQ(v->m_ListeErwerber.GetCount(), 0);
    EXPECT_EQ(v->m_Adresse.ID, 0u);
    // The stored id is set to 0, and not merely left on a buyer that no longer exists. The -1 for
    // "never stored" would fail here.
    EXPECT_EQ(letzteErwerberID(), 0);
}

// Selecting another object normally just moves on. After a calculation it brings up a question
// first, and the answer decides whether the loans of the object left behind are copied. The
// selection itself goes through with either answer.
TEST_F(ImmoassViewRoute, SelectingAnotherObjectAfterACalculationAsksAndJaCopiesTheLoans)
{
    const unsigned erstes = objekt("A", "1");
    const unsigned zweites = objekt("B", "1");
    const unsigned drittes = objekt("C", "1");
    // Two loans in one statement, so their ids rise in the order written. The bank names in
    // banken() are sorted by id and give "Erste,Zweite".
    exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto) VALUES (%u, 'Erste', 50000), "
                "(%u, 'Zweite', 20000)",
                erstes, erstes));
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    const auto banken = [this](unsigned id) {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(Kreditinstitut ORDER BY ID), '') FROM darlehen "
                            "WHERE IDImmobilie=%u",
                            id));
    };
    struct Schritt
    {
        const char* name;
        // The object the calculation belongs to and the one selected next. The second target is
        // used twice, which works because neither of the first two cases gives it any loans.
        unsigned von, nach;
        bool berechnet;
        // With 0 no script is registered, so a question that came up all the same would be a
        // dialog nobody announced. Otherwise it is the button to press: IDCANCEL declines, IDOK
        // copies.
        int antwort; // 0: no question
        const char* nachBanken;
    } const schritte[] = {
        {"without a calculation", erstes, zweites, false, 0, ""},
        {"Nein", erstes, zweites, true, IDCANCEL, ""},
        {"Ja", erstes, drittes, true, IDOK, "Erste,Zweite"},
    };
    for (const Schritt& s : schritte)
    {
        SCOPED_TRACE(s.name);
        // SelectRowByID adds to the selection, so the list is cleared first. Otherwise two rows
        // would be marked and the view would have no single current object.
        v->m_ListeImmobilien.UnselectAll();
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(s.von));
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, s.von);
        // Marks the loans as calculated without running a calculation. This has to come after the
        // first object is selected, because a change of object is what uses the mark up.
        if (s.berechnet)
            v->m_Uebernahme.SetCalculated();
        bool gefragt = false;
        if (s.antwort)
            TestScript::OnDialog(IDD_DARLEHEN_COPY, [&](CDialog& d) {
                gefragt = true;
                TestScript::Click(d, s.antwort);
            });
        v->m_ListeImmobilien.UnselectAll();
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(s.nach));
        KV_EXPECT_EQ_SOON(v->m_Immobilie.ID, s.nach);
        EXPECT_EQ(gefragt, s.antwort != 0);
        EXPECT_EQ(banken(s.nach), s.nachBanken);
        // The loans are copied and not moved: the first object still has both after each case,
        // even after Ja.
        EXPECT_EQ(banken(erstes), "Erste,Zweite");
    }
}

// Another desk works on the object, on a connection of its own, after the view read its list:
// the take-over of the calculated object's loans writes only the financing text into the
// object, over the row as the list read it; an object whose text that desk changed, or which it
// deleted, gets no loans.
TEST_F(ImmoassViewRoute, TakingTheLoansOverKeepsAnotherDesksWorkOnTheObject)
{
    // A second connection to the same database plays the other desk. What it writes is unknown to
    // this desk's view until the view reads again.
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        const char* zeile;   // Bezeichnung|FinanzText at the end; empty: the row is gone
        const char* banken;  // the object's loans at the end
        const char* meldung; // the start of the one message, or none
    } const faelle[] = {
        {"the other desk renamed the object",
         [](CImmobilie& b) {
             b.Bezeichnung = "Umbenannt";
             // UpdateChanged() returning 1 proves that the other desk's change reached the table.
             // If it had failed, the case would pass or fail for the wrong reason.
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Umbenannt|Bankdarlehen", "Erste,Zweite", nullptr},
        {"the other desk stored its own financing text",
         [](CImmobilie& b) {
             b.FinanzText = "Eigener Text";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "C|Eigener Text", "", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the object", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, "", "",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Each case makes its own pair of objects, and those of earlier cases stay in the table.
        // The queries at the end therefore go by the id of the target and not by its name.
        const unsigned erstes = objekt("A", "1");
        const unsigned ziel = objekt("C", "1");
        exec(Format("UPDATE immobilien SET FinanzText='Bankdarlehen' WHERE ID=%u", erstes));
        exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto) VALUES (%u, 'Erste', 50000), "
                    "(%u, 'Zweite', 20000)",
                    erstes, erstes));
        // The order matters from here on: the view loads its list first, and only then does the
        // other desk read and change the target. The view thus holds an old copy of the row when
        // it takes the loans over.
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        v->m_ListeImmobilien.UnselectAll();
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(erstes));
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, erstes);
        v->m_Uebernahme.SetCalculated();
        CImmobilie b;
        ASSERT_TRUE(zweiter.Lesen(b, ziel));
        f.anderer(b);
        // The list of shown messages keeps growing through the test, so its length is noted here.
        // The message of this case, if there is one, stands at exactly this index.
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        bool gefragt = false;
        TestScript::OnDialog(IDD_DARLEHEN_COPY, [&](CDialog& d) {
            gefragt = true;
            TestScript::Click(d, IDOK);
        });
        v->m_ListeImmobilien.UnselectAll();
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(ziel));
        // The view moves to the target even when the other desk has deleted it, because the list
        // still holds the row as it was read. The table is checked separately below.
        KV_EXPECT_EQ_SOON(v->m_Immobilie.ID, ziel);
        EXPECT_TRUE(gefragt);
        // MAX turns "no such row" into one row with NULL, and IFNULL into the empty string, so a
        // deleted object can be compared like the others. In the renaming case the text is
        // "Umbenannt|Bankdarlehen": the new name is kept and the financing text taken over.
        EXPECT_EQ(value(Format("SELECT IFNULL(MAX(CONCAT_WS('|', Bezeichnung, FinanzText)), '') FROM immobilien "
                               "WHERE ID=%u",
                               ziel)),
                  f.zeile);
        EXPECT_EQ(value(Format("SELECT IFNULL(GROUP_CONCAT(Kreditinstitut ORDER BY ID), '') FROM darlehen "
                               "WHERE IDImmobilie=%u",
                               ziel)),
                  f.banken);
        const std::vector<CString> texte = TestScript::MessageBoxTexts();
        // Counts the messages exactly: one for the two refused cases and none after the renaming,
        // where both changes fit together.
        ASSERT_EQ(texte.size(), meldungen + (f.meldung ? 1 : 0));
        if (f.meldung)
        {
            // rfind with position 0 can match nowhere but at the start, so this asks whether the
            // message begins with the expected words. What follows them is left open.
            EXPECT_EQ(texte[meldungen].str().rfind(f.meldung, 0), 0u) << texte[meldungen].str();
        }
    }
}

TEST_F(ImmoassViewRoute, DataDialogsGetACopyAndGiveItBackAsTheirResultSays)
{
    objekt("A", "1");
    const unsigned b = objekt("B", "1");
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(b));
    // Set in the view's record only, not in the table. The text then serves as a marker: it
    // changes when, and only when, a dialog's record is taken over.
    v->m_Immobilie.Finanzierung = "vorher";

    // The row copy of a reselected row keeps the record's financing text, so it shows whether
    // the dialog's record was taken back.
    struct Case
    {
        const char* name;
        INT_PTR ergebnis;
        // Chooses what counts as a result to keep. When false, the record comes back on OK and not
        // on Abbrechen; when true, even Abbrechen brings it back and only 0 leaves the view's
        // record as it was.
        bool unlessZero;
        bool hidden;
        // The marker expected after the case. The cases build on each other: after OK it is "neu
        // OK", and the following Abbrechen has to leave exactly that. nullptr stands for the
        // hidden-frame runs, which hand over no record.
        const char* danach;
    } cases[] = {
        {"OK", IDOK, false, false, "neu OK"},
        {"Abbrechen", IDCANCEL, false, false, "neu OK"},
        {"Reservierung, Abbrechen", IDCANCEL, true, false, "neu Reservierung, Abbrechen"},
        {"Reservierung, 0", 0, true, false, "neu Reservierung, Abbrechen"},
        {"hidden frame, OK", IDOK, false, true, nullptr},
        {"hidden frame, Abbrechen", IDCANCEL, false, true, nullptr},
    };
    CFrameWnd* rahmen = v->GetParentFrame();
    ASSERT_NE(rahmen, nullptr);
    for (const Case& c : cases)
    {
        CStandInDlg dlg;
        bool gesehen = false;
        TestScript::OnDialog(IDD_WERBUNGSKOSTEN, [&](CDialog& d) {
            // The cast to a reference throws if the dialog is of another class, so a wrong dialog
            // cannot slip through as a null pointer.
            auto& s = dynamic_cast<CStandInDlg&>(d);
            if (!c.hidden)
            {
                EXPECT_EQ(s.m_Immobilie.ID, b) << c.name << ": the dialog works on a copy";
            }
            EXPECT_EQ(rahmen->IsWindowVisible() != 0, !c.hidden) << c.name;
            // The text carries the name of the case. If a record is taken back where it should not
            // be, the marker shows which case it came from.
            s.m_Immobilie.Finanzierung = std::string("neu ") + c.name;
            gesehen = true;
            // Ends the dialog with the result of the case directly, since 0 belongs to none of its
            // buttons.
            d.EndDialog(int(c.ergebnis));
        });
        const INT_PTR result =
            c.hidden ? v->RunWithFrameHidden(dlg) : v->RunDataDialog(dlg, dlg.m_Immobilie, c.unlessZero);
        EXPECT_TRUE(gesehen) << c.name;
        EXPECT_EQ(result, c.ergebnis) << c.name;
        if (c.danach)
        {
            EXPECT_EQ(v->m_Immobilie.Finanzierung, c.danach) << c.name;
        }
        // The frame has to be visible again after each way of ending, and the object must still be
        // the marked one. A frame left hidden would take the whole module away from the user.
        EXPECT_TRUE(rahmen->IsWindowVisible()) << c.name << ": the frame shows again";
        EXPECT_EQ(markiert(v->m_ListeImmobilien), b) << c.name;
    }
}

// The view hands the current address to each dialog in a different member. The table therefore
// pairs each link with a function that reads the id from the dialog that came up.
TEST_F(ImmoassViewRoute, TheAddressLinksOpenTheirDialogsForTheCurrentBuyersAddress)
{
    const unsigned hafen = adresse("Hafen GmbH");
    erwerber(m_user, hafen, 100);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->m_Adresse.ID, hafen);

    // Each link, the dialog that must come up and what it must have been given.
    struct Route
    {
        const char* name;
        UINT link;
        UINT dialog;
        // Casts to the dialog's own class, which also checks that the right dialog belongs to the
        // template id, and returns the address id it was given.
        std::function<unsigned(CDialog&)> adresseDesDialogs;
    } routes[] = {
        {"Post", IDC_IA_POST, IDD_BRIEFLIST,
         [](CDialog& d) { return dynamic_cast<CBriefListDlg&>(d).m_Adresse.ID; }},
        {"Vorgänge", IDC_IA_VORGAENGE, IDD_VORGANGEDIT,
         [](CDialog& d) { return unsigned(dynamic_cast<CVorgangEditDlg&>(d).m_nIDAdr); }},
        {"Eigenschaften", IDC_IA_EIGENSCHAFTEN, IDD_EIGENSCHAFTENBEARBEITEN,
         [](CDialog& d) {
             auto& e = dynamic_cast<CEigenschaftenBearbeitenDlg&>(d);
             EXPECT_NE(e.m_pEigenschaft, nullptr);
             return unsigned(e.m_nIDObject);
         }},
    };
    for (const Route& r : routes)
    {
        ASSERT_TRUE(enabled(*v, r.link)) << r.name;
        // Starts at 0, which is no valid address. If the dialog never comes up the value stays 0
        // and the comparison after the click fails.
        unsigned gegeben = 0;
        TestScript::OnDialog(r.dialog, [&](CDialog& d) {
            gegeben = r.adresseDesDialogs(d);
            d.EndDialog(IDCANCEL);
        });
        TestScript::Click(*v, r.link);
        EXPECT_EQ(gegeben, hafen) << r.name;
        EXPECT_EQ(v->m_Adresse.ID, hafen) << r.name;
    }

    // "Bearbeiten": Abbrechen keeps the address, OK shows the edited one.
    TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
        TestScript::Type(d, IDC_STRASSE, "Kaistraße 1");
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_IA_BEARBEITEN);
    // After Abbrechen the street is still empty in the table. This also gives the second run,
    // which types another house number, a clean start.
    EXPECT_EQ(value(Format("SELECT Strasse FROM adressen WHERE ID=%u", hafen)), "");
    TestScript::OnDialog(IDD_ADRESSEEDIT, [](CDialog& d) {
        TestScript::Type(d, IDC_STRASSE, "Kaistraße 9");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_IA_BEARBEITEN);
    KV_EXPECT_EQ_SOON(value(Format("SELECT Strasse FROM adressen WHERE ID=%u", hafen)), "Kaistraße 9");
    EXPECT_NE(v->m_ctrlAdresse.GetShownText().str().find("Kaistraße 9"), std::string::npos)
        << v->m_ctrlAdresse.GetShownText().str();
    // Editing the address must not touch the purchase itself: it is the same buyer with the full
    // share.
    EXPECT_EQ(anteile(m_user), Format("%u:100", hafen));
}

// The server closes the application's connection twice, once while the view is open and once
// before it is opened. Both times the reads have to find a new connection by themselves.
TEST_F(ImmoassViewRoute, AfterTheServerDroppedTheConnectionTheViewLoadsAndSelectsAsBefore)
{
    const unsigned hafen = adresse("Hafen GmbH");
    erwerber(m_user, hafen, 100);
    const unsigned a = objekt("A", "1");
    const unsigned b = objekt("B", "1");
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(a));
    ASSERT_NE(g_pDatenbank, nullptr);
    // The handle is used below to ask for the connection's id, so it must not be null.
    ASSERT_NE(g_pDatenbank->m_pMySQL, nullptr);

    // Reads find the server again on their own: no message, and the last id is written.
    exec("KILL CONNECTION " + std::to_string(mysql_thread_id(g_pDatenbank->m_pMySQL)));
    // Counted after the connection was closed and before the next read, so that any message caused
    // by reconnecting shows up as a difference.
    const size_t meldungen = TestScript::MessageBoxTexts().size();
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(b));
    KV_EXPECT_EQ_SOON(v->m_Immobilie.ID, b);
    EXPECT_EQ(letzteObjektID(), int(b));
    // The read on the new connection must not show a message.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    // Compared only after the events have run for the quiet interval. A message that arrives late
    // would be missed by a check right after the selection.
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen);

    // The id is asked for again, because the connection in use now is a new one with an id of its
    // own.
    exec("KILL CONNECTION " + std::to_string(mysql_thread_id(g_pDatenbank->m_pMySQL)));
    v = oeffnen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_ListeImmobilien.GetCount(), 2);
    EXPECT_EQ(markiert(v->m_ListeImmobilien), b);
    EXPECT_EQ(markiert(v->m_ListeErwerber), v->m_Erwerber.ID);
    EXPECT_EQ(v->m_Adresse.ID, hafen);
}

// Follows the calculator from the link to its closing button: which record and buyer it is given,
// where its window lies, what it lists, and that a typed amount is stored when the loan is
// changed. The checks on the dialog run inside the script while it is open.
TEST_F(ImmoassViewRoute, FinanzierungOpensTheCalculatorOverTheModuleAreaAndComesBackToTheProperty)
{
    EXPECT_EQ(CDarlehen().Exists(0), 1);
    EXPECT_EQ(CZinssatz().Exists(0), 1);
    EXPECT_EQ(CTilgungssatz().Exists(0), 1);
    EXPECT_EQ(CVKosten().Exists(0), 1);
    // A second property, so that the calculator showing the right loans depends on the selection
    // and not on there being just one object.
    objekt("Anderes", "1");
    const unsigned id = objekt("Parkstraße", "1");
    const auto darlehen = [id](const char* bank, double brutto, double disagio) {
        CDarlehen d;
        d.IDImmobilie = int(id);
        d.Kreditinstitut = bank;
        d.Brutto = brutto;
        d.DisagioProzent = disagio;
        d.NominalProzent = 4;
        d.TilgungProzent = 2;
        return d.QuickInsert();
    };
    // A gross amount of 60,000 with a disagio of 2 per cent gives 1,200 off and a net amount of
    // 58,800, which the list shows below. The second loan has no disagio, so its net and gross are
    // equal.
    const unsigned erstes = darlehen("Erste Bank", 60000, 2);
    const unsigned zweites = darlehen("Zweite Bank", 30000, 0);
    const auto brutto = [this](unsigned loan) {
        return value(Format("SELECT Brutto FROM darlehen WHERE ID=%u", loan));
    };
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_SOON(v->GetDlgItem(IDC_IA_FINANZIERUNG)->IsWindowEnabled()) << "one marked property";
    CFrameWnd* rahmen = v->GetParentFrame();
    ASSERT_NE(rahmen, nullptr);

    bool gesehen = false;
    TestScript::OnDialog(IDD_HYPO_RECHNER, [&, this](CDialog& d) {
        gesehen = true;
        auto& host = dynamic_cast<CHypoRechnerDlg&>(d);
        EXPECT_FALSE(rahmen->IsWindowVisible()) << "the module's frame is hidden while the calculator runs";
        ASSERT_NE(host.m_pImmobilie, nullptr);
        EXPECT_EQ(host.m_pImmobilie->ID, id);
        // Compares addresses: the list works on the view's own record and not on a copy of it. The
        // view therefore has to outlive the calculator.
        EXPECT_EQ(host.m_pListDlg->m_pErwerber, &v->m_Adresse) << "the list gets the view's buyer";

        EXPECT_FALSE(host.GetWx()->HasFlag(wxCAPTION)) << "a window without caption";
        // It covers the main window's client area; the panels sit side by side in it.
        CRect client;
        // The client rectangle is relative to the main window and GetWindowRect gives screen
        // coordinates, so it is converted before the two are compared.
        frame()->GetClientRect(&client);
        frame()->ClientToScreen(&client);
        CRect fenster;
        host.GetWindowRect(&fenster);
        EXPECT_EQ(fenster.TopLeft(), client.TopLeft());
        EXPECT_EQ(fenster.Width(), client.Width());
        CHypoListDlg& liste = *host.m_pListDlg;
        CHypoInputDlg& form = *host.m_pInputDlg;
        EXPECT_EQ(liste.GetWx()->GetPosition(), wxPoint(20, 60));
        // The form stands on the list's line, right of it, however wide the font makes the list.
        EXPECT_EQ(form.GetWx()->GetPosition().y, 60);
        EXPECT_GT(form.GetWx()->GetPosition().x, liste.GetWx()->GetRect().GetRight());
        EXPECT_TRUE(liste.IsWindowVisible());
        EXPECT_TRUE(form.IsWindowVisible());

        // The loans in key order, numbered as they load, with net and gross.
        ASSERT_EQ(liste.m_Liste.GetCount(), 2);
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 0), "1) Erste Bank");
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 1), "58.800,00");
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 2), "60.000,00");
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 0), "2) Zweite Bank");
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 1), "30.000,00");
        // The first loan is selected on opening, and the form beside the list has to show that
        // same loan: title, number and bank are compared next.
        EXPECT_EQ(markiert(liste.m_Liste), erstes);
        EXPECT_EQ(TestScript::Text(form, IDC_HI_TITEL), CString("Darlehen 1)"));
        EXPECT_EQ(TestScript::Text(form, IDC_HI_KREDITINSTITUT), CString("Erste Bank"));
        ASSERT_NE(form.m_pTilgDlg, nullptr) << "the annuity panel under the repayment kinds";
        EXPECT_TRUE(form.m_pTilgDlg->IsWindowVisible());
        screenshot("finanzierungsrechner.png", host.GetWx());

        // A typed amount still in its field is stored when another loan is selected.
        TestScript::Type(form, IDC_HI_BRUTTO, "65.000");
        // Selecting the other row is what stores the amount typed before. The form must write to
        // the loan it was showing before it loads the next one.
        liste.m_Liste.UnselectAll();
        liste.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // The table gives the amount with a decimal point as "65000.00", while the list shows it
        // in German notation as "65.000,00". Both are checked, since the list could show the text
        // without its having been stored.
        KV_EXPECT_EQ_SOON(brutto(erstes), "65000.00");
        EXPECT_EQ(markiert(liste.m_Liste), zweites);
        EXPECT_EQ(TestScript::Text(form, IDC_HI_TITEL), CString("Darlehen 2)"));
        EXPECT_EQ(TestScript::Text(form, IDC_HI_KREDITINSTITUT), CString("Zweite Bank"));
        EXPECT_EQ(TestScript::Text(form, IDC_HI_BRUTTO), CString("30.000,00"));
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 2), "65.000,00") << "the list shows the stored amount";

        TestScript::Click(form, IDC_HI_SCHLIESSEN);
    });
    TestScript::Click(*v, IDC_IA_FINANZIERUNG);
    KV_EXPECT_SOON(gesehen);
    EXPECT_TRUE(rahmen->IsWindowVisible()) << "the frame shows again";
    EXPECT_EQ(markiert(v->m_ListeImmobilien), id) << "the property is selected again";
    // The second loan keeps its amount. If the form had loaded the new loan before storing the old
    // one, the 65,000 would have landed here.
    EXPECT_EQ(brutto(zweites), "30000.00");
}

// Opens the savings account three times on the same object. Leaving it unchanged and cancelling
// must both leave the whole table as it was; the last run stores several edits and is compared
// column by column.
TEST_F(ImmoassViewRoute, SparkontoEditsTheSavingsAccountOfTheMarkedObject)
{
    EXPECT_EQ(CDarlehen().Exists(0), 1);
    CImmobilie o;
    o.Bezeichnung = "Parkstraße";
    o.KpGrund = 20000;
    o.KpNeubau = 180000;
    o.Kauf = "01.03.2010";
    o.IF_MonatlicheEinzahlungen = 150;
    const unsigned id = o.QuickInsert();
    exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto) VALUES (%u, 'Erste', 150000)", id));
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_SOON(v->GetDlgItem(IDC_IA_SPARKONTO)->IsWindowEnabled());
    // One text for the seven columns, in the order named here. At the start it is
    // "|0|0|0|150.00|0|0": an empty name, the monthly deposit of 150, and zeros for the rest.
    const auto zeile = [this, id] { return value(Format("SELECT CONCAT_WS('|', IF_Bezeichnung, IF_Ende, IF_Endjahr, "
                                                          "IF_UnterdeckungAusgleichen, IF_MonatlicheEinzahlungen, "
                                                          "IF_MtlEinzAbMonat, IF_Verwendung) FROM immobilien WHERE ID=%u",
                                                          id)); };
    const auto brutto = [this, id] { return value(Format("SELECT Brutto FROM darlehen WHERE IDImmobilie=%u", id)); };
    struct Fall
    {
        const char* name;
        std::function<void(CDialog&)> aktion; // ends the dialog
        INT_PTR ende;
        const char* danach; // the row afterwards; nullptr: as before
    };
    const Fall faelle[] = {
        {"OK without an edit writes nothing",
         [](CDialog& d) {
             // An empty name is shown as "Sparkonto" but not stored by that alone. The case ends
             // with OK and still expects the table unchanged.
             EXPECT_EQ(TestScript::Text(d, IDC_SK_BEZEICHNUNG).str(), "Sparkonto") << "an empty name";
             EXPECT_EQ(TestScript::Text(d, IDC_SK_ENDE_TABELLEN).str(), "...am Ende der Tabellen (2025) ...");
             EXPECT_EQ(TestScript::Text(d, IDC_SK_AB_MONAT).str(), "") << "0 shows an empty field";
             EXPECT_FALSE(d.GetDlgItem(IDC_SK_ENDJAHR)->IsWindowEnabled());
             TestScript::Click(d, IDOK);
         },
         IDOK, nullptr},
        {"the radio buttons write at once and Abbrechen takes it back",
         [&](CDialog& d) {
             TestScript::Click(d, IDC_SK_ENDE_JAHR);
             EXPECT_TRUE(d.GetDlgItem(IDC_SK_ENDJAHR)->IsWindowEnabled());
             // The click alone writes the row, before any button is pressed: the first number is
             // now 1 and the name shown has been stored too. Escape therefore has to restore the
             // earlier row and not merely drop the input.
             EXPECT_EQ(zeile(), "Sparkonto|1|0|0|150.00|0|0") << "written at once";
             TestScript::Click(d, IDC_SK_ENDE_TABELLEN);
             TestScript::PressKey(d, VK_ESCAPE);
         },
         IDCANCEL, nullptr},
        {"Return moves on; covering the shortfall empties the monthly deposit, OK stores it",
         [](CDialog& d) {
             TestScript::Focus(d, IDC_SK_EINMALIG);
             TestScript::PressKey(d, VK_RETURN);
             EXPECT_TRUE(d.IsWindowVisible()) << "Return in a field does not close";
             // Covering the shortfall and a fixed monthly deposit exclude each other, so the tick
             // empties and locks the amount. That is why 150.00 becomes 0.00 in the stored row.
             TestScript::Click(d, IDC_SK_UNTERDECKUNG);
             EXPECT_EQ(TestScript::Text(d, IDC_SK_MONATLICH).str(), "");
             EXPECT_FALSE(d.GetDlgItem(IDC_SK_MONATLICH)->IsWindowEnabled());
             // Input that is not a number ends up as 0 in the table, the sixth value of the
             // expected row. The emptied name a little further down comes back as "Sparkonto".
             TestScript::Type(d, IDC_SK_AB_MONAT, "x");
             TestScript::Click(d, IDC_SK_AUSZAHLEN);
             TestScript::Type(d, IDC_SK_BEZEICHNUNG, "");
             EXPECT_EQ(TestScript::Text(d, IDOK).str(), "S&peichern");
             TestScript::Click(d, IDOK);
         },
         IDOK, "Sparkonto|0|0|1|0.00|0|1"},
    };
    const std::string vorher = zeile();
    ASSERT_EQ(vorher, "|0|0|0|150.00|0|0");
    const std::string kredit = brutto();
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // A copy of the whole table, not just of the seven columns, so that a run meant to write
        // nothing cannot change another column or object unnoticed.
        const std::string rows = rowsOf("immobilien");
        bool gesehen = false;
        TestScript::OnDialog(IDD_SPARKONTO, [&](CDialog& d) {
            gesehen = true;
            f.aktion(d);
        });
        TestScript::Click(*v, IDC_IA_SPARKONTO);
        KV_EXPECT_SOON(gesehen);
        if (!f.danach)
            EXPECT_EQ(rowsOf("immobilien"), rows);
        else
            EXPECT_EQ(zeile(), f.danach);
        EXPECT_EQ(markiert(v->m_ListeImmobilien), id) << "the object stays selected";
    }
    EXPECT_EQ(v->m_Immobilie.IF_UnterdeckungAusgleichen, 1) << "the view took the record back";
    // The loan amount is the same as before the first opening. Looking at the savings account and
    // saving it must not resize the financing.
    EXPECT_EQ(brutto(), kredit) << "the equity of the opening keeps the main loan";
}

// Two dialogs lie on top of each other here, each with its own way of taking changes back.
// Cancelling the savings account undoes its tick but not the deposits that were confirmed with OK;
// cancelling the deposits undoes their own rows only.
TEST_F(ImmoassViewRoute, TickingSeparateDepositsOpensTheDepositsWhoseRowsOutlastTheSavingsAccountsAbbrechen)
{
    EXPECT_EQ(CDepotEinzahlung().Exists(0), 1);
    CImmobilie o;
    o.Bezeichnung = "Parkstraße";
    o.Kauf = "01.03.2010";
    const unsigned id = o.QuickInsert();
    // One deposit of kind 0 for the year 2030, which the deposits dialog shows in its monthly
    // list. New rows are measured against it: the next monthly one gets the year 2031.
    exec(Format("INSERT INTO depoteinzahlungen (IDImmobilie, MonatlichEinmalig, Jahr, Betrag) VALUES (%u, 0, 2030, 100)",
                id));
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
    // Gives each deposit as kind, year and amount in the order of insertion, for example
    // "0:2030:100.00,1:2010:2500.00". The first number is 0 for a monthly deposit and 1 for a
    // single one.
    const auto einzahlungen = [this, id] {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(MonatlichEinmalig, ':', Jahr, ':', Betrag ORDER BY ID), '') "
                            "FROM depoteinzahlungen WHERE IDImmobilie=%u",
                            id));
    };
    const auto gesondert = [this, id] {
        return value(Format("SELECT IF_GesonderteEinzahlungen FROM immobilien WHERE ID=%u", id));
    };
    // Runs the savings account from the view's link; the action drives it and must close it.
    const auto sparkonto = [&](std::function<void(CDialog&)> aktion) {
        // Set inside the script and checked after the click. Without it a link that opened nothing
        // would pass, since the checks within the action would simply not run.
        bool gesehen = false;
        TestScript::OnDialog(IDD_SPARKONTO, [&](CDialog& d) {
            gesehen = true;
            aktion(d);
        });
        TestScript::Click(*v, IDC_IA_SPARKONTO);
        KV_EXPECT_SOON(gesehen);
        EXPECT_EQ(markiert(v->m_ListeImmobilien), id) << "the object stays selected";
    };

    // Ticked: the deposits of this property open; their rows are written at once and stay
    // when the savings account is left with Abbrechen, which also drops the tick.
    sparkonto([&](CDialog& d) {
        bool offen = false;
        // The inner script is registered while the outer dialog is already open and before the
        // tick that brings up the deposits.
        TestScript::OnDialog(IDD_DEPOTEINZAHLUNGEN, [&](CDialog& e) {
            offen = true;
            auto& dlg = dynamic_cast<CImmobilienDepotEinzahlungEditDlg&>(e);
            EXPECT_EQ(dlg.m_Monatlich.liste.GetCount(), 1) << "the rows of the selected object";
            TestScript::Click(e, IDC_DE_E_HINZUFUEGEN);
            EXPECT_EQ(TestScript::Text(e, IDC_DE_E_JAHR).str(), "2010") << "its purchase year";
            TestScript::Type(e, IDC_DE_E_BETRAG, "2.500");
            // Moving to another field is what stores the amount just typed, so the table can be
            // compared before any button is pressed.
            TestScript::Focus(e, IDC_DE_E_JAHR);
            EXPECT_EQ(einzahlungen(), "0:2030:100.00,1:2010:2500.00");
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_SK_GESONDERT);
        EXPECT_TRUE(offen);
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_SK_GESONDERT));
        EXPECT_EQ(TestScript::Text(d, IDOK).str(), "S&peichern");
        TestScript::Click(d, IDCANCEL);
    });
    EXPECT_EQ(einzahlungen(), "0:2030:100.00,1:2010:2500.00");
    // The tick was written to the property and taken back by Abbrechen, while the deposit entered
    // under it is still there.
    EXPECT_EQ(gesondert(), "0");

    // Ticked again and the deposits cancelled: their writes are gone; OK keeps the tick.
    sparkonto([&](CDialog& d) {
        TestScript::OnDialog(IDD_DEPOTEINZAHLUNGEN, [&](CDialog& e) {
            TestScript::Click(e, IDC_DE_M_HINZUFUEGEN);
            // One year after the existing monthly deposit of 2030. The single deposit above had
            // none before it and started with the year of purchase.
            EXPECT_EQ(TestScript::Text(e, IDC_DE_M_JAHR).str(), "2031");
            TestScript::Type(e, IDC_DE_M_BETRAG, "50");
            TestScript::Focus(e, IDC_DE_M_JAHR);
            EXPECT_EQ(einzahlungen(), "0:2030:100.00,1:2010:2500.00,0:2031:50.00");
            TestScript::Click(e, IDCANCEL);
        });
        TestScript::Click(d, IDC_SK_GESONDERT);
        // Cancelling the inner dialog removes the row that was already in the table. The single
        // deposit from the first run stays, as it was confirmed back then.
        EXPECT_EQ(einzahlungen(), "0:2030:100.00,1:2010:2500.00");
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(gesondert(), "1");
    EXPECT_EQ(v->m_Immobilie.IF_GesonderteEinzahlungen, 1) << "the view took the record back";

    // Unticking opens nothing (the script fails on any dialog it was not told of).
    sparkonto([&](CDialog& d) {
        ASSERT_TRUE(d.IsDlgButtonChecked(IDC_SK_GESONDERT));
        TestScript::Click(d, IDC_SK_GESONDERT);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(gesondert(), "0");
    EXPECT_EQ(einzahlungen(), "0:2030:100.00,1:2010:2500.00");
}

// A user setting decides which financing screen the link opens. With the older masks it is a list
// of loans with the equity beside it, and the test walks through what its fields and buttons do to
// the loans and to the user's settings.
TEST_F(ImmoassViewRoute, WithTheOlderMasksFinanzierungOpensTheFinancingList)
{
    EXPECT_EQ(CDarlehen().Exists(0), 1);
    EXPECT_EQ(CZinssatz().Exists(0), 1);
    EXPECT_EQ(CTilgungssatz().Exists(0), 1);
    const unsigned id = objekt("Parkstraße", "1");
    // A share other than 0, so that the 0.00 expected after ticking the box below is a real
    // change.
    exec(Format("UPDATE immobilien SET MindesteigenkapitalProzent=5 WHERE ID=%u", id));
    exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto, NominalProzent) VALUES "
                "(%u, 'Erste', 80000, 4), (%u, 'Zweite', 10000, 4)",
                id, id));
    // The settings are stored before the view is opened and the link clicked: the first chooses
    // the older masks, the second ticks rounding in the list.
    CUserVal(m_user).Set("IMMOASS alte Finanzierungsmasken verwenden", 1);
    CUserVal(m_user).Set("IMMOASS Darlehen runden", 1);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
    const auto brutto = [this, id] {
        return value(Format("SELECT GROUP_CONCAT(Brutto ORDER BY ID) FROM darlehen WHERE IDImmobilie=%u", id));
    };
    const auto frei = [](CDialog& d, int control) { return bool(d.GetDlgItem(control)->IsWindowEnabled()); };

    bool gesehen = false;
    TestScript::OnDialog(IDD_DARLEHEN_LIST, [&](CDialog& d) {
        gesehen = true;
        auto& dlg = dynamic_cast<CImmobilienDarlehenListDlg&>(d);
        EXPECT_EQ(d.GetWx()->GetLabel(), "Finanzierung bearbeiten");
        ASSERT_EQ(dlg.m_Liste.GetCount(), 2);
        EXPECT_TRUE(d.IsDlgButtonChecked(IDC_DL_RUNDEN)) << "the stored setting";
        EXPECT_TRUE(frei(d, IDC_DL_HINZUFUEGEN));
        EXPECT_FALSE(frei(d, IDC_DL_LOESCHEN));

        // Two marked loans: delete yes, edit no.
        dlg.m_Liste.UnselectAll();
        dlg.m_Liste.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        dlg.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        KV_EXPECT_SOON(frei(d, IDC_DL_LOESCHEN));
        EXPECT_FALSE(frei(d, IDC_DL_BEARBEITEN));
        dlg.m_Liste.UnselectAll();
        KV_EXPECT_SOON(!frei(d, IDC_DL_LOESCHEN)) << "nothing marked";

        // The equity typed resizes the first loan; the second stays.
        TestScript::Type(d, IDC_DL_EK, "30.000");
        // Leaving the field is what makes the typed equity count, so the focus is moved before the
        // loans are looked at.
        TestScript::Focus(d, IDC_DL_MINDEST);
        // Two conditions together: the second loan still ends the text with 10,000 and the pair is
        // no longer the original one, so the first loan must have changed. Its new amount is left
        // open, as it depends on incidental costs and rounding.
        EXPECT_TRUE(kvtest::waitFor([&] { return brutto().find(",10000.00") != std::string::npos &&
                                                 brutto() != "80000.00,10000.00"; }));
        // The field shows the equity as it follows from the resized loans, which need not be
        // exactly the 30,000 typed. It is therefore compared with the property's own calculation.
        EXPECT_EQ(TestScript::Text(d, IDC_DL_EK).str(), CMoney(dlg.m_pImmobilie->Eigenkapital()).Str(2, true));

        // Equity as the incidental costs: fields disabled, minimum 0, rounding off; off again
        // leaves rounding off.
        TestScript::Click(d, IDC_DL_EK_NK);
        // Compared to within a cent, since both sums are calculated in floating point.
        EXPECT_NEAR(dlg.m_pImmobilie->Eigenkapital().value, dlg.m_pImmobilie->NebenkostenOhneKueche().value, 0.01);
        for (int control : {IDC_DL_EK, IDC_DL_MINDEST, IDC_DL_RUNDEN})
            EXPECT_FALSE(frei(d, control)) << control;
        EXPECT_EQ(value(Format("SELECT MindesteigenkapitalProzent FROM immobilien WHERE ID=%u", id)), "0.00");
        EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Darlehen runden", -1), 0);
        TestScript::Click(d, IDC_DL_EK_NK);
        EXPECT_TRUE(frei(d, IDC_DL_EK));
        // Ticking the box switched rounding off, and unticking it does not bring rounding back.
        // The user has to turn it on again.
        EXPECT_FALSE(d.IsDlgButtonChecked(IDC_DL_RUNDEN));
        EXPECT_EQ(CUserVal(m_user).GetZahl("IMMOASS Eigenkapital in Hoehe der Nebenkosten", -1), 0);

        // Assigning to a selection of only this property changes nothing.
        const std::string vorher = rowsOf("darlehen");
        // The selection holds just the property whose loans are on screen, so there is nothing to
        // assign them to. If it were treated as a target, its loans would be written again and the
        // comparison of the whole table would show it.
        TestScript::OnDialog(IDD_IMMOBILIEN_SELECT, [&](CDialog& s) {
            auto& auswahl = dynamic_cast<CImmobilienSelectDlg&>(s);
            auswahl.m_Liste.UnselectAll();
            auswahl.m_Liste.SelectRowByID(id);
            TestScript::Click(s, IDOK);
        });
        TestScript::Click(d, IDC_DL_ZUWEISEN);
        EXPECT_EQ(rowsOf("darlehen"), vorher);

        // Escape with the focus in a field keeps the page; "Schließen" ends it.
        TestScript::Focus(d, IDC_DL_EK);
        TestScript::PressKey(d, VK_ESCAPE);
        EXPECT_TRUE(d.IsWindowVisible());
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_IA_FINANZIERUNG);
    KV_EXPECT_SOON(gesehen) << "the older financing list, not the calculator";
    EXPECT_EQ(markiert(v->m_ListeImmobilien), id) << "the property is selected again";
}

// Each step opens the list from the view, opens a loan or adds one, and closes both again. The
// loan dialog writes while it is open, so OK only has to keep what is there and Abbrechen has to
// restore the earlier rows.
TEST_F(ImmoassViewRoute, TheFinancingListsLoanDialogWritesWhileOpenKeepsOnOkAndTakesBackOnAbbrechen)
{
    const unsigned id = objekt("Lindenweg", "3");
    exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto, NominalProzent) VALUES "
                "(%u, 'Erste', 80000, 4), (%u, 'Zweite', 10000, 4)",
                id, id));
    // The ids are read back because both loans were inserted by one statement. The lower one
    // belongs to "Erste" and the higher one to "Zweite".
    const std::string erstes = value(Format("SELECT MIN(ID) FROM darlehen WHERE IDImmobilie=%u", id));
    const std::string zweites = value(Format("SELECT MAX(ID) FROM darlehen WHERE IDImmobilie=%u", id));
    // Two interest stages for the first loan and one repayment stage for the second. They decide
    // which fields are locked: stages replace the single rate that would otherwise be typed.
    exec("INSERT INTO zinssatz (IDDarlehen) VALUES (" + erstes + "), (" + erstes + ")");
    exec("INSERT INTO tilgungssatz (IDDarlehen) VALUES (" + zweites + ")");
    ASSERT_EQ(CDarlehenskondition().Exists(0), 1);
    CDarlehenskondition k;
    // A payout of 98 per cent with a term of 10. Taken over in the last step, it becomes a disagio
    // of 2 and a fixed period of 10.
    k.Auszahlung = 98;
    k.NominalZinssatz = 3.5;
    k.EffektivZinssatz = 3.8;
    k.Laufzeit = 10;
    ASSERT_NE(k.QuickInsert(), 0u);
    CUserVal(m_user).Set("IMMOASS alte Finanzierungsmasken verwenden", 1);
    const auto spalten = [this](const std::string& loan) {
        return value("SELECT CONCAT_WS(':', Brutto, DisagioProzent, Tilgungsart, Sondertilgung, Sondertilgung2, "
                     "Kreditinstitut, Festschreibung) FROM darlehen WHERE ID=" + loan);
    };
    const auto anzahl = [this, id] { return value(Format("SELECT COUNT(*) FROM darlehen WHERE IDImmobilie=%u", id)); };
    const auto frei = [](CDialog& d, int control) { return bool(d.GetDlgItem(control)->IsWindowEnabled()); };
    const auto ok = [](CDialog& d) {
        // The focus goes to the button first, so that the field typed into last is left and stored
        // before the click.
        TestScript::Focus(d, IDOK);
        TestScript::Click(d, IDOK);
    };

    struct Schritt
    {
        const char* name;
        int zeile; // the list row edited; -1 adds a loan
        std::function<void(CDialog&)> aktion;
        // After OK: the columns of the loan; after Abbrechen (nullptr) every loan as before.
        const std::string* loan;
        const char* spaltenNachher;
    };
    const std::vector<Schritt> schritte = {
        {"a new loan is inserted by the first store and removed by Abbrechen", -1,
         [&](CDialog& d) {
             EXPECT_EQ(d.GetWx()->GetLabel(), "Darlehen bearbeiten");
             EXPECT_FALSE(frei(d, IDCANCEL));
             TestScript::Type(d, IDC_DLE_BRUTTO, "5.000");
             // The new loan is not in the table until its first field is left; then the count
             // rises from two to three. Abbrechen has to delete this row again.
             TestScript::Focus(d, IDC_DLE_DISAGIO);
             EXPECT_TRUE(kvtest::waitFor([&] { return anzahl() == "3"; }));
             TestScript::Click(d, IDCANCEL);
         },
         nullptr, nullptr},
        {"stages, empty zeros and the other loans", 0,
         [&](CDialog& d) {
             // The label counts the interest stages, and the rate itself is locked while there are
             // any. The repayment rate stays open, because this loan has none of the other kind.
             EXPECT_EQ(TestScript::Text(d, IDC_DLE_NOMINAL_LABEL).str(), "2 Nominalzinssätze");
             EXPECT_FALSE(frei(d, IDC_DLE_NOMINAL));
             EXPECT_TRUE(frei(d, IDC_DLE_TILGUNG)) << "kind 0 without repayment stages";
             EXPECT_EQ(TestScript::Text(d, IDC_DLE_FESTSCHREIBUNG).str(), "");
             EXPECT_EQ(TestScript::Text(d, IDC_DLE_STJAHR).str(), "");
             // The gross amounts of the property's other loans. Seen from the first loan that is
             // just the second one, 10,000.
             EXPECT_EQ(TestScript::Text(d, IDC_DLE_ANDERE).str(), CMoney(10000.0).Str(2, true));
             // Return in a field moves on and leaves the dialog open.
             TestScript::Focus(d, IDC_DLE_EFFEKTIV);
             TestScript::PressKey(d, VK_RETURN);
             EXPECT_TRUE(d.IsWindowVisible());
             // Return must have moved the focus to another control and not dropped it, so a null
             // focus fails as well.
             CWnd* fokus = CWnd::GetFocus();
             EXPECT_TRUE(fokus && fokus->GetWx() != d.GetDlgItem(IDC_DLE_EFFEKTIV)->GetWx());
             // Nothing changed: Abbrechen is grey, Escape closes.
             EXPECT_FALSE(frei(d, IDCANCEL));
             TestScript::PressKey(d, VK_ESCAPE);
         },
         nullptr, nullptr},
        {"one repayment stage locks the annuity rate", 1,
         [&](CDialog& d) {
             EXPECT_TRUE(frei(d, IDC_DLE_NOMINAL));
             EXPECT_EQ(TestScript::Text(d, IDC_DLE_NOMINAL_LABEL).str(), "Nominalzinssatz %");
             EXPECT_FALSE(frei(d, IDC_DLE_TILGUNG));
             // Nothing changed: Abbrechen is grey, Escape closes.
             EXPECT_FALSE(frei(d, IDCANCEL));
             TestScript::PressKey(d, VK_ESCAPE);
         },
         nullptr, nullptr},
        {"gross, disagio, kind and both special repayments are kept by OK", 0,
         [&](CDialog& d) {
             // Each focus change stores the field just left. The expected row reads gross 85,000,
             // disagio 2, kind 2 for the repayment loan, special repayments of 1,000 and 2,000,
             // the bank unchanged and a fixed period of 0.
             TestScript::Type(d, IDC_DLE_BRUTTO, "85.000");
             TestScript::Focus(d, IDC_DLE_DISAGIO);
             TestScript::Type(d, IDC_DLE_DISAGIO, "2");
             TestScript::Focus(d, IDC_DLE_BEARBEITUNG);
             TestScript::Click(d, IDC_DLE_TILGUNGSDARLEHEN);
             EXPECT_EQ(TestScript::Text(d, IDOK).str(), "S&peichern");
             EXPECT_TRUE(frei(d, IDCANCEL));
             EXPECT_TRUE(frei(d, IDC_DLE_TILGUNGSBETRAG));
             EXPECT_FALSE(frei(d, IDC_DLE_BSV_RATE));
             TestScript::Type(d, IDC_DLE_ST, "1.000");
             TestScript::Type(d, IDC_DLE_ST2, "2.000");
             ok(d);
         },
         &erstes, "85000.00:2.00:2:1000.00:2000.00:Erste:0"},
        {"the same edits are gone after Abbrechen", 0,
         [&](CDialog& d) {
             TestScript::Type(d, IDC_DLE_BRUTTO, "1.000");
             TestScript::Focus(d, IDC_DLE_DISAGIO);
             TestScript::Click(d, IDC_DLE_BSV);
             TestScript::Type(d, IDC_DLE_ST, "7");
             TestScript::Focus(d, IDC_DLE_BRUTTO);
             // Waits until the new gross amount is in the table. Abbrechen then has something to
             // take back, and the test does not pass merely because nothing had been written yet.
             EXPECT_TRUE(kvtest::waitFor([&] { return spalten(erstes).rfind("1000.00:", 0) == 0; }));
             TestScript::Click(d, IDCANCEL);
         },
         nullptr, nullptr},
        {"the equity adjustment on the second loan is taken back with the first loan's gross", 1,
         [&](CDialog& d) {
             const std::string vorher = spalten(erstes);
             TestScript::Type(d, IDC_DLE_EK, "20.000");
             TestScript::Focus(d, IDC_DLE_BRUTTO);
             // The equity is typed in the second loan's dialog but changes the first loan's
             // amount. Abbrechen therefore has to restore a loan other than the one being edited.
             EXPECT_TRUE(kvtest::waitFor([&] { return spalten(erstes) != vorher; })) << "the first loan resized";
             TestScript::Click(d, IDCANCEL);
         },
         nullptr, nullptr},
        {"a payout of 98 gives disagio 2 and keeps the typed bank", 1,
         [&](CDialog& d) {
             // The bank is typed and not yet stored when the condition is chosen. Taking the
             // condition over must fill in its own fields and leave this text alone.
             TestScript::Type(d, IDC_DLE_KREDITINSTITUT, "Volksbank");
             TestScript::OnDialog(IDD_DARLEHENSKONDITIONEN, [&](CDialog& kd) {
                 auto& kond = dynamic_cast<CImmobilienDarlehenskonditionenEditDlg&>(kd);
                 kond.m_Liste.UnselectAll();
                 kond.m_Liste.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                 KV_ASSERT_SOON(kd.GetDlgItem(IDC_DK_UEBERNEHMEN)->IsWindowEnabled());
                 TestScript::Click(kd, IDC_DK_UEBERNEHMEN);
             });
             TestScript::Click(d, IDC_DLE_KONDITION);
             // 100 less the payout of 98 gives a disagio of 2.
             EXPECT_EQ(TestScript::Text(d, IDC_DLE_DISAGIO).str(), CMoney(2.0).Str(2, true));
             ok(d);
         },
         &zweites, "10000.00:2.00:0:0.00:0.00:Volksbank:10"},
    };
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
    for (const Schritt& s : schritte)
    {
        // Taken anew for each step, since an earlier OK may have changed the loans for good.
        // Cancelled steps are compared with the state right before them.
        const std::string vorher = rowsOf("darlehen");
        bool gesehen = false;
        TestScript::OnDialog(IDD_DARLEHEN_LIST, [&](CDialog& d) {
            auto& dlg = dynamic_cast<CImmobilienDarlehenListDlg&>(d);
            TestScript::OnDialog(IDD_DARLEHEN_EDIT, [&](CDialog& e) {
                gesehen = true;
                s.aktion(e);
            });
            if (s.zeile < 0)
                TestScript::Click(d, IDC_DL_HINZUFUEGEN);
            else
            {
                // Exactly one row has to be marked, because editing is not offered for two. Row 0
                // is the first loan and row 1 the second.
                dlg.m_Liste.UnselectAll();
                dlg.m_Liste.SetItemState(s.zeile, LVIS_SELECTED, LVIS_SELECTED);
                KV_ASSERT_SOON(frei(d, IDC_DL_BEARBEITEN)) << s.name;
                TestScript::Click(d, IDC_DL_BEARBEITEN);
            }
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*v, IDC_IA_FINANZIERUNG);
        KV_EXPECT_SOON(gesehen) << s.name;
        if (s.loan)
            EXPECT_EQ(spalten(*s.loan), s.spaltenNachher) << s.name;
        else
            EXPECT_EQ(rowsOf("darlehen"), vorher) << s.name;
    }
}

// While the loan dialog is open here, another desk on a connection of its own works on the first
// loan that this desk's equity adjustment resized: Abbrechen takes back only the gross amount,
// where it still holds what this desk wrote, and says what it could not take back.
TEST_F(ImmoassViewRoute, AbbrechenAfterAnEquityAdjustmentKeepsAnotherDesksWorkOnTheFirstLoan)
{
    // The other desk's connection has to be open before anything else. If it is not, the test
    // stops here and shows the connection's own error.
    kvtest::ZweiterArbeitsplatz arbeitsplatz(databaseName());
    ASSERT_TRUE(arbeitsplatz.Offen()) << arbeitsplatz.Fehler();
    CDatenbank& zweite = arbeitsplatz.Datenbank();
    CUserVal(m_user).Set("IMMOASS alte Finanzierungsmasken verwenden", 1);
    struct Fall
    {
        const char* name;
        std::function<void(CDarlehen&)> anderer;
        const char* erstesNachher; // Brutto:Kreditinstitut of the first loan; empty when it is gone
        const char* meldung;       // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk renamed the bank",
         [](CDarlehen& b) {
             b.Kreditinstitut = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "80000.00:Umbenannt", nullptr},
        {"the other desk stored its own gross amount",
         [](CDarlehen& b) {
             b.Brutto = 70000;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "70000.00:Erste", "Nicht alles konnte zurückgenommen werden"},
        {"the other desk deleted the first loan", [](CDarlehen& b) { EXPECT_EQ(b.Delete(""), 1); }, "",
         "Nicht alles konnte zurückgenommen werden"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned id = objekt("Lindenweg", "3");
        exec(Format("INSERT INTO darlehen (IDImmobilie, Kreditinstitut, Brutto, NominalProzent) VALUES "
                    "(%u, 'Erste', 80000, 4), (%u, 'Zweite', 10000, 4)",
                    id, id));
        const std::string erstes = value(Format("SELECT MIN(ID) FROM darlehen WHERE IDImmobilie=%u", id));
        // Gross amount and bank of the first loan, read anew on each call. For a deleted loan
        // there is no row, and the result is compared with the empty string.
        const auto erstesJetzt = [&] {
            return value("SELECT CONCAT_WS(':', Brutto, Kreditinstitut) FROM darlehen WHERE ID=" + erstes);
        };
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
        bool gesehen = false;
        TestScript::OnDialog(IDD_DARLEHEN_LIST, [&](CDialog& d) {
            auto& dlg = dynamic_cast<CImmobilienDarlehenListDlg&>(d);
            TestScript::OnDialog(IDD_DARLEHEN_EDIT, [&](CDialog& e) {
                gesehen = true;
                TestScript::Type(e, IDC_DLE_EK, "20.000");
                TestScript::Focus(e, IDC_DLE_BRUTTO);
                // The other desk must read the loan after it was resized here. If it read earlier,
                // its record would hold 80,000 and the case would no longer be about two desks
                // working on the same new state.
                KV_ASSERT_SOON(erstesJetzt() != "80000.00:Erste") << "the first loan resized";
                CDarlehen b;
                // Binds the record to the second connection before it reads. Without this it would
                // use this desk's own connection and play no other desk at all.
                b.SetDatabase(&zweite);
                ASSERT_TRUE(b.Seek(int(std::stoul(erstes))));
                f.anderer(b);
                TestScript::Click(e, IDCANCEL);
            });
            dlg.m_Liste.UnselectAll();
            // Row 1 is the second loan. Its dialog is the one that gets cancelled, while the loan
            // the two desks share is the first.
            dlg.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
            KV_ASSERT_SOON(d.GetDlgItem(IDC_DL_BEARBEITEN)->IsWindowEnabled());
            TestScript::Click(d, IDC_DL_BEARBEITEN);
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*v, IDC_IA_FINANZIERUNG);
        KV_EXPECT_SOON(gesehen);
        // After the renaming the amount is back at 80,000 and the new bank name stays. After the
        // other desk's 70,000 that amount stays as well, because it is no longer the one this desk
        // had written.
        EXPECT_EQ(erstesJetzt(), f.erstesNachher);
        // One message for the two cases in which something could not be taken back, none when the
        // amount could be restored beside the new name.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (f.meldung ? 1 : 0));
    }
}

// Another desk works on the property, on a connection of its own, while its older financing page
// is open here: the minimum equity share left here writes only itself, over what this desk read;
// a refusal or a deleted property is told, and the page shows the property as it now is.
TEST_F(ImmoassViewRoute, TheFinancingPagesMinimumShareKeepsAnotherDesksWorkOnTheProperty)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    CUserVal(m_user).Set("IMMOASS alte Finanzierungsmasken verwenden", 1);
    // With equity tied to the incidental costs the minimum field would be disabled and could not
    // be typed into, so the setting is switched off first.
    CUserVal(m_user).Set("IMMOASS Eigenkapital in Hoehe der Nebenkosten", 0);
    struct Fall
    {
        const char* name;
        std::function<void(CImmobilie&)> anderer;
        const char* zeile;     // Bezeichnung|MindesteigenkapitalProzent at the end; empty: gone
        const char* angezeigt; // what the field shows after it was left
        const char* meldung;   // the start of the one message shown here, or none
    } const faelle[] = {
        {"the other desk renamed the property",
         [](CImmobilie& b) {
             b.Bezeichnung = "Umbenannt";
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Umbenannt|25.00", "25,00", nullptr},
        {"the other desk stored its own share",
         [](CImmobilie& b) {
             b.MindesteigenkapitalProzent = 30;
             EXPECT_EQ(b.UpdateChanged(), 1);
         },
         "Lindenweg|30.00", "30,00", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"the other desk deleted the property", [](CImmobilie& b) { EXPECT_EQ(b.Delete(""), 1); }, "", nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned id = objekt("Lindenweg", "3");
        const size_t meldungen = TestScript::MessageBoxTexts().size();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        CImmoassView* v = oeffnen();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
        KV_ASSERT_EQ_SOON(v->m_Immobilie.ID, id);
        bool gesehen = false;
        TestScript::OnDialog(IDD_DARLEHEN_LIST, [&](CDialog& d) {
            gesehen = true;
            CImmobilie b;
            // The other desk reads and writes after the page has opened, so the page holds the
            // property as it was before that change.
            ASSERT_TRUE(zweiter.Lesen(b, id));
            f.anderer(b);
            // The 25 is written when the field is left. In the first case it goes in beside the
            // new name; in the second the stored share had become 30, so the write is refused and
            // the field shows 30,00.
            TestScript::Type(d, IDC_DL_MINDEST, "25");
            TestScript::Focus(d, IDC_DL_EK);
            // For the deleted property there is no expected text, and the field is not compared.
            if (f.angezeigt)
            {
                EXPECT_EQ(TestScript::Text(d, IDC_DL_MINDEST).str(), f.angezeigt);
            }
            // Leaves the equity field before the button is pressed, so that whatever leaving it
            // sets off is finished while the page is still open.
            TestScript::Focus(d, IDCANCEL);
            TestScript::Click(d, IDCANCEL);
        });
        TestScript::Click(*v, IDC_IA_FINANZIERUNG);
        KV_EXPECT_SOON(gesehen);
        // As the property may be gone, MAX and IFNULL make sure that there is one row with a text
        // to compare. An empty string also shows that leaving the field did not bring the deleted
        // property back.
        EXPECT_EQ(value(Format("SELECT IFNULL(MAX(CONCAT_WS('|', Bezeichnung, MindesteigenkapitalProzent)), '') "
                               "FROM immobilien WHERE ID=%u",
                               id)),
                  f.zeile);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), meldungen + (f.meldung ? 1 : 0));
    }
}
