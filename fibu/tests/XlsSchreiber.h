#pragma once
// Writes the small workbooks the import tests read: one sheet in the binary workbook format
// (BIFF8) inside a compound file, numbers as NUMBER cells, texts through the shared string
// table. Only what a reader needs to find the cells is written.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace kvtest
{
using XlsZelle = std::variant<std::monostate, double, std::string>;

// A merged range of cells, rows and columns from 0, both ends included.
struct XlsBereich
{
    uint16_t ersteZeile, letzteZeile, ersteSpalte, letzteSpalte;
};

class XlsSchreiber
{
  public:
    // rows[0] are the titles; a cell is empty, a number or a UTF-8 text (an empty text is an
    // empty cell, as spreadsheet programs write it). The merged ranges are written as a
    // spreadsheet program does, after the cells.
    static bool Schreiben(const std::string& path, const std::vector<std::vector<XlsZelle>>& rows,
                          const std::vector<XlsBereich>& verbunden = {})
    {
        std::vector<std::string> sst;
        auto sstIndex = [&sst](const std::string& s) {
            for (size_t i = 0; i < sst.size(); ++i)
                if (sst[i] == s)
                    return uint32_t(i);
            sst.push_back(s);
            return uint32_t(sst.size() - 1);
        };
        size_t cols = 0;
        for (const auto& r : rows)
            cols = std::max(cols, r.size());

        // The sheet's records first, so the globals know the strings.
        std::string sheet;
        record(sheet, 0x0809, u16(0x0600) + u16(0x0010) + u16(0) + u16(0) + u32(0) + u32(0));
        record(sheet, 0x0200, u32(0) + u32(uint32_t(rows.size())) + u16(0) + u16(uint16_t(cols)) + u16(0));
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
            {
                const XlsZelle& z = rows[r][c];
                std::string head = u16(uint16_t(r)) + u16(uint16_t(c)) + u16(15);
                if (const double* d = std::get_if<double>(&z))
                {
                    std::string bytes(8, '\0');
                    std::memcpy(bytes.data(), d, 8);
                    record(sheet, 0x0203, head + bytes);
                }
                else if (const std::string* s = std::get_if<std::string>(&z); s && !s->empty())
                    record(sheet, 0x00FD, head + u32(sstIndex(*s)));
            }
        if (!verbunden.empty())
        {
            std::string bereiche = u16(uint16_t(verbunden.size()));
            for (const XlsBereich& b : verbunden)
                bereiche += u16(b.ersteZeile) + u16(b.letzteZeile) + u16(b.ersteSpalte) + u16(b.letzteSpalte);
            record(sheet, 0x00E5, bereiche);
        }
        record(sheet, 0x000A, "");

        std::string globals;
        record(globals, 0x0809, u16(0x0600) + u16(0x0005) + u16(0) + u16(0) + u32(0) + u32(0));
        record(globals, 0x0042, u16(1200));
        for (int i = 0; i < 16; ++i)
            record(globals, 0x00E0, u16(0) + u16(0) + u16(i < 15 ? 0xFFF5 : 0x0001) + std::string(14, '\0'));
        std::string strings = u32(uint32_t(sst.size())) + u32(uint32_t(sst.size()));
        for (const std::string& s : sst)
        {
            std::u16string w = utf16(s);
            strings += u16(uint16_t(w.size())) + std::string(1, '\x01');
            for (char16_t ch : w)
                strings += u16(uint16_t(ch));
        }
        record(globals, 0x00FC, strings);
        // Filler, so the stream is too large for the compound file's small-stream area.
        while (globals.size() < 4400)
            record(globals, 0x005C, std::string(112, ' '));
        const size_t boundsheetAt = globals.size();
        record(globals, 0x0085, u32(0) + u16(0) + std::string(1, char(6)) + std::string(1, '\0') + "Konten");
        record(globals, 0x000A, "");
        const uint32_t sheetAt = uint32_t(globals.size());
        std::memcpy(&globals[boundsheetAt + 4], &sheetAt, 4);
        return compound(path, globals + sheet);
    }

  private:
    static std::string u16(uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
    static std::string u32(uint32_t v) { return u16(uint16_t(v & 0xFFFF)) + u16(uint16_t(v >> 16)); }
    static void record(std::string& out, uint16_t id, const std::string& data)
    {
        out += u16(id) + u16(uint16_t(data.size())) + data;
    }
    static std::u16string utf16(const std::string& s)
    {
        std::u16string out;
        for (size_t i = 0; i < s.size();)
        {
            unsigned char c = static_cast<unsigned char>(s[i]);
            char32_t cp;
            int n;
            if (c < 0x80)
                cp = c, n = 1;
            else if ((c >> 5) == 6)
                cp = c & 0x1F, n = 2;
            else if ((c >> 4) == 14)
                cp = c & 0x0F, n = 3;
            else
                cp = c & 0x07, n = 4;
            for (int k = 1; k < n && i + size_t(k) < s.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
            i += size_t(n);
            out += char16_t(cp);
        }
        return out;
    }
    // A compound file of 512-byte sectors: the allocation table, the directory, the stream.
    static bool compound(const std::string& path, std::string stream)
    {
        const uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFat = 0xFFFFFFFD;
        const uint32_t size = uint32_t(stream.size());
        stream.resize((stream.size() + 511) / 512 * 512, '\0');
        const uint32_t sectors = uint32_t(stream.size() / 512);
        if (sectors + 2 > 128)
            return false;
        std::string header = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(16, '\0') + u16(0x3E) + u16(3) +
                             u16(0xFFFE) + u16(9) + u16(6) + std::string(6, '\0') + u32(0) + u32(1) + u32(1) +
                             u32(0) + u32(4096) + u32(kEnd) + u32(0) + u32(kEnd) + u32(0) + u32(0);
        for (int i = 1; i < 109; ++i)
            header += u32(kFree);
        std::string fat = u32(kFat) + u32(kEnd);
        for (uint32_t i = 0; i < sectors; ++i)
            fat += u32(i + 1 < sectors ? 2 + i + 1 : kEnd);
        while (fat.size() < 512)
            fat += u32(kFree);
        auto entry = [&](const std::u16string& name, uint8_t type, uint32_t child, uint32_t start, uint32_t len) {
            std::string e;
            for (char16_t ch : name)
                e += u16(uint16_t(ch));
            e.resize(64, '\0');
            e += u16(uint16_t(name.empty() ? 0 : (name.size() + 1) * 2));
            e += char(type);
            e += char(1);
            e += u32(kFree) + u32(kFree) + u32(child);
            e += std::string(16 + 4 + 16, '\0');
            e += u32(start) + u32(len) + u32(0);
            return e;
        };
        std::string dir = entry(u"Root Entry", 5, 1, kEnd, 0) + entry(u"Workbook", 2, kFree, 2, size) +
                          entry(u"", 0, kFree, 0, 0) + entry(u"", 0, kFree, 0, 0);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << header << fat << dir << stream;
        return bool(out);
    }
};
} // namespace kvtest
