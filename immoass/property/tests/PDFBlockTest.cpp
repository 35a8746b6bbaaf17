/*
 * Builds small PDF pages through PDFBlock and PDFPrintBlock and compares the words, positions and
 * heights that come out with numbers worked out by hand. A test puts its drawing code into the
 * body of a TestPage; write() creates the PDF, which runs that body, and the file is then read
 * back as words with coordinates or as a picture. Tests about measuring or sharing out height look
 * at TextY, Height() and Zeilenhoehe instead. Y counts upwards from the foot of the page, so
 * printing lowers TextY. Values captured in a body are filled only once write() has returned.
 */
#include "immoass/property/PDFBlock.h"
#include "PrivateFolder.h"
#include "immoass/property/ImmoassPDF.h"

#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using kvtest::FindWord;
using kvtest::PdfWords;

namespace
{
// One proposal page whose body the test supplies; the page is begun and ended around it.
class TestPage : public CImmoassPDF
{
  public:
    // May stay empty; the page then has just its header and footer.
    std::function<void(TestPage&)> body;
    void Pdf() override
    {
        PdfPageHeader();
        // The expected heights below are multiples of this 14. It is set after the header and
        // before the body, so a body can still choose another line height.
        Zeilenhoehe = 14;
        // Calling an empty std::function would throw, hence the test before the call.
        if (body)
            body(*this);
        PdfPageFooter();
    }
};

class RowLayout : public ::testing::Test
{
  protected:
    // Runs the page's body as a side effect of making the file. A failure is reported with EXPECT
    // because ASSERT cannot be used in a function that returns a value, so the caller carries on
    // with whatever name GetFileName() gives.
    std::string write(TestPage& page)
    {
        EXPECT_TRUE(page.MakePdfFile("Zeilen", false));
        return page.GetFileName();
    }
    // Has to be declared before root, which is initialised from it. It points the temporary
    // directory at a new folder and deletes that folder after the test, so a PDF must be read
    // before the fixture goes.
    pdftest::PrivateFolder m_folder{"kvrows"};
    const std::string root = m_folder.root;
};

// TextY at the start of each recordY call, in drawing order. It is shared by all cases, so it must
// be cleared before each print.
std::vector<float> g_printedAt;
// A print function draws its block itself and moves the position by the block's height.
void recordY(PDFBlock* b)
{
    g_printedAt.push_back(b->Dokument->TextY);
    b->Dokument->TextY -= b->Height();
}
float height100(PDFBlock*)
{
    return 100;
}
// Together with height100 this gives two blocks in the ratio 1 to 3, which makes a proportional
// split of the free height visible.
float height300(PDFBlock*)
{
    return 300;
}
// Taller than the space from any start position used below, and independent of the line height, so
// shrinking the lines cannot make it fit.
float height1000(PDFBlock*)
{
    return 1000;
}
} // namespace

TEST_F(RowLayout, ZeroAmountsAreHiddenOrShownAsTheRowAsks)
{
    TestPage page;
    page.body = [](TestPage& d) {
        PDFBlock block(&d);
        // The return value is the height the row adds: 0 for a suppressed row, which must not be
        // stored either, and one line of 14 for a stored one.
        EXPECT_EQ(block.AddRow("Versteckt", CMoney(0), PDFROW_HIDE_ZERO), 0);
        EXPECT_EQ(block.AddTightRow("Versteckt", CMoney(0), PDFROW_HIDE_ZERO), 0);
        EXPECT_TRUE(block.Zeilen.empty());
        EXPECT_EQ(block.AddRow("Nullbetrag", CMoney(0), PDFROW_SHOW_ZERO), 14);
        // HIDE_ZERO has no effect on an amount other than zero. The fraction is rounded away in
        // print: 123456.4 appears as 123.456,--.
        EXPECT_EQ(block.AddBoldRow("Gesamtaufwand", CMoney(123456.4), "", PDFROW_HIDE_ZERO), 14);
        // With this show type the zero row is kept and takes its full height, but its amount text
        // is empty.
        EXPECT_EQ(block.AddRow("Leer", CMoney(0), "", static_cast<PDFROW_SHOW_TYPE>(2)), 14);
        ASSERT_EQ(block.Zeilen.size(), 3u);
        EXPECT_EQ(block.Zeilen[1].Typ, PDFROW_BOLD);
        EXPECT_EQ(block.Zeilen[2].AmountText(), "");
        // Rows are held by value and point back to their block; the pointer must still be right
        // after the vector has grown.
        for (const auto& row : block.Zeilen)
            EXPECT_EQ(row.Block, &block);
        // The block is printed directly here, not through a PDFPrintBlock, so the test hands it
        // its total height itself.
        block.SetTotalHeight(block.Height());
        d.TextY = 700;
        block.Print();
        EXPECT_FLOAT_EQ(d.TextY, 700 - 3 * 14);
    };
    auto words = PdfWords(write(page));
    const auto* zero = FindWord(words, "0,--");
    ASSERT_NE(zero, nullptr);
    // Amounts end 30 points left of the unit's right edge at 520, that is at 490.
    EXPECT_NEAR(zero->xMax, 520 - 30, 1.0);
    const auto* total = FindWord(words, "123.456,--");
    ASSERT_NE(total, nullptr);
    // The second row ends at 700 - 28 = 672, and the word's box is expected to reach about 2
    // points below that.
    EXPECT_NEAR(total->yMin + 2, 700 - 2 * 14, 2.5);
    int units = 0;
    for (const auto& w : words)
        if (w.text == "EUR")
        {
            ++units;
            EXPECT_NEAR(w.xMax, 520, 1.0);
        }
    // Three units for two visible amounts: the row with the empty amount text still prints its
    // EUR.
    EXPECT_EQ(units, 3);
}

// Checks the stored text of a row directly, without making a PDF. What happens to line feeds,
// <br>, bold marks and entities depends on the Add method and on whether the row carries an
// additional text.
TEST_F(RowLayout, HtmlMarksAreTranslatedPerRowKind)
{
    CImmoassPDF doc;
    PDFBlock block(&doc);
    doc.Zeilenhoehe = 14;
    // One call that adds a single row, with the Text and Zusatz that row must then hold.
    struct Case
    {
        const char* name;
        std::function<void()> add;
        std::string text, zusatz;
    };
    const Case cases[] = {
        {"text row drops line feeds, breaks at <br>",
         [&] { block.AddRow("eins\nzwei<br>drei<BR><b>vier</b> &#x25; m&sup2;", false, 0, "justify"); },
         "einszwei\ndrei\nvier % m²", ""},
        {"money row breaks at both", [&] { block.AddRow("a\nb<br>c &#x25;", CMoney(1), PDFROW_HIDE_ZERO); },
         "a\nb\nc %", ""},
        {"row with text keeps <br>",
         [&] { block.AddRow("<b>Zins</b><br>&sup2;", CMoney(1), "<b>5 &#x25;</b>&sup2;", PDFROW_HIDE_ZERO); },
         "Zins<br>²", "5 %&sup2;"},
        {"bold row",
         [&] { block.AddBoldRow("<b>Summe</b> &#x25;", CMoney(1), "zus<b>atz</b>", PDFROW_HIDE_ZERO); },
         "Summe %", "zusatz"},
        {"tight row unchanged", [&] { block.AddTightRow("<b>roh</b> &#x25;", CMoney(1), PDFROW_HIDE_ZERO); },
         "<b>roh</b> &#x25;", ""},
        {"title", [&] { block.AddTitle("<b>Kosten</b> &#x25; &sup2;", PDFROW_TITLE); }, "Kosten % ²", ""},
        // Without a bold mark: only the complete entities change, other ampersands stay.
        {"entities only",
         [&] { block.AddRow("&&#x25; m&sup2;&#x25&sup2 &amp;", CMoney(1), "5 &#x25;&sup2;&", PDFROW_HIDE_ZERO); },
         "&% m²&#x25&sup2 &amp;", "5 %&sup2;&"},
        {"entities at both ends", [&] { block.AddBoldRow("&sup2;&#x25;", CMoney(1), "&#x25;", PDFROW_HIDE_ZERO); },
         "²%", "%"},
    };
    // The lambdas all add to the same block, so it is emptied first and the row under test is at
    // index 0.
    for (const auto& c : cases)
    {
        block.Zeilen.clear();
        c.add();
        ASSERT_EQ(block.Zeilen.size(), 1u) << c.name;
        EXPECT_EQ(block.Zeilen[0].Text, c.text) << c.name;
        EXPECT_EQ(block.Zeilen[0].Zusatz, c.zusatz) << c.name;
    }
    block.Zeilen.clear();
    // The alignment is cut to eleven characters and stays terminated, since std::string reads it
    // up to the null character.
    block.AddRow("x", false, 0, "a-very-long-alignment");
    EXPECT_EQ(std::string(block.Zeilen[0].Textausrichtung), "a-very-long");

    // Assignment copies everything but the block the row belongs to.
    PDFBlock other(&doc);
    other.AddBlankRow(2);
    // The target starts as a blank row, so the type must change to text while the back pointer
    // stays on the new block. A copied pointer would tie the row to the wrong block.
    other.Zeilen[0] = block.Zeilen[0];
    EXPECT_EQ(other.Zeilen[0].Block, &other);
    EXPECT_EQ(other.Zeilen[0].Typ, PDFROW_TEXT);
}

TEST_F(RowLayout, RowsPrintWhereTheLayoutPutsThem)
{
    TestPage page;
    // Position directly after the block, taken before the two direct calls on the page move it
    // further.
    float afterText = 0;
    page.body = [&](TestPage& d) {
        PDFBlock block(&d);
        block.AddTitle("Kosten und Darlehensbedarf", PDFROW_TITLE_FULLLINE);
        block.AddRow("Kaufpreis &#x25;<br>zweite Zeile", CMoney(250000), PDFROW_HIDE_ZERO);
        block.AddTightRow("davon Grund", CMoney(50000), PDFROW_HIDE_ZERO);
        block.AddRow("Zinsen", CMoney(1200), "(jährlich)", PDFROW_HIDE_ZERO);
        block.AddMoneyDoubleLine();
        block.AddRow("<b>Hinweis</b> ohne\nZeilenumbruch", true, 8, "left");
        block.SetTotalHeight(block.Height());
        d.TextY = 700;
        block.Print();
        afterText = d.TextY;
        // Called on the page itself, without a block; the entity must be translated on this path
        // too, as the search for "Summe %" shows.
        d.RowMoney("Summe &#x25;", "300.000,--", "EUR", 0);
        d.LineDoubleMoney();
    };
    std::string file = write(page);
    auto words = PdfWords(file);
    // Edges a word must have on the page, in points, checked to within one point.
    struct Expect
    {
        const char* word;
        double xMin, xMax; // NAN: not checked
    };
    // Normal labels start at 75 and amounts end at 490. The tight row is indented by 10 to 85 and
    // its amount ends 80 further left, at 410. "ohneZeilenumbruch" is one word because a text row
    // drops the line feed.
    const Expect expected[] = {
        {"Kaufpreis", 75, NAN},          {"250.000,--", NAN, 490}, {"davon", 85, NAN},
        {"50.000,--", NAN, 410},         {"(jährlich)", NAN, NAN}, {"Hinweis", 75, NAN},
        {"ohneZeilenumbruch", NAN, NAN}, {"Summe", 75, NAN},       {"300.000,--", NAN, 490},
    };
    for (const auto& e : expected)
    {
        const auto* w = FindWord(words, e.word);
        ASSERT_NE(w, nullptr) << e.word;
        // NAN compares unequal even to itself, so only isnan can recognise an edge left open.
        if (!std::isnan(e.xMin))
        {
            EXPECT_NEAR(w->xMin, e.xMin, 1.0) << e.word;
        }
        if (!std::isnan(e.xMax))
        {
            EXPECT_NEAR(w->xMax, e.xMax, 1.0) << e.word;
        }
    }
    std::string text = kvtest::PdfText(file);
    // Neither bold marks nor raw entities may reach the printed text.
    EXPECT_EQ(text.find("<b>"), std::string::npos);
    EXPECT_EQ(text.find("&#x25;"), std::string::npos);
    EXPECT_NE(text.find("Summe %"), std::string::npos);
    // The wrapped money label takes two lines; the tight row follows below its second line.
    EXPECT_LT(FindWord(words, "davon")->yMin, FindWord(words, "zweite")->yMin - 5);
    // Six entries were added and one label wraps, so the block must take more than five lines: the
    // position ends below 700 - 70 = 630.
    EXPECT_LT(afterText, 700 - 5 * 14);
}

TEST_F(RowLayout, ColouredRowsLeaveClipMarksOnTheirBlock)
{
    TestPage page;
    std::vector<float> rowY;
    float first = 0, last = 0;
    page.body = [&](TestPage& d) {
        PDFBlock block(&d);
        // The colour's low byte is red: 0x0000FF gives the red mark looked for in the picture
        // below.
        block.AddRow("Eins", CMoney(1), PDFROW_HIDE_ZERO, 0x0000FF);
        block.AddRow("Zwei", CMoney(2), PDFROW_HIDE_ZERO);
        block.AddRow("Drei", CMoney(3), "x", PDFROW_HIDE_ZERO, 0x00FF00);
        block.AddRow("Vier", CMoney(4), PDFROW_HIDE_ZERO, 0xFF0000);
        PDFPrintBlock print;
        // The clip positions are read from the caller's block after printing, although the print
        // block was given it by copy. The caller's block therefore has to live until Print() has
        // returned.
        print.AddBlock(block, PDFBLOCK_TOP);
        d.TextY = 300; // 200 points for a block of 56
        print.Print();
        first = block.ClipAnfangY;
        last = block.ClipEndeY;
    };
    std::string file = write(page);
    // Each mark lies 3 points above the bottom of its row: 300 - 14 + 3 = 289 for the first
    // coloured row and 300 - 56 + 3 = 247 for the fourth.
    EXPECT_FLOAT_EQ(first, 300 - 14 + 3);
    EXPECT_FLOAT_EQ(last, 300 - 4 * 14 + 3);
    kvtest::PdfPicture picture(file);
    // The mark is half a point wide: look for a reddish pixel on the rows around it.
    bool red = false;
    for (int dy = -1; dy <= 1; ++dy)
    {
        // The mark is 15 points right of the unit column, at x = 535. The thresholds accept a red
        // mixed with the white around it, as a thin line may not fill a pixel.
        auto c = picture.at(520 + 15, 300 - 14 + 3 + dy);
        red = red || (c.r > 200 && c.g < 200 && c.b < 200);
    }
    EXPECT_TRUE(red) << "red mark of the first row";
    const auto* vier = FindWord(PdfWords(file), "4,--");
    ASSERT_NE(vier, nullptr);
}

// The space from the start position down to 100 is divided in proportion to the block heights.
// From 900 there are 800 points for heights of 100 and 300, so the slices are 200 and 600 and the
// second block starts at 700. The orientation places a block within its slice: the first one
// starts at 900, at 900 - (200 - 100) / 2 = 850, or at 900 - 100 = 800. TextY ends at the foot of
// the last slice, not under its drawing.
TEST_F(RowLayout, PrintBlockSharesTheFreeHeight)
{
    // Two blocks with fixed heights; the orientation varies for the first, the second is placed at
    // the top of its slice.
    struct Case
    {
        const char* name;
        float startY;
        PDFBLOCK_ORIENTATION first;
        float (*h1)(PDFBlock*);
        float (*h2)(PDFBlock*);
        std::vector<float> printedAt; // TextY when each block starts drawing
        float endY;
    };
    const Case cases[] = {
        {"top", 900, PDFBLOCK_TOP, height100, height300, {900, 700}, 100},
        {"center", 900, PDFBLOCK_CENTER, height100, height300, {850, 700}, 100},
        {"bottom", 900, PDFBLOCK_BOTTOM, height100, height300, {800, 700}, 100},
        // Heights that never fit keep their own size and are drawn downwards only.
        {"never fits", 500, PDFBLOCK_TOP, height1000, height100, {500, -500}, -600},
        {"start in the footer zone", 80, PDFBLOCK_CENTER, height100, height100, {80, -20}, -120},
    };
    for (const auto& c : cases)
    {
        CImmoassPDF doc;
        doc.Zeilenhoehe = 14;
        doc.TextY = c.startY;
        PDFBlock a(&doc), b(&doc);
        // These functions stand in for the printing and measuring of rows, so the blocks need none
        // and no PDF is written.
        a.DruckFunktion = b.DruckFunktion = recordY;
        a.HoehenFunktion = c.h1;
        b.HoehenFunktion = c.h2;
        PDFPrintBlock print;
        print.AddBlock(a, c.first);
        print.AddBlock(b, PDFBLOCK_TOP);
        g_printedAt.clear();
        print.Print();
        EXPECT_EQ(g_printedAt, c.printedAt) << c.name;
        EXPECT_FLOAT_EQ(doc.TextY, c.endY) << c.name;
        // The fixed heights do not react to smaller lines, so the shrinking must stop at a lower
        // limit even when the blocks never fit.
        EXPECT_GE(doc.Zeilenhoehe, 7.0f) << c.name;
    }
    PDFPrintBlock none;
    none.Print(); // nothing to do, nothing to crash
}

TEST_F(RowLayout, LineHeightShrinksUntilTheBlocksFit)
{
    TestPage page;
    float lineHeight = 0, endY = 0;
    size_t printedRows = 0;
    page.body = [&](TestPage& d) {
        d.Zeilenhoehe = 10;
        PDFBlock block(&d);
        for (int i = 0; i < 50; ++i)
            block.AddBoldRow("Zeile " + std::to_string(i), CMoney(i + 1), "", PDFROW_HIDE_ZERO);
        PDFPrintBlock print;
        // The print block takes its copy here; the blank row added afterwards must neither be
        // printed nor counted in the height.
        print.AddBlock(block, PDFBLOCK_TOP);
        block.AddBlankRow(3); // too late for the print block
        d.TextY = 500;        // 400 available, 500 needed
        print.Print();
        lineHeight = d.Zeilenhoehe;
        endY = d.TextY;
        printedRows = print.Bloecke[0].Zeilen.size();
    };
    write(page);
    // 50 rows of 10 need 500 points, but only 400 lie between 500 and 100. At 400 / 50 = 8 they
    // fit exactly, and the position ends at 100.
    EXPECT_FLOAT_EQ(lineHeight, 8.0f);
    EXPECT_FLOAT_EQ(endY, 100);
    EXPECT_EQ(printedRows, 50u);
}

// The first line of a text counts with the page's line height, each further line with the font
// size. An empty text still takes one line.
TEST_F(RowLayout, WrappedTextAddsItsExtraLinesToTheHeight)
{
    TestPage page;
    float oneLine = 0, wrapped = 0, emptyText = 0;
    page.body = [&](TestPage& d) {
        PDFBlock a(&d), b(&d), c(&d);
        a.AddRow("kurz", false, 0, "left");
        oneLine = a.Height();
        b.AddRow(
            "Dies ist ein langer Text, der auf der Seite in mehrere Zeilen umbrochen werden muss, weil er "
            "nicht in die Breite passt.<br>Und ein eigener Absatz.",
            false, 12, "justify");
        wrapped = b.Height();
        c.AddRow("", false, 0, "left");
        emptyText = c.Height();
        // Measuring row b sets a size of its own; afterwards the page's font size must be in force
        // again.
        EXPECT_EQ(d.PdfObjekt->fontsize(), d.Schriftgroesse);
    };
    write(page);
    EXPECT_FLOAT_EQ(oneLine, 14);
    EXPECT_FLOAT_EQ(emptyText, 14);
    // 445 points wide at 12 pt: two lines for the first paragraph, one for the second.
    EXPECT_FLOAT_EQ(wrapped, 14 + 2 * 12);
}

// A row's measured height may be reused only while its text, size, alignment and the page's width
// and font are unchanged. Each case measures first, changes one of these and compares with a fresh
// measurement.
TEST_F(RowLayout, AHeightMeasuredBeforeFollowsWhatTheRowIsMeasuredFor)
{
    const std::string lang =
        "Dies ist ein langer Text, der auf der Seite in mehrere Zeilen umbrochen werden muss, "
        "weil er nicht in die Breite passt.";
    // A change to the page or to one row. It is applied once per row, so it must give the same
    // result when repeated.
    struct Case
    {
        const char* name;
        std::function<void(TestPage&, PDFRow&)> change;
    };
    const Case cases[] = {
        {"unchanged", [](TestPage&, PDFRow&) {}},
        {"shorter text", [](TestPage&, PDFRow& r) { r.Text = "kurz"; }},
        {"longer text", [&](TestPage&, PDFRow& r) { r.Text = lang + " " + lang; }},
        {"narrower page", [](TestPage& d, PDFRow&) { d.RechterRand = d.LinkerRand + 150; }},
        {"larger font", [](TestPage& d, PDFRow&) { d.Schriftgroesse = 16; }},
        {"own size", [](TestPage&, PDFRow& r) { r.Groesse = 6; }},
        {"alignment", [](TestPage&, PDFRow& r) { std::strcpy(r.Textausrichtung, "center"); }},
    };
    TestPage page;
    page.body = [&](TestPage& d) {
        const float rechts = d.RechterRand, schrift = d.Schriftgroesse;
        for (const auto& c : cases)
        {
            // An earlier case may have narrowed the page or enlarged the font; without the reset
            // its change would leak into this one.
            d.RechterRand = rechts;
            d.Schriftgroesse = schrift;
            PDFBlock block(&d);
            block.AddRow(lang, false, 0, "justify");
            block.AddRow(lang, CMoney(1), PDFROW_HIDE_ZERO);
            block.Height(); // measured once as added
            // The page object's next page measures the same rows: it knows them already.
            PDFBlock naechste(&d);
            naechste.Zeilen = block.Zeilen;
            naechste.Height();
            for (auto* b : {&block, &naechste})
                for (auto& row : b->Zeilen)
                    c.change(d, row);
            // The same rows on a page object that never measured any give the height to expect.
            CImmoassPDF andere;
            // Comes after the change, so that the new page object can take over the altered
            // margins and font size.
            andere.Assign(&d);
            PDFBlock frisch(&andere);
            for (const auto& row : block.Zeilen)
            {
                // Row assignment copies the content but not the block it belongs to, so the copy
                // does not refer back to the block measured before.
                PDFRow kopie;
                kopie = row;
                frisch.Zeilen.push_back(kopie);
            }
            EXPECT_FLOAT_EQ(block.Height(), frisch.Height()) << c.name;
            EXPECT_FLOAT_EQ(naechste.Height(), frisch.Height()) << c.name;
        }
        // The last case must not affect the footer, which is drawn on this page after the body.
        d.RechterRand = rechts;
        d.Schriftgroesse = schrift;
    };
    write(page);
}

TEST_F(RowLayout, AMovedBlockPrintsLikeACopy)
{
    // The same block handed over by copy and by move: the page shows the same words at the same
    // places, and the clip marks of its coloured rows land on the caller's block either way.
    struct Result
    {
        std::vector<std::string> words;
        float clipStart = 0, clipEnd = 0;
    };
    // Builds a page of its own for each run, so the two results share nothing but the folder.
    auto print = [&](bool move) {
        Result r;
        TestPage page;
        page.body = [&](TestPage& d) {
            PDFBlock block(&d);
            // A unit other than the EUR seen above shows that the block's own settings travel with
            // it: all three rows must print DM.
            block.Einheit = "DM";
            block.AddRow("Eins", CMoney(1), PDFROW_HIDE_ZERO, 0x0000FF);
            block.AddRow("Zwei", CMoney(2), PDFROW_HIDE_ZERO);
            block.AddBoldRow("Summe", CMoney(3), "", PDFROW_HIDE_ZERO);
            PDFPrintBlock druck;
            if (move)
                druck.AddBlock(std::move(block), PDFBLOCK_CENTER);
            else
                druck.AddBlock(block, PDFBLOCK_CENTER);
            // 200 points are free for three rows of 14, so centring starts the block at 300 - (200
            // - 42) / 2 = 221.
            d.TextY = 300;
            druck.Print();
            // Read from the caller's block even after a move, because the print block writes the
            // positions back to it.
            r.clipStart = block.ClipAnfangY;
            r.clipEnd = block.ClipEndeY;
        };
        // Writing the file runs the body, so the clip values are set as well. Positions are
        // rounded to whole points to make the words comparable as text.
        for (const auto& w : PdfWords(write(page)))
            r.words.push_back(w.text + "@" + std::to_string(int(std::lround(w.xMin))) + "," +
                              std::to_string(int(std::lround(w.yMin))));
        return r;
    };
    const Result kopie = print(false), verschoben = print(true);
    EXPECT_EQ(verschoben.words, kopie.words);
    EXPECT_EQ(std::count_if(kopie.words.begin(), kopie.words.end(),
                            [](const std::string& w) { return w.rfind("DM@", 0) == 0; }),
              3);
    // Without this check two runs that set no clip mark at all would also count as equal.
    EXPECT_NE(kopie.clipStart, 0);
    EXPECT_FLOAT_EQ(verschoben.clipStart, kopie.clipStart);
    EXPECT_FLOAT_EQ(verschoben.clipEnd, kopie.clipEnd);
}

TEST_F(RowLayout, RowsAfterABlockDrawnInAnotherFontPrintInTheRegularFont)
{
    // The first block draws itself in a large bold font; the rows of the blocks after it print in
    // the page's regular font, as their measuring leaves it, whether they wrap or carry amounts.
    TestPage page;
    page.body = [&](TestPage& d) {
        PDFBlock gross(&d), geld(&d), text(&d);
        // A fixed height for a block without rows; the print function moves the position by the
        // same 40.
        gross.Hoehe = 40;
        gross.DruckFunktion = [](PDFBlock* b) {
            CImmoassPDF& doc = *b->Dokument;
            // The large bold font is still set when this function returns, which is the state the
            // following blocks have to cope with.
            doc.PdfObjekt->setfont(doc.FontFett, 24);
            doc.PdfObjekt->show_xy("Gross", doc.LinkerRand, doc.TextY - 24);
            doc.TextY -= 40;
        };
        geld.AddRow("Miete", CMoney(500), PDFROW_HIDE_ZERO);
        text.AddRow("Hinweis", false, 0, "left");
        PDFPrintBlock druck;
        druck.AddBlock(gross, PDFBLOCK_TOP);
        druck.AddBlock(geld, PDFBLOCK_TOP);
        druck.AddBlock(text, PDFBLOCK_TOP);
        d.TextY = 700;
        druck.Print();
    };
    const auto words = PdfWords(write(page));
    const auto* gross = FindWord(words, "Gross");
    ASSERT_NE(gross, nullptr);
    // Confirms that the large font was really in use; otherwise the checks on the later words
    // would prove nothing.
    EXPECT_GT(gross->yMax - gross->yMin, 20);
    for (const char* wort : {"Miete", "Hinweis"})
    {
        const auto* w = FindWord(words, wort);
        ASSERT_NE(w, nullptr) << wort;
        // A word printed in the leftover 24 point font would be taller than 20, as the first
        // block's word is.
        EXPECT_LT(w->yMax - w->yMin, 15) << wort;
    }
}
