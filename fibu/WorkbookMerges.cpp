/*
 * Reads the merged cell ranges of the worksheets straight from the bytes of a binary Excel
 * workbook. ReadMergedRanges loads the file, CompoundFile puts the workbook stream together from
 * its sectors, and the record functions walk that stream: first the globals for the sheet
 * positions, then each worksheet for its ranges. Open() must succeed before Stream() is called,
 * because it builds the tables and the directory that Stream() uses. A structure that does not fit
 * its bounds ends the reading with false.
 */
#include "fibu/WorkbookMerges.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace
{
// A chart of accounts is a few hundred kilobytes; a file far larger is no such export.
constexpr std::streamoff kMaxFileSize = 128 << 20;
// Sector numbers from kLastRegular upwards are treated as markers, not as places in the file;
// kEndOfChain is the one that closes a chain.
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kLastRegular = 0xFFFFFFFA;
constexpr uint16_t kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kMergedCells = 0x00E5,
                   kFilePass = 0x002F;

// Little-endian: the bytes 09 08 give 0x0809. The casts to uint8_t keep bytes above 0x7F from
// turning negative. The caller must have checked that both bytes exist.
uint16_t u16(const std::string& b, size_t at)
{
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

uint32_t u32(const std::string& b, size_t at)
{
    return uint32_t(u16(b, at)) | uint32_t(u16(b, at + 2)) << 16;
}

// The compound file ("structured storage") around the workbook stream: sectors chained through
// an allocation table, small streams in a mini stream with a table of its own.
class CompoundFile
{
  public:
    explicit CompoundFile(std::string bytes) : m_bytes(std::move(bytes)) {}

    bool Open()
    {
        static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (m_bytes.size() < 512 || m_bytes.compare(0, 8, kSignature, 8) != 0)
            return false;
        // The sizes are stored as powers of two: 9 means sectors of 512 bytes, 12 of 4096, and 6
        // mini sectors of 64.
        const uint16_t shift = u16(m_bytes, 0x1E), miniShift = u16(m_bytes, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            return false;
        m_sector = size_t(1) << shift;
        m_miniSector = size_t(1) << miniShift;
        m_miniCutoff = u32(m_bytes, 0x38);
        if (!readFat())
            return false;
        std::string dir;
        // The directory is read to the end of its chain, as no length is taken for it.
        if (!chain(m_fat, u32(m_bytes, 0x30), SIZE_MAX, dir, false))
            return false;
        m_dir = std::move(dir);
        // The first entry must be the root (type 5), since its start and size describe the mini
        // stream read below.
        if (m_dir.size() < 128 || m_dir[0x42] != 5)
            return false;
        std::string miniFat;
        const uint32_t miniFatStart = u32(m_bytes, 0x3C);
        // A file without small streams has a marker here instead of a sector; the mini table then
        // stays empty.
        if (miniFatStart < kLastRegular && !chain(m_fat, miniFatStart, SIZE_MAX, miniFat, false))
            return false;
        for (size_t i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat.push_back(u32(miniFat, i));
        const uint32_t rootStart = u32(m_dir, 0x74);
        return rootStart >= kLastRegular || chain(m_fat, rootStart, u32(m_dir, 0x78), m_miniStream, false);
    }

    // The stream of the name (compared without regard to case, as the format does).
    bool Stream(const std::string& name, std::string& out) const
    {
        for (size_t e = 0; e + 128 <= m_dir.size(); e += 128)
        {
            // Type 2 marks a stream; storages and unused entries are passed over.
            if (m_dir[e + 0x42] != 2 || !named(e, name))
                continue;
            const uint32_t start = u32(m_dir, e + 0x74), size = u32(m_dir, e + 0x78);
            out.clear();
            if (size == 0)
                return true;
            // Streams below the cutoff lie in the mini stream and are chained by its table, so
            // table and source must be switched together.
            return chain(size < m_miniCutoff ? m_miniFat : m_fat, start, size, out, size < m_miniCutoff);
        }
        return false;
    }

  private:
    bool readFat()
    {
        std::vector<uint32_t> fatSectors;
        // The header holds the first 109 entries: 0x4C + 4 * 109 = 512, just the size Open() has
        // checked.
        for (size_t i = 0; i < 109; ++i)
            fatSectors.push_back(u32(m_bytes, 0x4C + 4 * i));
        uint32_t difat = u32(m_bytes, 0x44);
        // Each further list sector holds entries and, last, the next list sector.
        for (size_t guard = 0; difat < kLastRegular; ++guard)
        {
            const size_t at = offset(difat);
            // A list cannot have more sectors than the file, so the guard ends one that runs in a
            // circle.
            if (guard > m_bytes.size() / m_sector || at + m_sector > m_bytes.size())
                return false;
            for (size_t i = 0; i + 4 < m_sector; i += 4)
                fatSectors.push_back(u32(m_bytes, at + i));
            difat = u32(m_bytes, at + m_sector - 4);
        }
        for (uint32_t s : fatSectors)
        {
            if (s >= kLastRegular)
                continue;
            const size_t at = offset(s);
            if (at + m_sector > m_bytes.size())
                return false;
            // The table sectors are appended in list order, because the entry at position n names
            // the sector that follows sector n.
            for (size_t i = 0; i < m_sector; i += 4)
                m_fat.push_back(u32(m_bytes, at + i));
        }
        return !m_fat.empty();
    }

    // The header takes up the place of one sector, so with 512 bytes sector 2 starts at 3 * 512 =
    // 1536.
    size_t offset(uint32_t sector) const { return (size_t(sector) + 1) * m_sector; }

    // Follows the chain from start; `size` bytes of it (SIZE_MAX: all), false when the chain
    // loops, leaves the file or ends early.
    bool chain(const std::vector<uint32_t>& table, uint32_t start, size_t size, std::string& out,
               bool mini) const
    {
        out.clear();
        const size_t unit = mini ? m_miniSector : m_sector;
        const std::string& from = mini ? m_miniStream : m_bytes;
        std::vector<bool> seen(table.size());
        for (uint32_t s = start; s != kEndOfChain && out.size() < size; s = table[s])
        {
            const size_t at = mini ? size_t(s) * unit : offset(s);
            // The range check must stand before seen[s]. A sector met twice means a loop.
            if (s >= table.size() || seen[s] || at + unit > from.size())
                return false;
            seen[s] = true;
            out.append(from, at, unit);
        }
        if (size == SIZE_MAX)
            return true;
        if (out.size() < size)
            return false;
        // Whole units were appended: a size of 1000 in sectors of 512 collects 1024 bytes and is
        // cut back here.
        out.resize(size);
        return true;
    }

    bool named(size_t entry, const std::string& name) const
    {
        // The length counts bytes of UTF-16 with the closing null: "Workbook" needs (8 + 1) * 2 =
        // 18.
        const size_t length = u16(m_dir, entry + 0x40);
        if (length != (name.size() + 1) * 2)
            return false;
        for (size_t i = 0; i < name.size(); ++i)
        {
            const uint16_t c = u16(m_dir, entry + 2 * i);
            if (c > 0x7F || std::tolower(c) != std::tolower(static_cast<unsigned char>(name[i])))
                return false;
        }
        return true;
    }

    std::string m_bytes, m_dir, m_miniStream;
    std::vector<uint32_t> m_fat, m_miniFat;
    size_t m_sector = 512, m_miniSector = 64;
    uint32_t m_miniCutoff = 4096;
};

struct Record
{
    uint16_t id = 0;
    size_t data = 0, length = 0;
};

// Reads the four-byte header at `at`, id and length, and notes where the data lies without copying
// it. False when header or data would run past the stream, so callers may read r.length bytes
// after true.
bool record(const std::string& stream, size_t at, Record& r)
{
    if (at + 4 > stream.size())
        return false;
    r.id = u16(stream, at);
    r.length = u16(stream, at + 2);
    r.data = at + 4;
    return r.data + r.length <= stream.size();
}

// The merged ranges of the worksheet whose first record lies at `at`; an embedded substream
// (a chart on the sheet) is passed over.
bool sheetMerges(const std::string& stream, size_t at, std::vector<MergedRange>& out)
{
    Record r;
    if (!record(stream, at, r) || r.id != kBof)
        return false;
    // The first pass reads the opening record again and raises depth to 1. A chart inside takes it
    // to 2 and back, so only the sheet's own end record reaches 0.
    for (int depth = 0;; at = r.data + r.length)
    {
        if (!record(stream, at, r))
            return false;
        if (r.id == kBof)
            ++depth;
        else if (r.id == kEof && --depth == 0)
            return true;
        else if (r.id == kMergedCells && depth == 1)
        {
            if (r.length < 2)
                return false;
            const size_t count = u16(stream, r.data);
            // A count of 2 needs 2 + 8 * 2 = 18 bytes.
            if (r.length < 2 + 8 * count)
                return false;
            for (size_t i = 0; i < count; ++i)
            {
                const size_t p = r.data + 2 + 8 * i;
                // The four numbers are first row, last row, first column and last column. Ranges
                // are appended, as a sheet may spread them over several records.
                out.push_back({u16(stream, p), u16(stream, p + 2), u16(stream, p + 4), u16(stream, p + 6)});
            }
        }
    }
}
} // namespace

bool ReadMergedRanges(const std::string& path, std::vector<SheetMerges>& sheets)
{
    sheets.clear();
    std::ifstream in(path, std::ios::binary);
    // The size is checked before the file is loaded into memory; the last seek goes back to the
    // start for reading.
    if (!in || !in.seekg(0, std::ios::end) || in.tellg() > kMaxFileSize || !in.seekg(0))
        return false;
    CompoundFile file(std::string(std::istreambuf_iterator<char>(in), {}));
    std::string stream;
    // Older workbooks name the stream "Book", so that is tried second.
    if (!file.Open() || (!file.Stream("Workbook", stream) && !file.Stream("Book", stream)))
        return false;
    // The globals list the sheets with the position of each one's first record.
    std::vector<std::pair<size_t, bool>> boundSheets;
    Record r;
    if (!record(stream, 0, r) || r.id != kBof)
        return false;
    for (size_t at = 0; r.id != kEof; at = r.data + r.length)
    {
        if (!record(stream, at, r))
            return false;
        // Encrypted records cannot be read here.
        if (r.id == kFilePass)
            return false;
        // The first four bytes are the sheet's position in the stream; the byte at 5 is its type,
        // 0 for a worksheet.
        if (r.id == kBoundSheet && r.length >= 6)
            boundSheets.emplace_back(u32(stream, r.data), uint8_t(stream[r.data + 5]) == 0);
    }
    for (const auto& [at, worksheet] : boundSheets)
    {
        // Other sheets, such as charts, get an entry too, without ranges, so that the positions
        // match the workbook's order. After a failure, sheets may hold the entries read so far.
        sheets.push_back({worksheet, {}});
        if (worksheet && !sheetMerges(stream, at, sheets.back().ranges))
            return false;
    }
    return true;
}

const std::vector<MergedRange>& MergesOfSheet(const std::vector<SheetMerges>& sheets, size_t sheetCount,
                                              size_t index)
{
    static const std::vector<MergedRange> kNone;
    // Equal counts mean that the caller's index runs over all sheets; otherwise it is taken to
    // count worksheets only.
    if (sheetCount == sheets.size())
        return index < sheets.size() ? sheets[index].ranges : kNone;
    // For worksheet, chart, worksheet with a sheetCount of 2, index 1 drops to 0 at the first
    // entry, skips the chart and finds the third.
    for (const SheetMerges& s : sheets)
        if (s.worksheet && index-- == 0)
            return s.ranges;
    return kNone;
}
