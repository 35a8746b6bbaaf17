/*
 * Draws amounts over years as bars or lines and returns the picture as PNG bytes. YearChartLayout
 * does all the arithmetic first, turning the data and the picture size into a plot area, a rounded
 * value axis and positions; DrawYearChart then asks it for every coordinate. Later painting covers
 * earlier, so the grid comes first, then the series in their order, then axes, year labels and
 * legend. The layout keeps a reference to the chart, which has to outlive it and stay unchanged
 * meanwhile.
 */
#include "platform/chart/YearChart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace
{
double orZero(double v)
{
    // Used both for the range and for the positions, so NaN or infinity can neither spoil the axis
    // nor end up off it.
    return std::isfinite(v) ? v : 0.0;
}

void setRgb(cairo_t* cr, int rgb)
{
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// A tick step of 1, 2 or 5 times a power of ten that gives about five ticks.
double niceStep(double span)
{
    if (span <= 0)
        return 1;
    // A span of 1200 gives raw 240 and power 100; 100 and 200 are too small, so the step is 500.
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0})
        if (raw <= f * power)
            return f * power;
    // Reached when raw lies above five powers: a span of 4000 gives raw 800 and the step 1000.
    return 10 * power;
}

void text(cairo_t* cr, const std::string& s, double x, double y, double anchor)
{
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // An anchor of 0 starts the text at x, 0.5 centres it and 1 ends it there; y is the baseline.
    cairo_move_to(cr, x - anchor * e.x_advance, y);
    cairo_show_text(cr, s.c_str());
}
} // namespace

std::string GermanAmount(double value)
{
    // Rounding comes before the sign is taken, so -0.4 becomes "0" and not "-0".
    const double r = std::round(orZero(value));
    const bool negative = r < 0;
    std::string digits = std::to_string(static_cast<long long>(std::fabs(r)));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i)
    {
        // A point goes in where the digits still to come are a multiple of three: in 1234567
        // before the second and the fifth digit, giving 1.234.567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += '.';
        out += digits[i];
    }
    return negative && r != 0 ? "-" + out : out;
}

YearChartLayout::YearChartLayout(const YearChart& chart, int width, int height) : m_Chart(chart)
{
    // Room for the amounts on the left, the years and the legend below.
    Left = std::max(40.0, width * 0.14);
    Right = width - 10.0;
    Top = 10.0;
    Bottom = height - std::max(36.0, height * 0.16);
    for (const YearSeries& s : chart.Series)
        for (double v : s.Values)
        {
            // Min and Max start at 0, so the axis includes zero even if all values lie on one side
            // of it. Bars need that, as they grow from the zero line.
            Min = std::min(Min, orZero(v));
            Max = std::max(Max, orZero(v));
        }
    Step = niceStep(Max - Min);
    // Both ends move outward to whole steps: values from -300 to 1200 give the step 500 and an
    // axis from -500 to 1500.
    Min = std::floor(Min / Step) * Step;
    Max = std::ceil(Max / Step) * Step;
    // Without any value other than 0 both ends are 0; one step of height keeps Y from dividing by
    // zero.
    if (Max <= Min)
        Max = Min + Step;
    // Without years the slot is 0; the loops over years then draw nothing, so no position is asked
    // for.
    m_Slot = chart.Years.empty() ? 0 : (Right - Left) / double(chart.Years.size());
}

double YearChartLayout::X(size_t year) const
{
    return Left + m_Slot * (double(year) + 0.5);
}

double YearChartLayout::BarWidth(size_t series) const
{
    // At least 1, so a chart without series does not divide by zero.
    const size_t n = std::max<size_t>(1, m_Chart.Series.size());
    // With two series in front of each other the widths are 0.8 and 0.6 of the slot, and they stay
    // above 0.4 however many there are. Side by side the series share the 0.8 equally.
    if (m_Chart.InFront)
        return m_Slot * 0.8 * (1.0 - 0.5 * double(series) / double(n));
    return m_Slot * 0.8 / double(n);
}

double YearChartLayout::BarLeft(size_t year, size_t series) const
{
    if (m_Chart.InFront)
        return X(year) - BarWidth(series) / 2;
    // A tenth of the slot stays free on each side, which separates the groups of neighbouring
    // years.
    return Left + m_Slot * (double(year) + 0.1) + BarWidth(series) * double(series);
}

double YearChartLayout::Y(double value) const
{
    // Pixel rows grow downwards, so Min lands on Bottom and Max on Top.
    return Bottom - (orZero(value) - Min) / (Max - Min) * (Bottom - Top);
}

std::vector<unsigned char> DrawYearChart(const YearChart& chart, int width, int height)
{
    std::vector<unsigned char> png;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // cairo never returns null here but a surface in an error state, which may be destroyed like
    // any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return png;
    }
    cairo_t* cr = cairo_create(surface);
    const YearChartLayout l(chart, width, height);
    const double font = std::max(8.0, height / 28.0);

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font);

    // Grid lines with their amounts, then the axes.
    cairo_set_line_width(cr, 1);
    // Adding the step again and again gathers rounding errors. Half a step of slack keeps the
    // topmost line without letting in another.
    for (double v = l.Min; v <= l.Max + l.Step / 2; v += l.Step)
    {
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        // A line one pixel wide covers exactly one row only when it runs through the middle of the
        // pixels, hence the half.
        cairo_move_to(cr, l.Left, std::round(l.Y(v)) + 0.5);
        cairo_line_to(cr, l.Right, std::round(l.Y(v)) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, GermanAmount(v), l.Left - 4, l.Y(v) + font / 3, 1.0);
    }

    const size_t years = chart.Years.size();
    for (size_t s = 0; s < chart.Series.size(); ++s)
    {
        const YearSeries& series = chart.Series[s];
        setRgb(cr, series.Colour);
        // A series may have fewer or more values than there are years; only pairs are drawn.
        const size_t n = std::min(years, series.Values.size());
        if (chart.Art == YearChart::Bars)
        {
            for (size_t i = 0; i < n; ++i)
            {
                const double y0 = l.Y(0), y1 = l.Y(series.Values[i]);
                // A negative amount puts y1 below y0, so the upper edge and the height are taken
                // without regard to direction.
                cairo_rectangle(cr, l.BarLeft(i, s), std::min(y0, y1), l.BarWidth(s), std::fabs(y1 - y0));
            }
            cairo_fill(cr);
        }
        else if (n > 0)
        {
            cairo_set_line_width(cr, std::max(2.0, height / 150.0));
            // The first point starts the path, the others extend it.
            for (size_t i = 0; i < n; ++i)
                (i == 0 ? cairo_move_to : cairo_line_to)(cr, l.X(i), l.Y(series.Values[i]));
            cairo_stroke(cr);
            for (size_t i = 0; i < n; ++i)
            {
                cairo_arc(cr, l.X(i), l.Y(series.Values[i]), std::max(3.0, height / 100.0), 0, 2 * M_PI);
                // Filled one by one because filling empties the path; otherwise cairo would link
                // each circle to the one before.
                cairo_fill(cr);
            }
        }
    }

    cairo_set_source_rgb(cr, 0, 0, 0);
    // Two pixels on whole coordinates, so the axes stay sharp.
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, std::round(l.Left), l.Top);
    cairo_line_to(cr, std::round(l.Left), std::round(l.Bottom));
    cairo_line_to(cr, l.Right, std::round(l.Bottom));
    cairo_stroke(cr);
    // With negative amounts the lower axis is not zero, so the zero line is drawn separately.
    if (l.Min < 0)
    {
        cairo_move_to(cr, l.Left, l.Y(0));
        cairo_line_to(cr, l.Right, l.Y(0));
        cairo_stroke(cr);
    }

    // Year labels, thinned out so that they do not run into each other.
    cairo_text_extents_t e;
    cairo_text_extents(cr, "20000", &e);
    const double slot = years ? (l.Right - l.Left) / double(years) : 1;
    // A text 40 pixels wide in slots of 12 gives 4, so every fourth year is labelled. The 1 used
    // as slot without years merely avoids a division by zero.
    const size_t every = std::max<size_t>(1, size_t(std::ceil(e.x_advance / slot)));
    for (size_t i = 0; i < years; i += every)
        text(cr, std::to_string(chart.Years[i]), l.X(i), l.Bottom + font * 1.2, 0.5);

    // Legend: a coloured square and the name of each series.
    double x = l.Left;
    const double y = height - font * 0.6;
    for (const YearSeries& series : chart.Series)
    {
        setRgb(cr, series.Colour);
        cairo_rectangle(cr, x, y - font * 0.8, font * 0.8, font * 0.8);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_text_extents(cr, series.Name.c_str(), &e);
        cairo_move_to(cr, x + font, y);
        cairo_show_text(cr, series.Name.c_str());
        // The name starts one font size after the square's left edge, which leaves another font
        // size before the next entry.
        x += font * 2 + e.x_advance;
    }

    cairo_surface_flush(surface);
    // cairo remembers the first error of a context, so one question at the end covers all the
    // drawing above. It has to come before the context is destroyed.
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
                    cairo_surface_write_to_png_stream(surface, appendBytes, &png) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    if (!ok)
        png.clear();
    return png;
}
