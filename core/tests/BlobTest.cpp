/*
 * Checks the byte buffer through files, through its text form for table columns and through
 * copies. The samples contain 0 bytes, so lengths have to come from Size() and never from a
 * terminator. Results are compared byte by byte, often including the extra 0 byte kept after the
 * data.
 */
#include "core/Blob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
class BlobFiles : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char tmpl[] = "/tmp/kvblob.XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(BlobFiles, ReadAndSave)
{
    CBlob b;
    EXPECT_EQ(0u, b.ReadFile(path("missing")));
    EXPECT_EQ(0u, b.Size());
    EXPECT_EQ(nullptr, b.Buffer());

    {
        std::ofstream(path("empty"));
    }
    // An empty file still gives a buffer holding just the closing 0 byte, whereas a missing file
    // gives a null buffer.
    EXPECT_EQ(0u, b.ReadFile(path("empty")));
    ASSERT_NE(nullptr, b.Buffer());
    EXPECT_EQ(0, b.Buffer()[0]);

    const std::string bytes("a\0b\xff", 4);
    {
        std::ofstream(path("four"), std::ios::binary) << bytes;
    }
    EXPECT_EQ(4u, b.ReadFile(path("four")));
    EXPECT_EQ(bytes, std::string(b.Buffer(), b.Size()));
    EXPECT_EQ(0, b.Buffer()[4]) << "a loaded file ends in a 0 byte";

    EXPECT_EQ(4u, b.SaveFile(path("copy")));
    CBlob c;
    EXPECT_EQ(4u, c.ReadFile(path("copy")));
    EXPECT_EQ(bytes, std::string(c.Buffer(), c.Size()));

    EXPECT_EQ(0u, b.SaveFile(path("no/such/folder")));
    // The failed read also discards the four bytes loaded before, as the size of 0 below shows.
    EXPECT_EQ(0u, b.ReadFile(dir)) << "a folder is no file";
    EXPECT_EQ(0u, b.Size());
}

TEST(BlobTable, TextFormRoundTrip)
{
    CBlob b;
    b.CopyBuffer("a\0b", 3);
    // The caller owns the returned array and releases it with delete[]. Its 14 bytes are ten count
    // digits, the 3 data bytes and a closing 0.
    std::unique_ptr<char[]> form(b.GetStringForTable());
    EXPECT_EQ(0, std::memcmp(form.get(), "0000000003a\0b\0", 14));

    CBlob r;
    // Without a length the reader relies on the count in the text; the call further down passes
    // all 14 bytes as a limit.
    r.ReadFromTable(form.get());
    ASSERT_EQ(3u, r.Size());
    EXPECT_EQ(0, std::memcmp(r.Buffer(), "a\0b\0", 4));

    CBlob s;
    s.ReadFromTable(form.get(), 14);
    ASSERT_EQ(3u, s.Size());
    EXPECT_EQ(0, std::memcmp(s.Buffer(), "a\0b\0", 4));

    CBlob empty;
    std::unique_ptr<char[]> none(empty.GetStringForTable());
    EXPECT_STREQ("0000000000", none.get());
}

TEST(BlobTable, ReaderNeverTrustsTheCountBeyondItsInput)
{
    struct Case
    {
        std::string form;
        std::string expected;
    };
    const Case cases[] = {
        {"0000000005abc", "abc"}, // announces more than it holds
        {"0000000002abc", "ab"},  // holds more than it announces
        {"9999999999x", "x"},     // a count no buffer could satisfy
        {"00000x0003abc", ""},    // a non-digit ends the count: 0 bytes
        {"000000000", ""},        // too short for the count itself
        {"", ""},
    };
    for (const auto& c : cases)
    {
        // An exact-size heap copy lets ASan see any read past the input.
        std::unique_ptr<char[]> in(new char[c.form.size() ? c.form.size() : 1]);
        std::memcpy(in.get(), c.form.data(), c.form.size());
        CBlob b;
        // Earlier content, so a reader that left the old bytes in place on bad input would be
        // noticed.
        b.CopyBuffer("old", 3);
        b.ReadFromTable(in.get(), c.form.size());
        // The buffer may be null when nothing was read, and a std::string must not be built from a
        // null pointer.
        EXPECT_EQ(c.expected, std::string(b.Buffer() ? b.Buffer() : "", b.Size())) << c.form;
    }
    // The text form without a length stops at a text too short to hold the count.
    CBlob b;
    b.ReadFromTable("12");
    EXPECT_EQ(0u, b.Size());
}

TEST(BlobCopy, IndependentBuffers)
{
    CBlob a, b;
    // Starts with a 0 byte, so a copy made by string functions would come out empty.
    b.CopyBuffer("\0xyz", 4);
    a = b;
    ASSERT_EQ(4u, a.Size());
    EXPECT_NE(a.Buffer(), b.Buffer());
    EXPECT_EQ(0, std::memcmp(a.Buffer(), b.Buffer(), 4));
    // Clearing the source must not touch the copy made from it.
    b.Clear();
    EXPECT_EQ(nullptr, b.Buffer());
    EXPECT_EQ(0u, b.Size());
    EXPECT_EQ(0, std::memcmp(a.Buffer(), "\0xyz", 4));

    CBlob c(a);
    EXPECT_NE(c.Buffer(), a.Buffer());

    char* out = nullptr;
    int n = -1;
    a.CopyToBuffer(out, n);
    std::unique_ptr<char[]> owned(out);
    EXPECT_EQ(4, n);
    // Five bytes: the four of data, not counted in n, and the 0 that follows them.
    EXPECT_EQ(0, std::memcmp(out, "\0xyz", 5));

    // A length of 0 leaves no buffer at all, even though a source pointer is given.
    a.CopyBuffer("q", 0);
    EXPECT_EQ(nullptr, a.Buffer());
}
} // namespace
