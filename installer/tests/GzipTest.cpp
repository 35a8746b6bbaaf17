// The payload's gzip members: what the packer writes inflates back whole, a member of the
// earlier packer still reads, and a member that is cut, has bytes behind it or fails its
// checks is damaged.
#include "installer/Gzip.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
struct Inflated
{
    GunzipResult result;
    std::string content;
    int pieces = 0;
};

// Inflates `size` bytes from the member's first byte; the stream holds other bytes around it.
Inflated gunzip(const std::string& member, size_t size, int refuseAfter = -1, std::uint64_t limit = 1u << 30)
{
    std::istringstream in("vorne" + member + "hinten");
    in.seekg(5);
    Inflated r{};
    r.result = GunzipMember(in, size, limit, [&](const char* data, size_t length) {
        r.content.append(data, length);
        return ++r.pieces != refuseAfter;
    });
    return r;
}

// More than one piece (64 KiB) even compressed: bytes that hardly compress.
const std::string& large()
{
    static const std::string bytes = [] {
        std::string s;
        unsigned x = 1;
        for (int i = 0; i < 300000; ++i)
        {
            x = x * 1103515245u + 12345u;
            s += char(x >> 24);
        }
        return s;
    }();
    return bytes;
}
} // namespace

TEST(Gzip, MembersInflateBackWhole)
{
    // An ini file as the packer wrote it before it used zlib.
    const std::string earlier(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x8b\x0e\x48\x4b\x4c\x49\x8d\xe5\xe5\x0a\x28\xca\x4f\x2f\x4a\xcc"
        "\xcd\xb5\x55\xf5\x75\xf4\xf4\x73\xf1\x0c\x52\x8d\xc9\xce\x2f\x2a\x4b\x49\x2d\xce\xe6\xe5\x72\xca\xcc\x49"
        "\x49\x2d\x42\x92\x2a\x4a\x2d\xce\x2f\x2d\x4a\x4e\x2d\xe6\xe5\x02\x00\xf8\xb2\x2b\x59\x42\x00\x00\x00",
        77);
    struct Case
    {
        const char* what;
        std::string member;
        std::string content;
    } cases[] = {
        {"an empty file", GzipMember(""), ""},
        {"a text", GzipMember("Grüße aus Köln\n"), "Grüße aus Köln\n"},
        {"bytes with zeros", GzipMember(std::string("a\0b\0", 4)), std::string("a\0b\0", 4)},
        {"a file larger than a piece", GzipMember(large()), large()},
        {"a member of the earlier packer", earlier,
         "[Pfade]\r\nProgramm=%MAINDIR%\\korvdesk\r\nBilder=%MAINDIR%\\resources\r\n"},
    };
    for (const Case& c : cases)
    {
        ASSERT_GE(c.member.size(), 18u) << c.what;
        EXPECT_EQ(c.member.substr(0, 3), "\x1f\x8b\x08") << c.what << ": gzip with deflate";
        const Inflated r = gunzip(c.member, c.member.size());
        EXPECT_EQ(r.result, GunzipResult::Inflated) << c.what;
        EXPECT_EQ(r.content, c.content) << c.what;
    }
}

TEST(Gzip, DamagedMembers)
{
    const std::string good = GzipMember("Inhalt der Datei\n");
    const auto flipped = [&](size_t at) {
        std::string m = good;
        m[at] ^= 0x01;
        return m;
    };
    const std::string twice = good + GzipMember("noch was");
    struct Case
    {
        const char* what;
        std::string member;
        size_t size;
    } cases[] = {
        {"no bytes", "", 0},
        {"cut in the data", good, good.size() / 2},
        {"cut in the trailer", good, good.size() - 1},
        {"a byte behind the member", good + "x", good.size() + 1},
        {"a second member behind it", twice, twice.size()},
        {"a wrong CRC", flipped(good.size() - 8), good.size()},
        {"a wrong length", flipped(good.size() - 1), good.size()},
        {"deflate data without the gzip frame", good.substr(10, good.size() - 18), good.size() - 18},
        {"not gzip at all", "PK\x03\x04 kein gzip", 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gunzip(c.member, c.size).result, GunzipResult::Damaged) << c.what;
}

TEST(Gzip, ALargeMemberArrivesInPiecesAndTheReceiverCanStopIt)
{
    const std::string member = GzipMember(large());
    const Inflated whole = gunzip(member, member.size());
    EXPECT_GT(whole.pieces, 1) << "inflated as it is read, not all at once";
    const Inflated stopped = gunzip(member, member.size(), 1);
    EXPECT_EQ(stopped.result, GunzipResult::Stopped);
    EXPECT_EQ(stopped.pieces, 1);
    EXPECT_LT(stopped.content.size(), large().size());
}

// A member inflates to its limit and no further: what comes beyond is not handed on.
TEST(Gzip, AMemberStopsAtItsLimit)
{
    const std::string member = GzipMember(large());
    const std::uint64_t size = large().size();
    struct Case
    {
        std::uint64_t limit;
        GunzipResult result;
    } cases[] = {
        {size, GunzipResult::Inflated},
        {size - 1, GunzipResult::TooLarge},
        {70000, GunzipResult::TooLarge},
        {0, GunzipResult::TooLarge},
    };
    for (const Case& c : cases)
    {
        const Inflated r = gunzip(member, member.size(), -1, c.limit);
        EXPECT_EQ(r.result, c.result) << "limit " << c.limit;
        EXPECT_LE(r.content.size(), c.limit) << "limit " << c.limit;
    }
}

