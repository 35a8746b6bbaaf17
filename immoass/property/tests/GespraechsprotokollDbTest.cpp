// The interview record printed through the dispatcher: three pages per buyer for at most two
// buyers, the buyer's and agent's answer lines, and the record's drawing helpers.
#include "FormularFixture.h"
#include "immoass/property/Gespraechsprotokoll.h"

using namespace formtest;

namespace
{
// The order is first name, last name, street, postcode, town, company, phone, mail; trailing
// fields may be left off. Hans has a phone and a mail address, so the buyer's lines have values to
// show.
const Anschrift kHans{"Hans", "Muster", "Lindenweg 3", "20095", "Hamburg", "", "0401234", "hans@example.org"};
// There is a town but no postcode, so the town line has to begin with "Bremen" itself, without a
// gap where the postcode would stand.
const Anschrift kErika{"Erika", "Beispiel", "Am Deich 9", "", "Bremen"};
const Anschrift kNord{"Nina", "Nord", "Hafenstraße 1", "20457", "Hamburg", "Nord Finanz GmbH", "040999"};
const Anschrift kSued{"Sepp", "Süd", "Marienplatz 2", "80331", "München", "Süd Immobilien KG"};

// Opens the drawing helpers that no page calls.
class Helfer : public CGespraechsprotokoll
{
  public:
    using CGespraechsprotokoll::LinieRechts;
    using CGespraechsprotokoll::PdfAuswalkaesten;
    using CGespraechsprotokoll::PdfKastenzeile;
    using CGespraechsprotokoll::X1;
    using CGespraechsprotokoll::X2;
};

// A document of one page that runs `zeichnen` on a helper at y 700 and keeps where y ended.
class HelferDokument : public CImmoassPDF
{
  public:
    // Runs between begin_page and end_page, so it can draw at once. It must be set before the file
    // is made, since an empty std::function throws when called.
    std::function<void(Helfer&)> zeichnen;
    // PDF y grows upwards, so drawing down the page makes yNachher the smaller one.
    float yVorher = 0, yNachher = 0;
    void Pdf() override
    {
        Helfer h;
        h.Assign(this);
        PdfObjekt->begin_page(Papierbreite, Papierhoehe);
        // No page method prepares the layout here, so it is filled in by hand. The tests'
        // coordinates follow from these values: the frame runs from 60 to 535, the answer column
        // from 260 to 460, and a line is 10 high.
        h.LinkerRand = 60;
        h.RechterRand = 535;
        h.Schriftgroesse = h.Zeilenhoehe = 10;
        h.X1 = 260;
        h.X2 = 460;
        h.TextY = yVorher = 700;
        PdfObjekt->setlinewidth(1);
        zeichnen(h);
        yNachher = h.TextY;
        PdfObjekt->end_page();
    }
};

// Whole records go through Codes to the dispatcher, single drawing helpers through helfer onto a
// bare page. Both ways end in a PDF file whose words and pixels are read back.
class ProtokollDb : public FormDb
{
  protected:
    CImmobilie objekt() { CImmobilie i = proptest::letFlat(); i.ID = 98; i.Bezeichnung = "Lindenhof"; return i; }

    // Prints f on a page of its own and returns the file name. If y is given, it receives the way
    // down the page as a positive number: a start at 700 and an end at 680 give 20.
    std::string helfer(std::function<void(Helfer&)> f, float* y = nullptr)
    {
        HelferDokument doc;
        doc.zeichnen = std::move(f);
        EXPECT_TRUE(doc.MakePdfFile("Helfer", false));
        if (y)
            *y = doc.yVorher - doc.yNachher;
        return doc.GetFileName();
    }
};

// Reports a missing line but lets the test go on, and then returns null. Callers that read the
// line must assert it first; those that only want its presence can drop the result.
const Line* Zeile(const std::vector<Line>& l, const std::string& start)
{
    const Line* z = LineStarting(l, start);
    EXPECT_NE(z, nullptr) << start;
    return z;
}
} // namespace

TEST_F(ProtokollDb, EachOfTwoBuyersGetsThreePagesWithHisOwnAgent)
{
    const unsigned nord = vermittler("Nina", "Nord", kNord);
    const unsigned sued = vermittler("Sepp", "Süd", kSued);
    // A buyer takes three pages and the record stops after two buyers, so the third adds none: 3,
    // 6 and again 6.
    const struct
    {
        int kaeufer;
        int seiten;
    } cases[] = {{1, 3}, {2, 6}, {3, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kaeufer);
        CImmobilie i = objekt();
        kaeufer(i, kHans, int(nord));
        if (c.kaeufer > 1)
            kaeufer(i, kErika, int(sued), "Frau");
        if (c.kaeufer > 2)
            kaeufer(i, {"Otto", "Dritt", "Weg 1", "12345", "Irgendwo"}, int(nord));
        const std::string file = Codes(i, {CGespraechsprotokoll::kSeitencode});
        ASSERT_EQ(PdfPages(file), c.seiten);
        // PageCount has to reach the printed number from the object alone, on a document that
        // prints nothing itself.
        CImmoassPDF zaehler;
        zaehler.Immobilie = &i;
        EXPECT_EQ(CGespraechsprotokoll::PageCount(zaehler), c.seiten);
        for (int n = 1; n <= c.seiten; ++n)
        {
            SCOPED_TRACE(n);
            const auto l = PageLines(file, n);
            // The numbering runs on across the buyers: the second set starts with "Seite 4 von 6",
            // not with page 1.
            EXPECT_NE(LineContaining(l, "Seite " + std::to_string(n) + " von " + std::to_string(c.seiten)),
                      nullptr);
            const char* kopf[] = {"Gesprächsprotokoll/Kundenerklärung/Erklärung des Vermittlers",
                                  "2. Erklärung zu den Vermögensverhältnissen",
                                  "5. Vom Kunden zu zahlende Entgelte:"};
            // The headings repeat every three pages: n = 4 gives index 0, the first heading again,
            // and n = 6 gives index 2.
            ASSERT_NE(LineStarting(l, kopf[(n - 1) % 3]), nullptr);
        }
        // A buyer's set opens on page 1 or page 4. The two agents differ, so a second set that
        // took over the first buyer's agent would fail here.
        const struct
        {
            int seite;
            const char *kunde, *strasse, *ort, *firma, *agent, *agentOrt;
        } saetze[] = {
            {1, "Kunden/Antragsteller: Herrn Hans Muster", "Anschrift: Lindenweg 3", "20095 Hamburg",
             "Vermittler: Nord Finanz GmbH", "Nina Nord", "20457 Hamburg"},
            {4, "Kunden/Antragsteller: Frau Erika Beispiel", "Anschrift: Am Deich 9", "Bremen",
             "Vermittler: Süd Immobilien KG", "Sepp Süd", "80331 München"},
        };
        for (const auto& s : saetze)
        {
            // With one buyer the file ends at page 3, so the row for page 4 does not apply.
            if (s.seite > c.seiten)
                continue;
            SCOPED_TRACE(s.kunde);
            const auto l = PageLines(file, s.seite);
            const Line* kunde = Zeile(l, s.kunde);
            ASSERT_NE(kunde, nullptr);
            // The label has no blank in it and is words[0]; words[1] is the form of address, where
            // the answer begins.
            EXPECT_NEAR(kunde->words[1].xMin, 260, 1);
            Zeile(l, s.strasse);
            const Line* ort = Zeile(l, s.ort);
            ASSERT_NE(ort, nullptr);
            EXPECT_NEAR(ort->words.front().xMin, 260, 1) << "the town line starts on the answer line";
            Zeile(l, s.firma);
            Zeile(l, s.agent);
            Zeile(l, s.agentOrt);
        }
    }
}

TEST_F(ProtokollDb, ABuyerWithoutAgentGetsTheAgentLinesWithoutValues)
{
    const struct
    {
        const char* name;
        bool agentOhneAdresse;
        const char* agentName; // the agent's own line, from his record
    } cases[] = {{"no agent", false, nullptr}, {"agent without address", true, "Nina Nord"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImmobilie i = objekt();
        // The names are passed apart from the address, which is why "Nina Nord" is still expected
        // although the address holds nulls. An agent of 0 means none.
        const int agent = c.agentOhneAdresse ? int(vermittler("Nina", "Nord", {nullptr, nullptr, nullptr, nullptr, nullptr})) : 0;
        kaeufer(i, kHans, agent);
        const std::string file = Codes(i, {CGespraechsprotokoll::kSeitencode});
        const auto l = PageLines(file, 1);
        const Line* kunde = Zeile(l, "Kunden/Antragsteller:");
        const Line* vermittlerZeile = Zeile(l, "Vermittler:");
        ASSERT_TRUE(kunde && vermittlerZeile);
        // The whole text is compared, because Zeile matches only the start and would also accept a
        // label followed by a value.
        EXPECT_EQ(vermittlerZeile->text, "Vermittler:");
        // Under the agent's line only labels and captions follow.
        std::vector<std::string> erwartet = {"Firma", "Vorname Name", "Anschrift:", "Straße Hausnummer",
                                             "Postleitzahl Wohnort", "Telefonnummer:", "Mailadresse:"};
        // An answer stands above its caption, so the name goes between "Firma" and "Vorname Name".
        if (c.agentName)
            erwartet.insert(erwartet.begin() + 1, c.agentName);
        // The loop reads up to the index of the agent's line plus erwartet.size(); on a shorter
        // page it would run past the end.
        ASSERT_GT(l.size(), size_t(Index(l, vermittlerZeile)) + erwartet.size());
        for (size_t n = 0; n < erwartet.size(); ++n)
            EXPECT_EQ(l[size_t(Index(l, vermittlerZeile)) + 1 + n].text, erwartet[n]);
        // The label stands in the buyer's block and in the agent's. The agent's was just found
        // bare, so a second word can only come from the buyer's line.
        const Line* telefon = LineStarting(l, "Telefonnummer:");
        ASSERT_NE(telefon, nullptr);
        EXPECT_GT(telefon->words.size(), 1u) << "the buyer's own lines keep their values";
        EXPECT_NE(LineStarting(l, "Mailadresse: hans@example.org"), nullptr);
    }
}

// No buyers still makes one set: three pages, not zero, with the buyer's label left bare.
TEST_F(ProtokollDb, ARecordWithoutBuyersPrintsOneEmptySet)
{
    CImmobilie i = objekt();
    const std::string file = Codes(i, {CGespraechsprotokoll::kSeitencode});
    ASSERT_EQ(PdfPages(file), 3);
    const auto l = PageLines(file, 1);
    const Line* kunde = Zeile(l, "Kunden/Antragsteller:");
    ASSERT_NE(kunde, nullptr);
    EXPECT_EQ(kunde->text, "Kunden/Antragsteller:");
}

TEST_F(ProtokollDb, ThePagesCarryTheirChoicesBulletsAndSignatures)
{
    CImmobilie i = objekt();
    kaeufer(i, kHans);
    const std::string file = Codes(i, {CGespraechsprotokoll::kSeitencode});
    const auto s1 = PageLines(file, 1), s2 = PageLines(file, 2), s3 = PageLines(file, 3);
    const Line* zusammenhang = Zeile(s1, "Im Zusammenhang mit der am ___");
    ASSERT_NE(zusammenhang, nullptr);
    EXPECT_NEAR(zusammenhang->words.back().xMin, 436, 1) << "\"heute\" stands 20 points right of its box at 416";
    const Line* rechnung = Zeile(s1, "Rechnung von:");
    ASSERT_NE(rechnung, nullptr);
    EXPECT_NEAR(rechnung->words.front().xMin, 130, 1);
    const Line* schufa = Zeile(s2, "Die darlehensgebende Gesellschaft wird vor Herauslage des Kredites bei der SCHUFA");
    const Line* punkt = Zeile(s2, "die Forderung vollstreckbar ist");
    ASSERT_TRUE(schufa && punkt);
    EXPECT_NEAR(punkt->words.front().xMin, 130, 1);
    // Every bullet text stands below the one before it, however many lines it takes.
    const Line* zweiter = Zeile(s2, "ich nach Eintritt der Fälligkeit der Forderung mindestens zweimal");
    const Line* dritter = Zeile(s2, "das der Forderung zugrunde liegende Vertragsverhältnis");
    ASSERT_TRUE(zweiter && dritter);
    // The second bullet wraps, so the third must start at least two lines of 10 lower, less 1 for
    // tolerance. A fixed step of one line would print one text over the other.
    EXPECT_LT(dritter->y, zweiter->y - 2 * 10 + 1);
    Zeile(s2, "Mehrfachagent");
    const Line* ort = Zeile(s3, "Ort Unterschrift Kunde");
    ASSERT_NE(ort, nullptr);
    EXPECT_NEAR(ort->words[1].xMin, 360, 1);
    Zeile(s3, "Ort Stempel Unterschrift Vermittler");
    // The blue bullets: a filled square of 10 points at x 110 on the bullet's line.
    const kvtest::PdfPicture bild(file, 2);
    // The samples lie inside the square, 8 columns by 7 rows. More than 20 of these 56 must be
    // blue, so soft edges do no harm.
    int blau = 0;
    for (double x = 111; x < 119; ++x)
        for (double y = punkt->y + 2; y < punkt->y + 9; ++y)
        {
            const kvtest::Rgb c = bild.at(x, y);
            // White paper fails the limit on red and black text the limit on blue, so neither is
            // counted.
            blau += c.b > 100 && c.r < 60;
        }
    EXPECT_GT(blau, 20);
}

// The label and the value share the upper line; the second label, the caption and the right-hand
// caption share the lower one. The step is two lines even if one of them stays empty.
TEST_F(ProtokollDb, TheAnswerLineWritesOnlyWhatItIsGivenAndMovesTwoLines)
{
    const struct
    {
        const char* name;
        const char *label, *label2, *wert, *caption, *rechts;
        const char* obereZeile;
        const char* untereZeile; // empty when nothing is written under the rule
    } cases[] = {
        {"label and value", "Telefonnummer:", "", "040 123", "", "", "Telefonnummer: 040 123", ""},
        {"everything", "Anschrift:", "(privat)", "Weg 1", "Straße", "Hausnummer", "Anschrift: Weg 1",
         "(privat) Straße Hausnummer"},
        {"captions only", "", "", "", "Postleitzahl", "Wohnort", "", "Postleitzahl Wohnort"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        float schritt = 0;
        const std::string file =
            helfer([&](Helfer& h) { h.LinieRechts(c.label, c.label2, c.wert, c.caption, c.rechts); }, &schritt);
        EXPECT_FLOAT_EQ(schritt, 20);
        const auto l = Lines(kvtest::PdfWords(file));
        // The complete list of lines is compared, so an empty argument that still printed
        // something would show up as an extra line.
        std::vector<std::string> texte;
        for (const auto& z : l)
            texte.push_back(z.text);
        std::vector<std::string> soll;
        if (*c.obereZeile)
            soll.push_back(c.obereZeile);
        if (*c.untereZeile)
            soll.push_back(c.untereZeile);
        EXPECT_EQ(texte, soll);
        if (*c.wert)
        {
            EXPECT_NEAR(l.front().words[1].xMin, 260, 1);
        }
        // The right-hand caption is set flush right, so its end is measured against X2, not its
        // start.
        if (*c.rechts)
        {
            EXPECT_NEAR(l.back().words.back().xMax, 460, 1);
        }
        // One rule from 260 to 460, 3 points under the line.
        const kvtest::PdfPicture bild(file);
        // The first loop takes 49 samples, from 262 to 454 in steps of 4. All must hit, so a rule
        // that stops short fails, and right of 460 none may.
        int dunkel = 0, daneben = 0;
        for (double x = 262; x < 458; x += 4)
            dunkel += Strich(bild, x, 697);
        for (double x = 464; x < 530; x += 4)
            daneben += Strich(bild, x, 697);
        EXPECT_EQ(dunkel, 49);
        EXPECT_EQ(daneben, 0);
    }
}

TEST_F(ProtokollDb, TheBoxRowAndTheJoinedSquaresDrawWhereTheirCallerStands)
{
    // The first cell is never grey. b1 fills the second cell; b2 fills the third and the fourth
    // together.
    const struct
    {
        bool b1, b2;
        bool grau[4];
    } cases[] = {{false, false, {false, false, false, false}},
                 {true, false, {false, true, false, false}},
                 {false, true, {false, false, true, true}},
                 {true, true, {false, true, true, true}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.b1 << c.b2);
        float schritt = 0;
        const std::string file = helfer([&](Helfer& h) { h.PdfKastenzeile(30, c.b1, c.b2); }, &schritt);
        // The row ends at y 660, which is 10 below the bottom edge of the frame.
        EXPECT_FLOAT_EQ(schritt, 40);
        const kvtest::PdfPicture bild(file);
        const double mitte[] = {115, 225, 350, 470};
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(kvtest::Near(bild.at(mitte[n], 690), 220, 219, 222, 12), c.grau[n]) << n;
        // The frame: top at y 710, bottom at 670, dividers at 170, 291.67 and 413.34.
        EXPECT_TRUE(Strich(bild, 100, 710));
        EXPECT_TRUE(Strich(bild, 100, 670));
        EXPECT_FALSE(Strich(bild, 100, 714));
        EXPECT_FALSE(Strich(bild, 100, 666));
        // The first cell is 110 wide and the other three share the remaining 365, about 121.67
        // each. A thin upright line can fall beside the sampled pixel, so 0.6 to either side
        // counts too.
        for (double x : {60.0, 170.0, 291.67, 413.34, 535.0})
            EXPECT_TRUE(Strich(bild, x, 700) || Strich(bild, x - 0.6, 700) || Strich(bild, x + 0.6, 700)) << x;
    }
    const std::string file = helfer([](Helfer& h) { h.PdfAuswalkaesten(99); });
    const kvtest::PdfPicture bild(file);
    for (int n = 0; n < 4; ++n)
    {
        // The squares are 16 apart and centred on the current y: at 700 they reach from 696 to
        // 704.
        const double x = 201 + 16 * n;
        EXPECT_TRUE(kvtest::Near(bild.at(x + 4, 700), 255, 255, 255, 10)) << "square " << n << " is empty";
        EXPECT_TRUE(Strich(bild, x + 4, 696)) << "bottom of square " << n;
        EXPECT_TRUE(Strich(bild, x + 4, 704)) << "top of square " << n;
        // x + 12 lies in the gap behind a square, where a line at half height joins it to the
        // next. Behind the last one, at x 261, there must be none.
        EXPECT_EQ(Strich(bild, x + 12, 700), n < 3) << "joined to the next";
    }
}
