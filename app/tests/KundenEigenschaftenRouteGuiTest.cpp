// The customer attributes reached from the invoicing screen: the no-VAT flag of the customer's
// category and the delivery address, each written at once and taken back by Cancel.
#include "addresses/AdresseEditDlg.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/AdresseSuchen.h"
#include "shell/MainFrameRes.h"
#include "app/tests/HandelRouteFixture.h"
#include "trade/FakturierungView.h"
#include "trade/KundenEigenschaftenDlg.h"
#include "trade/KundenEigenschaftenRes.h"
#include "trade/resource.h"

#include <functional>

using kvafx::TestScript;

namespace
{
// Drives the customer attributes dialog from the invoicing screen and compares what its controls
// show with what the database holds at that moment. Each test opens the screen, creates its
// addresses and selects the customer, then passes eigenschaften() an action that runs inside the
// open dialog. Because the dialog writes while it is still open, the tests query the tables before
// and after the closing click. The loops run Cancel before OK: Cancel has to restore the state
// from which the OK round starts.
class KundenEigenschaftenRoute : public kvtest::HandelRoute
{
  protected:
    // Opens the dialog from the screen; the action drives it and must close it.
    void eigenschaften(CFakturierungView& v, std::function<void(CKundenEigenschaftenDlg&)> action)
    {
        bool opened = false;
        // The handler has to be registered before the click that brings the dialog up. It captures
        // locals by reference, which is why the helper waits for opened before it returns.
        TestScript::OnDialog<CKundenEigenschaftenDlg>([&](CKundenEigenschaftenDlg& d) {
            opened = true;
            EXPECT_EQ(d.GetWindowText(), CString("Kundeneigenschaften bearbeiten"));
            action(d);
        });
        ASSERT_TRUE(v.GetDlgItem(IDC_FAKT_EIGENSCHAFTEN)->IsWindowEnabled());
        TestScript::Click(v, IDC_FAKT_EIGENSCHAFTEN);
        KV_EXPECT_SOON(opened);
    }
    static bool enabled(CWnd& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled(); }
    std::string links()
    {
        // Gives each link as customer>delivery address, for example "5>9". A second link would
        // show as "5>9,5>10" and fail the comparison; without rows GROUP_CONCAT yields NULL, which
        // the tests expect to read as an empty text.
        return value("SELECT GROUP_CONCAT(CONCAT(IDAdr,'>',IDLieferAdr) ORDER BY ID) FROM lieferadressen");
    }
};
} // namespace

TEST_F(KundenEigenschaftenRoute, TheNoVatFlagIsWrittenAtOnceAndCancelRestoresIt)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde Brandt", "K-100");
    suchen(a);
    // The screen itself made a category row when it showed the address; the dialog makes its own.
    exec("DELETE FROM kundenkategorie");
    // GROUP_CONCAT rather than a plain select, so that a duplicate category row shows up as "0,0"
    // instead of passing unnoticed.
    const std::string flag =
        "SELECT GROUP_CONCAT(KeineMwSt) FROM kundenkategorie WHERE IDAdr=" + std::to_string(a);
    // With OK first, the second round would open on a stored 1 and fail the check for an unchecked
    // box. After Cancel the row made by the dialog is still there, with 0 in it.
    for (int ende : {IDCANCEL, IDOK})
    {
        eigenschaften(*v, [&](CKundenEigenschaftenDlg& d) {
            EXPECT_EQ(value(flag), "0") << "one row, unchecked";
            EXPECT_FALSE(d.IsDlgButtonChecked(IDC_KE_KEINE_MWST));
            EXPECT_NE(d.GetDlgItem(IDC_KE_RECHNUNGSANSCHRIFT)->GetWindowText().Find("Kunde Brandt"), -1);
            EXPECT_EQ(d.GetDlgItem(IDC_KE_LIEFERADRESSE)->GetWindowText(), CString(""));
            TestScript::Click(d, IDC_KE_KEINE_MWST);
            EXPECT_TRUE(d.IsDlgButtonChecked(IDC_KE_KEINE_MWST));
            EXPECT_EQ(value(flag), "1") << "written at once";
            TestScript::Click(d, ende);
        });
        EXPECT_EQ(value(flag), ende == IDOK ? "1" : "0");
    }
}

TEST_F(KundenEigenschaftenRoute, AddingMakesALinkedCopyAndDeletingAsksWhetherTheAddressGoesToo)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde Brandt", "K-100");
    suchen(a);
    // Filled in by the nested address editor and used by the later dialogs, so it has to outlive
    // the actions that capture it.
    unsigned liefer = 0;
    eigenschaften(*v, [&](CKundenEigenschaftenDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_KE_BEARBEITEN), CString("Hinzufügen..."));
        EXPECT_FALSE(enabled(d, IDC_KE_LOESCHEN));
        EXPECT_TRUE(enabled(d, IDC_KE_SUCHEN));
        // Registered from within the running outer dialog, just before the click that opens the
        // editor on top of it.
        TestScript::OnDialog<CAdresseEditDlg>([&](CAdresseEditDlg& e) {
            EXPECT_EQ(e.m_Adresse.Suchbegriff, "Kunde Brandt Lieferadresse");
            EXPECT_NE(e.m_Adresse.ID, a) << "a new address";
            EXPECT_EQ(e.m_Adresse.getIDPerson(), 0);
            // The copy has its ID by the time the editor shows it, before OK is clicked.
            liefer = e.m_Adresse.ID;
            TestScript::Click(e, IDOK);
        });
        TestScript::Click(d, IDC_KE_BEARBEITEN);
        // Still 0 means the editor never ran, and the queries below would look for an address that
        // does not exist.
        ASSERT_NE(liefer, 0u);
        // Customer number and company name are carried over unchanged; only the search term gets
        // the suffix.
        EXPECT_EQ(value("SELECT CONCAT(Suchbegriff,'/',Kundennummer,'/',FirmenName) FROM adressen WHERE ID=" +
                        std::to_string(liefer)),
                  "Kunde Brandt Lieferadresse/K-100/Kunde Brandt");
        EXPECT_EQ(links(), std::to_string(a) + ">" + std::to_string(liefer));
        // The link decides the buttons: once it exists, adding turns into editing, deleting opens
        // up and searching is locked, so these buttons offer no second delivery address.
        EXPECT_EQ(TestScript::Text(d, IDC_KE_BEARBEITEN), CString("Bearbeiten..."));
        EXPECT_TRUE(enabled(d, IDC_KE_LOESCHEN));
        EXPECT_FALSE(enabled(d, IDC_KE_SUCHEN));
        EXPECT_NE(d.GetDlgItem(IDC_KE_LIEFERADRESSE)->GetWindowText().Find("Kunde Brandt"), -1);
        TestScript::Click(d, IDOK);
    });
    EXPECT_EQ(links(), std::to_string(a) + ">" + std::to_string(liefer)) << "OK keeps the link";

    // Yes, then No: only the link goes, and Cancel brings it back.
    for (int ende : {IDCANCEL, IDOK})
        eigenschaften(*v, [&](CKundenEigenschaftenDlg& d) {
            TestScript::OnMessageBox(IDNO, "Soll die Verbindung dieser beiden Adressen aufgehoben werden?");
            TestScript::Click(d, IDC_KE_LOESCHEN);
            EXPECT_EQ(links(), std::to_string(a) + ">" + std::to_string(liefer)) << "No keeps it";
            // Two questions follow one click: the first decides about the link, the second about
            // the address row, which the count below finds still present after No.
            TestScript::OnMessageBox(IDYES, "Soll die Verbindung dieser beiden Adressen aufgehoben werden?");
            TestScript::OnMessageBox(IDNO, "Solle diese (Liefer)adresse zusätzlich auch gelöscht werden?");
            TestScript::Click(d, IDC_KE_LOESCHEN);
            EXPECT_EQ(links(), "");
            EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE ID=" + std::to_string(liefer)), "1");
            EXPECT_EQ(TestScript::Text(d, IDC_KE_BEARBEITEN), CString("Hinzufügen..."));
            TestScript::Click(d, ende);
            // Read while the handler is still running, so the restoring is already done by the
            // Cancel click itself.
            EXPECT_EQ(links(), ende == IDOK ? "" : std::to_string(a) + ">" + std::to_string(liefer));
        });
}

TEST_F(KundenEigenschaftenRoute, AChosenAddressTakesTheCustomerNumberAndYesYesDeletesIt)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde Brandt", "K-100");
    const unsigned lager = adresse("Lager Nord", "L-7");
    suchen(a);
    // Reads the customer number while the row exists and an empty text once it is deleted, so one
    // query serves both checks.
    const std::string lagerZeile =
        "SELECT GROUP_CONCAT(Kundennummer) FROM adressen WHERE ID=" + std::to_string(lager);
    // Cancel takes back the link and the customer number the chosen address was given.
    for (int ende : {IDCANCEL, IDOK})
        eigenschaften(*v, [&](CKundenEigenschaftenDlg& d) {
            TestScript::OnDialog<CAdresseSuchen>([&](CAdresseSuchen& s) {
                // Positions the search dialog's own record on the warehouse address and ends it
                // with OK, in place of picking a row by hand.
                ASSERT_TRUE(s.m_Adresse.Seek(int(lager)));
                s.EndDialog(IDOK);
            });
            TestScript::Click(d, IDC_KE_SUCHEN);
            EXPECT_EQ(links(), std::to_string(a) + ">" + std::to_string(lager));
            EXPECT_EQ(value(lagerZeile), "K-100");
            TestScript::Click(d, ende);
            // The chosen address had L-7 and took K-100 from the customer; Cancel has to bring L-7
            // back, or the second round would not start from an unchanged address.
            EXPECT_EQ(value(lagerZeile), ende == IDOK ? "K-100" : "L-7");
        });
    // Relies on the OK round above having left the link in place; otherwise there would be nothing
    // to delete.
    eigenschaften(*v, [&](CKundenEigenschaftenDlg& d) {
        TestScript::OnMessageBox(IDYES, "Soll die Verbindung dieser beiden Adressen aufgehoben werden?");
        TestScript::OnMessageBox(IDYES, "Solle diese (Liefer)adresse zusätzlich auch gelöscht werden?");
        TestScript::Click(d, IDC_KE_LOESCHEN);
        EXPECT_EQ(links(), "");
        EXPECT_EQ(value(lagerZeile), "");
        TestScript::Click(d, IDOK);
    });
    // Both addresses carried K-100 when the delivery address was deleted, so this shows that the
    // deletion did not take the customer along.
    EXPECT_EQ(value("SELECT COUNT(*) FROM adressen WHERE ID=" + std::to_string(a)), "1");
}
