// The project fact sheet printed from its stored record: title block, two-column blocks with
// their five-row reserve, formats of areas, shares and ranges, and long free texts that go on
// to another page.
#include "FormularFixture.h"
#include "core/tests/FixedClock.h"
#include "immoass/property/ObjektsteckbriefPDF.h"
#include "immoass/property/Objektsteckbrief.h"

#include <set>

using namespace formtest;

namespace
{
// Used for the property as well as for its sheet: company and object name together lead the
// printout to the stored record.
constexpr unsigned kFirma = 7;

class SteckbriefDb : public FormDb
{
  protected:
    // A let flat made to match a sheet by company and name. It is not stored; the printout gets it
    // as an object.
    CImmobilie objekt(const std::string& name)
    {
        CImmobilie i = proptest::letFlat();
        i.ID = 99;
        i.IDCompany = kFirma;
        i.Bezeichnung = name;
        return i;
    }
    // The stored sheet of the object after `fuellen` changed it.
    void blatt(const std::string& name, const std::function<void(CObjektsteckbrief&)>& fuellen)
    {
        // Get creates the sheet if there is none yet, so the changes start from its initial values
        // and Update then writes them to that row.
        CObjektsteckbrief s;
        ASSERT_NE(s.Get(kFirma, name), 0u);
        fuellen(s);
        ASSERT_TRUE(s.Update());
    }
};

// Distance between two lines found by how they begin. y grows upwards on the page, so the result
// is positive when the first one is higher. A missing line is reported and gives 0.
double Abstand(const std::vector<Line>& l, const char* oben, const char* unten)
{
    const Line* a = LineStarting(l, oben);
    const Line* b = LineStarting(l, unten);
    EXPECT_TRUE(a && b) << oben << " / " << unten;
    return a && b ? a->y - b->y : 0;
}
} // namespace

TEST_F(SteckbriefDb, AnEmptySheetShowsTitleDateAndTheBlocksWithTheirReserve)
{
    // Fixed before printing, because no sheet is stored for this object and a new one takes the
    // current day as its date.
    kvtest::FixedClock clock(2026, 3, 14);
    CImmobilie i = objekt("Leerhof");
    const std::string file = Print<CObjektsteckbriefPDF>(i);
    ASSERT_EQ(PdfPages(file), 1);
    const auto l = PageLines(file, 1);
    CDatum heute;
    heute.Today();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0].text, "PRODUKTSTECKBRIEF");
    EXPECT_NEAR(l[0].words[0].xMin, 35, 1);
    // The expected distance is 76 less 14 x 0.207, about 73.1: the larger title reaches further
    // below its base line than the date does.
    EXPECT_NEAR(Abstand(l, "PRODUKTSTECKBRIEF", std::string("Stand " + std::string(heute.Str(1))).c_str()),
                13 + 21 + 21 + 21 - (24 - 10) * 0.207, 1)
        << "base lines 76 apart; the words' lower edges differ by the descent of 24 and 10 points";
    // Room for five rows even in an empty block: 24 points from the heading to the first row, 4 x
    // 17 to the fifth and 34 to the next heading make 126.
    EXPECT_NEAR(Abstand(l, "Objektdaten", "Kaufpreise"), 126, 1);
    EXPECT_NEAR(Abstand(l, "Kaufpreise", "Mieterwartung"), 126, 1);
    EXPECT_NEAR(Abstand(l, "Mieterwartung", "Nebenkosten"), 126, 1);
    const Line* kauf = LineStarting(l, "Kaufpreise");
    ASSERT_NE(kauf, nullptr);
    EXPECT_EQ(kauf->text, "Kaufpreise Kaufpreisaufteilung Anteil AfA");
    // The column headings are aligned to the right: "AfA" ends at 560 and "Anteil", the third
    // word, at 475.
    EXPECT_NEAR(kauf->words.back().xMax, 560, 1);
    EXPECT_NEAR(kauf->words[2].xMax, 475, 1);
}

TEST_F(SteckbriefDb, RowsFormatsAndTheNextHeadingFollowTheLongerColumn)
{
    // The gaps are deliberate: a ground floor price with an upper amount only, a depreciation rate
    // for the new building without a share, and a rent pool amount without a label.
    blatt("Lindenhof", [](CObjektsteckbrief& s) {
        s.Titel = "PROJEKT";
        s.Bezeichnung = "Wohnen am Park";
        s.Name = "Lindenhof";
        s.Standort = "Leipzig";
        s.Baujahr = "1905";
        s.Gesamtvolumen = 2500000;
        s.Gesamtwohnflaeche = 1250.5;
        s.AnzahlWE = "18";
        s.AnzahlStellplaetze = "9";
        s.KpErdgeschossBis = 3000;
        s.KpRegelgeschossVon = 2800;
        s.KpRegelgeschossBis = 3200;
        s.AnteilGrund = 20;
        s.AnteilAltbau = 30;
        s.AfAAltbau = 2.5;
        s.AfANeubau = 2;
        s.AnteilSanierung = 50;
        s.Miettext = "Miete Wohnung";
        s.MieteVon = 9.5;
        s.Grunderwerbsteuer = 5.5;
        s.Instandhaltung = 0.5;
        s.Verwaltung = "25 EUR";
        s.VerwaltungTextSO = "Hausmeister";
        s.VerwaltungSO = "10 EUR";
        s.Mietpool = "100 EUR";
    });
    CImmobilie i = objekt("Lindenhof");
    const auto l = PageLines(Print<CObjektsteckbriefPDF>(i), 1);
    const struct
    {
        const char* zeile;
        double wertX; // where the value's text begins (>0) or ends (<0)
    } zeilen[] = {
        {"Standort Leipzig Gesamtvolumen 2.500.000,00 EUR", -560},
        {"Baujahr 1905 Gesamtwohnfläche 1.250,5 m²", -560},
        {"Anzahl WE 18", -560},
        {"Anzahl Stellplätze 9", -560},
        {"Erdgeschoss 3.000,00 EUR / m² Grundstück ca. 20 %", -475},
        {"Regelgeschoss 2.800,00 bis 3.200,00 EUR / m² Altbau ca. 30 % 2,5 %", -560},
        {"Sanierung ca. 50 %", -475},
        {"Miete Wohnung 9,50 EUR / m²", -295},
        {"Grunderwerbsteuer 5,5 % vom Notariellen Kaufpreis", 265},
        {"Instandhaltungsrücklage 0,50 EUR mtl. / m²", 265},
        {"Verwaltung WEG 25 EUR", 265},
        {"Hausmeister 10 EUR", 265},
    };
    for (const auto& z : zeilen)
    {
        SCOPED_TRACE(z.zeile);
        // Found by its beginning and then compared as a whole, so that extra text from the
        // neighbouring column would show.
        const Line* found = LineStarting(l, z.zeile);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->text, z.zeile);
        // A negative number stands for a right edge: -560 expects the last word to end at 560. The
        // old building's row ends there with its rate, while the rows that stop at the share end
        // at 475.
        if (z.wertX < 0)
        {
            EXPECT_NEAR(found->words.back().xMax, -z.wertX, 1.5);
        }
    }
    EXPECT_EQ(LineContaining(l, "Neubau"), nullptr) << "a depreciation rate without share prints nothing";
    // A rent-pool value without label stands alone at the value column.
    const Line* pool = LineStarting(l, "100 EUR");
    ASSERT_NE(pool, nullptr);
    EXPECT_NEAR(pool->words.front().xMin, 265, 1);
    // Object data: 2 left, 4 right rows; the heading of prices 34 points below a fifth row.
    const Line* vierte = LineStarting(l, "Anzahl Stellplätze");
    const Line* kauf = LineStarting(l, "Kaufpreise");
    ASSERT_TRUE(vierte && kauf);
    // The fourth row less one step of 17 is where a fifth would stand, and the next heading lies
    // 34 below that.
    EXPECT_NEAR(vierte->y - 17 - kauf->y, 34, 1);
    EXPECT_NEAR(Abstand(l, "Objektdaten", "Kaufpreise"), 126, 1);
    // The price block has three rows here and still takes the full 126, the same as when it is
    // empty.
    EXPECT_NEAR(Abstand(l, "Kaufpreise", "Mieterwartung"), 126, 1);
}

TEST_F(SteckbriefDb, ALongFreeTextGoesOnToAnotherPageAndKeepsEveryWord)
{
    // Numbered words make each one unique, so a word lost at a page break can be told from its
    // neighbours.
    std::string lang;
    for (int n = 1; n <= 700; ++n)
        lang += "Wort" + std::to_string(n) + " ";
    blatt("Langhof", [&](CObjektsteckbrief& s) {
        s.TextfeldKaufpreis = "Kurzer Preistext.";
        s.TextfeldNebenkosten = lang;
        s.Mietpool = "100 EUR";
    });
    CImmobilie i = objekt("Langhof");
    const std::string file = Codes(i, {CObjektsteckbriefPDF::kSeitencode});
    const int seiten = PdfPages(file);
    // Stops here if the text fitted on one page, as the checks below would then say nothing about
    // the break.
    ASSERT_GE(seiten, 2);
    std::set<std::string> woerter;
    for (int s = 1; s <= seiten; ++s)
    {
        SCOPED_TRACE(s);
        const auto words = kvtest::PdfWords(file, s);
        // Each page, the first included, must already know the total number of pages.
        EXPECT_NE(
            LineContaining(Lines(words), "Seite " + std::to_string(s) + " von " + std::to_string(seiten)),
            nullptr);
        for (const auto& w : words)
            if (w.text.rfind("Wort", 0) == 0)
            {
                woerter.insert(w.text);
                // Text has to end above the bottom margin of 70 points, with 3 allowed for the
                // part of the letters below the base line. The page number is not measured, since
                // only the numbered words are looked at.
                EXPECT_GE(w.yMin, 70 - 3) << w.text;
            }
    }
    EXPECT_EQ(woerter.size(), 700u);
    // The short price text keeps its place: the rent block 17 points below its last line, plus
    // the reserve of five rows.
    const auto l = PageLines(file, 1);
    // 17 to the end of the text, 5 x 17 for the reserve and 17 more to the heading make 119
    // points. The long text further down must not push this block away.
    EXPECT_NEAR(Abstand(l, "Kurzer Preistext.", "Mieterwartung"), 17 + 5 * 17 + 17, 1);
}
