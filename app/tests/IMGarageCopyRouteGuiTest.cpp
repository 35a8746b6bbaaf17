// The garage pane and the copy pane reached from the program: menu "Immobilienadministration...",
// then the unit list's links "Garage" and "Kopieren".
#include "platform/afx/Script.h"
#include "propadmin/GrundbuchEditDlg.h"
#include "propadmin/GrundbuchEditRes.h"
#include "propadmin/IMCopyDlg.h"
#include "propadmin/IMCopyRes.h"
#include "propadmin/IMEditDlg.h"
#include "propadmin/IMFormView.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/IMGarageEditDlg.h"
#include "propadmin/IMGarageEditRes.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/Grundbuch.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/IMListRouteFixture.h"
#include "app/tests/IMAndererArbeitsplatz.h"

#include <iterator>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::IMListRoute;

namespace
{
class IMGarageCopyRoute : public IMListRoute
{
  protected:
    // One building with two units; the first has two garages, a land-register row and rents.
    void fixture() override
    {
        CIMProjekt projekt;
        projekt.Projekt = "Parkblick";
        CIMObjekt a;
        a.Objekt = "Amselweg 1";
        a.IDIMProjekt = int(projekt.QuickInsert());
        m_objekt = int(a.QuickInsert());
        m_erste = einheit("1", 200000);
        m_zweite = einheit("2", 150000);
        m_garageA = garage("Außenstellplatz", 5000, 7000);
        m_garageB = garage("Tiefgarage 3", 8000, 10000);
        CGrundbuch gb;
        gb.IDIMEinheit = m_erste;
        gb.Blatt = "77";
        gb.QuickInsert();
        miete(m_erste, 0, 20240101, 0, 500);
        miete(m_erste, m_garageB, 20230101, 0, 40);
        miete(m_erste, m_garageB, 20250101, 1, 50);
        miete(m_erste, m_garageA, 20240101, 3, 0);
    }
    int einheit(const char* nr, double vk)
    {
        CIMEinheit e;
        e.IDIMObjekt = m_objekt;
        e.Einheit = nr;
        e.VkObjekt = CMoney(vk);
        e.Wohnflaeche = CMoney(80.0);
        return int(e.QuickInsert());
    }
    int garage(const char* beschreibung, double ek, double vk)
    {
        CIMGarage g;
        g.IDIMEinheit = m_erste;
        g.Beschreibung = beschreibung;
        g.EkGarage = CMoney(ek);
        g.VkGarage = CMoney(vk);
        return int(g.QuickInsert());
    }
    static void miete(int einheit, int garage, long ab, int status, double betrag)
    {
        CIMMiete m;
        m.IDIMEinheit = einheit;
        m.IDIMGarage = garage;
        m.Ab = CDatum(ab);
        m.Status = status;
        m.Miete = CMoney(betrag);
        m.QuickInsert();
    }
    static bool select(CIMListDlg& dlg, int id)
    {
        dlg.m_Liste.SelectRowByID(unsigned(id));
        return kvtest::waitFor(
            [&] { return dlg.m_Einheit.ID == unsigned(id) && enabled(dlg, IDC_IML_GARAGE); });
    }
    // Types into a field of the pane and leaves it; the store follows the focus loss: the
    // caller waits for what it writes.
    static void enter(CWnd& pane, int id, const char* wert, int next)
    {
        TestScript::Focus(pane, id);
        TestScript::Type(pane, id, wert);
        TestScript::Focus(pane, next);
    }
    std::string einheiten(const std::string& where)
    {
        return value(
            "SELECT GROUP_CONCAT(Einheit ORDER BY Einheit+0, ID SEPARATOR ',') FROM imeinheiten WHERE " +
            where);
    }
    static std::vector<std::string> zeilen(CMyList& liste, int spalte)
    {
        std::vector<std::string> texte;
        for (int i = 0; i < liste.GetCount(); ++i)
            texte.push_back(liste.GetCellText(i, spalte));
        return texte;
    }
    int m_objekt = 0, m_erste = 0, m_zweite = 0, m_garageA = 0, m_garageB = 0;
};
} // namespace

// "Kopieren" and "Garage" need exactly one selected unit and bring their pane to the front on it.
TEST_F(IMGarageCopyRoute, TheLinksFollowTheSelectionAndOpenTheirPaneOnTheUnit)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    ASSERT_NE(dlg.GetCopyDlg(), nullptr);
    ASSERT_NE(dlg.GetGarageDlg(), nullptr);
    CIMCopyDlg& kopie = *dlg.GetCopyDlg();
    CIMGarageEditDlg& garagen = *dlg.GetGarageDlg();
    EXPECT_FALSE(kopie.IsWindowVisible()) << "created hidden";
    EXPECT_FALSE(garagen.IsWindowVisible()) << "created hidden";
    EXPECT_EQ(garagen.GetParent(), dlg.GetEditDlg()) << "the garages hang on the unit editor";
    for (int id : {IDC_IML_KOPIEREN, IDC_IML_GARAGE})
        EXPECT_FALSE(enabled(dlg, id)) << "nothing selected " << id;

    ASSERT_TRUE(select(dlg, m_erste));
    EXPECT_TRUE(enabled(dlg, IDC_IML_KOPIEREN));
    TestScript::Click(dlg, IDC_IML_KOPIEREN);
    ASSERT_TRUE(kvtest::waitFor([&] { return kopie.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(text(kopie, IDC_IMC_TITEL), "Einheiten anlegen: Parkblick, Amselweg 1, Einheit 1");
    TestScript::Click(kopie, IDC_IMC_SCHLIESSEN);
    KV_EXPECT_SOON(!kopie.IsWindowVisible());

    TestScript::Click(dlg, IDC_IML_GARAGE);
    ASSERT_TRUE(kvtest::waitFor([&] { return garagen.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(garagen.m_Einheit.ID, unsigned(m_erste));
    EXPECT_EQ(text(garagen, IDC_IMG_TITEL), "Garagen / Stellplätze Parkblick, Amselweg 1, Einheit 1");
    EXPECT_EQ(zeilen(garagen.m_Garagen, 0), (std::vector<std::string>{"Außenstellplatz", "Tiefgarage 3"}));
    EXPECT_EQ(garagen.m_Garage.ID, unsigned(m_garageA)) << "the first garage is selected";
    EXPECT_EQ(text(garagen, IDC_IMG_VK), "7.000,00");

    // Two rows: the links for one unit are off.
    dlg.m_Liste.SelectAll();
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetSelectedCount() == 2; }));
    for (int id : {IDC_IML_KOPIEREN, IDC_IML_GARAGE})
        EXPECT_TRUE(kvtest::waitFor([&] { return !enabled(dlg, id); })) << id;
    TestScript::Click(garagen, IDC_IMG_SCHLIESSEN);
    KV_EXPECT_SOON(!garagen.IsWindowVisible());
}

// Copies are rows of the unit only, numbered from the first number; numbers are not checked
// against the existing ones, an empty first number counts from 0 and a count of 0 makes none.
TEST_F(IMGarageCopyRoute, CopyingCreatesNumberedUnitsAndNothingElse)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMCopyDlg& kopie = *dlg.GetCopyDlg();
    const std::string garagenVorher = value("SELECT COUNT(*) FROM imgaragen");
    const std::string mietenVorher = value("SELECT COUNT(*) FROM immieten");
    const std::string grundbuchVorher = value("SELECT COUNT(*) FROM grundbuch");
    struct Fall
    {
        const char* name;
        const char* anzahl;
        const char* erste;
        const char* danach; // the units of the building after the copy
    };
    const Fall faelle[] = {
        {"three from 12", "3", "12", "1,2,12,13,14"},
        {"an existing number again", "1", "12", "1,2,12,12,13,14"},
        {"empty first number", "2", "", "0,1,1,2,12,12,13,14"},
        {"count 0", "0", "40", "0,1,1,2,12,12,13,14"},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(select(dlg, m_erste));
        TestScript::Click(dlg, IDC_IML_KOPIEREN);
        ASSERT_TRUE(kvtest::waitFor([&] { return kopie.IsWindowVisible() != FALSE; }));
        TestScript::Type(kopie, IDC_IMC_ANZAHL, f.anzahl);
        TestScript::Type(kopie, IDC_IMC_ERSTE, f.erste);
        TestScript::Click(kopie, IDC_IMC_ANLEGEN);
        EXPECT_TRUE(kvtest::waitFor([&] { return !kopie.IsWindowVisible(); })) << "hidden after copying";
        EXPECT_EQ(einheiten("IDIMObjekt=" + std::to_string(m_objekt)), f.danach);
        // The list shows every unit again and keeps the copied one selected.
        EXPECT_TRUE(kvtest::waitFor([&] {
            return value("SELECT COUNT(*) FROM imeinheiten") == std::to_string(dlg.m_Liste.GetCount());
        }));
        EXPECT_EQ(dlg.m_Einheit.ID, unsigned(m_erste));
    }
    // Every copy carries the unit's data; the unit itself, its garages, rents and land register
    // are as they were.
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM imeinheiten WHERE VkObjekt=200000 AND Wohnflaeche=80 AND IDIMObjekt=" +
              std::to_string(m_objekt)),
        "7");
    EXPECT_EQ(value("SELECT Einheit FROM imeinheiten WHERE ID=" + std::to_string(m_erste)), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM imgaragen"), garagenVorher);
    EXPECT_EQ(value("SELECT COUNT(*) FROM immieten"), mietenVorher);
    EXPECT_EQ(value("SELECT COUNT(*) FROM grundbuch"), grundbuchVorher);
}

// A unit without garages: the first description left inserts the garage with its land-register
// row; without a description nothing is stored; a changed sale price shows at once in the open
// unit editor; the special-use flag is stored on click.
TEST_F(IMGarageCopyRoute, TheFirstGarageOfAUnitAndTheUnitEditorsFigures)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMGarageEditDlg& garagen = *dlg.GetGarageDlg();
    CIMEditDlg& editor = *dlg.GetEditDlg();
    ASSERT_TRUE(select(dlg, m_zweite));
    TestScript::Click(dlg, IDC_IML_BEARBEITEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return editor.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(text(editor, IDC_IME_VERKAUFSPREIS), "150.000,00");
    // The form's own "Garage": the form lies over the list's.
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(editor, IDC_IME_GARAGE); }));
    TestScript::Click(editor, IDC_IME_GARAGE);
    ASSERT_TRUE(kvtest::waitFor([&] { return garagen.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(garagen.m_Garagen.GetCount(), 0);
    for (int id : {IDC_IMG_BESCHREIBUNG, IDC_IMG_EINHEIT, IDC_IMG_EK, IDC_IMG_VK})
        EXPECT_EQ(text(garagen, id), "") << id;
    EXPECT_EQ(garagen.m_Sondernutzungsrecht.GetCheck(), 0);
    EXPECT_FALSE(enabled(garagen, IDC_IMG_LOESCHEN));
    EXPECT_FALSE(enabled(garagen, IDC_IMG_MIETE_HINZUFUEGEN)) << "no garage stored yet";

    const std::string vonZweiter = "FROM imgaragen WHERE IDIMEinheit=" + std::to_string(m_zweite);
    // Without a description nothing is written.
    enter(garagen, IDC_IMG_EK, "9000", IDC_IMG_VK);
    // The price alone must store no garage.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(value("SELECT COUNT(*) " + vonZweiter), "0");
    enter(garagen, IDC_IMG_BESCHREIBUNG, "Carport 'A' %s", IDC_IMG_EINHEIT);
    ASSERT_TRUE(kvtest::waitFor([&] { return value("SELECT COUNT(*) " + vonZweiter) == "1"; }));
    const std::string id = value("SELECT ID " + vonZweiter);
    EXPECT_EQ(value("SELECT CONCAT(Beschreibung,'|',EkGarage) " + vonZweiter), "Carport 'A' %s|9000.00")
        << "the typed purchase price comes with the description";
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM grundbuch WHERE IDIMEinheit=0 AND Sondernutzungsrecht=0 AND IDIMGarage=" +
              id),
        "1")
        << "the garage's land-register row";
    EXPECT_EQ(garagen.m_Garagen.GetCount(), 1);
    EXPECT_EQ(garagen.m_Garage.ID, unsigned(std::stoi(id))) << "the new garage is selected";
    EXPECT_TRUE(enabled(garagen, IDC_IMG_GRUNDBUCH));

    struct Schritt
    {
        const char* name;
        int feld;
        const char* eingabe;
        const char* gespeichert; // VkGarage
        const char* vkGaragen;
        const char* verkaufspreis;
    };
    const Schritt schritte[] = {
        {"sale price", IDC_IMG_VK, "12.500", "12500.00", "12.500,00", "162.500,00"},
        {"sale price again", IDC_IMG_VK, "10000", "10000.00", "10.000,00", "160.000,00"},
    };
    for (const Schritt& s : schritte)
    {
        SCOPED_TRACE(s.name);
        enter(garagen, s.feld, s.eingabe, IDC_IMG_EINHEIT);
        EXPECT_TRUE(kvtest::waitFor([&] { return value("SELECT VkGarage " + vonZweiter) == s.gespeichert; }));
        EXPECT_TRUE(kvtest::waitFor([&] { return text(editor, IDC_IME_VERKAUFSPREIS) == s.verkaufspreis; }));
        EXPECT_EQ(text(editor, IDC_IME_VK_GARAGEN), s.vkGaragen);
    }
    EXPECT_EQ(text(editor, IDC_IME_EK_GARAGEN), "9.000,00");
    EXPECT_NE(text(editor, IDC_IME_GARAGEN_TEXT).find("Carport 'A' %s"), std::string::npos)
        << text(editor, IDC_IME_GARAGEN_TEXT);

    TestScript::Click(garagen, IDC_IMG_SONDERNUTZUNG);
    EXPECT_TRUE(kvtest::waitFor(
        [&] { return value("SELECT Sondernutzungsrecht FROM grundbuch WHERE IDIMGarage=" + id) == "1"; }));
    EXPECT_EQ(value("SELECT COUNT(*) FROM grundbuch WHERE IDIMGarage=" + id), "1") << "one row, updated";
}

// The rents of the selected garage only, newest first with their status texts; the land register
// follows the garage list and its flag comes back to the pane; deleting asks first.
TEST_F(IMGarageCopyRoute, RentsLandRegisterAndDeletingGarages)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMGarageEditDlg& garagen = *dlg.GetGarageDlg();
    CGrundbuchEditDlg& gb = *dlg.GetGrundbuchDlg();
    ASSERT_TRUE(select(dlg, m_erste));
    TestScript::Click(dlg, IDC_IML_GARAGE);
    ASSERT_TRUE(kvtest::waitFor([&] { return garagen.IsWindowVisible() != FALSE; }));

    struct Fall
    {
        int garage;
        std::vector<std::string> ab, status, miete;
    };
    const Fall faelle[] = {
        {m_garageA, {"01.01.2024"}, {"Leerstand"}, {""}},
        {m_garageB, {"01.01.2025", "01.01.2023"}, {"Soll-Miete", "Ist-Miete"}, {"50,00", "40,00"}},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.garage);
        garagen.m_Garagen.SelectRowByID(unsigned(f.garage));
        ASSERT_TRUE(kvtest::waitFor([&] { return garagen.m_Garage.ID == unsigned(f.garage); }));
        EXPECT_EQ(zeilen(garagen.m_Mieten, 0), f.ab);
        EXPECT_EQ(zeilen(garagen.m_Mieten, 3), f.status);
        EXPECT_EQ(zeilen(garagen.m_Mieten, 1), f.miete);
    }

    // "Grundbuch" opens the land register on the selected garage; moving through the list
    // reloads it; storing the flag there shows it here.
    TestScript::Click(garagen, IDC_IMG_GRUNDBUCH);
    ASSERT_TRUE(kvtest::waitFor([&] { return gb.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(gb.m_Garage.ID, unsigned(m_garageB));
    garagen.m_Garagen.SelectRowByID(unsigned(m_garageA));
    ASSERT_TRUE(kvtest::waitFor([&] { return gb.m_Garage.ID == unsigned(m_garageA); }));
    EXPECT_EQ(garagen.m_Sondernutzungsrecht.GetCheck(), 0);
    TestScript::Click(gb, IDC_GB_SONDERNUTZUNG);
    EXPECT_TRUE(kvtest::waitFor([&] { return garagen.m_Sondernutzungsrecht.GetCheck() == 1; }));
    EXPECT_EQ(
        value("SELECT Sondernutzungsrecht FROM grundbuch WHERE IDIMGarage=" + std::to_string(m_garageA)),
        "1");

    // Deleting: "Nein" keeps the garage, "Ja" removes only the garage row. The land register,
    // which lies over the garage pane's links, is closed first.
    TestScript::Click(gb, IDC_GB_SCHLIESSEN);
    ASSERT_TRUE(kvtest::waitFor([&] { return !gb.IsWindowVisible(); }));
    const std::string mieten = value("SELECT COUNT(*) FROM immieten");
    const size_t fragen = TestScript::MessageBoxTexts().size();
    TestScript::OnMessageBox(IDNO, "wirklich gelöscht");
    TestScript::Click(garagen, IDC_IMG_LOESCHEN);
    KV_ASSERT_EQ_SOON(TestScript::MessageBoxTexts().size(), fragen + 1) << "the question comes";
    EXPECT_EQ(value("SELECT COUNT(*) FROM imgaragen WHERE ID=" + std::to_string(m_garageA)), "1");
    TestScript::OnMessageBox(IDYES, "wirklich gelöscht");
    TestScript::Click(garagen, IDC_IMG_LOESCHEN);
    EXPECT_TRUE(kvtest::waitFor([&] {
        return value("SELECT COUNT(*) FROM imgaragen WHERE ID=" + std::to_string(m_garageA)) == "0";
    }));
    EXPECT_EQ(zeilen(garagen.m_Garagen, 0), std::vector<std::string>{"Tiefgarage 3"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM immieten"), mieten);
}

// Another desk works on a garage, on a connection of its own, while the garage pane shows it
// here: a field left here writes only itself and leaves the land-register flag as it is; a
// refusal or a deleted garage is told once, the pane shows the garage as it now is, and a
// deleted one is not brought back.
TEST_F(IMGarageCopyRoute, AnotherDesksWorkOnTheGarageSurvivesThisDesksStores)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using kvtest::Anderer;
    struct Fall
    {
        const char* name;
        Anderer anderer;
        const char* zeile;     // EinheitGarage|VkGarage|the flag at the end; empty: the garage is gone
        const char* angezeigt; // the number field then, or nullptr
    } const faelle[] = {
        {"the other desk stored the price and the flag", Anderer::andereSpalte, "T9|9999.00|1", "T9"},
        {"the other desk stored the number", Anderer::gleicheSpalte, "X1|3000.00|0", "X1"},
        {"the other desk deleted the garage", Anderer::loeschen, "", nullptr},
    };
    std::vector<int> garagen, eintraege;
    CIMListDlg* list = openModule_([&] {
        for (size_t i = 0; i < std::size(faelle); ++i)
        {
            CIMGarage g;
            g.IDIMEinheit = m_zweite;
            g.Beschreibung = "Box " + std::to_string(i + 1);
            g.EinheitGarage = "G" + std::to_string(i + 1);
            g.VkGarage = CMoney(3000.0);
            garagen.push_back(int(g.QuickInsert()));
            CGrundbuch b;
            b.IDIMGarage = garagen.back();
            eintraege.push_back(int(b.QuickInsert()));
        }
    });
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMGarageEditDlg& pane = *dlg.GetGarageDlg();
    ASSERT_TRUE(select(dlg, m_zweite));
    TestScript::Click(dlg, IDC_IML_GARAGE);
    ASSERT_TRUE(kvtest::waitFor([&] { return pane.IsWindowVisible() && pane.m_Einheit.ID == unsigned(m_zweite); }));
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        const std::string garage = std::to_string(garagen[i]);
        pane.m_Garagen.SelectRowByID(unsigned(garagen[i]));
        ASSERT_TRUE(kvtest::waitFor([&] { return pane.m_Garage.ID == unsigned(garagen[i]); }));
        EXPECT_EQ(text(pane, IDC_IMG_EINHEIT), "G" + std::to_string(i + 1));

        kvtest::andererArbeitet<CIMGarage>(
            zweiter, f.anderer, unsigned(garagen[i]), [](CIMGarage& g) { g.VkGarage = CMoney(9999.0); },
            [](CIMGarage& g) { g.EinheitGarage = "X1"; });
        if (f.anderer == Anderer::andereSpalte)
            kvtest::andererArbeitet<CGrundbuch>(
                zweiter, f.anderer, unsigned(eintraege[i]), [](CGrundbuch& b) { b.Sondernutzungsrecht = 1; }, {});

        const size_t vorher = TestScript::MessageBoxTexts().size();
        const char* meldung = kvtest::meldungNach(f.anderer);
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        const std::string zeile = "SELECT IFNULL(MAX(CONCAT_WS('|', G.EinheitGarage, G.VkGarage, "
                                  "B.Sondernutzungsrecht)), '') FROM imgaragen G LEFT JOIN grundbuch B ON "
                                  "B.IDIMGarage=G.ID WHERE G.ID=" +
                                  garage;
        enter(pane, IDC_IMG_EINHEIT, "T9", IDC_IMG_EK);
        kvtest::nachDemSpeichern(f.anderer, vorher, [&] { return value(zeile); }, std::string(f.zeile));
        if (f.angezeigt)
        {
            KV_EXPECT_EQ_SOON(text(pane, IDC_IMG_EINHEIT), std::string(f.angezeigt));
            EXPECT_EQ(pane.m_Sondernutzungsrecht.GetCheck(), f.anderer == Anderer::andereSpalte ? 1 : 0);
        }
        // Leaving the next field neither tells again nor brings anything back.
        enter(pane, IDC_IMG_EK, "1", IDC_IMG_EINHEIT);
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + (kvtest::meldungNach(f.anderer) ? 1 : 0));
        EXPECT_EQ(value("SELECT COUNT(*) FROM imgaragen WHERE ID=" + garage), f.angezeigt ? "1" : "0");
        EXPECT_EQ(value(zeile), f.zeile);
    }
}

// The garage pane and the land register open on one garage at one desk, the user going from
// one to the other: the special-use flag ticked in either is stored and shows in both, a sheet
// typed in the land register is stored when the user goes on to the garage pane, and nothing
// is told, as it is all this desk's own work. Another desk's sheet stored meanwhile is told.
TEST_F(IMGarageCopyRoute, BothPanesOnOneGarageShareThisDesksWork)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CIMGarageEditDlg& garagen = *dlg.GetGarageDlg();
    CGrundbuchEditDlg& gb = *dlg.GetGrundbuchDlg();
    ASSERT_TRUE(select(dlg, m_erste));
    TestScript::Click(dlg, IDC_IML_GARAGE);
    ASSERT_TRUE(kvtest::waitFor([&] { return garagen.IsWindowVisible() != FALSE; }));
    // The first garage of the list, which has no land-register row yet.
    garagen.m_Garagen.SelectRowByID(unsigned(m_garageA));
    ASSERT_TRUE(kvtest::waitFor([&] { return garagen.m_Garage.ID == unsigned(m_garageA); }));
    TestScript::Click(garagen, IDC_IMG_GRUNDBUCH);
    ASSERT_TRUE(kvtest::waitFor([&] { return gb.IsWindowVisible() && gb.m_Garage.ID == unsigned(m_garageA); }));
    // The user moves the land register beside the garage pane, so both can be reached.
    CRect neben, eigen;
    garagen.GetWindowRect(&neben);
    gb.GetWindowRect(&eigen);
    gb.MoveWindow(neben.right + 10, neben.top, eigen.Width(), eigen.Height());

    const std::string zeile = "SELECT GROUP_CONCAT(CONCAT(Sondernutzungsrecht, '|', Blatt)) FROM grundbuch WHERE "
                              "IDIMGarage=" +
                              std::to_string(m_garageA);
    struct Schritt
    {
        const char* name;
        const char* blatt;  // typed into the land register's sheet first, or nullptr
        bool imGrundbuch;   // the flag ticked in the land register, else in the garage pane
        const char* danach; // flag|sheet of the garage's one row
    } const schritte[] = {
        {"garage pane ticks", nullptr, false, "1|"},
        {"land register unticks", nullptr, true, "0|"},
        {"sheet typed, garage pane ticks", "B1", false, "1|B1"},
        {"land register unticks again", nullptr, true, "0|B1"},
        {"land register ticks", nullptr, true, "1|B1"},
        {"sheet typed, garage pane unticks", "B2", false, "0|B2"},
    };
    const size_t vorher = TestScript::MessageBoxTexts().size();
    for (const Schritt& s : schritte)
    {
        SCOPED_TRACE(s.name);
        if (s.blatt)
            TestScript::Type(gb, IDC_GB_BLATT, s.blatt);
        TestScript::Click(s.imGrundbuch ? static_cast<CWnd&>(gb) : garagen,
                          s.imGrundbuch ? IDC_GB_SONDERNUTZUNG : IDC_IMG_SONDERNUTZUNG);
        const int an = s.danach[0] == '1' ? 1 : 0;
        EXPECT_TRUE(kvtest::waitFor([&] {
            return value(zeile) == s.danach && garagen.m_Sondernutzungsrecht.GetCheck() == an &&
                   gb.m_Sondernutzungsrecht.GetCheck() == an;
        })) << value(zeile);
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(value(zeile), s.danach);
        EXPECT_EQ(text(gb, IDC_GB_BLATT), std::string(s.danach).substr(2));
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher) << "no other desk worked on the garage";
    }

    // Another desk stores the sheet while this desk types one: going on to the garage pane
    // tells it once, its sheet stays and the flag ticked there is stored.
    const std::string eintrag = value("SELECT ID FROM grundbuch WHERE IDIMGarage=" + std::to_string(m_garageA));
    ASSERT_NE(eintrag, "");
    CGrundbuch dort;
    ASSERT_TRUE(zweiter.Lesen(dort, unsigned(std::stoul(eintrag))));
    dort.Blatt = "X";
    ASSERT_EQ(dort.UpdateChanged(), 1);
    TestScript::OnMessageBox(IDOK, kvtest::meldungNach(kvtest::Anderer::gleicheSpalte));
    TestScript::Type(gb, IDC_GB_BLATT, "B3");
    TestScript::Click(garagen, IDC_IMG_SONDERNUTZUNG);
    KV_EXPECT_EQ_SOON(TestScript::MessageBoxTexts().size(), vorher + 1);
    KV_EXPECT_EQ_SOON(value(zeile), std::string("1|X"));
    KV_EXPECT_EQ_SOON(text(gb, IDC_GB_BLATT), std::string("X"));
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + 1) << "told once";
    EXPECT_EQ(value(zeile), "1|X");
}
