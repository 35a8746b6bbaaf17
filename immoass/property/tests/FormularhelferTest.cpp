// The two form-row helpers of the proposal pages: a text behind an empty square and behind a
// filled blue one, each boxed from 20 points right of the square to the right text edge.
#include "PrivateFolder.h"
#include "immoass/property/ImmoassPDF.h"

#include "platform/pdf/tests/PdfProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using kvtest::FindWord;
using kvtest::Near;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
class Formular : public CImmoassPDF
{
  public:
    std::function<void(CImmoassPDF&)> body;
    void Pdf() override
    {
        CImmoassPDF page;
        page.Assign(this);
        page.PdfObjekt->begin_page(page.Papierbreite, page.Papierhoehe);
        page.RechterRand = 520;
        page.Schriftgroesse = 10;
        page.PdfObjekt->setfont(page.FontNormal, 10);
        body(page);
        page.PdfObjekt->end_page();
    }
};

const std::string kLang =
    "Ich bin damit einverstanden, dass meine Angaben zur Prüfung der Finanzierung an die "
    "beteiligten Banken weitergegeben werden, und bestätige, dass sie vollständig sind.";
} // namespace

TEST(Formularhelfer, SquareThenTextBoxedFromTwentyPointsRightToTheEdge)
{
    const struct
    {
        const char* row;
        bool punkt;
    } cases[] = {{"empty square", false}, {"blue bullet", true}};
    for (const auto& c : cases)
    {
        pdftest::PrivateFolder folder{"kvformular"};
        Formular doc;
        doc.body = [&](CImmoassPDF& s) {
            // Two points wide, so the outline fills whole pixels of the picture.
            s.PdfObjekt->setlinewidth(2);
            if (c.punkt)
                s.Punkttext(kLang, 50, 600);
            else
                s.Auswahltext(kLang, 50, 600);
            // What follows prints in black.
            s.PdfObjekt->setfont(s.FontFett, 30);
            s.PdfObjekt->fit_textline("NACHHER", 50, 400, "position {0 0}");
        };
        ASSERT_TRUE(doc.MakePdfFile("Formular", false)) << c.row;
        const auto words = PdfWords(doc.GetFileName());
        const auto* erstes = FindWord(words, "Ich");
        ASSERT_NE(erstes, nullptr) << c.row;
        EXPECT_NEAR(erstes->xMin, 70, 1) << c.row;
        double rechts = 0, tiefste = 1000;
        for (const auto& w : words)
        {
            if (w.text == "NACHHER")
                continue;
            EXPECT_GE(w.xMin, 69) << c.row << ": " << w.text;
            rechts = std::max(rechts, w.xMax);
            tiefste = std::min(tiefste, w.yMin);
        }
        // Wrapped within 450 points: close to the edge, never past it.
        EXPECT_LE(rechts, 520.5) << c.row;
        EXPECT_GT(rechts, 440) << c.row;
        EXPECT_LT(tiefste, 590) << c.row;

        const PdfPicture pic(doc.GetFileName());
        // The square's outline from 50 to 60 in both directions.
        for (auto [x, y] :
             {std::pair{50.2, 605.0}, std::pair{59.8, 605.0}, std::pair{55.0, 600.2}, std::pair{55.0, 609.8}})
        {
            const kvtest::Rgb rand = pic.at(x, y);
            EXPECT_TRUE(c.punkt ? Near(rand, 5, 83, 141, 60) : Near(rand, 0, 0, 0, 120))
                << c.row << " at " << x << "," << y << ": " << rand.r << "/" << rand.g << "/" << rand.b;
        }
        const kvtest::Rgb innen = pic.at(55, 605);
        EXPECT_TRUE(c.punkt ? Near(innen, 5, 83, 141, 10) : Near(innen, 255, 255, 255, 10))
            << c.row << ": " << innen.r << "/" << innen.g << "/" << innen.b;
        // Nothing of the square beyond its side.
        EXPECT_TRUE(Near(pic.at(63, 605), 255, 255, 255, 10)) << c.row;
        EXPECT_TRUE(Near(pic.at(55, 613), 255, 255, 255, 10)) << c.row;
        int schwarz = 0, blau = 0;
        for (double x = 50; x < 200; ++x)
            for (double y = 400; y < 425; ++y)
            {
                const kvtest::Rgb p = pic.at(x, y);
                schwarz += Near(p, 0, 0, 0, 40);
                blau += p.b - p.r > 60;
            }
        EXPECT_GT(schwarz, 100) << c.row;
        EXPECT_EQ(blau, 0) << c.row;
    }
}
