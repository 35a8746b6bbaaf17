// The conversion of a stock item, reached from the stock overview of the invoicing screen: the
// target choice, the booking made on opening, inputs from stock, outputs and their removal, and
// what OK and Cancel leave behind.
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"
#include "family/kvhandel/records/ALR.h"
#include "shell/MainFrameRes.h"
#include "app/tests/HandelRouteFixture.h"
#include "trade/ArtikelListeDlg.h"
#include "trade/FakturierungView.h"
#include "trade/WareUmbauDlg.h"
#include "trade/WareUmbauRes.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/resource.h"

#include <functional>

using kvafx::TestScript;

namespace
{
// Adds a catalogue article, which the target choice and the article list offer; it does not count
// as stock.
unsigned artikel(const char* referenz, const char* bezeichnung)
{
    COldArtikel a;
    a.Referenz1 = referenz;
    a.Bezeichnung = bezeichnung;
    a.QuickInsert();
    return a.ID;
}

// Adds a stock item. Its designation repeats the reference, which is why the dialog titles read
// "GH-1 Gerät GH-1".
unsigned ware(const char* referenz, const char* seriennummer)
{
    CWare w;
    w.Referenz1 = referenz;
    w.Bezeichnung = std::string("Gerät ") + referenz;
    w.Seriennummer = seriennummer;
    w.QuickInsert();
    return w.ID;
}

// Drives a chain of nested modal dialogs: stock overview, target choice, conversion, and from
// there the stock dialog or the article list again. Each level is scripted before the click that
// opens it, and each handler has to close its own dialog so that the level above can go on.
class WareUmbauRoute : public kvtest::HandelRoute
{
  protected:
    void SetUp() override
    {
        HandelRoute::SetUp();
        m_view = open();
        ASSERT_NE(m_view, nullptr);
        m_quelle = ware("GH-1", "Q-1");
        m_lager = ware("GH-2", "L-1");
        m_ziel = artikel("GX-9", "Umgebautes Gerät");
        // HA-1 begins with another letter than the source GH-1, so the target choice must leave it
        // out and show GX-9 alone.
        m_zusatz = artikel("HA-1", "Halter");
    }
    // The stock overview from the screen with the source item selected; the action converts it
    // and the overview then ends with `ende`.
    void umbau(std::function<void(CWarenbestandEditDlg&)> action, int ende = IDOK)
    {
        bool opened = false;
        TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
            opened = true;
            ASSERT_EQ(d.Modus, 0);
            EXPECT_EQ(TestScript::Text(d, IDC_WB_UEBERNEHMEN), CString("Umbau verbuchen"));
            // Nothing is selected yet, so there is nothing to convert; the button comes alive only
            // after the source row is selected.
            EXPECT_FALSE(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
            ASSERT_TRUE(d.m_ListeWare.SelectRowByID(m_quelle));
            KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
            // The action has to leave the overview open, because the click after it ends the
            // overview.
            action(d);
            TestScript::Click(d, ende);
        });
        TestScript::Click(*m_view, IDC_FAKT_WARENBESTAND);
        // Checked without waiting: the click is expected to return only after the overview has
        // come and gone.
        EXPECT_TRUE(opened);
    }
    // The target choice: picks the article with OK, or cancels for 0.
    void ziel(unsigned idArtikel)
    {
        // Only registers the handler, which runs after this method has returned; the article ID is
        // therefore captured by value. Call it before the click that starts the conversion.
        TestScript::OnDialog<CArtikelListeDlg>([this, idArtikel](CArtikelListeDlg& l) {
            EXPECT_EQ(l.Typ, 4);
            EXPECT_EQ(l.GetWindowText(), CString("Umbau des Artikels GH-1 Gerät GH-1"));
            EXPECT_EQ(l.m_Liste.GetCount(), 1) << "the articles beginning with the item's first letter";
            if (!idArtikel)
            {
                TestScript::Click(l, IDCANCEL);
                return;
            }
            ASSERT_TRUE(l.m_Liste.SelectRowByID(idArtikel));
            KV_ASSERT_SOON(l.GetDlgItem(IDC_AL_UEBERNEHMEN)->IsWindowEnabled());
            TestScript::Click(l, IDOK);
        });
    }
    // Counts stock items, creditor bookings and history links as "waren/kreditor/warengeschichte".
    // The fixture's two items with nothing booked give "2/0/0".
    std::string stand()
    {
        return value("SELECT CONCAT((SELECT COUNT(*) FROM waren),'/',(SELECT COUNT(*) FROM kreditor),'/',"
                     "(SELECT COUNT(*) FROM warengeschichte))");
    }
    // Lists the stock items linked under one history type, in ID order and separated by commas.
    // The tests expect an empty string where no link exists.
    std::string links(int type)
    {
        return value("SELECT GROUP_CONCAT(IDWare ORDER BY IDWare) FROM warengeschichte WHERE ALRType=" +
                     std::to_string(type));
    }
    // Keeps the order of the rows, so comparing two vectors checks the order as well as the
    // content.
    static std::vector<unsigned> ids(CListeUmbauPos& liste)
    {
        std::vector<unsigned> r;
        for (int i = 0; i < liste.GetCount(); ++i)
            r.push_back(liste.GetRowID(i));
        return r;
    }

    CFakturierungView* m_view = nullptr;
    unsigned m_quelle = 0, m_lager = 0, m_ziel = 0, m_zusatz = 0;
};
} // namespace

TEST_F(WareUmbauRoute, CancellingTheTargetChoiceBooksNothingAndReturnsTwo)
{
    const std::string vorher = stand();
    EXPECT_EQ(vorher, "2/0/0");
    umbau([&](CWarenbestandEditDlg& d) {
        ziel(0);
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        EXPECT_EQ(stand(), vorher);
    });
    // The first script was used up by the overview, so the direct call needs a target choice of
    // its own.
    ziel(0);
    CWareUmbauDlg direkt;
    direkt.IDWare = m_quelle;
    // Here the dialog is started without the overview: a cancelled choice must come back as 2,
    // with IDUmbau still 0 and no new rows.
    EXPECT_EQ(direkt.Automaticstart(), 2);
    EXPECT_EQ(direkt.IDUmbau, 0u);
    EXPECT_EQ(stand(), vorher);
}

TEST_F(WareUmbauRoute, OpeningBooksTheConversionAndCancelAtOnceRemovesIt)
{
    const std::string vorher = stand();
    umbau([&](CWarenbestandEditDlg& d) {
        ziel(m_ziel);
        bool opened = false;
        TestScript::OnDialog<CWareUmbauDlg>([&](CWareUmbauDlg& u) {
            opened = true;
            EXPECT_EQ(u.GetWindowText(), CString("Umbau des Artikels GH-1 Gerät GH-1"));
            EXPECT_EQ(u.ZielReferenz, "GX-9");
            // Both IDs are needed by the checks below; 0 would mean that no booking was made on
            // opening.
            ASSERT_NE(u.IDKreditor, 0u);
            ASSERT_NE(u.IDUmbau, 0u);
            EXPECT_EQ(ids(u.m_ListeInput), std::vector<unsigned>{m_quelle});
            EXPECT_EQ(ids(u.m_ListeOutput), std::vector<unsigned>{u.IDUmbau});
            EXPECT_EQ(value("SELECT CONCAT(Referenz1,'/',Bezeichnung) FROM waren WHERE ID=" +
                            std::to_string(u.IDUmbau)),
                      "GX-9/Umgebautes Gerät");
            // One converted item beside the two in stock gives 3, one creditor booking gives 1,
            // and the links for the input and the output give 2.
            EXPECT_EQ(stand(), "3/1/2");
            // Neither list has a selected row yet, so editing and deleting must be off on both
            // sides.
            for (int id : {IDC_WU_INPUT_BEARBEITEN, IDC_WU_INPUT_LOESCHEN, IDC_WU_OUTPUT_BEARBEITEN,
                           IDC_WU_OUTPUT_LOESCHEN})
                EXPECT_FALSE(u.GetDlgItem(id)->IsWindowEnabled()) << id;
            TestScript::Click(u, IDCANCEL);
        });
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        EXPECT_TRUE(opened);
        EXPECT_EQ(stand(), vorher);
    });
    // Counted again after the overview has ended with OK: that OK must not bring the cancelled
    // conversion back.
    EXPECT_EQ(stand(), vorher);
}

TEST_F(WareUmbauRoute, AnInputConfirmedInTheStockDialogSurvivesCancelAndOneOfTwoOutputsGoes)
{
    umbau([&](CWarenbestandEditDlg& d) {
        ziel(m_ziel);
        TestScript::OnDialog<CWareUmbauDlg>([&](CWareUmbauDlg& u) {
            // An input from stock, confirmed with OK there.
            TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& w) {
                EXPECT_EQ(w.Modus, 7);
                // The stock dialog has to know the running conversion, so that the item taken
                // there is booked as an input to it.
                EXPECT_EQ(w.IDKreditor, u.IDKreditor);
                EXPECT_EQ(w.IDUmbau, u.IDUmbau);
                ASSERT_TRUE(w.m_ListeWare.SelectRowByID(m_lager));
                KV_ASSERT_SOON(w.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled());
                TestScript::Click(w, IDC_WB_UEBERNEHMEN);
                TestScript::Click(w, IDOK);
            });
            TestScript::Click(u, IDC_WU_INPUT_NEU);
            EXPECT_EQ(ids(u.m_ListeInput), (std::vector<unsigned>{m_quelle, m_lager}));

            // A second output from the article list.
            TestScript::OnDialog<CArtikelListeDlg>([&](CArtikelListeDlg& l) {
                EXPECT_TRUE(l.Uebernehmen);
                ASSERT_TRUE(l.m_Liste.SelectRowByID(m_zusatz));
                KV_ASSERT_SOON(l.GetDlgItem(IDC_AL_UEBERNEHMEN)->IsWindowEnabled());
                // This button is the last click in the list, unlike in the target choice, which
                // ends with OK.
                TestScript::Click(l, IDC_AL_UEBERNEHMEN);
            });
            TestScript::Click(u, IDC_WU_OUTPUT_NEU);
            const std::vector<unsigned> outputs = ids(u.m_ListeOutput);
            // Fatal on purpose, since the next line reads the second element.
            ASSERT_EQ(outputs.size(), 2u);
            const unsigned halter = outputs[1];
            // The new item has no serial number, hence nothing after the slash. CONCAT would give
            // NULL for a NULL field, so the column must hold an empty string.
            EXPECT_EQ(value("SELECT CONCAT(Referenz1,'/',Seriennummer) FROM waren WHERE ID=" +
                            std::to_string(halter)),
                      "HA-1/");

            // No keeps it; Yes removes exactly that item, the inputs stay.
            ASSERT_TRUE(u.m_ListeOutput.SelectRowByID(halter));
            KV_ASSERT_SOON(u.GetDlgItem(IDC_WU_OUTPUT_LOESCHEN)->IsWindowEnabled());
            // The expected question is part of the script, which tells this removal apart from
            // that of an input, where the wording speaks of returning the item to stock.
            TestScript::OnMessageBox(IDNO,
                                     "Soll die markierte Ware wieder aus dem Lagerbestand gelöscht werden?");
            TestScript::Click(u, IDC_WU_OUTPUT_LOESCHEN);
            EXPECT_EQ(ids(u.m_ListeOutput).size(), 2u);
            TestScript::OnMessageBox(IDYES,
                                     "Soll die markierte Ware wieder aus dem Lagerbestand gelöscht werden?");
            TestScript::Click(u, IDC_WU_OUTPUT_LOESCHEN);
            EXPECT_EQ(ids(u.m_ListeOutput), std::vector<unsigned>{u.IDUmbau});
            EXPECT_EQ(ids(u.m_ListeInput), (std::vector<unsigned>{m_quelle, m_lager}));
            // Removing an output deletes the item itself, not just its link to the conversion.
            EXPECT_EQ(value("SELECT COUNT(*) FROM waren WHERE ID=" + std::to_string(halter)), "0");
            TestScript::Click(u, IDCANCEL);
        });
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
    });
    // The conversion's own booking is gone; the input booked in the stock dialog stays.
    EXPECT_EQ(value("SELECT COUNT(*) FROM kreditor"), "0");
    // The two items of the fixture remain; the converted one went with Cancel.
    EXPECT_EQ(value("SELECT COUNT(*) FROM waren"), "2");
    // The source's link was made on opening and is gone, while the link of the item confirmed in
    // the stock dialog is still there.
    EXPECT_EQ(links(WG_UMBAU_INPUT), std::to_string(m_lager));
    EXPECT_EQ(links(WG_UMBAU_OUTPUT), "");
}

TEST_F(WareUmbauRoute, AKeptConversionIsSelectedInTheStockListAndAnInputGoesBackToStock)
{
    unsigned umgebaut = 0;
    umbau([&](CWarenbestandEditDlg& d) {
        ziel(m_ziel);
        TestScript::OnDialog<CWareUmbauDlg>([&](CWareUmbauDlg& u) {
            // Kept outside the handlers, because the ID is still needed after the conversion
            // dialog has closed.
            umgebaut = u.IDUmbau;
            ASSERT_TRUE(u.m_ListeInput.SelectRowByID(m_quelle));
            KV_ASSERT_SOON(u.GetDlgItem(IDC_WU_INPUT_LOESCHEN)->IsWindowEnabled());
            TestScript::OnMessageBox(IDYES,
                                     "Soll die markierte Ware wieder dem Lagerbestand zugeführt werden?");
            TestScript::Click(u, IDC_WU_INPUT_LOESCHEN);
            // Only the input row goes; the output stays, so a conversion may be kept without any
            // input.
            EXPECT_EQ(u.m_ListeInput.GetCount(), 0);
            EXPECT_EQ(u.m_ListeOutput.GetCount(), 1);
            TestScript::Click(u, IDOK);
        });
        TestScript::Click(d, IDC_WB_UEBERNEHMEN);
        // Would still be 0 if the conversion dialog had not opened.
        ASSERT_NE(umgebaut, 0u);
        EXPECT_EQ(d.m_ListeWare.GetSelectedCount(), 1u);
        // The source was selected before the conversion; afterwards the selection has moved to the
        // new item.
        EXPECT_EQ(d.m_ListeWare.m_Ware.ID, umgebaut);
    });
    EXPECT_EQ(links(WG_UMBAU_OUTPUT), std::to_string(umgebaut));
    EXPECT_EQ(links(WG_UMBAU_INPUT), "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM kreditor"), "1");
}
