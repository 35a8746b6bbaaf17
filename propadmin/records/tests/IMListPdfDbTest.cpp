// A unit list printed as PDF, read back word by word: the page size follows the sum of the
// column widths, the columns fill the usable width, texts and footnotes continue on new pages,
// grouped lists print object headings and group sums per stretch of rows.
#include "core/tests/CoreDb.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"
#include "propadmin/records/IMList.h"
#include "propadmin/records/IMSpaltenkatalog.h"
#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kvtest::FindWord;
using kvtest::PdfWord;
using kvtest::PdfWords;

namespace
{
struct Spalte
{
    const char* name;
    int width;
    const char* fussnote = "";
};

class IMListPdfDbTest : public PropadminDbTest
{
  protected:
    void SetUp() override
    {
        PropadminDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        char tmpl[] = "/tmp/kvimlist.XXXXXX";
        root = mkdtemp(tmpl);
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            saved = old, hadRuntime = true;
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        ResetPrivateTempDir();
        previousOpen = SetDesktopOpenHandler([](const std::string&) { return true; });
        ASSERT_EQ(CIMList().Exists(1), 1);
        ASSERT_EQ(CIMListCol().Exists(1), 1);
    }
    void TearDown() override
    {
        if (!root.empty())
        {
            SetDesktopOpenHandler(previousOpen);
            if (hadRuntime)
                setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
            else
                unsetenv("XDG_RUNTIME_DIR");
            ResetPrivateTempDir();
            fs::remove_all(root);
        }
        PropadminDbTest::TearDown();
    }

    // A stored list with these columns (catalogue format, alignment and sum of each name).
    CIMList liste(const std::string& titel, const std::vector<Spalte>& spalten)
    {
        CIMList l;
        l.Titel = titel;
        l.QuickInsert();
        CIMSpaltenkatalog katalog;
        for (const Spalte& s : spalten)
        {
            CIMSpalte c = katalog.GetSpalte(s.name);
            c.Name = s.name;
            c.Width = s.width;
            int pos = -1;
            l.AddColumn(c, pos);
            if (*s.fussnote)
                exec("UPDATE imlistcol SET Fussnote='" + std::string(s.fussnote) + "' WHERE IDIMList=" +
                     num(l.ID) + " AND Name='" + s.name + "'");
        }
        return l;
    }
    std::string drucke(CIMList& l, const std::vector<int>& einheiten)
    {
        l.ClearEinheiten();
        for (int id : einheiten)
            l.AddEinheit(id);
        l.FillTable();
        EXPECT_TRUE(l.MakeListPdf(false));
        return l.GetFileName();
    }
    static std::string seitengroesse(const std::string& file)
    {
        const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>/dev/null");
        const auto pos = info.find("Page size:");
        if (pos == std::string::npos)
            return "";
        double w = 0, h = 0;
        std::sscanf(info.c_str() + pos, "Page size: %lf x %lf", &w, &h);
        return std::to_string(int(w)) + "x" + std::to_string(int(h));
    }
    static int seiten(const std::string& file)
    {
        const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>/dev/null");
        const auto pos = info.find("Pages:");
        return pos == std::string::npos ? 0 : std::atoi(info.c_str() + pos + 6);
    }
    static std::vector<const PdfWord*> alle(const std::vector<PdfWord>& words, const std::string& text)
    {
        std::vector<const PdfWord*> treffer;
        for (const PdfWord& w : words)
            if (w.text == text)
                treffer.push_back(&w);
        return treffer;
    }
    int objekt(const std::string& strasse)
    {
        return insert("INSERT INTO imobjekte (Objekt, Strasse, Plz, Ort) VALUES ('" + strasse + "','" + strasse +
                      "','50667','Köln')");
    }
    int einheit(int idObjekt, const std::string& nummer, double vk)
    {
        return PropadminDbTest::einheit("IDIMObjekt, Einheit, VkObjekt",
                                        num(idObjekt) + ",'" + nummer + "'," + std::to_string(vk));
    }

    std::string root, saved;
    bool hadRuntime = false;
    DesktopOpenHandler previousOpen;
};
} // namespace

TEST_F(IMListPdfDbTest, ThePageSizeFollowsTheTotalWidth)
{
    struct Fall
    {
        int breite;
        const char* seite;
    };
    const Fall faelle[] = {{890, "812x555"}, {889, "555x812"}, {1326, "1110x812"}, {100, "555x812"}};
    const int idObjekt = objekt("Amselweg 1");
    const int id = einheit(idObjekt, "7", 1000);
    for (const Fall& f : faelle)
    {
        SCOPED_TRACE(f.breite);
        CIMList l = liste("Breite " + std::to_string(f.breite), {{"WE-Nr.", 50}, {"Lage", f.breite - 50}});
        EXPECT_EQ(seitengroesse(drucke(l, {id})), f.seite);
    }
}

// 700 width units on a portrait page: a column of 70 is 52.5 points wide, the next starts there.
TEST_F(IMListPdfDbTest, TheColumnsFillTheUsableWidth)
{
    const int idObjekt = objekt("Amselweg 1");
    const int id = einheit(idObjekt, "7", 1234.5);
    exec("UPDATE imeinheiten SET Bemerkungen='Dachgeschoss' WHERE ID=" + num(id));
    CIMList l = liste("Breiten", {{"Kaufpreis\r\nObjekt", 70}, {"Bemerkungen", 630}});
    const std::string file = drucke(l, {id});
    EXPECT_EQ(seitengroesse(file), "555x812");
    const auto words = PdfWords(file);
    // The row and the sum row, both right-aligned 2 points inside the column's edge.
    const auto betraege = alle(words, "1.234,50");
    ASSERT_EQ(betraege.size(), 2u);
    for (const PdfWord* w : betraege)
        EXPECT_NEAR(w->xMax, 15 + 52.5 - 2, 0.6);
    const PdfWord* text = FindWord(words, "Dachgeschoss");
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->xMin, 15 + 52.5, 0.6);
    // The heading and the key date; no date given means today.
    ASSERT_NE(FindWord(words, "Breiten"), nullptr);
    CDatum heute;
    heute.Today();
    const PdfWord* stichtag = FindWord(words, heute.StandardText());
    ASSERT_NE(stichtag, nullptr);
    EXPECT_GT(stichtag->xMin, 100) << "the key date stands behind the heading, not only in the date of printing";

    l.Stichtag = CDatum(20240615L);
    const auto mitDatum = PdfWords(drucke(l, {id}));
    EXPECT_NE(FindWord(mitDatum, "15.06.2024"), nullptr);
}

// A list goes out by mail: the content of every page is compressed, over several pages too.
TEST_F(IMListPdfDbTest, EveryPageOfTheListIsCompressed)
{
    const int idObjekt = objekt("Amselweg 1");
    std::vector<int> einheiten;
    for (int i = 0; i < 120; ++i)
        einheiten.push_back(einheit(idObjekt, std::to_string(i + 1), 1000 + i));
    CIMList l = liste("Gepackt", {{"WE-Nr.", 100}, {"Kaufpreis\r\nObjekt", 600}});
    const std::string file = drucke(l, einheiten);
    const auto inhalte = kvtest::PageContents(file);
    EXPECT_GT(inhalte.size(), 1u);
    EXPECT_EQ(int(inhalte.size()), seiten(file));
    for (const kvtest::PageContent& c : inhalte)
        EXPECT_TRUE(c.compressed) << c.dictionary;
    EXPECT_NE(FindWord(PdfWords(file, int(inhalte.size())), "120"), nullptr);
}

// The first, third … row of a page is banded, the others are not.
TEST_F(IMListPdfDbTest, EverySecondRowIsBanded)
{
    const int idObjekt = objekt("Amselweg 1");
    const int a = einheit(idObjekt, "1", 100), b = einheit(idObjekt, "2", 200), c = einheit(idObjekt, "3", 300);
    CIMList l = liste("Baender", {{"WE-Nr.", 100}, {"Kaufpreis\r\nObjekt", 600}});
    const std::string file = drucke(l, {a, b, c});
    const auto words = PdfWords(file);
    kvtest::PdfPicture bild(file);
    for (const char* nummer : {"1", "2", "3"})
    {
        SCOPED_TRACE(nummer);
        const PdfWord* w = nullptr;
        for (const PdfWord& x : words)
            if (x.text == nummer && x.xMax < 100 && x.yMin > 100)
                w = &x;
        ASSERT_NE(w, nullptr);
        const bool band = std::string(nummer) != "2";
        // Beside the text, inside the row's band.
        const kvtest::Rgb farbe = bild.at(300, w->yMin + 2);
        if (band)
            EXPECT_TRUE(kvtest::Near(farbe, 220, 219, 222, 6)) << farbe.r << "," << farbe.g << "," << farbe.b;
        else
            EXPECT_TRUE(kvtest::Near(farbe, 255, 255, 255, 6)) << farbe.r << "," << farbe.g << "," << farbe.b;
    }
}

// A text above the table longer than a page goes on after the next page's heading, with its
// next line first.
TEST_F(IMListPdfDbTest, TheTextAboveContinuesOnTheNextPage)
{
    const int idObjekt = objekt("Amselweg 1");
    const int id = einheit(idObjekt, "7", 1000);
    CIMList l = liste("Langer Text", {{"WE-Nr.", 100}});
    std::string text;
    for (int i = 1; i <= 120; ++i)
        text += (i > 1 ? "\r\n" : "") + std::string("Zeile") + std::to_string(i);
    l.Obertext = text;
    l.Untertext = "Schlusswort";
    l.QuickSave();
    const std::string file = drucke(l, {id});
    ASSERT_EQ(seiten(file), 2);
    int letzte = 0;
    for (const PdfWord& w : PdfWords(file, 1))
        if (w.text.rfind("Zeile", 0) == 0)
            letzte = std::max(letzte, std::atoi(w.text.c_str() + 5));
    ASSERT_GT(letzte, 10);
    ASSERT_LT(letzte, 120);
    const auto zwei = PdfWords(file, 2);
    ASSERT_NE(FindWord(zwei, "Langer"), nullptr) << "the page heading comes first";
    const PdfWord* weiter = FindWord(zwei, "Zeile" + std::to_string(letzte + 1));
    ASSERT_NE(weiter, nullptr);
    // Heading at 777, key date two lines lower, the text two lines below that.
    EXPECT_NEAR(weiter->yMin, 777 - 32, 3) << "no blank line at the start of the rest";
    EXPECT_NE(FindWord(zwei, "Zeile120"), nullptr);
    const PdfWord* schluss = FindWord(zwei, "Schlusswort");
    ASSERT_NE(schluss, nullptr);
    EXPECT_LT(schluss->yMin, FindWord(zwei, "Zeile120")->yMin);
}

// Units are grouped by object in the order of the rows: each stretch of one object gets its
// heading and titles, and group sums when it has two or more units.
TEST_F(IMListPdfDbTest, AGroupedListSumsEachStretchOfAnObject)
{
    const int amsel = objekt("Amselweg"), birken = objekt("Birkenweg");
    const int ohne1 = einheit(0, "A0", 5), a1 = einheit(amsel, "A1", 100), a2 = einheit(amsel, "A2", 200),
              b1 = einheit(birken, "B1", 400), a3 = einheit(amsel, "A3", 1000), a4 = einheit(amsel, "A4", 2000),
              ohne2 = einheit(0, "A5", 7);
    CIMList l = liste("Gruppen", {{"WE-Nr.", 100}, {"Kaufpreis\r\nObjekt", 600}});
    l.ObjekteZusammenfassen = 1;
    l.QuickSave();
    const auto words = PdfWords(drucke(l, {ohne1, a1, a2, b1, a3, a4, ohne2}));

    const auto amselKopf = alle(words, "Amselweg");
    ASSERT_EQ(amselKopf.size(), 2u) << "the object's heading again when it comes back";
    ASSERT_EQ(alle(words, "Birkenweg").size(), 1u);
    // Titles only below object headings; none before the first.
    const auto titel = alle(words, "Kaufpreis");
    ASSERT_EQ(titel.size(), 3u);
    for (const PdfWord* t : titel)
        EXPECT_LT(t->yMin, amselKopf[0]->yMin);
    // The unit without object at the start stands above the first heading.
    const auto start = alle(words, "-1");
    ASSERT_FALSE(start.empty());
    EXPECT_GT(start.front()->yMin, amselKopf[0]->yMin);

    EXPECT_EQ(alle(words, "300,00").size(), 1u) << "sum of the first stretch";
    EXPECT_EQ(alle(words, "400,00").size(), 1u) << "a single unit gets no group sum";
    EXPECT_EQ(alle(words, "3.000,00").size(), 1u) << "the second stretch sums only its own units";
    EXPECT_EQ(alle(words, "3.300,00").size(), 0u);
    // No sum row of the whole table.
    EXPECT_EQ(alle(words, "3.698,00").size(), 0u);
    EXPECT_EQ(alle(words, "3.700,00").size(), 0u);
    // The unit without object after the last stretch gets no heading of its own.
    EXPECT_EQ(alle(words, "Köln").size(), 3u);
}

// Footnoted columns are numbered in column order behind their titles, and the texts follow
// the table with the same marks.
TEST_F(IMListPdfDbTest, FootnoteMarksAndTexts)
{
    const int idObjekt = objekt("Amselweg 1");
    const int id = einheit(idObjekt, "7", 1000);
    CIMList l = liste("Fussnoten", {{"WE-Nr.", 100},
                                     {"Bemerkungen", 200, "Erste Anmerkung"},
                                     {"Lage", 200},
                                     {"Balkon", 200, "Zweite Anmerkung"}});
    const auto words = PdfWords(drucke(l, {id}));
    auto mitMarke = [&](const std::string& marke) {
        std::vector<const PdfWord*> treffer;
        for (const PdfWord& w : words)
            if (w.text.find(marke) != std::string::npos)
                treffer.push_back(&w);
        return treffer;
    };
    const auto eins = mitMarke("1)"), zwei = mitMarke("2)");
    ASSERT_EQ(eins.size(), 2u);
    ASSERT_EQ(zwei.size(), 2u);
    // Behind the titles, in the columns of "Bemerkungen" (from 15 + 75) and "Balkon" (from 15 + 375).
    EXPECT_GT(eins[0]->xMax, 15 + 75 + 30);
    EXPECT_LT(eins[0]->xMax, 15 + 275);
    EXPECT_GT(zwei[0]->xMax, 15 + 375 + 20);
    EXPECT_NEAR(eins[0]->yMin, zwei[0]->yMin, 1);
    // Below the table: the marks at the left margin, their texts behind them.
    EXPECT_NEAR(eins[1]->xMin, 15, 0.6);
    EXPECT_NEAR(zwei[1]->xMin, 15, 0.6);
    EXPECT_LT(eins[1]->yMin, eins[0]->yMin - 16);
    EXPECT_GT(eins[1]->yMin, zwei[1]->yMin);
    const auto anmerkungen = alle(words, "Anmerkung");
    ASSERT_EQ(anmerkungen.size(), 2u);
    EXPECT_NEAR(anmerkungen[0]->yMin, eins[1]->yMin, 4);
    EXPECT_NEAR(anmerkungen[1]->yMin, zwei[1]->yMin, 4);
}

// A left-aligned cell is cut at its column's edge; a right-aligned one is printed whole.
TEST_F(IMListPdfDbTest, LeftAlignedCellsAreCutRightAlignedAreNot)
{
    const int idObjekt = objekt("Amselweg 1");
    const int id = einheit(idObjekt, "7", 1234567.89);
    exec("UPDATE imeinheiten SET Bemerkungen='Eins Zwei Drei Vier Fuenf Sechs Sieben Acht Neun Zehn' WHERE ID=" +
         num(id));
    // 700 units: 0.75 points each. Lage 15…165, price 165…172.5, remarks 172.5…247.5.
    CIMList l = liste("Kanten", {{"Lage", 200}, {"Kaufpreis\r\nObjekt", 10}, {"Bemerkungen", 100}, {"Balkon", 390}});
    exec("UPDATE imlistcol SET Titel='P' WHERE Name LIKE 'Kaufpreis%'");
    const auto words = PdfWords(drucke(l, {id}));
    const auto preis = alle(words, "1.234.567,89");
    ASSERT_EQ(preis.size(), 2u);
    EXPECT_NEAR(preis[0]->xMax, 170.5, 0.6);
    EXPECT_LT(preis[0]->xMin, 165) << "wider than its column and not cut";
    ASSERT_NE(FindWord(words, "Eins"), nullptr);
    EXPECT_EQ(FindWord(words, "Zehn"), nullptr);
    for (const PdfWord& w : words)
    {
        if (w.xMin > 172 && w.xMin < 247 && w.yMin < 700 && w.yMin > 100)
        {
            EXPECT_LE(w.xMax, 245.5 + 0.6) << w.text;
        }
    }
}

// A list without columns prints its heading and texts only; a title that climbs out of its
// folder still names a file inside the private folder.
TEST_F(IMListPdfDbTest, WithoutColumnsAndWithAnUnsafeTitle)
{
    const int idObjekt = objekt("Amselweg 1");
    const int id = einheit(idObjekt, "7", 1000);
    CIMList l = liste("../x/\u0007", {});
    l.Obertext = "Oben";
    l.Untertext = "Unten";
    l.QuickSave();
    const std::string file = drucke(l, {id});
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(fs::equivalent(fs::path(file).parent_path(), fs::path(PrivateTempDir())));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::path(file).filename().string().find('/'), std::string::npos);
    std::vector<std::string> texte;
    for (const PdfWord& w : PdfWords(file))
        texte.push_back(w.text);
    CDatum heute;
    heute.Today();
    for (const char* erwartet : {"Objektübersicht", "Oben", "Unten", "korvane"})
        EXPECT_NE(std::find(texte.begin(), texte.end(), erwartet), texte.end()) << erwartet;
    EXPECT_EQ(std::find(texte.begin(), texte.end(), "7"), texte.end()) << "no rows without columns";
}
