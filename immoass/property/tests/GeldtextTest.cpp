// The amounts of the proposal's tables as text: what rounds to nothing at the shown decimals
// prints as nothing (or as "0" where zero is shown), never as "-0".
#include "immoass/property/Geldtext.h"

#include <gtest/gtest.h>

TEST(Geldtext, AmountsThatRoundToNothingNeverPrintMinusZero)
{
    const struct
    {
        double wert;
        int stellen;
        bool nullZeigen;
        const char* text;
    } cases[] = {
        {-0.004, 0, false, ""},        {-0.004, 0, true, "0"},        {-0.4, 0, false, ""},
        {-0.004, 2, false, ""},        {-0.004, -2, true, "0"},       {0.004, 0, false, ""},
        {-0.6, 0, false, "-1,--"},     {1234.4, 0, false, "1.234,--"}, {-1234.4, -2, false, "-1.234"},
        {-0.006, 2, false, "-0,01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(geldtext::Betrag(c.wert, c.stellen, c.nullZeigen), c.text)
            << c.wert << " with " << c.stellen << " decimals";
}

TEST(Geldtext, ShortFormsDropTrailingZerosAndKeepZeroAsZero)
{
    const struct
    {
        double wert;
        int stellen;
        const char* text;
    } cases[] = {
        {85.4, 1, "85,4"}, {85.0, 1, "85"}, {85.04, 1, "85"}, {5.01, 2, "5,01"},
        {5.004, 2, "5"},   {-0.004, 2, "0"}, {-0.04, 1, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(geldtext::Kurz(c.wert, c.stellen), c.text) << c.wert << " with " << c.stellen << " decimals";
}
