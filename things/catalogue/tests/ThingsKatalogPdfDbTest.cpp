// The printed catalogue read back from the written file: words with their boxes and the colours
// of the rendered page.
#include "things/catalogue/tests/ThingsDb.h"

#include "core/tests/FixedClock.h"
#include "core/tests/ZweiterArbeitsplatz.h"
#include "platform/image/Image.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "testsupport/TempPath.h"
#include "things/catalogue/ThingsKatalogPDF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Left and right edge of the text area, the top of the first picture box under an entry's name.
constexpr double kL = 80, kR = 475, kTop = 710;

class ThingsKatalogPdfDbTest : public ThingsDbTest
{
  protected:
    void SetUp() override
    {
        ThingsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_dir = kvtest::uniqueTempDir("thingpdf");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        ThingsDbTest::TearDown();
    }
    // A picture of one colour stored and placed at the entry, after the ones it has.
    void place(unsigned thing, int w, int h, COLORREF colour, const std::string& before = "")
    {
        CImage image;
        image.Create(w, h, colour);
        const std::string path = (m_dir / ("p" + std::to_string(++m_nPictures) + ".jpg")).string();
        ASSERT_TRUE(image.Save(CString(path.c_str())));
        CThingPic pic;
        const unsigned row = pic.Import(thing, path);
        ASSERT_NE(row, 0u);
        ASSERT_TRUE(pic.Seek(int(row)));
        pic.BeforePic = before;
        pic.Save();
    }
    std::string write(CThingsKatalogPDF& pdf, const std::string& name = "katalog")
    {
        const std::string file = (m_dir / (name + ".pdf")).string();
        EXPECT_TRUE(pdf.WriteFile(file));
        return file;
    }
    static int pages(const std::string& file)
    {
        const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>/dev/null");
        const size_t pos = info.find("Pages:");
        return pos == std::string::npos ? 0 : std::stoi(info.substr(pos + 6));
    }
    static std::string wordsOn(const std::string& file, int page)
    {
        std::string out;
        for (const kvtest::PdfWord& w : kvtest::PdfWords(file, page))
            out += (out.empty() ? "" : " ") + w.text;
        return out;
    }
    static bool isRed(const kvtest::Rgb& c) { return kvtest::Near(c, 230, 20, 20, 60); }
    static bool isBlue(const kvtest::Rgb& c) { return kvtest::Near(c, 20, 20, 230, 60); }
    static bool isWhite(const kvtest::Rgb& c) { return kvtest::Near(c, 255, 255, 255, 20); }

    fs::path m_dir;
    int m_nPictures = 0;
};

// A small picture keeps its size in a box of its width and three quarters of it in height; a
// wide one is fitted into the text width and three quarters of that, centred in the box.
TEST_F(ThingsKatalogPdfDbTest, PicturesAreFittedIntoTheirBoxes)
{
    const unsigned id = entry("Regal");
    place(id, 200, 100, RGB(230, 20, 20));
    place(id, 800, 400, RGB(20, 20, 230));
    CThingsKatalogPDF pdf;
    pdf.AddThing(int(id));
    const std::string file = write(pdf);
    ASSERT_EQ(pages(file), 1);
    const kvtest::PdfPicture page(file);
    // 200 x 100 centred in the box 200 x 150 from y 560 to 710: from y 585 to 685.
    EXPECT_TRUE(isRed(page.at(kL + 5, 590)));
    EXPECT_TRUE(isRed(page.at(kL + 195, 680)));
    EXPECT_TRUE(isWhite(page.at(kL + 100, 575))) << "the box's free strip below";
    EXPECT_TRUE(isWhite(page.at(kL + 100, 695))) << "the box's free strip above";
    EXPECT_TRUE(isWhite(page.at(kL + 210, 635))) << "no wider than the picture";
    // The next box: from y 540 down by 395 * 0.75; the picture 395 x 197.5 in its middle.
    const double bottom = 540 - 395 * 0.75, lower = bottom + (395 * 0.75 - 197.5) / 2;
    EXPECT_TRUE(isBlue(page.at(kL + 3, lower + 4)));
    EXPECT_TRUE(isBlue(page.at(kR - 3, lower + 193)));
    EXPECT_TRUE(isWhite(page.at(kL + 200, lower - 6)));
    EXPECT_TRUE(isWhite(page.at(kL + 200, lower + 204)));
}

// A picture that would end below y 40 goes onto a new page under the entry's name; an entry
// listed twice prints twice, one without anything to show still gets its page, and an ID
// without a row gets none.
TEST_F(ThingsKatalogPdfDbTest, PagesBreakBeforeAPictureBelowTheMargin)
{
    const unsigned id = entry("Vitrine");
    const unsigned bare = entry("Hocker");
    for (COLORREF c : {RGB(230, 20, 20), RGB(230, 20, 20), RGB(20, 20, 230)})
        place(id, 400, 300, c);
    CThingsKatalogPDF pdf;
    pdf.AddThing(int(id));
    pdf.AddThing(999999);
    pdf.AddThing(int(bare));
    pdf.AddThing(int(bare));
    const std::string file = write(pdf);
    ASSERT_EQ(pages(file), 4);
    // Two boxes of 296.25 fit (down to y 97.5); the third would end below 40.
    const kvtest::PdfPicture first(file, 1);
    EXPECT_TRUE(isRed(first.at(kL + 100, 110)));
    EXPECT_FALSE(isBlue(first.at(kL + 100, 60)));
    const std::vector<kvtest::PdfWord> zweite = kvtest::PdfWords(file, 2);
    const kvtest::PdfWord* name = kvtest::FindWord(zweite, "Vitrine");
    ASSERT_NE(name, nullptr) << wordsOn(file, 2);
    EXPECT_NEAR(name->yMin, 727, 5);
    const kvtest::PdfPicture second(file, 2);
    EXPECT_TRUE(isBlue(second.at(kL + 100, kTop - 150)));
    for (int p : {3, 4})
        EXPECT_EQ(wordsOn(file, p).rfind("Hocker", 0), 0u) << wordsOn(file, p);
}

// The cover: the catalogue's data, the print time written back to its row, and a description
// longer than the page that continues under the catalogue's name without the line breaks that
// stood at the seam.
TEST_F(ThingsKatalogPdfDbTest, ALongCoverDescriptionContinuesUnderTheCataloguesName)
{
    kvtest::FixedClock clock(2026, 3, 14);
    CThingSel sel;
    sel.Name = "Frühjahr";
    sel.Projekt = "Messe";
    sel.Kunde = "Muster";
    sel.Status = "Entwurf";
    std::string text;
    for (int i = 1; i <= 80; ++i)
        text += "Absatz" + std::to_string(i) + "\r\n\r\n";
    sel.Text = text;
    ASSERT_NE(sel.Insert(), 0);
    const unsigned id = entry("Tisch");
    CThingsKatalogPDF pdf;
    pdf.ShowCover = true;
    pdf.Catalogue = sel;
    pdf.AddThing(int(id));
    const std::string file = write(pdf);
    const int n = pages(file);
    ASSERT_GE(n, 3);
    const std::string cover = wordsOn(file, 1);
    for (const char* word :
         {"Frühjahr", "Datum", "Projekt", "Messe", "Kunde", "Muster", "Status", "Entwurf", "Absatz1"})
        EXPECT_NE(cover.find(word), std::string::npos) << word << " in " << cover;
    EXPECT_EQ(column("thingsel", "Datum", sel.ID), "2026-03-14");

    const std::vector<kvtest::PdfWord> next = kvtest::PdfWords(file, 2);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0].text, "Frühjahr");
    EXPECT_GT(next[0].yMin, 720);
    const kvtest::PdfWord* highest = nullptr;
    for (const kvtest::PdfWord& w : next)
        if (w.text.rfind("Absatz", 0) == 0 && (!highest || w.yMax > highest->yMax))
            highest = &w;
    ASSERT_NE(highest, nullptr);
    // The first line of the continued text stands on the box's first base line, 670.
    EXPECT_GT(highest->yMin, 665) << highest->text;
    EXPECT_LT(highest->yMin, 672) << highest->text;
    // Every paragraph once, in order, over the cover pages; the entry after them.
    std::string all;
    for (int p = 1; p < n; ++p)
        all += wordsOn(file, p) + " ";
    size_t pos = 0;
    for (int i = 1; i <= 80; ++i)
    {
        const std::string word = " Absatz" + std::to_string(i) + " ";
        const size_t at = all.find(word, pos);
        ASSERT_NE(at, std::string::npos) << word;
        EXPECT_EQ(all.find(word, at + 1), std::string::npos) << word;
        pos = at;
    }
    EXPECT_EQ(wordsOn(file, n).rfind("Tisch", 0), 0u);
}

// The print date goes into the catalogue as read: what another desk changed in it meanwhile
// stays and is what the cover shows.
TEST_F(ThingsKatalogPdfDbTest, ThePrintDateKeepsAnotherDesksWorkOnTheCatalogue)
{
    kvtest::FixedClock clock(2026, 3, 14);
    CThingSel sel;
    sel.Name = "Frühjahr";
    sel.Projekt = "Messe";
    ASSERT_NE(sel.Insert(), 0);
    CThingSel gelesen;
    ASSERT_EQ(gelesen.Seek(int(sel.ID)), 1);
    kvtest::ZweiterArbeitsplatz zweiter(databaseName());
    ASSERT_TRUE(zweiter.Offen()) << zweiter.Fehler();
    CThingSel dort;
    ASSERT_TRUE(zweiter.Lesen(dort, sel.ID));
    dort.Projekt = "Hausmesse";
    ASSERT_EQ(dort.UpdateChanged(), 1);

    CThingsKatalogPDF pdf;
    pdf.ShowCover = true;
    pdf.Catalogue = gelesen;
    pdf.AddThing(int(entry("Tisch")));
    const std::string cover = wordsOn(write(pdf), 1);
    EXPECT_EQ(column("thingsel", "Datum", sel.ID), "2026-03-14");
    EXPECT_EQ(column("thingsel", "Projekt", sel.ID), "Hausmesse");
    EXPECT_NE(cover.find("Hausmesse"), std::string::npos) << cover;
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
}

// Values: one line per definition with a value, in definition order, the first of two values
// for the same definition only, values ending at one column; the printed-by line as switched.
TEST_F(ThingsKatalogPdfDbTest, ValuesPrintOncePerDefinitionAndPrintedByFollowsItsFlag)
{
    const unsigned id = entry("Lampe", "Eine helle Lampe.");
    auto definition = [&](const char* name, const char* unit, int pos) {
        CThingValDef d;
        d.Name = name;
        d.Unit = unit;
        d.Pos = pos;
        return unsigned(d.Insert());
    };
    const unsigned farbe = definition("Farbe", "", 2), leistung = definition("Leistungsaufnahme", "Watt", 1),
                   leer = definition("Gewicht", "kg", 3);
    auto setValue = [&](unsigned def, const char* v) {
        exec("INSERT INTO thingvalues (IDParent, IDValDef, Pos, Value) VALUES (" + std::to_string(id) + "," +
             std::to_string(def) + ",0,'" + v + "')");
    };
    setValue(farbe, "rot");
    setValue(farbe, "blau");
    setValue(leistung, "60");
    setValue(leer, "");

    for (bool printedBy : {true, false})
    {
        CThingsKatalogPDF pdf;
        pdf.PrintedBy = printedBy;
        pdf.AddThing(int(id));
        const std::string file = write(pdf, printedBy ? "mit" : "ohne");
        const std::string words = wordsOn(file, 1);
        EXPECT_EQ(words.find("gedruckt mit korvane") != std::string::npos, printedBy) << words;
        if (!printedBy)
            continue;
        EXPECT_NE(words.find("Eine helle Lampe."), std::string::npos) << words;
        EXPECT_EQ(words.find("blau"), std::string::npos);
        EXPECT_EQ(words.find("Gewicht"), std::string::npos);
        // Each value stands on its definition's line, the definitions in their order below the text
        // (by position: the reading order of a right-aligned column is the text tool's guess).
        const std::vector<kvtest::PdfWord> all = kvtest::PdfWords(file, 1);
        const kvtest::PdfWord *watt = kvtest::FindWord(all, "60"), *rot = kvtest::FindWord(all, "rot");
        const kvtest::PdfWord *leistung = kvtest::FindWord(all, "Leistungsaufnahme"),
                              *farbe = kvtest::FindWord(all, "Farbe"),
                              *text = kvtest::FindWord(all, "Lampe."),
                              *einheit = kvtest::FindWord(all, "Watt");
        ASSERT_TRUE(watt && rot && leistung && farbe && text && einheit);
        EXPECT_NEAR(watt->yMin, leistung->yMin, 1.0);
        EXPECT_NEAR(einheit->yMin, leistung->yMin, 1.0);
        EXPECT_NEAR(rot->yMin, farbe->yMin, 1.0);
        EXPECT_GT(text->yMin, leistung->yMin);
        EXPECT_GT(leistung->yMin, farbe->yMin);
        EXPECT_NEAR(watt->xMax, rot->xMax, 1.0) << "values end at one column";
        EXPECT_GT(rot->xMin, kvtest::FindWord(all, "Leistungsaufnahme")->xMax + 9);
    }
}

// One file per entry of the subtree, each with everything below it; an entry in two categories
// prints twice, a loop in the data ends, a file already there stays, and a name with a
// separator stays inside the folder.
TEST_F(ThingsKatalogPdfDbTest, CategoryPdfsCoverEachSubtree)
{
    const unsigned werkzeug = entry("Werkzeug"), zangen = entry("Zangen"), kombi = entry("Kombi/zange"),
                   hammer = entry("Hammer");
    ASSERT_TRUE(CThingPC().Link(werkzeug, zangen));
    ASSERT_TRUE(CThingPC().Link(zangen, kombi));
    ASSERT_TRUE(CThingPC().Link(werkzeug, kombi));
    ASSERT_TRUE(CThingPC().Link(werkzeug, hammer));
    // A loop that only data from elsewhere can hold.
    exec("INSERT INTO thingspc (IDParent, IDChild) VALUES (" + std::to_string(kombi) + "," +
         std::to_string(werkzeug) + ")");
    const std::string folder = (m_dir / "pdf").string() + "/";
    fs::create_directories(folder);
    std::ofstream(folder + "Hammer.pdf") << "alt";

    CThing top;
    ASSERT_TRUE(top.Seek(int(werkzeug)));
    EXPECT_EQ(top.MakeCategoryPdfs(folder), 3);
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(m_dir))
        files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"pdf"}) << "nothing outside the folder";
    EXPECT_EQ(kvtest::ReadFile(folder + "Hammer.pdf"), "alt");
    auto firstWords = [&](const std::string& name) {
        std::string out;
        for (int p = 1, n = pages(folder + name); p <= n; ++p)
        {
            const std::string w = wordsOn(folder + name, p);
            out += (out.empty() ? "" : ",") + w.substr(0, w.find(' '));
        }
        return out;
    };
    EXPECT_EQ(firstWords("Werkzeug.pdf"), "Werkzeug,Zangen,Kombi/zange,Kombi/zange,Hammer");
    EXPECT_EQ(firstWords("Zangen.pdf"), "Zangen,Kombi/zange,Werkzeug,Hammer");
    EXPECT_EQ(firstWords("Kombi_zange.pdf"), "Kombi/zange,Werkzeug,Zangen,Hammer");
}
} // namespace
