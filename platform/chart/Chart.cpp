/*
 * Turns a list of labelled values into a tilted, three-dimensional looking pie and encodes it as
 * PNG in memory. DrawToMemory first converts the values to sectors with angles and pull-out
 * offsets, then paints in layers: side walls, tops, labels. The encoder appends its bytes to
 * m_Kept, and the returned block merely points into that buffer, so it is valid until the next
 * drawing, ReleaseChart or the end of the chart. Only the first series is drawn.
 */
#include "platform/chart/Chart.h"

#include <cairo.h>

#include <algorithm>

#include <cmath>
#include <numbers>
#include <sstream>

namespace
{
struct Colour
{
    double r, g, b;
};

// The factor darkens all three channels alike: 0xFF0000 with 0.7 gives (0.7, 0, 0), the shade of
// the wall under a red top.
Colour fromRgb(int rgb, double factor = 1.0)
{
    return {((rgb >> 16) & 0xFF) / 255.0 * factor, ((rgb >> 8) & 0xFF) / 255.0 * factor,
            (rgb & 0xFF) / 255.0 * factor};
}

void setColour(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    // cairo delivers the PNG in pieces, so each call adds to the end of the vector passed as
    // closure.
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Angles in the picture: 0 at twelve o'clock, clockwise, in radians.
double toCairo(double angle)
{
    // cairo's zero points to the right and its angles grow clockwise on a surface whose y runs
    // down, so a quarter turn back is all that is needed.
    return angle - std::numbers::pi / 2;
}

struct Sector
{
    double from, to;
    // In pixels, with y running down.
    double dx, dy; // explode offset
    int colour;
    std::string label;
};

// One sector's top (an elliptic wedge) drawn in unit-circle space scaled to the ellipse.
void wedgePath(cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to)
{
    // Points are transformed as they enter the path. Restoring the matrix afterwards therefore
    // keeps the ellipse and leaves the caller's coordinates unscaled.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 1, toCairo(from), toCairo(to));
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The visible front wall of a sector: the part of its rim between 3 and 9 o'clock below.
void sideWall(cairo_t* cr, const Sector& s, double cx, double cy, double rx, double ry, int depth)
{
    const double pi = std::numbers::pi;
    // Only the lower half of the rim shows a wall. A sector from 0 to pi is cut to pi/2 to pi; one
    // that ends before pi/2 has nothing left and is skipped.
    double from = std::max(s.from, pi / 2), to = std::min(s.to, 3 * pi / 2);
    if (to <= from)
        return;
    cairo_save(cr);
    cairo_translate(cr, cx + s.dx, cy + s.dy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, toCairo(from), toCairo(to));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, cx + s.dx, cy + s.dy + depth);
    cairo_scale(cr, rx, ry);
    // Runs back along the lower rim. cairo joins the end of the upper arc to this start with a
    // straight line, and closing the path adds the other upright edge.
    cairo_arc_negative(cr, 0, 0, 1, toCairo(to), toCairo(from));
    cairo_restore(cr);
    cairo_close_path(cr);
    setColour(cr, fromRgb(s.colour, 0.7));
    cairo_fill(cr);
}

void drawLabel(cairo_t* cr, const Sector& s, double cx, double cy, double rx, double ry)
{
    double mid = (s.from + s.to) / 2;
    double ux = std::sin(mid), uy = -std::cos(mid);
    double ex = cx + s.dx + rx * ux, ey = cy + s.dy + ry * uy;
    double lx = cx + s.dx + (rx + CChartPie::kLabelGap) * ux;
    // Labels in the lower half move down by the wall's depth as well, or they would come too close
    // to it. At mid = pi, with no pull-out, ly is cy + ry + 25 + 15.
    double ly = cy + s.dy + (ry + CChartPie::kLabelGap) * uy + (uy > 0 ? CChartPie::kDepth : 0);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, ex, ey + (uy > 0 ? CChartPie::kDepth / 2.0 : 0));
    cairo_line_to(cr, lx, ly);
    cairo_stroke(cr);

    std::vector<std::string> lines;
    std::stringstream in(s.label);
    // An empty label yields no lines, which leaves just the pointer line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double total = fe.height * lines.size();
    // Text is placed by its baseline, hence the ascent; the block as a whole is centred on ly.
    double top = ly - total / 2 + fe.ascent;
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        cairo_text_extents_t te;
        cairo_text_extents(cr, lines[i].c_str(), &te);
        // On the right the text starts 3 pixels beyond the line's end; on the left its own width
        // is taken off so that it ends 3 pixels before.
        double x = ux >= 0 ? lx + 3 : lx - 3 - te.x_advance;
        cairo_move_to(cr, x, top + i * fe.height);
        cairo_show_text(cr, lines[i].c_str());
    }
}
} // namespace

void CChart::AddValue(CChartValue value, int series)
{
    (series == 2 ? m_Series2 : m_Series1).push_back(std::move(value));
}

void CChart::Clear()
{
    // The rendered picture in m_Kept is left alone, so a block handed out earlier survives this.
    m_Series1.clear();
    m_Series2.clear();
}

int CChartPie::ExplodeOffset(int sector, int explode)
{
    if (sector == 0)
        return explode >= 1 ? 30 : 0;
    if (sector >= 1 && sector <= 3)
        return explode >= sector + 1 ? 15 : 0;
    return 0;
}

MemBlock CChartPie::DrawToMemory(int explode, int width, int height)
{
    // Comes before the size check, so even a refused size invalidates the block of the previous
    // drawing.
    ReleaseChart();
    if (width <= 0 || height <= 0)
        return {};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Whole-number divisions: 470 x 400 gives the centre 235, 200 and the radii 100 and 60. The
    // radius follows the height alone.
    const double cx = width / 2, cy = height / 2;
    const double rx = height / 4, ry = rx * kTilt;
    double sum = 0;
    for (const auto& v : m_Series1)
        if (v.m_Value > 0)
            sum += v.m_Value;

    std::vector<Sector> sectors;
    double angle = 0;
    for (size_t i = 0; i < m_Series1.size(); ++i)
    {
        const auto& v = m_Series1[i];
        // Zero and negative values get no share and are not drawn, but they still use up their
        // index for ExplodeOffset. With no positive value at all the division is avoided and the
        // picture stays white.
        double share = sum > 0 && v.m_Value > 0 ? v.m_Value / sum : 0;
        Sector s{angle, angle + share * 2 * std::numbers::pi, 0, 0, v.m_Colour, v.m_Label};
        angle = s.to;
        double mid = (s.from + s.to) / 2;
        int off = ExplodeOffset(static_cast<int>(i), explode);
        s.dx = off * std::sin(mid);
        // Scaled like the ellipse, so the sector moves along the tilted plane.
        s.dy = -off * std::cos(mid) * kTilt;
        if (share > 0)
            sectors.push_back(s);
    }

    // Walls first, back to front by how low their middle lies, then the tops over them.
    std::vector<const Sector*> order;
    // Points into sectors, which must not grow from here on.
    for (const auto& s : sectors)
        order.push_back(&s);
    std::sort(order.begin(), order.end(), [](const Sector* a, const Sector* b) {
        // The key is the height of the sector's middle on screen, -1 at the back and 1 at the
        // front. A middle at 2*pi/3 (0.5) is painted before one at pi (1), whose wall may cover
        // it.
        return -std::cos((a->from + a->to) / 2) < -std::cos((b->from + b->to) / 2);
    });
    for (const Sector* s : order)
        sideWall(cr, *s, cx, cy, rx, ry, kDepth);
    for (const auto& s : sectors)
    {
        wedgePath(cr, cx + s.dx, cy + s.dy, rx, ry, s.from, s.to);
        setColour(cr, fromRgb(s.colour));
        cairo_fill(cr);
    }

    // The sans face of Arial's metrics, bold, 8 points.
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // Points to pixels at 96 per inch: 8 become about 10.7.
    cairo_set_font_size(cr, 8 * 96.0 / 72.0);
    for (const auto& s : sectors)
        drawLabel(cr, s, cx, cy, rx, ry);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // Failure to create the surface shows up here too: cairo keeps the error in the surface, and
    // drawing on it does nothing.
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &m_Kept);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        // Drops the part of a PNG that may already have been written.
        m_Kept.clear();
        return {};
    }
    return {static_cast<int>(m_Kept.size()), reinterpret_cast<const char*>(m_Kept.data())};
}

void CChartPie::ReleaseChart()
{
    m_Kept.clear();
    // Clearing alone would keep the capacity; this asks for the memory to be given back.
    m_Kept.shrink_to_fit();
}
