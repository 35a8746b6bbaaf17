/*
 * Decodes a PNG held in memory into a cairo image surface and hands out single pixels. The
 * constructors all lead to the one that takes a pointer and a length; it lets cairo pull the bytes
 * through readPngBytes, with PngReader keeping the place between calls. A failed decode does not
 * throw, so ok() has to be asked before any pixel is read.
 */
#pragma once
// A PNG picture read back with cairo, for tests that look at the pixels of a drawn chart.
#include "platform/chart/Chart.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvtest
{
struct PngReader
{
    const char* data;
    size_t left;
};

inline cairo_status_t readPngBytes(void* closure, unsigned char* out, unsigned int length)
{
    auto* r = static_cast<PngReader*>(closure);
    if (length > r->left)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data, length);
    r->data += length;
    r->left -= length;
    return CAIRO_STATUS_SUCCESS;
}

class Picture
{
  public:
    explicit Picture(MemBlock block) : Picture(block.data, static_cast<size_t>(block.len)) {}
    explicit Picture(const std::vector<unsigned char>& png)
        : Picture(reinterpret_cast<const char*>(png.data()), png.size())
    {
    }
    Picture(const char* data, size_t len)
    {
        PngReader r{data, len};
        m_surface = cairo_image_surface_create_from_png_stream(readPngBytes, &r);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() { cairo_surface_destroy(m_surface); }
    bool ok() const { return cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(m_surface); }
    int height() const { return cairo_image_surface_get_height(m_surface); }
    // The stride may be longer than 4 * width, so rows are found by it. The mask drops the top
    // byte: 0xFFCC2222 becomes 0xCC2222. The caller keeps x and y inside the picture.
    int rgb(int x, int y) const
    {
        const unsigned char* row =
            cairo_image_surface_get_data(m_surface) + y * cairo_image_surface_get_stride(m_surface);
        uint32_t px;
        std::memcpy(&px, row + 4 * x, 4);
        return static_cast<int>(px & 0xFFFFFF);
    }
    // The window is clipped to the picture and leaves out its far edge: x = 10 with radius 2 looks
    // at columns 8 to 11.
    bool hasDarkPixelNear(int x, int y, int radius) const
    {
        for (int yy = std::max(0, y - radius); yy < std::min(height(), y + radius); ++yy)
            for (int xx = std::max(0, x - radius); xx < std::min(width(), x + radius); ++xx)
            {
                int c = rgb(xx, yy);
                if (((c >> 16) & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60)
                    return true;
            }
        return false;
    }

  private:
    cairo_surface_t* m_surface;
};
} // namespace kvtest
