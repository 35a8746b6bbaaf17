// The cover printed through the page dispatcher from property records, read back as words and
// pixels.
#include "PictureFixture.h"
#include "immoass/property/Deckblatt.h"
#include "immoass/property/tests/PropertyFixture.h"

#include <filesystem>
#include <fstream>
#include <utility>

using namespace pagetest;
using kvtest::FindWord;
using kvtest::Near;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
// 595 points is the width of an A4 page, so the centre lies at 297.5.
constexpr double kMitte = 595.0 / 2;

// Street and postcode are the same for every buyer, so only the town and the name tell two buyers
// apart. The tests rely on that when they look for "Hamburg" and "Bremen".
CErwerber* kaeufer(CImmobilie& i, const char* vorname, const char* name, const char* ort,
                   const char* anrede = "Herrn")
{
    CErwerber* e = proptest::addBuyer(i, 50);
    e->Person.Anrede = anrede;
    e->Person.Vorname = vorname;
    e->Person.Name = name;
    e->Adresse.Strasse = "Lindenweg 3";
    e->Adresse.Plz = "20095";
    e->Adresse.Ort = ort;
    return e;
}

// With 0 the property has no buyer yet, and the caller adds one of its own, as the salutation test
// does. With 2 the buyer from Bremen comes second and so is the last address on the cover.
CImmobilie deckblattObjekt(int erwerber)
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    // Stored pictures are linked to the property by this ID, and every case reuses it, so a
    // picture link left from one case would show up in the next.
    i.ID = 91;
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag Lindenhof";
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    if (erwerber > 0)
        kaeufer(i, "Hans", "Muster", "Hamburg");
    if (erwerber > 1)
        kaeufer(i, "Erika", "Beispiel", "Bremen");
    return i;
}

// The extent [from, to] of the pixels matching along a vertical or horizontal line; {1, 0}
// when none does.
template <class Pred>
std::pair<double, double> spanne(const PdfPicture& pic, bool senkrecht, double fest, Pred p)
{
    // first > second marks "nothing found yet". The first match sets both ends, and each later one
    // only moves the far end, so a gap between matches is not noticed.
    std::pair<double, double> r{1, 0};
    // The scan goes point by point over an A4 page, 842 high or 595 wide, so the ends are exact to
    // about one point.
    for (double v = 0; v < (senkrecht ? 842 : 595); v += 1)
    {
        kvtest::Rgb c = senkrecht ? pic.at(fest, v) : pic.at(v, fest);
        if (!p(c))
            continue;
        if (r.first > r.second)
            r.first = v;
        r.second = v;
    }
    return r;
}

// The limits leave room for JPEG compression, which does not give back pure colours.
bool rot(kvtest::Rgb c)
{
    return c.r > 200 && c.g < 80 && c.b < 80;
}

bool weiss(kvtest::Rgb c)
{
    return c.r > 245 && c.g > 245 && c.b > 245;
}

// Non-white pixels between y 210 and `oben` over the page's width: where the picture would be.
int farbigeBildpunkte(const PdfPicture& pic, double oben)
{
    // A grid of 3 points is enough here, since the callers expect exactly 0 and a placed picture
    // would cover many grid points.
    int n = 0;
    for (double x = 20; x < 575; x += 3)
        for (double y = 210; y < oben; y += 3)
            n += !weiss(pic.at(x, y));
    return n;
}

// Adds a program folder to the picture fixture. Each test sets up a property, prints it with
// drucken and then examines the finished file.
class DeckblattDb : public PictureDb
{
  protected:
    // The proposal of the codes printed through the dispatcher with the program folder.
    std::string drucken(CImmobilie& i, std::vector<int> codes = {CDeckblatt::kSeitencode})
    {
        // The document works on the caller's property through a pointer, so changes made while
        // printing can be seen in it afterwards. Two tests check DeckblattBild and
        // SeitenzahlDrucken that way.
        CImmoassPDF doc;
        doc.SetImmobilie(&i);
        doc.Programmverzeichnis = m_programm + "/";
        doc.Seitencodes = std::move(codes);
        // An ASSERT would not compile here, as it returns without a value. After a failed print
        // the caller therefore still gets a file name and goes on.
        EXPECT_TRUE(doc.MakePdfFile("Deckblatt", false));
        return doc.GetFileName();
    }

    void standardbild(const std::string& bytes)
    {
        std::filesystem::create_directories(m_programm + "/pictures");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything is printed. An empty string still creates the file, with zero
        // bytes.
        std::ofstream(m_programm + "/pictures/Deckblatt.jpg", std::ios::binary) << bytes;
    }

    // Built from the inherited m_folder, which exists before this member is initialised. The
    // directory itself is made only by standardbild, so without that call there is no default
    // picture.
    std::string m_programm = m_folder.root + "/programm";
};
} // namespace

// A second buyer needs more room for addresses, so the gaps shrink: with one buyer 40 and 110
// points, with two 24 and 30. The title keeps its height in both cases.
TEST_F(DeckblattDb, TitleForAndBuyersStandCentredWithTheGapsOfTheBuyerCount)
{
    const struct
    {
        int erwerber;
        double bisFuer;     // title to "für"
        double bisErwerber; // "für" to the first address line
    } cases[] = {{1, 40, 110}, {2, 24, 30}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.erwerber);
        CImmobilie i = deckblattObjekt(c.erwerber);
        const auto l = Lines(PdfWords(drucken(i)));
        const Line* titel = LineStarting(l, "Finanzierungsvorschlag Lindenhof");
        const Line* fuer = LineStarting(l, "für");
        const Line* erster = LineStarting(l, "Herrn");
        ASSERT_TRUE(titel && fuer && erster);
        // 730 is the base line. The word box reaches about 4.5 points below it, so its lower edge
        // is expected near 725.5.
        EXPECT_NEAR(titel->words.front().yMin, 730 - 4.5, 2);
        // y grows upwards, so the upper line minus the lower one gives a positive gap. Both are
        // measured at the same edge of the word box, which is why no 4.5 appears here.
        EXPECT_NEAR(titel->y - fuer->y, c.bisFuer, 1);
        EXPECT_NEAR(fuer->y - erster->y, c.bisErwerber, 1);
        for (const Line* z : {titel, fuer, erster, LineStarting(l, "Lindenweg 3"), LineStarting(l, "20095")})
        {
            ASSERT_NE(z, nullptr);
            // The middle between the first word's left edge and the last word's right edge is the
            // middle of the whole line, however many words it has.
            EXPECT_NEAR((z->words.front().xMin + z->words.back().xMax) / 2, kMitte, 1.5) << z->text;
        }
        EXPECT_EQ(LineContaining(l, "Bremen") != nullptr, c.erwerber == 2);
        if (c.erwerber == 2)
        {
            // The second buyer stands lower on the page, which means a smaller y.
            EXPECT_LT(LineContaining(l, "Bremen")->y, LineContaining(l, "Hamburg")->y);
        }
    }
}

// A 200 x 100 picture keeps its size in the 200 x 150 box, so its red quarter is 100 x 50. 1600 x
// 1200 is scaled by 1/4 and 800 x 600 by 1/2; both become 400 x 300 with a red quarter of 200 x
// 150.
TEST_F(DeckblattDb, ThePictureBoxShrinksForSmallPicturesAndSitsBetweenTheBuyersAndTheAgent)
{
    const struct
    {
        const char* name;
        int w, h;
        bool gespeichert;
        double rotBreit, rotHoch; // the red quadrant as placed
    } cases[] = {
        {"small stored picture: box 200 x 150", 200, 100, true, 100, 50},
        {"large stored picture fits 400 x 300", 1600, 1200, true, 200, 150},
        {"default file of the program folder", 800, 600, false, 200, 150},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases use the same property ID, so the link of the case before must go, or the
        // default file would never get its turn.
        exec("DELETE FROM immobild");
        CImmobilie i = deckblattObjekt(1);
        // Likewise the default file of an earlier case must not stand in for a stored picture.
        std::filesystem::remove_all(m_programm);
        if (c.gespeichert)
            ASSERT_NE(CImmoBild().Add(unsigned(i.ID), 0, unsigned(addPicture(QuadrantsJpeg(c.w, c.h)))), 0u);
        else
            standardbild(QuadrantsJpeg(c.w, c.h));
        const std::string file = drucken(i);
        const auto l = Lines(PdfWords(file));
        const Line* letzte = LineStarting(l, "20095");
        ASSERT_NE(letzte, nullptr);
        // The line after the buyers (last base line, about 4 points above the word's foot, less
        // two lines of 20) and y 200 frame the box's centre.
        const double mitteY = ((letzte->y + 4.2 - 40) + 200) / 2;
        PdfPicture pic(file);
        // Both lines run through the middle of the red quarter, which is the upper left one. For a
        // quarter of 200 x 150 the horizontal line lies 75 points above the box's centre and must
        // be red from 97.5 to 297.5.
        const auto waagrecht = spanne(pic, false, mitteY + c.rotHoch / 2, rot);
        // The same quarter seen from top to bottom: red starts at the centre's height and ends
        // rotHoch above it.
        const auto senkrecht = spanne(pic, true, kMitte - c.rotBreit / 2, rot);
        EXPECT_NEAR(waagrecht.first, kMitte - c.rotBreit, 2);
        EXPECT_NEAR(waagrecht.second, kMitte, 2);
        EXPECT_NEAR(senkrecht.first, mitteY, 2);
        EXPECT_NEAR(senkrecht.second, mitteY + c.rotHoch, 2);
        EXPECT_EQ(i.DeckblattBild.empty(), c.gespeichert) << "the file is noted only when used";
    }
}

// Whatever is wrong with the picture, the print must succeed, title, buyers and agent must still
// be there, and the space for the picture must stay white.
TEST_F(DeckblattDb, APictureThatDoesNotLoadLeavesTheCoverWithoutPicture)
{
    const std::string gut = QuadrantsJpeg(200, 100);
    const struct
    {
        const char* name;
        std::function<int(DeckblattDb&)> gespeichert; // 0: none stored
        // Null and "" differ: null writes no file at all, "" writes a file of zero bytes. The word
        // "good" stands for the bytes of a proper picture.
        const char* standard;                         // bytes of the default file, null: none
    } cases[] = {
        {"not a picture", [](DeckblattDb& t) { return t.addPicture("kein Bild"); }, nullptr},
        {"Size column larger than the blob",
         [&gut](DeckblattDb& t) { return t.addBlob(PictureBlob(gut.substr(0, 40)), long(gut.size()) * 100); },
         nullptr},
        {"length prefix larger than the blob",
         [&gut](DeckblattDb& t) { return t.addBlob("0099999999" + gut.substr(0, 60), 99999999); }, nullptr},
        {"length prefix not digits", [&gut](DeckblattDb& t) { return t.addBlob("00000x1234" + gut, 1234); },
         nullptr},
        {"empty blob", [](DeckblattDb& t) { return t.addBlob("", 0); }, nullptr},
        {"stored picture that fails does not fall back to the file",
         [](DeckblattDb& t) { return t.addPicture("kein Bild"); }, "good"},
        {"no picture and no default file", [](DeckblattDb&) { return 0; }, nullptr},
        {"zero-byte default file", [](DeckblattDb&) { return 0; }, ""},
        {"default file that is no picture", [](DeckblattDb&) { return 0; }, "kein Bild"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM immobild");
        std::filesystem::remove_all(m_programm);
        if (c.standard)
            standardbild(std::string(c.standard) == "good" ? gut : c.standard);
        // Two buyers, so that "Bremen" is the lowest address line and marks the upper end of the
        // empty area.
        CImmobilie i = deckblattObjekt(2);
        i.Vermittler = "Maklerbüro Nord";
        // An ID of 0 means that the case stores no picture, and no link is made either.
        if (int id = c.gespeichert(*this))
        {
            ASSERT_NE(CImmoBild().Add(unsigned(i.ID), 0, unsigned(id)), 0u);
        }
        // Two covers in one file: the first one's virtual picture file is gone before the
        // second makes its own.
        const std::string file = drucken(i, {0, 0});
        for (int seite : {1, 2})
        {
            const auto l = Lines(PdfWords(file, seite));
            EXPECT_NE(LineStarting(l, "Finanzierungsvorschlag Lindenhof"), nullptr) << seite;
            const Line* bremen = LineContaining(l, "Bremen");
            ASSERT_NE(bremen, nullptr) << seite;
            EXPECT_NE(LineStarting(l, "Maklerbüro Nord"), nullptr) << seite;
            // The area ends 10 points below the foot of the last buyer's line and starts at y 210,
            // above the agent's lines. So neither text is counted as picture.
            EXPECT_EQ(farbigeBildpunkte(PdfPicture(file, seite), bremen->y - 10), 0) << seite;
        }
    }
}

// A name made only of blanks counts as no name, so the line "überreicht von" is left out too.
TEST_F(DeckblattDb, TheAgentStandsBelowY200OnlyWhenNamed)
{
    const struct
    {
        const char* vermittler;
        bool ueberreicht;
    } cases[] = {{"", false}, {"   ", false}, {"Maklerbüro Nord", true}};
    for (const auto& c : cases)
    {
        // The quotes make the empty name and the one of three blanks distinguishable in the trace.
        SCOPED_TRACE(std::string("'") + c.vermittler + "'");
        CImmobilie i = deckblattObjekt(1);
        i.Vermittler = c.vermittler;
        const auto l = Lines(PdfWords(drucken(i)));
        const Line* ueber = LineStarting(l, "überreicht von");
        EXPECT_EQ(ueber != nullptr, c.ueberreicht);
        if (!ueber)
            continue;
        const Line* name = LineStarting(l, "Maklerbüro Nord");
        ASSERT_NE(name, nullptr);
        EXPECT_NEAR(ueber->y, 160 - 4.5, 2);
        EXPECT_NEAR(name->y, 120 - 4.5, 2);
        EXPECT_NEAR((ueber->words.front().xMin + ueber->words.back().xMax) / 2, kMitte, 1.5);
    }
}

// The second page calls itself "2 von 2", which shows that the cover was counted although it
// prints no number.
TEST_F(DeckblattDb, TheCoverCountsAsPageOneButShowsNoNumber)
{
    CImmobilie i = deckblattObjekt(1);
    const std::string file = drucken(i, {CDeckblatt::kSeitencode, 10});
    const auto deckblatt = Lines(PdfWords(file, 1));
    EXPECT_EQ(LineContaining(deckblatt, "Seite"), nullptr);
    EXPECT_NE(LineContaining(deckblatt, "korvane"), nullptr) << "the product line stays";
    EXPECT_NE(LineStarting(Lines(PdfWords(file, 2)), "Seite 2 von 2"), nullptr);
    EXPECT_EQ(i.SeitenzahlDrucken, 1) << "the switch is back after the cover";
}

// "für" takes the accusative: a buyer saluted "Herr" stands on the cover as "Herrn".
TEST_F(DeckblattDb, TheSalutationAfterFuerIsInTheAccusative)
{
    const struct
    {
        const char* anrede;
        const char* gedruckt;
    } cases[] = {{"Herr", "Herrn"}, {"Herrn", "Herrn"}, {"Frau", "Frau"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.anrede);
        CImmobilie i = deckblattObjekt(0);
        kaeufer(i, "Hans", "Muster", "Hamburg", c.anrede);
        const auto l = Lines(PdfWords(drucken(i)));
        const Line* fuer = LineStarting(l, "für");
        const Line* name = LineStarting(l, "Hans Muster");
        ASSERT_TRUE(fuer && name);
        // The salutation is found by its position between "für" and the name, not by its text,
        // because the text is what is being tested. A wrong form is thus found and reported.
        const Line* anrede = nullptr;
        for (const Line& z : l)
            if (z.y < fuer->y && z.y > name->y)
                anrede = &z;
        ASSERT_NE(anrede, nullptr);
        EXPECT_EQ(anrede->text, c.gedruckt);
    }
}
