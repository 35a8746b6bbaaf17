/*
 * Checks the Base64 encoder and decoder against fixed tables of byte strings and their text;
 * encoding returns the text, while decoding returns an optional, so refused input (nullopt) stays
 * distinct from a valid empty result.
 */
#include "platform/afxbase/Base64.h"

#include <gtest/gtest.h>

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding)
{
    // The bytes are a std::string because one row holds a zero byte, which needs the explicit
    // length 2.
    struct Case
    {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff", 2), "AP8="},
        {"\xfb\xef\xbe", "++++"},
        {"\xff\xff\xff", "////"},
        {"Grüße", "R3LDvMOfZQ=="},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(EncodeBase64(c.bytes), c.text) << c.text;
        EXPECT_EQ(DecodeBase64(c.text), c.bytes) << c.text;
    }
    const unsigned char png[] = {0x89, 'P', 'N', 'G'};
    EXPECT_EQ(EncodeBase64(png, sizeof png), "iVBORw==");
}

TEST(Base64, RefusesWhatIsNotBase64AndSkipsOnlyTheCharactersNamed)
{
    // The lone fifth character of Zm9vY carries only 6 bits, too few for a byte.
    struct Case
    {
        const char* what;
        const char* text;
        const char* skipped;
        std::optional<std::string> bytes;
    } cases[] = {
        {"mail lines", "Zm9v\r\nYmFy\r\n", "\r\n", "foobar"},
        {"a line break not named", "Zm9v\r\nYmFy", nullptr, std::nullopt},
        {"a character outside the alphabet", "Zm9-", "\r\n", std::nullopt},
        {"the URL alphabet", "__8=", nullptr, std::nullopt},
        {"missing padding", "Zg", nullptr, std::nullopt},
        {"a quarter too short", "Zm9vY", nullptr, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeBase64(c.text, c.skipped), c.bytes) << c.what;
}
