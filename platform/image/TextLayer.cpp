#include "platform/image/TextLayer.h"

#include "platform/image/Image.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

bool CTextLayer::Render(const std::string& text, const CTextLayerFace& face, int size, COLORREF color,
                        bool antialias, bool bold, bool italic)
{
    m_width = m_height = 0;
    m_coverage.clear();
    m_color = color;
    if (text.empty() || size <= 0)
        return false;

    auto setFont = [&](cairo_t* cr) {
        cairo_select_font_face(cr, face.family.c_str(),
                               italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                               face.heavy || bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, size);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
    };

    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* measure = cairo_create(probe);
    setFont(measure);
    cairo_text_extents_t textExtents;
    cairo_font_extents_t fontExtents;
    cairo_text_extents(measure, text.c_str(), &textExtents);
    cairo_font_extents(measure, &fontExtents);
    cairo_destroy(measure);
    cairo_surface_destroy(probe);

    const int width = std::max(1, int(std::ceil(std::max(textExtents.x_advance, textExtents.width))));
    const int height = std::max(1, int(std::ceil(fontExtents.ascent + fontExtents.descent)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    setFont(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_move_to(cr, 0, fontExtents.ascent);
    cairo_show_text(cr, text.c_str());
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    m_coverage.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy(data + size_t(y) * size_t(stride), data + size_t(y) * size_t(stride) + size_t(width),
                  m_coverage.begin() + ptrdiff_t(size_t(y) * size_t(width)));
    cairo_surface_destroy(surface);
    m_width = width;
    m_height = height;
    return true;
}

void BlendTextLayer(CImage& image, const CTextLayer& layer, int x, int y, int opacityPercent)
{
    if (!image.IsValid() || opacityPercent <= 0)
        return;
    const double opacity = std::min(opacityPercent, 100) / 100.0;
    const COLORREF color = layer.Color();
    const double tr = GetRValue(color), tg = GetGValue(color), tb = GetBValue(color);
    for (int ly = 0; ly < layer.Height(); ++ly)
    {
        const int py = y + ly;
        if (py < 0 || py >= image.Height())
            continue;
        for (int lx = 0; lx < layer.Width(); ++lx)
        {
            const int px = x + lx;
            const uint8_t coverage = layer.Coverage(lx, ly);
            if (px < 0 || px >= image.Width() || !coverage)
                continue;
            const double a = coverage / 255.0 * opacity;
            const COLORREF under = image.GetPixel(px, py);
            auto mix = [a](double top, double bottom) {
                return int(std::lround(top * a + bottom * (1 - a)));
            };
            image.SetPixel(
                px, py, RGB(mix(tr, GetRValue(under)), mix(tg, GetGValue(under)), mix(tb, GetBValue(under))));
        }
    }
}
