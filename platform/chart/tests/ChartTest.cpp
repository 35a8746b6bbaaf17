/*
 * Checks the pie by looking at the finished picture: each drawing is decoded from its PNG bytes
 * and single pixels are compared with the expected colours. A helper works out independently of
 * the chart where a sector should lie, using the chart's public constants and ExplodeOffset. It
 * has to follow the same geometry as the drawing code, so a change of radius, centre or tilt there
 * must be repeated here.
 */
#include "platform/chart/Chart.h"
#include "platform/chart/tests/PngPicture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
using kvtest::Picture;

// Middle of sector i on the pie's top, counting the pull-out of exploded sectors.
void sectorCentre(const std::vector<double>& values, size_t i, int explode, int width, int height, int& x,
                  int& y, double radiusShare = 0.5)
{
    // All values have to be positive, since unlike the chart this sum leaves none out.
    double sum = 0, before = 0;
    for (size_t k = 0; k < values.size(); ++k)
    {
        sum += values[k];
        if (k < i)
            before += values[k];
    }
    double mid = (before + values[i] / 2) / sum * 2 * std::numbers::pi;
    // Divides whole numbers as the drawing does; otherwise odd sizes would shift the point.
    double rx = height / 4, ry = rx * CChartPie::kTilt;
    double off = CChartPie::ExplodeOffset(static_cast<int>(i), explode);
    // Distance from the centre and pull-out point the same way and simply add up. Sector 0 of the
    // first test has its middle at 0.12 of the circle, about 0.754 radians; with radii 100 and 60
    // and a pull-out of 30 the point is 289, 165.
    x = static_cast<int>(width / 2 + (rx * radiusShare + off) * std::sin(mid));
    y = static_cast<int>(height / 2 - (ry * radiusShare + off * CChartPie::kTilt) * std::cos(mid));
}
} // namespace

TEST(ChartPie, WhoPaysWhatSectorsShowTheirColoursAndLabels)
{
    struct Case
    {
        const char* label;
        double value;
        int colour;
    };
    const Case cases[] = {
        {"Eigene Investition\nnach Steuern", 60000, 0xFF0000},
        {"Steuerersparnis", 35000, 0x00FF00},
        {"Geldwerter Vorteil", 20000, 0x006600},
        {"Restschuld\nDarlehen", 90000, 0x6666FF},
        {"Gewinn", 45000, 0xF0F000},
    };
    CChartPie pie;
    pie.Clear();
    std::vector<double> values;
    int count = 0;
    for (const auto& c : cases)
    {
        pie.AddValue(CChartValue(c.value, c.label, c.colour), 1);
        values.push_back(c.value);
        ++count;
    }
    // So large that it would squeeze the other sectors to almost nothing if the second series were
    // drawn as well.
    pie.AddValue(CChartValue(1e9, "zweite Reihe", 0x000000), 2);
    MemBlock block = pie.DrawToMemory(count, 470, 400);
    ASSERT_GT(block.len, 0);
    // A PNG begins with a byte that is no letter, followed by these three.
    ASSERT_EQ(std::string(block.data + 1, 3), "PNG");
    Picture picture(block);
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(picture.width(), 470);
    ASSERT_EQ(picture.height(), 400);
    for (size_t i = 0; i < values.size(); ++i)
    {
        int x, y;
        sectorCentre(values, i, count, 470, 400, x, y);
        EXPECT_EQ(picture.rgb(x, y), cases[i].colour) << cases[i].label << " at " << x << "," << y;
        // Each label stands outside the pie, beyond its sector.
        int lx, ly;
        // A share of 1.0 gives the point on the outer rim, pull-out included.
        sectorCentre(values, i, count, 470, 400, lx, ly, 1.0);
        // Direction from the picture's centre 235, 200, measured clockwise from twelve o'clock. It
        // is taken from the flattened ellipse and so differs a little from the sector's true
        // angle.
        double mid = std::atan2(lx - 235.0, -(ly - 200.0));
        // The 8 extra pixels lead past the end of the pointer line into the text.
        int tx = static_cast<int>(lx + (CChartPie::kLabelGap + 8) * std::sin(mid));
        // Labels in the lower half stand lower by the depth of the wall, as in the drawing.
        int ty = static_cast<int>(ly - (CChartPie::kLabelGap)*std::cos(mid) +
                                  (std::cos(mid) < 0 ? CChartPie::kDepth : 0));
        EXPECT_TRUE(picture.hasDarkPixelNear(tx, ty, 14)) << "label of " << cases[i].label;
    }
    pie.ReleaseChart();
}

TEST(ChartPie, ExplodeCountPullsOutTheFirstFourSectors)
{
    struct Case
    {
        int explode;
        int expected[5];
    };
    // Sector 4 stays in place however large the number, so 5 and 9 give the same row.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}},     {1, {30, 0, 0, 0, 0}},    {3, {30, 15, 15, 0, 0}},
        {5, {30, 15, 15, 15, 0}}, {9, {30, 15, 15, 15, 0}},
    };
    for (const auto& c : cases)
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(CChartPie::ExplodeOffset(s, c.explode), c.expected[s])
                << "explode " << c.explode << " sector " << s;

    // Three values, explode 3: the first sector leaves a white gap where it used to join.
    CChartPie pie;
    std::vector<double> values = {1, 1, 1};
    for (int colour : {0xFF0000, 0x00FF00, 0x0000FF})
        pie.AddValue(CChartValue(1, "", colour), 1);
    Picture picture(pie.DrawToMemory(3, 400, 400));
    ASSERT_TRUE(picture.ok());
    int x, y;
    sectorCentre(values, 0, 3, 400, 400, x, y);
    EXPECT_EQ(picture.rgb(x, y), 0xFF0000);
    // Explode 0 asks for the place sector 0 would have without pull-out: 5 percent of the radius
    // from the centre, pixel 204, 198. The sector's tip has moved 30 pixels away, so the
    // background shows.
    sectorCentre(values, 0, 0, 400, 400, x, y, 0.05); // at the hub, which sector 0 has left
    EXPECT_EQ(picture.rgb(x, y), 0xFFFFFF);
}

TEST(ChartPie, EmptyOrZeroValuesStillGiveAPicture)
{
    CChartPie pie;
    // Without values there is no sector, yet the white background is still encoded as a PNG.
    MemBlock empty = pie.DrawToMemory(0, 100, 80);
    EXPECT_GT(empty.len, 0);
    pie.AddValue(CChartValue(0, "Null", 0xFF0000), 1);
    // Frees the bytes behind the first block; of that one only the length was read, and before
    // this call.
    MemBlock zero = pie.DrawToMemory(1, 100, 80);
    ASSERT_GT(zero.len, 0);
    Picture picture(zero);
    EXPECT_EQ(picture.rgb(50, 40), 0xFFFFFF);
    // A width of 0 is refused before anything is drawn, which gives an empty block.
    EXPECT_EQ(pie.DrawToMemory(1, 0, 80).len, 0);
    pie.ReleaseChart();
}
