/*
 * Checks conversion between UTF-8 and code page 1252 both ways, including the substitutes for
 * input that cannot be mapped.
 */
#include "platform/afx/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage1252, RoundTripsGermanTextAndTheSpecialSigns)
{
    struct Case
    {
        const char* utf8;
        // A hex escape takes every hex digit after it, so a literal such as \xFC before "den" has
        // to be split.
        const char* cp1252;
    } cases[] = {{"Müller-Lüdenscheidt Straße", "M\xFCller-L\xFC" "denscheidt Stra\xDF" "e"},
                 {"1.250,00 €", "1.250,00 \x80"},
                 {"m² m³ ½", "m\xB2 m\xB3 \xBD"},
                 {"„Zitat“ – Ende…", "\x84Zitat\x93 \x96 Ende\x85"},
                 {"ÄÖÜ äöü", "\xC4\xD6\xDC \xE4\xF6\xFC"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

// Invalid bytes are replaced one by one: the three-byte surrogate gives three signs.
TEST(CodePage1252, ReplacesWhatHasNoPlace)
{
    EXPECT_EQ(Utf8ToCp1252("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");           // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");        // overlong form
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80", '_'), "___"); // surrogate
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xEF\xBF\xBD");
}
