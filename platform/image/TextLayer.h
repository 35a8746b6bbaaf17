#pragma once
// A line of text rendered on its own and blended into a picture with an opacity, as an
// ownership notice is burnt into shop pictures. The layer holds the glyphs' coverage; its
// colour is fully opaque where the glyphs are.

#include "platform/afxbase/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CImage;

// A font face by its family; heavy picks the face's bold cut (some faces exist only heavy).
struct CTextLayerFace
{
    std::string family;
    bool heavy = false;
};

class CTextLayer
{
  public:
    // Renders the text at the size in pixels; false when nothing could be drawn.
    bool Render(const std::string& text, const CTextLayerFace& face, int size, COLORREF color,
                bool antialias = true, bool bold = false, bool italic = false);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF Color() const { return m_color; }
    // Coverage 0 to 255 of a pixel of the layer.
    uint8_t Coverage(int x, int y) const { return m_coverage[size_t(y) * size_t(m_width) + size_t(x)]; }

  private:
    int m_width = 0;
    int m_height = 0;
    COLORREF m_color = 0;
    std::vector<uint8_t> m_coverage;
};

// Blends the whole layer into the picture with its top left corner at (x, y), at the opacity
// in percent; what lies outside the picture is left out.
void BlendTextLayer(CImage& image, const CTextLayer& layer, int x, int y, int opacityPercent);
