// The financing calculator as the user reaches it: Module, Immobilienassistent, a property,
// "Finanzierung". It covers the module area with the loan list and the input form side by
// side, stores the loan the form shows before it shows another, and gives the view back.
#include "core/Escape.h"
#include "immoass/calc/Darlehen.h"
#include "immoass/finance/VKosten.h"
#include "immoass/finance/Zinssatz.h"
#include "immoass/financing/FinancingRes.h"
#include "immoass/financing/HypoInputDlg.h"
#include "immoass/financing/HypoListDlg.h"
#include "immoass/financing/HypoRechnerDlg.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/view/ImmoassView.h"
#include "immoass/view/ImmoassViewRes.h"
#include "shell/MainFrameRes.h"
#include "shell/app/tests/KorvdeskAppFixture.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <string>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
// Opens the financing calculator from a selected property and follows it until the view returns.
// The fixture starts the program, asks for the tables the calculator reads, and offers helpers
// that insert properties and loans before the view is opened. The test's script runs while the
// calculator is open: it checks the window's place, the loan list and the form, then types an
// amount and switches loans. Stored amounts are read by SQL, so the checks do not depend on what
// the form displays.
class ImmoassViewRouteFinanzierung : public KorvdeskApp
{
  protected:
    void SetUp() override
    {
        KorvdeskApp::SetUp();
        // A skipped or failed base set-up does not end this method by itself; without this test
        // the program would be started regardless.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startAsFirstAdministrator());
        ASSERT_NE(frame(), nullptr);
        exec("SET SESSION sql_mode=''");
        CImmoBild bild;
        ASSERT_EQ(bild.Exists(1), 1);
        CEigenschaft eigenschaft;
        // Init names the table this object works on, so it comes before the two Exists calls.
        eigenschaft.Init("adreigenschaft");
        eigenschaft.Exists(1);
        eigenschaft.GetText().Exists(1);
        CDarlehen().Exists(1);
        CZinssatz().Exists(1);
        CTilgungssatz().Exists(1);
        CVKosten().Exists(1);
    }

    // Goes the user's way through the address module into the assistant. Null means the view did
    // not open, so callers assert the result.
    CImmoassView* oeffnen()
    {
        sendCommand(ID_ADRESSVERWALTUNG);
        sendCommand(ID_IMMOBILIENASSISTENT);
        kvtest::pumpEvents(50);
        return moduleView<CImmoassView>(m_app->m_pImmoassTemplate);
    }
    unsigned objekt(const char* bezeichnung)
    {
        CImmobilie i;
        i.Bezeichnung = bezeichnung;
        i.Einheit = "1";
        i.KpGrund = 20000;
        i.KpNeubau = 180000;
        return i.QuickInsert();
    }
    // Interest and repayment are the same for each loan; only bank, gross amount and disagio vary,
    // since the list's net amount depends on the last two.
    unsigned darlehen(unsigned idImmobilie, const char* bank, double brutto, double disagio)
    {
        CDarlehen d;
        d.IDImmobilie = int(idImmobilie);
        d.Kreditinstitut = bank;
        d.Brutto = brutto;
        d.DisagioProzent = disagio;
        d.NominalProzent = 4;
        d.TilgungProzent = 2;
        return d.QuickInsert();
    }
    // Reads the stored amount past the form and the list, as MySQL prints it: "65000.00" where the
    // dialogs show "65.000,00".
    std::string brutto(unsigned id) { return value(Format("SELECT Brutto FROM darlehen WHERE ID=%u", id)); }
    // Gives the record ID of the first selected row, or 0 when none is selected.
    static unsigned markiert(CListe& list)
    {
        const int row = list.GetFirstSelectedItem();
        return row < 0 ? 0 : list.GetRowID(row);
    }
    // The calculator's window as the user sees it, for a look at its layout.
    static void screenshot(CWnd& host, const char* file)
    {
        wxWindow* w = host.GetWx();
        // The picture is copied from the screen, so the window has to be in front and painted
        // before the copy.
        w->Raise();
        EXPECT_TRUE(kvtest::waitForPainted(w));
        const wxRect r = w->GetScreenRect();
        wxBitmap shot(r.width, r.height);
        {
            // The memory DC lives in its own block because the bitmap must be released from it
            // before it is converted and saved.
            wxMemoryDC mem(shot);
            wxScreenDC screen;
            mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        }
        std::filesystem::path out = std::filesystem::path(KV_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        EXPECT_TRUE(shot.ConvertToImage().SaveFile((out / file).string(), wxBITMAP_TYPE_PNG));
    }
};
} // namespace

TEST_F(ImmoassViewRouteFinanzierung, TheLinkOpensTheCalculatorOverTheModuleAreaAndComesBackToTheProperty)
{
    // A second property, so that finding the right one selected at the end is not just a matter of
    // a list with one row.
    objekt("Anderes");
    const unsigned id = objekt("Parkstraße");
    // Inserted in this order, the first loan gets the lower key and is expected as number 1.
    const unsigned erstes = darlehen(id, "Erste Bank", 60000, 2);
    const unsigned zweites = darlehen(id, "Zweite Bank", 30000, 0);
    CImmoassView* v = oeffnen();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->m_ListeImmobilien.SelectRowByID(id));
    kvtest::pumpEvents(5);
    ASSERT_TRUE(v->GetDlgItem(IDC_IA_FINANZIERUNG)->IsWindowEnabled()) << "one marked property";
    CFrameWnd* rahmen = v->GetParentFrame();
    ASSERT_NE(rahmen, nullptr);

    // Set by the script, to show that the calculator really opened; otherwise its checks could be
    // missed unnoticed.
    bool gesehen = false;
    TestScript::OnDialog(IDD_HYPO_RECHNER, [&](CDialog& d) {
        gesehen = true;
        auto& host = dynamic_cast<CHypoRechnerDlg&>(d);
        EXPECT_FALSE(rahmen->IsWindowVisible()) << "the module's frame is hidden while the calculator runs";
        ASSERT_NE(host.m_pImmobilie, nullptr);
        EXPECT_EQ(host.m_pImmobilie->ID, id);
        // Compares addresses: the list works on the view's own buyer record, not on a copy, so the
        // view must outlive the calculator.
        EXPECT_EQ(host.m_pListDlg->m_pErwerber, &v->m_Adresse) << "the list gets the view's buyer";

        EXPECT_FALSE(host.GetWx()->HasFlag(wxCAPTION)) << "a window without caption";
        // It covers the main window's client area; the panels sit side by side in it.
        CRect client;
        frame()->GetClientRect(&client);
        // GetWindowRect gives screen coordinates, so the client area is converted to them before
        // the two are compared.
        frame()->ClientToScreen(&client);
        CRect fenster;
        host.GetWindowRect(&fenster);
        EXPECT_EQ(fenster.TopLeft(), client.TopLeft());
        EXPECT_EQ(fenster.Width(), client.Width());
        CHypoListDlg& liste = *host.m_pListDlg;
        CHypoInputDlg& form = *host.m_pInputDlg;
        EXPECT_EQ(liste.GetWx()->GetPosition(), wxPoint(20, 60));
        EXPECT_EQ(form.GetWx()->GetPosition(), wxPoint(350, 60));
        EXPECT_TRUE(liste.IsWindowVisible());
        EXPECT_TRUE(form.IsWindowVisible());

        // The loans in key order, numbered as they load, with net and gross.
        ASSERT_EQ(liste.m_Liste.GetCount(), 2);
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 0), "1) Erste Bank");
        // Net is gross less the disagio: 60,000 - 2 % (1,200) = 58,800. The second loan has none,
        // so its net equals its gross.
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 1), "58.800,00");
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 2), "60.000,00");
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 0), "2) Zweite Bank");
        EXPECT_EQ(liste.m_Liste.GetCellText(1, 1), "30.000,00");
        EXPECT_EQ(markiert(liste.m_Liste), erstes);
        EXPECT_EQ(TestScript::Text(form, IDC_HI_TITEL), CString("Darlehen 1)"));
        EXPECT_EQ(TestScript::Text(form, IDC_HI_KREDITINSTITUT), CString("Erste Bank"));
        ASSERT_NE(form.m_pTilgDlg, nullptr) << "the annuity panel under the repayment kinds";
        EXPECT_EQ(form.m_pTilgDlg->GetWx()->GetPosition(), wxPoint(320, 75));
        screenshot(host, "finanzierungsrechner.png");

        // A typed amount still in its field is stored when another loan is selected.
        TestScript::Type(form, IDC_HI_BRUTTO, "65.000");
        // The focus is not moved out of the field first, so it is the change of selection that has
        // to store the amount. The old row is unselected before row 1 is marked, leaving one
        // selected loan.
        liste.m_Liste.UnselectAll();
        liste.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        kvtest::pumpEvents(5);
        EXPECT_EQ(brutto(erstes), "65000.00");
        EXPECT_EQ(markiert(liste.m_Liste), zweites);
        EXPECT_EQ(TestScript::Text(form, IDC_HI_TITEL), CString("Darlehen 2)"));
        EXPECT_EQ(TestScript::Text(form, IDC_HI_KREDITINSTITUT), CString("Zweite Bank"));
        EXPECT_EQ(TestScript::Text(form, IDC_HI_BRUTTO), CString("30.000,00"));
        EXPECT_EQ(liste.m_Liste.GetCellText(0, 2), "65.000,00") << "the list shows the stored amount";

        TestScript::Click(form, IDC_HI_SCHLIESSEN);
    });
    // The script above is registered before this click, and the locals it captures by reference
    // are still alive while it runs.
    TestScript::Click(*v, IDC_IA_FINANZIERUNG);
    kvtest::pumpEvents(5);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(rahmen->IsWindowVisible()) << "the frame shows again";
    EXPECT_EQ(markiert(v->m_ListeImmobilien), id) << "the property is selected again";
    // The second loan keeps its own amount: the typed 65,000 went to the loan the form showed at
    // the time, not to the one selected next.
    EXPECT_EQ(brutto(zweites), "30000.00");
}
