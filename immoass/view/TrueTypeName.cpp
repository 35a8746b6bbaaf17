/*
 * Finds the font family name in the bytes of a TrueType file. The table directory leads to the
 * "name" table, whose records are searched for the first usable family name. Each read is checked
 * against the size of the data, and an empty string stands for every kind of failure.
 */
#include "immoass/view/TrueTypeName.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
// Big-endian reads that fail instead of reading beyond the end.
bool u16(const std::vector<unsigned char>& d, uint64_t pos, unsigned& wert)
{
    if (pos + 2 > d.size())
        return false;
    wert = unsigned(d[pos]) << 8 | d[pos + 1];
    return true;
}

bool u32(const std::vector<unsigned char>& d, uint64_t pos, uint64_t& wert)
{
    if (pos + 4 > d.size())
        return false;
    wert = uint64_t(d[pos]) << 24 | uint64_t(d[pos + 1]) << 16 | uint64_t(d[pos + 2]) << 8 | d[pos + 3];
    return true;
}
} // namespace

std::string TrueTypeFamilienname(const std::vector<unsigned char>& d)
{
    unsigned major = 0, minor = 0, tabellen = 0;
    if (!u16(d, 0, major) || !u16(d, 2, minor) || !u16(d, 4, tabellen) || d.size() < 12)
        return {};
    // Only version 1.0 is accepted; an OpenType font starting with "OTTO" gives an empty name.
    if (major != 1 || minor != 0)
        return {};
    uint64_t nameOffset = 0;
    bool gefunden = false;
    for (unsigned i = 0; i < tabellen && !gefunden; ++i)
    {
        // The directory follows the 12-byte header in entries of 16 bytes, so the third (i = 2)
        // starts at 44. Its table offset is at byte 8.
        const uint64_t eintrag = 12 + uint64_t(i) * 16;
        if (eintrag + 16 > d.size())
            return {};
        if (std::memcmp(&d[eintrag], "name", 4) == 0)
        {
            gefunden = u32(d, eintrag + 8, nameOffset);
        }
    }
    if (!gefunden)
        return {};
    unsigned format = 0, anzahl = 0, textOffset = 0;
    if (!u16(d, nameOffset, format) || !u16(d, nameOffset + 2, anzahl) || !u16(d, nameOffset + 4, textOffset))
        return {};
    for (unsigned i = 0; i < anzahl; ++i)
    {
        const uint64_t satz = nameOffset + 6 + uint64_t(i) * 12;
        unsigned nameID = 0, laenge = 0, offset = 0;
        if (!u16(d, satz + 6, nameID) || !u16(d, satz + 8, laenge) || !u16(d, satz + 10, offset))
            return {};
        if (nameID != 1)
            continue;
        // Text offsets count from the name table's string area, not from the file start. A text
        // reaching past the end skips just this record, while a truncated record above ends the
        // search.
        const uint64_t start = nameOffset + textOffset + offset;
        if (start + laenge > d.size())
            continue;
        // Read as a C text: a name that starts with a zero byte (UTF-16) counts as empty.
        std::string name(reinterpret_cast<const char*>(&d[start]), laenge);
        name = name.substr(0, name.find('\0'));
        if (!name.empty())
            return name;
    }
    return {};
}

std::string TrueTypeFamiliennameDatei(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    if (!in)
        return {};
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<unsigned char> daten((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TrueTypeFamilienname(daten);
}
