/*
 * Draws small charts, reads the pictures back through Picture and compares pixels with the
 * positions that YearChartLayout computes for the same chart and size. Further tests cover the
 * text of amounts, values that are not finite, a chart without years and sizes that give no
 * picture. twoSeries supplies the sample data.
 */
#include "platform/chart/YearChart.h"
#include "platform/chart/tests/PngPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using kvtest::Picture;

namespace
{
constexpr int kRot = 0xCC2222, kBlau = 0x2244CC;

// Both series have one value per year. The highest value, 6000, is in the second series, so the
// axis cannot be scaled by the first alone.
YearChart twoSeries(YearChart::Kind art, bool inFront = false)
{
    YearChart c;
    c.Art = art;
    c.InFront = inFront;
    c.Years = {2025, 2026, 2027, 2028};
    c.Series = {{"Miete", kRot, {1000, 4000, 2500, 3000}}, {"Kosten", kBlau, {500, 1500, 1200, 6000}}};
    return c;
}
} // namespace

TEST(YearChart, BarsAndLinesStandWhereTheLayoutPutsThem)
{
    const int w = 600, h = 300;
    const struct
    {
        const char* row;
        YearChart chart;
        size_t year, series;
    } cases[] = {
        {"bars side by side, first series", twoSeries(YearChart::Bars), 1, 0},
        {"bars side by side, second series", twoSeries(YearChart::Bars), 3, 1},
        {"front bar", twoSeries(YearChart::Bars, true), 1, 1},
        {"line point", twoSeries(YearChart::Lines), 2, 0},
        {"line point of the second line", twoSeries(YearChart::Lines), 3, 1},
    };
    for (const auto& c : cases)
    {
        // The layout gets the same chart and size as the drawing; otherwise its coordinates would
        // not fit the picture's pixels.
        const YearChartLayout l(c.chart, w, h);
        Picture p(DrawYearChart(c.chart, w, h));
        ASSERT_TRUE(p.ok()) << c.row;
        const double v = c.chart.Series[c.series].Values[c.year];
        int x, y;
        if (c.chart.Art == YearChart::Bars)
        {
            // Half way across the bar and half way between the zero line and the value, so the
            // pixel lies well inside the bar and not on an edge.
            x = int(l.BarLeft(c.year, c.series) + l.BarWidth(c.series) / 2);
            y = int((l.Y(0) + l.Y(v)) / 2);
        }
        else
        {
            x = int(l.X(c.year));
            y = int(l.Y(v));
        }
        EXPECT_EQ(p.rgb(x, y), c.chart.Series[c.series].Colour) << c.row;
    }
    // The back bar shows beside the narrower front one, and the value axis reaches the top value.
    const YearChart vorn = twoSeries(YearChart::Bars, true);
    const YearChartLayout l(vorn, w, h);
    Picture p(DrawYearChart(vorn, w, h));
    // In 2026 the back bar stands for 4000 and the front one for 1500, so at the height of 2000
    // and two pixels in from the left edge only the back bar's colour can show.
    EXPECT_EQ(p.rgb(int(l.BarLeft(1, 0) + 2), int(l.Y(2000))), kRot);
    EXPECT_GE(l.Max, 6000);
    EXPECT_LE(l.Min, 0);
}

TEST(YearChart, AmountsAreGermanAndNeverInfiniteOrNotANumber)
{
    // Amounts are rounded to whole numbers and grouped with dots: 1234.5 gives 1.235, and -0.3
    // gives 0 without a minus sign.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999.4, "999"},
                 {1234.5, "1.235"},
                 {-1234567, "-1.234.567"},
                 {-0.3, "0"},
                 {std::numeric_limits<double>::infinity(), "0"},
                 {std::numeric_limits<double>::quiet_NaN(), "0"}};
    for (const auto& c : cases)
        EXPECT_EQ(GermanAmount(c.value), c.text) << c.value;

    YearChart c = twoSeries(YearChart::Lines);
    // Each series gets one bad value, in different years, so the axis range has to come from the
    // good ones that remain.
    c.Series[0].Values[1] = std::numeric_limits<double>::quiet_NaN();
    c.Series[1].Values[2] = std::numeric_limits<double>::infinity();
    const YearChartLayout l(c, 400, 200);
    EXPECT_TRUE(std::isfinite(l.Min) && std::isfinite(l.Max) && std::isfinite(l.Y(c.Series[0].Values[1])));
    EXPECT_TRUE(Picture(DrawYearChart(c, 400, 200)).ok());
}

TEST(YearChart, NoYearsGiveAxesOnlyAndAnUnusableSizeNoPicture)
{
    YearChart leer = twoSeries(YearChart::Bars);
    // Years and values are emptied together, so the series still match the years in length.
    leer.Years.clear();
    for (auto& s : leer.Series)
        s.Values.clear();
    Picture p(DrawYearChart(leer, 400, 200));
    ASSERT_TRUE(p.ok());
    const YearChartLayout l(leer, 400, 200);
    // The value axis is drawn in black.
    EXPECT_TRUE(p.hasDarkPixelNear(int(l.Left), int((l.Top + l.Bottom) / 2), 2));
    EXPECT_TRUE(DrawYearChart(twoSeries(YearChart::Bars), 0, 200).empty());
    EXPECT_TRUE(DrawYearChart(twoSeries(YearChart::Bars), 40000, 200).empty());
}
