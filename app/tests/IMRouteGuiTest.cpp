// Property administration reached from the program: the menu opens the module on its unit
// list over the data of the test server.
#include "platform/afx/Script.h"
#include "family/kvimmoass/records/Adresse.h"
#include "family/kvdata/windows/User.h"
#include "family/kvimmoass/records/Person.h"
#include "propadmin/IMFormView.h"
#include "propadmin/IMFrame.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/KorvdeskAppFixture.h"
#include "app/tests/ModuleLogo.h"
#include "testsupport/LockedStatementKiller.h"
#include "core/DataServer.h"

#include <wx/image.h>

#include <functional>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::KorvdeskApp;

namespace
{
class IMRoute : public KorvdeskApp
{
  protected:
    void TearDown() override
    {
        stop();
        KorvdeskApp::TearDown();
    }
    // Rows go in through their records, which give every column its value.
    static int adresse(const std::string& suchbegriff)
    {
        CAdresse a;
        a.Suchbegriff = suchbegriff;
        return int(a.QuickInsert());
    }
    static int person(int idAdr, const std::string& vorname, const std::string& name)
    {
        CPerson p;
        p.IDAdr = idAdr;
        p.Vorname = vorname;
        p.Name = name;
        return int(p.QuickInsert());
    }
    static int objekt(const std::string& name, const std::string& ort, int projekt = 0, int eigentum = 0,
                      int bank = 0)
    {
        CIMObjekt o;
        o.Objekt = name;
        o.Ort = ort;
        o.IDIMProjekt = projekt;
        o.IDAEigentum = eigentum;
        o.IDABank = bank;
        return int(o.QuickInsert());
    }
    static int einheit(int objekt, const char* nr, long pvDatum, int vkn1,
                       const std::function<void(CIMEinheit&)>& more = {})
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        e.PVDatum = CDatum(pvDatum);
        e.VKN1 = vkn1;
        e.VkObjekt = CMoney(100000.0);
        if (more)
            more(e);
        return int(e.QuickInsert());
    }
    static int garage(int einheit, double vk)
    {
        CIMGarage g;
        g.IDIMEinheit = einheit;
        g.VkGarage = CMoney(vk);
        return int(g.QuickInsert());
    }
    static int miete(int einheit, int garage, int mieter, long ab, int status)
    {
        CIMMiete m;
        m.IDIMEinheit = einheit;
        m.IDIMGarage = garage;
        m.IDMieter = mieter;
        m.Ab = CDatum(ab);
        m.Status = status;
        return int(m.QuickInsert());
    }
    static int reservierung(int einheit, long von, long bis)
    {
        CIMReservierung r;
        r.IDIMEinheit = einheit;
        r.Datum = CDatum(von);
        r.Bis = CDatum(bis);
        return int(r.QuickInsert());
    }
    // Three buildings, units sold and unsold, rents, a reservation, garages and buyers.
    void fixture()
    {
        const int mueller = adresse("Müller Eigentum");
        m_bank = adresse("Stadtbank");
        m_mieter = adresse("Mieterin Rosa");
        person(m_mieter, "Rosa", "Mieterin");
        m_kaeufer = adresse("Käufer Karl");
        CIMProjekt projekt;
        projekt.Projekt = "Parkblick";
        const int a = objekt("Amselweg 1", "Köln", int(projekt.QuickInsert()), mueller, m_bank);
        const int b = objekt("Birkenhof 2", "Bonn");
        const int c = objekt("Cedernplatz 3", "Aachen");
        CIMEigentuemer eigentuemer;
        eigentuemer.IDAEigentum = mueller;
        eigentuemer.Initialien = "MU";
        eigentuemer.QuickInsert();
        m_verkauft = einheit(a, "1", 20240502, 7, [&](CIMEinheit& e) {
            e.IDErwerber1 = m_kaeufer;
            e.PADatum = CDatum(20230110L);
            e.EKN1 = 3;
            e.EKN2 = 4;
        });
        m_vermietet = einheit(a, "2", 0, 9);
        m_reserviert = einheit(b, "1", 0, 0, [](CIMEinheit& e) {
            e.PADatum = CDatum(20210201L);
            e.EKN1 = 5;
            e.EKN2 = 1;
        });
        m_leer = einheit(c, "1", 20250301, 2, [](CIMEinheit& e) {
            e.PADatum = CDatum(20210601L);
            e.EKN1 = 1;
            e.EKN2 = 9;
        });
        m_garagen = {garage(m_vermietet, 10000), garage(m_vermietet, 5000)};
        miete(m_vermietet, 0, m_mieter, 20200101, 0);
        miete(m_leer, 0, m_mieter, 20200101, 3);
        reservierung(m_reserviert, 20000101, 20991231);
    }
    // Opens the module from the menu on the fixture and what `more` adds to it.
    CIMFormView* openModule_(const std::function<void()>& more = {})
    {
        createAdministratorOnStart();
        closeBirthdayListOnStart();
        if (!start() || !frame())
            return nullptr;
        fixture();
        if (more)
            more();
        return reopen();
    }
    // The module opened (again) from the menu, once its unit list shows.
    CIMFormView* reopen()
    {
        sendCommand(ID_IMMOBILIENADMINISTRATION);
        CIMFormView* view = nullptr;
        kvtest::waitFor([&] {
            view = moduleView<CIMFormView>(m_app->m_pIMTemplate);
            return view && view->GetListDlg() && view->GetListDlg()->IsWindowVisible();
        });
        return view;
    }
    // Another module chosen from the menu closes this one.
    bool leave()
    {
        sendCommand(ID_ADRESSVERWALTUNG);
        return kvtest::waitFor([&] { return openModule() == "Adressen"; });
    }
    // A click on a column heading.
    static void heading(CIMListDlg& dlg, int column)
    {
        NMLISTVIEW nm{};
        nm.hdr.idFrom = IDC_IML_LISTE;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iSubItem = column;
        dlg.SendMessage(WM_NOTIFY, IDC_IML_LISTE, reinterpret_cast<LPARAM>(&nm));
    }
    // The column's cells, in list order.
    static std::string cells(CIMListDlg& dlg, int column)
    {
        std::string out;
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            out += (i ? ";" : "") + dlg.m_Liste.GetCellText(i, column);
        return out;
    }
    // The units the list shows, by their "Objekt"/"Einheit" cells, in list order.
    static std::string rows(CIMListDlg& dlg)
    {
        std::string out;
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            out += (out.empty() ? "" : ";") + dlg.m_Liste.GetCellText(i, 3) + "/" +
                   dlg.m_Liste.GetCellText(i, 5);
        return out;
    }
    int m_verkauft = 0, m_vermietet = 0, m_reserviert = 0, m_leer = 0;
    int m_bank = 0, m_mieter = 0, m_kaeufer = 0;
    std::vector<int> m_garagen;
};
} // namespace

TEST_F(IMRoute, TheMenuOpensTheUnitListOnACaptionlessFrame)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(openModule(), "Immo-Admin");
    EXPECT_EQ(view->GetDocument()->GetTitle(), CString(databaseName().c_str()));
    CFrameWnd* child = view->GetParentFrame();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetStyle() & DWORD(WS_CAPTION | WS_SYSMENU | WS_THICKFRAME), 0u);

    CIMListDlg* dlg = view->GetListDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->m_Titel.Str(), "Immobilienadministration");
    ASSERT_EQ(dlg->m_Liste.GetColumnCount(), 16);
    // Every unit, ordered by building.
    EXPECT_EQ(cells(*dlg, 3), "Amselweg 1;Amselweg 1;Birkenhof 2;Cedernplatz 3");
    EXPECT_EQ(dlg->m_Anzahl.Str(), "4");
    // Within the building by unit.
    heading(*dlg, 3);
    EXPECT_EQ(rows(*dlg), "Amselweg 1/1;Amselweg 1/2;Birkenhof 2/1;Cedernplatz 3/1");
    // The sold unit's numbers carry the owner's initials; an unsold unit with VKN1 has none.
    EXPECT_EQ(dlg->m_Liste.GetCellText(0, 0), "E3MU4/23");
    EXPECT_EQ(dlg->m_Liste.GetCellText(0, 1), "V7MU0/24");
    EXPECT_EQ(dlg->m_Liste.GetCellText(1, 1), "");
    EXPECT_EQ(dlg->m_Liste.GetCellText(0, 9), "Müller Eigentum");
    EXPECT_EQ(dlg->m_Liste.GetCellText(0, 10), "Stadtbank");
    EXPECT_EQ(dlg->m_Liste.GetCellText(0, 14), "Käufer Karl");
    // Both garages count; only an actual rent names the tenant.
    EXPECT_EQ(dlg->m_Liste.GetCellText(1, 8), "15.000,00");
    EXPECT_EQ(dlg->m_Liste.GetCellText(1, 13), "Mieterin Rosa");
    EXPECT_EQ(dlg->m_Liste.GetCellText(3, 13), "");

    // The logo keeps 20 px to the right edge when the view changes its size.
    for (int width : {900, 640})
        kvtest::expectLogoAtTheRight(*view, width);

    // Switching to another module closes this one.
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ADRESSVERWALTUNG, 0), 0);
    KV_EXPECT_EQ_SOON(openModule(), "Adressen");
}

TEST_F(IMRoute, FiltersSortingAndSearchNarrowTheList)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    CIMListDlg& dlg = *view->GetListDlg();
    const std::string alle = "Amselweg 1/1;Amselweg 1/2;Birkenhof 2/1;Cedernplatz 3/1";
    heading(dlg, 3);

    // The check-box pairs: unchecking one narrows; unchecking its partner checks the first again.
    struct Case
    {
        int id;
        const char* expected;
    };
    const Case cases[] = {
        {IDC_IML_BESTAND, "Amselweg 1/1;Cedernplatz 3/1"}, // only sold
        {IDC_IML_VERKAUFT, "Amselweg 1/2;Birkenhof 2/1"},  // only unsold, "Bestand" checked again
        {IDC_IML_VERKAUFT, "Amselweg 1/1;Amselweg 1/2;Birkenhof 2/1;Cedernplatz 3/1"},
        {IDC_IML_VERMIETET, "Amselweg 1/1;Birkenhof 2/1;Cedernplatz 3/1"}, // unrented, also without rents
        {IDC_IML_UNVERMIETET, "Amselweg 1/2"},                             // only rented
        {IDC_IML_UNVERMIETET, "Amselweg 1/1;Amselweg 1/2;Birkenhof 2/1;Cedernplatz 3/1"},
    };
    for (const Case& c : cases)
    {
        TestScript::Click(dlg, c.id);
        KV_EXPECT_EQ_SOON(rows(dlg), c.expected) << c.id;
        EXPECT_TRUE(dlg.m_Bestand.GetCheck() || dlg.m_Verkauft.GetCheck());
        EXPECT_TRUE(dlg.m_Vermietet.GetCheck() || dlg.m_Unvermietet.GetCheck());
    }

    TestScript::Type(dlg, IDC_IML_RESERVIERT, "Reserviert");
    KV_EXPECT_EQ_SOON(rows(dlg), "Birkenhof 2/1");
    TestScript::Type(dlg, IDC_IML_RESERVIERT, "Unreserviert");
    KV_EXPECT_EQ_SOON(rows(dlg), "Amselweg 1/1;Amselweg 1/2;Cedernplatz 3/1");
    TestScript::Type(dlg, IDC_IML_RESERVIERT, "Reserviert egal");
    KV_EXPECT_EQ_SOON(rows(dlg), alle);

    TestScript::Click(dlg, IDC_IML_BANK);
    TestScript::Type(dlg, IDC_IML_BANK, "Stadtbank");
    KV_EXPECT_EQ_SOON(rows(dlg), "Amselweg 1/1;Amselweg 1/2");
    TestScript::Type(dlg, IDC_IML_VERKAUFSJAHR, "2025");
    KV_EXPECT_EQ_SOON(rows(dlg), "");
    TestScript::Click(dlg, IDC_IML_ALLE_ANZEIGEN);
    KV_EXPECT_EQ_SOON(rows(dlg), alle);

    // The sales-partner box: "Bestand" keeps the units without commissions, a name no partner
    // has keeps none.
    const std::pair<const char*, const char*> vertriebe[] = {
        {"Bestand", alle.c_str()}, {"Niemand", ""}, {"", alle.c_str()}};
    for (const auto& [text, expected] : vertriebe)
    {
        dlg.m_Vertrieb.SetText(text);
        dlg.Reload();
        EXPECT_EQ(rows(dlg), expected) << text;
    }

    // A typed year that is no four-digit year is refused and filters nothing.
    TestScript::OnMessageBox(IDOK, "Bitte geben Sie das Jahr vierstellig ein.");
    dlg.m_Ankaufsjahr.SetText("20a5");
    dlg.Reload();
    EXPECT_EQ(rows(dlg), alle);
    TestScript::Click(dlg, IDC_IML_ALLE_ANZEIGEN);
    KV_ASSERT_EQ_SOON(TestScript::Text(dlg, IDC_IML_ANKAUFSJAHR), CString(""));

    // Sorting: a second click on a heading turns the order round; another heading starts ascending.
    heading(dlg, 4);
    EXPECT_EQ(rows(dlg), "Cedernplatz 3/1;Birkenhof 2/1;Amselweg 1/1;Amselweg 1/2");
    heading(dlg, 4);
    EXPECT_EQ(rows(dlg), "Amselweg 1/2;Amselweg 1/1;Birkenhof 2/1;Cedernplatz 3/1");
    heading(dlg, 3);
    EXPECT_EQ(rows(dlg), alle);
    // "E-Nummer" sorts by the year of purchase, then EKN1, then EKN2; the current unit stays
    // selected.
    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(m_reserviert));
    heading(dlg, 0);
    EXPECT_EQ(rows(dlg), "Amselweg 1/2;Cedernplatz 3/1;Birkenhof 2/1;Amselweg 1/1");
    EXPECT_EQ(cells(dlg, 0), ";E19/21;E51/21;E3MU4/23");
    EXPECT_EQ(dlg.m_Liste.GetRowID(dlg.m_Liste.GetFirstSelectedItem()), unsigned(m_reserviert));
    heading(dlg, 3);
    EXPECT_EQ(rows(dlg), alle);

    // The search by a tenant's name; wildcards and quotes of the text match only themselves.
    const std::pair<const char*, const char*> searches[] = {
        {"Rosa", "Amselweg 1/2;Cedernplatz 3/1"},
        {"Käufer", "Amselweg 1/1"},
        {"%", ""},
        {"_", ""},
        {"'", ""},
        {"%n", ""},
        {"\\", ""},
    };
    for (const auto& [text, expected] : searches)
    {
        TestScript::Type(dlg, IDC_IML_SUCHEN, text);
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IML_SUCHEN, EN_KILLFOCUS), 0);
        KV_EXPECT_EQ_SOON(rows(dlg), expected) << text;
    }
    TestScript::Click(dlg, IDC_IML_ALLE_ANZEIGEN);
    KV_EXPECT_EQ_SOON(rows(dlg), alle);

    // Message 1518 with wParam 0 selects the unit.
    dlg.SendMessage(WM_IM_RELOAD, 0, m_reserviert);
    EXPECT_EQ(dlg.m_Liste.GetRowID(dlg.m_Liste.GetFirstSelectedItem()), unsigned(m_reserviert));

    // A resize moves the links and grows the list.
    CRect vorher, link;
    dlg.GetDlgItem(IDC_IML_LISTE)->GetWindowRect(&vorher);
    dlg.GetDlgItem(IDC_IML_ALLE_ANZEIGEN)->GetWindowRect(&link);
    CRect fenster;
    dlg.GetWindowRect(&fenster);
    dlg.SetWindowPos(nullptr, 0, 0, fenster.Width() + 40, fenster.Height() + 30, SWP_NOMOVE | SWP_NOZORDER);
    const auto rect = [&](int id) {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        return r;
    };
    KV_EXPECT_EQ_SOON(rect(IDC_IML_LISTE).Width() - vorher.Width(), 40);
    EXPECT_EQ(rect(IDC_IML_LISTE).Height() - vorher.Height(), 30);
    EXPECT_EQ(rect(IDC_IML_ALLE_ANZEIGEN).left - link.left, 40);
}

TEST_F(IMRoute, SettingsSurviveReopeningTheModule)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    TestScript::Click(*view->GetListDlg(), IDC_IML_BESTAND);
    KV_ASSERT_EQ_SOON(rows(*view->GetListDlg()), "Amselweg 1/1;Cedernplatz 3/1");
    TestScript::Type(*view->GetListDlg(), IDC_IML_RESERVIERT, "Unreserviert");
    KV_ASSERT_EQ_SOON(view->GetListDlg()->m_Reserviert.GetCurSel(), 2);
    ASSERT_TRUE(leave());
    CIMFormView* again = reopen();
    ASSERT_NE(again, nullptr);
    CIMListDlg& dlg = *again->GetListDlg();
    EXPECT_EQ(dlg.m_Bestand.GetCheck(), 0);
    EXPECT_EQ(dlg.m_Verkauft.GetCheck(), 1);
    EXPECT_EQ(dlg.m_Reserviert.GetCurSel(), 2);
    EXPECT_EQ(rows(dlg), "Amselweg 1/1;Cedernplatz 3/1");

    // They are the user's own: another user starts from the defaults and keeps his own.
    CUser bert;
    bert.Name = "bert";
    ASSERT_NE(bert.QuickInsert(), 0u);
    const auto anmelden = [&](const char* name) {
        EXPECT_TRUE(leave());
        EXPECT_TRUE(CKvApp::SetUser(name));
        CIMFormView* v = reopen();
        return v ? v->GetListDlg() : nullptr;
    };
    CIMListDlg* fuerBert = anmelden("bert");
    ASSERT_NE(fuerBert, nullptr);
    EXPECT_EQ(fuerBert->m_Bestand.GetCheck(), 1);
    EXPECT_EQ(fuerBert->m_Reserviert.GetCurSel(), 0);
    EXPECT_EQ(fuerBert->m_Liste.GetCount(), 4);
    TestScript::Click(*fuerBert, IDC_IML_VERKAUFT);
    KV_ASSERT_EQ_SOON(fuerBert->m_Verkauft.GetCheck(), 0);
    CIMListDlg* fuerChefin = anmelden("chefin");
    ASSERT_NE(fuerChefin, nullptr);
    EXPECT_EQ(fuerChefin->m_Bestand.GetCheck(), 0);
    EXPECT_EQ(fuerChefin->m_Verkauft.GetCheck(), 1);
    EXPECT_EQ(fuerChefin->m_Reserviert.GetCurSel(), 2);
    fuerBert = anmelden("bert");
    ASSERT_NE(fuerBert, nullptr);
    EXPECT_EQ(fuerBert->m_Bestand.GetCheck(), 1);
    EXPECT_EQ(fuerBert->m_Verkauft.GetCheck(), 0);
}

// Eight units in three buildings: each filter box alone, then some together.
TEST_F(IMRoute, EveryFilterBoxAloneAndCombined)
{
    int nordbank = 0;
    CIMFormView* view = openModule_([&] {
        nordbank = adresse("Nordbank");
        const int sonne = adresse("Sonne Verwaltung");
        const int weg = adresse("WEG Birkenhof");
        const int klara = adresse("Käuferin Klara");
        const int zora = adresse("Zweite Zora");
        const int max = adresse("Mieter Max");
        auto vertrieb = [&](const char* name) {
            CIMVertrieb v;
            v.IDAdr = adresse(name);
            return int(v.QuickInsert());
        };
        const int nord = vertrieb("Vertrieb Nord");
        const int sued = vertrieb("Vertrieb Süd");
        auto provision = [](int einheit, int partner) {
            CIMVertriebskond k;
            k.IDIMEinheit = einheit;
            k.IDIMVertrieb = partner;
            k.QuickInsert();
        };
        exec("UPDATE imobjekte SET IDAGE=" + std::to_string(weg) + " WHERE Objekt='Birkenhof 2'");
        const int amsel = std::stoi(value("SELECT ID FROM imobjekte WHERE Objekt='Amselweg 1'"));
        const int dorn = objekt("Dornweg 4", "Bonn", 0, 0, nordbank);
        exec("UPDATE imobjekte SET IDASE=" + std::to_string(sonne) + " WHERE ID=" + std::to_string(dorn));
        provision(einheit(amsel, "3", 20240710, 8,
                          [&](CIMEinheit& e) {
                              e.IDErwerber1 = klara;
                              e.PADatum = CDatum(20220101L);
                          }),
                  sued);
        provision(einheit(dorn, "1", 20230515, 1,
                          [&](CIMEinheit& e) {
                              e.IDErwerber1 = m_kaeufer;
                              e.IDErwerber2 = zora;
                              e.PADatum = CDatum(20190301L);
                          }),
                  nord);
        provision(einheit(dorn, "2", 0, 0), nord);
        const int dorn3 = einheit(dorn, "3", 0, 0);
        miete(dorn3, 0, max, 20230101, 0);
        reservierung(dorn3, 20190101, 20201231);
    });
    ASSERT_NE(view, nullptr);
    CIMListDlg& dlg = *view->GetListDlg();
    heading(dlg, 3);
    const std::string alle = "Amselweg 1/1;Amselweg 1/2;Amselweg 1/3;Birkenhof 2/1;Cedernplatz 3/1;Dornweg "
                             "4/1;Dornweg 4/2;Dornweg 4/3";
    ASSERT_EQ(rows(dlg), alle);

    // The address boxes get their entries when the user first turns to one: the list opens
    // without them, and a click into one fills that one alone.
    const std::vector<std::pair<int, CXComboBox*>> adressBoxen = {
        {IDC_IML_EIGENTUEMER, &dlg.m_Eigentuemer}, {IDC_IML_BANK, &dlg.m_Bank},
        {IDC_IML_SE, &dlg.m_SE},                   {IDC_IML_WEG, &dlg.m_WEG},
        {IDC_IML_ERWERBER1, &dlg.m_Erwerber1},     {IDC_IML_ERWERBER2, &dlg.m_Erwerber2}};
    for (const auto& [id, box] : adressBoxen)
        EXPECT_EQ(box->GetCount(), 1) << id << ": only the empty entry";
    TestScript::Click(dlg, IDC_IML_EIGENTUEMER);
    KV_EXPECT_SOON(dlg.m_Eigentuemer.FindStringExact(-1, "Müller Eigentum") > 0);
    EXPECT_EQ(dlg.m_Bank.GetCount(), 1);
    const auto adressBox = [&](int id) {
        for (const auto& [boxId, box] : adressBoxen)
            if (boxId == id)
                return true;
        return false;
    };

    // A step: a box gets a text, a check box a click, or the key date a value.
    struct Schritt
    {
        int id;
        const char* text; // nullptr: a click
    };
    struct Fall
    {
        std::vector<Schritt> schritte;
        const char* expected;
    };
    const Fall faelle[] = {
        {{{IDC_IML_EIGENTUEMER, "Müller Eigentum"}}, "Amselweg 1/1;Amselweg 1/2;Amselweg 1/3"},
        {{{IDC_IML_BANK, "Nordbank"}}, "Dornweg 4/1;Dornweg 4/2;Dornweg 4/3"},
        {{{IDC_IML_SE, "Sonne Verwaltung"}}, "Dornweg 4/1;Dornweg 4/2;Dornweg 4/3"},
        {{{IDC_IML_WEG, "WEG Birkenhof"}}, "Birkenhof 2/1"},
        {{{IDC_IML_ERWERBER1, "Käufer Karl"}}, "Amselweg 1/1;Dornweg 4/1"},
        {{{IDC_IML_ERWERBER2, "Zweite Zora"}}, "Dornweg 4/1"},
        {{{IDC_IML_VERKAUFSJAHR, "2024"}}, "Amselweg 1/1;Amselweg 1/3"},
        {{{IDC_IML_ANKAUFSJAHR, "2021"}}, "Birkenhof 2/1;Cedernplatz 3/1"},
        {{{IDC_IML_VERTRIEB, "Vertrieb Nord"}}, "Dornweg 4/1;Dornweg 4/2"},
        {{{IDC_IML_VERTRIEB, "Bestand"}}, "Amselweg 1/1;Amselweg 1/2;Birkenhof 2/1;Cedernplatz 3/1;Dornweg 4/3"},
        {{{IDC_IML_RESERVIERT, "Reserviert"}}, "Birkenhof 2/1"},
        {{{IDC_IML_RESERVIERT, "Unreserviert"}},
         "Amselweg 1/1;Amselweg 1/2;Amselweg 1/3;Cedernplatz 3/1;Dornweg 4/1;Dornweg 4/2;Dornweg 4/3"},
        {{{IDC_IML_BESTAND, nullptr}}, "Amselweg 1/1;Amselweg 1/3;Cedernplatz 3/1;Dornweg 4/1"},
        {{{IDC_IML_VERKAUFT, nullptr}}, "Amselweg 1/2;Birkenhof 2/1;Dornweg 4/2;Dornweg 4/3"},
        {{{IDC_IML_VERMIETET, nullptr}}, "Amselweg 1/1;Amselweg 1/3;Birkenhof 2/1;Cedernplatz 3/1;Dornweg 4/1;Dornweg 4/2"},
        {{{IDC_IML_UNVERMIETET, nullptr}}, "Amselweg 1/2;Dornweg 4/3"},
        // Together.
        {{{IDC_IML_EIGENTUEMER, "Müller Eigentum"}, {IDC_IML_VERKAUFSJAHR, "2024"}, {IDC_IML_ERWERBER1, "Käufer Karl"}},
         "Amselweg 1/1"},
        {{{IDC_IML_BANK, "Nordbank"}, {IDC_IML_ERWERBER1, "Käufer Karl"}}, "Dornweg 4/1"},
        {{{IDC_IML_BESTAND, nullptr}, {IDC_IML_VERTRIEB, "Vertrieb Nord"}}, "Dornweg 4/1"},
        {{{IDC_IML_VERKAUFT, nullptr}, {IDC_IML_RESERVIERT, "Unreserviert"}, {IDC_IML_UNVERMIETET, nullptr}},
         "Amselweg 1/2;Dornweg 4/3"},
        // The rent state at a key date before the rent of "Dornweg 4/3" began.
        {{{IDC_IML_STICHTAG, "20.01.2021"}, {IDC_IML_UNVERMIETET, nullptr}}, "Amselweg 1/2"},
        {{{IDC_IML_STICHTAG, "20.01.2020"}, {IDC_IML_RESERVIERT, "Reserviert"}}, "Birkenhof 2/1;Dornweg 4/3"},
    };
    for (const Fall& f : faelle)
    {
        std::string was;
        for (const Schritt& s : f.schritte)
        {
            was += std::to_string(s.id) + (s.text ? std::string("=") + s.text : std::string(" click")) + " ";
            if (!s.text)
            {
                // The next step filters on top of this one: the box is turned first.
                const UINT vorher = dlg.IsDlgButtonChecked(s.id);
                TestScript::Click(dlg, s.id);
                KV_ASSERT_SOON(dlg.IsDlgButtonChecked(s.id) != vorher) << was;
            }
            else if (s.id == IDC_IML_STICHTAG)
            {
                dlg.m_Stichtag.SetText(s.text);
                dlg.Reload();
            }
            else
            {
                // An address box is clicked into before its entry is chosen.
                if (adressBox(s.id))
                    TestScript::Click(dlg, s.id);
                TestScript::Type(dlg, s.id, s.text);
            }
        }
        KV_EXPECT_EQ_SOON(rows(dlg), f.expected) << was;
        // "Alle anzeigen" reloads with the key date the field holds then.
        dlg.m_Stichtag.SetText("");
        TestScript::Click(dlg, IDC_IML_ALLE_ANZEIGEN);
        KV_ASSERT_EQ_SOON(rows(dlg), alle) << was;
    }
}

TEST_F(IMRoute, DeletingUnitsTakesTheirRowsAndUndoPutsThemBack)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    CIMListDlg& dlg = *view->GetListDlg();
    heading(dlg, 3);
    // More rows hang on the two units of "Amselweg 1": a garage rent, land-register rows of the
    // unit and of a garage, a commission and an expired reservation.
    miete(m_vermietet, m_garagen[0], m_mieter, 20210101, 0);
    reservierung(m_vermietet, 20010101, 20021231);
    for (auto [e, g] : {std::pair{m_verkauft, 0}, std::pair{0, m_garagen[1]}})
    {
        CGrundbuch gb;
        gb.IDIMEinheit = e;
        gb.IDIMGarage = g;
        gb.Blatt = "17";
        ASSERT_NE(gb.QuickInsert(), 0u);
    }
    CIMVertriebskond kond;
    kond.IDIMEinheit = m_verkauft;
    ASSERT_NE(kond.QuickInsert(), 0u);
    dlg.SendMessage(WM_IM_RELOAD, 1, 0);

    const char* const tables[] = {"imeinheiten", "imgaragen",       "immieten",  "imreservierungen",
                                  "grundbuch",   "imvertriebskond", "imobjekte", "improjekte"};
    std::vector<std::string> vorher;
    for (const char* t : tables)
        vorher.push_back(value(std::string("SELECT IFNULL(GROUP_CONCAT(ID ORDER BY ID), '') FROM ") + t));

    // The link follows the selection.
    const auto enabled = [&](int id) { return dlg.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    EXPECT_FALSE(enabled(IDC_IML_LOESCHEN));
    dlg.m_Liste.SelectRow(0);
    KV_EXPECT_SOON(enabled(IDC_IML_LOESCHEN));
    dlg.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    KV_ASSERT_EQ_SOON(dlg.m_Liste.GetSelectedCount(), 2u);
    KV_EXPECT_SOON(!enabled(IDC_IML_BEARBEITEN)) << "two rows selected";
    EXPECT_TRUE(enabled(IDC_IML_LOESCHEN));

    // "Alle markieren" selects every row. The click is handled once the list shows it: only
    // then may the test choose its own two rows, which a late click would overwrite.
    TestScript::Click(dlg, IDC_IML_ALLE_MARKIEREN);
    KV_EXPECT_EQ_SOON(dlg.m_Liste.GetSelectedCount(), 4u);
    dlg.m_Liste.SelectRow(0);
    dlg.m_Liste.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    KV_ASSERT_EQ_SOON(dlg.m_Liste.GetSelectedCount(), 2u);

    // The question comes and "Nein" keeps the rows.
    const size_t fragen = TestScript::MessageBoxTexts().size();
    TestScript::OnMessageBox(IDNO, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    TestScript::Click(dlg, IDC_IML_LOESCHEN);
    KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), fragen + 1);
    EXPECT_EQ(rows(dlg), "Amselweg 1/1;Amselweg 1/2;Birkenhof 2/1;Cedernplatz 3/1") << "Nein keeps them";
    EXPECT_EQ(dlg.m_Liste.GetSelectedCount(), 2u);

    TestScript::OnMessageBox(IDYES, "Sollen die markierten Zeilen wirklich gelöscht werden?");
    TestScript::Click(dlg, IDC_IML_LOESCHEN);
    KV_EXPECT_EQ_SOON(rows(dlg), "Birkenhof 2/1;Cedernplatz 3/1");
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), fragen + 2);
    EXPECT_EQ(dlg.m_Anzahl.Str(), "2");
    EXPECT_EQ(dlg.m_Liste.GetSelectedCount(), 0u);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_IML_LOESCHEN)->IsWindowEnabled());
    const std::pair<std::string, std::string> rest[] = {
        {"SELECT COUNT(*) FROM imgaragen", "0"},
        {"SELECT COUNT(*) FROM immieten WHERE IDIMEinheit=" + std::to_string(m_vermietet) +
             " OR IDIMGarage IN (" + std::to_string(m_garagen[0]) + "," + std::to_string(m_garagen[1]) + ")",
         "0"},
        {"SELECT COUNT(*) FROM immieten", "1"},
        {"SELECT COUNT(*) FROM imreservierungen", "1"},
        {"SELECT COUNT(*) FROM grundbuch", "0"},
        {"SELECT COUNT(*) FROM imvertriebskond", "0"},
        {"SELECT GROUP_CONCAT(Objekt ORDER BY Objekt) FROM imobjekte", "Birkenhof 2,Cedernplatz 3"},
        {"SELECT COUNT(*) FROM improjekte", "0"},
    };
    for (const auto& [sql, expected] : rest)
        EXPECT_EQ(value(sql), expected) << sql;

    dlg.m_Liste.UndoDeletes();
    for (size_t i = 0; i < std::size(tables); ++i)
        EXPECT_EQ(value(std::string("SELECT IFNULL(GROUP_CONCAT(ID ORDER BY ID), '') FROM ") + tables[i]),
                  vorher[i])
            << tables[i];
    dlg.Reload();
    EXPECT_EQ(rows(dlg), "Amselweg 1/1;Amselweg 1/2;Birkenhof 2/1;Cedernplatz 3/1");
}

TEST_F(IMRoute, ARoleCellAssignsTheAddressToTheUnitItWasOpenedFor)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    CIMListDlg& dlg = *view->GetListDlg();
    auto doubleClick = [&](int column) {
        NMITEMACTIVATE nm{};
        nm.hdr.idFrom = IDC_IML_LISTE;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = dlg.m_Liste.GetFirstSelectedItem();
        nm.iSubItem = column;
        dlg.SendMessage(WM_NOTIFY, IDC_IML_LISTE, reinterpret_cast<LPARAM>(&nm));
    };
    auto zeile = [&](int id) {
        for (int i = 0; i < dlg.m_Liste.GetCount(); ++i)
            if (dlg.m_Liste.GetRowID(i) == unsigned(id))
                return i;
        return -1;
    };
    auto bankVon = [&](const char* objekt) {
        return value(std::string("SELECT IDABank FROM imobjekte WHERE Objekt='") + objekt + "'");
    };
    CAdresseDlg* karte = dlg.GetAdresseDlg();
    ASSERT_NE(karte, nullptr);
    CAdresseDlgListener& listener = dlg;

    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(m_verkauft));
    doubleClick(10);
    ASSERT_TRUE(kvtest::waitFor([&] { return karte->IsWindowVisible(); }));
    EXPECT_EQ(karte->m_ctrlHeader.Str(), "Bank, Amselweg 1");
    EXPECT_EQ(karte->GetRolle(), CString("Bank"));
    EXPECT_EQ(int(karte->m_Adresse.ID), m_bank);

    // Another address picked in the card is the bank at once.
    const int sparkasse = adresse("Sparkasse Nord");
    listener.OnAdresseChanged(sparkasse, 0, "Bank");
    EXPECT_EQ(bankVon("Amselweg 1"), std::to_string(sparkasse));
    EXPECT_EQ(dlg.m_Liste.GetCellText(zeile(m_verkauft), 10), "Sparkasse Nord");
    EXPECT_EQ(dlg.m_Liste.GetCellText(zeile(m_vermietet), 10), "Sparkasse Nord");

    // Once the selection moved on, browsing the card changes no unit.
    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(m_reserviert));
    listener.OnAdresseChanged(m_mieter, 0, "Bank");
    EXPECT_EQ(bankVon("Amselweg 1"), std::to_string(sparkasse));
    EXPECT_EQ(bankVon("Birkenhof 2"), "0");

    // The tenant cell opens on the tenant of the actual rent; a unit without one gets a new
    // actual-rent row.
    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(m_vermietet));
    doubleClick(13);
    KV_EXPECT_EQ_SOON(karte->m_ctrlHeader.Str(), "Mieter, Amselweg 1");
    EXPECT_EQ(int(karte->m_Adresse.ID), m_mieter);
    ASSERT_TRUE(dlg.m_Liste.SelectRowByID(m_reserviert));
    doubleClick(13);
    KV_EXPECT_EQ_SOON(karte->m_ctrlHeader.Str(), "Mieter, Birkenhof 2");
    listener.OnAdresseChanged(m_mieter, 0, "Mieter");
    EXPECT_EQ(
        value(
            "SELECT CONCAT(COUNT(*), '/', MAX(IDMieter), '/', MAX(Status)) FROM immieten WHERE IDIMEinheit=" +
            std::to_string(m_reserviert)),
        "1/" + std::to_string(m_mieter) + "/0");
    EXPECT_EQ(dlg.m_Liste.GetCellText(zeile(m_reserviert), 13), "Mieterin Rosa");

    // A buyer takes the address and its person.
    const int erwerberin = adresse("Erwerberin Eva");
    const int eva = person(erwerberin, "Eva", "Erwerberin");
    doubleClick(15);
    KV_EXPECT_EQ_SOON(karte->m_ctrlHeader.Str(), "Erwerber2, Birkenhof 2");
    listener.OnAdresseChanged(erwerberin, eva, "Erwerber2");
    EXPECT_EQ(value("SELECT CONCAT(IDErwerber2, '/', IDErwerberP2) FROM imeinheiten WHERE ID=" +
                    std::to_string(m_reserviert)),
              std::to_string(erwerberin) + "/" + std::to_string(eva));
    EXPECT_EQ(dlg.m_Liste.GetCellText(zeile(m_reserviert), 15), "Eva Erwerberin");
}

// Two users reload at once with different key dates: each list keeps the rent state of its own
// key date, since the state tables belong to each connection.
TEST_F(IMRoute, TwoConnectionsReloadWithTheirOwnKeyDates)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    CIMListDlg& erste = *view->GetListDlg();
    CDataServer server;
    server.SetUnixSocket(kvtest::testServerSocket());
    MYSQL* own =
        server.Connect("localhost", kvtest::testServerUser().c_str(), "", 0, databaseName().c_str(), nullptr);
    ASSERT_NE(own, nullptr);
    CDatenbank db;
    db.m_strName = databaseName();
    ASSERT_EQ(db.OpenDatabase(own), 1);
    {
        CIMListDlg zweite(view);
        zweite.m_Einheit.SetDatabase(&db);

        // Only rented units: before every rent none, today the one with an actual rent.
        erste.m_Stichtag.SetText("01.01.2019");
        TestScript::Click(erste, IDC_IML_UNVERMIETET);
        EXPECT_TRUE(kvtest::waitFor([&] { return rows(erste).empty(); }));
        zweite.m_Stichtag.SetText("");
        // The second user's list stands in for another program and is never shown.
        TestScript::ClickInCode(zweite, IDC_IML_UNVERMIETET);
        EXPECT_EQ(rows(zweite), "Amselweg 1/2");
        // Running their statements again, each still finds its own state.
        erste.m_Liste.LoadData();
        zweite.m_Liste.LoadData();
        EXPECT_EQ(rows(erste), "");
        EXPECT_EQ(rows(zweite), "Amselweg 1/2");
        EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                        databaseName() + "' AND TABLE_NAME IN ('mm', 'mieteniststand', 'reserviststand')"),
                  "0")
            << "no shared scratch tables";
    }
}

// 2347 units read "2.347".
TEST_F(IMRoute, TheCountGroupsThousands)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    const std::string spalten =
        value("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM "
              "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='imeinheiten' AND COLUMN_NAME<>'ID'");
    ASSERT_FALSE(spalten.empty());
    exec("INSERT INTO imeinheiten (" + spalten + ") SELECT " + spalten +
         " FROM imeinheiten, seq_1_to_2343 WHERE ID=" + std::to_string(m_leer));
    view->GetListDlg()->SendMessage(WM_IM_RELOAD, 1, 0);
    EXPECT_EQ(view->GetListDlg()->m_Anzahl.Str(), "2.347");
}

// The connection drops between two reloads: the layer connects again without a word, and the
// reload makes its per-connection state tables anew: the rented units show as before.
TEST_F(IMRoute, AReloadAfterTheConnectionDroppedBuildsItsStateAgain)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    CIMListDlg& dlg = *view->GetListDlg();
    heading(dlg, 3);
    TestScript::Click(dlg, IDC_IML_UNVERMIETET);
    KV_ASSERT_EQ_SOON(rows(dlg), "Amselweg 1/2");
    const std::string vermietet = rows(dlg);
    MYSQL* zweite = kvtest::connectTestServer("");
    ASSERT_NE(zweite, nullptr);
    const unsigned long thread = mysql_thread_id(dlg.m_Einheit.GetDatabase()->GetMySQL());
    ASSERT_EQ(mysql_query(zweite, ("KILL CONNECTION " + std::to_string(thread)).c_str()), 0);
    mysql_close(zweite);
    dlg.Reload();
    EXPECT_EQ(rows(dlg), vermietet);
    EXPECT_NE(mysql_thread_id(dlg.m_Einheit.GetDatabase()->GetMySQL()), thread) << "a new connection";
}

// The connection drops while a statement of the reload runs on the server: a lost write shows
// the layer's message once, a lost read is repeated without one; either way the reload builds
// its state again on the new connection, so the list shows the rented unit, and the next
// reload works there too.
TEST_F(IMRoute, AConnectionDroppedDuringTheReloadIsReportedOnceAndTheListKeepsWorking)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    CIMListDlg& dlg = *view->GetListDlg();
    heading(dlg, 3);
    TestScript::Click(dlg, IDC_IML_UNVERMIETET);
    KV_ASSERT_EQ_SOON(rows(dlg), "Amselweg 1/2");
    struct Fall
    {
        const char* name;
        const char* table;   // the table the statement waits for
        const char* running; // the statement, as the server's process list shows it
        size_t messages;
    };
    const Fall faelle[] = {
        {"state of the rents", "immieten", "INFO LIKE 'INSERT INTO `mm` %'", 1},
        {"list query", "imobjekte", "INFO LIKE 'SELECT E.*%'", 0},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const unsigned long thread = mysql_thread_id(dlg.m_Einheit.GetDatabase()->GetMySQL());
        const size_t vorher = TestScript::MessageBoxTexts().size();
        {
            kvtest::LockedStatementKiller killer(thread, "`" + databaseName() + "`." + f.table + " WRITE",
                                                 f.running);
            ASSERT_TRUE(killer.locked()) << killer.error();
            if (f.messages)
                TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
            dlg.Reload();
            killer.join();
            ASSERT_TRUE(killer.killed()) << "the statement never waited on the lock";
        }
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + f.messages);
        EXPECT_NE(mysql_thread_id(dlg.m_Einheit.GetDatabase()->GetMySQL()), thread) << "a new connection";
        EXPECT_EQ(rows(dlg), "Amselweg 1/2");
        EXPECT_EQ(dlg.m_Anzahl.Str(), "1");
        // The next reload on the new connection.
        dlg.m_Stichtag.SetText("01.01.2019");
        dlg.Reload();
        EXPECT_EQ(rows(dlg), "");
        EXPECT_EQ(dlg.m_Anzahl.Str(), "0");
        dlg.m_Stichtag.SetText("");
        dlg.Reload();
        EXPECT_EQ(rows(dlg), "Amselweg 1/2");
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + f.messages);
    }
}

// Leaving the module for another leaves nothing of its picture in the main window.
TEST_F(IMRoute, SwitchingModulesLeavesNoStalePicture)
{
    CIMFormView* view = openModule_();
    ASSERT_NE(view, nullptr);
    screenshot("immobilienadministration.png");
    wxWindow* w = frame()->GetWx();
    // The logo's place in the main window.
    wxRect logo = view->m_logo.GetWx()->GetScreenRect();
    logo.Offset(-w->GetScreenPosition());
    ASSERT_FALSE(logo.IsEmpty());
    ASSERT_TRUE(kvtest::waitForPainted(view->GetWx()));
    const wxImage vorher = kvtest::renderWindow(w);
    ASSERT_TRUE(leave()) << "the address module opens";
    CView* adressen = moduleView<CView>(m_app->m_pAdresseTemplate);
    ASSERT_NE(adressen, nullptr);
    ASSERT_TRUE(kvtest::waitForPainted(adressen->GetWx()));
    const wxImage nachher = kvtest::renderWindow(w);
    ASSERT_TRUE(vorher.IsOk() && nachher.IsOk());
    // The logo's place now shows what the address module paints there, not the logo.
    int gleich = 0, alle = 0;
    for (int y = logo.y; y < logo.GetBottom(); y += 2)
        for (int x = logo.x; x < logo.GetRight(); x += 2)
        {
            if (x < 0 || y < 0 || x >= vorher.GetWidth() || y >= vorher.GetHeight())
                continue;
            ++alle;
            const bool same = vorher.GetRed(x, y) == nachher.GetRed(x, y) &&
                              vorher.GetGreen(x, y) == nachher.GetGreen(x, y) &&
                              vorher.GetBlue(x, y) == nachher.GetBlue(x, y);
            gleich += same;
        }
    ASSERT_GT(alle, 50);
    EXPECT_LT(gleich, alle / 4) << gleich << " of " << alle << " pixels still show the logo";
}
