// The land-register pane reached from the program: menu "Immobilienadministration...", then the
// unit list's link "Grundbuch"; each field is stored when it is left.
#include "platform/afx/Script.h"
#include "propadmin/GrundbuchEditDlg.h"
#include "propadmin/GrundbuchEditRes.h"
#include "propadmin/IMFormView.h"
#include "propadmin/records/IMGarage.h"
#include "propadmin/IMListDlg.h"
#include "propadmin/records/IMTabellen.h"
#include "propadmin/resource.h"
#include "shell/MainFrameRes.h"
#include "app/tests/IMListRouteFixture.h"
#include "app/tests/IMAndererArbeitsplatz.h"
#include "propadmin/records/Grundbuch.h"

#include <iterator>
#include <string>
#include <vector>

using kvafx::TestScript;
using kvtest::IMListRoute;

namespace
{
class GrundbuchRoute : public IMListRoute
{
  protected:
    // One building with two units; the first has a described garage and one without text.
    void fixture() override
    {
        CIMProjekt projekt;
        projekt.Projekt = "Parkblick";
        CIMObjekt a;
        a.Objekt = "Amselweg 1";
        a.IDIMProjekt = int(projekt.QuickInsert());
        const int objekt = int(a.QuickInsert());
        m_erste = einheit(objekt, "1");
        m_zweite = einheit(objekt, "2");
        m_garage = garage("Stellplatz 3");
        m_garageOhneText = garage("");
    }
    static int einheit(int objekt, const char* nr)
    {
        CIMEinheit e;
        e.IDIMObjekt = objekt;
        e.Einheit = nr;
        return int(e.QuickInsert());
    }
    int garage(const char* beschreibung)
    {
        CIMGarage g;
        g.IDIMEinheit = m_erste;
        g.Beschreibung = beschreibung;
        return int(g.QuickInsert());
    }
    static bool visible(CWnd& dlg, int id) { return dlg.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    // Types into a field and leaves it for the next one, which stores the entry: the caller
    // waits for the row it expects.
    static void enter(CGrundbuchEditDlg& gb, int id, const char* wert)
    {
        TestScript::Focus(gb, id);
        TestScript::Type(gb, id, wert);
        TestScript::Focus(gb, id == IDC_GB_VON ? IDC_GB_BLATT : IDC_GB_VON);
    }
    std::string zeilen(const std::string& where)
    {
        return value("SELECT COUNT(*) FROM grundbuch WHERE " + where);
    }
    int m_erste = 0, m_zweite = 0, m_garage = 0, m_garageOhneText = 0;
};
} // namespace

// "Grundbuch" needs exactly one selected unit and brings the pane to the front on it; a unit
// without entry shows empty fields, the first field left inserts its row and later ones update it.
TEST_F(GrundbuchRoute, TheListsLinkOpensTheEntryOfTheSelectedUnit)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CGrundbuchEditDlg* pane = dlg.GetGrundbuchDlg();
    ASSERT_NE(pane, nullptr);
    CGrundbuchEditDlg& gb = *pane;
    EXPECT_FALSE(gb.IsWindowVisible()) << "created hidden";
    EXPECT_FALSE(enabled(dlg, IDC_IML_GRUNDBUCH)) << "nothing selected";

    dlg.m_Liste.SelectRowByID(unsigned(m_zweite));
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Einheit.ID == unsigned(m_zweite); }));
    ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, IDC_IML_GRUNDBUCH); }));
    TestScript::Click(dlg, IDC_IML_GRUNDBUCH);
    ASSERT_TRUE(kvtest::waitFor([&] { return gb.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(gb.m_Einheit.ID, unsigned(m_zweite));
    EXPECT_EQ(gb.m_Bezeichnung.Str(), "Parkblick, Amselweg 1, Einheit 2");
    EXPECT_FALSE(visible(gb, IDC_GB_SONDERNUTZUNG)) << "a unit has no special-use flag";
    for (int id : {IDC_GB_VON, IDC_GB_BLATT, IDC_GB_FLUR, IDC_GB_FLURSTUECK, IDC_GB_NUTZFLAECHE,
                   IDC_GB_MITEIGENTUM, IDC_GB_TEXT})
        EXPECT_EQ(text(gb, id), "") << id;

    const std::string einheit = "IDIMEinheit=" + std::to_string(m_zweite) + " AND IDIMGarage=0";
    struct Schritt
    {
        int feld;
        const char* eingabe;
        const char* spalte;
        const char* gespeichert;
    };
    const Schritt schritte[] = {
        {IDC_GB_BLATT, "1234", "Blatt", "1234"},
        {IDC_GB_VON, "Köln-Nord", "GrundbuchVon", "Köln-Nord"},
        {IDC_GB_FLUR, "7", "Flur", "7"},
        {IDC_GB_FLURSTUECK, "12/3, 12/4", "Flurstueck", "12/3, 12/4"},
        {IDC_GB_NUTZFLAECHE, "75,5", "Nutzflaeche", "75.50"},
        {IDC_GB_MITEIGENTUM, "125/1000", "Miteigentumsanteil", "125/1000"},
        {IDC_GB_TEXT, "O'Brien %s \\ Auflassung", "Text", "O'Brien %s \\ Auflassung"},
    };
    for (const Schritt& s : schritte)
    {
        SCOPED_TRACE(s.spalte);
        enter(gb, s.feld, s.eingabe);
        EXPECT_TRUE(kvtest::waitFor([&] {
            return value(std::string("SELECT ") + s.spalte + " FROM grundbuch WHERE " + einheit) ==
                   s.gespeichert;
        }));
        EXPECT_EQ(zeilen("1"), "1") << "one row, updated";
    }
    // Shown again from the table, the area with its decimals.
    gb.Load(m_erste, 0);
    EXPECT_EQ(text(gb, IDC_GB_BLATT), "");
    gb.Load(m_zweite, 0);
    EXPECT_EQ(text(gb, IDC_GB_NUTZFLAECHE), "75,50");
    EXPECT_EQ(text(gb, IDC_GB_TEXT), "O'Brien %s \\ Auflassung");
    EXPECT_EQ(text(gb, IDC_GB_FLURSTUECK), "12/3, 12/4");

    // Two rows selected: the link is off.
    dlg.m_Liste.SelectAll();
    ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Liste.GetSelectedCount() == 2; }));
    EXPECT_TRUE(kvtest::waitFor([&] { return !enabled(dlg, IDC_IML_GRUNDBUCH); }));

    // "Schließen" hides the pane and writes nothing more.
    TestScript::Click(gb, IDC_GB_SCHLIESSEN);
    KV_EXPECT_SOON(!gb.IsWindowVisible());
    // Closing must write no further row.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(zeilen("1"), "1");
}

// A garage's entry: its label, the special-use flag stored on click, and switching back to a unit
// hides the flag and stores the unit's row with no garage.
TEST_F(GrundbuchRoute, GarageEntriesAndSwitchingToAUnit)
{
    CIMListDlg* list = openModule_();
    ASSERT_NE(list, nullptr);
    CGrundbuchEditDlg& gb = *list->GetGrundbuchDlg();

    struct Fall
    {
        const char* name;
        int garage;
        const char* label;
    };
    const Fall faelle[] = {
        {"described garage", m_garage, "Stellplatz 3, Parkblick, Amselweg 1, Einheit 1"},
        {"garage without text", m_garageOhneText, ""},
    };
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.name);
        gb.Load(0, f.garage);
        ASSERT_TRUE(gb.IsWindowVisible());
        EXPECT_EQ(gb.m_Bezeichnung.Str(), f.label);
        EXPECT_TRUE(visible(gb, IDC_GB_SONDERNUTZUNG));
        EXPECT_EQ(gb.m_Sondernutzungsrecht.GetCheck(), 0);
        const std::string row = "IDIMEinheit=0 AND IDIMGarage=" + std::to_string(f.garage);
        TestScript::Click(gb, IDC_GB_SONDERNUTZUNG);
        EXPECT_TRUE(kvtest::waitFor([&] { return zeilen(row + " AND Sondernutzungsrecht=1") == "1"; }));
        enter(gb, IDC_GB_BLATT, "G7");
        EXPECT_TRUE(kvtest::waitFor(
            [&] { return zeilen(row + " AND Blatt='G7' AND Sondernutzungsrecht=1") == "1"; }));
        EXPECT_EQ(zeilen(row), "1");
    }
    // Loaded again, the garage shows its flag and sheet.
    gb.Load(0, m_garage);
    EXPECT_EQ(gb.m_Sondernutzungsrecht.GetCheck(), 1);
    EXPECT_EQ(text(gb, IDC_GB_BLATT), "G7");

    // From the garage to its unit: no flag, the unit's own (empty) entry, stored without garage.
    gb.Load(m_erste, 0);
    EXPECT_FALSE(visible(gb, IDC_GB_SONDERNUTZUNG));
    EXPECT_EQ(text(gb, IDC_GB_BLATT), "");
    enter(gb, IDC_GB_FLUR, "3");
    EXPECT_TRUE(kvtest::waitFor([&] {
        return zeilen("IDIMEinheit=" + std::to_string(m_erste) +
                      " AND IDIMGarage=0 AND Flur='3' AND "
                      "Sondernutzungsrecht=0") == "1";
    }));
    EXPECT_EQ(zeilen("IDIMGarage=" + std::to_string(m_garage)), "1") << "the garage's row is kept";

    // A garage that does not exist has no unit either: leaving a field writes nothing.
    const std::string vorher = zeilen("1");
    gb.Load(0, m_garage + 1000);
    EXPECT_EQ(gb.m_Bezeichnung.Str(), "");
    enter(gb, IDC_GB_BLATT, "X");
    // Leaving the field must write no row.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    EXPECT_EQ(zeilen("1"), vorher);
}

// Another desk works on a unit's entry, on a connection of its own, while the pane shows it
// here: a field left here writes only itself, over what this desk read; a refusal or a deleted
// entry is told once, the pane shows the entry as it now is, and a deleted one is not brought
// back.
TEST_F(GrundbuchRoute, AnotherDesksWorkOnTheEntrySurvivesThisDesksStores)
{
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    using kvtest::Anderer;
    struct Fall
    {
        const char* name;
        Anderer anderer;
        const char* zeile;     // Blatt|Flur at the end; empty: the entry is gone
        const char* angezeigt; // the sheet field then, or nullptr
    } const faelle[] = {
        {"the other desk stored the parcel", Anderer::andereSpalte, "B1|9", "B1"},
        {"the other desk stored the sheet", Anderer::gleicheSpalte, "X|2", "X"},
        {"the other desk deleted the entry", Anderer::loeschen, "", nullptr},
    };
    std::vector<int> einheiten, eintraege;
    CIMListDlg* list = openModule_([&] {
        CIMObjekt o;
        o.Objekt = "Birkenhof 2";
        const int objekt = int(o.QuickInsert());
        for (size_t i = 0; i < std::size(faelle); ++i)
        {
            einheiten.push_back(einheit(objekt, std::to_string(10 + i).c_str()));
            CGrundbuch g;
            g.IDIMEinheit = einheiten.back();
            g.Blatt = "1";
            g.Flur = "2";
            eintraege.push_back(int(g.QuickInsert()));
        }
    });
    ASSERT_NE(list, nullptr);
    CIMListDlg& dlg = *list;
    CGrundbuchEditDlg& gb = *dlg.GetGrundbuchDlg();
    for (size_t i = 0; i < std::size(faelle); ++i)
    {
        const Fall& f = faelle[i];
        SCOPED_TRACE(f.name);
        const std::string eintrag = std::to_string(eintraege[i]);
        // The open pane follows the selection; a closed one comes with the list's link.
        const bool folgt = gb.IsWindowVisible() != FALSE;
        dlg.m_Liste.SelectRowByID(unsigned(einheiten[i]));
        ASSERT_TRUE(kvtest::waitFor([&] { return dlg.m_Einheit.ID == unsigned(einheiten[i]); }));
        if (!folgt)
        {
            ASSERT_TRUE(kvtest::waitFor([&] { return enabled(dlg, IDC_IML_GRUNDBUCH); }));
            TestScript::Click(dlg, IDC_IML_GRUNDBUCH);
        }
        ASSERT_TRUE(kvtest::waitFor(
            [&] { return gb.IsWindowVisible() && gb.m_Grundbuch.ID == unsigned(eintraege[i]); }));
        EXPECT_EQ(text(gb, IDC_GB_FLUR), "2");

        kvtest::andererArbeitet<CGrundbuch>(
            zweiter, f.anderer, unsigned(eintraege[i]), [](CGrundbuch& g) { g.Flur = "9"; },
            [](CGrundbuch& g) { g.Blatt = "X"; });

        const size_t vorher = TestScript::MessageBoxTexts().size();
        const char* meldung = kvtest::meldungNach(f.anderer);
        if (meldung)
            TestScript::OnMessageBox(IDOK, meldung);
        const std::string zeile = "SELECT IFNULL(MAX(CONCAT(Blatt, '|', Flur)), '') FROM grundbuch WHERE ID=" + eintrag;
        enter(gb, IDC_GB_BLATT, "B1");
        kvtest::nachDemSpeichern(f.anderer, vorher, [&] { return value(zeile); }, std::string(f.zeile));
        if (f.angezeigt)
        {
            KV_EXPECT_EQ_SOON(text(gb, IDC_GB_BLATT), std::string(f.angezeigt));
            EXPECT_EQ(text(gb, IDC_GB_FLUR), value("SELECT Flur FROM grundbuch WHERE ID=" + eintrag));
        }
        // Leaving the next field neither writes nor tells again.
        enter(gb, IDC_GB_MITEIGENTUM, "1/2");
        kvtest::pumpEvents(kvtest::kQuietInterval);
        EXPECT_EQ(TestScript::MessageBoxTexts().size(), vorher + (kvtest::meldungNach(f.anderer) ? 1 : 0));
        EXPECT_EQ(value("SELECT COUNT(*) FROM grundbuch WHERE IDIMEinheit=" + std::to_string(einheiten[i])),
                  f.angezeigt ? "1" : "0")
            << "a deleted entry is not written again";
        if (f.angezeigt)
        {
            KV_EXPECT_EQ_SOON(value(zeile), std::string(f.zeile));
        }
    }
}
