// The goods history reached from the invoicing screen: looking an item up by its serial number,
// its documents in the order of its history, and the printouts.
#include "core/Global.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "family/kvhandel/records/Rechnung.h"
#include "family/kvimmoass/records/Adresse.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/TempPath.h"
#include "trade/FakturierungView.h"
#include "trade/WarenHistorieDlg.h"
#include "trade/WarenHistorieRes.h"
#include "trade/WarenMitSeriennummerDlg.h"
#include "trade/resource.h"

#include <wx/image.h>

#include <filesystem>
#include <functional>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
unsigned adresse(const char* name)
{
    CAdresse a;
    a.FirmenName = name;
    a.Suchbegriff = name;
    a.QuickInsert();
    return a.ID;
}

// The anonymous namespace keeps this apart from the function of the same name in the conversion
// test.
unsigned ware(const char* referenz, const char* seriennummer)
{
    CWare w;
    w.Referenz1 = referenz;
    w.Bezeichnung = std::string("Gerät ") + referenz;
    w.Text = "mit Netzteil";
    w.Seriennummer = seriennummer;
    w.QuickInsert();
    return w.ID;
}

// A document of the kind for the address, dated yyyy-mm-dd.
template <typename Doc> Doc beleg(unsigned idAdr, const char* datum, int subType = 100)
{
    Doc d;
    // The qualified call runs the base class's Add whatever the document class declares itself.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_NE(d.CALR::Add(idAdr, 1, subType), 0u);
    // Set after Add and saved again, so that the history shows a fixed date for the document.
    d.Datum.SetDatumByJJJJMMTT(datum);
    d.Save();
    return d;
}

// Starts the application up to the invoicing screen and opens the goods history from there.
// Printouts are not shown: the recorder collects the paths the desktop would open, and the tests
// read those PDF files.
class WarenHistorieRoute : public KorvdeskApp
{
  protected:
    CFakturierungView* open()
    {
        if (!startAsFirstAdministrator() || !frame())
            return nullptr;
        sendCommand(ID_FAKTURIERUNG);
        CFakturierungView* v = nullptr;
        // The view appears some time after the command. If it does not come in time, v is still
        // null, and the callers assert on that.
        kvtest::waitFor([&] { return (v = moduleView<CFakturierungView>(m_app->m_pRechnungTemplate)) != nullptr; });
        return v;
    }
    // Opens the goods history from the screen; the action drives it and must close it.
    void historie(CFakturierungView& v, std::function<void(CWarenHistorieDlg&)> action)
    {
        bool opened = false;
        TestScript::OnDialog<CWarenHistorieDlg>([&](CWarenHistorieDlg& d) {
            opened = true;
            EXPECT_EQ(d.GetWindowText(), CString("Warenhistorie"));
            // The dialog has to be still open when the action returns, as the lines below give the
            // focus to the button and close it.
            action(d);
            // "Schließen" closes only with the focus on it, as a mouse click gives it.
            TestScript::Focus(d, IDOK);
            TestScript::Click(d, IDOK);
        });
        ASSERT_TRUE(v.GetDlgItem(IDC_FAKT_WARENHISTORIE)->IsWindowEnabled());
        TestScript::Click(v, IDC_FAKT_WARENHISTORIE);
        KV_EXPECT_SOON(opened);
    }
    static void nachschlagen(CWarenHistorieDlg& d, const char* nummer)
    {
        // Enter after the number moves on, and leaving the field looks the number up.
        TestScript::Type(d, IDC_WH_SERIENNUMMER, nummer);
        // Enter alone does not search; it takes the focus out of the field, and that starts the
        // lookup.
        TestScript::PressKey(d, VK_RETURN);
        // The lookup counts as done once the field has lost the focus; having no focused window at
        // all is accepted too.
        KV_ASSERT_SOON(!CWnd::GetFocus() || CWnd::GetFocus()->GetDlgCtrlID() != IDC_WH_SERIENNUMMER) << nummer;
    }
    // One entry per row with kind, number, date and name, in the order shown, so one comparison
    // covers both content and sorting.
    static std::vector<std::vector<std::string>> zeilen(CWarenHistorieDlg& d)
    {
        std::vector<std::vector<std::string>> z;
        for (int i = 0; i < d.m_Liste.GetItemCount(); ++i)
            z.push_back({d.m_Liste.GetItemText(i, 0).str(), d.m_Liste.GetItemText(i, 1).str(),
                         d.m_Liste.GetItemText(i, 2).str(), d.m_Liste.GetItemText(i, 3).str()});
        return z;
    }
    static void auswaehlen(CWarenHistorieDlg& d, int zeile)
    {
        d.m_Liste.SetItemState(zeile, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The print button follows the selection with a delay, so clicking it at once could have
        // no effect.
        KV_ASSERT_SOON(d.GetDlgItem(IDC_WH_MONITOR_BELEG)->IsWindowEnabled()) << zeile;
    }
    kvtest::DesktopOpenRecorder m_desktop;
    // A short name for the recorder's list. It refers into m_desktop, which therefore has to be
    // declared before it.
    std::vector<std::string>& m_opened = m_desktop.opened;
};
} // namespace

TEST_F(WarenHistorieRoute, AnItemShowsItsDocumentsInTheOrderOfItsHistoryAndPrintsThem)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned kunde = adresse("Kunde Brandt");
    const unsigned lieferant = adresse("Lieferant Obermeyer");
    const unsigned id = ware("GH-1", "SN'%_1");
    ware("GH-2", "SN1");

    auto bestellung = beleg<CBestellung>(lieferant, "2024-01-05");
    auto kreditor = beleg<CKreditor>(lieferant, "2024-01-10");
    // A goods receipt is listed under the supplier's invoice number, not under its own number as
    // the other documents are.
    kreditor.Rechnungsnummer = "L-778";
    kreditor.Save();
    auto auftrag = beleg<CAuftrag>(kunde, "2024-02-01");
    // Subtype 1 is listed as "Auswahllieferschein", subtype 0 in the next line as "Lieferschein".
    auto auswahl = beleg<CLieferschein>(kunde, "2024-02-03", 1);
    auto lieferschein = beleg<CLieferschein>(kunde, "2024-02-10", 0);
    auto rechnung = beleg<CRechnung>(kunde, "2024-02-15");
    CWarengeschichte g;
    // Eight links lead to seven rows: the order is linked twice, as a document and through its
    // position, but must appear once. The note for selection is linked twice as well and does
    // appear twice, going out and coming back.
    for (const auto& [type, parent] : std::initializer_list<std::pair<int, unsigned>>{
             {ALR_BESTELLUNG, bestellung.ID},
             {ALR_KREDITOR, kreditor.ID},
             {ALR_AUFTRAG, auftrag.ID},
             {WG_AUFTRAGSPOSITION, auftrag.ID},
             {5, auswahl.ID},
             {WG_ZURUECK_AUSWAHL, auswahl.ID},
             {ALR_LIEFERSCHEIN, lieferschein.ID},
             {ALR_RECHNUNG, rechnung.ID}})
        ASSERT_NE(g.Link(type, parent, id), 0u) << type;
    g.ClearUndoList();
    // The return carries the day it came back, not the note's date.
    ASSERT_TRUE(value("SELECT COUNT(*) FROM warengeschichte") == "8");
    // The return's row is expected under 07.02.2024 although the note itself is dated 03.02.2024;
    // that places it between the note and the delivery of 10.02.2024.
    exec("UPDATE warengeschichte SET Datum='2024-02-07' WHERE ALRType=13");

    const auto nr = [](const CALR& d) { return std::to_string(d.Nummer.Long()); };
    const std::vector<std::vector<std::string>> want = {
        {"Bestellung", nr(bestellung), "05.01.2024", "Lieferant Obermeyer"},
        {"Wareneingang", "L-778", "10.01.2024", "Lieferant Obermeyer"},
        {"Auftrag", nr(auftrag), "01.02.2024", "Kunde Brandt"},
        {"Auswahllieferschein", nr(auswahl), "03.02.2024", "Kunde Brandt"},
        {"Von Auswahl zurück", nr(auswahl), "07.02.2024", "Kunde Brandt"},
        {"Lieferschein", nr(lieferschein), "10.02.2024", "Kunde Brandt"},
        {"Rechnung", nr(rechnung), "15.02.2024", "Kunde Brandt"}};

    historie(*v, [&](CWarenHistorieDlg& d) {
        // There is no history to print until an item has been found.
        EXPECT_FALSE(d.GetDlgItem(IDC_WH_MONITOR_HISTORIE)->IsWindowEnabled());
        // Quotes, '%' and '_' in the number match only themselves.
        nachschlagen(d, "SN'%_1");
        EXPECT_EQ(d.m_Ware.ID, int(id));
        EXPECT_EQ(TestScript::Text(d, IDC_WH_REFERENZ), CString("GH-1"));
        EXPECT_EQ(TestScript::Text(d, IDC_WH_BEZEICHNUNG), CString("Gerät GH-1"));
        EXPECT_EQ(TestScript::Text(d, IDC_WH_TEXT), CString("mit Netzteil"));
        EXPECT_EQ(zeilen(d), want);
        EXPECT_TRUE(d.GetDlgItem(IDC_WH_MONITOR_HISTORIE)->IsWindowEnabled());
        // The item is found, but no row is selected, so there is no single document to print yet.
        EXPECT_FALSE(d.GetDlgItem(IDC_WH_MONITOR_BELEG)->IsWindowEnabled());

        // Each row prints its own document under its kind's name; a return prints nothing.
        for (const auto& [zeile, datei, text] :
             {std::tuple{0, "Bestellung.pdf", nr(bestellung)}, std::tuple{3, "Auswahllieferschein.pdf", nr(auswahl)},
              std::tuple{6, "Rechnung.pdf", nr(rechnung)}, std::tuple{4, "", std::string()}})
        {
            // Emptied before each click, so that one recorded path can only come from this row.
            m_opened.clear();
            auswaehlen(d, zeile);
            ASSERT_TRUE(d.GetDlgItem(IDC_WH_MONITOR_BELEG)->IsWindowEnabled()) << zeile;
            TestScript::Click(d, IDC_WH_MONITOR_BELEG);
            // An empty file name marks the row that must print nothing. Its button is enabled all
            // the same, so the click itself has to be without effect.
            if (!*datei)
            {
                // A return row must not print a document.
                kvtest::pumpEvents(kvtest::kQuietInterval);
                EXPECT_TRUE(m_opened.empty()) << zeile;
                continue;
            }
            // The PDF is handed to the desktop some time after the click, hence the wait.
            KV_ASSERT_EQ_SOON(m_opened.size(), 1u) << zeile;
            EXPECT_EQ(std::filesystem::path(m_opened[0]).filename(), datei);
            const std::string pdf = kvtest::PdfText(m_opened[0]);
            EXPECT_NE(pdf.find(text), std::string::npos) << datei << "\n" << pdf;
        }

        m_opened.clear();
        TestScript::Click(d, IDC_WH_MONITOR_HISTORIE);
        KV_ASSERT_EQ_SOON(m_opened.size(), 1u);
        EXPECT_EQ(std::filesystem::path(m_opened[0]).filename(), "Warenhistorie.pdf");
        const std::string pdf = kvtest::PdfText(m_opened[0]);
        for (const char* s : {"GH-1", "Auswahllieferschein", "Von Auswahl zurück", "L-778", "Lieferant Obermeyer"})
            EXPECT_NE(pdf.find(s), std::string::npos) << s << "\n" << pdf;

        // A number no item carries empties everything, the typed number too.
        nachschlagen(d, "SN_1");
        // The lookup before this one had found GH-1, so this also shows that old data does not
        // stay on the screen.
        EXPECT_EQ(d.m_Ware.ID, 0);
        EXPECT_EQ(TestScript::Text(d, IDC_WH_SERIENNUMMER), CString(""));
        EXPECT_EQ(TestScript::Text(d, IDC_WH_REFERENZ), CString(""));
        EXPECT_EQ(d.m_Liste.GetItemCount(), 0);
        EXPECT_FALSE(d.GetDlgItem(IDC_WH_MONITOR_HISTORIE)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(IDC_WH_MONITOR_BELEG)->IsWindowEnabled());
    });
    // Looking up and printing must leave the eight links as they were.
    EXPECT_EQ(value("SELECT COUNT(*) FROM warengeschichte"), "8") << "the history only reads";
}

TEST_F(WarenHistorieRoute, SeveralItemsWithTheNumberLetTheUserPickOne)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    ware("GH-A", "DOPPELT");
    const unsigned b = ware("GH-B", "DOPPELT");
    ware("GH-C", "DOPPELT");
    historie(*v, [&](CWarenHistorieDlg& d) {
        bool picked = false;
        TestScript::OnDialog<CWarenMitSeriennummerDlg>([&](CWarenMitSeriennummerDlg& p) {
            picked = true;
            EXPECT_EQ(p.m_Liste.GetItemCount(), 3);
            // Row 1 is the second of the three items, GH-B; taking the first or last one by
            // default would be noticed.
            p.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
            KV_ASSERT_SOON(p.GetDlgItem(IDOK)->IsWindowEnabled());
            TestScript::Click(p, IDOK);
        });
        nachschlagen(d, "DOPPELT");
        EXPECT_TRUE(picked);
        EXPECT_EQ(d.m_Ware.ID, int(b));
        EXPECT_EQ(TestScript::Text(d, IDC_WH_REFERENZ), CString("GH-B"));
        // The item was added without any link, so the list stays empty although the item itself is
        // shown.
        EXPECT_EQ(d.m_Liste.GetItemCount(), 0) << "an item never booked has no history";
    });
}

TEST_F(WarenHistorieRoute, OneItemWithTheNumberIsShownAtOnceAndNoneShowsNothing)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned einzeln = ware("GH-E", "EINZELN");
    // "EINZELN" is also the beginning of this number. A search by prefix would find two items and
    // bring up the picker.
    ware("GH-F", "EINZELN-2");
    // No picker is scripted: one coming up would fail the test.
    const struct
    {
        const char* nummer;
        unsigned id;
        const char* referenz;
    } faelle[] = {{"EINZELN", einzeln, "GH-E"}, {"KEINE", 0, ""}, {"EINZELN-", 0, ""}};
    // The lookups follow each other in one dialog: the hit comes first, so the two misses also
    // have to clear what it showed. "EINZELN-" is only the beginning of a number and counts as a
    // miss.
    historie(*v, [&](CWarenHistorieDlg& d) {
        for (const auto& f : faelle)
        {
            nachschlagen(d, f.nummer);
            EXPECT_EQ(d.m_Ware.ID, f.id) << f.nummer;
            EXPECT_EQ(TestScript::Text(d, IDC_WH_REFERENZ), CString(f.referenz)) << f.nummer;
            EXPECT_EQ(d.GetDlgItem(IDC_WH_MONITOR_HISTORIE)->IsWindowEnabled(), f.id != 0) << f.nummer;
        }
    });
}

TEST_F(WarenHistorieRoute, TheTickedLetterPaperBoxPrintsTheDocumentAndTheHistoryOnIt)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const std::string papier = (kvtest::uniqueTempDir("briefpapier") / "papier.png").string();
    {
        // The running application may have registered the PNG handler already. A newly added one
        // belongs to wxImage, so it is not deleted here.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        // A plain red sheet in roughly the proportions of A4 (56 / 40 = 1.4), so that any spot of
        // the page can tell whether the paper was printed.
        wxImage bild(40, 56);
        bild.SetRGB(wxRect(0, 0, 40, 56), 200, 40, 40);
        ASSERT_TRUE(bild.SaveFile(papier, wxBITMAP_TYPE_PNG));
    }
    CGlobal firma;
    // The letter paper is configured for both passes; only the box in the dialog decides whether
    // it is used.
    firma.Set("STAMMDATEN Briefpapier", papier);
    const unsigned kunde = adresse("Kunde Brandt");
    const unsigned id = ware("GH-1", "SN-P");
    auto rechnung = beleg<CRechnung>(kunde, "2024-02-15");
    CWarengeschichte g;
    ASSERT_NE(g.Link(ALR_RECHNUNG, rechnung.ID, id), 0u);
    g.ClearUndoList();
    // The first pass leaves the box alone and is the counter-check: the paper is set up but must
    // not appear. Each pass opens a new dialog, and the second expects a single click to tick the
    // box.
    for (bool briefpapier : {false, true})
        historie(*v, [&](CWarenHistorieDlg& d) {
            nachschlagen(d, "SN-P");
            ASSERT_EQ(d.m_Liste.GetItemCount(), 1);
            if (briefpapier)
                TestScript::Click(d, IDC_WH_BRIEFPAPIER);
            EXPECT_EQ(d.IsDlgButtonChecked(IDC_WH_BRIEFPAPIER) != 0, briefpapier);
            auswaehlen(d, 0);
            for (int monitor : {IDC_WH_MONITOR_BELEG, IDC_WH_MONITOR_HISTORIE})
            {
                m_opened.clear();
                TestScript::Click(d, monitor);
                KV_ASSERT_EQ_SOON(m_opened.size(), 1u) << monitor;
                // Samples one pixel near the top left corner of page 1: about 200, 40, 40 with the
                // paper, white without it. Near is used rather than an exact match of the colours.
                const kvtest::Rgb ecke = kvtest::PdfPicture(m_opened[0], 1).at(10, 10);
                EXPECT_TRUE(briefpapier ? kvtest::Near(ecke, 200, 40, 40) : kvtest::Near(ecke, 255, 255, 255))
                    << std::filesystem::path(m_opened[0]).filename() << (briefpapier ? " with" : " without")
                    << " letter paper";
            }
        });
}
