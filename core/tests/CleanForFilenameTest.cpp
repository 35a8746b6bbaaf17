/*
 * Checks that separators and control characters become "_", leading dots and spaces go and an
 * empty result becomes "_": "../x" loses its dots, then gives "_x". Umlauts and trailing dots
 * stay.
 */
#include "core/CleanForFilename.h"

#include <gtest/gtest.h>

#include <string>

TEST(CleanForFilename, MakesOneSafeNameComponent)
{
    struct Case
    {
        std::string text, expected;
    };
    const Case cases[] = {
        {"Haus A/B", "Haus A_B"},
        {"../x", "_x"},
        {"  .hidden", "hidden"},
        {"", "_"},
        {"Müller & Söhne", "Müller & Söhne"},
        {"a\\b", "a_b"},
        {std::string("a\0b", 3), "a_b"},
        {"Zeile\n\tzwei\x7f", "Zeile__zwei_"},
        {". . .", "_"},
        {"Mehr.Punkte. ", "Mehr.Punkte. "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanForFilename(c.text), c.expected) << "'" << c.text << "'";
}
