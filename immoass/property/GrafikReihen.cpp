/*
 * Turns the yearly results of a property into the named, coloured series of one chart. The number
 * first picks chart type and series, then the same number picks the values in a loop over the
 * years. Each pass adds one year and one value per series, so years and values stay the same
 * length.
 */
#include "immoass/property/GrafikReihen.h"
#include "immoass/property/Immobilie.h"

namespace
{
constexpr int kBlau = 0x1F4E99;
constexpr int kOrange = 0xE07B1F;
constexpr int kGruen = 0x2E8B57;
} // namespace

YearChart GrafikReihen(CImmobilie& immobilie, int nummer)
{
    YearChart c;
    // Charts 0 to 2 are bars, 3 to 5 lines; only chart 2 sets InFront.
    c.Art = nummer < 3 ? YearChart::Bars : YearChart::Lines;
    c.InFront = nummer == 2;
    switch (nummer)
    {
    case 0:
        c.Series = {{"Gewinn bei Verkauf", kGruen, {}}};
        break;
    case 1:
        c.Series = {{"Zinsen", kBlau, {}}, {"Tilgung", kOrange, {}}};
        break;
    case 2:
        c.Series = {{"Steuer ohne Immobilie", kBlau, {}}, {"Steuer mit Immobilie", kOrange, {}}};
        break;
    case 3:
        c.Series = {{"Mieteinnahmen", kBlau, {}}, {"Verwaltung und Instandhaltung", kOrange, {}}};
        break;
    case 4:
        c.Series = {{"Gesamtaufwand", kOrange, {}}, {"Objektwert", kBlau, {}}};
        break;
    case 5:
        c.Series = {{"Restschuld", kOrange, {}}, {"Objektwert", kBlau, {}}};
        break;
    // An unknown number gives a chart without series or years.
    default:
        return c;
    }
    const int von = immobilie.TabellenVon, bis = immobilie.TabellenBis;
    // An empty range returns the named series without values.
    if (bis < von)
        return c;
    CImmobilie::YearRun lauf(immobilie);
    // The reduced tax carries each year's uncovered loss into the next, from the first year on.
    if (nummer == 2)
        immobilie.VerlustvortraegeZuruecksetzen();
    const double eigenkapital = nummer == 0 ? immobilie.Eigenkapital().value : 0;
    const double gesamtaufwand = nummer == 4 ? immobilie.Gesamtaufwand().value : 0;
    double aufwand = 0;
    for (int jahr = von; jahr <= bis; ++jahr)
    {
        c.Years.push_back(jahr);
        // The reference stays valid in the switch, since values are appended but no series is
        // added.
        auto& a = c.Series[0].Values;
        switch (nummer)
        {
        case 0:
            // The expense adds up over the years, so their order matters. With equity 50000, 2000
            // a year, value 300000 and debt 240000, the third year gives 300000 - (50000 + 6000 +
            // 240000) = 4000.
            aufwand += immobilie.Aufwand(jahr).value;
            a.push_back(immobilie.Objektwert(jahr).value -
                        (eigenkapital + aufwand + immobilie.sumRestschuld(jahr).value));
            break;
        case 1:
            a.push_back(immobilie.sumZinsen(jahr).value);
            // sumLvBeitrag counts as repayment here.
            c.Series[1].Values.push_back(immobilie.sumTilgung(jahr).value + immobilie.sumLvBeitrag(jahr).value);
            break;
        case 2:
            a.push_back(immobilie.sumSteuern(jahr).value);
            c.Series[1].Values.push_back(immobilie.sumNeuSteuern(jahr).value);
            break;
        case 3:
            a.push_back(immobilie.Mieteinnahmen(jahr).value);
            c.Series[1].Values.push_back(immobilie.Verwaltungskosten(jahr).value +
                                         immobilie.Instandhaltungsruecklage(jahr).value);
            break;
        case 4:
            // The same total each year, drawn as a level line against the changing value.
            a.push_back(gesamtaufwand);
            c.Series[1].Values.push_back(immobilie.Objektwert(jahr).value);
            break;
        case 5:
            a.push_back(immobilie.sumRestschuld(jahr).value);
            c.Series[1].Values.push_back(immobilie.Objektwert(jahr).value);
            break;
        }
    }
    return c;
}
