// The rent, reservation and sales-partner panes reached from the program: menu
// "Immobilienadministration...", then the unit list's "Vertriebe" links, the unit editor's rent
// and reservation lists and the garage pane's rents.
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Adresse.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMFormView.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/IMGarageEditDlg.h"
#include "propadmin/IMGarageEditRes.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/IMListVertriebeDlg.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/IMMieteDlg.h"
#include "propadmin/IMReservDlg.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/IMVertriebDlg.h"
#include "propadmin/IMVertriebRes.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/IMListRouteFixture.h"
#include "app/tests/IMAndererArbeitsplatz.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "testsupport/ConnectionKiller.h"

#include <wx/statbmp.h>

#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::IMListRoute;

namespace
{
class IMMieteVertriebRoute : public IMListRoute
{
  protected:
    // Three buildings of one project in three towns; the first unit has a price, an area and a
    // garage; two sales partners.
    void fixture() override
    {
        m_eigner = adresse("Eigner GmbH");
        m_mieter = adresse("Mieter Meier");
        m_kaeufer = adresse("Käufer Klein");
        m_nordAdr = adresse("Vertrieb Nord");
        m_suedAdr = adresse("Vertrieb Süd");
        CIMEigentuemer e;
        e.IDAEigentum = m_eigner;
        e.Initialien = "EG";
        e.QuickInsert();
        CIMProjekt projekt;
        projekt.Projekt = "Parkblick";
        const int p = int(projekt.QuickInsert());
        const int a = objekt(p, "Amselweg 1", "Celle", m_eigner);
        const int b = objekt(p, "Birkenhof 2", "Aachen", 0);
        const int c = objekt(p, "Cedernplatz 3", "Bonn", 0);
        m_a1 = einheit(a, "1", 120000, 80, 20240315, 7, 3);
        m_a2 = einheit(a, "2", 0, 60, 0, 0, 0);
        m_b1 = einheit(b, "1", 90000, 50, 20230101, 2, 1);
        m_c1 = einheit(c, "1", 80000, 40, 0, 0, 0);
        CIMGarage g;
        g.IDIMEinheit = m_a1;
        g.Beschreibung = "Tiefgarage";
        g.EinheitGarage = "T1";
        g.VkGarage = CMoney(12000.0);
        m_garage = int(g.QuickInsert());
        m_nord = vertrieb(m_nordAdr, 3.0);
        m_sued = vertrieb(m_suedAdr, 1.5);
    }
    static int adresse(const char* name)
    {
        CAdresse a;
        a.Suchbegriff = name;
        return int(a.QuickInsert());
    }
    static int objekt(int projekt, const char* name, const char* ort, int eigner)
    {
        CIMObjekt o;
        o.IDIMProjekt = projekt;
        o.Objekt = name;
        o.Ort = ort;
        o.IDAEigentum = eigner;
        return int(o.QuickInsert());
    }
    static int einheit(int objekt, const char* nr, double vk, double flaeche, long ankauf, int ekn1, int ekn2)
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        e.VkObjekt = CMoney(vk);
        e.Wohnflaeche = CMoney(flaeche);
        e.PADatum = CDatum(ankauf);
        e.EKN1 = ekn1;
        e.EKN2 = ekn2;
        return int(e.QuickInsert());
    }
    static int vertrieb(int adr, double satz)
    {
        CIMVertrieb v;
        v.IDAdr = adr;
        v.ProvPrz = CMoney(satz);
        return int(v.QuickInsert());
    }
    static int kondition(int vertrieb, int einheit, double satz)
    {
        CIMVertriebskond k;
        k.IDIMVertrieb = vertrieb;
        k.IDIMEinheit = einheit;
        k.ProvPrz = CMoney(satz);
        return int(k.QuickInsert());
    }
    static int miete(int einheit, int garage, long ab, double betrag)
    {
        CIMMiete m;
        m.IDIMEinheit = einheit;
        m.IDIMGarage = garage;
        m.Ab = CDatum(ab);
        m.Miete = CMoney(betrag);
        return int(m.QuickInsert());
    }
    static bool shown(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    static bool select(CIMListDlg& dlg, int id)
    {
        dlg.m_Liste.SelectRowByID(unsigned(id));
        return kvtest::waitFor(
            [&] { return dlg.m_Einheit.ID == unsigned(id) && enabled(dlg, IDC_IML_BEARBEITEN); });
    }
    // The partner pane from the list's right "Vertriebe".
    static CIMVertriebDlg* partnerPane(CIMListDlg& dlg)
    {
        TestScript::Click(dlg, IDC_IML_VERTRIEBE);
        CIMVertriebDlg* pane = dlg.GetVertriebDlg();
        return kvtest::waitFor([&] { return pane->IsWindowVisible() != FALSE; }) ? pane : nullptr;
    }
    // Types into a field of the pane and leaves it; the store follows the focus loss: the
    // caller waits for what it writes.
    static void enter(CWnd& pane, int id, const char* wert, int next)
    {
        TestScript::Focus(pane, id);
        TestScript::Type(pane, id, wert);
        TestScript::Focus(pane, next);
    }
    static void notify(CWnd& dlg, int id, int code, int row, int column = 0)
    {
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = UINT_PTR(id);
        nm.hdr.code = UINT(code);
        nm.iItem = row;
        nm.iSubItem = column;
        dlg.SendMessage(WM_NOTIFY, WPARAM(id), reinterpret_cast<LPARAM>(&nm));
    }
    static int zeile(CMyList& liste, int id)
    {
        for (int i = 0; i < liste.GetCount(); ++i)
            if (liste.GetRowID(i) == unsigned(id))
                return i;
        return -1;
    }
    // Double-clicks the row of the id, as a user does: the click selects it first.
    static void doubleClick(CWnd& dlg, CMyList& liste, int listId, int id)
    {
        liste.SelectRowByID(unsigned(id));
        KV_ASSERT_EQ_SOON(liste.GetRowID(liste.GetFirstSelectedItem()), unsigned(id));
        notify(dlg, listId, NM_DBLCLK, zeile(liste, id));
    }
    // The two pictures between the unit lists: shown, with their picture, and clicked.
    static void clickIcon(CWnd& pane, int id)
    {
        CWnd* icon = pane.GetDlgItem(id);
        ASSERT_NE(icon, nullptr);
        ASSERT_TRUE(icon->IsWindowVisible() && icon->IsWindowEnabled());
        auto* bild = dynamic_cast<wxStaticBitmap*>(icon->GetWx());
        ASSERT_NE(bild, nullptr);
        EXPECT_TRUE(bild->GetBitmap().IsOk()) << "our own picture " << id;
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), 0);
    }
    static std::vector<std::string> spalte(CMyList& liste, int s)
    {
        std::vector<std::string> texte;
        for (int i = 0; i < liste.GetCount(); ++i)
            texte.push_back(liste.GetCellText(i, s));
        return texte;
    }
    std::string zahl(const std::string& sql) { return value(sql); }
    static std::string id(int n) { return std::to_string(n); }
    int m_eigner = 0, m_mieter = 0, m_kaeufer = 0, m_nordAdr = 0, m_suedAdr = 0, m_a1 = 0, m_a2 = 0, m_b1 = 0,
        m_c1 = 0, m_garage = 0, m_nord = 0, m_sued = 0;
};
} // namespace

// The list's left "Vertriebe" needs exactly one unit and shows its partners, following the
// selection while open; the right one shows the partner pane without a selection. The panes
// hang where the list puts them.
TEST_F(IMMieteVertriebRoute, TheListsVertriebeLinksOpenThePartnerPanes)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    ASSERT_NE(dlg.GetVertriebDlg(), nullptr);
    ASSERT_NE(dlg.GetListVertriebeDlg(), nullptr);
    EXPECT_EQ(dlg.GetVertriebDlg()->GetParent(), &dlg);
    for (CWnd* pane : std::vector<CWnd*>{dlg.GetMieteDlg(), dlg.GetReservDlg(), dlg.GetListVertriebeDlg()})
    {
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetParent(), dlg.GetEditDlg());
        EXPECT_FALSE(pane->IsWindowVisible()) << "created hidden";
    }
    EXPECT_FALSE(enabled(dlg, IDC_IML_VERTRIEBE_EINHEIT)) << "nothing selected";
    EXPECT_TRUE(enabled(dlg, IDC_IML_VERTRIEBE));

    kondition(m_nord, m_a1, 7.0);
    kondition(m_sued, m_b1, 2.0);
    kondition(9999, m_a1, 4.0);
    CIMListVertriebeDlg& einer = *dlg.GetListVertriebeDlg();
    ASSERT_TRUE(select(dlg, m_a1));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, IDC_IML_VERTRIEBE_EINHEIT); }));
    TestScript::Click(dlg, IDC_IML_VERTRIEBE_EINHEIT);
    ASSERT_TRUE(kvtest::waitFor([&] { return einer.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(text(einer, IDC_IMLV_TITEL), "Parkblick, Amselweg 1, Einheit 1");
    // The partner's general rate, not the unit's own; a commission whose partner is gone shows
    // an empty row.
    EXPECT_EQ(spalte(einer.m_Liste, 0), (std::vector<std::string>{"", "Vertrieb Nord"}));
    EXPECT_EQ(spalte(einer.m_Liste, 1), (std::vector<std::string>{"", "3,00 %"}));

    // Open, it follows the list to the next unit; a unit without commissions lists none.
    ASSERT_TRUE(select(dlg, m_b1));
    EXPECT_TRUE(kvtest::waitFor([&] { return einer.m_Einheit.ID == unsigned(m_b1); }));
    EXPECT_EQ(spalte(einer.m_Liste, 0), std::vector<std::string>{"Vertrieb Süd"});
    ASSERT_TRUE(select(dlg, m_c1));
    EXPECT_TRUE(kvtest::waitFor([&] { return einer.m_Einheit.ID == unsigned(m_c1); }));
    EXPECT_EQ(einer.m_Liste.GetCount(), 0);
    TestScript::Click(einer, IDC_IMLV_SCHLIESSEN);
    KV_EXPECT_SOON(!einer.IsWindowVisible());

    dlg.m_Liste.SelectAll();
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetSelectedCount() == 4; }));
    EXPECT_TRUE(kvtest::waitFor([&] { return !enabled(dlg, IDC_IML_VERTRIEBE_EINHEIT); }))
        << "two or more rows";
    TestScript::Click(dlg, IDC_IML_VERTRIEBE);
    CIMVertriebDlg& partner = *dlg.GetVertriebDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return partner.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(spalte(partner.m_Vertriebe, 0), (std::vector<std::string>{"Vertrieb Nord", "Vertrieb Süd"}));
    EXPECT_EQ(partner.m_Ohne.GetCount(), 4) << "no partner: every unit on the left";
    EXPECT_EQ(partner.m_Mit.GetCount(), 0);
}

// The editor's rent list opens the rent pane on a row (double click, "Bearbeiten") and on a
// new rent ("Hinzufügen"), which is stored with its unit only once a changed field is left.
TEST_F(IMMieteVertriebRoute, TheEditorsRentsOpenTheRentPane)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    const int alt = miete(m_a1, 0, 20240101, 400);
    CIMEditDlg* ed = bearbeiten(*list, m_a1);
    ASSERT_NE(ed, nullptr);
    CIMMieteDlg& pane = *list->GetMieteDlg();
    EXPECT_TRUE(enabled(*ed, IDC_IME_MIETE_HINZUFUEGEN));
    EXPECT_FALSE(enabled(*ed, IDC_IME_MIETE_BEARBEITEN)) << "no rent selected";

    doubleClick(*ed, ed->m_Mieten, IDC_IME_MIETEN, alt);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() && pane.m_Miete.ID == unsigned(alt); }));
    EXPECT_EQ(text(pane, IDC_IMM_TITEL), "Parkblick, Amselweg 1, Einheit 1");
    EXPECT_EQ(text(pane, IDC_IMM_AB), "01.01.2024");
    EXPECT_EQ(text(pane, IDC_IMM_MIETE), "400,00");
    EXPECT_TRUE(shown(pane, IDC_IMM_PRO_QM));
    EXPECT_TRUE(enabled(*ed, IDC_IME_MIETE_BEARBEITEN));

    TestScript::Click(*ed, IDC_IME_MIETE_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Miete.ID == 0; }));
    EXPECT_EQ(text(pane, IDC_IMM_AB), "");
    EXPECT_EQ(text(pane, IDC_IMM_STATUS), "Ist-Miete");
    EXPECT_EQ(text(pane, IDC_IMM_ADRESSE), "");
    // Opening a new rent must store nothing.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM immieten"), "1") << "nothing stored on opening";

    enter(pane, IDC_IMM_AB, "01.07.2025", IDC_IMM_MIETE);
    enter(pane, IDC_IMM_MIETE, "600", IDC_IMM_TEXT);
    ASSERT_TRUE(kvtest::waitFor([&] {
        return zahl("SELECT CONCAT(COUNT(*), '/', MAX(Miete)) FROM immieten WHERE Ab=20250701 AND "
                    "IDIMGarage=0 "
                    "AND IDIMEinheit=" +
                    id(m_a1)) == "1/600.00";
    }));
    // The editor's list shows the new rent at once, newest first.
    EXPECT_TRUE(kvtest::waitFor([&] { return ed->m_Mieten.GetCount() == 2; }));
    EXPECT_EQ(spalte(ed->m_Mieten, 0), (std::vector<std::string>{"01.07.2025", "01.01.2024"}));

    // The status is the chosen entry's index.
    enter(pane, IDC_IMM_STATUS, "Wird-Miete", IDC_IMM_TEXT);
    EXPECT_TRUE(
        kvtest::waitFor([&] { return zahl("SELECT Status FROM immieten WHERE Ab=20250701") == "2"; }));
    EXPECT_TRUE(kvtest::waitFor([&] { return ed->m_Mieten.GetCellText(0, 3) == "Wird-Miete"; }));
}

// Each of the four rent figures sets the rent and the others follow; 0 in yield or factor
// leaves the rent alone; a price of 0 gives yield 0, a rent of 0 factor 0.
TEST_F(IMMieteVertriebRoute, TheRentFiguresSetEachOther)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMEditDlg* ed = bearbeiten(*list, m_a1);
    ASSERT_NE(ed, nullptr);
    CIMMieteDlg& pane = *list->GetMieteDlg();
    TestScript::Click(*ed, IDC_IME_MIETE_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() != FALSE; }));
    struct Fall
    {
        const char* name;
        int feld;
        const char* eingabe;
        const char *miete, *rendite, *faktor, *proQm;
    };
    // Price 120.000,00, area 80 m².
    const Fall faelle[] = {
        {"yield 5", IDC_IMM_RENDITE, "5", "500,00", "5,00", "20,00", "6,25"},
        {"yield 0 changes nothing", IDC_IMM_RENDITE, "0", "500,00", "5,00", "20,00", "6,25"},
        {"factor 0 changes nothing", IDC_IMM_FAKTOR, "0", "500,00", "5,00", "20,00", "6,25"},
        {"factor 10", IDC_IMM_FAKTOR, "10", "1.000,00", "10,00", "10,00", "12,50"},
        {"per m² 10", IDC_IMM_PRO_QM, "10", "800,00", "8,00", "12,50", "10,00"},
        {"the rent itself", IDC_IMM_MIETE, "1200", "1.200,00", "12,00", "8,33", "15,00"},
        {"no number reads as 0", IDC_IMM_MIETE, "zwölf", "", "", "", ""},
        {"a rent again", IDC_IMM_MIETE, "300", "300,00", "3,00", "33,33", "3,75"},
        {"rent 0", IDC_IMM_MIETE, "0", "", "", "", ""},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        enter(pane, f.feld, f.eingabe, IDC_IMM_TEXT);
        // The left field shows its figure again, the others follow it; until then the typed
        // text stands in one of them.
        KV_EXPECT_SOON(text(pane, IDC_IMM_MIETE) == f.miete && text(pane, IDC_IMM_RENDITE) == f.rendite &&
                       text(pane, IDC_IMM_FAKTOR) == f.faktor && text(pane, IDC_IMM_PRO_QM) == f.proQm);
        EXPECT_EQ(text(pane, IDC_IMM_MIETE), f.miete);
        EXPECT_EQ(text(pane, IDC_IMM_RENDITE), f.rendite);
        EXPECT_EQ(text(pane, IDC_IMM_FAKTOR), f.faktor);
        EXPECT_EQ(text(pane, IDC_IMM_PRO_QM), f.proQm);
    }
    KV_EXPECT_EQ_SOON(zahl("SELECT CONCAT(COUNT(*), '/', MAX(Miete)) FROM immieten"), "1/0.00");

    // A unit without a price: the yield stays 0.
    ed = bearbeiten(*list, m_a2);
    ASSERT_NE(ed, nullptr);
    TestScript::Click(*ed, IDC_IME_MIETE_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Einheit.ID == unsigned(m_a2); }));
    enter(pane, IDC_IMM_MIETE, "500", IDC_IMM_TEXT);
    EXPECT_TRUE(kvtest::waitFor([&] { return text(pane, IDC_IMM_MIETE) == "500,00"; }));
    EXPECT_EQ(CMoney(text(pane, IDC_IMM_RENDITE)).value, 0.0);
    EXPECT_EQ(CMoney(text(pane, IDC_IMM_FAKTOR)).value, 0.0);
}

// The garage pane's rents: a new garage rent carries the garage's unit, hides "pro m²" and
// figures on the garage's price; the garage pane lists it and opens it again.
TEST_F(IMMieteVertriebRoute, AGarageRentFromTheGaragePane)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    ASSERT_TRUE(select(dlg, m_a1));
    TestScript::Click(dlg, IDC_IML_GARAGE);
    CIMGarageEditDlg& garagen = *dlg.GetGarageDlg();
    ASSERT_TRUE(kvtest::waitFor(
        [&] { return garagen.IsWindowVisible() && garagen.m_Garage.ID == unsigned(m_garage); }));
    EXPECT_TRUE(kvtest::waitFor([&] { return enabled(garagen, IDC_IMG_MIETE_HINZUFUEGEN); }));
    EXPECT_FALSE(enabled(garagen, IDC_IMG_MIETE_BEARBEITEN));
    TestScript::Click(garagen, IDC_IMG_MIETE_HINZUFUEGEN);
    CIMMieteDlg& pane = *dlg.GetMieteDlg();
    ASSERT_TRUE(
        kvtest::waitFor([&] { return pane.IsWindowVisible() && pane.m_Garage.ID == unsigned(m_garage); }));
    EXPECT_FALSE(shown(pane, IDC_IMM_PRO_QM));
    EXPECT_FALSE(shown(pane, IDC_IMM_PRO_QM_LABEL));
    EXPECT_EQ(text(pane, IDC_IMM_TITEL).rfind("Tiefgarage (Einheit T1)", 0), 0u) << text(pane, IDC_IMM_TITEL);

    enter(pane, IDC_IMM_RENDITE, "5", IDC_IMM_TEXT);
    ASSERT_TRUE(kvtest::waitFor([&] {
        return zahl("SELECT CONCAT(IDIMEinheit, '/', IDIMGarage, '/', Miete) FROM immieten") ==
               id(m_a1) + "/" + id(m_garage) + "/50.00";
    }));
    EXPECT_EQ(text(pane, IDC_IMM_FAKTOR), "20,00");
    ASSERT_TRUE(kvtest::waitFor([&] { return garagen.m_Mieten.GetCount() == 1; }));
    const int neu = std::stoi(zahl("SELECT ID FROM immieten"));
    TestScript::Click(pane, IDC_IMM_SCHLIESSEN);
    KV_EXPECT_SOON(!pane.IsWindowVisible());
    doubleClick(garagen, garagen.m_Mieten, IDC_IMG_MIETEN, neu);
    EXPECT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() && pane.m_Miete.ID == unsigned(neu); }));
    EXPECT_EQ(text(pane, IDC_IMM_MIETE), "50,00");
    EXPECT_TRUE(enabled(garagen, IDC_IMG_MIETE_BEARBEITEN));
}

// The tenant comes from the address pane, only for the rent it was asked for while that rent is
// shown; the unit list names the tenant; "Adresse entfernen" takes it away.
TEST_F(IMMieteVertriebRoute, TheTenantIsChosenInTheAddressPane)
{
    // Driven in code for now: the address pane's "Adresse entfernen" and "Schließen" lie under the rent dialog and
    // the unit form.
    kvafx::TestScript::CodeDriven codeDriven;
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    const int rent = miete(m_a1, 0, 20240101, 400);
    CIMEditDlg* ed = bearbeiten(dlg, m_a1);
    ASSERT_NE(ed, nullptr);
    CIMMieteDlg& pane = *dlg.GetMieteDlg();
    doubleClick(*ed, ed->m_Mieten, IDC_IME_MIETEN, rent);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() && pane.m_Miete.ID == unsigned(rent); }));
    CAdresseDlgListener& listener = pane;
    const std::string mieterVon = "SELECT IDMieter FROM immieten WHERE ID=" + id(rent);

    // Not asked for yet: a pick in the address pane is someone else's.
    listener.OnAdresseChanged(m_kaeufer, 0, "Mieter");
    EXPECT_EQ(zahl(mieterVon), "0");

    TestScript::Click(pane, IDC_IMM_ADRESSE);
    CAdresseDlg* karte = dlg.GetAdresseDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return karte->IsWindowVisible() != FALSE; }));
    EXPECT_EQ(karte->m_ctrlHeader.Str(), "Mieter, Amselweg 1, Einheit 1");
    EXPECT_EQ(karte->GetRolle(), CString("Mieter"));
    listener.OnAdresseChanged(m_mieter, 0, "Mieter");
    EXPECT_EQ(zahl(mieterVon), id(m_mieter));
    EXPECT_EQ(pane.m_Adresse.m_Adresse.ID, unsigned(m_mieter));
    EXPECT_EQ(pane.m_Telefon.m_Adresse.ID, unsigned(m_mieter));
    const int row = zeile(dlg.m_Liste, m_a1);
    EXPECT_TRUE(kvtest::waitFor([&] {
        return dlg.m_Liste.GetCellText(zeile(dlg.m_Liste, m_a1), 13) == "Mieter Meier";
    })) << row;

    TestScript::Click(pane, IDC_IMM_ADRESSE_ENTFERNEN);
    KV_EXPECT_EQ_SOON(zahl(mieterVon), "0");
    EXPECT_EQ(text(pane, IDC_IMM_ADRESSE), "");
    EXPECT_EQ(text(pane, IDC_IMM_TELEFON), "");

    // Asked again, then closed: a later pick changes no rent.
    TestScript::Click(pane, IDC_IMM_ADRESSE);
    TestScript::Click(pane, IDC_IMM_SCHLIESSEN);
    KV_EXPECT_SOON(!pane.IsWindowVisible());
    listener.OnAdresseChanged(m_mieter, 0, "Mieter");
    EXPECT_EQ(zahl(mieterVon), "0");
}

// Quotes and percent signs in "Text" round-trip; an impossible date is refused while typing
// and stores nothing.
TEST_F(IMMieteVertriebRoute, TextRoundTripsAndAnImpossibleDateStoresNothing)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMEditDlg* ed = bearbeiten(*list, m_a1);
    ASSERT_NE(ed, nullptr);
    CIMMieteDlg& pane = *list->GetMieteDlg();
    TestScript::Click(*ed, IDC_IME_MIETE_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() != FALSE; }));
    TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
    TestScript::TypeKeys(pane, IDC_IMM_AB, "31022024");
    TestScript::Focus(pane, IDC_IMM_TEXT);
    // The impossible date must store no rent.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM immieten"), "0");

    enter(pane, IDC_IMM_AB, "28.02.2024", IDC_IMM_TEXT);
    const char* bemerkung = "O'Neil \"Eck\" 100%n %s";
    enter(pane, IDC_IMM_TEXT, bemerkung, IDC_IMM_MIETE);
    ASSERT_TRUE(
        kvtest::waitFor([&] { return zahl("SELECT COUNT(*) FROM immieten WHERE Ab=20240228") == "1"; }));
    EXPECT_TRUE(kvtest::waitFor([&] { return zahl("SELECT Text FROM immieten") == bemerkung; }));
    const int neu = std::stoi(zahl("SELECT ID FROM immieten"));
    pane.Open(m_a1, neu, 0);
    EXPECT_EQ(text(pane, IDC_IMM_TEXT), bemerkung);
}

// The editor's reservation list opens the reservation pane: a new one shows today and gets it
// at its first save; periods are stored as typed; a partner double-clicked on a new
// reservation stores it with its unit and stays selected.
TEST_F(IMMieteVertriebRoute, TheEditorsReservationsOpenTheReservationPane)
{
    // Driven in code for now: the reservation pane's "Schließen" lies under the unit form.
    kvafx::TestScript::CodeDriven codeDriven;
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMEditDlg* ed = bearbeiten(*list, m_a1);
    ASSERT_NE(ed, nullptr);
    CIMReservDlg& pane = *list->GetReservDlg();
    EXPECT_TRUE(enabled(*ed, IDC_IME_RES_HINZUFUEGEN));
    EXPECT_FALSE(enabled(*ed, IDC_IME_RES_BEARBEITEN));
    CDatum heute;
    heute.Today();
    const std::string heuteText = heute.Str(1);
    const std::string heuteZahl = std::to_string(heute.Long());

    struct Fall
    {
        const char* name;
        const char* datum; // nullptr: keep today
        const char* bis;
        const char* gespeichert; // Datum/Bis as stored
    };
    const Fall faelle[] = {
        {"ends before it starts", nullptr, "01.01.2020", ""},
        {"overlapping the first", "01.01.2019", "31.12.2025", "20190101/20251231"},
    };
    int anzahl = 0;
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        TestScript::Click(*ed, IDC_IME_RES_HINZUFUEGEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() && pane.m_Reservierung.ID == 0; }));
        EXPECT_EQ(text(pane, IDC_IMR_DATUM), heuteText);
        EXPECT_EQ(text(pane, IDC_IMR_BIS), "");
        EXPECT_EQ(text(pane, IDC_IMR_TITEL), "Parkblick, Amselweg 1, Einheit 1");
        // Opening a new reservation must store nothing.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(zahl("SELECT COUNT(*) FROM imreservierungen"), std::to_string(anzahl))
            << "nothing stored yet";
        if (f.datum)
            enter(pane, IDC_IMR_DATUM, f.datum, IDC_IMR_BIS);
        enter(pane, IDC_IMR_BIS, f.bis, IDC_IMR_DATUM);
        ++anzahl;
        ASSERT_TRUE(kvtest::waitFor(
            [&] { return zahl("SELECT COUNT(*) FROM imreservierungen") == std::to_string(anzahl); }));
        const std::string erwartet = *f.gespeichert ? f.gespeichert : heuteZahl + "/20200101";
        EXPECT_EQ(zahl("SELECT CONCAT(DATE_FORMAT(Datum, '%Y%m%d'), '/', DATE_FORMAT(Bis, '%Y%m%d')) FROM "
                       "imreservierungen WHERE IDIMEinheit=" +
                       id(m_a1) + " ORDER BY ID DESC LIMIT 1"),
                  erwartet);
        EXPECT_TRUE(kvtest::waitFor([&] { return ed->m_Reservierungen.GetCount() == anzahl; }));
    }

    // An impossible end date is refused while typing and stores nothing.
    TestScript::Click(*ed, IDC_IME_RES_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Reservierung.ID == 0; }));
    TestScript::OnMessageBox(IDOK, "Ungültiges Datum");
    TestScript::TypeKeys(pane, IDC_IMR_BIS, "31132024");
    TestScript::Focus(pane, IDC_IMR_DATUM);
    // The impossible end date must store no reservation.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM imreservierungen"), std::to_string(anzahl));

    // A partner double-clicked on a new reservation.
    TestScript::Click(*ed, IDC_IME_RES_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Reservierung.ID == 0; }));
    EXPECT_EQ(spalte(pane.m_Vertriebe, 0), (std::vector<std::string>{"Vertrieb Nord", "Vertrieb Süd"}));
    doubleClick(pane, pane.m_Vertriebe, IDC_IMR_VERTRIEBE, m_suedAdr);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Reservierung.ID != 0; }));
    const int neu = int(pane.m_Reservierung.ID);
    EXPECT_EQ(zahl("SELECT CONCAT(IDIMEinheit, '/', IDAdrVertrieb, '/', DATE_FORMAT(Datum, '%Y%m%d')) FROM "
                   "imreservierungen WHERE ID=" +
                   id(neu)),
              id(m_a1) + "/" + id(m_suedAdr) + "/" + heuteZahl);
    EXPECT_TRUE(kvtest::waitFor([&] { return ed->m_Reservierungen.GetCount() == 3; }));

    // The buyer from the address pane.
    TestScript::Click(pane, IDC_IMR_ADRESSE);
    CAdresseDlg* karte = list->GetAdresseDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return karte->IsWindowVisible() != FALSE; }));
    EXPECT_EQ(karte->m_ctrlHeader.Str(), "Kaufinteressent, Amselweg 1, Einheit 1");
    static_cast<CAdresseDlgListener&>(pane).OnAdresseChanged(m_kaeufer, 0, "Kaufinteressent");
    EXPECT_EQ(zahl("SELECT IDAdr FROM imreservierungen WHERE ID=" + id(neu)), id(m_kaeufer));

    // Reopened from the editor, the partner row is selected again.
    TestScript::Click(pane, IDC_IMR_SCHLIESSEN);
    TestScript::Click(*ed, IDC_IME_RES_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Reservierung.ID == 0; }));
    EXPECT_EQ(pane.m_Vertriebe.GetSelectedCount(), 0u);
    doubleClick(*ed, ed->m_Reservierungen, IDC_IME_RESERVIERUNGEN, neu);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Reservierung.ID == unsigned(neu); }));
    ASSERT_EQ(pane.m_Vertriebe.GetSelectedCount(), 1u);
    EXPECT_EQ(pane.m_Vertriebe.GetRowID(pane.m_Vertriebe.GetFirstSelectedItem()), unsigned(m_suedAdr));
}

// Units move between the partner's lists as commission rows at the general rate; the rate of
// chosen rows is set without touching the general rate, and the general rate leaves existing
// rows alone.
TEST_F(IMMieteVertriebRoute, CommissionsAreAssignedRemovedAndRated)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMVertriebDlg* partner = partnerPane(*list);
    ASSERT_NE(partner, nullptr);
    CIMVertriebDlg& pane = *partner;
    pane.m_Vertriebe.SelectRowByID(unsigned(m_nord));
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Vertrieb.ID == unsigned(m_nord); }));
    EXPECT_EQ(text(pane, IDC_IMV_PROVISION), "3,00");
    EXPECT_EQ(pane.m_Adresse.m_Adresse.ID, unsigned(m_nordAdr));
    EXPECT_FALSE(enabled(pane, IDC_IMV_SATZ_ZUWEISEN));

    pane.m_Ohne.SelectRowByID(unsigned(m_a1));
    pane.m_Ohne.AddSelectedRowByID(unsigned(m_a2));
    pane.m_Ohne.AddSelectedRowByID(unsigned(m_b1));
    clickIcon(pane, IDC_IMV_ZUWEISEN);
    KV_EXPECT_EQ_SOON(zahl("SELECT GROUP_CONCAT(CONCAT(IDIMEinheit, ':', ProvPrz) ORDER BY IDIMEinheit) FROM "
                   "imvertriebskond "
                   "WHERE IDIMVertrieb=" +
                   id(m_nord)),
              id(m_a1) + ":3.00," + id(m_a2) + ":3.00," + id(m_b1) + ":3.00");
    EXPECT_EQ(pane.m_Ohne.GetCount(), 1);
    EXPECT_EQ(pane.m_Mit.GetCount(), 3);
    // The E-number with the owner's initials and the purchase year.
    EXPECT_EQ(pane.m_Mit.GetCellText(zeile(pane.m_Mit, m_a1), 0), "E7EG3/24");
    EXPECT_EQ(pane.m_Mit.GetCellText(zeile(pane.m_Mit, m_b1), 0), "E21/23");
    EXPECT_EQ(pane.m_Mit.GetCellText(zeile(pane.m_Mit, m_a2), 0), "");

    pane.m_Mit.SelectRowByID(unsigned(m_a1));
    pane.m_Mit.AddSelectedRowByID(unsigned(m_b1));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(pane, IDC_IMV_SATZ_ZUWEISEN); }));
    TestScript::Type(pane, IDC_IMV_SATZ, "2,5");
    TestScript::Click(pane, IDC_IMV_SATZ_ZUWEISEN);
    KV_EXPECT_EQ_SOON(zahl("SELECT GROUP_CONCAT(CONCAT(IDIMEinheit, ':', ProvPrz) ORDER BY IDIMEinheit) FROM "
                   "imvertriebskond"),
              id(m_a1) + ":2.50," + id(m_a2) + ":3.00," + id(m_b1) + ":2.50");
    EXPECT_EQ(zahl("SELECT ProvPrz FROM imvertriebe WHERE ID=" + id(m_nord)), "3.00");

    // A new general rate is the partner's only.
    enter(pane, IDC_IMV_PROVISION, "4", IDC_IMV_SATZ);
    EXPECT_TRUE(kvtest::waitFor(
        [&] { return zahl("SELECT ProvPrz FROM imvertriebe WHERE ID=" + id(m_nord)) == "4.00"; }));
    EXPECT_EQ(zahl("SELECT GROUP_CONCAT(ProvPrz ORDER BY IDIMEinheit) FROM imvertriebskond"),
              "2.50,3.00,2.50");

    // Back to the left list; another partner's rows stay.
    kondition(m_sued, m_a1, 1.0);
    pane.m_Mit.SelectRowByID(unsigned(m_a2));
    clickIcon(pane, IDC_IMV_ENTZIEHEN);
    KV_EXPECT_EQ_SOON(
        zahl("SELECT GROUP_CONCAT(CONCAT(IDIMVertrieb, ':', IDIMEinheit) ORDER BY ID) FROM imvertriebskond"),
        id(m_nord) + ":" + id(m_a1) + "," + id(m_nord) + ":" + id(m_b1) + "," + id(m_sued) + ":" + id(m_a1));
    EXPECT_EQ(pane.m_Ohne.GetCount(), 2);
    EXPECT_EQ(pane.m_Mit.GetCount(), 2);
    // A double click moves too.
    doubleClick(pane, pane.m_Ohne, IDC_IMV_OHNE, m_c1);
    KV_EXPECT_EQ_SOON(zahl("SELECT ProvPrz FROM imvertriebskond WHERE IDIMEinheit=" + id(m_c1)), "4.00");
    EXPECT_EQ(pane.m_Mit.GetCount(), 3);
}

// Heading clicks sort both unit lists by the same column, a second click turns round.
TEST_F(IMMieteVertriebRoute, HeadingsSortBothUnitLists)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    kondition(m_nord, m_a1, 3.0);
    kondition(m_nord, m_b1, 3.0);
    kondition(m_nord, m_c1, 3.0);
    CIMVertriebDlg* partner = partnerPane(*list);
    ASSERT_NE(partner, nullptr);
    CIMVertriebDlg& pane = *partner;
    pane.m_Vertriebe.SelectRowByID(unsigned(m_nord));
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Mit.GetCount() == 3; }));
    pane.m_Mit.SelectRowByID(unsigned(m_b1));
    struct Fall
    {
        int spalte;
        std::vector<std::string> orte;
    };
    const Fall faelle[] = {
        {3, {"Aachen", "Bonn", "Celle"}},
        {3, {"Celle", "Bonn", "Aachen"}},
        {2, {"Celle", "Aachen", "Bonn"}}, // by building name, ascending again
        {0, {"Bonn", "Aachen", "Celle"}}, // by E-number: year, then numbers; no date first
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.spalte);
        notify(pane, IDC_IMV_MIT, LVN_COLUMNCLICK, -1, f.spalte);
        KV_EXPECT_EQ_SOON(spalte(pane.m_Mit, 3), f.orte);
        EXPECT_EQ(pane.m_Mit.GetRowID(pane.m_Mit.GetFirstSelectedItem()), unsigned(m_b1)) << "reselected";
    }
    // The left list shares the order: heading "Ort" from it, twice.
    kondition(m_sued, m_a1, 3.0);
    pane.m_Vertriebe.SelectRowByID(unsigned(m_sued));
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Ohne.GetCount() == 3; }));
    notify(pane, IDC_IMV_OHNE, LVN_COLUMNCLICK, -1, 3);
    KV_EXPECT_EQ_SOON(spalte(pane.m_Ohne, 3), (std::vector<std::string>{"Aachen", "Bonn", "Celle"}));
    notify(pane, IDC_IMV_OHNE, LVN_COLUMNCLICK, -1, 3);
    KV_EXPECT_EQ_SOON(spalte(pane.m_Ohne, 3), (std::vector<std::string>{"Celle", "Bonn", "Aachen"}));
}

// A partner is deleted after the question with its commission rows, and the undo brings both
// back; a rate left on a blank pane stores nothing until an address is chosen.
TEST_F(IMMieteVertriebRoute, PartnersAreDeletedWithTheirCommissionsAndAddedWithAnAddress)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    kondition(m_nord, m_a1, 3.0);
    kondition(m_nord, m_b1, 2.0);
    kondition(m_sued, m_a1, 1.0);
    CIMVertriebDlg* partner = partnerPane(*list);
    ASSERT_NE(partner, nullptr);
    CIMVertriebDlg& pane = *partner;
    const std::string alles =
        "SELECT CONCAT((SELECT GROUP_CONCAT(ID ORDER BY ID) FROM imvertriebe), '|', "
        "(SELECT GROUP_CONCAT(CONCAT(IDIMVertrieb, ':', IDIMEinheit, ':', ProvPrz) ORDER BY ID) "
        "FROM imvertriebskond))";
    const std::string vorher = zahl(alles);
    struct Fall
    {
        const char* name;
        int antwort;
        bool geloescht;
    };
    for (const Fall& f : {Fall{"Nein keeps everything", IDNO, false}, Fall{"Ja deletes both", IDYES, true}})
    {
        SCOPED_TRACE(f.name);
        pane.m_Vertriebe.SelectRowByID(unsigned(m_nord));
        ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Vertrieb.ID == unsigned(m_nord); }));
        TestScript::OnMessageBox(f.antwort, "wirklich gelöscht");
        TestScript::Click(pane, IDC_IMV_ENTFERNEN);
        if (!f.geloescht)
        {
            EXPECT_EQ(zahl(alles), vorher);
        }
    }
    EXPECT_EQ(zahl(alles), id(m_sued) + "|" + id(m_sued) + ":" + id(m_a1) + ":1.00");
    EXPECT_EQ(spalte(pane.m_Vertriebe, 0), std::vector<std::string>{"Vertrieb Süd"});
    EXPECT_EQ(pane.m_Vertrieb.ID, 0u) << "the pane shows no deleted partner";
    pane.m_Vertriebe.UndoDeletes();
    EXPECT_EQ(zahl(alles), vorher);

    // "Hinzufügen": a blank partner; the rate left stores nothing yet.
    const std::string partnerZahl = "SELECT COUNT(*) FROM imvertriebe";
    TestScript::Click(pane, IDC_IMV_HINZUFUEGEN);
    CAdresseDlg* karte = list->GetAdresseDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return karte->IsWindowVisible() != FALSE; }));
    EXPECT_EQ(karte->m_ctrlHeader.Str(), "Vertrieb");
    EXPECT_EQ(karte->GetRolle(), CString("Vertrieb"));
    enter(pane, IDC_IMV_PROVISION, "5", IDC_IMV_SATZ);
    // The rate of a partner without address must store no partner.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(zahl(partnerZahl), "2");
    const int west = adresse("Vertrieb West");
    static_cast<CAdresseDlgListener&>(pane).OnAdresseChanged(west, 0, "Vertrieb");
    EXPECT_EQ(zahl("SELECT CONCAT(COUNT(*), '/', MAX(ProvPrz)) FROM imvertriebe WHERE IDAdr=" + id(west)),
              "1/5.00");
    EXPECT_EQ(zahl(partnerZahl), "3");
    EXPECT_TRUE(kvtest::waitFor([&] { return pane.m_Vertriebe.GetCount() == 3; }));
    EXPECT_EQ(pane.m_Vertrieb.IDAdr, west);
    // Still the partner the choice was for: a further pick changes its address.
    const int ost = adresse("Vertrieb Ost");
    static_cast<CAdresseDlgListener&>(pane).OnAdresseChanged(ost, 0, "Vertrieb");
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM imvertriebe WHERE IDAdr=" + id(ost)), "1");
    EXPECT_EQ(zahl(partnerZahl), "3");
    // Closed: picks change nothing.
    TestScript::Click(pane, IDC_IMV_SCHLIESSEN);
    static_cast<CAdresseDlgListener&>(pane).OnAdresseChanged(west, 0, "Vertrieb");
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM imvertriebe WHERE IDAdr=" + id(ost)), "1");
}

// A larger pane moves the address and rate to the right and shares the new width between the
// two unit lists.
TEST_F(IMMieteVertriebRoute, ResizingMovesAndGrowsThePartnerPanesControls)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMVertriebDlg* partner = partnerPane(*list);
    ASSERT_NE(partner, nullptr);
    CIMVertriebDlg& pane = *partner;
    const int ids[] = {IDC_IMV_ADRESSE, IDC_IMV_PROVISION, IDC_IMV_VERTRIEBE, IDC_IMV_OHNE,
                       IDC_IMV_MIT,     IDC_IMV_ZUWEISEN,  IDC_IMV_SATZ,      IDC_IMV_SCHLIESSEN};
    auto rect = [&](int id) {
        CRect r;
        pane.GetDlgItem(id)->GetWindowRect(&r);
        pane.ScreenToClient(&r);
        return r;
    };
    std::vector<CRect> vorher;
    for (int id : ids)
        vorher.push_back(rect(id));
    CRect fenster;
    pane.GetWindowRect(&fenster);
    const int dx = 101, dy = 60;
    pane.SetWindowPos(nullptr, 0, 0, fenster.Width() + dx, fenster.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
    // The pane places its controls when it gets the new size: the last one moves by both.
    KV_ASSERT_SOON(rect(IDC_IMV_SCHLIESSEN).left - vorher.back().left == dx &&
                   rect(IDC_IMV_SCHLIESSEN).top - vorher.back().top == dy);
    struct Erwartet
    {
        int left, top, width, height;
    };
    // dx/2 in whole numbers: 50.
    const Erwartet erwartet[] = {{dx, 0, 0, 0},   {dx, 0, 0, 0}, {0, 0, dx, 0},  {0, 0, 50, dy},
                                 {50, 0, 50, dy}, {50, 0, 0, 0}, {50, dy, 0, 0}, {dx, dy, 0, 0}};
    for (size_t i = 0; i < std::size(ids); ++i)
    {
        SCOPED_TRACE(ids[i]);
        const CRect r = rect(ids[i]);
        EXPECT_EQ(r.left - vorher[i].left, erwartet[i].left);
        EXPECT_EQ(r.top - vorher[i].top, erwartet[i].top);
        EXPECT_EQ(r.Width() - vorher[i].Width(), erwartet[i].width);
        EXPECT_EQ(r.Height() - vorher[i].Height(), erwartet[i].height);
    }
}

// A new unit takes rents and reservations once it is stored: "Hinzufügen" of both lists is off
// until the first field is left.
TEST_F(IMMieteVertriebRoute, ANewUnitTakesRentsAfterItsFirstSave)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    TestScript::Click(*list, IDC_IML_HINZUFUEGEN);
    CIMEditDlg& ed = *list->GetEditDlg();
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() && ed.m_Einheit.ID == 0; }));
    for (int id : {IDC_IME_MIETE_HINZUFUEGEN, IDC_IME_RES_HINZUFUEGEN})
        EXPECT_FALSE(enabled(ed, id)) << "new unit " << id;
    enter(ed, IDC_IME_EINHEIT, "9", IDC_IME_STRASSE);
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.m_Einheit.ID != 0; }));
    for (int id : {IDC_IME_MIETE_HINZUFUEGEN, IDC_IME_RES_HINZUFUEGEN})
        EXPECT_TRUE(kvtest::waitFor([&] { return enabled(ed, id); })) << "stored " << id;
    TestScript::Click(ed, IDC_IME_MIETE_HINZUFUEGEN);
    CIMMieteDlg& miete = *list->GetMieteDlg();
    EXPECT_TRUE(
        kvtest::waitFor([&] { return miete.IsWindowVisible() && miete.m_Einheit.ID == ed.m_Einheit.ID; }));
    TestScript::Click(ed, IDC_IME_RES_HINZUFUEGEN);
    CIMReservDlg& reserv = *list->GetReservDlg();
    EXPECT_TRUE(
        kvtest::waitFor([&] { return reserv.IsWindowVisible() && reserv.m_Einheit.ID == ed.m_Einheit.ID; }));
}

// A connection lost while a rent is stored: the record layer says so once, the pane keeps what
// was typed, and the next save writes it.
TEST_F(IMMieteVertriebRoute, ALostConnectionKeepsTheTypedRentForTheNextSave)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    const int rent = miete(m_a1, 0, 20240101, 400);
    CIMEditDlg* ed = bearbeiten(*list, m_a1);
    ASSERT_NE(ed, nullptr);
    CIMMieteDlg& pane = *list->GetMieteDlg();
    doubleClick(*ed, ed->m_Mieten, IDC_IME_MIETEN, rent);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() && pane.m_Miete.ID == unsigned(rent); }));
    // The update takes long enough for the connection to be killed meanwhile.
    exec("CREATE TRIGGER slow_rent BEFORE UPDATE ON immieten FOR EACH ROW SET "
         "NEW.Miete=IF(SLEEP(5)=0,NEW.Miete,NEW.Miete)");
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    {
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'UPDATE%immieten%'");
        enter(pane, IDC_IMM_MIETE, "700", IDC_IMM_TEXT);
        KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), 1u) << "the killed update is reported";
    }
    // The lost write must not be reported a second time.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(zahl("SELECT Miete FROM immieten WHERE ID=" + id(rent)), "400.00");
    EXPECT_EQ(CMoney(text(pane, IDC_IMM_MIETE)).value, 700.0) << "the typed rent stays";
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), 1u) << "the record layer's message once";
    exec("DROP TRIGGER slow_rent");
    enter(pane, IDC_IMM_TEXT, "nach dem Abbruch", IDC_IMM_AB);
    EXPECT_TRUE(kvtest::waitFor([&] {
        return zahl("SELECT CONCAT(Miete, '/', Text) FROM immieten WHERE ID=" + id(rent)) ==
               "700.00/nach dem Abbruch";
    }));
    EXPECT_EQ(text(pane, IDC_IMM_MIETE), "700,00");
}

// Another desk works on a rent or reservation, on a connection of its own, while its pane shows
// it here: a field left here writes only itself, over what this desk read; a refusal or a deleted
// row is told, the pane shows the row as it now is, and a deleted row is not brought back.
TEST_F(IMMieteVertriebRoute, TheRentAndReservationPanesKeepAnotherDesksWork)
{
    // Driven in code for now, as the reservation pane's own test: its fields lie under the unit form.
    kvafx::TestScript::CodeDriven codeDriven;
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    enum class Anderer
    {
        andereSpalte,
        gleicheSpalte,
        loeschen,
    };
    struct Fall
    {
        const char* name;
        bool reservierung; // else a rent
        Anderer anderer;
        const char* zeile;     // the row's columns at the end; empty: it is gone
        const char* angezeigt; // what the typed field shows then, or nullptr
        const char* meldung;   // part of the one message shown here, or none
    } const faelle[] = {
        {"rent: the other desk stored the text", false, Anderer::andereSpalte, "450.00|Vom Zweiten", "450,00",
         nullptr},
        {"rent: the other desk stored the rent", false, Anderer::gleicheSpalte, "500.00|", "500,00",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"rent: the other desk deleted it", false, Anderer::loeschen, "", nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
        {"reservation: the other desk stored the buyer", true, Anderer::andereSpalte, "20271231|1", "31.12.2027",
         nullptr},
        {"reservation: the other desk stored the end", true, Anderer::gleicheSpalte, "20260630|0", "30.06.2026",
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert"},
        {"reservation: the other desk deleted it", true, Anderer::loeschen, "", nullptr,
         "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen gelöscht"},
    };
    std::vector<int> zeilen;
    CIMListDlg* list = openModule_([&] {
        for (const Fall& f : faelle)
        {
            if (f.reservierung)
            {
                CIMReservierung r;
                r.IDIMEinheit = m_a1;
                r.Datum = CDatum(20250101L);
                r.Bis = CDatum(20251231L);
                zeilen.push_back(int(r.QuickInsert()));
            }
            else
                zeilen.push_back(miete(m_a1, 0, 20240101, 400));
        }
    });
    ASSERT_NE(list, nullptr);
    CIMEditDlg* ed = bearbeiten(*list, m_a1);
    ASSERT_NE(ed, nullptr);
    CIMMieteDlg& mietePane = *list->GetMieteDlg();
    CIMReservDlg& reservPane = *list->GetReservDlg();
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        const int row = zeilen[i];
        const std::string spalten =
            f.reservierung
                ? "SELECT IFNULL(MAX(CONCAT(DATE_FORMAT(Bis, '%Y%m%d'), '|', IDAdr>0)), '') FROM imreservierungen "
                  "WHERE ID=" + id(row)
                : "SELECT IFNULL(MAX(CONCAT(Miete, '|', IFNULL(Text, ''))), '') FROM immieten WHERE ID=" + id(row);
        CWnd& pane = f.reservierung ? static_cast<CWnd&>(reservPane) : static_cast<CWnd&>(mietePane);
        if (f.reservierung)
        {
            ed->LoadReservierungen();
            doubleClick(*ed, ed->m_Reservierungen, IDC_IME_RESERVIERUNGEN, row);
            ASSERT_TRUE(kvtest::waitFor(
                [&] { return reservPane.IsWindowVisible() && reservPane.m_Reservierung.ID == unsigned(row); }));
        }
        else
        {
            ed->LoadMieten();
            doubleClick(*ed, ed->m_Mieten, IDC_IME_MIETEN, row);
            ASSERT_TRUE(
                kvtest::waitFor([&] { return mietePane.IsWindowVisible() && mietePane.m_Miete.ID == unsigned(row); }));
        }

        // The other desk's work.
        if (f.reservierung)
        {
            CIMReservierung r;
            ASSERT_TRUE(zweiter.Lesen(r, unsigned(row)));
            if (f.anderer == Anderer::loeschen)
                EXPECT_EQ(r.Delete(""), 1);
            else
            {
                if (f.anderer == Anderer::andereSpalte)
                    r.IDAdr = m_kaeufer;
                else
                    r.Bis = CDatum(20260630L);
                EXPECT_EQ(r.UpdateChanged(), 1);
            }
        }
        else
        {
            CIMMiete m;
            ASSERT_TRUE(zweiter.Lesen(m, unsigned(row)));
            if (f.anderer == Anderer::loeschen)
                EXPECT_EQ(m.Delete(""), 1);
            else
            {
                if (f.anderer == Anderer::andereSpalte)
                    m.Text = "Vom Zweiten";
                else
                    m.Miete = CMoney(500.0);
                EXPECT_EQ(m.UpdateChanged(), 1);
            }
        }

        const size_t vorher = TestScript::MessageBoxTexts().size();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        const int feld = f.reservierung ? IDC_IMR_BIS : IDC_IMM_MIETE;
        enter(pane, feld, f.reservierung ? "31.12.2027" : "450", f.reservierung ? IDC_IMR_DATUM : IDC_IMM_TEXT);
        if (f.meldung)
            KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), vorher + 1);
        else
            KV_EXPECT_EQ_SOON(zahl(spalten), std::string(f.zeile));
        EXPECT_EQ(zahl(spalten), f.zeile);
        if (f.angezeigt)
        {
            KV_EXPECT_EQ_SOON(text(pane, feld), std::string(f.angezeigt));
        }
        // Leaving the next field neither writes nor tells again.
        TestScript::Focus(pane, feld);
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(zahl(spalten), f.zeile);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + (f.meldung ? 1 : 0));
    }
}

// Another desk works on a sales partner, on a connection of its own, while the partner pane shows
// it here: the rate left here writes only itself, over what this desk read; a refusal or a deleted
// partner is told once, the pane shows the partner as it now is, and a deleted one is not brought
// back.
TEST_F(IMMieteVertriebRoute, AnotherDesksWorkOnThePartnerSurvivesThisDesksStores)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using kvtest::Anderer;
    struct Fall
    {
        const char* name;
        Anderer anderer;
        bool kaeufer;          // the partner's address at the end is the buyer's (else its own)
        const char* satz;      // the rate at the end; nullptr: the partner is gone
        const char* angezeigt; // the rate field then, or nullptr
    } const faelle[] = {
        {"the other desk stored the address", Anderer::andereSpalte, true, "4.00", "4,00"},
        {"the other desk stored the rate", Anderer::gleicheSpalte, false, "5.00", "5,00"},
        {"the other desk deleted the partner", Anderer::loeschen, false, nullptr, nullptr},
    };
    std::vector<int> partner, adressen;
    CIMListDlg* list = openModule_([&] {
        for (size_t i = 0; i < std::size(faelle); ++i)
        {
            adressen.push_back(adresse(("Vertrieb " + std::to_string(i + 1)).c_str()));
            partner.push_back(vertrieb(adressen.back(), 2.0));
        }
    });
    ASSERT_NE(list, nullptr);
    CIMVertriebDlg* offen = partnerPane(*list);
    ASSERT_NE(offen, nullptr);
    CIMVertriebDlg& pane = *offen;
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        pane.m_Vertriebe.SelectRowByID(unsigned(partner[i]));
        ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Vertrieb.ID == unsigned(partner[i]); }));
        EXPECT_EQ(text(pane, IDC_IMV_PROVISION), "2,00");

        kvtest::andererArbeitet<CIMVertrieb>(
            zweiter, f.anderer, unsigned(partner[i]), [&](CIMVertrieb& v) { v.IDAdr = m_kaeufer; },
            [](CIMVertrieb& v) { v.ProvPrz = CMoney(5.0); });

        const size_t vorher = TestScript::MessageBoxTexts().size();
        const char* meldung = kvtest::meldungNach(f.anderer);
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        const std::string zeile =
            "SELECT IFNULL(MAX(CONCAT(IDAdr, '|', ProvPrz)), '') FROM imvertriebe WHERE ID=" + id(partner[i]);
        const std::string erwartet =
            f.satz ? id(f.kaeufer ? m_kaeufer : adressen[i]) + "|" + f.satz : std::string();
        enter(pane, IDC_IMV_PROVISION, "4", IDC_IMV_SATZ);
        kvtest::nachDemSpeichern(f.anderer, vorher, [&] { return zahl(zeile); }, erwartet);
        if (f.angezeigt)
        {
            KV_EXPECT_EQ_SOON(text(pane, IDC_IMV_PROVISION), std::string(f.angezeigt));
        }
        // Leaving the rate again neither writes nor tells again.
        TestScript::Focus(pane, IDC_IMV_PROVISION);
        TestScript::Focus(pane, IDC_IMV_SATZ);
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(zahl(zeile), erwartet);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + (kvtest::meldungNach(f.anderer) ? 1 : 0));
    }
}
