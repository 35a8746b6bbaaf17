// The wealth-growth page: its value block, the two present-value analyses and the footnotes
// that match their marks, printed and read back from the PDF.
#include "ProposalPageFixture.h"
#include "immoass/property/AnlageV.h"
#include "immoass/property/Vermoegenszuwachs.h"
#include "immoass/property/WerZahltWas.h"
#include "immoass/property/tests/PropertyFixture.h"

#include <cmath>
#include <limits>

using namespace pagetest;
using kvtest::PdfWords;

namespace
{

// Checks which sentences, amounts and footnote numbers reach the printed page for given figures,
// and how a property leads to such figures. The table-driven test takes objekt() and
// standardWerte(), lets a row alter both through Fall::setzen, prints them with text() and
// searches the result. The standard figures keep the relations that the later test demands of
// VermoegenszuwachsRechnen: W is 320000 - 20000 - 30000 - 150000 = 120000, and L is |30000 -
// 10000| = 20000. The last two tests hand over no figures and start from the property alone.
// Settings in the global table outlast a print, so the table is emptied before each row.
VermoegenszuwachsWerte standardWerte()
{
    VermoegenszuwachsWerte w;
    w.P0 = 2025;
    w.TB = 2040;
    w.Objektwert = 320000;
    w.Restschuld = 150000;
    w.Eigenkapital = 20000;
    w.SA = 30000;
    w.SA2 = 30000;
    w.SS = -10000;
    w.L = 20000;
    w.S0 = 4000;
    w.T1 = 26000;
    w.W = 120000;
    w.Kaufpreis = 250000;
    w.a1 = 6.2;
    w.b1 = 6.0;
    w.R1 = 6.1;
    w.a2 = 8.2;
    w.b2 = 8.0;
    w.R2 = 8.1;
    return w;
}

struct Fall
{
    const char* row;
    // Changes the standard property and figures in place; nullptr leaves both as they are.
    std::function<void(CImmobilie&, VermoegenszuwachsWerte&)> setzen;
    std::vector<std::string> enthalten;
    // Strings that must not appear. Searching for the wanted text alone would not notice a
    // sentence that should have been dropped.
    std::vector<std::string> fehlen;
    // A value other than 0 is stored as the global setting for the simple variant; 0 leaves the
    // setting absent.
    int einfach = 0;
};

class VermoegenszuwachsDb : public PageDb
{
  protected:
    // The page's text, its lines joined top down.
    std::string text(CImmobilie& i, const VermoegenszuwachsWerte& w)
    {
        // The figures go in ready made, so a row can print combinations that a real property would
        // hardly produce.
        WerteDokument<CVermoegenszuwachs, VermoegenszuwachsWerte> doc(i, w);
        EXPECT_TRUE(doc.MakePdfFile("Vermoegen", false));
        std::string t;
        // The space after each line lets an expected string run across a line break. An amount
        // stands at the end of its label's first line, so it lands inside the label: "bei einer
        // 320.000" comes before "angenommenen Wertsteigerung".
        for (const Line& l : Lines(PdfWords(doc.GetFileName())))
            t += l.text + " ";
        return t;
    }
    // Several expected strings come from these settings: IndexObjektwert 1.5 is printed as "1,50 %
    // p.a.", VKText becomes the footnote "Ohne LV des Kunden", and Wertsteigerungsbezeichnung
    // supplies the noun of the value line.
    CImmobilie objekt()
    {
        CImmobilie i = proptest::letFlat();
        proptest::setDates(i, "15.03.2025");
        i.Finanzierungsvorschlag = "Finanzierungsvorschlag";
        i.TabellenBis = 2040;
        i.IndexObjektwert = 1.5;
        i.VKText = "LV des Kunden";
        i.IF_Bezeichnung = "Sparplan";
        i.Wertsteigerungsbezeichnung = "Wertsteigerung";
        return i;
    }
};
} // namespace

TEST_F(VermoegenszuwachsDb, RatesMarksAndFootnotesFollowTheAnalyses)
{
    // The fragment stops before the rate, so one constant serves rows that expect a certain rate
    // and rows that expect no such sentence at all.
    const std::string ersteSatz = "Die Verzinsung des in der Investitions- und Vermietungsphase eingesetzten "
                                  "Barkapitals beträgt nach Steuern";
    // Stops before the footnote mark, because the mark changes from row to row: none, ² or ³.
    const std::string zweiteSatz = "Unter Berücksichtigung vertrauter Kosten";
    const std::string vorNach = "Bei vor(nach)schüssiger Verzinsung ergibt sich ein Wert von";
    const std::string methode = "Die Berechnung erfolgte nach der Methode der Internen Kapitalverzinsung.";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rate rows pin the limits. R1 at 18.0 is still printed as a number, while 18.01 becomes
    // "über 18 %" and takes the sentence on the two other rates and the whole second analysis with
    // it. Rates of -1 or NaN remove the heading "Barwertanalyse" too, yet footnote 1 is still
    // expected for them. When R2 equals R1, the second analysis is dropped as a repetition of the
    // first.
    const Fall cases[] = {
        {"both analyses, let flat",
         nullptr,
         {"Vermögenszuwachsbetrachtung", "Wert der Immobilie im Jahr 2040, bei einer 320.000",
          "angenommenen Wertsteigerung von 1,50 % p.a.", ersteSatz + " 6,1 %.", vorNach + " 6,2 % (6,0 %).",
          "Jahreswerte des", zweiteSatz + "² beträgt", "nach Steuern 8,1 %.", vorNach + " 8,2 % (8,0 %).",
          "2) Ohne LV des Kunden", "1) Bitte beachten Sie", "./. Darlehensrestschuld 150.000",
          "Steuerersparnis der Investitionsphase 4.000",
          "./. Liquiditätsbedarf (vor Steuern) in der Vermietungsphase 20.000",
          "Steuerersparnis von 2026 bis 2040 durch den Erwerb der Immobilie 26.000", "Überschuss 120.000"},
         {"3)", "Geldwerte Vorteil", "über 18"}},
        {"only the present-value analysis",
         [](CImmobilie& i, VermoegenszuwachsWerte&) { i.NurBarwertanalyseDrucken = 1; },
         {"Vermögenszuwachsbetrachtung", "Barwertanalyse", ersteSatz, "1) Bitte beachten Sie"},
         {"Wert der Immobilie", "Darlehensrestschuld", "Überschuss 120"}},
        {"first rate exactly 18",
         [](CImmobilie&, VermoegenszuwachsWerte& w) { w.R1 = 18.0, w.a1 = 18.2, w.b1 = 17.8; },
         {ersteSatz + " 18,0 %.", vorNach + " 18,2 % (17,8 %).", zweiteSatz},
         {"über 18"}},
        {"first rate just above 18",
         [](CImmobilie&, VermoegenszuwachsWerte& w) { w.R1 = 18.01, w.a1 = 18.2, w.b1 = 17.82; },
         {ersteSatz + " über 18 %."},
         {vorNach, zweiteSatz, "Ohne LV"}},
        {"no rate below 30 percent",
         [](CImmobilie&, VermoegenszuwachsWerte& w) { w.R1 = w.a1 = w.b1 = 100000; },
         {ersteSatz + " über 18 %."},
         {vorNach, zweiteSatz, "100.000,0"}},
        {"no rate found",
         [](CImmobilie&, VermoegenszuwachsWerte& w) { w.R1 = w.a1 = w.b1 = -1, w.R2 = w.a2 = w.b2 = -1; },
         {"1) Bitte beachten Sie"},
         {"Barwertanalyse", ersteSatz, zweiteSatz, "-1,0"}},
        {"only the second analysis reaches 4",
         [](CImmobilie&, VermoegenszuwachsWerte& w) {
             // R1 decides, not a1: 3.9 drops the first analysis although a1 is 4.0. The heading is
             // then followed directly by the second sentence, and the sentence on the method has
             // to move to the second analysis.
             w.R1 = 3.9, w.a1 = 4.0, w.b1 = 3.8, w.R2 = 5.0, w.a2 = 5.1, w.b2 = 4.9;
         },
         {"Barwertanalyse " + zweiteSatz + "² beträgt", "nach Steuern 5,0 %.", methode,
          vorNach + " 5,1 % (4,9 %).", "2) Ohne LV des Kunden"},
         {ersteSatz, "3)"}},
        {"equal rates",
         [](CImmobilie&, VermoegenszuwachsWerte& w) { w.R2 = w.R1; },
         {ersteSatz + " 6,1 %."},
         {zweiteSatz, "Ohne LV"}},
        {"no familiar costs label",
         [](CImmobilie& i, VermoegenszuwachsWerte&) { i.VKText = ""; },
         {zweiteSatz + " beträgt"},
         {"Kosten²", "Ohne", "2)"}},
        {"no value growth, value kept",
         [](CImmobilie& i, VermoegenszuwachsWerte&) {
             // Both settings change together: a rate of 0 selects the wording in brackets, and the
             // label changes the ending to "angenommenen Werterhalt". The strings with "von" must
             // be gone, as there is no rate to name.
             i.IndexObjektwert = 0;
             i.Wertsteigerungsbezeichnung = "Werterhalt";
         },
         {"Wert der Immobilie im Jahr 2040 (ohne angenommenen Werterhalt)"},
         {"Wertsteigerung von", "Werterhalt von"}},
        {"value kept at a rate",
         [](CImmobilie& i, VermoegenszuwachsWerte&) { i.Wertsteigerungsbezeichnung = "Werterhalt"; },
         {"Wert der Immobilie im Jahr 2040, bei einem 320.000", "angenommenen Werterhalt von 1,50 % p.a."},
         {}},
        {"tax burden in the purchase year and later",
         [](CImmobilie&, VermoegenszuwachsWerte& w) {
             // L has no sign, so it is kept at |-5000 + 0| = 5000 and the label has to say that
             // this is a surplus. The tax amounts likewise lose their minus: -2500 is expected as
             // "./." with 2.500.
             w.S0 = -2500, w.T1 = -7000, w.SA2 = -5000, w.SS = 0, w.L = 5000;
         },
         {"./. Zusätzliche Steuerlast der Investitionsphase 2.500",
          "./. Zusätzliche Steuerlast von 2026 bis 2040 für Einkünfte aus VuV 7.000",
          "Überschuss (vor Steuern) in der Vermietungsphase 5.000"},
         {"Steuerersparnis der Investitionsphase", "-2.500"}},
        {"simple variant with a surplus",
         [](CImmobilie&, VermoegenszuwachsWerte& w) { w.SA = -12000; },
         {"Überschuss in der Vermietungsphase 12.000"},
         {"vor Steuern", "Steuerersparnis der Investitionsphase", "-12.000"},
         1},
        {"own use: the first analysis marks the method, the second its familiar costs",
         [](CImmobilie&, VermoegenszuwachsWerte& w) {
             // Marks are numbered in the order in which they appear. The first analysis is printed
             // and its method sentence takes ², which leaves ³ for the costs in the second.
             w.AnteilSelbstgenutzt = 30, w.R1 = 5.0, w.a1 = 5.1, w.b1 = 4.9, w.R2 = 7.0, w.a2 = 7.1,
             w.b2 = 6.9;
         },
         {"Jahreswerte² des", zweiteSatz + "³ beträgt",
          "2) Der Geldwerte Vorteil durch eigene Nutzung der Immobilie "
          "wurde hierbei berücksichtigt. 3) Ohne LV des Kunden"},
         {"Jahreswerte³"}},
        {"own use below the least rate: the second analysis carries the method",
         [](CImmobilie&, VermoegenszuwachsWerte& w) {
             // With R1 at 3.0 the first analysis is gone, so the order turns round: the costs come
             // first in the second analysis and take ², the method sentence after them takes ³.
             w.AnteilSelbstgenutzt = 30, w.R1 = 3.0, w.a1 = 3.1, w.b1 = 2.9, w.R2 = 7.0, w.a2 = 7.1,
             w.b2 = 6.9;
         },
         {zweiteSatz + "² beträgt", "Jahreswerte³ des", "2) Ohne LV des Kunden 3) Der Geldwerte Vorteil"},
         {ersteSatz}},
        {"a stored least rate of 6",
         [](CImmobilie&, VermoegenszuwachsWerte& w) {
             // A least rate in the figures replaces the usual 4: R1 at 5.0 would pass 4 but fails
             // 6, while R2 at 7.0 is still printed.
             w.m = 6.0, w.R1 = 5.0, w.a1 = 5.1, w.b1 = 4.9, w.R2 = 7.0, w.a2 = 7.1, w.b2 = 6.9;
         },
         {"Barwertanalyse " + zweiteSatz + "² beträgt", "nach Steuern 7,0 %.", methode,
          "2) Ohne LV des Kunden"},
         {ersteSatz, "3)"}},
        {"figures that are not numbers",
         [nan](CImmobilie&, VermoegenszuwachsWerte& w) { w.R1 = w.a1 = w.b1 = w.R2 = w.a2 = w.b2 = nan; },
         {"1) Bitte beachten Sie"},
         {"Barwertanalyse"}},
    };
    for (const Fall& c : cases)
    {
        // Without this the simple variant set by one row would stay in force for the rows after
        // it. The setting has to be stored before the page is printed.
        exec("DELETE FROM global");
        if (c.einfach)
            CGlobal(0).Set("IMMOASS Vermoegenszuwachsbetrachtung einfach", c.einfach);
        // Property and figures are built anew for each row, because setzen changes them in place.
        CImmobilie i = objekt();
        VermoegenszuwachsWerte w = standardWerte();
        // Calling an empty std::function throws std::bad_function_call, and the first row has
        // none.
        if (c.setzen)
            c.setzen(i, w);
        const std::string t = text(i, w);
        for (const std::string& s : c.enthalten)
            EXPECT_NE(t.find(s), std::string::npos) << c.row << ": missing \"" << s << "\" in\n" << t;
        for (const std::string& s : c.fehlen)
            EXPECT_EQ(t.find(s), std::string::npos) << c.row << ": unexpected \"" << s << "\" in\n" << t;
        EXPECT_FALSE(HasNonNumber(t)) << c.row << "\n" << t;
    }
}

// Calculates the figures from a property and checks the relations between them instead of fixed
// amounts, so the sample flat may change without breaking the test.
TEST_F(VermoegenszuwachsDb, FiguresOfAPropertySetTheLeastRateAndBalance)
{
    // 2025 is the purchase year itself, the shortest possible table; 2040 gives the usual run of
    // years.
    for (int bis : {2025, 2040})
    {
        CImmobilie i = objekt();
        i.TabellenBis = bis;
        // 0 counts as not set. The calculation then uses 4.0 and also writes it back into the
        // property, which is why both places are checked below.
        i.BarwertDruckenAb = 0;
        const VermoegenszuwachsWerte w = VermoegenszuwachsRechnen(i);
        EXPECT_DOUBLE_EQ(i.BarwertDruckenAb.value, 4.0);
        EXPECT_DOUBLE_EQ(w.m, 4.0);
        EXPECT_EQ(w.P0, 2025);
        EXPECT_EQ(w.TB, bis);
        EXPECT_NEAR(w.W.value,
                    w.Objektwert.value + w.SG.value - w.Eigenkapital.value - w.SA.value - w.Restschuld.value,
                    0.01);
        EXPECT_NEAR(w.L.value, std::fabs(w.SA2.value + w.SS.value), 0.01);
        // The printed rate is the mean of the two others, as in the standard figures: (6.2 + 6.0)
        // / 2 = 6.1.
        EXPECT_DOUBLE_EQ(w.R1, (w.a1 + w.b1) / 2);
        EXPECT_DOUBLE_EQ(w.R2, (w.a2 + w.b2) / 2);
        // One year has no later tax years.
        if (bis == 2025)
        {
            EXPECT_EQ(w.T1.value, 0);
        }
        // A NaN or infinity in one of these would pass on to R1 or R2.
        for (double r : {w.a1, w.b1, w.a2, w.b2})
            EXPECT_TRUE(std::isfinite(r));
    }
    // A rate that is already set must survive the calculation unchanged.
    CImmobilie i = objekt();
    i.BarwertDruckenAb = 6.0;
    EXPECT_DOUBLE_EQ(VermoegenszuwachsRechnen(i).m, 6.0);
    EXPECT_DOUBLE_EQ(i.BarwertDruckenAb.value, 6.0);
}

TEST_F(VermoegenszuwachsDb, TheProposalPrintsThePageOnlyWithASurplus)
{
    CImmobilie i = objekt();
    // The expected page count follows the property's own answer, so the test holds for either
    // result.
    const bool ueberschuss = i.GetUeberschuss();
    CImmoassPDF doc;
    doc.SetImmobilie(&i);
    // The same page is asked for twice, so that the numbering "Seite 2 von 2" can be checked.
    doc.Seitencodes = {CVermoegenszuwachs::kSeitencode, CVermoegenszuwachs::kSeitencode};
    ASSERT_TRUE(doc.MakePdfFile("Vorschlag", false));
    // Without a surplus the document has no pages, and MakePdfFile still has to report success.
    EXPECT_EQ(doc.GetSeitenanzahl(), ueberschuss ? 2 : 0);
    EXPECT_EQ(doc.GetSeite(), doc.GetSeitenanzahl());
    if (ueberschuss)
    {
        const auto seite2 = Lines(PdfWords(doc.GetFileName(), 2));
        EXPECT_NE(LineContaining(seite2, "Vermögenszuwachsbetrachtung"), nullptr);
        EXPECT_NE(LineContaining(seite2, "Seite 2 von 2"), nullptr);
    }
}

TEST_F(VermoegenszuwachsDb, PropertiesWithoutAreaOrPricePrintNoNonNumbers)
{
    // Zero areas and prices are tried because they may end up as divisors: in floating point 0/0
    // gives NaN and x/0 infinity, which would be printed as words among the amounts.
    const struct
    {
        const char* row;
        double flaeche, preis, selbst;
    } cases[] = {
        {"no price", 80, 0, 0},
        {"no area", 0, 250000, 0},
        {"neither", 0, 0, 0},
        {"own use without price", 80, 0, 80},
    };
    for (const auto& c : cases)
    {
        CImmobilie i = objekt();
        i.Wohnflaeche = c.flaeche;
        i.FlaecheSelbstgenutzt = c.selbst;
        i.KpNeubau = c.preis;
        proptest::addBuyer(i, 100, 50000);
        for (const std::string& file :
             {Print<CVermoegenszuwachs>(i), Print<CWerZahltWas>(i), Print<CAnlageV>(i)})
        {
            // An empty name means there is no PDF to read, so the test stops here.
            ASSERT_FALSE(file.empty()) << c.row;
            for (const Line& l : Lines(PdfWords(file)))
                EXPECT_FALSE(HasNonNumber(l.text)) << c.row << ": " << l.text;
        }
    }
}
