// The "who pays what" page: its sectors and explanation for the kinds of financing, and the
// printed page with the pie's colours where its sectors lie.
#include "ProposalPageFixture.h"
#include "immoass/property/WerZahltWas.h"
#include "immoass/property/tests/PropertyFixture.h"

#include <cmath>
#include <numbers>

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{

// A let flat bought in 2025, moved in 2026, tables to 2040, with equity, a shortfall after
// taxes, a tax saving, residual debt and a profit.
WerZahltWasEingaben eingaben()
{
    // The expected texts follow from these numbers: 20000 + 12000 = 32000 for the own investment
    // and 320000 - 32000 - 150000 = 138000 for the profit. G, Sondertilgungen and Werterhalt are
    // left alone here and set by the rows that need them.
    WerZahltWasEingaben e;
    e.P0 = 2025;
    e.TB = 2040;
    e.Bezug = 2026;
    e.EK = 20000;
    e.A = 12000;
    e.T = 30000;
    e.RS = 150000;
    e.OW = 320000;
    e.IndexObjektwert = 1.5;
    return e;
}

// Flattens the content to "[heading]text|text|", so one search can check a heading together with
// the text after it. An expected string that ends in "|" also proves that nothing more follows in
// that text.
std::string alles(const WerZahltWasInhalt& w)
{
    std::string t;
    for (const auto& a : w.Absaetze)
    {
        t += "[" + a.Ueberschrift + "]";
        for (const auto& s : a.Texte)
            t += s + "|";
    }
    return t;
}

// Where the middle of sector n of the pie lies on the page: the picture is 470 x 400 pixels,
// one point each, centred in the 470 x 350 box at (50, 450).
std::pair<double, double> sektorMitte(const std::vector<CChartValue>& werte, size_t n)
{
    // The sum turns values into shares of the circle and must be above 0. With values 1 and 3,
    // sector 1 starts at a quarter turn, pi/2, and has its middle at pi/2 + 3/4 pi = 5/4 pi, at
    // the lower left.
    double summe = 0;
    for (const auto& v : werte)
        summe += v.m_Value;
    double von = 0;
    for (size_t i = 0; i < n; ++i)
        von += werte[i].m_Value / summe * 2 * std::numbers::pi;
    const double mitte = von + werte[n].m_Value / summe * std::numbers::pi;
    // Sectors are pushed outwards from the centre, so the sample point has to move by the same
    // offset.
    const int versatz = CChartPie::ExplodeOffset(int(n), int(werte.size()));
    // The pie is drawn tilted: its height is its width times kTilt, and vertical distances shrink
    // by the same factor.
    const double rx = 100, ry = rx * CChartPie::kTilt;
    // Angle 0 points straight up and angles grow clockwise, hence sine for x and minus cosine for
    // y. The point lies at 0.6 of the radius, well inside the sector and away from its edges. 235
    // and 200 are the middle of the 470 x 400 picture.
    const double px = 235 + versatz * std::sin(mitte) + 0.6 * rx * std::sin(mitte);
    const double py = 200 - versatz * std::cos(mitte) * CChartPie::kTilt - 0.6 * ry * std::cos(mitte);
    // Picture rows count downwards, page coordinates upwards, so y is turned over. The box has its
    // middle at 450 + 350 / 2 = 625, and a picture 400 high centred there starts at 425; py = 200
    // gives 625 again. The width fits exactly, so x only moves by 50.
    return {50 + px, 425 + (400 - py)};
}
} // namespace

// Checks the content before any printing, so it needs neither database nor PDF. The rows lead the
// own investment through its cases: positive, far below zero, just below zero and exactly zero.
TEST(WerZahltWas, SectorsAndParagraphsFollowTheFinancing)
{
    // With A at -50000 the investment is 20000 - 50000 = -30000, so 30000 count as paid out and
    // the profit is 320000 + 30000 - 150000 = 200000. At -20000.5 it is only -0.5: the sector
    // keeps its usual name, but the tax text already speaks of surpluses. At -20000 it is 0, and
    // the sentence about setting off disappears. An OW of 182000.9 leaves a profit of 0.9, too
    // small for a sector or a paragraph.
    const struct
    {
        const char* row;
        std::function<void(WerZahltWasEingaben&)> setzen;
        // Label and colour of the sectors in the order of the pie. Labels carry a line break where
        // the paragraph headings have a space.
        std::vector<std::pair<std::string, int>> sektoren;
        std::vector<std::string> enthalten;
        std::vector<std::string> fehlen;
    } cases[] = {
        {"own investment, tax saving, debt and profit",
         nullptr,
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"[Eigene Investition nach Steuern]Das in der Investitionsphase eingesetzte Eigenkapital beträgt "
          "EUR "
          "20.000,--. Aus der Bewirtschaftung der Immobilie ergeben sich laufende Unterdeckungen nach "
          "Steuern von "
          "insgesamt EUR 12.000,--, die vom Erwerber getragen werden. Die Höhe der eigenen Investition nach "
          "Steuern "
          "beträgt EUR 32.000,--.\n|",
          "[Steuerersparnis]Durch den Erwerb der Immobilie reduziert sich die Steuerlast des Erwerbers in "
          "den Jahren "
          "2025 bis 2040 um ca. EUR 30.000,--. Die ausgewiesene Steuerersparnis ist mit der eigenen "
          "Investition nach "
          "Steuern verrechnet.|",
          "[Restschuld Darlehen]Zum Ende des Jahres 2040 beträgt die Restschuld Darlehen EUR 150.000,--.\n|",
          "[Gewinn]Bei einer angenommenen Wertsteigerung von 1,50 % p.a. beträgt der Wert Immobile zum Ende "
          "des "
          "Jahres 2040 ca. EUR 320.000,--. Die eigene Investition nach Steuern in Höhe von EUR 32.000,-- und "
          "die "
          "Restschuld Darlehen in Höhe von EUR 150.000,-- stehen dem gegenüber. Es errechnet sich ein Gewinn "
          "in Höhe "
          "von EUR 138.000,--.\n|"},
         {"Geldwerter Vorteil", "Ausgezahlte"}},
        {"surpluses paid out",
         [](WerZahltWasEingaben& e) { e.A = -50000; },
         {{"Ausgezahlte Überschüsse", 0xFFD700},
          {"Steuerersparnis", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"[Ausgezahlte Überschüsse]", "Überschüsse von ca. EUR 50.000,--, die dem Erwerber",
          "Insgesamt fließen Überschüsse in Höhe von EUR 30.000,-- an den Erwerber.\n",
          "mit den ausgezahlten Überschüssen verrechnet.|",
          "Hinzuzurechnen sind ausgezahlte Überschüsse in Höhe von EUR 30.000,--. Dem gegenüberund steht die "
          "Restschuld Darlehen in Höhe von EUR 150.000,--. Es errechnet sich ein Gewinn in Höhe von EUR "
          "200.000,--."},
         {"eigenen Investition nach Steuern verrechnet"}},
        {"small negative investment",
         [](WerZahltWasEingaben& e) { e.A = -20000.5; },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"Die Höhe der eigenen Investition nach Steuern beträgt EUR ",
          "mit den ausgezahlten Überschüssen verrechnet."},
         {"Insgesamt fließen"}},
        {"investment exactly zero",
         [](WerZahltWasEingaben& e) { e.A = -20000; },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"um ca. EUR 30.000,--. |", "beträgt EUR 0.\n"},
         {"verrechnet"}},
        {"own use",
         [](WerZahltWasEingaben& e) { e.G = 40000; },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Geldwerter Vorteil", 0x006600},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"[Geldwerter Vorteil]Die eigene Nutzung der Immobilie in den Jahren 2026 bis 2040 stellt einen "
          "Geldwerten "
          "Vorteil in Höhe EUR 40.000,-- für den Erwerber dar.",
          "Hinzu kommt der Geldwerte Vorteil durch eigene Nutzung der Immobilie in Höhe von EUR 40.000,--. "},
         {}},
        {"no residual debt",
         [](WerZahltWasEingaben& e) { e.RS = 0; },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Gewinn", 0xF0F000}},
         {"Die eigene Investition nach Steuern in Höhe von EUR 32.000,-- steht dem gegenüber. "},
         {"[Restschuld Darlehen]", "Dem gegenüberund"}},
        {"extra tax and repayments listed",
         [](WerZahltWasEingaben& e) {
             // A negative T changes the label and the wording to an extra burden of 8.000, but the
             // sector keeps its green.
             e.T = -8000;
             // The repayments form a text of their own ahead of the sentence on the residual debt,
             // which the "|" before "Zum Ende" shows.
             e.Sondertilgungen = "Sondertilgung 2030: EUR 10.000,--";
         },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Zusätzliche Steuerlast", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"[Zusätzliche Steuerlast]Durch den Erwerb der Immobilie erhöht sich die Steuerlast des Erwerbers "
          "in den "
          "Jahren 2025 bis 2040 um ca. EUR 8.000,--. Die zusätzliche Steuerlast ist mit der eigenen "
          "Investition nach "
          "Steuern verrechnet.|",
          "[Restschuld Darlehen]Sondertilgung 2030: EUR 10.000,--|Zum Ende"},
         {"[Steuerersparnis]"}},
        {"profit of 0.90",
         [](WerZahltWasEingaben& e) { e.OW = 182000.9; },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF}},
         {},
         {"[Gewinn]"}},
        {"no value growth",
         [](WerZahltWasEingaben& e) { e.IndexObjektwert = 0; },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"[Gewinn]Ohne angenommene Wertsteigerung beträgt der Wert Immobile zum Ende des Jahres 2040 ca. "
          "EUR "
          "320.000,--. "},
         {"p.a."}},
        {"value kept",
         [](WerZahltWasEingaben& e) { e.Werterhalt = true; },
         {{"Eigene Investition\nnach Steuern", 0xFF0000},
          {"Steuerersparnis", 0x00FF00},
          {"Restschuld\nDarlehen", 0x6666FF},
          {"Gewinn", 0xF0F000}},
         {"[Gewinn]Bei einem angenommenen Werterhalt von 1,50 % p.a."},
         {}},
    };
    for (const auto& c : cases)
    {
        // Starts from fresh inputs, as setzen alters them and one row must not affect the next.
        WerZahltWasEingaben e = eingaben();
        if (c.setzen)
            c.setzen(e);
        const WerZahltWasInhalt w = WerZahltWasAufbauen(e);
        // Stops at a wrong count, because the loop below reads both lists with the same index.
        ASSERT_EQ(w.Sektoren.size(), c.sektoren.size()) << c.row;
        for (size_t n = 0; n < c.sektoren.size(); ++n)
        {
            EXPECT_EQ(w.Sektoren[n].m_Label, c.sektoren[n].first) << c.row;
            EXPECT_EQ(w.Sektoren[n].m_Colour, c.sektoren[n].second) << c.row;
            // A negative share cannot be drawn. Rows with a negative A or T must therefore still
            // give sector values of at least 0.
            EXPECT_GE(w.Sektoren[n].m_Value, 0) << c.row;
        }
        const std::string t = alles(w);
        for (const auto& s : c.enthalten)
            EXPECT_NE(t.find(s), std::string::npos) << c.row << ": missing \"" << s << "\" in\n" << t;
        for (const auto& s : c.fehlen)
            EXPECT_EQ(t.find(s), std::string::npos) << c.row << ": unexpected \"" << s << "\" in\n" << t;
    }
}

// A suite name of its own: GoogleTest does not allow TEST and TEST_F in the same suite, and the
// test above runs without a fixture.
class WerZahltWasDb : public PageDb
{
};

// Samples the drawn pie at the computed middle of its sectors, then checks the order of the
// headings, and finally prints the same texts without a chart.
TEST_F(WerZahltWasDb, ThePageShowsThePieInItsColoursAndTheExplanation)
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    WerZahltWasEingaben e = eingaben();
    // Adds the fifth sector, so that all kinds of sector in this financing are drawn at once.
    e.G = 40000;
    const WerZahltWasInhalt w = WerZahltWasAufbauen(e);
    ASSERT_EQ(w.Sektoren.size(), 5u);
    WerteDokument<CWerZahltWas, WerZahltWasInhalt> doc(i, w);
    ASSERT_TRUE(doc.MakePdfFile("WerZahltWas", false));
    const PdfPicture pic(doc.GetFileName());
    for (size_t n = 0; n < w.Sektoren.size(); ++n)
    {
        // The position comes from the values, so a wrong order, size or start angle of the sectors
        // shows up as a wrong colour.
        const auto [x, y] = sektorMitte(w.Sektoren, n);
        const kvtest::Rgb c = pic.at(x, y);
        // Colours are packed as 0xRRGGBB: 0x6666FF splits into 102, 102 and 255. The tolerance of
        // 12 per channel allows for small differences in rendering.
        const int f = w.Sektoren[n].m_Colour;
        EXPECT_TRUE(kvtest::Near(c, (f >> 16) & 0xFF, (f >> 8) & 0xFF, f & 0xFF, 12))
            << w.Sektoren[n].m_Label << " at " << x << "," << y << ": " << c.r << "/" << c.g << "/" << c.b;
    }
    const auto zeilen = Lines(PdfWords(doc.GetFileName()));
    const Line* titel = LineStarting(zeilen, "Erläuterungen zur Grafik");
    ASSERT_NE(titel, nullptr);
    EXPECT_NEAR(titel->words[0].xMin, 50, 1);
    // The paragraphs follow another order than the pie: "Geldwerter Vorteil" stands before
    // "Steuerersparnis" here, after it among the sectors.
    std::vector<std::string> reihenfolge = {"Eigene Investition nach Steuern", "Geldwerter Vorteil",
                                            "Steuerersparnis", "Restschuld Darlehen", "Gewinn"};
    // Starting at the title makes the loop require the first heading below it, and each further
    // heading below the one before.
    int vorher = Index(zeilen, titel);
    for (const auto& u : reihenfolge)
    {
        const Line* l = LineStarting(zeilen, u);
        ASSERT_NE(l, nullptr) << u;
        EXPECT_GT(Index(zeilen, l), vorher) << u;
        vorher = Index(zeilen, l);
    }
    for (const auto& l : zeilen)
        EXPECT_FALSE(HasNonNumber(l.text)) << l.text;

    // Without a chart the texts stand alone.
    WerZahltWasInhalt leer = w;
    leer.Sektoren.clear();
    WerteDokument<CWerZahltWas, WerZahltWasInhalt> ohne(i, leer);
    ASSERT_TRUE(ohne.MakePdfFile("OhneGrafik", false));
    const PdfPicture bild(ohne.GetFileName());
    // Positions still come from w, since leer has no sectors left. The spots that were coloured
    // before must now be white.
    for (size_t n = 0; n < w.Sektoren.size(); ++n)
    {
        const auto [x, y] = sektorMitte(w.Sektoren, n);
        EXPECT_TRUE(kvtest::Near(bild.at(x, y), 255, 255, 255, 10)) << n;
    }
    EXPECT_NE(LineStarting(Lines(PdfWords(ohne.GetFileName())), "Erläuterungen zur Grafik"), nullptr);
}

// Takes the figures from a property instead of prepared inputs, then prints the page as part of a
// proposal.
TEST_F(WerZahltWasDb, APropertyPrintsThePageWithItsOwnFigures)
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2025");
    i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
    i.TabellenBis = 2040;
    const WerZahltWasInhalt w = WerZahltWasBerechnen(i);
    EXPECT_EQ(w.P0, 2025);
    EXPECT_EQ(w.TB, 2040);
    // The profit must balance with its parts within a cent; the prepared inputs with own use would
    // give 320000 + 40000 - 150000 - 32000 = 178000.
    EXPECT_NEAR(w.GW.value, w.OW.value + w.G.value - w.RS.value - w.X.value, 0.01);
    // X falls below zero once SUR exceeds EK and DEF together, and the balance above then adds it
    // to the profit.
    EXPECT_NEAR(w.X.value, w.EK.value - w.SUR.value + w.DEF.value, 0.01);
    EXPECT_FALSE(w.Sektoren.empty());

    CImmoassPDF doc;
    doc.SetImmobilie(&i);
    // A single page code, so the footer has to read "Seite 1 von 1".
    doc.Seitencodes = {CWerZahltWas::kSeitencode};
    ASSERT_TRUE(doc.MakePdfFile("Vorschlag", false));
    const auto zeilen = Lines(PdfWords(doc.GetFileName()));
    EXPECT_NE(LineStarting(zeilen, "Erläuterungen zur Grafik"), nullptr);
    EXPECT_NE(LineContaining(zeilen, "Seite 1 von 1"), nullptr);
}
