// The trade road a new firm walks on its first day, all through the screen from the main
// window's menu: order a new article from a supplier, receive it, take a customer's order,
// deliver, invoice with VAT, print the invoice, and watch the stock go down.
#include "platform/afxbase/Resource.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Toolkit.h"
#include "family/kvhandel/records/ALR.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "shell/AdresseSuchen.h"
#include "shell/AdminDlgRes.h"
#include "shell/MainFrameRes.h"
#include "app/tests/HandelRouteFixture.h"
#include "testsupport/DesktopOpenRecorder.h"
#include "testsupport/ListRow.h"
#include "trade/ArtikelEditDlg.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/FakturierungView.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/resource.h"

#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <filesystem>
#include <functional>
#include <string>

using kvafx::TestScript;

namespace
{
wxListCtrl* liste(CWnd& w)
{
    return dynamic_cast<wxListCtrl*>(w.GetWx());
}

class HandelHauptwegRoute : public kvtest::HandelRoute
{
  protected:
    // The address search of the screen's icon: the name typed, the one address found taken.
    static void adresseWaehlen(CFakturierungView& v, const char* name)
    {
        TestScript::OnDialog<CAdresseSuchen>([name](CAdresseSuchen& s) {
            TestScript::Type(s, IDC_ADR_SUCHBEGRIFF, name);
            KV_ASSERT_EQ_SOON(liste(*s.GetDlgItem(IDC_ADR_LISTE))->GetItemCount(), 1) << name;
            TestScript::Click(s, IDOK);
        });
        TestScript::Click(v, IDC_FAKT_SUCHEN);
        KV_EXPECT_EQ_SOON(v.m_Adresse.FirmenName, std::string(name));
    }
    // The document kind chosen in its box, then a new document of it for the shown address.
    static void neuerBeleg(CFakturierungView& v, int art)
    {
        static constexpr const char* arten[8] = {"Auftrag",      "Lieferschein", "Rechnung",   "Bestellung",
                                                 "Wareneingang", "Auswahl",      "Kollektion", "Gutschrift"};
        TestScript::Type(v, IDC_FAKT_ART, arten[art]);
        KV_ASSERT_EQ_SOON(v.m_nArt, art);
        const int vorher = v.m_ListeALR.GetCount();
        TestScript::Click(v, IDC_FAKT_BELEG_NEU);
        KV_ASSERT_EQ_SOON(v.m_ListeALR.GetCount(), vorher + 1) << arten[art];
        KV_ASSERT_SOON(v.GetDlgItem(IDC_FAKT_POS_NEU)->IsWindowEnabled()) << arten[art];
    }
    // The stock as the overview of "Warenbestand..." lists it, one row per item.
    static int bestand(CFakturierungView& v)
    {
        int zeilen = -1;
        TestScript::OnDialog<CWarenbestandEditDlg>([&zeilen](CWarenbestandEditDlg& d) {
            EXPECT_EQ(d.GetWindowText(), CString("Warenbestand"));
            zeilen = d.m_ListeWare.GetCount();
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(v, IDC_FAKT_WARENBESTAND);
        return zeilen;
    }
    // The stock dialog a new position opens: the items listed for the first open position are
    // chosen, booked with the link `uebernehmen` names (`n` of them go onto the document), and
    // kept.
    void buchen(CFakturierungView& v, const char* titel, const std::string& uebernehmen, int type, int n)
    {
        bool offen = false;
        TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
            offen = true;
            EXPECT_EQ(d.GetWindowText(), CString(titel));
            EXPECT_EQ(TestScript::Text(d, IDC_WB_UEBERNEHMEN), CString(uebernehmen.c_str()));
            KV_ASSERT_SOON(d.m_ListeOffen.GetCount() >= 1) << titel << ": the article is open";
            KV_ASSERT_SOON(d.m_ListeWare.GetCount() >= n && d.m_ListeWare.IsWindowEnabled()) << titel;
            // The first item clicked, the others added with Shift and the arrow key.
            wxListCtrl* l = liste(d.m_ListeWare);
            kvtest::clickListRow(l, 0);
            KV_ASSERT_SOON(l->GetItemState(0, wxLIST_STATE_SELECTED) != 0) << titel;
            for (int i = 1; i < n; ++i)
            {
                std::string error;
                EXPECT_TRUE(kvafx::screen::PressKeysym(l, 0xff54, wxMOD_SHIFT, error)) << error;
            }
            KV_ASSERT_EQ_SOON(int(l->GetSelectedItemCount()), n) << titel;
            KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled()) << titel;
            TestScript::Click(d, IDC_WB_UEBERNEHMEN);
            KV_ASSERT_EQ_SOON(links(type), std::to_string(n)) << titel;
            KV_ASSERT_EQ_SOON(TestScript::Text(d, IDOK), CString("S&peichern")) << titel;
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(v, IDC_FAKT_POS_NEU);
        EXPECT_TRUE(offen) << titel;
    }
    // A label of the dialog: a shown static text that ends left of the control, on its line.
    static wxWindow* labelLeftOf(CWnd& d, int id)
    {
        const wxRect feld = d.GetDlgItem(id)->GetWx()->GetRect();
        wxWindow* best = nullptr;
        for (wxWindow* w : d.GetWx()->GetChildren())
        {
            const wxRect r = w->GetRect();
            if (!dynamic_cast<wxStaticText*>(w) || !w->IsShown() || r.GetRight() >= feld.x ||
                r.GetBottom() < feld.y || r.y > feld.GetBottom())
                continue;
            if (!best || r.x > best->GetRect().x)
                best = w;
        }
        return best;
    }
    std::string links(int type)
    {
        return value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=" + std::to_string(type));
    }
    kvtest::DesktopOpenRecorder m_desktop;
};
} // namespace

TEST_F(HandelHauptwegRoute, ANewArticleIsReceivedDeliveredInvoicedWithVatAndLeavesTheStock)
{
    ASSERT_TRUE(startAsFirstAdministrator());
    ASSERT_NE(frame(), nullptr);
    adresse("Leuchten Lorenz");
    adresse("Kessel Druck");
    sendCommand(ID_FAKTURIERUNG);
    CFakturierungView* view = nullptr;
    KV_ASSERT_SOON((view = moduleView<CFakturierungView>(m_app->m_pRechnungTemplate)) != nullptr);
    CFakturierungView& v = *view;
    KV_ASSERT_SOON(v.IsWindowVisible());

    // A purchase order to the supplier: the article is new, made in the article list.
    adresseWaehlen(v, "Leuchten Lorenz");
    neuerBeleg(v, ALR_BESTELLUNG);
    TestScript::OnDialog<CArtikelListeDlg>([](CArtikelListeDlg& l) {
        TestScript::OnDialog<CArtikelEditDlg>([](CArtikelEditDlg& d) {
            TestScript::Type(d, IDC_AE_REFERENZ, "TL-1");
            TestScript::Type(d, IDC_AE_BEZEICHNUNG, "Tischleuchte");
            TestScript::Type(d, IDC_AE_EINZELPREIS, "100,00");
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(l, IDC_AL_NEU);
        KV_ASSERT_SOON(l.GetDlgItem(IDC_AL_UEBERNEHMEN)->IsWindowEnabled()) << "the new article is chosen";
        // Taken over, it becomes the order's position.
        TestScript::OnDialog<CArtikelEditDlg>([](CArtikelEditDlg& d) {
            EXPECT_EQ(d.GetWindowText(), CString("Bestellungsposition bearbeiten"));
            EXPECT_EQ(TestScript::Text(d, IDC_AE_REFERENZ), CString("TL-1"));
            TestScript::Type(d, IDC_AE_MENGE, "3");
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(l, IDC_AL_UEBERNEHMEN);
    });
    TestScript::Click(v, IDC_FAKT_POS_NEU);
    KV_ASSERT_EQ_SOON(links(ALR_BESTELLUNG), "3");
    EXPECT_EQ(bestand(v), 0) << "ordered goods are not in stock yet";

    // Goods received against the supplier's invoice RE-77: the stock dialog shows the new
    // article as open, and its goods-in date field says what it is.
    neuerBeleg(v, ALR_KREDITOR);
    TestScript::Type(v, IDC_FAKT_RECHNUNGSNUMMER, "RE-77");
    TestScript::PressKey(v, VK_TAB);
    KV_ASSERT_EQ_SOON(value("SELECT Rechnungsnummer FROM kreditor"), "RE-77");
    TestScript::OnDialog<CWarenbestandEditDlg>([](CWarenbestandEditDlg& d) {
        wxWindow* label = labelLeftOf(d, IDC_WB_EINGANG);
        ASSERT_NE(label, nullptr) << "the goods-in date has a label";
        EXPECT_EQ(label->GetLabel(), "Wareneingang");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(v, IDC_FAKT_POS_NEU);
    buchen(v, "Wareneingang verbuchen", "In Rechnung RE-77 übernehmen", ALR_KREDITOR, 3);
    EXPECT_EQ(links(ALR_KREDITOR), "3");
    KV_EXPECT_EQ_SOON(v.m_ListePos.GetCount(), 1) << "the received article is the document's position";
    EXPECT_EQ(bestand(v), 3);

    // The customer orders two, gets them delivered and invoiced.
    adresseWaehlen(v, "Kessel Druck");
    neuerBeleg(v, ALR_AUFTRAG);
    TestScript::OnDialog<CArtikelListeDlg>([](CArtikelListeDlg& l) {
        TestScript::Type(l, IDC_AL_SUCHEN, "TL");
        KV_ASSERT_SOON(l.GetDlgItem(IDC_AL_UEBERNEHMEN)->IsWindowEnabled()) << "the search chooses the article";
        TestScript::Click(l, IDC_AL_UEBERNEHMEN);
    });
    TestScript::OnDialog<CArtikelEditDlg>([](CArtikelEditDlg& d) {
        EXPECT_EQ(d.GetWindowText(), CString("Auftragsposition bearbeiten"));
        TestScript::Type(d, IDC_AE_MENGE, "2");
        TestScript::Click(d, IDOK);
    });
    TestScript::Click(v, IDC_FAKT_POS_NEU);
    KV_ASSERT_EQ_SOON(value("SELECT CONCAT(Referenz1,'/',ROUND(Menge)) FROM auftragsposition"), "TL-1/2");

    neuerBeleg(v, ALR_LIEFERSCHEIN);
    const std::string lieferschein = std::to_string(v.m_nNummer);
    buchen(v, "Warenausgang verbuchen", "In Lieferschein " + lieferschein + " übernehmen", ALR_LIEFERSCHEIN, 2);
    EXPECT_EQ(links(ALR_LIEFERSCHEIN), "2");
    EXPECT_EQ(bestand(v), 1) << "the delivered items left the stock";

    neuerBeleg(v, ALR_RECHNUNG);
    const std::string rechnung = std::to_string(v.m_nNummer);
    buchen(v, "Ausgelieferte Ware verbuchen", "In Rechnung " + rechnung + " übernehmen", ALR_RECHNUNG, 2);
    EXPECT_EQ(links(ALR_RECHNUNG), "2");
    KV_ASSERT_EQ_SOON(v.m_ListePos.GetCount(), 1);

    // The invoice as PDF: its line, net, VAT and gross.
    KV_ASSERT_SOON(v.GetDlgItem(IDC_FAKT_MONITOR)->IsWindowEnabled());
    TestScript::Click(v, IDC_FAKT_MONITOR);
    KV_ASSERT_EQ_SOON(m_desktop.opened.size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_desktop.opened[0]).filename(), "Rechnung.pdf");
    const std::string text = kvtest::runCommand("pdftotext -layout '" + m_desktop.opened[0] + "' - 2>/dev/null");
    for (const char* want : {"Kessel Druck", "TL-1", "Tischleuchte", "200,00", "Netto", "MwSt. 19 %", "38,00",
                             "Brutto", "238,00"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
    EXPECT_NE(text.find(rechnung), std::string::npos) << text;
    EXPECT_EQ(bestand(v), 1) << "invoicing takes nothing more from the stock";
}
