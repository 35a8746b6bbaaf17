#include "platform/pdf/PDFlib.h"

#include "PdfProbe.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using kvtest::FindWord;
using kvtest::PdfWords;

namespace
{
class PdfKit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char dirTemplate[] = "/tmp/kvpdf.XXXXXX";
        dir = mkdtemp(dirTemplate);
        file = dir + "/out.pdf";
        p.begin_document(file, "");
        p.begin_page(595, 842);
        font = p.load_font("Helvetica", "winansi", "");
        bold = p.load_font("Helvetica-Bold", "winansi", "");
        p.setfont(font, 10);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void finish()
    {
        p.end_page();
        p.end_document("");
    }
    std::string picture(const char* name)
    {
        return kvtest::ReadFile(std::string(KV_SOURCE_DIR) + "/resources/testpictures/" + name);
    }

    PDFlib p;
    std::string dir, file;
    int font = -1, bold = -1;
};
} // namespace

TEST_F(PdfKit, CoreAndTrueTypeFontsKeepGermanAndSpecialCharacters)
{
    int arial = p.load_font("Arial", "host", "");
    int arialBold = p.load_font("Arial,Bold", "host", "");
    p.fit_textline("Grundfläche: 84,50 m² Größe ½ Maß³ Übersicht", 75, 700, "position {0 0}");
    p.setfont(arial, 12);
    p.fit_textline("Ärger über € 1.000,--", 75, 650, "position {0 0}");
    p.setfont(arialBold, 12);
    p.fit_textline("Straße", 75, 600, "position {0 0}");
    finish();
    std::string text = kvtest::PdfText(file);
    for (const char* expected :
         {"Grundfläche:", "m²", "Größe", "½", "Maß³", "Übersicht", "Ärger", "über", "€ 1.000,--", "Straße"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " missing in:\n" << text;
}

TEST_F(PdfKit, TrueTypeFacesHaveTheMetricsOfTheirCoreCounterparts)
{
    int arial = p.load_font("Arial", "host", "");
    int times = p.load_font("Times New Roman", "host", "");
    int timesCore = p.load_font("Times-Roman", "host", "");
    const char* sample = "Finanzierungsvorschlag für Käufer";
    EXPECT_NEAR(p.stringwidth(sample, arial, 10), p.stringwidth(sample, font, 10), 0.5);
    EXPECT_NEAR(p.stringwidth(sample, times, 10), p.stringwidth(sample, timesCore, 10), 0.5);
    EXPECT_THROW(p.load_font("NoSuchFace", "host", ""), PDFlib::Exception);
    finish();
}

// Fonts and sizes change from text to text, also inside saved states; each word keeps the
// size and the width of its own font, whichever call printed its letters first.
TEST_F(PdfKit, EachTextKeepsItsFontSizeAndWidth)
{
    const int arial = p.load_font("Arial", "host", "");
    struct Fall
    {
        const char* word;
        int font;
        float size;
        bool inSavedState;
    };
    const Fall faelle[] = {
        {"Anna", arial, 10, false},      {"Annabell", arial, 10, false}, {"Größe", arial, 14, true},
        {"Mietfläche", font, 14, false}, {"Summe", bold, 8, true},       {"Zoë", arial, 10, false},
        {"Objekt", font, 8, false},      {"Nebenkosten", arial, 14, true},
    };
    float y = 760;
    for (const Fall& f : faelle)
    {
        if (f.inSavedState)
            p.save();
        p.setfont(f.font, f.size);
        p.fit_textline(f.word, 100, y, "position {0 0}");
        if (f.inSavedState)
            p.restore();
        y -= 30;
    }
    // The next page names its fonts in its own resources, used in the other order.
    p.end_page();
    p.begin_page(595, 842);
    y = 760;
    for (auto f = std::rbegin(faelle); f != std::rend(faelle); ++f)
    {
        p.setfont(f->font, f->size);
        p.fit_textline(f->word, 100, y, "position {0 0}");
        y -= 30;
    }
    finish();
    for (int page : {1, 2})
    {
        const auto words = PdfWords(file, page);
        for (const Fall& f : faelle)
        {
            const kvtest::PdfWord* w = FindWord(words, f.word);
            ASSERT_NE(w, nullptr) << f.word << " page " << page;
            const double lineY = 760 - 30 * double(page == 1 ? &f - faelle : std::end(faelle) - 1 - &f);
            EXPECT_NEAR(w->xMin, 100, 0.5) << f.word;
            EXPECT_NEAR(w->xMax - w->xMin, p.stringwidth(f.word, f.font, f.size), 0.5) << f.word << " page " << page;
            // The word's box grows with its size: the size reached the page with the text.
            EXPECT_NEAR(w->yMax - w->yMin, f.size, f.size * 0.25) << f.word;
            EXPECT_NEAR(w->yMin, lineY - f.size * 0.25, f.size * 0.25) << f.word;
        }
    }
}

TEST_F(PdfKit, TextLinePositionsAnchorTheText)
{
    struct Case
    {
        const char* word;
        const char* options;
        float x;
        double expectLeft; // NAN: check the right end instead
        double expectRight;
    };
    float w = p.stringwidth("Mitte", font, 10);
    const Case cases[] = {
        {"Links", "position {0 0}", 100, 100, NAN},
        {"Rechts", "position {100 0}", 400, NAN, 400},
        {"Mitte", "position {50 0}", 300, 300 - w / 2, NAN},
    };
    float y = 700;
    for (const auto& c : cases)
    {
        p.fit_textline(c.word, c.x, y, c.options);
        y -= 20;
    }
    double textx = p.get_value("textx", 0);
    EXPECT_NEAR(textx, 300 + w / 2, 0.01);
    finish();
    auto words = PdfWords(file);
    for (const auto& c : cases)
    {
        const auto* found = FindWord(words, c.word);
        ASSERT_NE(found, nullptr) << c.word;
        if (!std::isnan(c.expectLeft))
        {
            EXPECT_NEAR(found->xMin, c.expectLeft, 1.5) << c.word;
        }
        if (!std::isnan(c.expectRight))
        {
            EXPECT_NEAR(found->xMax, c.expectRight, 1.5) << c.word;
        }
    }
}

TEST_F(PdfKit, BoxedTextWrapsJustifiesAndReportsTheRest)
{
    const std::string text = "Die dargestellte Grafik basiert auf einer Hochrechnung auf Grundlage "
                             "ausführlicher und sorgfältiger Recherchen.\nNeuer Absatz";
    // Four lines of 10 pt fit into 40 points; the whole text needs more at 150 points width.
    int restBlind = p.show_boxed(text, 100, 500, 150, 40, "justify", "blind");
    int rest = p.show_boxed(text, 100, 500, 150, 40, "justify", "");
    EXPECT_EQ(rest, restBlind);
    EXPECT_GT(rest, 0);
    EXPECT_LT(rest, static_cast<int>(text.size()));
    EXPECT_EQ(p.show_boxed(text, 100, 100, 150, 200, "left", ""), 0);
    finish();

    auto words = PdfWords(file);
    const auto* first = FindWord(words, "Die");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->xMin, 100, 1.0);
    // Justified lines end at the right edge of the box, and the box keeps to its lines.
    double maxRight = 0;
    int linesInJustified = 0;
    double lastY = 1e9;
    for (const auto& w : words)
        if (w.yMin > 450 && w.yMax < 545)
        {
            maxRight = std::max(maxRight, w.xMax);
            if (std::abs(w.yMin - lastY) > 3)
            {
                ++linesInJustified;
                lastY = w.yMin;
            }
            EXPECT_LE(w.xMax, 250.5) << w.text;
        }
    EXPECT_NEAR(maxRight, 250, 1.0);
    EXPECT_EQ(linesInJustified, 4);
    const auto* neuer = FindWord(words, "Neuer");
    ASSERT_NE(neuer, nullptr);
    EXPECT_NEAR(neuer->xMin, 100, 1.0);
}

TEST_F(PdfKit, BlindBoxedTextDrawsNothing)
{
    int rest = p.show_boxed("Nur gemessen, nie gezeigt", 100, 500, 40, 10, "left", "blind");
    EXPECT_GT(rest, 0);
    finish();
    EXPECT_TRUE(PdfWords(file).empty());
}

// A one-line blind measure must leave over exactly what the line breaker leaves over, also
// at the edge of the box, with line feeds and with umlauts.
TEST_F(PdfKit, BlindOneLineMeasureAgreesWithTheLineBreaker)
{
    const float w = p.stringwidth("Miete für Straße", font, 10);
    struct Case
    {
        const char* name;
        std::string text;
        float width;
        bool fits;
    };
    const Case cases[] = {
        {"exactly full", "Miete für Straße", w, true},
        {"just too narrow", "Miete für Straße", w - 0.01f, false},
        {"trailing blanks beyond the box", "Miete für Straße   ", w, true},
        {"line feed in a wide box", "Miete\nfür", 500, false},
        {"empty", "", 10, true},
        {"one long word", "Donaudampfschifffahrt", 30, false},
    };
    for (const auto& c : cases)
    {
        const int rest = p.show_boxed(c.text, 0, 500, c.width, 10, "left", "blind");
        const auto broken = p.place_boxed(c.text, 0, 500, c.width, 1, "left", true);
        EXPECT_EQ(rest == 0, c.fits) << c.name;
        EXPECT_EQ(rest == 0, broken.rest.empty()) << c.name;
    }
    finish();
}

TEST_F(PdfKit, PlaceBoxedBreaksAtLineFeedsAndLongWords)
{
    struct Case
    {
        const char* name;
        std::string text;
        float width;
        size_t maxLines;
        size_t lines;
        std::string rest;
    };
    const Case cases[] = {
        {"line feeds", "eins\nzwei\r\ndrei", 500, 0, 3, ""},
        {"empty paragraph", "eins\n\nzwei", 500, 0, 3, ""},
        {"word wider than box", "Donaudampfschifffahrt", 30, 0, 0 /* several */, ""},
        {"limited", "alpha beta gamma delta", 40, 2, 2, "gamma delta"},
        {"empty", "", 100, 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        auto r = p.place_boxed(c.text, 0, 500, c.width, c.maxLines, "left", true);
        if (c.lines)
        {
            EXPECT_EQ(r.lines, c.lines) << c.name;
        }
        else if (!c.text.empty())
        {
            EXPECT_GT(r.lines, 2u) << c.name;
        }
        EXPECT_EQ(r.rest, c.rest) << c.name;
    }
    // Umlauts are measured as one glyph each and come back as UTF-8.
    auto r = p.place_boxed("ä ö ü Straße", 0, 500, 25, 1, "left", true);
    EXPECT_EQ(r.rest, "Straße");
    finish();
}

TEST_F(PdfKit, ImagesFromMemoryAndFilesAreFittedAndClipped)
{
    std::string png = picture("quadrants.png");
    std::string jpg = picture("quadrants.jpg");
    ASSERT_FALSE(png.empty());
    p.create_pvf("vfile.PNG", png.data(), png.size(), "");
    int fromMemory = p.load_image("auto", "vfile.PNG", "");
    ASSERT_GE(fromMemory, 0);
    EXPECT_EQ(p.delete_pvf("vfile.PNG"), 1);
    EXPECT_EQ(p.get_value("imagewidth", fromMemory), 80);
    EXPECT_EQ(p.get_value("imageheight", fromMemory), 60);
    // Meet: 80 x 60 into 160 x 160 scales by 2, centred vertically ("position 50").
    p.fit_image(fromMemory, 100, 500, "boxsize {160 160} position 50 fitmethod meet");
    p.close_image(fromMemory);

    p.create_pvf("vfile.JPG", jpg.data(), jpg.size(), "");
    int jpeg = p.load_image("jpeg", "vfile.JPG", "");
    ASSERT_GE(jpeg, 0);
    p.delete_pvf("vfile.JPG");
    // Clip: natural size, only the lower left 40 x 30 (the blue quadrant) inside the box.
    p.fit_image(jpeg, 300, 500, "boxsize {40 30} position {0 0} fitmethod clip");

    int fromFile =
        p.load_image("auto", std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.png", "");
    EXPECT_GE(fromFile, 0);
    p.create_pvf("broken.JPG", "not a picture", 13, "");
    EXPECT_EQ(p.load_image("auto", "broken.JPG", ""), -1);
    EXPECT_EQ(p.load_image("jpeg", "no such file.jpg", ""), -1);
    finish();

    kvtest::PdfPicture page(file);
    struct Probe
    {
        const char* what;
        double x, y;
        int r, g, b;
    };
    const Probe probes[] = {
        {"meet: red upper left", 120, 600, 255, 0, 0},
        {"meet: gold lower right", 240, 560, 255, 215, 0},
        {"meet: white above box", 120, 655, 255, 255, 255},
        {"clip: blue inside box", 320, 515, 0, 0, 255},
        {"clip: white right of box", 350, 515, 255, 255, 255},
        {"clip: white above box", 320, 545, 255, 255, 255},
    };
    for (const auto& pr : probes)
    {
        auto c = page.at(pr.x, pr.y);
        EXPECT_TRUE(kvtest::Near(c, pr.r, pr.g, pr.b)) << pr.what << ": " << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(PdfKit, LinksBookmarksAndGraphicsReachTheFile)
{
    p.set_border_style("solid", 0);
    p.add_weblink(430, 45, 522, 62, "https://www.korvane.de/Baufinanzierungssoftware.php");
    EXPECT_EQ(p.add_bookmark("Inhalt", 0, 1), 1);
    p.setcolor("fill", "rgb", 0, 0, 1, 0);
    p.setlinewidth(1.5);
    p.rect(100, 100, 50, 50);
    p.fill_stroke();
    finish();
    std::string raw = kvtest::ReadFile(file);
    EXPECT_NE(raw.find("/S /URI"), std::string::npos);
    EXPECT_NE(raw.find("Baufinanzierungssoftware.php"), std::string::npos);
    EXPECT_NE(raw.find("/Outlines"), std::string::npos);
    kvtest::PdfPicture page(file);
    EXPECT_TRUE(kvtest::Near(page.at(125, 125), 0, 0, 255));
}

TEST_F(PdfKit, ColoursFollowSaveRestoreAndEachPageStartsBlack)
{
    auto square = [&](float x) {
        p.rect(x, 100, 20, 20);
        p.fill();
    };
    // Page 1: red, a blue square inside save/restore, then squares that must be red again.
    p.setcolor("fillstroke", "rgb", 1, 0, 0, 0);
    p.save();
    p.setcolor("fill", "rgb", 0, 0, 1, 0);
    square(100);
    p.restore();
    square(150);
    p.setcolor("fill", "rgb", 1, 0, 0, 0);
    square(200);
    p.setcolor("fill", "gray", 0.5f, 0, 0, 0);
    square(250);
    p.setcolor("fill", "gray", 0.5f, 0, 0, 0);
    square(300);
    p.end_page();
    // Page 2 starts black whatever page 1 ended with; the same red is set again.
    p.begin_page(595, 842);
    square(100);
    p.setcolor("fill", "rgb", 1, 0, 0, 0);
    square(150);
    p.setcolor("fill", "rgb", 0, 0, 0, 0);
    square(200);
    finish();

    const struct
    {
        int page;
        float x;
        int r, g, b;
    } cases[] = {
        {1, 110, 0, 0, 255},   {1, 160, 255, 0, 0}, {1, 210, 255, 0, 0}, {1, 260, 128, 128, 128},
        {1, 310, 128, 128, 128}, {2, 110, 0, 0, 0},   {2, 160, 255, 0, 0}, {2, 210, 0, 0, 0},
    };
    kvtest::PdfPicture first(file, 1), second(file, 2);
    for (const auto& c : cases)
    {
        const kvtest::Rgb got = (c.page == 1 ? first : second).at(c.x, 110);
        EXPECT_TRUE(kvtest::Near(got, c.r, c.g, c.b)) << "page " << c.page << " x " << c.x << ": " << got.r << ","
                                                       << got.g << "," << got.b;
    }
}

// Brackets, backslash and umlauts reach the page as their letters at their positions, and paths
// fill and stroke where they were drawn.
TEST_F(PdfKit, TextsAndPathsStandWhereTheyWereDrawn)
{
    struct Fall
    {
        const char* text;
        float x, y;
    };
    const Fall faelle[] = {
        {"Klammer (a) \\ b", 100, 700},
        {"Größe", 100.25f, 650.5f},
        {"Rand", -0.0004f, 600.0001f},
    };
    for (const Fall& f : faelle)
        p.show_xy(f.text, f.x, f.y);
    p.setcolor("fill", "rgb", 0, 0, 1, 0);
    p.rect(50, 140.125f, 100, -20);
    p.fill();
    p.setlinewidth(4);
    p.setcolor("stroke", "rgb", 1, 0, 0, 0);
    p.moveto(200, 300);
    p.lineto(300.5f, 300);
    p.stroke();
    p.save();
    p.rect(0, 0, 10, 10);
    p.clip();
    p.restore();
    // Outside the clip of the saved state.
    p.rect(400, 100, 20, 20);
    p.fill();
    finish();

    const auto words = PdfWords(file);
    for (const char* word : {"Klammer", "(a)", "\\", "b", "Größe", "Rand"})
        EXPECT_NE(FindWord(words, word), nullptr) << word;
    const kvtest::PdfWord* groesse = FindWord(words, "Größe");
    ASSERT_NE(groesse, nullptr);
    EXPECT_NEAR(groesse->xMin, 100.25, 0.01);
    const kvtest::PdfWord* rand = FindWord(words, "Rand");
    ASSERT_NE(rand, nullptr);
    EXPECT_NEAR(rand->xMin, 0, 0.01);
    kvtest::PdfPicture page(file);
    const struct
    {
        const char* what;
        double x, y;
        int r, g, b;
    } probes[] = {
        {"filled rectangle", 100, 130, 0, 0, 255},      {"above the rectangle", 100, 145, 255, 255, 255},
        {"stroked line", 250, 300, 255, 0, 0},          {"beside the line", 250, 305, 255, 255, 255},
        {"after the restored clip", 410, 110, 0, 0, 255},
    };
    for (const auto& pr : probes)
    {
        const kvtest::Rgb c = page.at(pr.x, pr.y);
        EXPECT_TRUE(kvtest::Near(c, pr.r, pr.g, pr.b)) << pr.what << ": " << c.r << "," << c.g << "," << c.b;
    }
}

TEST_F(PdfKit, ErrorsBecomeExceptionsAndLeaveTheKitUsable)
{
    EXPECT_THROW(p.setfont(99, 10), PDFlib::Exception);
    EXPECT_THROW(p.fit_textline("x", 0, 0, "position {0 0"), PDFlib::Exception);
    // libharu rejects a negative line width through its callback; the error comes back here.
    try
    {
        p.setlinewidth(-1);
        ADD_FAILURE() << "no exception";
    }
    catch (const PDFlib::Exception& e)
    {
        EXPECT_EQ(e.get_apiname(), "setlinewidth");
        EXPECT_NE(e.get_errnum(), 0);
    }
    p.setlinewidth(1);
    EXPECT_THROW(p.setcolor("fill", "rgb", 1.5f, 0, 0, 0), PDFlib::Exception);
    EXPECT_THROW(p.stroke(), PDFlib::Exception); // no path to paint
    // Nothing saved: restoring is an error of its own, and a saved state still restores.
    EXPECT_THROW(p.restore(), PDFlib::Exception);
    p.save();
    p.restore();
    p.fit_textline("Weiter", 100, 100, "position {0 0}");
    finish();
    EXPECT_NE(FindWord(PdfWords(file), "Weiter"), nullptr);

    PDFlib idle;
    EXPECT_THROW(idle.begin_page(595, 842), PDFlib::Exception);
}

TEST(PdfKitOptions, GermanDecimalCommasAreRead)
{
    PDFlib p;
    p.begin_document("", "");
    p.begin_page(200, 200);
    int f = p.load_font("Helvetica", "host", "");
    p.setfont(f, 10);
    float w = p.stringwidth("Text", f, 10);
    p.fit_textline("Text", 100, 100, "scale 2,000000 position {0 0}");
    EXPECT_NEAR(p.get_value("textx", 0), 100 + 2 * w, 0.01);
    p.end_page();
    p.end_document("");
    long size = 0;
    const char* data = p.get_buffer(&size);
    ASSERT_GT(size, 100);
    EXPECT_EQ(std::string(data, 5), "%PDF-");
}

// The core faces' widths, in thousandths of the size, stay their own in document after document
// whatever face a document before had (the library's width lists are freed and made anew).
TEST(PdfKitFonts, CoreFaceWidthsHoldWhateverFaceCameBefore)
{
    struct Face
    {
        const char* name;
        float i, m, W, a;
    };
    const Face faces[] = {
        {"Helvetica", 222, 833, 944, 556},   {"Helvetica-Bold", 278, 889, 944, 556},
        {"Times-Roman", 278, 778, 944, 444}, {"Courier", 600, 600, 600, 600},
        {"Helvetica-Bold", 278, 889, 944, 556}, {"Helvetica", 222, 833, 944, 556},
        {"Times-Bold", 278, 833, 1000, 500}, {"Symbol", 329, 576, 768, 786},
        {"Helvetica", 222, 833, 944, 556},   {"Symbol", 329, 576, 768, 786},
    };
    PDFlib p;
    for (const Face& face : faces)
    {
        p.begin_document("", "");
        p.begin_page(200, 200);
        const int f = p.load_font(face.name, "winansi", "");
        EXPECT_FLOAT_EQ(p.stringwidth("i", f, 1000), face.i) << face.name;
        EXPECT_FLOAT_EQ(p.stringwidth("m", f, 1000), face.m) << face.name;
        EXPECT_FLOAT_EQ(p.stringwidth("W", f, 1000), face.W) << face.name;
        EXPECT_FLOAT_EQ(p.stringwidth("ä", f, 1000), face.a) << face.name;
        p.end_page();
        p.end_document("");
    }
}

// After boxed text the text position is where its last line ends, whatever the alignment, so a
// mark can be set right behind a centred or right-aligned title.
TEST(PdfKitOptions, BoxedTextLeavesThePositionBehindItsLastLine)
{
    PDFlib p;
    p.begin_document("", "");
    p.begin_page(400, 400);
    int f = p.load_font("Helvetica", "host", "");
    p.setfont(f, 10);
    const float w = p.stringwidth("Titel", f, 10);
    struct Fall
    {
        const char* mode;
        float ende;
    };
    const Fall faelle[] = {{"left", 100 + w}, {"center", 100 + (80 - w) / 2 + w}, {"right", 180}};
    for (const Fall& c : faelle)
    {
        SCOPED_TRACE(c.mode);
        p.place_boxed("Lange Zeile\nTitel", 100, 300, 80, 0, c.mode, false);
        EXPECT_NEAR(p.get_value("textx", 0), c.ende, 0.01);
        EXPECT_NEAR(p.get_value("texty", 0), 290, 0.01);
    }
    p.end_page();
    p.end_document("");
}

namespace
{
// The operators of a compressed page content.
std::string inflate(const std::string& bytes)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    std::string out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    while (rc == Z_OK)
    {
        char chunk[16384];
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = ::inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}
} // namespace

// A clip box leaves its path out only when every drawn glyph surely stays inside: letters that
// reach out of their advance or below the descender room, a line wider than the box, another
// face or an outlined text keep it. What does not fit is reported either way.
TEST(PdfKitClip, ClipPathOnlyWhereAGlyphCouldReachOut)
{
    struct Case
    {
        const char* face;
        const char* text;
        float widthLess, below, above; // box against the text's start and its base line
        int rendering;
        bool clipped;
    };
    const Case cases[] = {
        {"Helvetica", "Straße 12 € Ölmühle", 0, 3, 10, 0, false},
        {"Helvetica-Bold", "Straße 12 € Ölmühle", 0, 3, 10, 0, false},
        {"Helvetica", "Straße 12 € Ölmühle", 0.01f, 3, 10, 0, true}, // starts a hair left of the box
        {"Helvetica", "Straße 12 € Ölmühle", 0, 2.4f, 10, 0, true},  // descenders could be cut
        {"Helvetica", "Straße 12 € Ölmühle", 0, 3, 9, 0, true},      // accents could be cut
        {"Helvetica", "Objekt", 0, 3, 10, 0, true},                  // the j reaches left of its advance
        {"Helvetica", "1/2", 0, 3, 10, 0, true},                     // so does the slash
        {"Arial", "Miete", 0, 3, 10, 0, true},
        {"Helvetica", "Miete", 0, 3, 10, 1, true},
    };
    const std::string file = (std::filesystem::temp_directory_path() / "kvpdf-clip.pdf").string();
    for (const Case& c : cases)
    {
        PDFlib p;
        p.begin_document(file, "");
        p.begin_page(595, 842);
        int f = p.load_font(c.face, "host", "");
        p.setfont(f, 10);
        p.set_value("textrendering", c.rendering);
        const float w = p.stringwidth(c.text, f, 10);
        const PDFlib::ClipBox box{100 + c.widthLess, 500 - c.below, w - c.widthLess, c.below + c.above};
        auto r = p.place_boxed(c.text, 100, 500, w, 1, "left", false, &box);
        p.end_page();
        p.end_document("");
        const auto inhalte = kvtest::PageContents(file);
        ASSERT_EQ(inhalte.size(), 1u);
        const std::string operatoren = inflate(inhalte[0].bytes);
        EXPECT_NE(operatoren.find("Tj"), std::string::npos) << c.text;
        EXPECT_EQ(operatoren.find("W\nn\n") != std::string::npos, c.clipped) << c.face << " " << c.text;
        EXPECT_EQ(r.lines, 1u) << c.text;
    }
    std::filesystem::remove(file);
    // Text that did not fit is still reported behind a box without a clip path.
    PDFlib p;
    p.begin_document("", "");
    p.begin_page(595, 842);
    p.setfont(p.load_font("Helvetica", "host", ""), 10);
    const PDFlib::ClipBox box{100, 497, 30, 13};
    EXPECT_EQ(p.place_boxed("Miete und mehr", 100, 500, 30, 1, "left", false, &box).rest, "und mehr");
    p.end_page();
    p.end_document("");
}
