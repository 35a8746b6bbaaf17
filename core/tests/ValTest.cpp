/*
 * Fixes how CVal, a text with a type and a number of decimals, is shown, read, calculated,
 * compared and streamed in German notation. The text is kept as given, and the type decides how it
 * is displayed and ordered. Most tests run a table of cases and print the failing input.
 * ReplaceAll is covered as well; no database is needed.
 */
#include "core/Val.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
// Sets the type after construction, so the text stays exactly as written, even one like "-" that
// is no number. The default -1 is what the constructors leave in decimals.
CVal typed(const char* text, CVal::tagTYPE type, int decimals = -1)
{
    CVal v(text);
    v.type = type;
    v.decimals = decimals;
    return v;
}

TEST(ValDisplay, ByType)
{
    struct Case
    {
        CVal value;
        const char* expected;
    };
    // Whole numbers cut off their fraction, 12,9 to 12, while money rounds, 1234,5 to 1.235
    // without decimals. Zero shows as "0" for a whole number but as nothing for money and percent.
    // A type without a case of its own, such as 2, shows its text unchanged.
    const Case cases[] = {
        {CVal(1234567L), "1.234.567"},
        {typed("", CVal::T_ULONG), "0"},
        {typed("-", CVal::T_ULONG), "-"},
        {typed("-1234", CVal::T_ULONG), "-1.234"},
        {typed("1.234.567", CVal::T_ULONG), "1.234.567"},
        {typed("12,9", CVal::T_ULONG), "12"},
        {typed("1234,5", CVal::T_MONEY), "1.234,50"},
        {typed("1234,5", CVal::T_MONEY, 0), "1.235,--"}, // whole units round half up
        {typed("0", CVal::T_MONEY), ""},
        {typed("-1.234,57", CVal::T_MONEY), "-1.234,57"},
        {typed("-0,00", CVal::T_MONEY), ""},
        {typed("1.234,5", CVal::T_MONEY, 3), "1.234,500"},
        {typed("12,5", CVal::T_PROZENT, 1), "12,5 %"},
        {typed("12,50", CVal::T_MONEYSHORT), "12,5"},
        {typed("12,00", CVal::T_MONEYSHORT), "12"},
        {typed("19", CVal::T_PROZENT, 1), "19,0 %"},
        {typed("0", CVal::T_PROZENT, 1), ""},
        {typed("1.5", CVal::T_TEXT), "1.5"},
        {typed("x", CVal::tagTYPE(2)), "x"},
        {typed("5.3.2024", CVal::T_DATUM), "5.3.2024"},
        {typed("7:45", CVal::T_ZEIT), "7:45"},
        {CVal(12.5), "12,50"},
        {CVal(CMoney(0)), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.value.GetDisplayText()) << '"' << c.value.text << "\" type " << c.value.type;
}

TEST(ValConstruct, TypesAndTexts)
{
    CVal d(12.5);
    EXPECT_EQ("12,50", d.text);
    EXPECT_EQ(CVal::T_DOUBLE, d.type);
    EXPECT_EQ(12.5, d.GetDouble());
    EXPECT_EQ(-1, d.decimals);

    CVal m(CMoney(1234.5));
    EXPECT_EQ("1.234,50", m.text);
    EXPECT_EQ(CVal::T_MONEY, m.type);

    CVal n(42);
    EXPECT_EQ("42", n.text);
    EXPECT_EQ(CVal::T_ULONG, n.type);
    // The value is held at the largest 32-bit number; cutting off the upper bits would give
    // 705032704 instead.
    CVal wide(5000000000L);
    EXPECT_EQ("2147483647", wide.text) << "a Windows long has 32 bits";

    CVal t;
    EXPECT_EQ("", t.text);
    EXPECT_EQ(CVal::T_TEXT, t.type);

    // Text assignment keeps the type; value assignment copies it but not the decimals.
    CVal v = typed("1", CVal::T_MONEY, 3);
    v = "2,5";
    EXPECT_EQ(CVal::T_MONEY, v.type);
    v = std::string("3,5");
    EXPECT_EQ("3,5", v.text);
    v = CVal(7L);
    EXPECT_EQ(CVal::T_ULONG, v.type);
    EXPECT_EQ(3, v.decimals);
    // The setters return the object they changed, so each line checks the text left in v, and
    // Append continues from the 8 set here.
    EXPECT_EQ("8", v.SetInt(8).text);
    EXPECT_EQ("8x", v.Append('x').text);
    EXPECT_EQ("1.000,00", v.SetMoney(CMoney(1000)).text);
    EXPECT_EQ("0,33", v.FormatDouble(1.0 / 3).text);
    EXPECT_EQ(4, v.SetDecimals(4).decimals);
}

TEST(ValRead, NumbersDatesAndHex)
{
    struct Case
    {
        const char* text;
        unsigned long ul;
        long l;
    };
    const Case cases[] = {
        {"1.234.567", 1234567, 1234567},
        {"12,9", 12, 12},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-1", 4294967295UL, -1},
        {"4294967295", 4294967295UL, 2147483647},
        {"4294967296", 4294967295UL, 2147483647},
        {"-2.147.483.649", 2147483647UL, -2147483647L - 1},
    };
    for (const auto& c : cases)
    {
        CVal v(c.text);
        EXPECT_EQ(c.ul, v.GetULong()) << c.text;
        EXPECT_EQ(c.l, v.GetLong()) << c.text;
    }
    // The argument is a minimum width filled with zeros; 0 means no filling.
    EXPECT_EQ("00FF", CVal("255").GetHex(4));
    EXPECT_EQ("FF", CVal("255").GetHex(0));
    EXPECT_EQ("FFFFFFFF", CVal("-1").GetHex(0));
    EXPECT_EQ("1,5,3", CVal("1.5.3").GetCommaText());
    // Long() packs a date as year, month, day and a time as hour, minute, second, so 07:45 gives
    // 74500. Leading zeros in the text are optional.
    EXPECT_EQ(20240305, CVal("05.03.2024").GetDatum().Long());
    EXPECT_EQ(20240305, CVal("5.3.2024").GetDatum().Long());
    EXPECT_EQ(74500, CVal("07:45").GetZeit().Long());
    EXPECT_EQ(1234.5, CVal("1.234,5").GetMoney().value);
    EXPECT_EQ("19,00 %", typed("19", CVal::T_PROZENT).GetPercentText());
    EXPECT_EQ("0", CVal::FormatGrouped(0));
    EXPECT_EQ("-123.456", CVal::FormatGrouped(-123456));
}

TEST(ValArithmetic, SumsAndOrderByType)
{
    CVal a = typed("10,00", CVal::T_MONEY), b = typed("2,50", CVal::T_MONEY);
    // operator+ adds into its left operand, so a itself becomes 12,50 along with the returned sum.
    CVal sum = a + b;
    EXPECT_EQ("12,50", a.text);
    EXPECT_EQ("12,50", sum.text);

    CVal u = typed("1.000", CVal::T_ULONG);
    // The result is dropped on purpose, since u is changed in place. Its text gains two decimals
    // although the type stays a whole number.
    u + typed("234", CVal::T_ULONG);
    EXPECT_EQ("1.234,00", u.text);
    EXPECT_EQ("1.234", u.GetDisplayText()) << "the sum reads back to its whole number";

    CVal d(1.5);
    d + CVal(2.25);
    EXPECT_EQ("3,75", d.text);
    d += 1;
    EXPECT_EQ("4,75", d.text);

    struct Case
    {
        CVal a, b;
        bool less;
    };
    // The same 9 and 10 order differently by type: as text "9" comes after "10". The date pair is
    // true only when compared as dates, because as text "31" follows "01".
    const Case cases[] = {
        {typed("9", CVal::T_TEXT), typed("10", CVal::T_TEXT), false},
        {typed("9", CVal::T_ULONG), typed("10", CVal::T_ULONG), true},
        {typed("9,5", CVal::T_DOUBLE), typed("10", CVal::T_DOUBLE), true},
        {typed("9,5", CVal::T_MONEY), typed("1.000", CVal::T_MONEY), true},
        {typed("31.12.2023", CVal::T_DATUM), typed("01.01.2024", CVal::T_DATUM), true},
        {typed("09:30", CVal::T_ZEIT), typed("10:00", CVal::T_ZEIT), true},
        {typed("b", CVal::tagTYPE(2)), typed("a", CVal::tagTYPE(2)), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.less, c.a < c.b) << c.a.text << " < " << c.b.text << " type " << c.a.type;
    // Equality looks at the text alone; neither type nor decimals count.
    EXPECT_TRUE(typed("x", CVal::T_MONEY) == typed("x", CVal::T_TEXT, 3));
}

TEST(ValReplaceAll, RestartsAndEnds)
{
    struct Case
    {
        const char* text;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // A replacement can complete a new match: "aab" becomes "ab" and then "b", and three spaces
    // shrink to one. An empty find changes nothing.
    const Case cases[] = {
        {"aab", "ab", "b", "b"},  {"a.b.c", ".", "", "abc"},        {"abc", "", "x", "abc"},
        {"abc", "b", "b", "abc"}, {"aaa", "a", "aa", "aaaaaa"}, // holds find: each old occurrence once
        {"x", "y", "z", "x"},     {"a  b   c", "  ", " ", "a b c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ReplaceAll(c.text, c.find, c.replacement)) << c.text << " / " << c.find;
    // A rule that grows without end still returns.
    std::string grown = ReplaceAll(std::string(40, 'a') + "b", "ab", "bbaa");
    // The input has 41 characters and each replacement adds two, so a longer result proves the
    // rule was applied before it was stopped. The exact length is left open.
    EXPECT_GT(grown.size(), 41u);
}

TEST(ValStream, RecordTreeFields)
{
    std::stringstream out;
    out << CVal("a") << CVal("b");
    // The literal is split because a hex escape takes every hex digit that follows: "\x03b" would
    // be the single character 0x3B.
    EXPECT_EQ("a\x03"
              "b\x03",
              out.str());

    std::istringstream in(std::string("a\x03"
                                      "b\x03"));
    // x starts as money to show that reading replaces the text and keeps the type.
    CVal x = typed("", CVal::T_MONEY), y;
    in >> x >> y;
    EXPECT_EQ("a", x.text);
    EXPECT_EQ(CVal::T_MONEY, x.type);
    EXPECT_EQ("b", y.text);

    // A field longer than 1023 characters keeps its first 1023; the next field keeps its place.
    std::istringstream longer(std::string(1500, 'x') + "\x03"
                                                       "next\x03");
    CVal l, n;
    longer >> l >> n;
    EXPECT_EQ(std::string(1023, 'x'), l.text);
    EXPECT_EQ("next", n.text);
    // Cutting the long field must not leave the stream in a failed state, or later reads would get
    // nothing.
    EXPECT_TRUE(longer.good());

    // The limit itself: the end mark right after the 1023rd character must be consumed too, or the
    // next field would come out empty.
    std::istringstream exact(std::string(1023, 'y') + "\x03"
                                                      "z\x03");
    exact >> l >> n;
    EXPECT_EQ(std::string(1023, 'y'), l.text);
    EXPECT_EQ("z", n.text);

    std::istringstream unterminated("tail");
    unterminated >> l;
    EXPECT_EQ("tail", l.text);
    // With the stream used up, the read clears the "z" still in n instead of leaving it.
    unterminated >> n;
    EXPECT_EQ("", n.text);
}
} // namespace
