// The library's stream writes that the kit does in its place: the same bytes in the stream.
#include <hpdf.h>
#include <hpdf_mmgr.h>
#include <hpdf_streams.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each test gets a fresh memory stream and error record, writes through the library's calls and
// builds the expected string alongside. Bytes pile up in the one stream, so contents() is compared
// with everything written so far.
class LibraryStream : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        HPDF_Error_Init(&error, nullptr);
        mmgr = HPDF_MMgr_New(&error, 0, nullptr, nullptr);
        ASSERT_NE(mmgr, nullptr);
        stream = HPDF_MemStream_New(mmgr, 64); // small buffers: writes cross them often
        ASSERT_NE(stream, nullptr);
    }
    void TearDown() override
    {
        // The stream's memory came from mmgr, so it must be freed first.
        HPDF_Stream_Free(stream);
        HPDF_MMgr_Free(mmgr);
    }
    std::string contents()
    {
        std::string all(HPDF_Stream_Size(stream), '\0');
        HPDF_UINT size = static_cast<HPDF_UINT>(all.size());
        HPDF_Stream_Seek(stream, 0, HPDF_SEEK_SET);
        // The read sets size to the bytes it really delivered; the resize below then lets a short
        // read show as a mismatch.
        if (size > 0)
            HPDF_Stream_Read(stream, reinterpret_cast<HPDF_BYTE*>(all.data()), &size);
        all.resize(size);
        return all;
    }

    HPDF_Error_Rec error{};
    HPDF_MMgr mmgr = nullptr;
    HPDF_Stream stream = nullptr;
};
} // namespace

TEST_F(LibraryStream, WritesOfEverySizeKeepTheirBytesAndOrder)
{
    std::string expected;
    // 63, 64 and 65 lie around the buffer size, 130 and 200 span several buffers, and 0 must add
    // nothing.
    for (size_t size : {1, 5, 63, 64, 65, 0, 7, 130, 3, 200, 1})
    {
        std::string portion;
        // The alphabet runs on across writes: after 1 and 5 bytes the third portion starts at 6 %
        // 26, a 'g', so misplaced pieces break the sequence.
        for (size_t i = 0; i < size; ++i)
            portion += char('a' + (expected.size() + i) % 26);
        ASSERT_EQ(HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>(portion.data()),
                                    static_cast<HPDF_UINT>(portion.size())),
                  HPDF_OK);
        expected += portion;
        ASSERT_EQ(HPDF_Stream_Size(stream), expected.size());
    }
    EXPECT_EQ(contents(), expected);

    // After an error the memory stream takes nothing more.
    HPDF_SetError(&error, HPDF_INVALID_OPERATION, 0);
    EXPECT_NE(HPDF_Stream_Write(stream, reinterpret_cast<const HPDF_BYTE*>("xyz"), 3), HPDF_OK);
    EXPECT_EQ(HPDF_Stream_Size(stream), expected.size());
}

TEST_F(LibraryStream, NamesAreEscapedAndCut)
{
    struct Case
    {
        const char* name;
        // Includes the slash the call itself puts in front; an escaped byte becomes # and two hex
        // digits, '(' giving #28.
        std::string written;
    } cases[] = {
        {"Type", "/Type"},
        {"A B", "/A B"}, // the library leaves the blank
        {"x#(y)/<z>[1]{2}%\\", "/x#23#28y#29#2F#3Cz#3E#5B1#5D#7B2#7D#25#5C"},
        {"\xE4\x7F\x01~", "/#E4#7F#01~"},
        {"", "/"},
    };
    std::string expected;
    for (const auto& c : cases)
    {
        ASSERT_EQ(HPDF_Stream_WriteEscapeName(stream, c.name), HPDF_OK) << c.name;
        expected += c.written;
    }
    // Beyond the limit of 127, which doesn't count the slash: 128 bytes are written.
    const std::string longName(200, 'n');
    HPDF_Stream_WriteEscapeName(stream, longName.c_str());
    expected += "/" + std::string(127, 'n');
    EXPECT_EQ(contents(), expected);
}
