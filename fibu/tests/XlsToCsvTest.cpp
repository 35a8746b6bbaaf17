// The workbook of a chart of accounts import turned into its working file, merged cells included.
#include "fibu/KontenrahmenImport.h"
#include "fibu/WorkbookMerges.h"
#include "fibu/tests/XlsSchreiber.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

using kvtest::XlsBereich;
using kvtest::XlsZelle;

namespace
{
std::string dateiText(const std::filesystem::path& path)
{
    // Binary mode keeps line endings and zero bytes as stored, so texts compare exactly and byte
    // offsets found in the string match the file. A file that can't be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void schreiben(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next call reads them. Truncating keeps the tail of a longer earlier file from surviving.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites four bytes in place, lowest byte first, so the length and later offsets stay put:
// 100000 becomes A0 86 01 00. The caller must keep at + 3 inside the string.
void u32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(v >> (8 * i));
}
} // namespace

TEST(XlsToCsv, MergedCellsAreLeftOutAcrossColumnsAndRefusedAcrossRows)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("xlstocsv");
    const std::vector<std::vector<XlsZelle>> zeilen = {
        {std::string("Konto"), std::string("Bezeichnung"), std::string("Art")},
        {1000.0, std::string("Kasse"), 1.0},
        {1100.0, std::string("Bank"), 7.0},
        {1200.0, std::string("Giro"), 1.0},
    };
    struct Case
    {
        // An empty fehler means the conversion must succeed; only then is csv compared. Ranges
        // count from row 0, the titles, so {2, 2, 1, 2} covers "Bank" and the 7 beside it.
        const char* what;
        std::vector<XlsBereich> verbunden;
        std::string fehler;
        std::string csv;
    };
    const Case cases[] = {
        {"no merge", {}, "", "Konto;Bezeichnung;Art\n1000;Kasse;1\n1100;Bank;7\n1200;Giro;1"},
        // The covered cell's own value (7) must not slip into the line either.
        {"a name over two columns",
         {{2, 2, 1, 2}},
         "",
         "Konto;Bezeichnung;Art\n1000;Kasse;1\n1100;Bank\n1200;Giro;1"},
        {"a title over all columns", {{0, 0, 0, 2}}, "", "Konto\n1000;Kasse;1\n1100;Bank;7\n1200;Giro;1"},
        {"a name over two rows", {{2, 3, 1, 1}}, "Konnte Konvertierung nicht vornehmen", ""},
        {"a block over rows and columns", {{1, 2, 0, 1}}, "Konnte Konvertierung nicht vornehmen", ""},
        {"a merge below the used area",
         {{10, 11, 0, 0}},
         "",
         "Konto;Bezeichnung;Art\n1000;Kasse;1\n1100;Bank;7\n1200;Giro;1"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The number rises here and is reused for the CSV below, so each case has its own pair of
        // files and can't pass on the output of an earlier one.
        const std::filesystem::path xls = dir / ("konten" + std::to_string(++n) + ".xls");
        const std::filesystem::path csv = dir / ("konten" + std::to_string(n) + ".csv");
        ASSERT_TRUE(kvtest::XlsSchreiber::Schreiben(xls.string(), zeilen, c.verbunden));
        EXPECT_EQ(XlsToCsv(xls.string(), csv.string()), c.fehler);
        if (c.fehler.empty())
        {
            EXPECT_EQ(dateiText(csv), c.csv);
        }
    }
    std::filesystem::remove_all(dir);
}

// A damaged file is refused, never read past its end or followed round in a circle.
TEST(WorkbookMerges, ReadsTheRangesOfEachSheetAndRefusesADamagedFile)
{
    const std::filesystem::path dir = kvtest::uniqueTempDir("workbookmerges");
    const std::filesystem::path xls = dir / "gut.xls";
    ASSERT_TRUE(kvtest::XlsSchreiber::Schreiben(
        xls.string(), {{std::string("Konto"), std::string("Bezeichnung")}, {1000.0, std::string("Kasse")}},
        {{0, 0, 0, 1}, {1, 3, 1, 1}}));
    std::vector<SheetMerges> sheets;
    ASSERT_TRUE(ReadMergedRanges(xls.string(), sheets));
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].ranges.size(), 2u);
    // Refers into sheets, so it is used up before the loop below hands sheets to the reader again.
    const MergedRange& b = sheets[0].ranges[1];
    EXPECT_EQ(std::vector<unsigned>({b.firstRow, b.lastRow, b.firstCol, b.lastCol}),
              std::vector<unsigned>({1, 3, 1, 1}));

    const std::string gut = dateiText(xls);
    // The writer's layout: header, allocation table (sector 0), directory (sector 1), stream.
    const size_t fat = 512, workbookEntry = 1024 + 128, name = gut.find("Konten");
    // Record id 0x00E5, length 18 (2 for the count plus 2 ranges of 8 bytes), count 2. The
    // explicit length 6 is needed because the pattern contains zero bytes.
    const size_t merges = gut.find(std::string("\xE5\x00\x12\x00\x02\x00", 6));
    ASSERT_NE(name, std::string::npos);
    ASSERT_NE(merges, std::string::npos);
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> beschaedigen;
    };
    // fat + 4 * 2 is the table entry of sector 2, where the stream starts; the table has 128
    // entries, so 100000 lies outside. At 0x78 the directory entry holds the stream length, and
    // name - 8 is the sheet's offset field. A count of 50 would need 402 bytes in a record of 18.
    const Case cases[] = {
        {"cut after the header", [](std::string& b) { b.resize(600); }},
        {"cut inside the stream", [](std::string& b) { b.resize(b.size() - 1000); }},
        {"a stream sector chained to itself", [&](std::string& b) { u32(b, fat + 4 * 2, 2); }},
        {"a stream sector beyond the table", [&](std::string& b) { u32(b, fat + 4 * 2, 100000); }},
        {"a stream longer than its chain", [&](std::string& b) { u32(b, workbookEntry + 0x78, 0x7FFFFFFF); }},
        {"a sheet beyond the stream", [&](std::string& b) { u32(b, name - 8, 0xFFFFFF00); }},
        {"more ranges than the record holds", [&](std::string& b) { b[merges + 4] = 50; }},
        {"no compound file", [](std::string& b) { b[0] = 'X'; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case damages a new copy, so exactly one defect is tested at a time.
        std::string bytes = gut;
        c.beschaedigen(bytes);
        const std::filesystem::path kaputt = dir / "kaputt.xls";
        schreiben(kaputt, bytes);
        EXPECT_FALSE(ReadMergedRanges(kaputt.string(), sheets));
    }
    std::filesystem::remove_all(dir);
}
