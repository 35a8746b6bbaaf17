#pragma once
// Charts of amounts over years, drawn with cairo and handed out as PNG bytes: bars side by
// side (or each series in front of the one before), or one line per series; with axes, year
// labels, amounts in German form and a legend.

#include <string>
#include <vector>

struct YearSeries
{
    std::string Name;
    int Colour = 0; // 0xRRGGBB
    std::vector<double> Values; // one per year; a value that is no number counts as 0
};

struct YearChart
{
    enum Kind
    {
        Bars,
        Lines
    };
    Kind Art = Bars;
    // Bars: every series stands on the same place, each narrower and in front of the one before.
    bool InFront = false;
    std::vector<int> Years;
    std::vector<YearSeries> Series;
};

// Where the values of a chart land in a picture of width x height pixels, as the drawer puts
// them.
class YearChartLayout
{
  public:
    YearChartLayout(const YearChart& chart, int width, int height);
    // Centre of the slot of year number i.
    double X(size_t year) const;
    // Left edge and width of a bar.
    double BarLeft(size_t year, size_t series) const;
    double BarWidth(size_t series) const;
    double Y(double value) const;

    double Left = 0, Right = 0, Top = 0, Bottom = 0; // the plot area
    double Min = 0, Max = 0, Step = 0;              // value axis and its tick step

  private:
    const YearChart& m_Chart;
    double m_Slot = 0;
};

// The PNG of the chart; empty when cairo could not draw it (no usable size, out of memory).
std::vector<unsigned char> DrawYearChart(const YearChart& chart, int width, int height);

// An amount in German form without decimals: "-1.234.567".
std::string GermanAmount(double value);
