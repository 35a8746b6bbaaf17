// The exposé: blocks from top to bottom on one page, the picture scale by its resolution and the
// room a placed picture takes, a missing picture, and the view's sample.
#include "PrivateFolder.h"
#include "immoass/property/ExposePDF.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace
{
// A picture of w x h pixels at the resolution, written into the folder; its path.
std::string Bild(const std::string& ordner, const char* name, int w, int h, int dpi)
{
    const std::string pfad = ordner + "/" + name;
    kvtest::runCommand("convert -size " + std::to_string(w) + "x" + std::to_string(h) + " xc:'#000000' -units "
                       "PixelsPerInch -density " + std::to_string(dpi) + " '" + pfad + "'");
    return pfad;
}

const kvtest::PdfWord* Wort(const std::vector<kvtest::PdfWord>& w, const char* text)
{
    const kvtest::PdfWord* gefunden = kvtest::FindWord(w, text);
    EXPECT_NE(gefunden, nullptr) << text;
    return gefunden;
}

std::string Datei(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Prints "Oben", the picture (or none) and "Unten", each text 10 points; the file.
std::string MitBild(const std::string& bild, int ausrichtung, int textAusrichtung = 0)
{
    CExposePDF d;
    d.AddText("Oben", 0, 10, textAusrichtung);
    if (!bild.empty())
        d.AddPicture(bild, ausrichtung);
    d.AddText("Unten", 0, 10, 0);
    EXPECT_TRUE(d.MakePdfFile("Bloecke", false));
    return d.GetFileName();
}
} // namespace

TEST(Expose, APictureTakesTheHeightItIsPlacedWithAndAMissingOneNone)
{
    pdftest::PrivateFolder ordner("kvexpose");
    const std::string b75 = Bild(ordner.root, "b75.jpg", 100, 50, 75);
    const std::string b150 = Bild(ordner.root, "b150.jpg", 100, 50, 150);
    const std::string png150 = Bild(ordner.root, "b150.png", 100, 50, 150);
    const std::string ohne = Bild(ordner.root, "ohne.png", 100, 50, 0);
    const struct
    {
        const char* name;
        std::string bild;
        int ausrichtung;
        double hoehe;  // the room the picture takes
        double links;  // its left edge
    } cases[] = {
        {"75 dpi at the left", b75, 0, 50, 0},
        {"150 dpi centred, scale 2", b150, 1, 100, -1},
        {"150 dpi png at the right", png150, 2, 100, -2},
        {"alignment 3 places at the left", b75, 3, 50, 0},
        {"missing file", ordner.root + "/fehlt.jpg", 0, 0, 0},
    };
    const auto leer = kvtest::PdfWords(MitBild("", 0));
    const kvtest::PdfWord* untenLeer = Wort(leer, "Unten");
    ASSERT_NE(untenLeer, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = MitBild(c.bild, c.ausrichtung);
        const auto w = kvtest::PdfWords(file);
        const kvtest::PdfWord* oben = Wort(w, "Oben");
        const kvtest::PdfWord* unten = Wort(w, "Unten");
        ASSERT_TRUE(oben && unten);
        EXPECT_NEAR(untenLeer->yMin - unten->yMin, c.hoehe, 0.6);
        if (c.hoehe == 0)
            continue;
        // The black picture lies between the two texts, not over them.
        const kvtest::PdfPicture bild(file);
        const double breite = 100 * c.hoehe / 50;
        const double rand = 75, rechts = 555 - 75;
        const double x = c.links == 0 ? rand : c.links == -1 ? (rand + rechts) / 2 - breite / 2 : rechts - breite;
        // The next text's base line stands 10 below the picture's lower edge.
        const double unterkante = unten->yMin + 2.1 + 10;
        EXPECT_TRUE(kvtest::Near(bild.at(x + 2, unterkante + c.hoehe - 2), 0, 0, 0, 40)) << "top left inside";
        EXPECT_TRUE(kvtest::Near(bild.at(x + breite - 2, unterkante + 2), 0, 0, 0, 40)) << "bottom right inside";
        EXPECT_FALSE(kvtest::Near(bild.at(x + breite + 3, unterkante + 2), 0, 0, 0, 40)) << "right of it";
        EXPECT_FALSE(kvtest::Near(bild.at(x + 2, unterkante + c.hoehe + 2), 0, 0, 0, 40)) << "above it";
        EXPECT_LE(unterkante + c.hoehe, oben->yMin + 0.5) << "below the text above";
    }
}

TEST(Expose, TextBlocksStackByTheirSizeAndAlignOrFallBackToLeft)
{
    pdftest::PrivateFolder ordner("kvexpose");
    const struct
    {
        int ausrichtung;
        double links; // expected left edge of "Oben", -1 centred
    } cases[] = {{0, 75}, {7, 75}, {1, -1}, {2, -2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ausrichtung);
        const auto w = kvtest::PdfWords(MitBild("", 0, c.ausrichtung));
        const kvtest::PdfWord* oben = Wort(w, "Oben");
        ASSERT_NE(oben, nullptr);
        if (c.links > 0)
            EXPECT_NEAR(oben->xMin, c.links, 1);
        else if (c.links == -1)
            EXPECT_NEAR((oben->xMin + oben->xMax) / 2, 277.5, 1);
        else
            EXPECT_NEAR(oben->xMax, 480, 1);
        // First base line at 812 - 20 - 10; the descender of 10 points moves the next block.
        EXPECT_NEAR(oben->yMin, 782 - 2.1, 1);
    }
}

TEST(Expose, TheViewsSampleIsOnePageWithItsBookmarkTextsAndPicture)
{
    pdftest::PrivateFolder ordner("kvexpose");
    ASSERT_TRUE(CExposePDF::BeispielSchreiben(false));
    const std::string file = PrivateTempDir() + "/Expose.pdf";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_NE(kvtest::runCommand("pdfinfo '" + file + "'").find("555 x 812"), std::string::npos);
    EXPECT_NE(Datei(file).find("/Outlines"), std::string::npos) << "the bookmark";
    const auto w = kvtest::PdfWords(file);
    const char* folge[] = {"Exposé", "Lage", "Ortsrand", "Grundriss", "großzügige", "Traum"};
    double vorher = 1e9;
    for (const char* t : folge)
    {
        const kvtest::PdfWord* x = Wort(w, t);
        ASSERT_NE(x, nullptr);
        EXPECT_LT(x->yMax, vorher) << t;
        vorher = x->yMin;
    }
    // The floor plan stands between the last text and the closing line.
    const kvtest::PdfWord* text = Wort(w, "großzügige");
    const kvtest::PdfWord* schluss = Wort(w, "Traum");
    ASSERT_TRUE(text && schluss);
    const kvtest::PdfPicture bild(file);
    int dunkel = 0;
    for (double x = 130; x < 425; x += 1)
        for (double y = schluss->yMax + 2; y < text->yMin - 1; y += 1)
            dunkel += bild.at(x, y).r < 100;
    EXPECT_GT(dunkel, 300) << "the picture's lines";
    EXPECT_GT(text->yMin - schluss->yMax, 160) << "the picture's 160 points between them";
    EXPECT_EQ(kvtest::runCommand("pdfinfo '" + file + "' | grep '^Pages:' | tr -s ' '"), "Pages: 1\n");
}
