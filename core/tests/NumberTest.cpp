/*
 * Checks CNumber as a signed 32-bit value: its text with and without dots between groups of three
 * digits, its reading of text, its arithmetic and its stream form. The text and parse tests walk a
 * table of cases and name the failing input in the message. Results are compared through Str(),
 * Long(), Int() or the value of the assignment itself.
 */
#include "core/Number.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

namespace
{
TEST(NumberText, GroupedAndPlain)
{
    struct Case
    {
        int value;
        bool grouped;
        const char* expected;
    };
    // Zero gives an empty text, not "0". The minus sign is no digit of a group: -123456 becomes
    // "-123.456", without a dot after the sign.
    const Case cases[] = {
        {0, true, ""},
        {0, false, ""},
        {999, true, "999"},
        {1000, true, "1.000"},
        {1234, false, "1234"},
        {1234567, true, "1.234.567"},
        {-123, true, "-123"},
        {-1234, true, "-1.234"},
        {-123456, true, "-123.456"},
        {INT_MIN, true, "-2.147.483.648"},
        {INT_MAX, true, "2.147.483.647"},
    };
    for (const auto& c : cases)
    {
        CNumber n(c.value);
        EXPECT_STREQ(c.expected, n.Str(c.grouped)) << c.value << " grouped=" << c.grouped;
    }
    // The grouping given at construction is the form of Str() without an argument.
    EXPECT_STREQ("1.234", CNumber(1234, true).Str());
    EXPECT_STREQ("1234", CNumber(1234).Str());
}

TEST(NumberParse, StrtolRulesClampedTo32Bits)
{
    struct Case
    {
        const char* text;
        long expected;
    };
    const Case cases[] = {
        {"12abc", 12},
        {"", 0},
        {"  -42", -42},
        {"+7", 7},
        {"1.234", 1},
        {"abc", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {"99999999999999999999", INT32_MAX},
    };
    for (const auto& c : cases)
    {
        // Starting at 5 shows that a text without a number, such as "abc", overwrites the old
        // value with 0.
        CNumber n(5);
        EXPECT_EQ(c.expected, n = CString(c.text)) << '"' << c.text << '"';
        EXPECT_EQ(c.expected, n.Long()) << '"' << c.text << '"';
        CNumber m;
        m = c.text;
        EXPECT_EQ(c.expected, m.Long()) << '"' << c.text << '"';
    }
}

TEST(NumberArithmetic, WindowsLongBehaviour)
{
    EXPECT_EQ(0, CNumber(7) / 0);
    EXPECT_EQ(0, CNumber(7) / CNumber(0));
    EXPECT_EQ(3, CNumber(7) / 2);
    EXPECT_EQ(-3, CNumber(-7) / 2);
    // The true quotient 2147483648 is one more than 32 bits hold, so the result is clamped.
    EXPECT_EQ(INT32_MAX, CNumber(INT32_MIN) / -1);
    EXPECT_EQ(5, CNumber(7) - CNumber(2));
    EXPECT_EQ(-5, 2 - CNumber(7));
    EXPECT_EQ(9, 2 + CNumber(7));
    EXPECT_EQ(INT32_MIN, CNumber(INT32_MAX) + CNumber(1)); // wraps as a 32-bit sum

    CNumber n(10);
    n += CNumber(5);
    n -= 3;
    n += 1;
    EXPECT_EQ(13, n.Int());

    // Values wider than a Windows long are clamped, unsigned 32-bit values keep their bits.
    EXPECT_EQ(INT32_MAX, n = 5000000000L);
    EXPECT_EQ(INT32_MIN, n = -5000000000L);
    // All 32 bits set read as -1; the wider 5000000000UL below is clamped instead.
    EXPECT_EQ(-1, n = 0xFFFFFFFFu);
    EXPECT_EQ(INT32_MAX, n = 5000000000UL);

    EXPECT_TRUE(CNumber(1) < CNumber(2));
    EXPECT_TRUE(CNumber(2) <= CNumber(2));
    EXPECT_TRUE(CNumber(3) > CNumber(2));
    EXPECT_TRUE(CNumber(2) == CNumber(2));

    // Assignment from another number copies the value only.
    CNumber grouped(1, true), plain(1234567);
    // The target keeps its own grouping, hence the dots although plain was built without them.
    grouped = plain;
    EXPECT_STREQ("1.234.567", grouped.Str());
}

TEST(NumberStream, ValueAndLineEnd)
{
    std::stringstream ss;
    // Each number is written with a line end, which keeps the two apart for the reads below.
    ss << CNumber(-1234) << CNumber(5);
    EXPECT_EQ("-1234\n5\n", ss.str());
    CNumber a, b;
    ss >> a >> b;
    EXPECT_EQ(-1234, a.Long());
    EXPECT_EQ(5, b.Long());
}
} // namespace
