/*
 * Draws the tile plan from a fixed table and, separately, a page with a test picture. PrintTiles
 * walks the table: for each panel it opens a page, hands the tiles to DrawMeasure, writes the
 * notes and closes the page. TextY is the shared current line, which the tiles and notes move down
 * the page. TestPage changes the object's paper and font sizes and does not restore them, so a
 * tile plan printed from the same object belongs before it.
 */
#include "telemarketing/PosterPDF.h"

#include "core/Escape.h"
#include "platform/image/Image.h"

#include <vector>

namespace
{
// Tiles are drawn in table order. x counts from the left margin and y from the current line, where
// a negative y lies lower on the page.
struct Kachel
{
    int n;
    float x, y, w, h;
    float danach; // the current line moves down by this after the tile
};

// The pointers refer to string literals, so nothing here owns or frees them.
struct Seite
{
    const char* titel;
    std::vector<Kachel> kacheln;
    std::vector<const char*> hinweise;
};

// Shared by the two right-hand panels, which are both cut into six tiles numbered alike.
const std::vector<const char*> kRechts = {
    "1 zzgl. 20 mm Überlappung unten u. rechts",
    "2 zzgl. 20 mm Überlappung oben u. rechts",
    "3 zzgl. 20 mm Überlappung unten u. rechts u. links",
    "4 zzgl. 20 mm Überlappung oben u. unten u. rechts u. links",
    "5 zzgl. 20 mm Überlappung unten u. links",
    "6 zzgl. 20 mm Überlappung oben u. links",
};

const std::vector<Seite>& seiten()
{
    // Built on the first call rather than at start-up, because it copies kRechts, which must be
    // constructed by then.
    static const std::vector<Seite> all = {
        {"Innen links",
         {{1, 0, 0, 220, 129, 150}, {2, 85, 0, 135, 74.5f, 100}},
         {"1 zzgl. 20 mm Überlappung unten", "2 zzgl. 20 mm Überlappung oben"}},
        {"Innen mitte",
         {{1, 0, 0, 224.5f, 129, 0}, {2, 230, 0, 224.5f, 129, 150}, {3, 0, 0, 184.5f, 74.5f, 100}},
         {"1 zzgl. 20 mm Überlappung unten u. rechts", "2 zzgl. 20 mm Überlappung unten u. links",
          "3 zzgl. 20 mm Überlappung oben"}},
        {"Innen rechts",
         {{1, 0, 0, 41, 129, 0},
          {2, 31, -150, 10, 74.5f, 0},
          {3, 100, 0, 67.5f, 15.8f, 0},
          {4, 100, -40, 67.5f, 190, 0},
          {5, 200, 0, 108.9f, 129, 0},
          {6, 200, -150, 19, 74.5f, 250}},
         kRechts},
        {"Aussen links",
         {{1, 0, 0, 211.5f, 123, 150}, {2, 0, 0, 211.5f, 82, 120}},
         {"1 zzgl. 20 mm Überlappung unten", "2 zzgl. 20 mm Überlappung oben"}},
        {"Aussen vorne",
         {{1, 0, 0, 441.5f, 73, 100}, {2, 0, 0, 441.5f, 73, 100}, {3, 0, 0, 441.5f, 51.3f, 120}},
         {"1 nicht drucken! (zzgl. 20 mm Überlappung unten u. oben u. links u. rechts)",
          "2 nicht drucken! (zzgl. 20 mm Überlappung unten u. oben u. links u. rechts)",
          "3 zzgl. 20 mm Überlappung unten"}},
        {"Aussen rechts",
         {{1, 0, 0, 103, 150, 0},
          {2, 0, -170, 103, 55.5f, 0},
          {3, 140, 0, 71.7f, 5, 0},
          {4, 140, -30, 71.7f, 194.5f, 0},
          {5, 250, 0, 36, 150, 0},
          {6, 250, -170, 36, 55.5f, 250}},
         kRechts},
        {"Aussen hinten",
         {{1, 0, 0, 441.5f, 123, 150}, {2, 0, 0, 441.5f, 82, 120}},
         {"1 nicht drucken! (zzgl. 20 mm Überlappung unten)", "2 nicht drucken! (zzgl. 20 mm Überlappung oben)"}},
    };
    return all;
}

// The PDF kit reads no TIFF itself; the picture layer decodes it into RGB rows.
bool decodeRaster(const std::vector<unsigned char>& bytes, unsigned& width, unsigned& height,
                  std::vector<unsigned char>& rgb)
{
    CImage image;
    // On failure the output parameters stay untouched.
    if (!image.LoadFromMemory(bytes.data(), bytes.size()) || !image.IsValid())
        return false;
    width = unsigned(image.Width());
    height = unsigned(image.Height());
    rgb.clear();
    // The cast comes first so that the product is computed in size_t: 40000 x 40000 x 3 is 4.8
    // billion and would wrap in 32 bits.
    rgb.reserve(size_t(width) * height * 3);
    // Rows run from y = 0 on without padding, three bytes a pixel, so a 2 x 2 picture gives 12
    // bytes.
    for (int y = 0; y < int(height); ++y)
        for (int x = 0; x < int(width); ++x)
        {
            const COLORREF c = image.GetPixel(x, y);
            rgb.push_back(GetRValue(c));
            rgb.push_back(GetGValue(c));
            rgb.push_back(GetBValue(c));
        }
    return true;
}
} // namespace

void CPosterPDF::DrawMeasure(int n, float x, float y, float w, float h)
{
    PDFlib& p = *PdfObjekt;
    p.setlinewidth(0.5f);
    // White fills the box; the switch to black below is needed or the labels would be white on
    // white.
    p.setcolor("fill", "rgb", 1, 1, 1, 0);
    p.moveto(x, y);
    p.lineto(x + w, y);
    // PDF coordinates grow upwards, so the lower edge is y - h.
    p.lineto(x + w, y - h);
    p.lineto(x, y - h);
    p.closepath_fill_stroke();
    p.setcolor("fill", "rgb", 0, 0, 0, 0);
    p.setfont(FontNormal, Schriftgroesse - 2);
    p.fit_textline(Format("%d", n), x + 5, y - 10, "position {0 0}");
    p.setfont(FontNormal, Schriftgroesse - 4);
    // Table sizes count 10 mm a unit: a width of 74.5 prints as "745 mm". The width is centred
    // above the tile, the height stands to its right.
    p.fit_textline(Format("%.0f mm", w * 10), x + w / 2, y + 5, "position {50 0}");
    p.fit_textline(Format("%.0f mm", h * 10), x + w + 5, y - h / 2, "position {0 50}");
}

void CPosterPDF::PrintTiles()
{
    for (const Seite& seite : seiten())
    {
        PdfPageHeader();
        // Set anew for each page, since the previous panel left it at its last note.
        TextY = 740;
        PdfObjekt->setfont(FontNormal, Schriftgroesse + 4);
        PdfObjekt->fit_textline(seite.titel, LinkerRand, 740, "position {0 0}");
        nl(2);
        for (const Kachel& k : seite.kacheln)
        {
            DrawMeasure(k.n, LinkerRand + k.x, TextY + k.y, k.w, k.h);
            // A step of 0 keeps the next tile on the same line. In "Innen mitte" tile 2 therefore
            // stands beside tile 1, then moves the line by 150; as both are 129 high, tile 3
            // starts 21 below them.
            TextY -= k.danach;
        }
        PdfObjekt->setfont(FontNormal, Schriftgroesse - 2);
        for (size_t i = 0; i < seite.hinweise.size(); ++i)
        {
            // The first note uses the line the last tile's step left; only the later ones advance.
            if (i)
                nl(1);
            PdfObjekt->fit_textline(seite.hinweise[i], LinkerRand, TextY, "position {0 0}");
        }
        PdfPageFooter("");
    }
}

std::string CPosterPDF::TestPicturePath()
{
    return GetMainDirPath() + "/pictures/PosterTest.tif";
}

void CPosterPDF::TestPage()
{
    Papierbreite = 5670;
    Papierhoehe = 3600;
    Schriftgroesse = 700;
    PdfPageHeader();
    TextY = 3000;
    // Must be registered before load_image, which needs it to read the TIFF.
    PDFlib::SetRasterDecoder(decodeRaster);
    const int image = PdfObjekt->load_image("tiff", TestPicturePath(), "");
    // If the picture cannot be loaded, the page is still finished, just without it.
    if (image != -1)
    {
        // The reference point is the middle of the page's lower edge, x = 2835; "50 0" puts the
        // middle of the picture's lower edge there.
        PdfObjekt->fit_image(image, Papierbreite / 2, 0, "scale 4 position {50 0}");
        PdfObjekt->close_image(image);
    }
    PdfPageFooter("");
}
