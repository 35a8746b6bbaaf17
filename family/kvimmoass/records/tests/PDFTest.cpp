/*
 * Tests the CPDF document class by making real PDF files and reading back their words, positions
 * and pixels. TestDoc supplies the page content through a function, so each test draws what it
 * needs between header and footer. The fixture points the private folder at a fresh directory and
 * replaces the handlers for opening files and showing messages with ones that record their input.
 * Tests then check the file name, the drawn page and what was recorded.
 */
#include "family/kvimmoass/records/PDF.h"

#include "platform/afxbase/MessageBox.h"
#include "platform/chart/Chart.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;
using kvtest::FindWord;
using kvtest::PdfWords;

namespace
{
// A document whose body is whatever the test hands it.
class TestDoc : public CPDF
{
  public:
    // May stay empty; the document then consists of header and footer.
    std::function<void(TestDoc&)> body;
    void Pdf() override
    {
        PdfPageHeader();
        if (body)
            body(*this);
        PdfPageFooter("");
    }
};

// Keeps each test away from the real desktop and the user's runtime folder. What it replaces in
// SetUp is put back in TearDown.
class DocumentBase : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kvcpdf.XXXXXX";
        // mkdtemp writes the chosen name into its argument, so the template has to be a writable
        // array.
        root = mkdtemp(tmpl);
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // getenv returned. The flag tells an unset variable from an empty one.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            saved = old, hadRuntime = true;
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        ResetPrivateTempDir();
        // The handler captures this fixture, so it must not outlive it; TearDown puts the previous
        // one back. Returning true reports the file as opened.
        previousOpen = SetDesktopOpenHandler([this](const std::string& p) {
            opened.push_back(p);
            return true;
        });
        // Answers each message box with IDOK, so no test waits for a user.
        previousBox = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            messages.push_back(text.GetString());
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetDesktopOpenHandler(previousOpen);
        SetMessageBoxHandler(previousBox);
        if (hadRuntime)
            setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        // The variable is restored before the reset, and the directory is removed after it, so the
        // private folder no longer points into the tree being deleted.
        ResetPrivateTempDir();
        fs::remove_all(root);
    }
    std::string folder() const { return root + "/korvane"; }

    std::string root, saved;
    bool hadRuntime = false;
    std::vector<std::string> opened, messages;
    DesktopOpenHandler previousOpen;
    MessageBoxHandler previousBox;
};
} // namespace

TEST_F(DocumentBase, DefaultLayout)
{
    CPDF doc;
    struct Case
    {
        const char* name;
        float value, expected;
    };
    const Case cases[] = {{"Papierbreite", doc.Papierbreite, 595},
                          {"Papierhoehe", doc.Papierhoehe, 842},
                          {"LinkerRand", doc.LinkerRand, 75},
                          {"RechterRand", doc.RechterRand, 545},
                          {"Zeilenhoehe", doc.Zeilenhoehe, 10},
                          {"Schriftgroesse", doc.Schriftgroesse, 10},
                          {"TextY", doc.TextY, 700},
                          {"HCenter", doc.HCenter(), 310}};
    for (const auto& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.name;
    // Moves down by 2.5 lines of 10 points from 700, so y falls to 675. The centre above is (75 +
    // 545) / 2 = 310, the middle between the margins and not of the paper.
    EXPECT_EQ(doc.nl(2.5f), 675);
}

TEST_F(DocumentBase, MakePdfFileWritesIntoThePrivateFolderAndFallsBackWhenTheNameIsTaken)
{
    TestDoc doc;
    doc.body = [](TestDoc& d) {
        d.PdfObjekt->fit_textline("Tilgungsplan", d.LinkerRand, 700, "position {0 0}");
    };
    ASSERT_TRUE(doc.MakePdfFile("Berechnung", true));
    EXPECT_EQ(doc.GetFileName(), folder() + "/Berechnung.pdf");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], folder() + "/Berechnung.pdf");
    EXPECT_NE(FindWord(PdfWords(doc.GetFileName()), "Tilgungsplan"), nullptr);

    // An existing file of the same name is replaced.
    ASSERT_TRUE(doc.MakePdfFile("Berechnung", false));
    EXPECT_EQ(doc.GetFileName(), folder() + "/Berechnung.pdf");
    // The second argument decides about opening: with false the count stays at 1.
    EXPECT_EQ(opened.size(), 1u);

    // A name that cannot be replaced (here a folder) moves on to "_0", then "_1".
    fs::create_directory(folder() + "/Expose.pdf");
    ASSERT_TRUE(doc.MakePdfFile("Expose", false));
    EXPECT_EQ(doc.GetFileName(), folder() + "/Expose_0.pdf");
    // The file has to go first, since a folder cannot be made under a name that is taken.
    // Afterwards both Expose.pdf and Expose_0.pdf are blocked.
    fs::remove(folder() + "/Expose_0.pdf");
    fs::create_directory(folder() + "/Expose_0.pdf");
    ASSERT_TRUE(doc.MakePdfFile("Expose", false));
    EXPECT_EQ(doc.GetFileName(), folder() + "/Expose_1.pdf");

    // A name with a folder part stays inside the private folder.
    ASSERT_TRUE(doc.MakePdfFile("../Flucht", false));
    EXPECT_EQ(fs::path(doc.GetFileName()).parent_path(), folder());
    EXPECT_TRUE(messages.empty());

    // The newer entry point writes and opens by the same rules.
    ASSERT_TRUE(doc.NewMakePdfFile("Expose"));
    // The two folders still block their names, and the Expose_1.pdf written earlier is replaced.
    // Without a second argument the file is opened.
    EXPECT_EQ(doc.GetFileName(), folder() + "/Expose_1.pdf");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], folder() + "/Expose_1.pdf");
}

TEST_F(DocumentBase, NoFreeNameAndKitErrorsEndInAMessageAndFalse)
{
    TestDoc doc;
    // The private folder must exist before create_directory is called, as that makes one level and
    // throws if the parent is missing.
    ASSERT_EQ(PrivateTempDir(), folder());
    fs::create_directory(folder() + "/Voll.pdf");
    // Blocks the suffixes _0 to _99 as well as the plain name. The search must give up after
    // these, with one message and nothing opened.
    for (int n = 0; n < 100; ++n)
        fs::create_directory(folder() + "/Voll_" + std::to_string(n) + ".pdf");
    EXPECT_FALSE(doc.MakePdfFile("Voll", true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Voll.pdf konnte nicht geschrieben werden"), std::string::npos) << messages[0];
    EXPECT_TRUE(opened.empty());

    messages.clear();
    // The font handle was not obtained from the document, so the kit raises an error in the middle
    // of the page. It has to end as a message and false, with no file left under the name.
    doc.body = [](TestDoc& d) { d.PdfObjekt->setfont(4711, 10); };
    EXPECT_FALSE(doc.MakePdfFile("Fehler", true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("PDF-Datei konnte nicht erstellt werden"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder() + "/Fehler.pdf"));
}

TEST_F(DocumentBase, BoxedTextWrapsMeasuresAndReturnsItsRest)
{
    const std::string paragraph =
        "Durch den Erwerb der Immobilie reduziert sich die Steuerlast des Erwerbers in den "
        "Jahren 2025 bis 2044 um ca. EUR 48.000,--.\nZweiter Absatz mit 50 m² und ½ Anteil.";
    std::string rest, clipRest;
    float lowest = 0, height = 0, blindLowest = 0;
    TestDoc doc;
    doc.body = [&](TestDoc& d) {
        d.ShowBoxed(paragraph, 75, 600, 200, "blind", "blind"); // unknown mode acts as "left"
        blindLowest = d.GetLowestY();
        // Sets the lowest y back to a high value; otherwise the drawn call could pass by reporting
        // the figure of the blind call before it.
        d.TiefstesY = 812;
        d.ShowBoxed(paragraph, 75, 600, 200, "left", "");
        lowest = d.GetLowestY();
        height = d.GetHeightWhenShowBoxed(paragraph, 75, 600, 200, "left");
        // A box 20 high holds two lines at font size 10, and what does not fit comes back as the
        // return value.
        rest = d.ShowBoxed(paragraph, 300, 600, 200, 20, "justify", "");
        clipRest = d.ClipText("Überschrift einer Spalte, die zu lang ist", 75, 300, 60, 10, "left", "");
    };
    ASSERT_TRUE(doc.MakePdfFile("Boxen", false));
    auto words = PdfWords(doc.GetFileName());

    // Lines one font size (the kit's leading) apart; the lowest y is the last base line.
    int lines = static_cast<int>(std::lround((600 - lowest) / 10)) + 1;
    // The first base line is at 600. With a lowest y of 550, for example, that makes (600 - 550) /
    // 10 + 1 = 6 lines and a height of 60.
    EXPECT_GE(lines, 4);
    EXPECT_EQ(blindLowest, lowest);
    EXPECT_FLOAT_EQ(height, lines * 10.0f);
    const auto* second = FindWord(words, "Zweiter");
    ASSERT_NE(second, nullptr);
    // The line break in the text starts the second paragraph at the box's left edge.
    EXPECT_NEAR(second->xMin, 75, 1);
    for (const char* w : {"m²", "½", "EUR"})
        EXPECT_NE(FindWord(words, w), nullptr) << w;

    // The two-line box returns everything from its third line on.
    EXPECT_FALSE(rest.empty());
    // The rest must be an unchanged piece of the paragraph that reaches to its final full stop.
    EXPECT_NE(paragraph.find(rest), std::string::npos);
    EXPECT_EQ(rest.back(), '.');
    for (const auto& w : words)
    {
        // Picks the words of the second box by their x, leaving out the foot of the page. Its base
        // lines are 600 and 590; a third at 580 would fall below 585.
        if (w.xMin >= 299 && w.yMin > 100)
        {
            EXPECT_GE(w.yMin, 585) << w.text << " below the two-line box";
        }
    }
    // The clip box holds a single line, so the first word is drawn and the later ones are
    // returned.
    EXPECT_NE(clipRest.find("Spalte"), std::string::npos);
    EXPECT_NE(FindWord(words, "Überschrift"), nullptr);
}

TEST_F(DocumentBase, AssignedPageWritesIntoTheDocumentWithItsOwnPosition)
{
    CPDF page;
    TestDoc doc;
    float docY = 0;
    doc.body = [&](TestDoc& d) {
        d.TextY = 500;
        // The page object starts from the document's position of 500 and moves on its own: three
        // lines of 10 give 470, while the document stays at 500.
        page.Assign(&d);
        page.nl(3);
        page.PdfObjekt->fit_textline("Seitenobjekt", page.LinkerRand, page.TextY, "position {0 0}");
        page.Checkbox(page.LinkerRand, 400, "Vermietung", true, 0.5f);
        page.LinieWaagrecht(75, 545, 2, "000099");
        docY = d.TextY;
    };
    ASSERT_TRUE(doc.MakePdfFile("Seiten", false));
    EXPECT_EQ(docY, 500);
    EXPECT_EQ(page.TextY, 470);
    auto words = PdfWords(doc.GetFileName());
    const auto* w = FindWord(words, "Seitenobjekt");
    ASSERT_NE(w, nullptr);
    // A word's lower edge lies below its base line by the depth of the letters, about 3 points
    // here.
    EXPECT_NEAR(w->yMin, 470 - 3, 2.5);
    EXPECT_NE(FindWord(words, "Vermietung"), nullptr);
    EXPECT_NE(FindWord(words, "korvane"), nullptr);
    kvtest::PdfPicture picture(doc.GetFileName());
    // The rule is drawn at 470 - 5 = 465, and hex 99 is 153 in the blue channel.
    EXPECT_TRUE(kvtest::Near(picture.at(300, 465), 0, 0, 153, 60))
        << "blue rule half a font size below the line";
}

TEST_F(DocumentBase, ChartPictureFromMemoryLandsOnThePage)
{
    TestDoc doc;
    doc.body = [](TestDoc& d) {
        CChartPie pie;
        pie.AddValue(CChartValue(1, "Eigene Investition\nnach Steuern", 0xFF0000), 1);
        pie.AddValue(CChartValue(1, "Steuerersparnis", 0x00FF00), 1);
        MemBlock block = pie.DrawToMemory(0, 470, 400);
        // A failed ASSERT leaves this lambda and not the test, so the checks after MakePdfFile
        // still run.
        ASSERT_GT(block.len, 0);
        // Gives the picture in memory a file name that load_image can use. The image is closed
        // before that name is deleted, and the chart that supplied the block is released last.
        d.PdfObjekt->create_pvf("vWerZahltWas.JPG", block.data, static_cast<size_t>(block.len), "");
        int image = d.PdfObjekt->load_image("auto", "vWerZahltWas.JPG", "");
        ASSERT_GE(image, 0);
        d.PdfObjekt->fit_image(image, 50, 450, "boxsize {470 350} position 50 fitmethod clip");
        d.PdfObjekt->close_image(image);
        d.PdfObjekt->delete_pvf("vWerZahltWas.JPG");
        pie.ReleaseChart();
    };
    ASSERT_TRUE(doc.MakePdfFile("WerZahltWas", false));
    // 470 x 400 clipped into 470 x 350, centred: the picture's middle is the box's middle.
    kvtest::PdfPicture picture(doc.GetFileName());
    // The box spans 50 to 520 and 450 to 800, so its centre is 285, 625. The radius is 400 / 4 =
    // 100, and the points half a radius away lie inside the two equal halves.
    int rx = 100; // radius: height / 4
    EXPECT_TRUE(kvtest::Near(picture.at(285 + rx / 2, 625), 255, 0, 0)) << "red half right of the centre";
    EXPECT_TRUE(kvtest::Near(picture.at(285 - rx / 2, 625), 0, 255, 0)) << "green half left of the centre";
}

TEST_F(DocumentBase, LetterPaperAndBackgroundColourCoverThePage)
{
    struct Case
    {
        const char* name;
        bool switchOn;
        int background[3];
        kvtest::Rgb lowerLeft; // what the page shows in its lower left quarter
    };
    // Background 0, 0, 0 means no background: with the letter paper off, the page stays white and
    // not black.
    const Case cases[] = {
        {"letter paper", true, {0, 0, 0}, {0, 0, 255}},
        {"switch off", false, {0, 0, 0}, {255, 255, 255}},
        {"background colour", false, {220, 219, 222}, {220, 219, 222}},
    };
    for (const auto& c : cases)
    {
        TestDoc doc;
        doc.Briefpapier = c.switchOn;
        doc.BriefpapierDatei = std::string(KV_SOURCE_DIR) + "/resources/testpictures/quadrants.png";
        doc.SetBackgroundcolor(c.background[0], c.background[1], c.background[2]);
        doc.body = [](TestDoc& d) {
            // The fonts have to be loaded before FontFett is used as a handle.
            d.LoadArial();
            d.PdfObjekt->setfont(d.FontFett, 12);
            d.PdfObjekt->fit_textline("Exposé", d.HCenter(), 700, "position {50 0}");
        };
        ASSERT_TRUE(doc.MakePdfFile("Papier", false)) << c.name;
        kvtest::PdfPicture picture(doc.GetFileName());
        auto px = picture.at(100, 100);
        EXPECT_TRUE(kvtest::Near(px, c.lowerLeft.r, c.lowerLeft.g, c.lowerLeft.b, 10))
            << c.name << ": " << px.r << "," << px.g << "," << px.b;
        EXPECT_NE(FindWord(PdfWords(doc.GetFileName()), "Exposé"), nullptr) << c.name;
    }
}

TEST_F(DocumentBase, InternetOutputSendsTheDocumentToStandardOutput)
{
    TestDoc doc;
    std::string file = root + "/stdout.bin";
    // Empties the buffer first, so earlier test output goes to the real standard output and not
    // into the file.
    fflush(stdout);
    // Keeps a second descriptor for the real output. This local hides the fixture's string of the
    // same name, which TearDown still needs.
    int saved = dup(STDOUT_FILENO);
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDOUT_FILENO);
    bool ok = doc.InternetOutput("");
    // Restored before the first EXPECT, so a failure report does not end up in the file.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(fd);
    EXPECT_TRUE(ok);
    std::string out = kvtest::ReadFile(file);
    EXPECT_EQ(out.rfind("Content-Type: application/pdf\r\n", 0), 0u);
    auto body = out.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    // The header ends with an empty line; skipping its four characters leads to the first bytes of
    // the PDF itself.
    EXPECT_EQ(out.substr(body + 4, 5), "%PDF-");
    EXPECT_TRUE(opened.empty());
}
