#include "platform/afx/Toolkit.h"
#include "platform/image/Image.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/mstream.h>

#include <string>

namespace
{
// A small picture as the toolkit writes it in the given format.
std::string encoded(wxBitmapType type, int w = 37, int h = 23)
{
    kvafx::EnsureImageHandlers();
    // The toolkit adds its BMP decoder only when a program starts the toolkit; this one doesn't.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
        wxImage::AddHandler(new wxBMPHandler);
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 200, 120, 40);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type)) << "type " << type;
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// The toolkit writes no GIF without a palette of its own: one pixel, written by hand.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                       "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b",
                       35);

void putLe(std::string& s, size_t at, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        s[at + i] = char((v >> (8 * i)) & 0xff);
}
void putBe(std::string& s, size_t at, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        s[at + i] = char((v >> (8 * (n - 1 - i))) & 0xff);
}
} // namespace

TEST(ImageSizeLimit, PicturesOfEveryReadFormatStillLoad)
{
    const struct
    {
        const char* name;
        std::string bytes;
        int w, h;
    } formats[] = {
        {"PNG", encoded(wxBITMAP_TYPE_PNG), 37, 23},   {"JPEG", encoded(wxBITMAP_TYPE_JPEG), 37, 23},
        {"BMP", encoded(wxBITMAP_TYPE_BMP), 37, 23},   {"TIFF", encoded(wxBITMAP_TYPE_TIFF), 37, 23},
        {"PCX", encoded(wxBITMAP_TYPE_PCX), 37, 23},   {"PNM", encoded(wxBITMAP_TYPE_PNM), 37, 23},
        {"ICO", encoded(wxBITMAP_TYPE_ICO), 37, 23},   {"CUR", encoded(wxBITMAP_TYPE_CUR), 37, 23},
        {"XPM", encoded(wxBITMAP_TYPE_XPM), 37, 23},   {"TGA", encoded(wxBITMAP_TYPE_TGA), 37, 23},
        {"GIF", kGif, 1, 1},
    };
    for (const auto& f : formats)
    {
        CImage image;
        ASSERT_TRUE(image.LoadFromMemory(f.bytes.data(), f.bytes.size())) << f.name;
        EXPECT_EQ(image.Width(), f.w) << f.name;
        EXPECT_EQ(image.Height(), f.h) << f.name;
        EXPECT_EQ(image.Refusal(), "") << f.name;
    }
}

// A header may declare any size: the picture is refused before the decoder allocates for it.
TEST(ImageSizeLimit, APictureDeclaringMoreThanAnyPhotoIsRefusedUndecoded)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } bombs[] = {
        {"PNG", [] {
             std::string s = encoded(wxBITMAP_TYPE_PNG);
             putBe(s, 16, 20000, 4);
             putBe(s, 20, 20000, 4);
             return s;
         }()},
        {"truncated JPEG", [] {
             std::string s = encoded(wxBITMAP_TYPE_JPEG);
             const size_t sof = s.find("\xff\xc0");
             putBe(s, sof + 5, 20000, 2);
             putBe(s, sof + 7, 20000, 2);
             return s.substr(0, s.find("\xff\xda") + 20);
         }()},
        {"BMP", [] {
             std::string s = encoded(wxBITMAP_TYPE_BMP);
             putLe(s, 18, 20000, 4);
             putLe(s, 22, 20000, 4);
             return s;
         }()},
        {"GIF frame", [] {
             std::string s = kGif;
             const size_t frame = s.find('\x2c', 13);
             putLe(s, frame + 5, 20000, 2);
             putLe(s, frame + 7, 20000, 2);
             return s;
         }()},
        {"TGA", [] {
             std::string s = encoded(wxBITMAP_TYPE_TGA);
             putLe(s, 12, 20000, 2);
             putLe(s, 14, 20000, 2);
             return s;
         }()},
        {"PNM", std::string("P6\n# a comment\n20000 20000\n255\n") + std::string(30, '\0')},
    };
    for (const auto& bomb : bombs)
    {
        CImage image;
        EXPECT_FALSE(image.LoadFromMemory(bomb.bytes.data(), bomb.bytes.size())) << bomb.name;
        EXPECT_FALSE(image.IsValid()) << bomb.name;
        EXPECT_EQ(image.Refusal(), "Das Bild ist mit 20000 × 20000 Bildpunkten zu groß: gelesen werden Bilder mit "
                                   "höchstens 200 Millionen Bildpunkten.")
            << bomb.name;
    }
}

TEST(ImageSizeLimit, APhotoOfAHundredMegapixelsIsNotRefusedByItsHeader)
{
    // The header alone is judged: the size of a large camera's photo passes, the missing
    // picture data then fails to decode as any damaged file does.
    std::string s = encoded(wxBITMAP_TYPE_PNG);
    putBe(s, 16, 11648, 4);
    putBe(s, 20, 8736, 4);
    CImage image;
    image.LoadFromMemory(s.data(), s.size());
    EXPECT_EQ(image.Refusal(), "");
}
