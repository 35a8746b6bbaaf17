// The stock dialog booking onto "Auswahl" and "Kollektion" notes, invoices and credit notes, as
// the invoicing screen opens it for a document's new positions, and its refusals.
#include "core/Global.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Toolkit.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Gutschrift.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvimmoass/records/Adresse.h"
#include "shell/AdresseSuchen.h"
#include "shell/MainFrameRes.h"
#include "app/tests/HandelRouteFixture.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/ListRow.h"
#include "testsupport/LostAccount.h"
#include "trade/FakturierungView.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/resource.h"

#include <wx/listctrl.h>

#include <filesystem>
#include <sstream>
#include <vector>

using kvafx::TestScript;
using kvtest::ware;

namespace
{
// Books an item onto a document through the record itself, so a test can prepare delivered or
// billed goods without the dialog. A failed assertion returns from this helper only; the calling
// test goes on.
void verknuepfen(unsigned idWare, int type, unsigned idParent)
{
    CWare w;
    ASSERT_EQ(w.Seek(int(idWare)), 1);
    ASSERT_TRUE(w.AddTo(type, idParent));
}

// One booking as the dialog must show and store it. The first members lead to the document on the
// screen, the others are compared with the open dialog and with the rows in warengeschichte.
struct Fall
{
    unsigned kunde;
    // Serves both as index into kArten and as the value the view's m_nArt must take, so the two
    // have to agree.
    int art;
    int modus;
    unsigned dokument;
    const char* titel;
    // The full caption of the button, a std::string because the document's number is known only at
    // run time.
    std::string uebernehmen;
    bool offene;
    // The ALRType expected in the new rows of warengeschichte; links() filters by it, so a booking
    // stored under another type would show up as missing.
    int linkType;
    // Must be in ascending order of ID: links() sorts by IDWare, while the expected text is joined
    // in the order given here.
    std::vector<unsigned> waren;
};

class WarenbestandModiRoute : public kvtest::HandelRoute
{
  protected:
    std::string nummer(const char* table, unsigned id)
    {
        return value(std::string("SELECT Nummer FROM ") + table + " WHERE ID=" + std::to_string(id));
    }
    // Joins the item IDs linked to the case's document, for example "4,5". With no link there is
    // nothing to join, and the Cancel pass compares that result with an empty string.
    std::string links(const Fall& f)
    {
        return value("SELECT GROUP_CONCAT(IDWare ORDER BY IDWare) FROM warengeschichte WHERE ALRType=" +
                     std::to_string(f.linkType) + " AND IDParent=" + std::to_string(f.dokument));
    }
    // Opens the stock dialog for a new position of the case's document, books the case's items,
    // and leaves it first with Cancel, then with OK.
    void buchen(CFakturierungView& v, const Fall& f)
    {
        suchen(f.kunde);
        TestScript::Type(v, IDC_FAKT_ART, kArten[f.art]);
        KV_ASSERT_EQ_SOON(v.m_nArt, f.art) << f.titel;
        // The address has one document of this kind, so the new position below can belong to no
        // other, and IDDokument can be compared with the case's ID.
        ASSERT_EQ(v.m_ListeALR.GetCount(), 1) << f.titel;
        std::string erwartet;
        // The comma goes in front of each ID but the first, which gives the same form as
        // GROUP_CONCAT: items 4 and 5 become "4,5".
        for (unsigned id : f.waren)
            erwartet += (erwartet.empty() ? "" : ",") + std::to_string(id);
        // Cancel has to come first. It must give the items back, and the OK pass then books the
        // same ones again; after an OK they would already be on the document.
        for (int ende : {IDCANCEL, IDOK})
        {
            bool opened = false;
            // The steps are set before the click further down, because that click opens the dialog
            // and the steps run while it is open. A failed assertion in here leaves just these
            // steps.
            TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
                opened = true;
                EXPECT_EQ(d.Modus, f.modus);
                EXPECT_EQ(d.IDDokument, f.dokument);
                EXPECT_EQ(d.GetWindowText(), CString(f.titel));
                EXPECT_EQ(TestScript::Text(d, IDC_WB_UEBERNEHMEN), CString(f.uebernehmen.c_str()));
                EXPECT_EQ(d.GetDlgItem(IDC_WB_OFFENE)->IsWindowVisible(), f.offene) << f.titel;
                EXPECT_FALSE(d.GetDlgItem(IDC_WB_RESERVIERTE)->IsWindowVisible());
                EXPECT_FALSE(d.GetDlgItem(IDC_WB_MONITOR)->IsWindowVisible()) << "only the overview prints";
                // Starts from an empty selection, so that what gets booked is exactly the case's
                // items and not also a row selected before.
                d.m_ListeWare.UnselectAll();
                for (unsigned id : f.waren)
                    ASSERT_TRUE(d.m_ListeWare.AddSelectedRowByID(id)) << f.titel << " " << id;
                KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
                TestScript::Click(d, IDC_WB_UEBERNEHMEN);
                // Read while the dialog is still open: the links are in the database as soon as
                // the button is clicked, and Cancel therefore has to remove them again rather than
                // merely drop them.
                EXPECT_EQ(links(f), erwartet) << f.titel;
                EXPECT_EQ(TestScript::Text(d, IDOK), CString("S&peichern"));
                // The credit note case, the one with mode 8, is left out of the check that booking
                // clears the selection.
                if (f.modus != 8)
                {
                    EXPECT_EQ(d.m_ListeWare.GetSelectedCount(), 0u) << f.titel;
                }
                TestScript::Click(d, ende);
            });
            TestScript::Click(v, IDC_FAKT_POS_NEU);
            EXPECT_TRUE(opened) << f.titel;
            // The same query after closing: OK keeps the links that were seen in the dialog,
            // Cancel must leave none of them.
            EXPECT_EQ(links(f), ende == IDOK ? erwartet : "")
                << f.titel << (ende == IDOK ? " OK" : " Cancel");
        }
    }
    // The position in the array is the document kind: entry 5 is "Auswahl" and must set m_nArt to
    // 5. Reordering the entries would make the cases choose the wrong kind.
    static constexpr const char* kArten[8] = {"Auftrag",      "Lieferschein", "Rechnung",   "Bestellung",
                                              "Wareneingang", "Auswahl",      "Kollektion", "Gutschrift"};
};
} // namespace

// Builds one customer with free and delivered goods and another with a billed item, then runs the
// four document kinds through buchen() on the same view.
TEST_F(WarenbestandModiRoute, LentNotesInvoicesAndCreditNotesBookTheSelectedItemsUntilCancel)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned user = CKvApp::GetCurrentUserID();
    const unsigned a = adresse("Kunde A");
    const unsigned b = adresse("Kunde B");
    // Add's last argument tells the three notes apart: 1 is shown as "Auswahl", 2 as "Kollektion"
    // and 0 as a delivery. All are rows of lieferschein, which is why nummer() reads that table
    // for both lent notes.
    const unsigned auswahl = CLieferschein().Add(a, user, 1);
    const unsigned kollektion = CLieferschein().Add(a, user, 2);
    const unsigned lieferschein = CLieferschein().Add(a, user, 0);
    const unsigned rechnung = CRechnung().Add(a, user, 100);
    // The older invoice belongs to the second customer and exists to carry the billed item that
    // the credit note takes back.
    const unsigned altRechnung = CRechnung().Add(b, user, 100);
    const unsigned gutschrift = CGutschrift().Add(b, user, 100);
    for (unsigned id : {auswahl, kollektion, lieferschein, rechnung, altRechnung, gutschrift})
        ASSERT_NE(id, 0u);
    const unsigned frei1 = ware("AW-1"), frei2 = ware("AW-2"), frei3 = ware("KO-1");
    // Two items share RE-1 and one has RE-2, so the invoice case can show that booking the first
    // reference leaves the other one alone.
    const unsigned geliefert1 = ware("RE-1"), geliefert2 = ware("RE-1"), geliefert3 = ware("RE-2");
    for (unsigned w : {geliefert1, geliefert2, geliefert3})
        verknuepfen(w, ALR_LIEFERSCHEIN, lieferschein);
    const unsigned berechnet = ware("GU-1");
    // An item on a credit note must have been billed before, so it is put on the old invoice and
    // not merely delivered.
    verknuepfen(berechnet, ALR_RECHNUNG, altRechnung);

    // The items of the cases do not overlap. The cases share one database and run in turn, so an
    // item kept by an earlier OK could not serve a later case as free stock.
    const Fall faelle[] = {
        {a,
         5,
         3,
         auswahl,
         "Warenausgang auf Auswahl verbuchen",
         "In Auswahl " + nummer("lieferschein", auswahl) + " übernehmen",
         false,
         5,
         {frei1, frei2}},
        {a,
         6,
         4,
         kollektion,
         "Warenausgang auf Kollektion verbuchen",
         "In Kollektion " + nummer("lieferschein", kollektion) + " übernehmen",
         false,
         6,
         {frei3}},
        // The invoice takes delivered items of the open reference chosen first (RE-1).
        {a,
         ALR_RECHNUNG,
         5,
         rechnung,
         "Ausgelieferte Ware verbuchen",
         "In Rechnung " + nummer("rechnung", rechnung) + " übernehmen",
         true,
         ALR_RECHNUNG,
         {geliefert1, geliefert2}},
        {b,
         ALR_GUTSCHRIFT,
         8,
         gutschrift,
         "Ware auf Gutschrift buchen",
         "In Gutschrift " + nummer("gutschrift", gutschrift) + " übernehmen",
         true,
         ALR_GUTSCHRIFT,
         {berechnet}},
    };
    for (const Fall& f : faelle)
        buchen(*v, f);
    // The delivered item of the other reference was not touched.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(ALRType) FROM warengeschichte WHERE IDWare=" + std::to_string(geliefert3)),
        "1");
}

// Opens the dialog directly, without the invoicing screen, in mode 1 and with no order set. The
// takeover button is enabled by the selected row, yet clicking it must write no link.
TEST_F(WarenbestandModiRoute, ReservingWithoutAnOrderDoesNothing)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    ware("LA-1");
    bool opened = false;
    TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
        opened = true;
        EXPECT_EQ(d.GetWindowText(), CString("Ware für Auftrag reservieren"));
        ASSERT_EQ(d.m_ListeWare.GetCount(), 1);
        ASSERT_TRUE(d.m_ListeWare.SelectRow(0));
        KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open";
        // The quantity stays at zero and Cancel stays disabled, two signs inside the dialog that
        // nothing was booked; the table itself is checked after it closes.
        EXPECT_EQ(d.Anzahl.value, 0.0);
        EXPECT_FALSE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled()) << "nothing to take back";
        TestScript::Click(d, IDOK);
    });
    CWarenbestandEditDlg dlg;
    // Mode and reference have to be set before DoModal, which opens the dialog and returns only
    // when the steps above have closed it with OK.
    dlg.Modus = 1;
    dlg.ArtikelReferenz = "LA-1";
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(opened);
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte"), "0");
}

// Two equal items are enough to tell the views apart: expanded they take two rows, compressed they
// share one. The buttons must be enabled for exactly one row that stands for one item.
TEST_F(WarenbestandModiRoute, TheOverviewConvertsAndEditsOnlyOneItemOfAnExpandedList)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    ware("LA-1");
    ware("LA-1");
    // Both passes open the dialog afresh and find it expanded. The first changes the selection
    // there, the second compresses the list, checks the buttons and expands it again before
    // closing.
    for (bool expandiert : {true, false})
    {
        TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
            if (!expandiert)
            {
                TestScript::Click(d, IDC_WB_EXPANDIEREN);
                EXPECT_EQ(TestScript::Text(d, IDC_WB_EXPANDIEREN), CString("Liste expandieren"));
                ASSERT_EQ(d.m_ListeWare.GetCount(), 1) << "one row for both items";
                ASSERT_TRUE(d.m_ListeWare.SelectRow(0));
                // A row that stands for several items must not be offered to take over or edit.
                kvtest::pumpEvents(kvtest::kQuietInterval);
                // Checked after a quiet interval and not by waiting: the buttons are already
                // disabled, so a wait for that would succeed at once and miss an event that
                // enables them late.
                EXPECT_FALSE(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
                EXPECT_FALSE(d.GetDlgItem(IDC_WB_BEARBEITEN)->IsWindowEnabled());
                TestScript::Click(d, IDC_WB_EXPANDIEREN);
                TestScript::Click(d, IDOK);
                return;
            }
            EXPECT_EQ(TestScript::Text(d, IDC_WB_EXPANDIEREN), CString("Liste komprimieren"));
            ASSERT_EQ(d.m_ListeWare.GetCount(), 2);
            ASSERT_TRUE(d.m_ListeWare.SelectRow(0));
            KV_EXPECT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
            KV_EXPECT_SOON(d.GetDlgItem(IDC_WB_BEARBEITEN)->IsWindowEnabled());
            d.m_ListeWare.SelectAll();
            // Here the buttons were enabled a moment ago, so the test waits for them to go off
            // once the list has reported the second selected row.
            KV_EXPECT_SOON(!d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
            KV_EXPECT_SOON(!d.GetDlgItem(IDC_WB_BEARBEITEN)->IsWindowEnabled());
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(*v, IDC_FAKT_WARENBESTAND);
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte"), "0");
}

// Swaps the program's connection for one that is then lost, books two items into the failure, and
// repeats the booking in the same dialog on the restored connection.
TEST_F(WarenbestandModiRoute, ALostConnectionBooksNothingTellsItOnceAndTheDialogCarriesOn)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned auswahl = CLieferschein().Add(a, CKvApp::GetCurrentUserID(), 1);
    ASSERT_NE(auswahl, 0u);
    const unsigned w1 = ware("AW-1"), w2 = ware("AW-2");
    suchen(a);
    TestScript::Type(*v, IDC_FAKT_ART, kArten[5]);
    KV_ASSERT_EQ_SOON(v->m_nArt, 5);
    kvtest::LostAccount account(databaseName());
    ASSERT_NE(account.connection(), nullptr);
    const char* const meldung = "Die Verbindung zum Datenbankserver ist unterbrochen.";
    // Counts the links of all documents, so a row written anywhere would be noticed. Within this
    // test the name hides the fixture's links().
    const std::string links = "SELECT COUNT(*) FROM warengeschichte";
    bool opened = false;
    TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
        opened = true;
        ASSERT_EQ(d.Modus, 3);
        ASSERT_TRUE(d.m_ListeWare.AddSelectedRowByID(w1));
        ASSERT_TRUE(d.m_ListeWare.AddSelectedRowByID(w2));
        KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
        // The working handle is kept so that it can be put back right after the failing click; the
        // reload and second booking below need it.
        MYSQL* eigene = g_pDatenbank->GetMySQL();
        // The swap waits until the list is filled and the items are selected, so the loss hits the
        // booking and not the opening of the dialog.
        g_pDatenbank->SetMySql(account.connection());
        account.Lose();
        TestScript::OnMessageBox(IDOK, meldung);
        // The number of boxes seen so far is also the index of the next one: with 3 before the
        // click, the loop below starts at entry 3 and counts new messages only.
        const size_t vorher = TestScript::MessageBoxTexts().size();
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        g_pDatenbank->SetMySql(eigene);
        int meldungen = 0;
        for (size_t i = vorher; i < TestScript::MessageBoxTexts().size(); ++i)
            meldungen += TestScript::MessageBoxTexts()[i] == CString(meldung) ? 1 : 0;
        EXPECT_EQ(meldungen, 1) << "the loss is told once";
        // The loop counts boxes with the expected text; this total also rules out an additional
        // box with a different text.
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + 1);
        EXPECT_EQ(value(links), "0") << "no item half booked";
        EXPECT_TRUE(d.IsWindowVisible());
        // With the connection back the same dialog books.
        d.m_ListeWare.LoadData(std::string());
        // After the reload the selection is made anew from nothing, so the second attempt books
        // the same two items and the count must be exactly 2.
        d.m_ListeWare.UnselectAll();
        ASSERT_TRUE(d.m_ListeWare.AddSelectedRowByID(w1));
        ASSERT_TRUE(d.m_ListeWare.AddSelectedRowByID(w2));
        KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        EXPECT_EQ(value(links), "2");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_FAKT_POS_NEU);
    EXPECT_TRUE(opened);
    // The count inside the dialog did not look at the parent. This shows that both links hang on
    // the note and survive OK, in ascending order because w1 was created before w2.
    EXPECT_EQ(
        value(
            "SELECT GROUP_CONCAT(IDWare ORDER BY IDWare) FROM warengeschichte WHERE ALRType=5 AND IDParent=" +
            std::to_string(auswahl)),
        std::to_string(w1) + "," + std::to_string(w2));
}

namespace
{
// The printed lines that contain the text.
std::vector<std::string> gedruckteZeilenMit(const std::string& pdf, const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(pdf);
    // A line is added once however often the text occurs in it, so the size of the result is a
    // number of lines and not of hits.
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos)
            out.push_back(line);
    return out;
}
} // namespace

TEST_F(WarenbestandModiRoute, TheOverviewPrintsTheChosenItemsAsPdf)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    ware("PR-1", "SN-A");
    ware("PR-1", "SN-B");
    ware("PR-2", "SN-C");
    ware("PR-3", "SN-D");
    // This item has already left the stock by a delivery. That is why the list shows 4 rows for 5
    // created items and why its serial number must not be printed.
    verknuepfen(ware("PR-1", "SN-WEG"), ALR_LIEFERSCHEIN,
                CLieferschein().Add(a, CKvApp::GetCurrentUserID(), 0));
    kvtest::DesktopOpenRecorder desktop;
    // Prints the current selection and hands the text back through the reference, since a fatal
    // check can leave the steps early. Clearing it first means a failed print leaves an empty
    // text, not the previous one.
    auto drucken = [&](CWarenbestandEditDlg& d, std::string& pdf) {
        pdf.clear();
        // Without this, a document opened earlier would count towards the one expected from this
        // click.
        desktop.opened.clear();
        KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_MONITOR)->IsWindowEnabled());
        TestScript::Click(d, IDC_WB_MONITOR);
        KV_ASSERT_EQ_SOON(desktop.opened.size(), 1u);
        EXPECT_EQ(std::filesystem::path(desktop.opened[0]).filename(), "Warenbestand.pdf");
        pdf = kvtest::PdfText(desktop.opened[0]);
    };
    bool opened = false;
    TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
        opened = true;
        auto* l = dynamic_cast<wxListCtrl*>(d.m_ListeWare.GetWx());
        ASSERT_NE(l, nullptr);
        ASSERT_TRUE(d.GetDlgItem(IDC_WB_MONITOR)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_WB_MONITOR)->IsWindowEnabled()) << "nothing chosen yet";
        KV_ASSERT_EQ_SOON(d.m_ListeWare.GetCount(), 4);

        // Expanded: the two chosen items, one line each, and no other.
        kvtest::clickListRow(l, 1);
        std::string error;
        // The click chose row 1 and Shift with the down arrow extends the range to row 2. Counted
        // from 0, these are the items SN-B and SN-C.
        EXPECT_TRUE(kvafx::screen::PressKeysym(l, 0xff54, wxMOD_SHIFT, error)) << error;
        KV_ASSERT_EQ_SOON(d.m_ListeWare.GetSelectedCount(), 2u);
        std::string pdf;
        drucken(d, pdf);
        EXPECT_NE(pdf.find("Warenbestand"), std::string::npos) << pdf;
        // One line per serial number shows that the items are listed singly, although SN-B shares
        // its reference with SN-A.
        for (const char* s : {"SN-B", "SN-C"})
            EXPECT_EQ(gedruckteZeilenMit(pdf, s).size(), 1u) << s << "\n" << pdf;
        for (const char* s : {"SN-A", "SN-D", "SN-WEG", "PR-3"})
            EXPECT_EQ(pdf.find(s), std::string::npos) << s << "\n" << pdf;

        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_FAKT_WARENBESTAND);
    EXPECT_TRUE(opened);
    // The one row is the delivery of SN-WEG made at the start; a print that booked something would
    // raise the count.
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte"), "1") << "printing books nothing";
}
