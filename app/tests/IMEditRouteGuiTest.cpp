// The unit editor reached from the program: menu "Immobilienadministration...", then the unit
// list's links and double click; edits are stored when a field is left.
#include "app/tests/IMListRouteFixture.h"
#include "app/tests/ImmoassRouteHelpers.h"
#include "platform/afx/Script.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMFormView.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "testsupport/ConnectionKiller.h"

#include <functional>
#include <string>

using kvafx::TestScript;
using kvtest::IMListRoute;

namespace
{
class IMEditRoute : public IMListRoute
{
  protected:
    // Two buildings with three units; the first unit has a garage.
    void fixture() override
    {
        CIMProjekt projekt;
        projekt.Projekt = "Parkblick";
        CIMObjekt a;
        a.Objekt = "Amselweg 1";
        a.Ort = "Köln";
        a.IDIMProjekt = int(projekt.QuickInsert());
        m_objektA = int(a.QuickInsert());
        CIMObjekt b;
        b.Objekt = "Birkenhof 2";
        b.Ort = "Bonn";
        m_objektB = int(b.QuickInsert());
        m_erste = einheit(m_objektA, "1", 200000, 80);
        m_zweite = einheit(m_objektA, "2", 150000, 0);
        m_dritte = einheit(m_objektB, "1", 0, 60, 20240502);
        CIMGarage g;
        g.IDIMEinheit = m_erste;
        g.VkGarage = CMoney(10000.0);
        g.EkGarage = CMoney(8000.0);
        m_garage = int(g.QuickInsert());
    }
    static int einheit(int objekt, const char* nr, double vk, double flaeche, long pvDatum = 0)
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        e.VkObjekt = CMoney(vk);
        e.Wohnflaeche = CMoney(flaeche);
        e.PVDatum = CDatum(pvDatum);
        return int(e.QuickInsert());
    }
    // Types into a field and leaves it for `next`; the store follows 100 ms after the focus
    // loss, and is done once the form holds no pending input.
    void enter(CIMEditDlg& ed, int id, const char* wert, int next = IDC_IME_EINHEIT)
    {
        TestScript::Focus(ed, id);
        TestScript::Type(ed, id, wert);
        TestScript::Focus(ed, next == id ? IDC_IME_STRASSE : next);
        KV_EXPECT_SOON(!ed.IsChanged()) << id;
    }
    // Writes to imeinheiten take five seconds, long enough to kill the program's connection
    // while one runs; a killed statement is rolled back.
    void bremse(const char* wann)
    {
        exec(std::string("CREATE TRIGGER bremse BEFORE ") + wann +
             " ON imeinheiten FOR EACH ROW SET NEW.Einheit=IF(SLEEP(5)=0,NEW.Einheit,NEW.Einheit)");
    }
    static size_t meldungen() { return TestScript::MessageBoxTexts().size(); }
    static std::string id(int v) { return std::to_string(v); }
    int m_objektA = 0, m_objektB = 0, m_erste = 0, m_zweite = 0, m_dritte = 0, m_garage = 0;
};
} // namespace

// Each way into the editor brings it to the front on the right unit; with two rows selected the
// links for one unit are off.
TEST_F(IMEditRoute, TheListsLinksAndDoubleClickOpenTheEditorOnTheUnit)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg* ed = dlg.GetEditDlg();
    ASSERT_NE(ed, nullptr);
    EXPECT_FALSE(ed->IsWindowVisible()) << "created hidden";
    EXPECT_EQ(ed->GetStyle() & DWORD(WS_CAPTION), 0u);
    EXPECT_TRUE(enabled(dlg, IDC_IML_HINZUFUEGEN));
    EXPECT_FALSE(enabled(dlg, IDC_IML_BEARBEITEN)) << "nothing selected";

    struct Fall
    {
        const char* name;
        int unit;
        bool doppelklick;
    };
    const Fall faelle[] = {{"Bearbeiten", m_zweite, false}, {"double click on Objekt", m_dritte, true}};
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        schliessen(dlg);
        dlg.m_Liste.UnselectAll();
        const int row = zeile(dlg, f.unit);
        ASSERT_GE(row, 0);
        dlg.m_Liste.SelectRowByID(unsigned(f.unit));
        ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Einheit.ID == unsigned(f.unit); }));
        ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, IDC_IML_BEARBEITEN); }));
        if (f.doppelklick)
            doppelklick(dlg, row, 3);
        else
            TestScript::Click(dlg, IDC_IML_BEARBEITEN);
        ASSERT_TRUE(kvtest::waitFor([&] { return ed->IsWindowVisible() != FALSE; }));
        EXPECT_EQ(ed->m_Einheit.ID, unsigned(f.unit));
        EXPECT_EQ(text(*ed, IDC_IME_EINHEIT), f.unit == m_zweite ? "2" : "1");
        EXPECT_EQ(text(*ed, IDC_IME_OBJEKT), f.unit == m_zweite ? "Amselweg 1" : "Birkenhof 2");
        EXPECT_EQ(text(*ed, IDC_IME_PROJEKT), f.unit == m_zweite ? "Parkblick" : "");
    }
    // The garage counts in the sale price and the purchase sum.
    ed->OpenEinheit(m_erste, 0);
    EXPECT_EQ(text(*ed, IDC_IME_GARAGEN_TEXT), ed->m_Einheit.GetGaragenText());
    EXPECT_EQ(text(*ed, IDC_IME_VK_GARAGEN), "10.000,00");
    EXPECT_EQ(text(*ed, IDC_IME_VERKAUFSPREIS), "210.000,00");
    EXPECT_EQ(text(*ed, IDC_IME_EK_SUMME), "8.000,00");

    // Two rows: the links for one unit are off, a new unit can still be added.
    dlg.m_Liste.SelectRowByID(unsigned(m_erste));
    dlg.m_Liste.SelectAll();
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetSelectedCount() == 3; }));
    EXPECT_TRUE(kvtest::waitFor([&] { return !enabled(dlg, IDC_IML_BEARBEITEN); }));
    EXPECT_TRUE(enabled(dlg, IDC_IML_HINZUFUEGEN));

    // "Hinzufügen" first shows every unit, then a new unit with 10 % incidental purchase costs.
    schliessen(dlg);
    TestScript::Click(dlg, IDC_IML_BESTAND); // only sold units
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetCount() == 1; }));
    TestScript::Click(dlg, IDC_IML_HINZUFUEGEN);
    KV_EXPECT_EQ_SOON(dlg.m_Liste.GetCount(), 3);
    EXPECT_TRUE(kvtest::waitFor([&] { return ed->IsWindowVisible() != FALSE; }));
    EXPECT_EQ(ed->m_Einheit.ID, 0u);
    EXPECT_EQ(CMoney::Parse(text(*ed, IDC_IME_EK_NK_PRZ).c_str()), 10.0);
    for (int id : {IDC_IME_EINHEIT, IDC_IME_OBJEKT, IDC_IME_PROJEKT, IDC_IME_VK_OBJEKT, IDC_IME_GRUND_PRZ,
                   IDC_IME_SANIERUNG_PRZ})
        EXPECT_EQ(text(*ed, id), "") << id;

    // "Schließen" hides it.
    TestScript::Click(*ed, IDC_IME_SCHLIESSEN);
    KV_EXPECT_SOON(!ed->IsWindowVisible());
}

// A new unit stored field by field: the project is inserted once and found again by name, a name
// with quote and percent sign comes back as typed, and the list selects the stored unit.
TEST_F(IMEditRoute, ANewUnitIsStoredWhenItsFieldsAreLeft)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg& ed = *dlg.GetEditDlg();
    TestScript::Click(dlg, IDC_IML_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));

    enter(ed, IDC_IME_OBJEKT, "Zedernhof 9");
    const unsigned neu = ed.m_Einheit.ID;
    ASSERT_NE(neu, 0u);
    enter(ed, IDC_IME_EINHEIT, "7", IDC_IME_STRASSE);
    enter(ed, IDC_IME_PROJEKT, "Neubaugebiet");
    EXPECT_EQ(value("SELECT COUNT(*) FROM improjekte WHERE Projekt='Neubaugebiet'"), "1");
    EXPECT_EQ(
        value("SELECT E.Einheit FROM imeinheiten E JOIN imobjekte O ON O.ID=E.IDIMObjekt JOIN improjekte "
              "P ON P.ID=O.IDIMProjekt WHERE E.ID=" +
              std::to_string(neu)),
        "7");
    EXPECT_EQ(value("SELECT EkNebenkostenPrz FROM imeinheiten WHERE ID=" + std::to_string(neu)), "10.000000");

    // The list reloads after the store and selects the unit.
    ASSERT_TRUE(kvtest::waitFor([&] { return zeile(dlg, int(neu)) >= 0; }));
    EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_Einheit.ID == neu; }));
    // The row came with the first store; the project shows once the list has reloaded after
    // the last one.
    KV_EXPECT_EQ_SOON(dlg.m_Liste.GetCellText(zeile(dlg, int(neu)), 2), "Neubaugebiet");
    EXPECT_EQ(dlg.m_Liste.GetCellText(zeile(dlg, int(neu)), 3), "Zedernhof 9");

    // A second unit with the same project name reuses the project.
    schliessen(dlg);
    TestScript::Click(dlg, IDC_IML_HINZUFUEGEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));
    enter(ed, IDC_IME_EINHEIT, "8", IDC_IME_STRASSE);
    enter(ed, IDC_IME_PROJEKT, "Neubaugebiet");
    EXPECT_NE(ed.m_Einheit.ID, neu);
    EXPECT_EQ(value("SELECT COUNT(*) FROM improjekte WHERE Projekt='Neubaugebiet'"), "1");

    // Names with quote, percent sign and backslash are values, not statement text.
    struct Fall
    {
        int id;
        const char* name;
        const char* sql;
    };
    const Fall faelle[] = {
        {IDC_IME_PROJEKT, "O'Brien %s", "SELECT COUNT(*) FROM improjekte WHERE Projekt='O\\'Brien %s'"},
        {IDC_IME_OBJEKT, "Haus \\ 'A' %d",
         "SELECT COUNT(*) FROM imobjekte WHERE Objekt='Haus \\\\ \\'A\\' %d'"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        enter(ed, f.id, f.name);
        EXPECT_EQ(value(f.sql), "1");
        const unsigned id = ed.m_Einheit.ID;
        ed.OpenEinheit(int(neu), 0);
        ed.OpenEinheit(int(id), 0);
        EXPECT_EQ(text(ed, f.id), f.name);
    }
    // Combo lists hold no blanks and are sorted; the new project is listed.
    EXPECT_EQ(ed.m_ProjektBox.GetCount(), 3);
    CString erster, letzter;
    ed.m_ProjektBox.GetLBText(0, erster);
    ed.m_ProjektBox.GetLBText(2, letzter);
    EXPECT_EQ(erster, CString("Neubaugebiet"));
    EXPECT_EQ(letzter, CString("Parkblick"));
}

// Escape before the field is left drops the typed value; the window stays open.
TEST_F(IMEditRoute, EscapeBeforeLeavingAFieldStoresNothing)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg& ed = *dlg.GetEditDlg();
    ed.OpenEinheit(m_zweite, 0);
    const std::string vorher =
        value("SELECT CONCAT(Einheit, '|', VkObjekt) FROM imeinheiten WHERE ID=" + std::to_string(m_zweite));
    for (int id : {IDC_IME_EINHEIT, IDC_IME_VK_OBJEKT})
    {
        SCOPED_TRACE(id);
        TestScript::Focus(ed, id);
        TestScript::Type(ed, id, "99");
        KV_EXPECT_SOON(ed.IsChanged());
        TestScript::PressKey(ed, VK_ESCAPE);
        KV_EXPECT_SOON(!ed.IsChanged());
        EXPECT_TRUE(ed.IsWindowVisible());
        TestScript::Focus(ed, IDC_IME_STRASSE);
        // Leaving the field after Escape must store nothing.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(value("SELECT CONCAT(Einheit, '|', VkObjekt) FROM imeinheiten WHERE ID=" +
                        std::to_string(m_zweite)),
                  vorher);
    }
    EXPECT_EQ(text(ed, IDC_IME_EINHEIT), "2");
    EXPECT_EQ(text(ed, IDC_IME_VK_OBJEKT), "150.000,00");
}

// The price block: each entry goes to the record's rule and every figure is shown again from it.
TEST_F(IMEditRoute, PriceEntriesAsAmountPercentageAndPerSquareMetre)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMEditDlg& ed = *list->GetEditDlg();
    struct Fall
    {
        const char* name;
        int unit;
        int feld;
        const char* eingabe;
        int pruef;
        const char* erwartet;
    };
    // Unit 1: 200,000 sale price, 80 m², a garage of 10,000 (purchase 8,000).
    // Unit 2: no living area.
    const Fall faelle[] = {
        // An amount makes the sale price the sum of the shares' amounts; the others keep theirs.
        {"amount of land", m_erste, IDC_IME_GRUND, "50.000", IDC_IME_GRUND_PRZ, "100,000000"},
        {"its share per m²", m_erste, IDC_IME_GRUND, "50.000", IDC_IME_GRUND_QM, "625,00"},
        // Over 100 %: the price grows by the new share's amount.
        {"percentage of old building", m_erste, IDC_IME_ALTBAU_PRZ, "30", IDC_IME_ALTBAU, "15.000,00"},
        {"the land's share after it", m_erste, IDC_IME_VK_OBJEKT, "65.000", IDC_IME_GRUND, "50.000,00"},
        {"per m² of new building", m_erste, IDC_IME_NEUBAU_QM, "500", IDC_IME_NEUBAU, "40.000,00"},
        {"no area: per m² stays 0", m_zweite, IDC_IME_NEUBAU_QM, "500", IDC_IME_NEUBAU, ""},
        {"no area: per m² shows nothing", m_zweite, IDC_IME_ALTBAU_PRZ, "10", IDC_IME_ALTBAU_QM, ""},
        {"object price", m_erste, IDC_IME_VK_OBJEKT, "250.000", IDC_IME_VERKAUFSPREIS, "260.000,00"},
        {"purchase price", m_erste, IDC_IME_EK_OBJEKT, "100.000", IDC_IME_EK_SUMME, "108.000,00"},
        {"incidental costs percentage", m_erste, IDC_IME_EK_NK_PRZ, "5", IDC_IME_EK_NK, "5.400,00"},
        {"incidental costs amount", m_erste, IDC_IME_EK_NK, "10.800", IDC_IME_EK_NK_PRZ, "10,000000"},
        {"commission amount", m_erste, IDC_IME_EK_PROV, "5.400", IDC_IME_EK_GESAMT, "124.200,00"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        ed.OpenEinheit(f.unit, 0);
        enter(ed, f.feld, f.eingabe);
        KV_EXPECT_EQ_SOON(text(ed, f.pruef), f.erwartet);
    }
    // An incidental-costs amount while the purchase sum is 0 keeps the percentage.
    ed.OpenEinheit(m_zweite, 0);
    const std::string prozent = text(ed, IDC_IME_EK_NK_PRZ);
    enter(ed, IDC_IME_EK_OBJEKT, "");
    enter(ed, IDC_IME_EK_NK, "1.000");
    EXPECT_EQ(text(ed, IDC_IME_EK_NK_PRZ), prozent);
    EXPECT_EQ(text(ed, IDC_IME_EK_NK), "");
    // What the editor shows is what is stored.
    CIMEinheit e;
    ASSERT_TRUE(e.Seek(m_erste));
    EXPECT_NEAR(e.VkObjekt.value, 250000, 0.005);
    EXPECT_NEAR(e.EkProvisionPrz.value, 5, 1e-6);
    EXPECT_NEAR(e.EkNebenkostenPrz.value, 10, 1e-6);
}

// A connection lost while a leave stores the unit: the record layer's message once, the typed
// value stays shown and pending, and the next leave writes it with the new one.
TEST_F(IMEditRoute, ALostConnectionWhileStoringKeepsTheInputForTheNextLeave)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMEditDlg& ed = *list->GetEditDlg();
    ed.OpenEinheit(m_zweite, 0);
    bremse("UPDATE");
    const size_t vorher = meldungen();
    TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
    {
        kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                        "INFO LIKE 'UPDATE%imeinheiten%'");
        TestScript::Focus(ed, IDC_IME_EINHEIT);
        TestScript::Type(ed, IDC_IME_EINHEIT, "2b");
        TestScript::Focus(ed, IDC_IME_STRASSE);
        ASSERT_TRUE(kvtest::waitFor([&] { return meldungen() == vorher + 1; }));
    }
    exec("DROP TRIGGER bremse");
    // The lost write must not be reported a second time.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(meldungen(), vorher + 1) << "the message once";
    EXPECT_EQ(value("SELECT Einheit FROM imeinheiten WHERE ID=" + id(m_zweite)), "2");
    EXPECT_TRUE(ed.IsChanged());
    EXPECT_EQ(text(ed, IDC_IME_EINHEIT), "2b");
    EXPECT_EQ(ed.m_Einheit.ID, unsigned(m_zweite));

    enter(ed, IDC_IME_STOCKWERK, "3. OG");
    EXPECT_EQ(value("SELECT CONCAT(Einheit, '|', Stockwerk) FROM imeinheiten WHERE ID=" + id(m_zweite)),
              "2b|3. OG");
    EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten"), "3");
    EXPECT_EQ(meldungen(), vorher + 1);
}

// Opening another unit while the input of the shown one cannot be written: the editor stays on
// that unit with the input, the list selects it again, and the next opening writes it first. A
// new unit whose insert died is inserted once, also when the server wrote it after all.
TEST_F(IMEditRoute, AFailedStoreKeepsTheEditorOnItsUnitWhenAnotherIsOpened)
{
    // Driven in code for now: the form lies over "Hinzufügen" while open, and closing it first stores
    // the last unit, whose selection by the list then arrives after "Hinzufügen" and carries the
    // new-unit form onto that unit.
    kvafx::TestScript::CodeDriven codeDriven;
    struct Fall
    {
        const char* name;
        bool neu;
        bool vomServerGeschrieben; // the lost insert reached the table anyway
    };
    const Fall faelle[] = {
        {"stored unit", false, false},
        {"new unit, insert lost", true, false},
        {"new unit, insert written before the connection died", true, true},
    };
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg& ed = *dlg.GetEditDlg();
    int nr = 0;
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        const std::string einheit = "K" + id(++nr);
        if (f.neu)
            TestScript::Click(dlg, IDC_IML_HINZUFUEGEN);
        else
            bearbeiten(dlg, m_dritte);
        ASSERT_TRUE(kvtest::waitFor([&] { return ed.IsWindowVisible() != FALSE; }));
        const unsigned shown = ed.m_Einheit.ID;
        const std::string anzahl = value("SELECT COUNT(*) FROM imeinheiten");
        bremse(f.neu ? "INSERT" : "UPDATE");
        const size_t vorher = meldungen();
        TestScript::OnMessageBox(IDOK, "Die Verbindung zum Datenbankserver ist unterbrochen.");
        {
            kvtest::ConnectionKiller killer(mysql_thread_id(g_pDatenbank->GetMySQL()),
                                            f.neu ? "INFO LIKE 'INSERT%imeinheiten%'"
                                                  : "INFO LIKE 'UPDATE%imeinheiten%'");
            TestScript::Focus(ed, IDC_IME_EINHEIT);
            TestScript::Type(ed, IDC_IME_EINHEIT, einheit.c_str());
            ASSERT_TRUE(
                kvtest::waitFor([&] { return text(ed, IDC_IME_EINHEIT) == einheit && ed.IsChanged(); }));
            // The open editor follows the list's selection to another unit. The list's row is
            // the third unit or the first (left there by the case before); its selection can
            // still be arriving after "Hinzufügen", so the other unit is not read off the list.
            const int anderer = m_zweite;
            ASSERT_TRUE(dlg.m_Liste.SelectRowByID(unsigned(anderer)));
            EXPECT_TRUE(kvtest::waitFor([&] { return meldungen() == vorher + 1; }));
        }
        exec("DROP TRIGGER bremse");
        EXPECT_EQ(meldungen(), vorher + 1);
        EXPECT_EQ(ed.m_Einheit.ID, shown) << "the editor stays on its unit";
        EXPECT_EQ(text(ed, IDC_IME_EINHEIT), einheit);
        EXPECT_TRUE(ed.IsChanged());
        EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten"), anzahl);
        if (!f.neu)
        {
            EXPECT_TRUE(kvtest::waitFor([&] { return dlg.m_Einheit.ID == shown; })) << "the list follows";
        }
        if (f.vomServerGeschrieben)
        {
            // The row the lost insert would have written: the editor's record as it stood.
            CIMEinheit geschrieben = ed.m_Einheit;
            ASSERT_EQ(geschrieben.Einheit, einheit);
            ASSERT_NE(geschrieben.QuickInsert(), 0u);
        }

        bearbeiten(dlg, m_erste);
        ASSERT_TRUE(kvtest::waitFor([&] { return ed.m_Einheit.ID == unsigned(m_erste); }));
        EXPECT_FALSE(ed.IsChanged());
        EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten WHERE Einheit='" + einheit + "'"), "1");
        EXPECT_EQ(value("SELECT Einheit FROM imeinheiten WHERE ID=" + id(m_erste)), "1");
        if (!f.neu)
        {
            EXPECT_EQ(value("SELECT Einheit FROM imeinheiten WHERE ID=" + id(m_dritte)), einheit);
        }
        EXPECT_EQ(meldungen(), vorher + 1);
    }
}

// A unit another session deleted while the editor shows it: the next store writes nothing, not
// even the building, says so in German, and the list drops the row; opening another unit still
// works.
TEST_F(IMEditRoute, AUnitDeletedElsewhereIsToldAndNothingIsWritten)
{
    struct Fall
    {
        const char* name;
        bool anderenOeffnen; // the store comes from opening another unit, not from leaving
    };
    const Fall faelle[] = {{"leaving the field", false}, {"opening another unit", true}};
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMEditDlg& ed = *dlg.GetEditDlg();
    const int einheiten[] = {m_zweite, m_dritte};
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        const int unit = einheiten[i];
        bearbeiten(dlg, unit);
        ASSERT_TRUE(kvtest::waitFor([&] { return ed.m_Einheit.ID == unsigned(unit); }));
        const int objekt = ed.m_Einheit.IDIMObjekt;
        const std::string gebaeude =
            value("SELECT CONCAT(Objekt, '|', Strasse) FROM imobjekte WHERE ID=" + id(objekt));
        exec("DELETE FROM imeinheiten WHERE ID=" + id(unit));
        const size_t vorher = meldungen();
        TestScript::OnMessageBox(IDOK, "gelöscht");
        TestScript::Focus(ed, IDC_IME_STRASSE);
        TestScript::Type(ed, IDC_IME_STRASSE, "Neue Straße 5");
        if (f.anderenOeffnen)
            bearbeiten(dlg, m_erste);
        else
            TestScript::Focus(ed, IDC_IME_EINHEIT);
        ASSERT_TRUE(kvtest::waitFor([&] { return meldungen() == vorher + 1; }));
        const std::string meldung = TestScript::MessageBoxTexts().back().str();
        EXPECT_NE(meldung.find("von einem anderen Benutzer gelöscht"), std::string::npos) << meldung;
        EXPECT_NE(meldung.find("nicht gespeichert"), std::string::npos) << meldung;
        EXPECT_FALSE(ed.IsChanged());
        EXPECT_EQ(value("SELECT CONCAT(Objekt, '|', Strasse) FROM imobjekte WHERE ID=" + id(objekt)),
                  gebaeude);
        EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten WHERE ID=" + id(unit)), "0");
        EXPECT_EQ(value("SELECT COUNT(*) FROM imeinheiten WHERE Einheit=''"), "0") << "no unit in its place";
        EXPECT_TRUE(kvtest::waitFor([&] { return zeile(dlg, unit) < 0; })) << "the list drops the row";
        if (f.anderenOeffnen)
        {
            EXPECT_TRUE(kvtest::waitFor([&] { return ed.m_Einheit.ID == unsigned(m_erste); }));
            EXPECT_TRUE(ed.IsWindowVisible());
            EXPECT_EQ(text(ed, IDC_IME_EINHEIT), "1");
        }
        else
        {
            EXPECT_FALSE(ed.IsWindowVisible()) << "nothing left to show";
            EXPECT_EQ(ed.m_Einheit.ID, 0u);
        }
        // The deleted unit must not be reported a second time.
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(meldungen(), vorher + 1);
    }
}

// Another desk works on the unit and its building, on a connection of its own, while the editor
// shows the unit here: a field left here writes only itself, over what this desk read; a refusal
// or a deleted unit is told, and the form shows the unit as it now is.
TEST_F(IMEditRoute, AnotherDesksWorkOnTheUnitSurvivesThisDesksStores)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using Anderer = std::function<void(unsigned idEinheit, unsigned idObjekt)>;
    const Anderer stockwerkUndStrasse = [&](unsigned idEinheit, unsigned idObjekt) {
        CIMEinheit e;
        ASSERT_TRUE(zweiter.Lesen(e, idEinheit));
        e.Stockwerk = "5. OG";
        EXPECT_EQ(e.UpdateChanged(), 1);
        CIMObjekt o;
        ASSERT_TRUE(zweiter.Lesen(o, idObjekt));
        o.Strasse = "Drosselgasse 4";
        EXPECT_EQ(o.UpdateChanged(), 1);
    };
    struct Fall
    {
        const char* name;
        Anderer anderer;
        // This desk: types into the unit number and leaves it, or takes a seller from the address
        // card when true.
        bool verkaeufer;
        const char* zeile;   // Einheit|Stockwerk|Strasse|IDVoreigentuemer at the end; empty: gone
        const char* meldung; // part of the one message shown here, or none
        const char* einheitAngezeigt;
    } const faelle[] = {
        {"the other desk stored another column of the unit and of its building", stockwerkUndStrasse, false,
         "9a|5. OG|Drosselgasse 4|0", nullptr, "9a"},
        {"the other desk stored the same field",
         [&](unsigned idEinheit, unsigned) {
             CIMEinheit e;
             ASSERT_TRUE(zweiter.Lesen(e, idEinheit));
             e.Einheit = "9x";
             EXPECT_EQ(e.UpdateChanged(), 1);
         },
         false, "9x||Gartenweg 1|0", "Ein anderer Arbeitsplatz hat diesen Datensatz inzwischen geändert",
         "9x"},
        {"the other desk deleted the unit",
         [&](unsigned idEinheit, unsigned) {
             CIMEinheit e;
             ASSERT_TRUE(zweiter.Lesen(e, idEinheit));
             EXPECT_EQ(e.Delete(""), 1);
         },
         false, "", "gelöscht", nullptr},
        // Last: the list hears of the new party 100 ms later.
        {"a seller taken after the other desk stored other columns", stockwerkUndStrasse, true,
         "9|5. OG|Drosselgasse 4|77", nullptr, "9"},
    };
    std::vector<int> einheiten;
    int gebaeude = 0;
    CIMListDlg* list = openModule_([&] {
        CIMObjekt o;
        o.Objekt = "Gartenhaus";
        o.Strasse = "Gartenweg 1";
        gebaeude = int(o.QuickInsert());
        for (size_t i = 0; i < std::size(faelle); ++i)
            einheiten.push_back(einheit(gebaeude, "9", 0, 0));
    });
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        exec("UPDATE imobjekte SET Strasse='Gartenweg 1' WHERE ID=" + id(gebaeude));
        const int unit = einheiten[i];
        CIMEditDlg* ed = bearbeiten(dlg, unit);
        ASSERT_NE(ed, nullptr);
        f.anderer(unsigned(unit), unsigned(gebaeude));
        const size_t vorher = meldungen();
        if (f.meldung)
            TestScript::OnMessageBox(IDOK, f.meldung);
        if (f.verkaeufer)
            ed->AdresseUebernehmen(77, 0, "Verkäufer");
        else
            enter(*ed, IDC_IME_EINHEIT, "9a", IDC_IME_STRASSE);
        KV_EXPECT_EQ_SOON(meldungen(), vorher + (f.meldung ? 1 : 0));
        EXPECT_EQ(
            value("SELECT IFNULL(MAX(CONCAT_WS('|', E.Einheit, E.Stockwerk, O.Strasse, E.IDVoreigentuemer)), "
                  "'') FROM imeinheiten E JOIN imobjekte O ON O.ID=E.IDIMObjekt WHERE E.ID=" +
                  id(unit)),
            f.zeile);
        EXPECT_FALSE(ed->IsChanged()) << "nothing left pending";
        if (f.einheitAngezeigt)
        {
            EXPECT_EQ(text(*ed, IDC_IME_EINHEIT), f.einheitAngezeigt);
            EXPECT_EQ(text(*ed, IDC_IME_STOCKWERK),
                      value("SELECT Stockwerk FROM imeinheiten WHERE ID=" + id(unit)));
        }
        // A refusal or deletion is told once; the building's field, still showing what this desk
        // read, is no change of this desk's with the next field left.
        if (f.einheitAngezeigt && ed->IsWindowVisible())
            enter(*ed, IDC_IME_WOHNFLAECHE, "61", IDC_IME_EINHEIT);
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(meldungen(), vorher + (f.meldung ? 1 : 0));
        if (f.einheitAngezeigt)
        {
            EXPECT_EQ(value("SELECT Strasse FROM imobjekte WHERE ID=" + id(gebaeude)),
                      std::string(f.zeile).find("Drosselgasse") != std::string::npos ? "Drosselgasse 4"
                                                                                     : "Gartenweg 1");
        }
    }
}
