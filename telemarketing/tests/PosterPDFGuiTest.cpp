// The tile plan and the test page as a caller writes them: the document made, the operation
// called, MakePdfFile. Read back with poppler's tools.
#include "platform/image/Image.h"
#include "family/kvimmoass/records/tests/FibuDb.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "telemarketing/PosterPDF.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using kvtest::FindWord;
using kvtest::PdfWords;

namespace
{
// Runs the poster operations into real PDF files and measures them from outside, through the text
// and counts the command line tools print.
class Poster : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // The path is static, the same for all posters, so a picture left there would show up in
        // later documents. TearDown also runs when an ASSERT has ended the test early.
        if (m_wrotePicture)
            fs::remove(CPosterPDF::TestPicturePath());
    }
    static int pages(const std::string& file)
    {
        const std::string info = kvtest::runCommand("pdfinfo '" + file + "' 2>/dev/null");
        const auto at = info.find("Pages:");
        // "Pages:" has six characters, so atoi starts behind it and skips the padding. -1 means
        // pdfinfo printed no such line.
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
    }
    static int images(const std::string& file)
    {
        const std::string list = kvtest::runCommand("pdfimages -list '" + file + "' 2>/dev/null");
        int lines = 0;
        for (char c : list)
            lines += c == '\n';
        // Without output the result is -2, so a failed tool cannot pass for a page with no
        // pictures.
        return lines - 2; // two heading lines
    }

    PrivateDocuments m_documents;
    bool m_wrotePicture = false;
};
} // namespace

TEST_F(Poster, SevenPanelsToScaleWithTheirInstructions)
{
    CPosterPDF poster;
    struct Tiles : CPosterPDF
    {
        void Pdf() override { PrintTiles(); }
    } doc;
    ASSERT_TRUE(doc.MakePdfFile("Poster", false));
    const std::string file = doc.GetFileName();
    EXPECT_EQ(pages(file), 7);
    const auto first = PdfWords(file, 1);
    EXPECT_NE(FindWord(first, "Innen"), nullptr);
    // Tile 1 of "Innen links": 220 x 129 points at the margin, one line of 20 below 740.
    const kvtest::PdfWord* breite = FindWord(first, "2200");
    const kvtest::PdfWord* hoehe = FindWord(first, "1290");
    ASSERT_NE(breite, nullptr);
    ASSERT_NE(hoehe, nullptr);
    // The tile is 220 points wide, so its middle lies 110 from the margin.
    EXPECT_NEAR((breite->xMin + breite->xMax) / 2 + 10, poster.LinkerRand + 110, 12) << "centred above the tile";
    EXPECT_NEAR(breite->yMin, 725, 2);
    // The height stands 5 points right of the tile: 220 + 5 = 225.
    EXPECT_NEAR(hoehe->xMin, poster.LinkerRand + 225, 1.5);
    EXPECT_NE(FindWord(PdfWords(file, 7), "hinten"), nullptr);
    const auto rechts = PdfWords(file, 3);
    int hinweise = 0;
    for (const auto& w : rechts)
        hinweise += w.text == "Überlappung";
    EXPECT_EQ(hinweise, 6);
}

TEST_F(Poster, TestPageShowsThePictureBesideTheProgramOrStaysEmpty)
{
    struct Test : CPosterPDF
    {
        void Pdf() override { TestPage(); }
    };
    // A picture from an earlier run would be drawn on the page that has to stay empty.
    fs::remove(CPosterPDF::TestPicturePath());
    Test without;
    ASSERT_TRUE(without.MakePdfFile("PosterTest", false));
    EXPECT_EQ(images(without.GetFileName()), 0);

    fs::create_directories(fs::path(CPosterPDF::TestPicturePath()).parent_path());
    CImage picture;
    picture.Create(8, 6, RGB(200, 30, 30));
    // Set before Save, so that a half-written file is removed as well.
    m_wrotePicture = true;
    ASSERT_TRUE(picture.Save(CPosterPDF::TestPicturePath().c_str()));
    Test with;
    ASSERT_TRUE(with.MakePdfFile("PosterTest", false));
    EXPECT_EQ(images(with.GetFileName()), 1);
    EXPECT_EQ(pages(with.GetFileName()), 1);
}
