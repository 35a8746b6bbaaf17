// Reading fetched number texts into record members: the quick reading of plain decimals must
// give the very double the general reading gives.
#include "core/Tabelle.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace
{
// The general reading: blanks and a "+" skipped, then from_chars.
double reference(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double v = 0;
    std::from_chars(text.data() + i, text.data() + text.size(), v);
    return v;
}

void expectRead(CTabelle& t, const std::string& text)
{
    double d = 7;
    CMoney m(7.0);
    CFeld feldD;
    feldD.member = &d;
    feldD.type = 'd';
    CFeld feldM;
    feldM.member = &m;
    feldM.type = 'm';
    t.ReadValue(feldD, text.data(), text.size());
    t.ReadValue(feldM, text.data(), text.size());
    const double expected = reference(text);
    EXPECT_EQ(std::bit_cast<uint64_t>(expected), std::bit_cast<uint64_t>(d)) << '"' << text << "\" " << d;
    EXPECT_EQ(std::bit_cast<uint64_t>(expected), std::bit_cast<uint64_t>(m.value)) << '"' << text << '"';
}

TEST(TabelleWerte, NumberTextsReadAsTheGeneralReadingDoes)
{
    CTabelle t;
    for (const char* text :
         {"0", "-0", "-0.00", "150000", "150000.00", "1234.56", "-1234.56", "0.1", "0.3", "2.675", "1.005",
          "999999999999999", "9999999999999.99", "0.000000000000001", "123456789012345.6", "1234567890123456",
          "9007199254740993", "5.", ".5", "-.5", ".", "-", "", " 12.5", "+3.25", "+-3", "--3", "1e5", "1.5E-3",
          "12abc", "1.2.3", "00000000000000000001.5", "1234.5678901234567", "inf", "nan", "0x10"})
        expectRead(t, text);

    // Random plain decimals around the 15-digit edge, with and without sign and point.
    std::mt19937 rng(11);
    for (int i = 0; i < 50000; ++i)
    {
        std::string text = rng() % 3 == 0 ? "-" : "";
        const int digits = 1 + int(rng() % 18);
        const int point = int(rng() % (digits + 2)) - 1;
        for (int k = 0; k < digits; ++k)
        {
            if (k == point)
                text += '.';
            text += char('0' + rng() % 10);
        }
        expectRead(t, text);
    }
}
} // namespace
