#include "platform/image/Image.h"
#include "platform/afx/Toolkit.h"
#include "platform/image/PictureSize.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace
{
// Dots per inch. A file that gives only an aspect ratio (JPEG density unit 0, often "1x1")
// has no resolution: taken as one dot per inch it would come out at 96 times its size.
int resolution(const wxImage& image, const char* option)
{
    if (!image.IsOk() || !image.HasOption(option))
        return 96;
    const int unit = image.GetOptionInt(wxIMAGE_OPTION_RESOLUTIONUNIT);
    if (unit != wxIMAGE_RESOLUTION_INCHES && unit != wxIMAGE_RESOLUTION_CM)
        return 96;
    int r = image.GetOptionInt(option);
    if (unit == wxIMAGE_RESOLUTION_CM)
        r = int(r * 2.54 + 0.5);
    return r > 0 ? r : 96;
}

// No photo a firm keeps comes near this (a 200-megapixel camera's picture, about 600 MB once
// decoded); a small file declaring more is a bomb.
constexpr uint64_t kMaxPixels = 200'000'000;

// The decoder that would read the stream, as the toolkit itself chooses it.
wxBitmapType detectType(wxInputStream& in)
{
    for (auto node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
    {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        if (handler->CanRead(in))
            return handler->GetType();
    }
    return wxBITMAP_TYPE_INVALID;
}
} // namespace

// The declared size is read before anything is decoded: decoders allocate what a header
// says before they read a pixel.
bool CImage::decode(wxInputStream& in, int requested)
{
    auto type = static_cast<wxBitmapType>(requested);
    *m_image = wxImage();
    m_refusal.clear();
    if (!in.IsOk())
        return false;
    if (type == wxBITMAP_TYPE_ANY)
        type = detectType(in);
    const auto size = ReadDeclaredSize(in, type);
    if (!size)
        return false;
    if (size->pixels > kMaxPixels)
    {
        m_refusal = "Das Bild ist mit " + std::to_string(size->width) + " × " + std::to_string(size->height) +
                    " Bildpunkten zu groß: gelesen werden Bilder mit höchstens " +
                    std::to_string(kMaxPixels / 1000000) + " Millionen Bildpunkten.";
        return false;
    }
    wxImage image;
    if (!image.LoadFile(in, type) || !image.IsOk())
        return false;
    *m_image = image;
    return true;
}

CImage::CImage() : m_image(std::make_unique<wxImage>()) {}
CImage::~CImage() = default;
CImage::CImage(const CImage& other) : m_image(std::make_unique<wxImage>(other.m_image->Copy())) {}
CImage& CImage::operator=(const CImage& other)
{
    if (this != &other)
        *m_image = other.m_image->Copy();
    return *this;
}

bool CImage::Load(const CString& path)
{
    kvafx::EnsureImageHandlers();
    // An unreadable picture is an answer (false), not a message for the user.
    wxLogNull quiet;
    wxFileInputStream in(kvafx::ToWx(path));
    return decode(in, wxBITMAP_TYPE_ANY);
}

bool CImage::LoadByExtension(const CString& path)
{
    static const struct
    {
        const char* extension;
        wxBitmapType type;
    } kDecoders[] = {
        {"jpg", wxBITMAP_TYPE_JPEG}, {"jpeg", wxBITMAP_TYPE_JPEG}, {"gif", wxBITMAP_TYPE_GIF},
        {"png", wxBITMAP_TYPE_PNG},  {"bmp", wxBITMAP_TYPE_BMP},   {"pcx", wxBITMAP_TYPE_PCX},
        {"tif", wxBITMAP_TYPE_TIFF}, {"tiff", wxBITMAP_TYPE_TIFF}, {"tga", wxBITMAP_TYPE_TGA},
        {"ico", wxBITMAP_TYPE_ICO},  {"xpm", wxBITMAP_TYPE_XPM},
    };
    *m_image = wxImage();
    m_refusal.clear();
    const std::string text = path.str();
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || text.find('/', dot) != std::string::npos)
        return false;
    std::string extension = text.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const auto& decoder : kDecoders)
    {
        if (extension != decoder.extension)
            continue;
        kvafx::EnsureImageHandlers();
        wxLogNull quiet;
        wxFileInputStream in(kvafx::ToWx(path));
        return decode(in, decoder.type);
    }
    return false;
}

bool CImage::LoadFromMemory(const void* bytes, size_t length)
{
    kvafx::EnsureImageHandlers();
    wxLogNull quiet;
    *m_image = wxImage();
    m_refusal.clear();
    if (!bytes || length == 0)
        return false;
    wxMemoryInputStream in(bytes, length);
    return decode(in, wxBITMAP_TYPE_ANY);
}

bool CImage::Save(const CString& path) const
{
    kvafx::EnsureImageHandlers();
    wxLogNull quiet;
    return m_image->IsOk() && m_image->SaveFile(kvafx::ToWx(path));
}

std::string CImage::EncodeJpeg() const
{
    if (!m_image->IsOk())
        return {};
    kvafx::EnsureImageHandlers();
    wxLogNull quiet;
    wxImage image = *m_image;
    // JPEG knows no transparency: it would be dropped anyway.
    if (image.HasAlpha())
        image.ClearAlpha();
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_JPEG))
        return {};
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

void CImage::Create(int width, int height, COLORREF fill)
{
    *m_image = wxImage(width, height);
    m_image->SetRGB(wxRect(0, 0, width, height), GetRValue(fill), GetGValue(fill), GetBValue(fill));
}

void CImage::Destroy()
{
    *m_image = wxImage();
}

bool CImage::IsValid() const
{
    return m_image->IsOk();
}

int CImage::Width() const
{
    return m_image->IsOk() ? m_image->GetWidth() : 0;
}

int CImage::Height() const
{
    return m_image->IsOk() ? m_image->GetHeight() : 0;
}

int CImage::ResolutionX() const
{
    return resolution(*m_image, wxIMAGE_OPTION_RESOLUTIONX);
}

int CImage::ResolutionY() const
{
    return resolution(*m_image, wxIMAGE_OPTION_RESOLUTIONY);
}

int CImage::BitsPerPixel() const
{
    if (!m_image->IsOk())
        return 0;
    return m_image->HasAlpha() ? 32 : 24;
}

void CImage::ConvertTo32Bits()
{
    if (m_image->IsOk() && !m_image->HasAlpha())
        m_image->InitAlpha();
}

void CImage::ConvertTo24Bits()
{
    if (m_image->IsOk() && m_image->HasAlpha())
        m_image->ClearAlpha();
}

void CImage::Resize(int width, int height)
{
    if (!m_image->IsOk() || width <= 0 || height <= 0)
        return;
    const auto quality = BitsPerPixel() >= 24 ? wxIMAGE_QUALITY_HIGH : wxIMAGE_QUALITY_NORMAL;
    m_image->Rescale(width, height, quality);
}

void CImage::RotateQuarter(bool clockwise)
{
    if (m_image->IsOk())
        *m_image = m_image->Rotate90(clockwise);
}

COLORREF CImage::GetPixel(int x, int y) const
{
    if (!m_image->IsOk() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    return RGB(m_image->GetRed(x, y), m_image->GetGreen(x, y), m_image->GetBlue(x, y));
}

void CImage::SetPixel(int x, int y, COLORREF c)
{
    if (m_image->IsOk() && x >= 0 && y >= 0 && x < Width() && y < Height())
        m_image->SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
}

void CImage::Draw(CDC* dc, int x, int y, int width, int height) const
{
    if (!dc || !dc->GetWx() || !m_image->IsOk() || width <= 0 || height <= 0)
        return;
    wxImage scaled = (width == Width() && height == Height())
                         ? *m_image
                         : m_image->Scale(width, height, wxIMAGE_QUALITY_HIGH);
    if (scaled.IsOk())
        dc->GetWx()->DrawBitmap(wxBitmap(scaled), x, y, true);
}

void CImage::DrawProportional(CDC* dc, const RECT& rect) const
{
    const int boxWidth = rect.right - rect.left, boxHeight = rect.bottom - rect.top;
    if (!m_image->IsOk() || boxWidth <= 0 || boxHeight <= 0)
        return;
    int width = Width(), height = Height();
    if (width > boxWidth || height > boxHeight)
    {
        const double f = std::min(double(boxWidth) / width, double(boxHeight) / height);
        width = std::max(1, int(width * f));
        height = std::max(1, int(height * f));
    }
    Draw(dc, rect.left + (boxWidth - width) / 2, rect.top + (boxHeight - height) / 2, width, height);
}

const wxImage& CImage::GetWx() const
{
    return *m_image;
}
