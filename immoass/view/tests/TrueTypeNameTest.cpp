// The family name of a TrueType file, and nothing from a short or hostile one.
#include "immoass/view/TrueTypeName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>

namespace
{
// This font belongs to the system and may not be installed, so the tests that use it check for the
// file first.
const char* const kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

std::vector<unsigned char> lesen(const char* pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// TrueType numbers are stored with the high byte first, so 18 is written as the bytes 0 and 18.
void setze16(std::vector<unsigned char>& d, size_t pos, unsigned wert)
{
    d[pos] = (wert >> 8) & 0xFF;
    d[pos + 1] = wert & 0xFF;
}

void setze32(std::vector<unsigned char>& d, size_t pos, uint32_t wert)
{
    for (int i = 0; i < 4; ++i)
        d[pos + size_t(i)] = (wert >> (24 - 8 * i)) & 0xFF;
}

// A minimal font: offset table, one directory record "name", a name table with one record.
std::vector<unsigned char> klein(const std::string& name)
{
    // The parts begin at 0 (offset table), 12 (directory record), 28 (name table), 34 (its record)
    // and 46 (the string). With "Schrift", 7 bytes long, the file has 53 bytes.
    std::vector<unsigned char> d(12 + 16 + 6 + 12 + name.size(), 0);
    setze16(d, 0, 1);
    setze16(d, 4, 1);
    std::memcpy(&d[12], "name", 4);
    setze32(d, 12 + 8, 28);
    setze16(d, 28 + 2, 1);      // one record
    setze16(d, 28 + 4, 6 + 12); // strings after it
    // The record's own string offset at 44 stays 0, so the string begins at 28 + 18 + 0 = 46.
    setze16(d, 34 + 6, 1);      // name id 1
    setze16(d, 34 + 8, unsigned(name.size()));
    std::memcpy(&d[46], name.data(), name.size());
    return d;
}
} // namespace

TEST(TrueTypeName, ReadsTheFamilyOfARealFont)
{
    if (!std::filesystem::exists(kLiberation))
        GTEST_SKIP() << "no Liberation font installed";
    EXPECT_EQ(TrueTypeFamiliennameDatei(kLiberation), "Liberation Sans");
    EXPECT_EQ(TrueTypeFamiliennameDatei("/nonexistent/font.ttf"), "");
}

TEST(TrueTypeName, EveryTruncatedCopyGivesNoNameOrTheWholeOne)
{
    const std::vector<unsigned char> ganz = klein("Prüfschrift");
    ASSERT_EQ(TrueTypeFamilienname(ganz), "Prüfschrift");
    // The string is the last thing in the file, so each cut takes at least one byte of it and only
    // the empty name is right.
    for (size_t n = 0; n < ganz.size(); ++n)
    {
        const std::vector<unsigned char> kurz(ganz.begin(), ganz.begin() + long(n));
        EXPECT_EQ(TrueTypeFamilienname(kurz), "") << n;
    }
    if (std::filesystem::exists(kLiberation))
    {
        const std::vector<unsigned char> echt = lesen(kLiberation);
        // Cuts at many lengths, also inside the name table.
        for (size_t n = 0; n < echt.size(); n += 1 + n / 8)
        {
            // The step grows with the length: 0 to 8 one by one, then 10, 12, 14, 16, 19 and so
            // on. The tables at the front are cut closely and the long rest only now and then. A
            // cut behind the name may still give the whole one.
            const std::vector<unsigned char> kurz(echt.begin(), echt.begin() + long(n));
            const std::string name = TrueTypeFamilienname(kurz);
            EXPECT_TRUE(name.empty() || name == "Liberation Sans") << n;
        }
    }
}

TEST(TrueTypeName, HostileOffsetsAndVersionsGiveNoName)
{
    // Each case spoils a good font at the fixed positions klein uses: 20 is the table's offset, 32
    // the start of the strings, 42 and 44 the length and offset of the one name. An offset such as
    // 0xFFFFFFF0 would also wrap round to a small number if 18 were added in 32 bits.
    struct Fall
    {
        const char* warum;
        void (*aendern)(std::vector<unsigned char>&);
    } faelle[] = {
        {"name table beyond the end", [](std::vector<unsigned char>& d) { setze32(d, 20, 0xFFFFFFF0u); }},
        {"string offset beyond the end", [](std::vector<unsigned char>& d) { setze16(d, 32, 0xFFFF); }},
        {"record offset beyond the end", [](std::vector<unsigned char>& d) { setze16(d, 44, 0xFFF0); }},
        {"length beyond the end", [](std::vector<unsigned char>& d) { setze16(d, 42, 0xFFFF); }},
        {"many records in a short table", [](std::vector<unsigned char>& d) {
             setze16(d, 30, 0xFFFF);
             // Name id 2 keeps the one real record from matching, so the search goes on into the
             // 65534 records that are not there.
             setze16(d, 40, 2);
         }},
        {"many directory records", [](std::vector<unsigned char>& d) {
             setze16(d, 4, 0xFFFF);
             // Without the "name" tag in the first entry, the search has to go on past the end of
             // the file's data.
             std::memcpy(&d[12], "xxxx", 4);
         }},
        {"version 2.0", [](std::vector<unsigned char>& d) { setze16(d, 0, 2); }},
        {"no name table", [](std::vector<unsigned char>& d) { std::memcpy(&d[12], "head", 4); }},
        {"a name of zero bytes only", [](std::vector<unsigned char>& d) { std::fill(d.begin() + 46, d.end(), 0); }},
    };
    for (const Fall& f : faelle)
    {
        std::vector<unsigned char> d = klein("Schrift");
        f.aendern(d);
        EXPECT_EQ(TrueTypeFamilienname(d), "") << f.warum;
    }
}
