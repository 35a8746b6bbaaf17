// The older invoice view reached from the program with "Alter Dialog" set: invoices of an
// address with their lines, navigation by number, printing, the article catalogue and the
// supplier's article file.
#include "addresses/EigenschaftenBearbeitenDlg.h"
#include "core/Escape.h"
#include "core/Global.h"
#include "core/UserVal.h"
#include "platform/afx/FileDialog.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "shell/TableBrowserDlg.h"
#include "shell/VorgangEditDlg.h"
#include "app/tests/HandelRouteFixture.h"
#include "app/tests/StatusRecorder.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/LockedStatementKiller.h"
#include "testsupport/TempPath.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/ArtikelSelectDlg.h"
#include "trade/ArtikelSelectRes.h"
#include "trade/records/Artikel.h"
#include "trade/RechnungFrame.h"
#include "trade/RechnungViewRes.h"
#include "trade/RechnungspositionEditDlg.h"
#include "trade/RechnungspositionRes.h"
#include "trade/resource.h"

#include <wx/image.h>
#include <wx/spinbutt.h>

#include <filesystem>
#include <fstream>
#include <functional>

using kvafx::TestScript;

namespace
{
// Drives the invoice view through the running program and compares its controls with what SQL
// reads back. The helpers write invoices straight to the database, and the tests then search for
// the address or reopen the module so that the view loads them. Dialogs, file choices and message
// boxes are answered by TestScript handlers, which must be registered before the click that brings
// them up. Reopening the module yields a new view, so the old pointer must be replaced by the one
// returned.
class RechnungViewRoute : public kvtest::HandelRoute
{
  protected:
    // An invoice of the address dated yyyymmdd with its lines (name, quantity, unit price).
    struct Zeile
    {
        const char* name;
        // Quantities read back with six decimals and prices with two, so {"Beratung", 2, 50}
        // appears in zeilen() as Beratung:2.000000x50.00.
        double menge, preis;
    };
    // Inserts the invoice first, because its ID is needed as the parent of the lines. An open view
    // is not told about the new rows.
    static unsigned rechnung(unsigned idAdr, long datum, double mwst, std::initializer_list<Zeile> zeilen = {})
    {
        CRechnungY r;
        const unsigned id = r.Add(idAdr, CKvApp::GetCurrentUserID());
        r.Datum = datum;
        r.MwStSatz = mwst;
        // Date and VAT rate are set after Add has created the row, so they reach the database
        // through this update.
        r.QuickUpdate();
        for (const Zeile& z : zeilen)
        {
            CRechnungsposition p;
            // This link is what zeilen() later filters by as IDRechnung.
            p.IDParent = id;
            p.Bezeichnung = z.name;
            p.Menge = z.menge;
            p.Einzelpreis = z.preis;
            p.QuickInsert();
        }
        return id;
    }
    // The number is distinct from the ID; it is returned as text to compare with the number field
    // and the names of printed files.
    std::string nummerVon(unsigned id) { return value(Format("SELECT Rechnungsnummer FROM rechnungen WHERE ID=%u", id)); }
    // GROUP_CONCAT over no rows gives NULL, which IFNULL turns into an empty string, so an invoice
    // without lines compares equal to "". Ordering by ID lists the lines as they were inserted.
    std::string zeilen(unsigned id)
    {
        return value(Format("SELECT IFNULL(GROUP_CONCAT(CONCAT(Bezeichnung,':',Menge,'x',Einzelpreis) "
                            "ORDER BY ID SEPARATOR '|'),'') FROM rechnungspositionen WHERE IDRechnung=%u",
                            id));
    }
    static std::string text(CRechnungView& v, int id) { return TestScript::Text(v, id).str(); }
    // Opens the line dialog from a link of the view; the steps must close it.
    static void linie(CRechnungView& v, int link, std::function<void(CRechnungspositionEditDlg&)> steps)
    {
        // The handler runs within the click below, while this flag and the steps are still in
        // scope; a link that opens no dialog leaves it false.
        bool opened = false;
        TestScript::OnDialog<CRechnungspositionEditDlg>([&](CRechnungspositionEditDlg& d) {
            opened = true;
            steps(d);
        });
        TestScript::Click(v, link);
        EXPECT_TRUE(opened);
    }
    // Puts the focus on OK first, so the field typed into last is left before the dialog closes.
    // The focus also matters to OnOK, which keeps the dialog open while the name field has it.
    static void ok(CRechnungspositionEditDlg& d)
    {
        TestScript::Focus(d, IDOK);
        TestScript::Click(d, IDOK);
    }
    // Types and then moves the focus to the "bis" field, since leaving a field is what makes the
    // view act on it. The field passed must therefore not be IDC_RV_BIS itself.
    static void verlassen(CRechnungView& v, int id, const char* typed)
    {
        TestScript::Type(v, id, typed);
        TestScript::Focus(v, IDC_RV_BIS);
    }
    // A file of the supplier in the Windows code page.
    std::string datei(const std::string& inhalt)
    {
        // The path is the same for every call, so a new file replaces the previous one.
        const std::string path = (m_dir / "artikel.csv").string();
        // Binary mode keeps the line ends and code page bytes as given. The unnamed stream is
        // destroyed at the end of the statement, so the file is complete and closed before its
        // path is used.
        std::ofstream(path, std::ios::binary) << inhalt;
        return path;
    }
    // "Importieren..." with the file and the preview's answer; the closing message must contain
    // `meldung` (none when the preview is cancelled).
    void importieren(CRechnungView& v, const std::string& path, int vorschau, const char* meldung,
                     std::function<void(CTableBrowserDlg&)> pruefen = {})
    {
        // The three answers follow the course of the import: choosing the file, the preview, the
        // closing message. They are all in place before the single click that runs through them.
        TestScript::OnFileDialog([&](CFileDialog& f) {
            EXPECT_TRUE(f.IsOpen());
            f.SetPathName(path.c_str());
            return IDOK;
        });
        TestScript::OnDialog<CTableBrowserDlg>([&](CTableBrowserDlg& b) {
            // The check runs while the preview is still open, because its table is read from the
            // dialog.
            if (pruefen)
                pruefen(b);
            b.EndDialog(vorschau);
        });
        // With a null text no answer is registered, as a cancelled preview is expected to show no
        // message.
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        TestScript::Click(v, IDC_RV_IMPORTIEREN);
    }
    // An empty text still leaves its place between the slashes: ALT/Bleibt//0.00/0.00//0/0 has an
    // empty Text and an empty ME. CONCAT_WS would skip a NULL column altogether and shift the
    // fields after it.
    std::string artikel()
    {
        return value("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('/',ArtNr,Bezeichnung,Text,Ek,Vk,ME,PE,VE) ORDER BY ID "
                     "SEPARATOR '|'),'') FROM nartikel");
    }

    // Another module and back: a new view reads what was left.
    CRechnungView* neuOeffnen()
    {
        // Leaves the invoice module and waits for the other one to be open, so that the view found
        // afterwards is not the old one. Callers must go on with the returned pointer.
        sendCommand(ID_ADRESSVERWALTUNG);
        KV_EXPECT_EQ_SOON(openModule(), CString("Adressen"));
        sendCommand(ID_FAKTURIERUNG);
        return shownView<CRechnungView>();
    }

    // Collects the paths of documents handed to the desktop. Tests clear the list before a click
    // so that its size counts that click alone.
    kvtest::DesktopOpenRecorder m_desktop;
};

const char* const kKopf = "Lieferant Nordhandel;Stand 2026\n";
// Nine columns; Bezeichnung-2 is stored in Text, Netto in Ek and Brutto in Vk. artikel() does not
// list Gewicht.
const char* const kTitel = "ArtNr;Bezeichnung-1;Bezeichnung-2;Netto;Brutto;ME;PE;VE;Gewicht\n";
} // namespace

// Changes the stored settings behind the view and reopens the module each time, because a new view
// reads them when it is created.
TEST_F(RechnungViewRoute, TheModuleCommandOpensTheOlderViewOnTheLastInvoiceAndKeepsTheKind)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetDocument()->GetTitle(), CString("Fakturierung"));
    EXPECT_EQ(CRechnungFrame::FormId(), UINT(IDD_RECHNUNG_VIEW));
    EXPECT_FALSE(v->GetDlgItem(IDC_RV_GUTSCHRIFT)->IsWindowVisible());
    for (int hidden : {IDC_RV_UMSAETZE, IDC_RV_WAAGE})
        EXPECT_FALSE(v->GetDlgItem(hidden)->IsWindowVisible()) << hidden;
    const unsigned a = adresse("Kunde A"), b = adresse("Kunde B");
    rechnung(a, 20260301, 19);
    const unsigned rb = rechnung(b, 20260302, 19);
    // Points the stored number at the invoice of the second customer, so the reopened view has to
    // find the address through the invoice.
    m_app->WriteProfileInt("Fakturierung", "Letzte Rechnungsnummer", std::stoi(nummerVon(rb)));
    v = neuOeffnen();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_Adresse.ID, b);
    EXPECT_EQ(v->m_Rechnung.ID, rb);
    EXPECT_EQ(text(*v, IDC_RV_NUMMER), nummerVon(rb));
    EXPECT_EQ(text(*v, IDC_RV_DATUM), "02.03.2026");
    // Customer B has one invoice; the one of customer A must not be listed.
    EXPECT_EQ(v->m_ListeRechnungen.GetCount(), 1);

    // Selecting an invoice remembers its number on this computer.
    suchen(a);
    // The default 0 would come back if no number had been stored. The comparison uses whichever
    // invoice the view selected for the address.
    EXPECT_EQ(m_app->GetProfileInt("Fakturierung", "Letzte Rechnungsnummer", 0),
              UINT(std::stoi(nummerVon(v->m_Rechnung.ID))));

    // The kind is stored per user; an index of the other view above 2 shows nothing.
    TestScript::Type(*v, IDC_RV_ART, "Lieferschein");
    // The stored value is the zero-based position in the list, 1 for "Lieferschein". The default
    // -1 cannot be mistaken for it.
    KV_EXPECT_EQ_SOON(CUserVal(CKvApp::GetCurrentUserID()).GetZahl("HANDEL Letzte Art", -1), 1);
    CUserVal user(CKvApp::GetCurrentUserID());
    // Each pair is the stored kind and the expected selection: 2 is taken over, while 5 leaves the
    // box at -1, no selection.
    for (const auto& [art, sel] : {std::pair{2, 2}, std::pair{5, -1}})
    {
        user.Set("HANDEL Letzte Art", art);
        v = neuOeffnen();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_ctrlArt.GetCurSel(), sel) << art;
    }
}

// The address links open the processes and the properties of the shown address and hide its
// chosen person.
TEST_F(RechnungViewRoute, TheAddressLinksWorkOnTheShownAddress)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    // Set before the search so that the view loads the address with its chosen person.
    exec(Format("UPDATE adressen SET IDPerson=7 WHERE ID=%u", a));
    suchen(a);
    ASSERT_EQ(v->m_Adresse.ID, a);

    // Both start at 0, so a dialog that never opens fails the comparison with the address ID as
    // well.
    int vorgaenge = 0, eigenschaften = 0;
    TestScript::OnDialog<CVorgangEditDlg>([&](CVorgangEditDlg& d) {
        vorgaenge = d.m_nIDAdr;
        d.EndDialog(IDCANCEL);
    });
    TestScript::Click(*v, IDC_RV_VORGAENGE);
    EXPECT_EQ(vorgaenge, int(a));
    TestScript::OnDialog<CEigenschaftenBearbeitenDlg>([&](CEigenschaftenBearbeitenDlg& d) {
        eigenschaften = d.m_nIDObject;
        d.EndDialog(IDCANCEL);
    });
    TestScript::Click(*v, IDC_RV_EIGENSCHAFTEN);
    EXPECT_EQ(eigenschaften, int(a));

    // One query serves before and after the click; reading 7 first proves that the 0 comes from
    // the link.
    const std::string person = Format("SELECT IDPerson FROM adressen WHERE ID=%u", a);
    ASSERT_EQ(value(person), "7");
    TestScript::Click(*v, IDC_RV_PERSON_AUSBLENDEN);
    EXPECT_EQ(value(person), "0");
}

// A new invoice gets lines through the line dialog: an untouched new line is not stored, a typed
// one is, Enter in the name moves on, a picked article is stored without typing, and an edited
// line is written back.
TEST_F(RechnungViewRoute, InvoicesGetTheirLinesThroughTheLineDialog)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    suchen(a);
    EXPECT_FALSE(v->GetDlgItem(IDC_RV_POS_NEU)->IsWindowEnabled()) << "no invoice yet";
    TestScript::Click(*v, IDC_RV_RECHNUNG_NEU);
    ASSERT_EQ(v->m_ListeRechnungen.GetCount(), 1);
    const unsigned id = v->m_Rechnung.ID;
    ASSERT_NE(id, 0u);
    EXPECT_EQ(value(Format("SELECT IDAdr FROM rechnungen WHERE ID=%u", id)), std::to_string(a));
    ASSERT_TRUE(v->GetDlgItem(IDC_RV_POS_NEU)->IsWindowEnabled());

    linie(*v, IDC_RV_POS_NEU, [](CRechnungspositionEditDlg& d) {
        // A new line already shows the quantity 1, and this preset alone does not count as input.
        EXPECT_EQ(TestScript::Text(d, IDC_RP_MENGE), CString("1"));
        ok(d);
    });
    EXPECT_EQ(zeilen(id), "") << "an untouched new line is not stored";

    linie(*v, IDC_RV_POS_NEU, [](CRechnungspositionEditDlg& d) {
        TestScript::Type(d, IDC_RP_BEZEICHNUNG, "Beratung");
        TestScript::Focus(d, IDC_RP_BEZEICHNUNG);
        // Calls the handler directly with the name focused, which stands for Enter in that field.
        // The dialog must survive it, or the quantity and price below could not be typed.
        d.OnOK();
        EXPECT_TRUE(d.IsWindowVisible()) << "Enter in the name moves on";
        // The point groups thousands and the comma marks decimals: 1.250,5 is stored as
        // 1250.500000.
        TestScript::Type(d, IDC_RP_MENGE, "1.250,5");
        TestScript::Type(d, IDC_RP_EINZELPREIS, "2,00");
        ok(d);
    });
    EXPECT_EQ(zeilen(id), "Beratung:1250.500000x2.00");
    EXPECT_EQ(v->m_ListePositionen.GetCount(), 1);
    EXPECT_EQ(v->m_Rechnung.ID, id) << "the invoice stays selected";

    // The article supplies name and price, while the quantity stays at the preset 1, hence
    // Steckdose:1.000000x12.50.
    COldArtikel art;
    art.Referenz1 = "SK-1";
    art.Bezeichnung = "Steckdose";
    art.Einzelpreis = 12.5;
    art.QuickInsert();
    linie(*v, IDC_RV_POS_NEU, [&](CRechnungspositionEditDlg& d) {
        // Nested, because the catalogue opens from inside the line dialog; its handler must be set
        // before the link in that dialog is clicked.
        TestScript::OnDialog<CArtikelListeDlg>([&](CArtikelListeDlg& l) {
            // A failed ASSERT in a lambda leaves only the lambda, so the test itself runs on to
            // its own checks.
            ASSERT_TRUE(l.m_Liste.SelectRowByID(art.ID));
            KV_ASSERT_SOON(l.GetDlgItem(IDC_AL_UEBERNEHMEN)->IsWindowEnabled());
            TestScript::Click(l, IDC_AL_UEBERNEHMEN);
        });
        TestScript::Click(d, IDC_RP_ARTIKELLISTE);
        ok(d);
    });
    EXPECT_EQ(zeilen(id), "Beratung:1250.500000x2.00|Steckdose:1.000000x12.50");
    ASSERT_EQ(v->m_ListePositionen.GetCount(), 2);
    // Rows count from 0, so 1 is the second line.
    EXPECT_EQ(v->m_ListePositionen.GetFirstSelectedItem(), 1) << "the new line is selected";

    // Editing the selected line, from the link and from a double click.
    ASSERT_TRUE(v->GetDlgItem(IDC_RV_POS_BEARBEITEN)->IsWindowEnabled());
    linie(*v, IDC_RV_POS_BEARBEITEN, [](CRechnungspositionEditDlg& d) {
        EXPECT_EQ(TestScript::Text(d, IDC_RP_BEZEICHNUNG), CString("Steckdose"));
        TestScript::Type(d, IDC_RP_MENGE, "3");
        ok(d);
    });
    EXPECT_EQ(zeilen(id), "Beratung:1250.500000x2.00|Steckdose:3.000000x12.50");
    // Counts the lines of all invoices: editing must change the existing row and not add another.
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen"), "2");

    // Deleting the selected line asks first.
    TestScript::OnMessageBox(IDNO);
    TestScript::Click(*v, IDC_RV_POS_LOESCHEN);
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen"), "2");
    // Selects the line again by the ID still held in m_Position after the refusal, because the
    // second attempt needs a selected line and an enabled link.
    ASSERT_TRUE(v->m_ListePositionen.SelectRowByID(v->m_Position.ID));
    KV_ASSERT_SOON(v->GetDlgItem(IDC_RV_POS_LOESCHEN)->IsWindowEnabled());
    TestScript::OnMessageBox(IDYES);
    TestScript::Click(*v, IDC_RV_POS_LOESCHEN);
    EXPECT_EQ(zeilen(id), "Beratung:1250.500000x2.00");
    EXPECT_EQ(v->m_ListePositionen.GetCount(), 1);
}

// Fields are written when they are left: date, texts and the VAT rate of the selected invoice.
TEST_F(RechnungViewRoute, FieldsAreWrittenWhenLeft)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned id = rechnung(a, 20260301, 19);
    suchen(a);
    ASSERT_EQ(v->m_Rechnung.ID, id);
    EXPECT_EQ(text(*v, IDC_RV_MWST), "19,00");
    // The cases run in order on one invoice. The rate goes from 19 to 7.50 and then, for text that
    // is no number, to 0.00, so each expected value differs from the one before. The apostrophe in
    // O'Briens must reach the database unchanged.
    const struct
    {
        int field;
        const char* typed;
        const char* column;
        const char* stored;
    } faelle[] = {
        {IDC_RV_DATUM, "15.04.2026", "Datum", "2026-04-15"},
        {IDC_RV_OBERTEXT, "Vielen Dank für O'Briens Auftrag", "Obertext", "Vielen Dank für O'Briens Auftrag"},
        {IDC_RV_UNTERTEXT, "Zahlbar in 14 Tagen", "Untertext", "Zahlbar in 14 Tagen"},
        {IDC_RV_MWST, "7,5", "MwStSatz", "7.50"},
        {IDC_RV_MWST, "keine Zahl", "MwStSatz", "0.00"},
    };
    for (const auto& f : faelle)
    {
        verlassen(*v, f.field, f.typed);
        // The column is read directly from the database, so a value that merely stays in the field
        // does not pass.
        KV_EXPECT_EQ_SOON(value(Format("SELECT %s FROM rechnungen WHERE ID=%u", f.column, id)), f.stored)
            << f.typed;
        EXPECT_EQ(v->m_Rechnung.ID, id) << "the invoice stays selected";
    }
    // The date was typed in the first case; the later writes must not have brought the old one
    // back.
    EXPECT_EQ(text(*v, IDC_RV_DATUM), "15.04.2026");
}

// Copy takes the lines along and numbers anew; delete asks and takes the lines along.
TEST_F(RechnungViewRoute, CopyAndDeleteAnInvoice)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned id = rechnung(a, 20260301, 19, {{"Beratung", 2, 50}, {"Fahrt", 1, 30}});
    suchen(a);
    ASSERT_EQ(v->m_Rechnung.ID, id);
    ASSERT_TRUE(v->GetDlgItem(IDC_RV_RECHNUNG_KOPIEREN)->IsWindowEnabled());
    TestScript::Click(*v, IDC_RV_RECHNUNG_KOPIEREN);
    ASSERT_EQ(v->m_ListeRechnungen.GetCount(), 2);
    // The view moves on to the copy, so the deletion further down applies to the copy and not to
    // the original.
    const unsigned kopie = v->m_Rechnung.ID;
    EXPECT_NE(kopie, id);
    // Both texts leave out the IDs, so equal lines compare equal although they belong to different
    // invoices.
    EXPECT_EQ(zeilen(kopie), zeilen(id));
    EXPECT_NE(nummerVon(kopie), nummerVon(id));
    EXPECT_EQ(text(*v, IDC_RV_NUMMER), nummerVon(kopie));

    // Refusing must leave both invoices in place before the same link is used again with consent.
    TestScript::OnMessageBox(IDNO);
    TestScript::Click(*v, IDC_RV_RECHNUNG_LOESCHEN);
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungen"), "2");
    TestScript::OnMessageBox(IDYES);
    TestScript::Click(*v, IDC_RV_RECHNUNG_LOESCHEN);
    EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungen"), "1");
    EXPECT_EQ(zeilen(kopie), "");
    // The original still has its lines after the copy's are gone, so the copy had rows of its own.
    EXPECT_EQ(zeilen(id), "Beratung:2.000000x50.00|Fahrt:1.000000x30.00");
    EXPECT_EQ(v->m_ListeRechnungen.GetCount(), 1);
    EXPECT_FALSE(v->GetDlgItem(IDC_RV_POS_NEU)->IsWindowEnabled()) << "no invoice selected";
}

// The spin loads by number, wrapping both ways, shows each invoice's address and never moves
// itself; a typed number loads that invoice.
TEST_F(RechnungViewRoute, TheSpinWrapsBothWaysAndATypedNumberLoadsItsInvoice)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A"), b = adresse("Kunde B");
    // r1 and r3 belong to customer A and r2 to customer B, so stepping onto or off r2 has to
    // change the shown address too.
    const unsigned r1 = rechnung(a, 20260301, 19), r2 = rechnung(b, 20260302, 19), r3 = rechnung(a, 20260303, 19);
    suchen(a);
    // The steps are counted from the lowest number, so the test selects it instead of relying on
    // what the search chose.
    ASSERT_TRUE(v->m_ListeRechnungen.SelectRowByID(r1));
    KV_ASSERT_EQ_SOON(v->m_Rechnung.ID, r1);
    auto* spin = dynamic_cast<wxSpinButton*>(v->GetDlgItem(IDC_RV_NUMMER_SPIN)->GetWx());
    ASSERT_NE(spin, nullptr);
    // Imitates one press of the arrow: sets the position as the control would and sends the event
    // to the view by hand. The step is the distance from 0, so the view must put the position back
    // to 0 for the next press.
    auto schritt = [&](int delta) {
        spin->SetValue(delta);
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        e.SetEventObject(spin);
        e.SetPosition(delta);
        spin->GetEventHandler()->ProcessEvent(e);
    };
    // From the lowest number a positive step wraps to the highest, negative steps go up and wrap.
    const std::pair<int, unsigned> schritte[] = {{1, r3}, {-1, r1}, {-1, r2}, {-1, r3}, {-1, r1}, {1, r3}, {1, r2}};
    // Each entry starts from the invoice the previous one reached. The last one goes from r3 to r2
    // and shows a positive step going down by one without wrapping.
    for (const auto& [delta, want] : schritte)
    {
        schritt(delta);
        KV_EXPECT_EQ_SOON(v->m_Rechnung.ID, want) << delta;
        EXPECT_EQ(text(*v, IDC_RV_NUMMER), nummerVon(want));
        EXPECT_EQ(v->m_Adresse.ID, want == r2 ? b : a);
        EXPECT_EQ(spin->GetValue(), 0) << "the spin keeps its position";
    }
    // The spin ended on r2 of customer B, so typing the number of r1 must bring customer A back,
    // with both of that customer's invoices in the list.
    verlassen(*v, IDC_RV_NUMMER, nummerVon(r1).c_str());
    KV_EXPECT_EQ_SOON(v->m_Rechnung.ID, r1);
    KV_EXPECT_EQ_SOON(v->m_Adresse.ID, a);
    EXPECT_EQ(v->m_ListeRechnungen.GetCount(), 2);
}

// "Monitor": a range of one day or an empty "bis" prints the current invoice as "Rechnung" and
// its number; a longer range prints every invoice dated within it into one document.
TEST_F(RechnungViewRoute, PrintingOneInvoiceOrADateRange)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A"), b = adresse("Kunde B");
    // Net 2 x 50 + 1 x 30 = 130,00, 19 % VAT 24,70, total 154,70; these are the amounts looked for
    // in the single print.
    const unsigned r1 = rechnung(a, 20260301, 19, {{"Beratung", 2, 50}, {"Fahrt", 1, 30}});
    // Net 3 x 10 = 30,00 plus 7 % VAT 2,10 gives the 32,10 expected in the range print.
    const unsigned r2 = rechnung(b, 20260305, 7, {{"Buch", 3, 10}});
    // Dated one day after the longer range ends, so its line must be missing from that document.
    rechnung(a, 20260401, 19, {{"Später", 1, 1}});
    suchen(a);
    ASSERT_TRUE(v->m_ListeRechnungen.SelectRowByID(r1));
    KV_ASSERT_EQ_SOON(v->m_Rechnung.ID, r1);
    const std::string n1 = nummerVon(r1), n2 = nummerVon(r2);
    // One print: the two dates typed, the expected file name, and texts that must or must not
    // occur in the document.
    struct Fall
    {
        const char* von;
        const char* bis;
        std::string datei;
        std::vector<std::string> enthalten;
        std::vector<std::string> nicht;
    };
    // Shared by the three cases that print the current invoice; they differ in the dates alone,
    // the last leaving both empty.
    const std::vector<std::string> einzeln = {"Rechnung Nr. " + n1, "Beratung", "Fahrt", "130,00", "24,70",
                                              "154,70", "Kunde A"};
    const Fall faelle[] = {
        {"01.03.2026", "01.03.2026", "Rechnung" + n1 + ".pdf", einzeln, {"Buch"}},
        {"01.03.2026", "", "Rechnung" + n1 + ".pdf", einzeln, {"Buch"}},
        {"", "", "Rechnung" + n1 + ".pdf", einzeln, {"Buch"}},
        {"01.03.2026", "31.03.2026", "Rechnungen vom 01.03.2026 bis 31.03.2026.pdf",
         {"Rechnung Nr. " + n1, "Rechnung Nr. " + n2, "Beratung", "Buch", "Kunde B", "MwSt. 7 %", "32,10"},
         {"Später"}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.datei);
        v->SetDlgItemText(IDC_RV_VON, f.von);
        v->SetDlgItemText(IDC_RV_BIS, f.bis);
        m_desktop.opened.clear();
        ASSERT_TRUE(v->GetDlgItem(IDC_RV_MONITOR)->IsWindowEnabled());
        TestScript::Click(*v, IDC_RV_MONITOR);
        // Exactly one document, also for the range that covers two invoices.
        ASSERT_EQ(m_desktop.opened.size(), 1u);
        EXPECT_EQ(std::filesystem::path(m_desktop.opened[0]).filename(), f.datei);
        // The quotes keep a file name with spaces in one piece for the shell, and "-" sends the
        // text to standard output.
        const std::string pdf = kvtest::runCommand("pdftotext -layout '" + m_desktop.opened[0] + "' - 2>/dev/null");
        for (const std::string& t : f.enthalten)
            EXPECT_NE(pdf.find(t), std::string::npos) << t << "\n" << pdf;
        for (const std::string& t : f.nicht)
            EXPECT_EQ(pdf.find(t), std::string::npos) << t << "\n" << pdf;
    }
}

// "Artikelstamm...": the catalogue opens on an empty table and closes with Enter or Escape;
// enlarging moves the links and grows the list; the place is kept for the next opening.
TEST_F(RechnungViewRoute, TheArticleCatalogueOpensFromTheView)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    for (int key : {VK_RETURN, VK_ESCAPE})
    {
        bool opened = false;
        TestScript::OnDialog<CArtikelSelectDlg>([&](CArtikelSelectDlg& d) {
            opened = true;
            EXPECT_EQ(d.m_Liste.GetCount(), 0);
            EXPECT_EQ(d.m_Liste.GetColumnCount(), 5);
            // With the focus in the list, the key has to close the dialog from there and not just
            // from a button.
            d.m_Liste.SetFocus();
            TestScript::PressKey(d, key);
        });
        TestScript::Click(*v, IDC_RV_ARTIKELSTAMM);
        EXPECT_TRUE(opened) << key;
    }

    CArtikel artikel;
    artikel.ArtNr = "N-1";
    artikel.Bezeichnung = "Kabel";
    // The two prices differ so that swapped columns show: column 3 holds Vk as 11,90 and column 4
    // Ek as 10,00.
    artikel.Vk = 11.9;
    artikel.Ek = 10;
    artikel.QuickInsert();
    // Filled by the first handler and compared by the second, so it lives outside both.
    CRect platz;
    TestScript::OnDialog<CArtikelSelectDlg>([&](CArtikelSelectDlg& d) {
        ASSERT_EQ(d.m_Liste.GetCount(), 1);
        EXPECT_EQ(d.m_Liste.GetItemText(0, 0), CString("N-1"));
        EXPECT_EQ(d.m_Liste.GetItemText(0, 3), CString("11,90"));
        EXPECT_EQ(d.m_Liste.GetItemText(0, 4), CString("10,00"));
        // Positions are relative to the dialog, so moving the window does not affect them and just
        // the change of size counts.
        auto rect = [&](int id) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            d.ScreenToClient(&r);
            return r;
        };
        // Measured before the window changes, as the base for the differences below.
        const CRect liste = rect(IDC_AS_LISTE), ok = rect(IDOK), abbrechen = rect(IDCANCEL);
        CRect w;
        d.GetWindowRect(&w);
        // Grows the window by 100 and 50. The list has to gain exactly that in width and height,
        // while the two links keep their distance to the right and bottom edges.
        d.MoveWindow(40, 30, w.Width() + 100, w.Height() + 50);
        KV_EXPECT_EQ_SOON(rect(IDC_AS_LISTE).Width(), liste.Width() + 100);
        KV_EXPECT_EQ_SOON(rect(IDC_AS_LISTE).Height(), liste.Height() + 50);
        for (const auto& [id, vorher] : {std::pair{IDOK, ok}, std::pair{IDCANCEL, abbrechen}})
        {
            KV_EXPECT_EQ_SOON(rect(id).left, vorher.left + 100) << id;
            KV_EXPECT_EQ_SOON(rect(id).top, vorher.top + 50) << id;
        }
        // Taken from the window just before closing, so the next opening is compared with the
        // place it really had.
        d.GetWindowRect(&platz);
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(*v, IDC_RV_ARTIKELSTAMM);
    TestScript::OnDialog<CArtikelSelectDlg>([&](CArtikelSelectDlg& d) {
        CRect w;
        d.GetWindowRect(&w);
        EXPECT_EQ(w, platz);
        TestScript::Click(d, IDCANCEL);
    });
    TestScript::Click(*v, IDC_RV_ARTIKELSTAMM);
}

// The supplier's file through "Importieren...": numbers read the German way, one article per
// number, titles only from line 2, rows without a number skipped and counted, umlauts of the
// Windows code page arriving as UTF-8.
TEST_F(RechnungViewRoute, TheArticleFileIsImportedByNumber)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    // Occurs in none of the files and carries an account that the files have no column for; both
    // have to outlast every import.
    CArtikel alt;
    alt.ArtNr = "ALT";
    alt.Bezeichnung = "Bleibt";
    alt.Erloeskonto = "8400";
    alt.QuickInsert();
    struct Fall
    {
        const char* name;
        std::string inhalt;
        const char* meldung;
        std::string artikel;
    };
    const Fall faelle[] = {
        {"numbers",
         std::string(kKopf) + kTitel + " A-1 ;Schraube;\"M6; verzinkt\";1.234,50;1.469,06;Stk;1.000;10;2\r\n",
         "Es wurden 1 Artikel importiert",
         "ALT/Bleibt//0.00/0.00//0/0|A-1/Schraube/M6; verzinkt/1234.50/1469.06/Stk/1000/10"},
        {"same number twice",
         std::string(kKopf) + kTitel + "B-2;Erst;;1,00;;;;;\nB-2;Zweit;;2,00;;;;;\n",
         "Es wurden 2 Artikel importiert",
         "ALT/Bleibt//0.00/0.00//0/0|B-2/Zweit//2.00/0.00//0/0"},
        {"titles in line 1", std::string(kTitel) + "C-3;Mutter;;1,00;;;;;\nC-4;Scheibe;;2,00;;;;;\n",
         "Es wurden 0 Artikel importiert.\n1 Zeilen ohne Artikelnummer wurden übersprungen.",
         "ALT/Bleibt//0.00/0.00//0/0"},
        {"empty numbers", std::string(kKopf) + kTitel + ";Ohne;;1,00;;;;;\nD-1;Mit;;;;;x;;\n  ;Leer;;;;;;;\n",
         "Es wurden 1 Artikel importiert.\n2 Zeilen ohne Artikelnummer wurden übersprungen.",
         "ALT/Bleibt//0.00/0.00//0/0|D-1/Mit//0.00/0.00//0/0"},
        {"a price that is no German number",
         std::string(kKopf) + kTitel + "D-1;Mit;;1,00;;;;;\nD-2;Ohne Preis;;kein Preis;;;;;\n",
         "Die Datei wurde nicht importiert; es wurde nichts geändert.\n\nZeile 4, Spalte 4: \"kein Preis\" ist "
         "kein Betrag der Form 1.234,56 oder -1.234,56.",
         "ALT/Bleibt//0.00/0.00//0/0"},
        {"code page", std::string(kKopf) + kTitel + "E-1;Gr\xF6\xDF" "e \xC4rmel;;;;St\xFC" "ck;;;\n",
         "Es wurden 1 Artikel importiert",
         "ALT/Bleibt//0.00/0.00//0/0|E-1/Größe Ärmel//0.00/0.00/Stück/0/0"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        // Each case starts with ALT alone, which is why every expected list begins with it.
        exec("DELETE FROM nartikel WHERE ArtNr<>'ALT'");
        importieren(*v, datei(f.inhalt), IDOK, f.meldung);
        EXPECT_EQ(artikel(), f.artikel);
        EXPECT_EQ(value("SELECT Erloeskonto FROM nartikel WHERE ArtNr='ALT'"), "8400");
    }
}

// The preview shows the raw text; Cancel there writes nothing; a file that cannot be read shows
// an empty preview and imports nothing; each row is counted in the status bar.
TEST_F(RechnungViewRoute, ThePreviewTheUnreadableFileAndTheProgress)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const std::string path =
        datei(std::string(kKopf) + kTitel + "A-1;Eins;;1,50;;;;;\nA-2;Zwei;;;;;;;\nA-3;Drei;;3,00;;;;;\n");
    importieren(*v, path, IDCANCEL, nullptr, [](CTableBrowserDlg& b) {
        // The heading and the titles are not counted as rows.
        ASSERT_EQ(b.m_Table.GetRowCount(), 3);
        // The comma is still there: the preview shows the text of the file and not a converted
        // number.
        EXPECT_EQ(b.m_Table.GetRow(0)->GetValue("Netto").GetText(), "1,50");
    });
    // Compared with 0 before the same file is imported for real further down.
    EXPECT_EQ(value("SELECT COUNT(*) FROM nartikel"), "0");

    // The preview is accepted here, so the import runs over no rows and still reports its result.
    importieren(*v, (m_dir / "fehlt.csv").string(), IDOK, "Es wurden 0 Artikel importiert",
                [](CTableBrowserDlg& b) { EXPECT_EQ(b.m_Table.GetRowCount(), 0); });
    EXPECT_EQ(value("SELECT COUNT(*) FROM nartikel"), "0");

    // Created after the first two imports, so it records the texts of the third alone.
    kvtest::StatusRecorder status(frame());
    importieren(*v, path, IDOK, "Es wurden 3 Artikel importiert");
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Importiere 1/3", "Importiere 2/3", "Importiere 3/3"}));
    // The empty price of A-2 is stored as 0.00; a NULL would be missing from the list.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(Ek ORDER BY ID) FROM nartikel"), "1.50,0.00,3.00");
}

// The connection drops while the second article is written: the first stays, the layer's
// message comes once, and the closing message names the one article written.
TEST_F(RechnungViewRoute, AConnectionLostDuringTheImportKeepsWhatWasWritten)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    CArtikel probe;
    const std::string path =
        datei(std::string(kKopf) + kTitel + "A-1;Eins;;1,00;;;;;\nA-2;Zwei;;2,00;;;;;\nA-3;Drei;;3,00;;;;;\n");
    // The server's ID of the connection the articles are written through; the killer needs it to
    // end that connection from outside.
    const unsigned long thread = mysql_thread_id(probe.GetDatabase()->GetMySQL());
    std::unique_ptr<kvtest::LockedStatementKiller> killer;
    kvtest::StatusRecorder status(frame());
    // The text for a row appears before the row is written, so at "Importiere 2/3" the first
    // article is stored and the second is not. The callback holds up the import until the lock is
    // in place.
    status.onText = [&](const std::string& t) {
        // Reading stays possible; the insert of the second row waits and is killed.
        if (t == "Importiere 2/3" && !killer)
        {
            // A READ lock lets queries on the table through but makes an INSERT wait, and the
            // filter on INFO picks out that waiting statement. The check for an existing killer
            // keeps the second import below, which shows the same text again, undisturbed.
            killer = std::make_unique<kvtest::LockedStatementKiller>(
                thread, "`" + databaseName() + "`.nartikel READ", "INFO LIKE 'INSERT%'");
            EXPECT_TRUE(killer->locked()) << killer->error();
        }
    };
    // Registered before the closing message that importieren() adds, in the order in which the two
    // appear.
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    const size_t vorher = TestScript::MessageBoxTexts().size();
    importieren(*v, path, IDOK, "Es wurden 1 Artikel importiert.\nDer Import wurde abgebrochen");
    ASSERT_TRUE(killer);
    // Waits for the helper to finish before its result is read and before the table is written
    // again.
    killer->join();
    EXPECT_TRUE(killer->killed());
    // Two more boxes: one for the lost connection and one at the end. A message for each remaining
    // row would raise the count.
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + 2);
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ArtNr ORDER BY ID) FROM nartikel"), "A-1");
    // The view works on the new connection.
    importieren(*v, path, IDOK, "Es wurden 3 Artikel importiert");
    // A-1 is written a second time but appears once, since articles are matched by number.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(ArtNr ORDER BY ID) FROM nartikel"), "A-1,A-2,A-3");
}

// A new or copied invoice while another desk holds the invoices longer than the server waits:
// the click tells the user that no invoice was made.
TEST_F(RechnungViewRoute, ANewOrCopiedInvoiceThatCannotBeNumberedSaysSo)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    const unsigned a = adresse("Kunde A");
    const unsigned id = rechnung(a, 20260301, 19, {{"Beratung", 2, 50}});
    suchen(a);
    ASSERT_EQ(v->m_Rechnung.ID, id);
    // Limits the wait for a row lock on the default connection to one second, so that the blocked
    // clicks fail quickly.
    ASSERT_EQ(mysql_query(GetDefaultDatabase()->GetMySQL(), "SET SESSION innodb_lock_wait_timeout=1"), 0);
    const struct
    {
        int link;
        const char* meldung;
    } cases[] = {{IDC_RV_RECHNUNG_NEU, "Die neue Rechnung konnte nicht angelegt werden."},
                 {IDC_RV_RECHNUNG_KOPIEREN, "Die Rechnung konnte nicht kopiert werden."}};
    for (const auto& c : cases)
    {
        KV_ASSERT_SOON(v->GetDlgItem(c.link)->IsWindowEnabled()) << c.meldung;
        exec("START TRANSACTION");
        // Locks the invoice rows until the transaction ends; a non-empty answer proves that there
        // was a row to lock.
        ASSERT_NE(value("SELECT ID FROM rechnungen FOR UPDATE"), "");
        TestScript::OnMessageBox(IDOK, c.meldung);
        TestScript::Click(*v, c.link);
        // Releases the rows, so the next case begins without a lock left over from this one.
        exec("ROLLBACK");
        EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungen"), "1") << c.meldung;
        // The count stays at the one original line, so a failed copy leaves no lines behind.
        EXPECT_EQ(value("SELECT COUNT(*) FROM rechnungspositionen"), "1") << c.meldung;
        EXPECT_EQ(v->m_ListeRechnungen.GetCount(), 1) << c.meldung;
    }
}

// "Briefpapier" prints the invoice on the company's letter paper; unticked it prints on white.
TEST_F(RechnungViewRoute, TheLetterPaperBoxPrintsTheInvoiceOnTheLetterPaper)
{
    CRechnungView* v = openAlterDialog();
    ASSERT_NE(v, nullptr);
    kvtest::rotesBriefpapier();
    const unsigned a = adresse("Kunde Brief");
    rechnung(a, 20260301, 19, {{"Beratung", 2, 50}});
    suchen(a);
    KV_ASSERT_SOON(v->GetDlgItem(IDC_RV_MONITOR)->IsWindowEnabled());
    for (bool briefpapier : {true, false})
    {
        // Clicks only if the box differs from the wanted state, so the test does not depend on how
        // the box is set at first.
        if ((v->IsDlgButtonChecked(IDC_RV_BRIEFPAPIER) != 0) != briefpapier)
            TestScript::Click(*v, IDC_RV_BRIEFPAPIER);
        KV_ASSERT_EQ_SOON(v->IsDlgButtonChecked(IDC_RV_BRIEFPAPIER) != 0, briefpapier);
        m_desktop.opened.clear();
        TestScript::Click(*v, IDC_RV_MONITOR);
        KV_ASSERT_EQ_SOON(m_desktop.opened.size(), 1u);
        // Looks at one point near a corner of page 1, where the colour comes from the paper and
        // not from the invoice's text.
        const kvtest::Rgb ecke = kvtest::PdfPicture(m_desktop.opened[0], 1).at(10, 10);
        // The letter paper set up above shows there as about 200, 40, 40; without it the point has
        // to be white.
        EXPECT_TRUE(briefpapier ? kvtest::Near(ecke, 200, 40, 40) : kvtest::Near(ecke, 255, 255, 255))
            << (briefpapier ? "with" : "without") << " letter paper: " << int(ecke.r) << "," << int(ecke.g) << ","
            << int(ecke.b);
    }
}
