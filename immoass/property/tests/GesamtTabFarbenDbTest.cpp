// The coloured columns of the overall year table: which entries the settings give, the colour
// of each cell and header, and where the cells and the result markers stand.
#include "ProposalPageFixture.h"
#include "immoass/property/DenkmalschutzTabelle.h"
#include "immoass/property/tests/PropertyFixture.h"

#include "immoass/property/tests/BeispielImmobilie.h"

#include <array>
#include <functional>

using namespace pagetest;
using kvtest::PdfPicture;
using kvtest::PdfWords;

namespace
{
// The table page with its two cell operations open to the test.
class Tabelle : public CDenkmalschutzTabelle
{
  public:
    using CDenkmalschutzTabelle::PrintWert;
    using CDenkmalschutzTabelle::SetFillColor;
};

// A document of one page whose content the test supplies. Pdf runs within MakePdfFile, so body
// must be set before the file is made; an empty body would throw there.
class TabellenDokument : public CImmoassPDF
{
  public:
    std::function<void(Tabelle&)> body;
    CImmobilie* immobilie = nullptr;
    // The table object ends with Pdf, so its marker position is copied out for the checks after
    // printing. -1 stays only while Pdf has not run; a page on which no cell set a marker gives 0.
    float markeX = -1, markeY = -1;
    void Pdf() override
    {
        Tabelle t;
        t.Immobilie = immobilie;
        t.Assign(this);
        // The tests add their colours to the document while body prints through t; this copy takes
        // the entries across.
        t.GesamtTabFarbSpalten = GesamtTabFarbSpalten;
        t.PdfObjekt->begin_page(t.Papierbreite, t.Papierhoehe);
        // Digits of size 40 leave far more than the 20 pixels that ton asks for. A body that
        // measures positions sets a smaller font itself.
        t.PdfObjekt->setfont(t.FontFett, 40);
        body(t);
        // Read after body, because PrintWert is what sets the marker.
        markeX = t.ErgebnisMarkeX;
        markeY = t.ErgebnisMarkeY;
        t.PdfObjekt->end_page();
    }
};

// The values are indexes into the array toene returns, so a further colour needs that size of 6
// and the loop bound in ton raised as well.
enum class Ton
{
    Keiner,
    Schwarz,
    Rot,
    Blau,
    Gruen,
    Grau
};

// The pixels of the box by colour; white ones are not counted.
std::array<int, 6> toene(const PdfPicture& pic, double x1, double y1, double x2, double y2)
{
    std::array<int, 6> n{};
    for (double x = x1; x <= x2; x += 1)
        for (double y = y1; y <= y2; y += 1)
        {
            const kvtest::Rgb c = pic.at(x, y);
            // The table's grey of 220/219/222 stays below 235 and so is not taken for white.
            if (c.r > 235 && c.g > 235 && c.b > 235)
                continue;
            // Grey is tested by its exact shade, the rest by which channel leads. A softened edge
            // pixel of 128/128/255 still counts as blue with a lead of 127, while 180/180/255 with
            // a lead of 75 counts nowhere. The index of Keiner is never raised.
            if (kvtest::Near(c, 220, 219, 222, 6))
                ++n[int(Ton::Grau)];
            else if (c.r < 90 && c.g < 90 && c.b < 90)
                ++n[int(Ton::Schwarz)];
            else if (c.r - c.g > 80 && c.r - c.b > 80)
                ++n[int(Ton::Rot)];
            else if (c.b - c.r > 80 && c.b - c.g > 80)
                ++n[int(Ton::Blau)];
            else if (c.g - c.r > 80 && c.g - c.b > 80)
                ++n[int(Ton::Gruen)];
        }
    return n;
}

// The colour most pixels of the box have that are not white.
Ton ton(const PdfPicture& pic, double x1, double y1, double x2, double y2)
{
    const std::array<int, 6> n = toene(pic, x1, y1, x2, y2);
    int best = 0;
    // On a tie the earlier colour of the enum stays, since only a greater count replaces it.
    for (int t = 1; t < 6; ++t)
        if (n[t] > n[best])
            best = t;
    // Up to 20 coloured pixels are taken as stray ones, and the box counts as empty.
    return n[best] > 20 ? Ton(best) : Ton::Keiner;
}

class GesamtTabFarben : public PageDb
{
  protected:
    // A failed print is recorded but does not stop the test. When this returns, Pdf has run and
    // the document's markers are filled.
    std::string write(TabellenDokument& doc)
    {
        EXPECT_TRUE(doc.MakePdfFile("Gesamt", false));
        return doc.GetFileName();
    }
};
} // namespace

// Each case stores labels as settings, lets GesamtTabFarbenEintragen fill a fresh document and
// compares its list entry by entry. The part after the loop fills a document by hand.
TEST_F(GesamtTabFarben, SettingsGiveTheEntriesAndTheFirstOfATitleDecides)
{
    const struct
    {
        const char* row;
        std::vector<std::pair<const char*, int>> gespeichert;
        // The expected entries in their order, which is not the order of storing: "Depotwert" is
        // stored first and listed last. A label may differ from the column title it stands for, as
        // "Mietein." does from "Mieteinnahmen", and "AfA" gives three titles.
        std::vector<std::pair<const char*, unsigned long>> liste;
    } cases[] = {
        {"nothing stored", {}, {}},
        {"stored zero", {{"Zinsen", 0}}, {}},
        {"depreciation colours three columns",
         {{"AfA", 0x00FF00}},
         {{"AfA Altbau", 0x00FF00}, {"AfA Neubau", 0x00FF00}, {"AfA Denkmalschutz", 0x00FF00}}},
        {"labels that differ from the titles",
         {{"Depotwert", 7},
          {"Tilgungsbeiträge", 1},
          {"Lfd. Ergebnis", 2},
          {"Ausgaben", 3},
          {"Mietein.", 4},
          {"Steuerl. Verlust", 5},
          {"Steuererspar.", 6}},
         {{"Ausgaben", 3},
          {"Tilgung", 1},
          {"Steuerlicher Verlust", 5},
          {"Steuerersparnis", 6},
          {"Mieteinnahmen", 4},
          {"Lfd. Ergebnis der Immobilie", 2},
          {"Depotwert", 7}}},
    };
    for (const auto& c : cases)
    {
        // Without this the colours of the case before would still be stored and turn up in this
        // list.
        exec("DELETE FROM global");
        for (const auto& [label, wert] : c.gespeichert)
            CGlobal(0).Set(std::string("IMMOASS Gesamttab Farbe ") + label, wert);
        CImmoassPDF doc;
        GesamtTabFarbenEintragen(doc);
        // The sizes must agree before the loop below indexes both lists.
        ASSERT_EQ(doc.GesamtTabFarbSpalten.size(), c.liste.size()) << c.row;
        for (size_t n = 0; n < c.liste.size(); ++n)
        {
            EXPECT_EQ(doc.GesamtTabFarbSpalten[n].Spalte, c.liste[n].first) << c.row;
            EXPECT_EQ(doc.GesamtTabFarbSpalten[n].Farbe, c.liste[n].second) << c.row;
        }
        // "AfA" is a label of the settings and no column title, so it has no colour even in the
        // case that stores it.
        EXPECT_EQ(doc.GesamtTabFarbe("AfA"), 0u) << c.row;
    }

    // A colour of 0 means none and adds no entry. Two entries of one title are both kept and the
    // lookup takes the first; it compares exactly, so another case or a trailing blank finds
    // nothing.
    CImmoassPDF doc;
    doc.AddGesamtTabFarbSpalte("Tilgung", 0);
    EXPECT_TRUE(doc.GesamtTabFarbSpalten.empty());
    doc.AddGesamtTabFarbSpalte("Tilgung", 0x0000FF);
    doc.AddGesamtTabFarbSpalte("Tilgung", 0xFF0000);
    ASSERT_EQ(doc.GesamtTabFarbSpalten.size(), 2u);
    EXPECT_EQ(doc.GesamtTabFarbe("Tilgung"), 0x0000FFu);
    EXPECT_EQ(doc.GesamtTabFarbe("tilgung"), 0u);
    EXPECT_EQ(doc.GesamtTabFarbe("Tilgung "), 0u);
}

// The colour values hold red in the low byte and blue in the high one, so 0x0000FF must print red.
// Each page also carries an uncoloured cell, a rule and a filled box, which show whether the
// cell's colour leaked into what follows.
TEST_F(GesamtTabFarben, CellsPrintInTheirColumnColourThenBlack)
{
    const struct
    {
        const char* row;
        std::vector<std::pair<const char*, unsigned long>> farben;
        const char* spalte;
        Ton erwartet;
    } cases[] = {
        {"no colour", {}, "Zinsen", Ton::Schwarz},
        {"blue in the high byte", {{"Zinsen", 0xFF0000}}, "Zinsen", Ton::Blau},
        {"red in the low byte", {{"Zinsen", 0x0000FF}}, "Zinsen", Ton::Rot},
        {"the first entry wins", {{"Zinsen", 0x0000FF}, {"Zinsen", 0xFF0000}}, "Zinsen", Ton::Rot},
        {"a case that differs", {{"Zinsen", 0x0000FF}}, "zinsen", Ton::Schwarz},
        {"a trailing blank", {{"Zinsen", 0x0000FF}}, "Zinsen ", Ton::Schwarz},
        {"the year column", {{"Jahr", 0x00FF00}}, "Jahr", Ton::Gruen},
    };
    for (const auto& c : cases)
    {
        TabellenDokument doc;
        for (const auto& [spalte, farbe] : c.farben)
            doc.AddGesamtTabFarbSpalte(spalte, farbe);
        doc.body = [&](Tabelle& t) {
            // The position serves both kinds of cell: the year starts at TextX, any other cell
            // ends to the left of it.
            t.TextX = 300;
            t.TextY = 700;
            t.PrintWert("8888", c.spalte);
            // An uncoloured cell after it prints black.
            t.TextY = 600;
            t.PrintWert("8888", "Verwaltung");
            // Fill and stroke are black: a rule and a box drawn now.
            t.PdfObjekt->setlinewidth(6);
            // The rule is 6 wide around y = 500 and so fills 497 to 503, the box examined below.
            t.PdfObjekt->moveto(100, 500);
            t.PdfObjekt->lineto(300, 500);
            t.PdfObjekt->stroke();
            t.PdfObjekt->rect(100, 420, 60, 40);
            t.PdfObjekt->fill();
        };
        const std::string file = write(doc);
        const PdfPicture pic(file);
        // The year runs to the right from x = 300 and the other cells end before it, so the box to
        // examine lies on a different side.
        const bool jahr = std::string(c.spalte) == "Jahr";
        const double x1 = jahr ? 300 : 190, x2 = jahr ? 410 : 290;
        EXPECT_EQ(ton(pic, x1, 700, x2, 730), c.erwartet) << c.row;
        EXPECT_EQ(ton(pic, 190, 600, 290, 630), Ton::Schwarz) << c.row;
        EXPECT_EQ(ton(pic, 110, 497, 290, 503), Ton::Schwarz) << c.row;
        EXPECT_EQ(ton(pic, 105, 425, 155, 455), Ton::Schwarz) << c.row;
    }
}

// The fill colour comes from the column's entry and is grey without one. Fill and stroke are then
// drawn in one operation, which shows both colours side by side.
TEST_F(GesamtTabFarben, HeaderCellsFillInTheColumnColourOrGreyAndKeepTheStroke)
{
    const struct
    {
        const char* row;
        unsigned long farbe;
        Ton fuellung;
    } cases[] = {{"no colour", 0, Ton::Grau}, {"blue", 0xFF0000, Ton::Blau}, {"red", 0x0000FF, Ton::Rot}};
    for (const auto& c : cases)
    {
        TabellenDokument doc;
        // The case with colour 0 adds no entry here and so tests the grey default.
        doc.AddGesamtTabFarbSpalte("Ausgaben", c.farbe);
        doc.body = [&](Tabelle& t) {
            t.PdfObjekt->setcolor("stroke", "rgb", 0, 0, 1, 0);
            t.SetFillColor("Ausgaben");
            // A stroke 8 wide is centred on the edge at x = 100 and covers 96 to 104. The box from
            // 97 to 103 therefore holds only stroke, and the one from 120 to 280 only fill.
            t.PdfObjekt->setlinewidth(8);
            t.PdfObjekt->rect(100, 400, 200, 100);
            t.PdfObjekt->fill_stroke();
        };
        const PdfPicture pic(write(doc));
        EXPECT_EQ(ton(pic, 120, 420, 280, 480), c.fuellung) << c.row;
        // The stroke set before stays blue.
        EXPECT_EQ(ton(pic, 97, 420, 103, 480), Ton::Blau) << c.row;
    }
}

// The two markers are set by different cells: Y by the year cell two years after the purchase, X
// by a cell of the result column. The cases change one without the other.
TEST_F(GesamtTabFarben, YearStartsAtXMoneyEndsTenLeftAndTheMarkersFollowTheCells)
{
    CImmobilie i = proptest::letFlat();
    proptest::setDates(i, "15.03.2020");
    const struct
    {
        const char* row;
        const char* jahr;
        // With the purchase in 2020 only the year 2022 sets the marker, to the cell's TextY of
        // 650. 0 means it was left alone.
        float erwartetY;
        bool ergebnis;
    } cases[] = {
        {"two years after the purchase", "2022", 650, true},
        {"with leading blanks", "  2022", 650, false},
        {"the purchase year", "2020", 0, true},
        {"not a number", "abc", 0, false},
    };
    for (const auto& c : cases)
    {
        TabellenDokument doc;
        doc.immobilie = &i;
        doc.body = [&](Tabelle& t) {
            t.PdfObjekt->setfont(t.FontNormal, 10);
            t.TextX = 200;
            t.TextY = 650;
            t.PrintWert(c.jahr, "Jahr");
            t.PrintWert("12.345", c.ergebnis ? "Lfd. Ergebnis der Immobilie" : "Zinsen");
        };
        const auto words = PdfWords(write(doc));
        // The words read back from the PDF carry no blanks, so the leading ones are cut off before
        // the search.
        const auto* jahr =
            kvtest::FindWord(words, std::string(c.jahr).substr(std::string(c.jahr).find_first_not_of(' ')));
        const auto* geld = kvtest::FindWord(words, "12.345");
        ASSERT_NE(jahr, nullptr) << c.row;
        ASSERT_NE(geld, nullptr) << c.row;
        // Leading blanks push the digits to the right, so the start at TextX is checked only
        // without them.
        if (std::string(c.jahr).front() != ' ')
        {
            EXPECT_NEAR(jahr->xMin, 200, 1) << c.row;
        }
        // The amount ends 10 points before TextX, at 190, while the marker below keeps TextX
        // itself, 200.
        EXPECT_NEAR(geld->xMax, 190, 1) << c.row;
        EXPECT_FLOAT_EQ(doc.markeY, c.erwartetY) << c.row;
        EXPECT_FLOAT_EQ(doc.markeX, c.ergebnis ? 200 : 0) << c.row;
    }
}

TEST_F(GesamtTabFarben, InTheTableOnlyTheCellsOfColouredColumnsTakeTheirColour)
{
    // The whole table through the dispatcher, with the year and the interest column coloured:
    // the cells of the column right after each of them, in every row and in the sums, are black.
    CImmobilie i = proptest::letFlat();
    proptest::beispielImmobilie(i);
    i.TabellenVon = 2025;
    i.TabellenBis = 2034;
    CImmoassPDF doc;
    doc.SetImmobilie(&i);
    doc.AddGesamtTabFarbSpalte("Jahr", 0x00FF00);
    doc.AddGesamtTabFarbSpalte("Zinsen", 0xFF0000);
    doc.Seitencodes = {CDenkmalschutzTabelle::kSeitencode};
    ASSERT_TRUE(doc.MakePdfFile("Gesamt", false));
    const auto words = PdfWords(doc.GetFileName());
    std::vector<kvtest::PdfWord> jahre;
    // A year cell is a word of four digits at the left edge of the table, which starts at x = 51
    // here. Comparing as text works because both sides have four digits.
    for (const auto& w : words)
        if (w.text.size() == 4 && std::all_of(w.text.begin(), w.text.end(), ::isdigit) && w.xMin < 60 &&
            w.text >= "2020")
            jahre.push_back(w);
    ASSERT_GE(jahre.size(), 10u);
    // The years' words give the height of the rows; y grows upwards, so the top is the greatest
    // yMax.
    double oben = 0, unten = 1000;
    for (const auto& w : jahre)
    {
        oben = std::max(oben, w.yMax);
        unten = std::min(unten, w.yMin);
    }
    unten -= 16; // the sums row
    // Twelve columns (income, tax, interest, repayment, ...) after the year, 60 wide.
    const double links = (842 - (20 + 12 * 60)) / 2.0;
    // Inside the column's rules; the rules under the rows cross it.
    const PdfPicture bild(doc.GetFileName());
    // Column k counts from 0 after the year. For k = 2 the box runs from 193 to 243, within the
    // column's borders at 191 and 251.
    auto spalte = [&](int k) { return toene(bild, links + 22 + 60 * k, unten, links + 20 + 60 * (k + 1) - 8, oben); };
    const auto jahr = toene(bild, links, unten, links + 25, oben);
    EXPECT_GT(jahr[int(Ton::Gruen)], 100);
    const auto einkommen = spalte(0);
    EXPECT_EQ(einkommen[int(Ton::Gruen)], 0);
    EXPECT_GT(einkommen[int(Ton::Schwarz)], 100);
    const auto zinsen = spalte(2);
    EXPECT_GT(zinsen[int(Ton::Blau)], 100);
    // Some black from the rules is allowed in the coloured column, so blue must only outweigh it
    // by two to one.
    EXPECT_GT(zinsen[int(Ton::Blau)], 2 * zinsen[int(Ton::Schwarz)]);
    const auto tilgung = spalte(3);
    EXPECT_EQ(tilgung[int(Ton::Blau)], 0);
    EXPECT_GT(tilgung[int(Ton::Schwarz)], 100);
}
