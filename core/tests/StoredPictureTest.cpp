// The bytes taken from a stored picture's blob: never more than the blob holds.
#include "core/StoredPicture.h"

#include <gtest/gtest.h>

// The blob starts with ten digits giving the length; "0000000002abcd" yields "ab". A length beyond
// the blob is cut to what is there, and a prefix that is not all digits yields nothing.
TEST(StoredPicture, TheLengthPrefixIsCheckedAndNeverReadsBeyondTheBlob)
{
    const struct
    {
        const char* name;
        // Holds a length, so the case with a zero byte keeps all 13 bytes.
        std::string blob;
        std::string bytes;
    } cases[] = {
        {"prefix and bytes agree", "0000000004abcd", "abcd"},
        {"prefix shorter than the bytes", "0000000002abcd", "ab"},
        {"prefix beyond the blob", "0000009999abcd", "abcd"},
        {"prefix with a letter", "00000000x4abcd", ""},
        {"prefix with a blank", " 000000004abcd", ""},
        {"blob shorter than a prefix", "00004", ""},
        {"empty blob", "", ""},
        {"prefix only", "0000000000", ""},
        {"bytes with zeros", std::string("0000000003a\0b", 13), std::string("a\0b", 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredPictureBytes(c.blob), c.bytes) << c.name;
}
