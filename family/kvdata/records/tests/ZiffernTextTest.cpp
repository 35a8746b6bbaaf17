// Splitting a numbered name around its last run of digits.
#include "family/kvdata/records/ZiffernText.h"

#include <gtest/gtest.h>

// The result is the number of digits in the last run, leading zeros included: "Haus 7 Whg 012"
// gives 3 and leaves the earlier 7 in the front part. Without digits the whole text is the front
// part.
TEST(ZiffernText, TheLastRunOfDigitsSplitsTheText)
{
    struct Fall
    {
        const char* text;
        const char* vorher;
        const char* nachher;
        int ziffern;
    } const faelle[] = {
        {"WE 01", "WE ", "", 2},
        {"Haus 7 links", "Haus ", " links", 1},
        {"Haus 7 Whg 012", "Haus 7 Whg ", "", 3},
        {"2. OG rechts", "", ". OG rechts", 1},
        {"Haus", "Haus", "", 0},
        {"", "", "", 0},
        {"Wohnung ä3ö", "Wohnung ä", "ö", 1},
    };
    for (const Fall& f : faelle)
    {
        // Both start with a value so that a part that should be empty is seen to be overwritten.
        std::string vorher = "alt", nachher = "alt";
        EXPECT_EQ(ParseReverseInDigitsAndStrings(f.text, vorher, nachher), f.ziffern) << f.text;
        EXPECT_EQ(vorher, f.vorher) << f.text;
        EXPECT_EQ(nachher, f.nachher) << f.text;
    }
}
