#include "platform/image/PictureSize.h"

#include <wx/stream.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Reads bytes at offsets from where the stream stood when it was handed over.
class Reader
{
  public:
    explicit Reader(wxInputStream& in) : m_in(in), m_start(in.TellI()) {}
    ~Reader() { m_in.SeekI(m_start); }

    bool Bytes(uint64_t at, void* out, size_t n)
    {
        if (m_start == wxInvalidOffset || m_in.SeekI(m_start + wxFileOffset(at)) == wxInvalidOffset)
            return false;
        m_in.Read(out, n);
        return m_in.LastRead() == n;
    }
    std::string Text(uint64_t at, size_t n)
    {
        std::string s(n, '\0');
        if (m_in.SeekI(m_start + wxFileOffset(at)) == wxInvalidOffset)
            return {};
        m_in.Read(s.data(), n);
        s.resize(m_in.LastRead());
        return s;
    }
    bool Tag(uint64_t at, const char* tag) { return Text(at, std::strlen(tag)) == tag; }
    // Little- and big-endian unsigned numbers of 1, 2, 4 or 8 bytes.
    std::optional<uint64_t> Le(uint64_t at, int n) { return number(at, n, false); }
    std::optional<uint64_t> Be(uint64_t at, int n) { return number(at, n, true); }

  private:
    std::optional<uint64_t> number(uint64_t at, int n, bool bigEndian)
    {
        unsigned char b[8];
        if (!Bytes(at, b, size_t(n)))
            return std::nullopt;
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= uint64_t(b[bigEndian ? i : n - 1 - i]) << (8 * (n - 1 - i));
        return v;
    }

    wxInputStream& m_in;
    wxFileOffset m_start;
};

using Size = std::optional<DeclaredPictureSize>;

Size one(uint64_t width, uint64_t height)
{
    return DeclaredPictureSize{width, height, width * height};
}

// The larger of two pictures, and what both cost together.
void addFrame(DeclaredPictureSize& all, const DeclaredPictureSize& frame)
{
    if (frame.width * frame.height > all.width * all.height)
    {
        all.width = frame.width;
        all.height = frame.height;
    }
    all.pixels += frame.pixels;
}

int32_t asSigned(uint64_t v)
{
    return int32_t(uint32_t(v));
}

Size png(Reader& r, uint64_t at = 0)
{
    if (!r.Tag(at, "\x89PNG\r\n\x1a\n") || !r.Tag(at + 12, "IHDR"))
        return std::nullopt;
    const auto w = r.Be(at + 16, 4), h = r.Be(at + 20, 4);
    return w && h ? one(*w, *h) : std::nullopt;
}

Size jpeg(Reader& r)
{
    if (!r.Tag(0, "\xff\xd8"))
        return std::nullopt;
    uint64_t at = 2;
    // Segments up to the frame header; a scan before it leaves the picture without a size.
    for (int segments = 0; segments < 10000; ++segments)
    {
        auto ff = r.Le(at, 1);
        if (!ff || *ff != 0xff)
            return std::nullopt;
        auto marker = r.Le(at + 1, 1);
        while (marker && *marker == 0xff)
            marker = r.Le(++at + 1, 1);
        if (!marker)
            return std::nullopt;
        const unsigned m = unsigned(*marker);
        if (m == 0x01 || (m >= 0xd0 && m <= 0xd7))
        {
            at += 2;
            continue;
        }
        if (m == 0xd9 || m == 0xda)
            return std::nullopt;
        const auto length = r.Be(at + 2, 2);
        if (!length || *length < 2)
            return std::nullopt;
        if (m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc)
        {
            const auto h = r.Be(at + 5, 2), w = r.Be(at + 7, 2);
            return w && h ? one(*w, *h) : std::nullopt;
        }
        at += 2 + *length;
    }
    return std::nullopt;
}

// Skips a run of sub-blocks (a length byte, then that many bytes, up to a zero length).
std::optional<uint64_t> skipGifBlocks(Reader& r, uint64_t at)
{
    for (;;)
    {
        const auto n = r.Le(at, 1);
        if (!n)
            return std::nullopt;
        ++at;
        if (*n == 0)
            return at;
        at += *n;
    }
}

Size gif(Reader& r)
{
    if (!r.Tag(0, "GIF87a") && !r.Tag(0, "GIF89a"))
        return std::nullopt;
    const auto sw = r.Le(6, 2), sh = r.Le(8, 2), flags = r.Le(10, 1);
    if (!sw || !sh || !flags)
        return std::nullopt;
    // The decoder keeps every frame in memory.
    DeclaredPictureSize all = *one(*sw, *sh);
    uint64_t at = 13 + ((*flags & 0x80) ? 3u << ((*flags & 7) + 1) : 0);
    for (;;)
    {
        const auto block = r.Le(at, 1);
        if (!block || *block == 0x3b)
            return all;
        if (*block == 0x21)
        {
            const auto next = skipGifBlocks(r, at + 2);
            if (!next)
                return all;
            at = *next;
        }
        else if (*block == 0x2c)
        {
            const auto w = r.Le(at + 5, 2), h = r.Le(at + 7, 2), f = r.Le(at + 9, 1);
            if (!w || !h || !f)
                return all;
            addFrame(all, *one(*w, *h));
            at += 10 + ((*f & 0x80) ? 3u << ((*f & 7) + 1) : 0) + 1;
            const auto next = skipGifBlocks(r, at);
            if (!next)
                return all;
            at = *next;
        }
        else
            return all;
    }
}

// A device-independent bitmap header as a BMP file, an icon or a cursor holds it.
Size dib(Reader& r, uint64_t at, bool icon)
{
    const auto headerSize = r.Le(at, 4);
    if (!headerSize)
        return std::nullopt;
    uint64_t w, h;
    if (*headerSize == 12)
    {
        const auto w16 = r.Le(at + 4, 2), h16 = r.Le(at + 6, 2);
        if (!w16 || !h16)
            return std::nullopt;
        w = *w16;
        h = *h16;
    }
    else
    {
        const auto w32 = r.Le(at + 4, 4), h32 = r.Le(at + 8, 4);
        if (!w32 || !h32)
            return std::nullopt;
        w = uint64_t(std::abs(int64_t(asSigned(*w32))));
        h = uint64_t(std::abs(int64_t(asSigned(*h32))));
    }
    // An icon's bitmap is twice its height: the picture and its mask.
    if (icon)
        h = (h + 1) / 2;
    return one(w, h);
}

Size bmp(Reader& r)
{
    if (!r.Tag(0, "BM"))
        return std::nullopt;
    return dib(r, 14, false);
}

Size ico(Reader& r, uint64_t base = 0)
{
    const auto reserved = r.Le(base, 2), type = r.Le(base + 2, 2), count = r.Le(base + 4, 2);
    if (!reserved || *reserved != 0 || !type || (*type != 1 && *type != 2) || !count || *count == 0)
        return std::nullopt;
    DeclaredPictureSize largest;
    for (uint64_t i = 0; i < *count; ++i)
    {
        const uint64_t entry = base + 6 + 16 * i;
        const auto w = r.Le(entry, 1), h = r.Le(entry + 1, 1), offset = r.Le(entry + 12, 4);
        if (!w || !h || !offset)
            return std::nullopt;
        Size inner = png(r, base + *offset);
        if (!inner)
            inner = dib(r, base + *offset, true);
        DeclaredPictureSize size = *one(*w ? *w : 256, *h ? *h : 256);
        if (inner && inner->pixels > size.pixels)
            size = *inner;
        // One of the pictures is decoded: the largest bounds what it costs.
        if (size.pixels > largest.pixels)
            largest = size;
    }
    return largest;
}

// An animated cursor: a RIFF file whose frames are icons.
Size ani(Reader& r)
{
    if (!r.Tag(0, "RIFF") || !r.Tag(8, "ACON"))
        return std::nullopt;
    DeclaredPictureSize all;
    uint64_t at = 12;
    for (int chunks = 0; chunks < 100000; ++chunks)
    {
        const std::string id = r.Text(at, 4);
        const auto size = r.Le(at + 4, 4);
        if (id.size() < 4 || !size)
            break;
        // A list's chunks are read as if they stood at the top.
        if (id == "LIST")
        {
            at += 12;
            continue;
        }
        if (id == "icon")
        {
            const Size frame = ico(r, at + 8);
            if (!frame)
                return std::nullopt;
            addFrame(all, *frame);
        }
        at += 8 + *size + (*size & 1);
    }
    return all;
}

Size pcx(Reader& r)
{
    const auto magic = r.Le(0, 1);
    const auto x0 = r.Le(4, 2), y0 = r.Le(6, 2), x1 = r.Le(8, 2), y1 = r.Le(10, 2);
    if (!magic || *magic != 0x0a || !x0 || !y0 || !x1 || !y1 || *x1 < *x0 || *y1 < *y0)
        return std::nullopt;
    return one(*x1 - *x0 + 1, *y1 - *y0 + 1);
}

Size tga(Reader& r)
{
    const auto w = r.Le(12, 2), h = r.Le(14, 2);
    return w && h ? one(*w, *h) : std::nullopt;
}

Size tiff(Reader& r)
{
    const bool little = r.Tag(0, "II");
    if (!little && !r.Tag(0, "MM"))
        return std::nullopt;
    auto num = [&](uint64_t at, int n) { return little ? r.Le(at, n) : r.Be(at, n); };
    const auto version = num(2, 2);
    if (!version || (*version != 42 && *version != 43))
        return std::nullopt;
    const bool big = *version == 43;
    const auto first = big ? num(8, 8) : num(4, 4);
    if (!first)
        return std::nullopt;
    // The decoder reads the first directory's picture.
    const auto count = big ? num(*first, 8) : num(*first, 2);
    if (!count)
        return std::nullopt;
    const uint64_t entries = *first + (big ? 8 : 2), entrySize = big ? 20 : 12;
    std::optional<uint64_t> w, h;
    for (uint64_t i = 0; i < std::min<uint64_t>(*count, 4096); ++i)
    {
        const uint64_t e = entries + i * entrySize;
        const auto tag = num(e, 2), type = num(e + 2, 2);
        if (!tag || !type)
            return std::nullopt;
        if (*tag != 256 && *tag != 257)
            continue;
        const uint64_t value = e + (big ? 12 : 8);
        std::optional<uint64_t> v;
        if (*type == 3)
            v = num(value, 2);
        else if (*type == 4)
            v = num(value, 4);
        else if (*type == 16)
            v = num(value, 8);
        (*tag == 256 ? w : h) = v;
    }
    return w && h ? one(*w, *h) : std::nullopt;
}

// The first numbers of a text header, comments (# to the line's end) skipped.
std::optional<std::pair<uint64_t, uint64_t>> twoNumbers(const std::string& text, size_t from)
{
    uint64_t n[2];
    for (uint64_t& value : n)
    {
        for (;;)
        {
            while (from < text.size() && std::isspace(static_cast<unsigned char>(text[from])))
                ++from;
            if (from < text.size() && text[from] == '#')
                from = text.find('\n', from);
            else
                break;
            if (from == std::string::npos)
                return std::nullopt;
        }
        if (from >= text.size() || !std::isdigit(static_cast<unsigned char>(text[from])))
            return std::nullopt;
        value = 0;
        for (; from < text.size() && std::isdigit(static_cast<unsigned char>(text[from])); ++from)
        {
            if (value > (uint64_t(1) << 40))
                return std::nullopt;
            value = value * 10 + uint64_t(text[from] - '0');
        }
    }
    return std::make_pair(n[0], n[1]);
}

Size pnm(Reader& r)
{
    const std::string head = r.Text(0, 4096);
    if (head.size() < 2 || head[0] != 'P' || head[1] < '1' || head[1] > '6')
        return std::nullopt;
    const auto wh = twoNumbers(head, 2);
    return wh ? one(wh->first, wh->second) : std::nullopt;
}

Size xpm(Reader& r)
{
    const std::string head = r.Text(0, 16384);
    const size_t values = head.find('"', head.find("{"));
    if (values == std::string::npos)
        return std::nullopt;
    const auto wh = twoNumbers(head, values + 1);
    return wh ? one(wh->first, wh->second) : std::nullopt;
}

Size iff(Reader& r)
{
    if (!r.Tag(0, "FORM"))
        return std::nullopt;
    uint64_t at = 12;
    for (int chunks = 0; chunks < 10000; ++chunks)
    {
        const std::string id = r.Text(at, 4);
        const auto size = r.Be(at + 4, 4);
        if (id.size() < 4 || !size)
            return std::nullopt;
        if (id == "BMHD")
        {
            const auto w = r.Be(at + 8, 2), h = r.Be(at + 10, 2);
            return w && h ? one(*w, *h) : std::nullopt;
        }
        at += 8 + *size + (*size & 1);
    }
    return std::nullopt;
}
} // namespace

std::optional<DeclaredPictureSize> ReadDeclaredSize(wxInputStream& in, wxBitmapType type)
{
    Reader r(in);
    switch (type)
    {
    case wxBITMAP_TYPE_PNG:
        return png(r);
    case wxBITMAP_TYPE_JPEG:
        return jpeg(r);
    case wxBITMAP_TYPE_GIF:
        return gif(r);
    case wxBITMAP_TYPE_BMP:
        return bmp(r);
    case wxBITMAP_TYPE_ICO:
    case wxBITMAP_TYPE_CUR:
        return ico(r);
    case wxBITMAP_TYPE_ANI:
        return ani(r);
    case wxBITMAP_TYPE_PCX:
        return pcx(r);
    case wxBITMAP_TYPE_TGA:
        return tga(r);
    case wxBITMAP_TYPE_TIFF:
        return tiff(r);
    case wxBITMAP_TYPE_PNM:
        return pnm(r);
    case wxBITMAP_TYPE_XPM:
        return xpm(r);
    case wxBITMAP_TYPE_IFF:
        return iff(r);
    default:
        return std::nullopt;
    }
}
