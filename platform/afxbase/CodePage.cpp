/*
 * Converts text between UTF-8 and code page 1252 and answers questions about UTF-8 text, such as
 * whether it is whole and how many characters it has. The conversions alternate between two steps:
 * a run of ASCII bytes is copied whole, then one other character is decoded and mapped through the
 * table for 0x80..0x9F. DecodeUtf8 alone decides what counts as broken; its callers then step over
 * one byte and go on, so a fault costs one byte and the scan ends on any input.
 */
#include "platform/afxbase/CodePage.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace
{
// Code points of the bytes 0x80..0x9F; 0 marks the five unused ones.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Where the run of ASCII bytes from i ends: texts are mostly ASCII, and the conversions copy
// such runs whole.
size_t asciiRunEnd(std::string_view s, size_t i)
{
    // Eight bytes at a time: the first with its high bit set ends the run.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    // On a little-endian machine the first byte in memory is the lowest in the word, so the lowest
    // set high bit belongs to the earliest non-ASCII byte. If that is byte 3, bit 31 is set and 31
    // / 8 gives 3. Other machines use the byte loop below.
    if constexpr (std::endian::native == std::endian::little)
        while (i + 8 <= s.size())
        {
            std::uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            if (const std::uint64_t high = word & kHighBits)
                return i + static_cast<size_t>(std::countr_zero(high) / 8);
            i += 8;
        }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out += char(cp);
    else if (cp < 0x800)
    {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    else
    {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Returns -1 for a character without a byte. U+0080..U+009F are among them, since those byte
// values stand for other characters: U+20AC gives 0x80, U+0080 gives -1.
int cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == cp && cp != 0)
            return 0x80 + k;
    return -1;
}
} // namespace

// Needs i < s.size(). On a result of 0, cp may hold a partial value and must not be used.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& cp)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size())
        return 0;
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k)
    {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // The smallest code point that needs each length; a lower one is overlong. C0 80 decodes to 0,
    // below the 0x80 for two bytes, and is refused.
    static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

namespace
{
// The offset of the first non-ASCII sequence for which stop(length, code point) holds (a
// broken byte has the length 0); npos when there is none.
template <typename Stop> size_t firstNonAscii(std::string_view text, Stop stop)
{
    for (size_t i = asciiRunEnd(text, 0); i < text.size(); i = asciiRunEnd(text, i))
    {
        char32_t cp = 0;
        const size_t len = DecodeUtf8(text, i, cp);
        if (stop(len, cp))
            return i;
        i += len ? len : 1;
    }
    return std::string_view::npos;
}
} // namespace

std::string Utf8ToCp1252(std::string_view utf8, char replacement)
{
    std::string out;
    Utf8ToCp1252(utf8, out, replacement);
    return out;
}

// utf8 must not point into out, which is resized before the text is read.
void Utf8ToCp1252(std::string_view utf8, std::string& out, char replacement)
{
    // Every sequence, and every broken byte, gives one byte, so the result is never longer.
    out.resize(utf8.size());
    out.resize(Utf8ToCp1252Into(utf8, out.data(), replacement));
}

// Writes no terminating zero. The buffers must not overlap, because runs go through memcpy.
size_t Utf8ToCp1252Into(std::string_view utf8, char* out, char replacement)
{
    char* o = out;
    for (size_t i = 0; i < utf8.size();)
    {
        if (const size_t ende = asciiRunEnd(utf8, i); ende > i)
        {
            std::memcpy(o, utf8.data() + i, ende - i);
            o += ende - i;
            i = ende;
            continue;
        }
        char32_t cp = 0;
        size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0)
        {
            *o++ = replacement;
            ++i;
            continue;
        }
        int b = cp1252Byte(cp);
        *o++ = b < 0 ? replacement : char(b);
        i += len;
    }
    return size_t(o - out);
}

std::string Cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    // A guess for mostly ASCII text: one byte of 0x80 or more takes two or three in UTF-8, and the
    // string grows if that is not enough.
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (size_t i = 0; i < cp1252.size();)
    {
        if (const size_t ende = asciiRunEnd(cp1252, i); ende > i)
        {
            out.append(cp1252.data() + i, ende - i);
            i = ende;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(cp1252[i++]);
        char32_t cp = c;
        if (c < 0xA0)
            cp = kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
        appendUtf8(out, cp);
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    return BrokenUtf8Offset(text) == std::string_view::npos;
}

bool FitsCp1252(std::string_view utf8)
{
    return firstNonAscii(utf8, [](size_t len, char32_t cp) { return len == 0 || cp1252Byte(cp) < 0; }) ==
           std::string_view::npos;
}

size_t BrokenUtf8Offset(std::string_view text)
{
    return firstNonAscii(text, [](size_t len, char32_t) { return len == 0; });
}

bool MostlyUtf8(std::string_view text)
{
    size_t whole = 0, broken = 0;
    // The callback never stops the scan, so it visits every non-ASCII sequence and the returned
    // offset means nothing. Pure ASCII leaves both counts at 0 and gives false, as does a tie.
    firstNonAscii(text, [&](size_t len, char32_t) {
        ++(len ? whole : broken);
        return false;
    });
    return whole > broken;
}

std::string PeerTextToUtf8(std::string_view text)
{
    return IsValidUtf8(text) ? std::string(text) : Cp1252ToUtf8(text);
}

size_t Utf8Length(std::string_view utf8)
{
    size_t n = 0;
    for (size_t i = 0; i < utf8.size(); ++n)
    {
        char32_t cp = 0;
        size_t len = DecodeUtf8(utf8, i, cp);
        i += len ? len : 1;
    }
    return n;
}

std::string Utf8Left(std::string_view utf8, size_t characters)
{
    size_t i = 0;
    for (size_t n = 0; n < characters && i < utf8.size(); ++n)
    {
        char32_t cp = 0;
        size_t len = DecodeUtf8(utf8, i, cp);
        // A broken byte is kept and counts as one character, as in Utf8Length.
        i += len ? len : 1;
    }
    return std::string(utf8.substr(0, i));
}

std::string Utf8ToCp1252Html(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 16);
    for (size_t i = 0; i < utf8.size();)
    {
        if (const size_t ende = asciiRunEnd(utf8, i); ende > i)
        {
            out.append(utf8.data() + i, ende - i);
            i = ende;
            continue;
        }
        char32_t cp = 0;
        size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0)
        {
            out += '?';
            ++i;
            continue;
        }
        int byte = cp1252Byte(cp);
        // ASCII, markup included, was copied above unchanged, so only characters beyond the code
        // page become references.
        if (byte < 0)
            out += "&#" + std::to_string(unsigned(cp)) + ";";
        else
            out += char(byte);
        i += len;
    }
    return out;
}
