// The kitchen offer confirmation and the rent-protection declaration printed from property
// records: their boxes, prices, check boxes, partner office and signature lines.
#include "ProposalPageFixture.h"
#include "immoass/property/ABEinbaukueche.h"
#include "immoass/property/AngebotMietschutzpolice.h"
#include "immoass/property/tests/PropertyFixture.h"
#include "family/kvimmoass/records/Adresse.h"

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
// Right margin in page coordinates; adresseImRand allows half a unit beyond it for rounding.
constexpr double kRand = 535;

// Each buyer gets the share 50, however many are added, so with one or five buyers the shares do
// not add up to 100. The pages checked with this helper are judged on text and layout, not on
// shares. The address is filled in completely because it forms the box at the top of both pages.
CErwerber* kaeufer(CImmobilie& i, const char* vorname, const char* name, const char* strasse = "Lindenweg 3")
{
    CErwerber* e = proptest::addBuyer(i, 50);
    e->Person.Anrede = "Herrn";
    e->Person.Vorname = vorname;
    e->Person.Name = name;
    e->Adresse.Strasse = strasse;
    e->Adresse.Plz = "20095";
    e->Adresse.Ort = "Hamburg";
    return e;
}

// Starting record of the offer tests, which then change single fields. The first buyer is Hans
// Muster, each further one Erika Beispiel; 0 leaves the list empty for a test that adds its own.
// The blanks around town and street are deliberate: the object line has to come out without them.
CImmobilie angebotObjekt(int erwerber = 1)
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.ID = 96;
    i.Bezeichnung = "Lindenhof";
    i.Einheit = "WE 4";
    i.Ort = " Bremen ";
    i.Strasse = " Parkallee 7 ";
    // Gross price chosen to split evenly at 19 %: 10,000 net plus 1,900 tax.
    i.Kueche = 11900;
    for (int n = 0; n < erwerber; ++n)
        kaeufer(i, n == 0 ? "Hans" : "Erika", n == 0 ? "Muster" : "Beispiel");
    return i;
}

class AngebotDb : public PageDb
{
  protected:
    // Prints the page, reads the words back from the PDF and groups them into lines. The vector is
    // returned by value and the Line pointers found in it point into it, so a caller has to keep
    // it in a variable for as long as it uses them.
    template <class Page> std::vector<Line> zeilen(CImmobilie& i) { return Lines(PdfWords(Print<Page>(i))); }
};

// Every word of the buyers' address box (the lines above "Wohnung:") ends left of the right
// margin.
void adresseImRand(const std::vector<Line>& l)
{
    // A failed ASSERT leaves only this helper, not the calling test, so callers that need the
    // "Wohnung:" line check it again themselves.
    const Line* wohnung = LineStarting(l, "Wohnung:");
    ASSERT_NE(wohnung, nullptr);
    for (int n = 0; n < Index(l, wohnung); ++n)
        for (const auto& w : l[size_t(n)].words)
            EXPECT_LE(w.xMax, kRand + 0.5) << l[size_t(n)].text;
}
} // namespace

// The kitchen price is entered gross and printed as net, tax and total. The tax rate follows the
// purchase date: 11,900 / 1.19 and 11,600 / 1.16 both give 10,000 net. With KuecheSupp set, all
// three rows show zero although Kueche still holds 11,900.
TEST_F(AngebotDb, TheKitchenPriceSplitsAtTheRateOfThePurchaseYear)
{
    const struct
    {
        const char* name;
        const char* kauf;
        double kueche;
        int supp;
        const char *netto, *mwst, *gesamt;
    } cases[] = {
        {"19 %", "15.03.2025", 11900, 0, "10.000,00", "1.900,00", "11.900,00"},
        {"16 % purchase year", "15.03.2005", 11600, 0, "10.000,00", "1.600,00", "11.600,00"},
        {"kitchen supplied separately", "15.03.2025", 11900, 1, "0,00", "0,00", "0,00"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = angebotObjekt();
        // Replaces the date set by angebotObjekt, since the year decides the rate.
        proptest::setDates(i, c.kauf);
        i.Kueche = c.kueche;
        i.KuecheSupp = c.supp;
        // Has to come before the array below, whose name hides the member template zeilen for the
        // rest of the loop body.
        const auto l = zeilen<CABEinbaukueche>(i);
        const std::pair<const char*, const char*> zeilen[] = {
            {"Kaufpreis", c.netto}, {"MwSt.", c.mwst}, {"Gesamt", c.gesamt}};
        const Line* vorher = nullptr;
        for (const auto& [label, betrag] : zeilen)
        {
            const Line* z = LineStarting(l, label);
            ASSERT_NE(z, nullptr) << label;
            EXPECT_EQ(z->text, std::string(label) + " " + betrag + " EUR");
            // Three columns: the label starts at 160, the amount ends at 330 and "EUR" ends at
            // 360. words[1] is the amount because each label is a single word.
            EXPECT_NEAR(z->words.front().xMin, 160, 1);
            EXPECT_NEAR(z->words[1].xMax, 330, 1);
            EXPECT_NEAR(z->words.back().xMax, 360, 1);
            // y grows upwards, so the row above has the larger value; the first row has nothing to
            // compare with.
            if (vorher)
            {
                EXPECT_NEAR(vorher->y - z->y, 24, 1);
            }
            vorher = z;
        }
        for (const auto& z : l)
            EXPECT_FALSE(HasNonNumber(z.text)) << z.text;
    }
}

// Town, name and street are joined by commas, with surrounding blanks removed. An empty part takes
// its comma with it, so a missing town leaves no comma before "Lindenhof". Both pages have to
// build the same line.
TEST_F(AngebotDb, TheObjectLineTakesTownAndStreetOnlyWhenSet)
{
    const struct
    {
        const char *ort, *strasse, *zeile;
    } cases[] = {
        {" Bremen ", " Parkallee 7 ", "Objekt: Bremen, Lindenhof, Parkallee 7"},
        {"", "", "Objekt: Lindenhof"},
        {"", "Parkallee 7", "Objekt: Lindenhof, Parkallee 7"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.zeile);
        CImmobilie i = angebotObjekt();
        i.Ort = c.ort;
        i.Strasse = c.strasse;
        // The vector is a temporary that dies at the end of the statement, so the pointer is only
        // compared with null here and not kept.
        EXPECT_NE(LineStarting(zeilen<CABEinbaukueche>(i), c.zeile), nullptr);
        EXPECT_NE(LineStarting(zeilen<CAngebotMietschutzpolice>(i), c.zeile), nullptr);
    }
}

TEST_F(AngebotDb, TheBuyersSignatureStandsLowerForOneBuyerAndTheAgentsFollows)
{
    const struct
    {
        int erwerber;
        double abstand; // from the second text's last line to the buyers' signature line
    } cases[] = {{1, 11 * 12}, {2, 8 * 12}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.erwerber);
        CImmobilie i = angebotObjekt(c.erwerber);
        // One short line, so the line found by its beginning is also the text's last line, from
        // which the distance is measured.
        i.ABEinbaukuecheText2 = "Zweiter Text.";
        const auto l = zeilen<CABEinbaukueche>(i);
        const Line* text = LineStarting(l, "Zweiter Text.");
        const Line* kaeufer = LineContaining(l, "Unterschrift(en) Angebotsempfänger");
        const Line* vermittler = LineContaining(l, "Unterschrift Vermittler");
        ASSERT_TRUE(text && kaeufer && vermittler);
        // The drawn signature line is read as the text line directly before its caption.
        const Line& linie = l[size_t(Index(l, kaeufer) - 1)];
        EXPECT_NEAR(text->y - linie.y, c.abstand, 2.5) << linie.text;
        // The agent's line stands 8 lines below the buyers' caption and its own caption one line
        // further down: 9 * 12 = 108.
        EXPECT_NEAR(kaeufer->y - vermittler->y, 9 * 12, 1.5);
    }
    // Low on the page the agent's line follows 4 lines below the buyers' caption instead of 8.
    CImmobilie i = angebotObjekt(3);
    i.ABEinbaukuecheText2 = "Zweiter Text.";
    const auto l = zeilen<CABEinbaukueche>(i);
    const Line* kaeufer = LineContaining(l, "Unterschrift(en) Angebotsempfänger");
    const Line* vermittler = LineContaining(l, "Unterschrift Vermittler");
    ASSERT_TRUE(kaeufer && vermittler);
    // Precondition of the next check: three buyers must have pushed the caption into the low zone,
    // otherwise the wide spacing would apply.
    ASSERT_LT(kaeufer->y + 3, 150);
    // 4 lines plus one for the caption: 5 * 12 = 60.
    EXPECT_NEAR(kaeufer->y - vermittler->y, 5 * 12, 1.5);
}

TEST_F(AngebotDb, LongAddressBoxesStayInsideTheMarginAndBelowTheTitle)
{
    // Starts without buyers so that the box holds only the five long addresses added below.
    CImmobilie i = angebotObjekt(0);
    for (int n = 0; n < 5; ++n)
        kaeufer(i, "Maximilian-Alexander", "von Sonnenberg-Wittelsbach-Hohenzollern-Schaumburg",
                "Sehr lange Straße mit einem ausgesprochen langen Namen 123");
    for (bool kueche : {true, false})
    {
        SCOPED_TRACE(kueche);
        const auto l = kueche ? zeilen<CABEinbaukueche>(i) : zeilen<CAngebotMietschutzpolice>(i);
        adresseImRand(l);
        const Line* titel = LineStarting(l, kueche ? "Angebotsbestätigung Einbauküche"
                                                   : "Erklärung zur Absicherung als Vermieter");
        const Line* erster = LineContaining(l, "Maximilian-Alexander");
        const Line* wohnung = LineStarting(l, "Wohnung:");
        ASSERT_TRUE(titel && erster && wohnung);
        EXPECT_LT(erster->y, titel->y - 30);
        int adresszeilen = 0;
        // Counts the lines from the first buyer's name, included by the tolerance of 1, down to
        // but not including "Wohnung:". At least 20 means that no address was cut off to fit: four
        // lines for each of the five buyers.
        for (const auto& z : l)
            adresszeilen += z.y < erster->y + 1 && z.y > wohnung->y + 1;
        EXPECT_GE(adresszeilen, 20) << "the boxed address continues below";
    }
}

TEST_F(AngebotDb, ThePartnerOfficeIsNamedOnlyWhenItsAddressExists)
{
    ASSERT_EQ(CAdresse().Exists(1), 1);
    CAdresse buero;
    buero.FirmenName = "Partnerbüro Süd";
    buero.Strasse = "Marktplatz 1";
    buero.Plz = "80331";
    buero.Ort = "München";
    // The record must be stored before the case table is built, because the table takes its IDs
    // from buero.ID.
    ASSERT_NE(buero.Insert(), 0);
    const struct
    {
        const char* name;
        int id;
        bool konfiguriert;
    } cases[] = {
        {"configured", int(buero.ID), true},
        {"not configured", 0, false},
        {"unknown ID", int(buero.ID) + 1000, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = angebotObjekt();
        i.AngebotMietschutzpolicePartnerbuero = c.id;
        // The file name is kept because the same print is read twice, once as words and once as a
        // picture.
        const std::string file = Print<CAngebotMietschutzpolice>(i);
        const auto l = Lines(PdfWords(file));
        adresseImRand(l);
        EXPECT_EQ(LineStarting(l, "Partnerbüro Süd") != nullptr, c.konfiguriert);
        EXPECT_EQ(LineContaining(l, "Datenschutzgrundverordnung") != nullptr, c.konfiguriert);
        const Line* info = LineStarting(l, "Der/die Erwerber der Wohnung");
        const Line* wunsch = LineStarting(l, "Der/die Unterzeichnende(n) wünschen das Angebot");
        const Line* keine = LineStarting(l, "Der/die Unterzeichnende(n) wünschen zum jetzigen");
        const Line* broschuere = LineStarting(l, "Die Informationsbroschüre");
        ASSERT_TRUE(info && wunsch && keine && broschuere);
        // Without an office the paragraphs move apart: 72 instead of 24 here, and 96 between the
        // refusal and the brochure below.
        EXPECT_NEAR(info->y - wunsch->y, c.konfiguriert ? 24 : 72, 1);
        EXPECT_NEAR(wunsch->words.front().xMin, 100, 1);
        EXPECT_NEAR(broschuere->words.front().xMin, 150, 1);
        if (c.konfiguriert)
        {
            const Line* buero = LineStarting(l, "Partnerbüro Süd");
            EXPECT_NEAR(buero->words.front().xMin, 150, 1);
        }
        else
            EXPECT_NEAR(broschuere->y - keine->y, 24 + 72, 1);
        // Check boxes: the first at x 60, the second indented to x 100.
        PdfPicture pic(file);
        // Half of the red channel separates the dark box lines from the light paper.
        auto dunkel = [&](double x, double y) { return pic.at(x, y).r < 128; };
        // Both heights are taken from the text beside the box, so the samples follow the
        // paragraphs when the office block moves them. Adding 6 more hits the box's sides between
        // its lower and upper edge.
        const double yWunsch = wunsch->words.front().yMin + 3, yBrosch = broschuere->words.front().yMin + 3;
        EXPECT_TRUE(dunkel(60, yWunsch + 6) && dunkel(72, yWunsch + 6)) << "first box's sides";
        EXPECT_FALSE(dunkel(66, yWunsch + 6)) << "an empty box";
        EXPECT_TRUE(dunkel(100, yBrosch + 6) && dunkel(112, yBrosch + 6)) << "second box's sides";
        // Nothing dark in the first box's column at this height, so the second box really is
        // indented.
        EXPECT_FALSE(dunkel(60, yBrosch + 6));
        // The buyers' signature line at a fixed height.
        const Line* unterschrift = LineContaining(l, "Unterschrift(en) Erwerber");
        ASSERT_NE(unterschrift, nullptr);
        // The height has two steps: if the refusal text reaches below 250 the signature drops from
        // 200 to 160. The caption is then expected at 145.4 instead of 185.4.
        EXPECT_NEAR(unterschrift->y, (keine->y + 3 < 250 ? 160 : 200) - 12 - 2.6, 2.5);
    }
}
