// Choosing items in the stock dialog as in any list, through the screen: a range with Shift and
// the arrow keys, all rows with Ctrl+A, and one item taken over by a double click.
#include "core/Global.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Screen.h"
#include "platform/afx/Toolkit.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Auftrag.h"
#include "family/kvhandel/records/Bestellung.h"
#include "family/kvhandel/records/Kreditor.h"
#include "family/kvhandel/records/Lieferschein.h"
#include "app/tests/HandelRouteFixture.h"
#include "testsupport/ListRow.h"
#include "trade/FakturierungView.h"
#include "trade/WarenbestandEditDlg.h"
#include "trade/resource.h"

#include <wx/listctrl.h>

#include <string>

using kvafx::TestScript;
using kvtest::ware;

namespace
{
constexpr unsigned long kDown = 0xff54;

wxListCtrl* liste(CWnd& w)
{
    return dynamic_cast<wxListCtrl*>(w.GetWx());
}

// The selected rows, "0,1,2".
std::string gewaehlt(wxListCtrl* l)
{
    std::string rows;
    for (long i = l->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = l->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows += (rows.empty() ? "" : ",") + std::to_string(i);
    return rows;
}

std::string alle(int count)
{
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += (rows.empty() ? "" : ",") + std::to_string(i);
    return rows;
}

void taste(wxListCtrl* l, unsigned long keysym, int modifiers)
{
    std::string error;
    EXPECT_TRUE(kvafx::screen::PressKeysym(l, keysym, modifiers, error)) << error;
}

struct Fall
{
    const char* titel;
    int art;
    // The link a booking writes onto the document.
    int linkType;
};

class WarenbestandAuswahlRoute : public kvtest::HandelRoute
{
  protected:
    std::string gebucht(const Fall& f)
    {
        return value("SELECT COUNT(*) FROM warengeschichte WHERE ALRType=" + std::to_string(f.linkType));
    }
    // The document kind chosen in its box; the one document of the address is shown.
    static void art(CFakturierungView& v, int kind)
    {
        static constexpr const char* arten[8] = {"Auftrag",      "Lieferschein", "Rechnung",   "Bestellung",
                                                 "Wareneingang", "Auswahl",      "Kollektion", "Gutschrift"};
        TestScript::Type(v, IDC_FAKT_ART, arten[kind]);
        KV_ASSERT_EQ_SOON(v.m_nArt, kind);
        KV_ASSERT_EQ_SOON(v.m_ListeALR.GetCount(), 1) << arten[kind];
        KV_ASSERT_SOON(v.GetDlgItem(IDC_FAKT_POS_NEU)->IsWindowEnabled()) << arten[kind];
    }
    // Five items of the case's open reference are listed: a range, all rows, and double
    // clicks choose and book them as a user does.
    void waehlen(CFakturierungView& v, const Fall& f)
    {
        bool offen = false;
        TestScript::OnDialog<CWarenbestandEditDlg>([&](CWarenbestandEditDlg& d) {
            offen = true;
            EXPECT_EQ(d.GetWindowText(), CString(f.titel));
            wxListCtrl* l = liste(d.m_ListeWare);
            KV_ASSERT_SOON(d.m_ListeWare.GetCount() == 5 && d.m_ListeWare.IsWindowEnabled()) << f.titel;

            kvtest::clickListRow(l, 0);
            KV_ASSERT_EQ_SOON(gewaehlt(l), std::string("0")) << f.titel;
            for (int i = 0; i < 3; ++i)
                taste(l, kDown, wxMOD_SHIFT);
            KV_ASSERT_EQ_SOON(gewaehlt(l), std::string("0,1,2,3")) << f.titel << ": Shift and the arrows";
            // The range must not lose a row once the list has told its owner.
            kvtest::pumpEvents(kvtest::kQuietInterval);
            EXPECT_EQ(gewaehlt(l), "0,1,2,3") << f.titel;
            KV_EXPECT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled()) << f.titel;

            kvtest::clickListRow(l, 4);
            KV_ASSERT_EQ_SOON(gewaehlt(l), std::string("4")) << f.titel;
            taste(l, 'a', wxMOD_CONTROL);
            KV_ASSERT_EQ_SOON(gewaehlt(l), alle(5)) << f.titel << ": Ctrl+A";

            // A double click takes the item over; the list then shows the ones left, and the
            // next double click takes the next.
            for (int n = 1; n <= 2; ++n)
            {
                KV_ASSERT_EQ_SOON(d.m_ListeWare.GetCount(), 6 - n) << f.titel;
                kvtest::clickListRow(l, 0, true);
                KV_ASSERT_EQ_SOON(gebucht(f), std::to_string(n)) << f.titel << ": double click " << n;
            }
            // A booking done, Ctrl+A still takes every row that is left, and the link books them.
            KV_ASSERT_EQ_SOON(d.m_ListeWare.GetCount(), 3) << f.titel;
            kvtest::clickListRow(l, 0);
            taste(l, 'a', wxMOD_CONTROL);
            KV_ASSERT_EQ_SOON(gewaehlt(l), alle(3)) << f.titel;
            KV_ASSERT_SOON(d.GetDlgItem(IDC_WB_UEBERNEHMEN)->IsWindowEnabled()) << f.titel;
            TestScript::Click(d, IDC_WB_UEBERNEHMEN);
            KV_ASSERT_EQ_SOON(gebucht(f), "5") << f.titel;
            TestScript::Click(d, IDOK);
        });
        TestScript::Click(v, IDC_FAKT_POS_NEU);
        EXPECT_TRUE(offen) << f.titel;
        KV_EXPECT_EQ_SOON(gebucht(f), "5") << f.titel << " kept";
    }
};
} // namespace

TEST_F(WarenbestandAuswahlRoute, ARangeAllRowsAndADoubleClickChooseItemsThroughTheScreen)
{
    CFakturierungView* v = open();
    ASSERT_NE(v, nullptr);
    const unsigned user = CKvApp::GetCurrentUserID();

    // A delivery: the customer's order has five open, five items are in stock.
    const unsigned kunde = adresse("Kunde A");
    const unsigned auftrag = CAuftrag().Add(kunde, user, 100);
    CAuftragsPos position;
    position.IDParent = auftrag;
    position.Referenz1 = "LA-1";
    position.Bezeichnung = "LA-1";
    position.Menge = 5;
    position.QuickInsert();
    ASSERT_NE(CLieferschein().Add(kunde, user, 0), 0u);
    for (int i = 0; i < 5; ++i)
        ware("LA-1");

    // Goods received: five items ordered from the supplier, none received yet.
    const unsigned lieferant = adresse("Lieferant B");
    const unsigned bestellung = CBestellung().Add(lieferant, user, 100);
    const unsigned kreditor = CKreditor().Add(lieferant, user);
    exec("UPDATE kreditor SET Rechnungsnummer='RE-5' WHERE ID=" + std::to_string(kreditor));
    for (int i = 0; i < 5; ++i)
    {
        CWare w;
        ASSERT_EQ(w.Seek(int(ware("KA-1"))), 1);
        ASSERT_TRUE(w.AddTo(ALR_BESTELLUNG, bestellung));
    }

    const struct
    {
        unsigned adresse;
        Fall fall;
    } faelle[] = {
        {kunde, {"Warenausgang verbuchen", ALR_LIEFERSCHEIN, ALR_LIEFERSCHEIN}},
        {lieferant, {"Wareneingang verbuchen", ALR_KREDITOR, ALR_KREDITOR}},
    };
    for (const auto& c : faelle)
    {
        suchen(c.adresse);
        art(*v, c.fall.art);
        waehlen(*v, c.fall);
    }
}
