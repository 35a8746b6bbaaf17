/*
 * Prints proposal pages to PDF files and reads them back as words and pixels, to check the picture
 * header, its fallbacks and the address block. Each test gives the document a body, which runs
 * when write makes the file. The body draws on a page object assigned from the document, so shared
 * settings such as the heading must be set before write, and results come back through captured
 * variables. The fixture's database holds the picture, address and person rows used.
 */
#include "immoass/property/ImmoassPDF.h"

#include "PictureFixture.h"
#include "family/kvimmoass/records/Adresse.h"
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
class TestProposal : public CImmoassPDF
{
  public:
    // Must be set before write: calling an empty std::function throws.
    std::function<void(CImmoassPDF&)> body;
    void Pdf() override
    {
        CImmoassPDF page;
        page.Assign(this);
        body(page);
    }
};

class ProposalPageDb : public pagetest::PictureDb
{
  protected:
    std::string write(TestProposal& doc)
    {
        EXPECT_TRUE(doc.MakePdfFile("Vorschlag", false));
        return doc.GetFileName();
    }
};

std::shared_ptr<ProposalHeading> heading()
{
    auto k = std::make_shared<ProposalHeading>();
    k->Finanzierungsvorschlag = "Finanzierungsvorschlag";
    k->Erwerber = "Herrn Hans Muster";
    // Long enough to wrap beside the picture. The tests find its start by "Wohnanlage" and its end
    // by "Namen,", where the comma is added in printing.
    k->Bezeichnung = "Wohnanlage Elbblick mit einem recht langen Namen";
    k->Einheit = "WE 3";
    k->WohnflaecheTxt = "Wohnfläche";
    k->Wohnflaeche = 84.5;
    return k;
}
} // namespace

TEST_F(ProposalPageDb, PictureHeaderFitsThePictureBesideTheObjectLines)
{
    struct Case
    {
        const char* name;
        int w, h;
        float boxW, boxH; // the box at the right text edge, ending 12 points above the title line
    } cases[] = {
        {"small picture shrinks the box", 80, 60, 80, 60},
        {"large picture keeps the box", 400, 300, 180, 135},
    };
    for (const auto& c : cases)
    {
        TestProposal doc;
        doc.Objektkopf = heading();
        int id = addPicture(pagetest::QuadrantsJpeg(c.w, c.h));
        doc.body = [id](CImmoassPDF& p) {
            p.KopfbildID = id;
            p.PdfPageHeader();
            p.PdfPageFooter();
        };
        std::string file = write(doc);
        PdfPicture pic(file);
        float right = doc.RechterRand, top = 755 + 12, bottom = top - c.boxH;
        // Samples the middle of the upper left and lower right quadrants, then 3 points outside
        // both sides. Together they show that the picture is upright, fills the box and does not
        // spill over.
        EXPECT_TRUE(Near(pic.at(right - c.boxW * 0.75f, top - c.boxH * 0.25f), 255, 0, 0)) << c.name;
        EXPECT_TRUE(Near(pic.at(right - c.boxW * 0.25f, bottom + c.boxH * 0.25f), 255, 215, 0)) << c.name;
        EXPECT_TRUE(Near(pic.at(right - c.boxW - 3, top - c.boxH / 2), 255, 255, 255)) << c.name;
        EXPECT_TRUE(Near(pic.at(right + 3, top - c.boxH / 2), 255, 255, 255)) << c.name;

        // Labels stand 105 points apart from their values; the object wraps before the picture.
        auto words = PdfWords(file);
        const auto* wert = FindWord(words, "Wohnanlage");
        ASSERT_NE(wert, nullptr) << c.name;
        EXPECT_NEAR(wert->xMin, doc.TextX + 105, 1) << c.name;
        for (const auto& w : words)
        {
            // This band holds the wrapped object values. They end 185 points before the right edge
            // even beside the picture that is only 80 wide.
            if (w.yMin > 600 && w.yMin < 700 && w.xMin > doc.TextX + 100)
            {
                EXPECT_LT(w.xMax, right - 185 + 1) << c.name << ": " << w.text;
            }
        }
        EXPECT_NE(FindWord(words, "Namen,"), nullptr) << c.name;
    }
}

TEST_F(ProposalPageDb, PictureHeaderFallsBackToTheStandardHeader)
{
    struct Case
    {
        const char* name;
        std::function<int(ProposalPageDb&)> picture;
    } cases[] = {
        {"no row", [](ProposalPageDb&) { return 4711; }},
        {"not a picture", [](ProposalPageDb& t) { return t.addPicture("kein Bild"); }},
    };
    for (const auto& c : cases)
    {
        TestProposal doc;
        doc.Objektkopf = heading();
        int id = c.picture(*this);
        // Starts at -1 so that the expected 0 can only come from the header call.
        int after = -1;
        doc.body = [id, &after](CImmoassPDF& p) {
            p.KopfbildID = id;
            p.PdfPageHeader();
            after = p.KopfbildID;
            p.PdfPageFooter();
        };
        auto words = PdfWords(write(doc));
        ASSERT_NE(FindWord(words, "Finanzierungsvorschlag"), nullptr) << c.name;
        const auto* wert = FindWord(words, "Wohnanlage");
        ASSERT_NE(wert, nullptr) << c.name;
        if (std::string(c.name) == "no row")
        {
            EXPECT_EQ(after, 0) << c.name;
            EXPECT_NEAR(wert->xMin, doc.TextX + 140, 1) << c.name;
        }
        else
            EXPECT_NEAR(wert->xMin, doc.TextX + 105, 1) << c.name;
    }
}

TEST_F(ProposalPageDb, AddressBlockAlwaysTakesSevenSteps)
{
    ASSERT_EQ(CAdresse().Exists(1), 1);
    ASSERT_EQ(CPerson().Exists(1), 1);
    CAdresse nurName;
    nurName.FirmenName = "Muster GmbH";
    ASSERT_NE(nurName.Insert(), 0);

    CAdresse voll;
    voll.FirmenAnrede = "Firma";
    voll.FirmenName = "Muster GmbH";
    voll.FirmenName2 = "Niederlassung Dresden";
    voll.Strasse = "Hauptstr. 1";
    voll.Plz = "01067";
    voll.Ort = "Dresden";
    ASSERT_NE(voll.Insert(), 0);
    CPerson p;
    p.Anrede = "Herr";
    p.Vorname = "Hans";
    p.Name = "Muster";
    // The address must be inserted first, because the person is linked by the ID it then has.
    p.AssignAdresse(int(voll.ID));
    ASSERT_NE(p.Insert(), 0);

    float yName = 700, yVoll = 600;
    TestProposal doc;
    doc.body = [&](CImmoassPDF& page) {
        page.PdfPageHeader();
        // The call moves yName down by seven steps of 12, from 700 to 616, although this address
        // has only a name.
        page.AdrPDFOutput(nurName, *page.PdfObjekt, 75, yName, 12);
        page.AdrPDFOutput(voll, *page.PdfObjekt, 300, yVoll, 12);
        page.PdfPageFooter();
    };
    auto words = PdfWords(write(doc));
    EXPECT_FLOAT_EQ(yName, 700 - 7 * 12);
    EXPECT_FLOAT_EQ(yVoll, 600 - 7 * 12);

    struct Line
    {
        const char* word;
        // Steps of 12 below the start: 576 is step 2 and 528 step 6, so the town stands two steps
        // below the street.
        double x, y;
    } lines[] = {
        {"GmbH", 75, 700}, {"Firma", 300, 600},     {"Niederlassung", 300, 576},
        {"z.", 300, 564},  {"Hauptstr.", 300, 552}, {"01067", 300, 528},
    };
    for (const auto& l : lines)
    {
        const kvtest::PdfWord* found = nullptr;
        // "GmbH" occurs in both blocks, so the left edge must also lie within 60 points of the
        // block's own.
        for (const auto& w : words)
            if (w.text == l.word && std::abs(w.xMin - l.x) < 60)
                found = &w;
        ASSERT_NE(found, nullptr) << l.word;
        // The tolerance is far below the step of 12, so a word one step off fails.
        EXPECT_NEAR(found->yMin + 2.2, l.y, 2.5) << l.word;
    }
}
