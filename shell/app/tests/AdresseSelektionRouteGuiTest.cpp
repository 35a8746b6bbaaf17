// Module, Adressenselektion as the user reaches it from the main menu, on a fixture database.
#include "addresses/AdresseSelektieren.h"
#include "addresses/AktivitaetenAuswertenDlg.h"
#include "addresses/AdresseView.h"
#include "addresses/SelektionRes.h"
#include "core/Escape.h"
#include "platform/kvdata/Eigenschaft.h"
#include "platform/kvdata/Vorgang.h"
#include "platform/kvimmoass/Adresse.h"
#include "shell/MainFrameRes.h"
#include "shell/app/tests/KorvdeskAppFixture.h"

#include <wx/listctrl.h>

#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Hands the activation event straight to the control's handler, so no mouse position is involved.
// ProcessEvent returns after the handlers have run, so a check on the next line already sees their
// effect.
void doubleClick(CWnd& list, int item)
{
    wxWindow* w = list.GetWx();
    wxListEvent e(wxEVT_LIST_ITEM_ACTIVATED, w->GetId());
    e.SetEventObject(w);
    e.m_itemIndex = item;
    e.m_col = 0;
    w->GetEventHandler()->ProcessEvent(e);
}

// Starts the program with three addresses: Alpha without a property, Beta with "Kunde", Gamma with
// "Kunde" and "Messe". The counts expected from the selection by criteria follow from this spread.
class AdresseSelektionRoute : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skip or a fatal failure in the base leaves only the base's SetUp, so it has to be
        // asked for here before the application is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        CEigenschaft e;
        // The tables for the properties and for their texts are made before Add writes to them.
        e.Init("adreigenschaft");
        e.Exists(1);
        e.GetText().Exists(1);
        m_alpha = adresse("Alpha");
        m_beta = adresse("Beta");
        m_gamma = adresse("Gamma");
        e.Add("Kunde", m_beta);
        e.Add("Kunde", m_gamma);
        e.Add("Messe", m_gamma);
    }
    // Returns the new record's ID, which the tests compare with row IDs and use in their SQL.
    unsigned adresse(const char* firma)
    {
        CAdresse a;
        a.FirmenName = firma;
        a.Suchbegriff = firma;
        a.Ort = "Köln";
        return a.QuickInsert();
    }
    // Packs the ID as a menu choice does: the command in the low word, 0 in the high word and no
    // control handle.
    void command(UINT id) { frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // Opens the address module by its menu command and returns the first view of its first
    // document. A missing template, document or view gives nullptr, so the caller has to check.
    CAdresseView* openAdressen()
    {
        command(ID_ADRESSVERWALTUNG);
        kvtest::pumpEvents(50);
        CDocTemplate* t = m_app->m_pAdresseTemplate;
        POSITION pos = t ? t->GetFirstDocPosition() : nullptr;
        CDocument* doc = pos ? t->GetNextDoc(pos) : nullptr;
        POSITION v = doc ? doc->GetFirstViewPosition() : nullptr;
        return v ? dynamic_cast<CAdresseView*>(doc->GetNextView(v)) : nullptr;
    }
    // This caption carries the number of stored addresses, so the tests read the count from it,
    // with the "&" of the access key included.
    static std::string label(CDialog& d) { return TestScript::Text(d, IDC_SEL_BISHERIGE).str(); }
    static bool enabled(CDialog& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }

    unsigned m_alpha = 0, m_beta = 0, m_gamma = 0;
};
} // namespace

// Follows one selection through to the address view: choose criteria, compute, delete one hit,
// open the other. The view is opened first because the test checks that this same view is hidden,
// shown again and moved.
TEST_F(AdresseSelektionRoute, CriteriaMonitorDeleteAndDoubleClickMoveTheOpenAddressView)
{
    CAdresseView* v = openAdressen();
    ASSERT_NE(v, nullptr);
    CFrameWnd* adressFrame = v->GetParentFrame();
    ASSERT_NE(adressFrame, nullptr);
    bool ran = false;
    // Registered before the command, because the checks run inside the dialog that the command
    // opens. The flag shows that they ran at all.
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAdresseSelektieren&>(d);
        CString caption;
        d.GetWindowText(caption);
        EXPECT_EQ(caption, CString("Adressen selektieren"));
        EXPECT_FALSE(adressFrame->IsWindowVisible()) << "the address frame is hidden while the dialog runs";
        // Three assignments were made but only two different properties, and each is listed once.
        EXPECT_EQ(dlg.m_ListeEigenschaften.GetCount(), 2);
        EXPECT_EQ(dlg.m_ListeKriterien.GetCount(), 0);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (0 Adressen)");
        EXPECT_FALSE(enabled(d, IDC_SEL_BISHERIGE));

        // Both properties become criteria, then "Messe" goes back.
        doubleClick(dlg.m_ListeEigenschaften, 0);
        // Row 0 again: the first double click took its row out, so the other property has moved
        // up.
        doubleClick(dlg.m_ListeEigenschaften, 0);
        EXPECT_EQ(dlg.m_ListeEigenschaften.GetCount(), 0);
        ASSERT_EQ(dlg.m_ListeKriterien.GetCount(), 2);
        doubleClick(dlg.m_ListeKriterien, 1);
        EXPECT_EQ(dlg.m_ListeEigenschaften.GetCount(), 1);
        EXPECT_EQ(dlg.m_ListeKriterien.GetCount(), 1);
        // Read from the database while the dialog is still open: the remaining criterion is stored
        // before anything is computed, and "Messe" is gone from there as well.
        EXPECT_EQ(value("SELECT GROUP_CONCAT(T.Text) FROM adrseleigenschaft S JOIN adreigenschafttext T ON "
                        "T.ID=S.IDText"),
                  "Kunde");

        TestScript::Click(d, IDC_SEL_MONITOR);
        // "Kunde" is held by Beta and Gamma, Alpha has no property, so two addresses are found.
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 2);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (2 Adressen)");
        EXPECT_TRUE(enabled(d, IDC_SEL_BISHERIGE));

        // "Löschen" takes only the marked address out; the other stays without recomputing.
        ASSERT_TRUE(dlg.m_ListeErgebnis.SelectRowByID(m_gamma));
        // The answer has to be waiting before the click, because the question comes up during it.
        TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
        TestScript::Click(d, IDC_SEL_LOESCHEN);
        // The deletion turns the new computation off; computing by "Kunde" again would bring Gamma
        // back.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SEL_NEUE_AUSWAHL), 0u);
        ASSERT_EQ(dlg.m_ListeErgebnis.GetCount(), 1);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetRowID(0), m_beta);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (1 Adresse)");

        // The last step of the script: no close button is clicked, the double click itself ends
        // the dialog and passes Beta on.
        doubleClick(dlg.m_ListeErgebnis, 0);
    });
    command(ID_ADRESSENSELEKTION);
    kvtest::pumpEvents(20);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(adressFrame->IsWindowVisible()) << "shown again after the dialog";
    EXPECT_EQ(v->m_Adresse.ID, m_beta);
    EXPECT_EQ(int(m_app->GetProfileInt("Adressen", "Letzte ID", -1)), int(m_beta));
    // The stored selection outlives the dialog, with Beta in it once.
    EXPECT_EQ(value(Format("SELECT COUNT(*) FROM auswahl WHERE IDObject=%u", m_beta)), "1");
}

TEST_F(AdresseSelektionRoute, PreviousSelectionIsOfferedWithItsCountAndUsedAsItStands)
{
    // One address stands twice: it counts once.
    const unsigned owner = CKvApp::GetCurrentUserID();
    // Alpha has no property, so when it turns up in the result it can only come from these stored
    // rows.
    exec(Format("INSERT INTO auswahl (IDOwner, IDObject) VALUES (%u, %u), (%u, %u)", owner, m_alpha, owner,
                m_alpha));
    bool ran = false;
    TestScript::OnDialog(IDD_ADRESSE_SELEKTIEREN, [&](CDialog& d) {
        ran = true;
        auto& dlg = dynamic_cast<CAdresseSelektieren&>(d);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (1 Adresse)");
        EXPECT_TRUE(enabled(d, IDC_SEL_BISHERIGE));
        // The first click turns the stored selection on and locks the criteria side; the second
        // one further down turns it off again.
        TestScript::Click(d, IDC_SEL_BISHERIGE);
        EXPECT_FALSE(enabled(d, IDC_SEL_NEUE_AUSWAHL));
        EXPECT_FALSE(enabled(d, IDC_SEL_PLZ_VON));
        // No criteria: a computation would empty the selection; the stored one is shown instead.
        TestScript::Click(d, IDC_SEL_MONITOR);
        ASSERT_EQ(dlg.m_ListeErgebnis.GetCount(), 1);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetRowID(0), m_alpha);

        TestScript::Click(d, IDC_SEL_BISHERIGE);
        EXPECT_TRUE(enabled(d, IDC_SEL_NEUE_AUSWAHL));
        // A computation without criteria finds nothing and replaces the stored selection, so the
        // count in the caption falls from 1 to 0 and the option is both unticked and locked.
        TestScript::Click(d, IDC_SEL_MONITOR);
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 0);
        EXPECT_EQ(label(d), "&Bisherige Auswahl verwenden (0 Adressen)");
        EXPECT_FALSE(enabled(d, IDC_SEL_BISHERIGE));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SEL_BISHERIGE), 0u);
        TestScript::Click(d, IDC_SEL_SCHLIESSEN);
    });
    command(ID_ADRESSENSELEKTION);
    kvtest::pumpEvents(20);
    EXPECT_TRUE(ran);
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + databaseName() +
                    "' AND TABLE_NAME='adrseleigenschaft'"),
              "1")
        << "the start made the criteria table";
}

TEST_F(AdresseSelektionRoute, ActivityEvaluationComputesOnlyForAChosenTitleAndCountsFollowTheFilters)
{
    CVorgang vorgang;
    // Makes the activity table, which the plain INSERT below needs.
    vorgang.Exists(1);
    // Fixture rows name only the columns that matter here; the others take their defaults.
    exec("SET SESSION sql_mode=''");
    // "Anruf" stands twice, on 10 January for Alpha and on 20 February for Beta; "Besuch" stands
    // once, on 20 February for Beta.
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
        ASSERT_EQ(dlg.m_ListeAktivitaeten.GetCount(), 2);
        EXPECT_EQ(dlg.m_ListeAktivitaeten.GetCellText(0, 0), "2");
        // No title is chosen yet, so the controls that work on a chosen title are locked.
        for (int id : {IDC_AKT_MONITOR, IDC_AKT_NEGATIV, IDC_AKT_NEUE_AUSWAHL, IDC_AKT_HINZUFUEGEN})
            EXPECT_FALSE(enabled(d, id)) << id;

        ASSERT_TRUE(dlg.m_ListeAktivitaeten.SelectRow(0));
        kvtest::pumpEvents(5);
        EXPECT_TRUE(enabled(d, IDC_AKT_MONITOR));
        EXPECT_TRUE(enabled(d, IDC_AKT_HINZUFUEGEN));
        TestScript::Click(d, IDC_AKT_MONITOR);
        // The two "Anruf" entries belong to different addresses, so both Alpha and Beta are found.
        EXPECT_EQ(dlg.m_ListeErgebnis.GetCount(), 2);

        // Leaving the date input counts again, from that date; the row choice is gone.
        TestScript::Type(d, IDC_AKT_VON, "01.02.2026");
        // Moving the focus away is what starts the count. From 1 February on, "Anruf" falls from 2
        // to 1 and "Besuch" keeps its 1, so both rows stay in the list.
        TestScript::Focus(d, IDC_AKT_BIS);
        EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_ListeAktivitaeten.GetCellText(0, 0) == "1"; }));
        EXPECT_EQ(dlg.m_ListeAktivitaeten.GetCount(), 2);
        EXPECT_FALSE(enabled(d, IDC_AKT_MONITOR));
        TestScript::Type(d, IDC_AKT_TITEL, "Bes");
        TestScript::Focus(d, IDC_AKT_VON);
        // Part of a title is enough for the filter: "Bes" leaves "Besuch" and drops "Anruf".
        EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_ListeAktivitaeten.GetCount() == 1; }));
        EXPECT_EQ(dlg.m_ListeAktivitaeten.GetCellText(0, 1), "Besuch");

        // Return moves on and leaves the dialog open.
        TestScript::PressKey(d, VK_RETURN);
        EXPECT_TRUE(d.GetWx()->IsShown());
        TestScript::Click(d, IDC_AKT_SCHLIESSEN);
    });
    command(ID_AKTIVITAETEN_AUSWERTEN);
    kvtest::pumpEvents(20);
    EXPECT_TRUE(ran);
    // These are the two addresses of the one computation; the filters changed afterwards leave the
    // stored selection as it was.
    EXPECT_EQ(value(Format("SELECT COUNT(*) FROM auswahl WHERE IDOwner=%u", CKvApp::GetCurrentUserID())), "2");
}
