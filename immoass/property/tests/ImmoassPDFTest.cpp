/*
 * Writes proposal pages to PDF files and reads the words and pixels back at fixed positions, with
 * y growing upwards from the foot of the page. The heading, the background picture and the line
 * setting are put on a document object, whose body then draws on a page object bound to it, so the
 * checks also cover what the page takes over from the document. Everything has to be set before
 * the file is written, because the drawing happens during that call. Positions such as the left
 * margin are read from the document afterwards. The last test needs no PDF and covers the
 * replacement of marks in record texts.
 */
#include "PrivateFolder.h"
#include "immoass/property/ImmoassPDF.h"

#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using kvtest::FindWord;
using kvtest::Near;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
const std::string kQuadrants = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.jpg";

// A proposal whose pages are page objects bound to it, as the dispatcher binds them.
class TestProposal : public CImmoassPDF
{
  public:
    // Has to be set before the file is written; calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(CImmoassPDF&)> body;
    void Pdf() override
    {
        // The page lives only for this one call. A test that needs a value from it, such as TextY,
        // must copy it out inside the body.
        CImmoassPDF page;
        page.Assign(this);
        body(page);
    }
};

// Returns a new object on each call, so a change made for one case cannot reach the next. The
// ground area and the garages are left unset, and the plain case relies on their labels being
// absent.
std::shared_ptr<ProposalHeading> heading()
{
    auto k = std::make_shared<ProposalHeading>();
    k->Finanzierungsvorschlag = "Finanzierungsvorschlag";
    // Holds the raw form with "Herrn", entities and <BR>. The header is expected to print "Herr",
    // a percent sign and one line per buyer.
    k->Erwerber = "Herrn Hans Muster 50 &#x25;<BR>Frau Anna Muster 50 &#x25;";
    k->Bezeichnung = "Wohnanlage Elbblick";
    k->Einheit = "WE 3";
    k->WohnflaecheTxt = "Wohnfläche";
    k->Wohnflaeche = 84.5;
    return k;
}

class ProposalPage : public ::testing::Test
{
  protected:
    // A failed write is reported but does not stop the test, because EXPECT is used; the file name
    // is returned either way.
    std::string write(TestProposal& doc)
    {
        EXPECT_TRUE(doc.MakePdfFile("Vorschlag", false));
        return doc.GetFileName();
    }
    // Must stay above root, which is initialised from it; members are initialised in the order of
    // their declaration.
    pdftest::PrivateFolder m_folder{"kvproposal"};
    const std::string root = m_folder.root;
};

// A pixel that a rule (anti-aliased at half a point) has darkened.
bool inked(const kvtest::Rgb& c)
{
    // All three channels must be dark, so pure red (255, 0, 0) is no ink. A negative red value
    // does not count as ink either.
    return c.r >= 0 && c.r < 200 && c.g < 200 && c.b < 200;
}

// Words on the line whose base lies near y, left to right, joined by blanks.
std::string lineAt(const std::vector<kvtest::PdfWord>& words, double y)
{
    std::string out;
    // Adding 2.2 to the lower edge of a word estimates its base line: yMin 752.8 gives 755. The
    // window of 2.5 is narrower than half the closest spacing used here, the 8 points between
    // 684.8 and 676.8, so two neighbouring lines do not mix.
    for (const auto& w : words)
        if (std::abs(w.yMin + 2.2 - y) < 2.5)
            out += (out.empty() ? "" : " ") + w.text;
    return out;
}
} // namespace

TEST_F(ProposalPage, StandardHeaderPrintsTitleBuyersObjectAndAreas)
{
    struct Case
    {
        const char* name;
        std::function<void(ProposalHeading&)> change;
        // List the lines from top to bottom: the last entry is taken as the lowest line when the
        // position after the header is checked.
        std::vector<std::pair<double, std::string>> lines; // base line y -> text there
        std::vector<std::string> absent;
    } cases[] = {
        {"plain",
         [](ProposalHeading&) {},
         {{755, "Finanzierungsvorschlag"},
          {727, "Erwerber: Herr Hans Muster 50 %"},
          {717, "Frau Anna Muster 50 %"},
          {696, "Objekt: Wohnanlage Elbblick, WE 3"},
          {675, "Wohnfläche: 84,50 m²"}},
         {"Grundfläche:", "Garagen"}},
        {"self-used, ground and garage",
         [](ProposalHeading& k) {
             k.FlaecheSelbstgenutzt = 20;
             k.Grundflaeche = 310;
             k.AnzahlGarage = 1;
             k.TextGaragenStellplaetze = "1 Garage";
         },
         {{675, "Wohnfläche: 84,50 m², davon 20,00 m² selbstgenutzt"},
          {654, "Grundfläche: 310,00 m²"},
          {633, "Garagen / Stellplätze: 1 Garage"}},
         {}},
        // Two lines of additional text (8 pt, leading 8) push the area line down by one more line.
        {"additional text",
         [](ProposalHeading& k) { k.Zusatztext = "Erste Zeile\nZweite Zeile"; },
         {{684.8, "Erste Zeile"}, {676.8, "Zweite Zeile"}, {655.8, "Wohnfläche: 84,50 m²"}},
         {}},
    };
    for (const auto& c : cases)
    {
        TestProposal doc;
        doc.Objektkopf = heading();
        c.change(*doc.Objektkopf);
        // Filled between header and footer, since the page object is gone once the file is written
        // and the footer might move the position.
        float after = 0;
        doc.body = [&after](CImmoassPDF& p) {
            p.PdfPageHeader();
            after = p.TextY;
            p.PdfPageFooter();
        };
        auto words = PdfWords(write(doc));
        // The area line sits 21 points below whatever precedes it: 696 to 675 without additional
        // text, and 676.8 to 655.8 below its second line.
        for (const auto& [y, text] : c.lines)
            EXPECT_EQ(lineAt(words, y), text) << c.name << " at " << y;
        // The words are joined with blanks so that an absent text is searched for across the whole
        // page, not just on one line.
        std::string all;
        for (const auto& w : words)
            all += w.text + " ";
        for (const auto& a : c.absent)
            EXPECT_EQ(all.find(a), std::string::npos) << c.name << ": " << a;
        EXPECT_LT(after, c.lines.back().first + 1) << c.name << ": the page goes on below the header";
        const auto* label = FindWord(words, "Objekt:");
        // A missing word ends the whole test here, as the pointer is read next; the remaining
        // cases then do not run.
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_NEAR(label->xMin, doc.TextX, 1) << c.name;
        const auto* wert = FindWord(words, "Wohnanlage");
        ASSERT_NE(wert, nullptr) << c.name;
        // The values stand in a column 140 points to the right of their labels.
        EXPECT_NEAR(wert->xMin, doc.TextX + 140, 1) << c.name;
    }
}

TEST_F(ProposalPage, TitleRuleFollowsTheNarrowLinesSetting)
{
    for (bool schmal : {true, false})
    {
        TestProposal doc;
        doc.Objektkopf = heading();
        doc.Objektkopf->Finanzierungsvorschlag = "Kurz";
        doc.SchmaleTitellinien = schmal;
        doc.body = [](CImmoassPDF& p) {
            p.PdfPageHeader();
            p.PdfPageFooter();
        };
        PdfPicture page(write(doc));
        float x = doc.TextX;
        // The rule lies 4 points below the title's base line.
        // Either pixel row at the rule may take the ink of a thin line.
        auto rule = [&page](float at) { return inked(page.at(at, 751)) || inked(page.at(at, 750)); };
        // The three probes bracket the end of the rule. It covers x + 10 in both settings, reaches
        // x + 150 only when the narrow setting is off, and stops before x + 215 in both.
        EXPECT_TRUE(rule(x + 10)) << schmal;
        EXPECT_EQ(rule(x + 150), !schmal) << schmal;
        EXPECT_FALSE(rule(x + 215)) << schmal;
    }
}

TEST_F(ProposalPage, FooterNumbersThePageWhenThePropertyAsks)
{
    struct Case
    {
        const char* name;
        int drucken, seite, anzahl;
        // With 400 the footer stands at 50. With 45 the text has already come below that height,
        // and the footer moves down to 31.
        float y; // where the page left off
        const char* expected;
        double footerY;
    } cases[] = {
        {"numbered, short page", 1, 2, 5, 400, "Seite 2 von 5", 50},
        {"numbered, full page", 1, 3, 5, 45, "Seite 3 von 5", 31},
        {"numbers off", 0, 2, 5, 400, "", 50},
        {"no total", 1, 2, 0, 400, "", 50},
    };
    for (const auto& c : cases)
    {
        TestProposal doc;
        // An otherwise empty heading, so that the word "Seite" can only come from the page number.
        doc.Objektkopf = std::make_shared<ProposalHeading>();
        doc.Objektkopf->SeitenzahlenDrucken = c.drucken;
        doc.Objektkopf->Seite = c.seite;
        doc.Objektkopf->Seitenanzahl = c.anzahl;
        doc.body = [&c](CImmoassPDF& p) {
            p.PdfPageHeader();
            // Set after the header, which moves TextY itself and would overwrite the value.
            p.TextY = c.y;
            p.PdfPageFooter();
        };
        auto words = PdfWords(write(doc));
        // rfind with start 0 tests whether the line begins with the expected text. An empty text
        // matches any line, which is why the cases without a number also look for the word "Seite"
        // below.
        EXPECT_EQ(lineAt(words, c.footerY).rfind(c.expected, 0), 0u)
            << c.name << ": " << lineAt(words, c.footerY);
        const auto* product = FindWord(words, "korvane");
        ASSERT_NE(product, nullptr) << c.name;
        EXPECT_NEAR(product->yMin + 1.7, c.footerY, 2) << c.name;
        if (!*c.expected)
            EXPECT_EQ(FindWord(words, "Seite"), nullptr) << c.name;
        else
        {
            const auto* seite = FindWord(words, "Seite");
            ASSERT_NE(seite, nullptr) << c.name;
            EXPECT_NEAR(seite->xMin, doc.LinkerRand, 1) << c.name;
        }
    }
}

TEST_F(ProposalPage, BackgroundPictureIsLoadedOnceAndLaidOnEveryPage)
{
    TestProposal doc;
    doc.Hintergrundbild = kQuadrants;
    // Starts with a negative value, so a body that did not run fails the check for a valid handle.
    int handles[2] = {-5, -5};
    doc.body = [&doc, &handles](CImmoassPDF& p) {
        for (int& h : handles)
        {
            p.PdfPageHeader();
            // Read from the document, not from the page: the handle has to land there for the
            // second page to reuse it.
            h = doc.HintergrundbildHandle;
            p.PdfPageFooter();
        }
    };
    std::string file = write(doc);
    EXPECT_GE(handles[0], 0);
    EXPECT_EQ(handles[0], handles[1]);
    for (int page = 1; page <= 2; ++page)
    {
        // An 80 x 60 picture met into the page: full width, centred upright.
        PdfPicture pic(file, page);
        EXPECT_TRUE(Near(pic.at(150, 550), 255, 0, 0)) << page;
        EXPECT_TRUE(Near(pic.at(450, 300), 255, 215, 0)) << page;
        EXPECT_TRUE(Near(pic.at(300, 100), 255, 255, 255)) << page;
    }

    // Unbound objects print nothing; a missing picture leaves the handle negative for the next try.
    TestProposal missing;
    missing.Hintergrundbild = root + "/fehlt.jpg";
    missing.body = [&missing](CImmoassPDF& p) {
        // Called on the document itself, to which nothing has been bound by Assign, and not on the
        // page p.
        missing.PrintHintergrundbild(false);
        p.PdfPageHeader();
        p.PdfPageFooter();
    };
    write(missing);
    EXPECT_LT(missing.HintergrundbildHandle, 0);
}

TEST_F(ProposalPage, CoverPicturePrefersTheCoversOwnBackground)
{
    TestProposal doc;
    // The general picture cannot be loaded, so the blue found below must come from the cover's
    // picture. The general handle has to stay negative, which shows that the two pictures do not
    // share it.
    doc.Hintergrundbild = root + "/fehlt.jpg";
    doc.DeckblattHintergrundbild = kQuadrants;
    doc.body = [](CImmoassPDF& p) {
        p.PdfPageHeader();
        p.PrintHintergrundbild(true);
        p.PdfPageFooter();
    };
    PdfPicture pic(write(doc));
    EXPECT_TRUE(Near(pic.at(150, 300), 0, 0, 255));
    EXPECT_LT(doc.HintergrundbildHandle, 0);
}

// What a replacement forms stays as it is: the marks of a record text are read in one pass.
TEST(ProposalText, MarksAreReplacedInOnePass)
{
    // Cutting <b> out of "<<b>b>fett" forms a new <b>, which stays because the search goes on
    // behind the replaced place. For the same reason "aa" becomes "aaaa" and does not grow without
    // end. An empty mark leaves the text as it is.
    struct Case
    {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"Herrn A<BR>Frau B<BR>", "<BR>", "\n", "Herrn A\nFrau B\n"},
        {"50 &#x25;&#x25;", "&#x25;", "%", "50 %%"},
        {"<<b>b>fett", "<b>", "", "<b>fett"},
        {"aa", "a", "aa", "aaaa"},
        {"ohne", "", "x", "ohne"},
        {"", "<b>", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceEachOnce(c.text, c.from, c.to), c.expected)
            << c.text << ": " << c.from << " -> " << c.to;
}
