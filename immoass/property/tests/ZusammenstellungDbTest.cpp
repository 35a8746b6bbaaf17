// The proposal composed from a print layout: which page codes, user tables, tax years and
// options a layout gives, and when a file is written.
#include "PrivateFolder.h"
#include "ProposalLoans.h"
#include "core/Global.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoLayout.h"
#include "immoass/property/ImmoTabelle.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/tests/PropertyFixture.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// A proposal whose pages print nothing: the composition is under test, not the pages.
class LeererVorschlag : public CImmoassPDF
{
  public:
    // Counts the print runs, so a test can tell whether Output got as far as printing.
    void Pdf() override { ++laeufe; }
    int laeufe = 0;
};

// Builds layouts, pages and user tables in the test database and supplies one let flat as the
// property. Files handed to the desktop open handler are recorded in geoeffnet instead of being
// opened.
class Zusammenstellung : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The pointers to the common base let one loop check five unrelated table classes; each
        // object is deleted after its check.
        for (CTabelle* t : std::initializer_list<CTabelle*>{new CImmoLayout, new CImmoPages, new CImmoassTab,
                                                            new CImmoassTabSpalte, new CGlobal})
        {
            ASSERT_EQ(t->Exists(1), 1);
            delete t;
        }
        // The lambda captures this fixture, so the previous handler is kept and put back in
        // TearDown; otherwise a later open would reach a destroyed object.
        m_previousOpen = SetDesktopOpenHandler([this](const std::string& p) {
            geoeffnet.push_back(p);
            return true;
        });
        immobilie = proptest::letFlat();
        // The purchase year 2021 is the base for the tax years expected in the tests below.
        proptest::setDates(immobilie, "15.03.2021");
    }
    void TearDown() override
    {
        SetDesktopOpenHandler(m_previousOpen);
        CoreDbTest::TearDown();
    }

    // A layout with the printed pages in this order (and the unprinted ones after them).
    unsigned layout(int gesamttabelle, const std::vector<std::string>& gedruckt,
                    const std::vector<std::string>& ungedruckt = {})
    {
        CImmoLayout l;
        l.Blank();
        l.Name = "Test";
        l.Gesamttabelle = gesamttabelle;
        l.TextGesamttabelle = "Gesamtübersicht";
        l.Insert();
        // One counter runs through both lists, so unprinted pages sort behind the printed ones:
        // after two printed pages the first unprinted one gets Reihenfolge 2.
        int pos = 0;
        auto seite = [&](const std::string& titel, int drucken) {
            CImmoPages p;
            p.Blank();
            // Pages refer to their layout by ID, which is why the layout is inserted before the
            // first page.
            p.IDLayout = l.ID;
            p.Title = titel;
            p.Drucken = drucken;
            p.Reihenfolge = pos++;
            p.Insert();
        };
        for (const auto& t : gedruckt)
            seite(t, 1);
        for (const auto& t : ungedruckt)
            seite(t, 0);
        return l.ID;
    }
    // Adds one user table with its columns to a layout. Only the table named "A" gets SubText set,
    // so the tests can see that the flag stays with its own table.
    void tabelle(unsigned layout, const std::string& name, int drucken,
                 const std::vector<std::string>& spalten)
    {
        CImmoassTab t;
        t.Blank();
        t.IDLayout = layout;
        t.Tabellenname = name;
        t.ToPrint = drucken;
        t.SubText = name == "A";
        t.Insert();
        // Stored in reverse so that only the order column can put them right.
        int pos = int(spalten.size());
        // With {"Jahr", "Zinsen"}, Jahr gets Reihenfolge 2 and Zinsen 1, so the proposal has to
        // list Zinsen first.
        for (const auto& s : spalten)
        {
            CImmoassTabSpalte c;
            c.Blank();
            c.IDImmoassTab = t.ID;
            c.Spaltentitel = s;
            c.Reihenfolge = pos--;
            c.Insert();
        }
    }

    pdftest::PrivateFolder m_folder{"kvzusammen"};
    CImmobilie immobilie;
    std::vector<std::string> geoeffnet;
    DesktopOpenHandler m_previousOpen;
};
} // namespace

// Runs Output once per case and compares the page codes it composed. "Tabellen" gives code 8,
// preceded by 9 when the layout has its overall table set, so the standard pages give 0, 9, 8, 12
// with it and 0, 8, 12 without it.
TEST_F(Zusammenstellung, LayoutTitlesBecomePageCodesInPrintOrder)
{
    // The check of the user tables below compares against this list, because it is the one in this
    // test that contains "Tabellen".
    const std::vector<std::string> standard = {"Deckblatt", "Tabellen", "Anlage V"};
    const struct
    {
        const char* row;
        int gesamttabelle;
        std::vector<std::string> gedruckt;
        // A page named here replaces the layout's own list: "KFW Einwilligung" gives 26 alone,
        // whether the layout prints three pages or none. Empty means the layout decides.
        std::string page;
        // The expected return value of Output. False goes together with no page codes, no print
        // run and no file name.
        bool ergebnis;
        std::vector<int> codes;
    } cases[] = {
        {"overall table and two user tables", 1, standard, "", true, {0, 9, 8, 12}},
        {"without the overall table", 0, standard, "", true, {0, 8, 12}},
        {"one page named by the caller", 1, standard, "KFW Einwilligung", true, {26}},
        {"one page of an empty layout", 0, {}, "KFW Einwilligung", true, {26}},
        {"a title only the HTML output knows", 1, standard, "Prognoseberechnung", false, {}},
        {"a title in the wrong case", 1, standard, "deckblatt", false, {}},
        {"layout titles in the wrong case",
         0,
         {"deckblatt", "Anlage v", "Prognoseberechnung"},
         "",
         false,
         {}},
        {"nothing printable", 0, {}, "", false, {}},
        {"every plain title",
         0,
         {"Grafiken",
          "Wer zahlt was?",
          "Vermögenszuwachsbetrachtung",
          "Sparkonto Depotwertentwicklung",
          "Berechnungsgrundlagen",
          "Bemessungsgrundlagen",
          "Kosten- und Darlehensbedarfsrechnung",
          "Kurzbetrachtung",
          "Haftungsausschluß",
          "Kaufvertragsdaten",
          "Tilgungspläne",
          "Beratungsprotokoll",
          "Einverständniserklärung",
          "Gesprächsprotokoll / SCHUFA-Klausel",
          "Auftragsbestätigung Einbauküche",
          "Angebot Mietschutzpolice",
          "Objektsteckbrief",
          "Vermittlungsauftrag",
          "Auftragsbest. TÜV Wohnungsabnahme",
          "Auftragsbestätigung Erstvermietung",
          "Tilgung in 12 Jahren",
          "KFW Einwilligung",
          "steuerliche Betrachtung"},
         "",
         true,
         {1, 2, 3, 4, 5, 6, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 7}},
    };
    for (const auto& c : cases)
    {
        // Each layout also carries an unprinted "Kurzbetrachtung". Its code 11 may appear only in
        // the case that prints the title as well.
        const unsigned id = layout(c.gesamttabelle, c.gedruckt, {"Kurzbetrachtung"});
        // B is stored before A and C is not marked for printing, so the expected A, B shows both
        // the sorting by name and the filter.
        tabelle(id, "B", 1, {"Jahr", "Zinsen"});
        tabelle(id, "A", 1, {"Jahr", "Tilgung", "Mieteinnahmen"});
        tabelle(id, "C", 0, {"Jahr"});
        LeererVorschlag doc;
        doc.open = false;
        EXPECT_EQ(doc.Output("Berechnung", &immobilie, id, c.page, false), c.ergebnis) << c.row;
        EXPECT_EQ(doc.Seitencodes, c.codes) << c.row;
        EXPECT_EQ(doc.laeufe, c.ergebnis ? 1 : 0) << c.row;
        // The property and the layout's settings are taken over even when Output returns false, so
        // these checks hold for every case.
        EXPECT_EQ(doc.Immobilie, &immobilie) << c.row;
        EXPECT_EQ(doc.Gesamttabelle, c.gesamttabelle) << c.row;
        EXPECT_EQ(doc.TextGesamttabelle, "Gesamtübersicht") << c.row;
        EXPECT_EQ(doc.Ausgabedatei.empty(), !c.ergebnis) << c.row;
        // The user tables come with a "Tabellen" entry, printable ones by name.
        const bool tabellen = c.page.empty() && c.gedruckt == standard;
        // Two of the three stored tables are expected, since C is not printable. The assertion
        // also ends the test before a missing entry would be indexed below.
        ASSERT_EQ(doc.ImmoTabellen.size(), tabellen ? 2u : 0u) << c.row;
        if (tabellen)
        {
            EXPECT_EQ(doc.ImmoTabellen[0].Name, "A");
            EXPECT_EQ(doc.ImmoTabellen[0].SubText, 1);
            EXPECT_EQ(doc.ImmoTabellen[0].Spaltentitel,
                      (std::vector<std::string>{"Mieteinnahmen", "Tilgung", "Jahr"}));
            EXPECT_EQ(doc.ImmoTabellen[1].Name, "B");
            EXPECT_EQ(doc.ImmoTabellen[1].SubText, 0);
            EXPECT_EQ(doc.ImmoTabellen[1].Spaltentitel, (std::vector<std::string>{"Zinsen", "Jahr"}));
        }
    }
    // This also covers the cases that returned false: having nothing to print is told by the
    // return value alone, without a message box.
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(geoeffnet.empty());
}

// A first year of 0 becomes the purchase year. A last year that is missing or lies before the
// first becomes the first year plus two, so 2024 to 2022 turns into 2024 to 2026, while a valid
// last year is kept.
TEST_F(Zusammenstellung, TaxYearsCoverThePurchaseYearOrTheCallersFirstYear)
{
    const struct
    {
        const char* row;
        int von, bis, erwartetVon, erwartetBis;
    } cases[] = {
        {"no years from the caller", 0, 0, 2021, 2023},
        {"the caller's years", 2025, 2030, 2025, 2030},
        {"a first year after the purchase without a last one", 2025, 0, 2025, 2027},
        {"a last year before the first", 2024, 2022, 2024, 2026},
        {"only a last year", 0, 2026, 2021, 2026},
    };
    const unsigned id = layout(0, {"steuerliche Betrachtung"});
    for (const auto& c : cases)
    {
        LeererVorschlag doc;
        doc.open = false;
        // The two members are input and output at once: the caller's wish goes in, and Output
        // leaves the resolved years in them.
        doc.SteuerJahrVon = c.von;
        doc.SteuerJahrBis = c.bis;
        EXPECT_TRUE(doc.Output("Berechnung", &immobilie, id, "", false)) << c.row;
        // The code appears once however many years are covered; the range is carried by the two
        // year members.
        EXPECT_EQ(doc.Seitencodes, std::vector<int>{7}) << c.row;
        EXPECT_EQ(doc.SteuerJahrVon, c.erwartetVon) << c.row;
        EXPECT_EQ(doc.SteuerJahrBis, c.erwartetBis) << c.row;
    }
}

// The setting counts as on unless a row says 0: a missing row and any other number, such as 7,
// both give narrow lines.
TEST_F(Zusammenstellung, NarrowTitleLinesFollowTheCompanySettingDefaultOn)
{
    const unsigned id = layout(0, {"Deckblatt"});
    const struct
    {
        const char* row;
        int wert; // -1: no row
        bool schmal;
    } cases[] = {{"no row", -1, true}, {"off", 0, false}, {"on", 1, true}, {"any other number", 7, true}};
    for (const auto& c : cases)
    {
        // Removes the value of the previous case, so each one starts without a row.
        exec("DELETE FROM global");
        if (c.wert >= 0)
            CGlobal(0).Set("IMMOASS PDF Schmale Titellinien", c.wert);
        LeererVorschlag doc;
        doc.open = false;
        // Starting from the opposite value proves that Output assigns the member; a default that
        // happened to match would otherwise pass.
        doc.SchmaleTitellinien = !c.schmal;
        ASSERT_TRUE(doc.Output("Berechnung", &immobilie, id, "", false)) << c.row;
        EXPECT_EQ(doc.SchmaleTitellinien, c.schmal) << c.row;
    }
}

TEST_F(Zusammenstellung, ALayoutWithoutRowTakesItsPagesAndNoOverallTable)
{
    const unsigned id = layout(1, {"Tabellen", "Kurzbetrachtung"});
    // Only the layout row goes. Its pages stay behind under the same ID and can still be found.
    exec("DELETE FROM immolayout");
    LeererVorschlag doc;
    doc.open = false;
    // Both members are preset so that the checks below show Output resetting them instead of
    // keeping the caller's values.
    doc.Gesamttabelle = 1;
    doc.TextGesamttabelle = "vom Aufrufer";
    ASSERT_TRUE(doc.Output("Berechnung", &immobilie, id, "", false));
    EXPECT_EQ(doc.Gesamttabelle, 0);
    EXPECT_EQ(doc.TextGesamttabelle, "");
    // Code 9 is absent although the layout was created with the overall table, because that
    // setting went with the deleted row.
    EXPECT_EQ(doc.Seitencodes, (std::vector<int>{8, 11}));
}

TEST_F(Zusammenstellung, WritesIntoThePrivateFolderOpensOnlyWhenAskedAndReportsFailures)
{
    const unsigned id = layout(0, {"Deckblatt"});
    // Compared after each run, since Output must leave the working directory of the process as it
    // found it.
    const std::string vorher = fs::current_path();

    // Without a property nothing is composed.
    {
        LeererVorschlag doc;
        EXPECT_FALSE(doc.Output("Berechnung", nullptr, id, "", false));
        EXPECT_EQ(doc.laeufe, 0);
        EXPECT_TRUE(doc.Seitencodes.empty());
    }
    // Opened after writing by default; the mail run only writes.
    for (bool oeffnen : {true, false})
    {
        // Forgets the file opened in the previous pass, so the second pass can expect an empty
        // list.
        geoeffnet.clear();
        LeererVorschlag doc;
        EXPECT_TRUE(doc.open);
        doc.open = oeffnen;
        ASSERT_TRUE(doc.Output("Berechnung", &immobilie, id, "", false));
        EXPECT_EQ(fs::path(doc.Ausgabedatei).parent_path(), fs::path(PrivateTempDir()));
        // Both passes expect the plain name, without a number added the second time.
        EXPECT_EQ(fs::path(doc.Ausgabedatei).filename(), "Berechnung.pdf");
        EXPECT_TRUE(fs::path(doc.Ausgabedatei).is_absolute());
        // symlink_status does not follow links, so a symbolic link in place of the file would fail
        // here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(doc.Ausgabedatei)));
        // Masking with perms::all leaves the nine access bits, which must be exactly read and
        // write for the owner and nothing for group or others.
        EXPECT_EQ(fs::status(doc.Ausgabedatei).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(geoeffnet,
                  oeffnen ? std::vector<std::string>{doc.Ausgabedatei} : std::vector<std::string>{});
        EXPECT_EQ(fs::current_path(), vorher);
    }
    // Every name taken: the output's message, false, no file name kept.
    for (int n = -1; n < 100; ++n)
    {
        // n = -1 gives "/Voll.pdf" and 0 to 99 give "/Voll_0.pdf" to "/Voll_99.pdf", 101 names in
        // all. Directories are used because a file cannot be written over them.
        const std::string name = "/Voll" + (n < 0 ? std::string() : "_" + std::to_string(n)) + ".pdf";
        fs::create_directory(PrivateTempDir() + name);
    }
    // Cleared so that the single box counted below must come from this Output call.
    boxes.clear();
    LeererVorschlag doc;
    doc.open = false;
    EXPECT_FALSE(doc.Output("Voll", &immobilie, id, "", false));
    EXPECT_TRUE(doc.Ausgabedatei.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("konnte nicht geschrieben werden"), std::string::npos) << boxes[0];
    // The failed attempt must not have removed or replaced what already held the name.
    EXPECT_TRUE(fs::is_directory(PrivateTempDir() + "/Voll.pdf"));
}

// KVCREMOutput brings its own list of pages, so no layout is created here.
TEST_F(Zusammenstellung, FixedCompositionWithoutLayout)
{
    LeererVorschlag doc;
    doc.KVCREMOutput(&immobilie, false);
    EXPECT_EQ(doc.Seitencodes, (std::vector<int>{0, 5, 11, 10, 6, 7, 9, 12, 13}));
    EXPECT_EQ(doc.SteuerJahrVon, 2021);
    // One year more than Output chooses by itself: 2021 to 2024 here, against 2021 to 2023 there.
    EXPECT_EQ(doc.SteuerJahrBis, 2024);
    EXPECT_TRUE(doc.SchmaleTitellinien);
    EXPECT_EQ(doc.Immobilie, &immobilie);
    // Without the internet output nothing is printed.
    EXPECT_EQ(doc.laeufe, 0);
    EXPECT_TRUE(doc.Ausgabedatei.empty());
}

// Years count inclusively. With eight columns 38 rows fit on one page (2020 to 2057), the 39th
// starts a second and the 78th a third. With nine columns the steps come at 23 and 46 rows. An
// empty range or a table without columns still counts one page.
TEST_F(Zusammenstellung, UserTablePagesCountTheirYearRows)
{
    const struct
    {
        int von, bis;
        size_t spalten;
        int seiten;
    } cases[] = {
        {2020, 2057, 8, 1}, {2020, 2058, 8, 2}, {2020, 2096, 8, 2}, {2020, 2097, 8, 3},
        {2020, 2041, 9, 1}, {2020, 2042, 9, 2}, {2020, 2063, 9, 2}, {2020, 2064, 9, 2},
        {2020, 2065, 9, 3}, {2020, 2020, 8, 1}, {2020, 2019, 9, 1}, {2020, 2020, 0, 1},
    };
    for (const auto& c : cases)
    {
        immobilie.TabellenVon = c.von;
        immobilie.TabellenBis = c.bis;
        CImmoTabelle t;
        // The table takes its years from the property it points to, so changing TabellenVon and
        // TabellenBis on the fixture's property is enough.
        t.Immobilie = &immobilie;
        // Only the number of columns matters for the count, so the titles may all be the same.
        t.Spaltentitel.assign(c.spalten, "Spalte");
        EXPECT_EQ(t.PageCount(), c.seiten) << c.von << ".." << c.bis << " with " << c.spalten << " columns";
        // A copy counts the same.
        CImmoTabelle kopie = t;
        EXPECT_EQ(kopie.PageCount(), c.seiten);
    }
}

// Uses the real CImmoassPDF, so the pages are printed and their text is read back from the written
// file.
TEST_F(Zusammenstellung, ALayoutPrintsItsPagesInOrderIntoThePrivateFolder)
{
    ASSERT_EQ(CImmoBild().Exists(1), 1);
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 4";
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    i.TabellenVon = 2025;
    i.TabellenBis = 2040;
    i.IndexObjektwert = 2;
    i.Plz = "12345";
    i.Ort = "Musterstadt";
    proptest::addBuyer(i, 50, 60000);
    proptest::addBuyer(i, 50, 40000);
    pdftest::annuitaet(i, 150000, 2, 1);
    pdftest::annuitaet(i, 60000, 3, 2);
    // Decides whether the page for "Vermögenszuwachsbetrachtung" is expected in the file, so the
    // document has three or four pages.
    const bool vermoegen = i.GetUeberschuss();

    const unsigned id = layout(0, {"Kosten- und Darlehensbedarfsrechnung", "Vermögenszuwachsbetrachtung",
                                   "Wer zahlt was?", "Anlage V"});
    const std::string vorher = fs::current_path();
    CImmoassPDF doc;
    doc.open = false;
    ASSERT_TRUE(doc.Output("Berechnung", &i, id, "", false));
    // The codes follow the layout's order, not their numeric order, and code 3 is listed even if
    // its page prints nothing.
    EXPECT_EQ(doc.Seitencodes, (std::vector<int>{10, 3, 2, 12}));
    EXPECT_EQ(fs::current_path(), vorher);
    EXPECT_EQ(doc.Ausgabedatei, PrivateTempDir() + "/Berechnung.pdf");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(doc.Ausgabedatei)));
    EXPECT_EQ(fs::status(doc.Ausgabedatei).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(boxes.empty());

    // Holds a piece of text expected on each page, in page order. It is the wording of the page
    // itself, which can differ from the layout title: "Anlage V" is found by "Steuererklärung".
    std::vector<std::string> titel = {"Kosten"};
    if (vermoegen)
        titel.push_back("Vermögenszuwachsbetrachtung");
    titel.push_back("Erläuterungen zur Grafik");
    titel.push_back("Steuererklärung");
    const int seiten = int(titel.size());
    // The document's total, the count stored in the property and the last page number must agree,
    // and pdfinfo then confirms them from the file.
    EXPECT_EQ(doc.GetSeitenanzahl(), seiten);
    EXPECT_EQ(i.AnzahlSeiten, seiten);
    EXPECT_EQ(doc.GetSeite(), seiten);
    const std::string info = kvtest::runCommand("pdfinfo '" + doc.Ausgabedatei + "' 2>&1");
    EXPECT_NE(info.find("Pages:"), std::string::npos);
    // Skips the six characters of "Pages:"; atoi passes over the blanks before the number.
    EXPECT_EQ(std::atoi(info.c_str() + info.find("Pages:") + 6), seiten);
    for (int s = 1; s <= seiten; ++s)
    {
        const std::string text = pdftest::pageText(doc.Ausgabedatei, s);
        // Pages count from 1 and the list from 0, hence s - 1.
        EXPECT_NE(text.find(titel[size_t(s - 1)]), std::string::npos) << "page " << s << ": " << text;
        EXPECT_NE(text.find("Seite " + std::to_string(s) + " von " + std::to_string(seiten)),
                  std::string::npos)
            << "page " << s;
    }
}
