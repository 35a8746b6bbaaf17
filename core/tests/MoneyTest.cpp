#include "core/Money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace
{
struct FormatCase
{
    double value;
    int n;
    bool showZero;
    const char* expected;
};

TEST(MoneyFormat, TextFormsByDecimals)
{
    const FormatCase cases[] = {
        // zero
        {0, -1, false, ""},
        {0, -1, true, "0,00"},
        {0, 0, true, "0"},
        {0, 0, false, ""},
        {0, 3, true, "0,000"},
        {0, -2, false, ""},
        {0, -2, true, "0"},
        {0, -20, false, "0"},
        {-0.0, 2, false, ""},
        // the forms of a non-zero amount
        {1234.5, 2, false, "1.234,50"},
        {1234.5, 0, false, "1.235,--"},
        {1234.5, -2, false, "1.235"},
        {1234.5, -20, false, "1.235"},
        {1234.5, -1, false, "1.234,50"},
        {1234567.891, 3, false, "1.234.567,891"},
        {999.99, 2, false, "999,99"},
        {1000, 2, false, "1.000,00"},
        {1000000, 2, false, "1.000.000,00"},
        {100, -2, false, "100"},
        {100000, -2, false, "100.000"},
        // negatives, also those that round to zero
        {-1000, 2, false, "-1.000,00"},
        {-1234.5, 2, false, "-1.234,50"},
        {-0.004, 2, false, "-0,00"},
        {-0.4, 0, false, "-0,--"},
        {-0.4, -2, false, "-0"},
        // rounding: 17 significant digits, then half up on the first dropped digit
        {0.125, 2, false, "0,13"},
        {2.5, 0, false, "3,--"},
        {0.5, -2, false, "1"},
        {1.005, 2, false, "1,00"},
        {1.015, 2, false, "1,01"}, // held as 1.01499999999999990230
        {2.675, 2, false, "2,67"},
        {0.045, 2, false, "0,04"},
        {0.0451, 2, false, "0,05"},
        {999.995, 2, false, "1.000,00"},
        {9999999.995, 2, false, "9.999.999,99"},
        {9999999.996, 2, false, "10.000.000,00"},
        {0.001, 20, false, "0,00100000000000000000"},
        {123456789.12345678, 8, false, "123.456.789,12345678"},
        // 10^15 amounts keep their cents
        {1e15, 2, false, "1.000.000.000.000.000,00"},
        {-999999999999999.875, 2, false, "-999.999.999.999.999,88"},
        {99999999999999.99, 2, false, "99.999.999.999.999,98"},
        // beyond 17 significant digits the text shows zeros
        {1e15 + 0.25, 2, false, "1.000.000.000.000.000,20"},
        {1e25, 2, false, "10.000.000.000.000.001.000.000.000,00"},
        // the largest amounts the 29 characters hold
        {1e26, 2, false, "#ZAHL!"},
        {1e28, -2, false, "9.999.999.999.999.999.600.000.000.000"},
        {1e29, -2, false, "99.999.999.999.999.991.000.000.000.000"},
        {1e30, -2, false, "#ZAHL!"},
        {1e25, 0, false, "10.000.000.000.000.001.000.000.000,--"},
        {1e26, 0, false, "#ZAHL!"},
        {1, 28, false, "#ZAHL!"},
        {1, 27, false, "1,000000000000000000000000000"},
        {1e300, 2, false, "#ZAHL!"},
        {std::numeric_limits<double>::infinity(), 2, false, "#ZAHL!"},
        {-std::numeric_limits<double>::infinity(), 2, true, "#ZAHL!"},
        {std::numeric_limits<double>::quiet_NaN(), -1, false, "#ZAHL!"},
        {std::numeric_limits<double>::denorm_min(), 2, false, "0,00"},
    };
    for (const auto& c : cases)
    {
        CMoney m(c.value);
        EXPECT_STREQ(c.expected, m.Str(c.n, c.showZero))
            << c.value << " n=" << c.n << " showZero=" << c.showZero;
    }
}

TEST(MoneyFormat, ShortCutsOnlyTrailingZeroDecimals)
{
    const FormatCase cases[] = {
        {12.5, 2, false, "12,5"},  {12, 2, false, "12"},         {1234.5, 2, false, "1.234,5"},
        {1234, 2, false, "1.234"}, {1000, 0, false, "1.000,--"}, {0, 2, true, "0"},
        {0, 2, false, ""},         {1000, -2, false, "1.000"},   {10, 1, false, "10"},
        {0.1, 3, false, "0,1"},    {1e27, 2, false, "#ZAHL!"},   {-2.5, 2, false, "-2,5"},
    };
    for (const auto& c : cases)
    {
        CMoney m(c.value);
        EXPECT_STREQ(c.expected, m.Short(c.n, c.showZero)) << c.value << " n=" << c.n;
    }
    CMoney m(2);
    EXPECT_STREQ("2", m.Short());
}

TEST(MoneyFormat, OwnDecimalsHtmlAndPointer)
{
    CMoney m(1234.5);
    m.decimals = 0;
    EXPECT_STREQ("1.235,--", m.Str(-1, false));
    CMoney zero;
    EXPECT_STREQ("&nbsp;", zero.Html(2));
    EXPECT_STREQ("1.234,50", CMoney(1234.5).Html(2));

    // The pointer points into the object and shows the last text operation.
    char* p = m.Str(2, false);
    EXPECT_STREQ("1.234,50", p);

    // Assignment copies the decimals; assignment of a number keeps them.
    CMoney a(1.5), b(2.25);
    b.decimals = 1;
    a = b;
    EXPECT_STREQ("2,3", a.Str(-1, false));
    a = 7.25;
    EXPECT_EQ(1, a.decimals);
    a = "3,5";
    EXPECT_EQ(1, a.decimals);
    EXPECT_EQ(3.5, a.value);
}

struct ParseCase
{
    const char* text;
    double expected;
};

const ParseCase kParseCases[] = {
    {"1.234,56", 1234.56},
    {"1.234.567,8", 1234567.8},
    {"12,50 EUR", 12.5},
    {"-3,5", -3.5},
    {"+3,5", 3.5},
    {"", 0},
    {"EUR 12", 0},
    {"12.50", 1250},
    {"12.5", 125},
    {"abc", 0},
    {"1,5e3", 1500},
    {"1,5E-1", 0.15},
    {"1,5e", 1.5},
    {"1,5e+", 1.5},
    {"1e.3", 1000}, // dots vanish wherever they stand
    {"  \t42", 42},
    {",5", 0.5},
    {"-,5", -0.5},
    {"5,", 5},
    {"1,2,3", 1.2},
    {"- 5", 0},
    {"nan", 0},
    {"NAN", 0},
    {"inf", 0},
    {"-infinity", 0},
    {"0x1A", 0},
    {"1e400", 0}, // no amount can be that large
    {"1e-400", 0},
    {"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001"
     ",5",
     1.5},
    {"1.000.000.000.000.000,25", 1e15 + 0.25},
};

TEST(MoneyParse, GermanNumberText)
{
    for (const auto& c : kParseCases)
    {
        EXPECT_EQ(c.expected, CMoney(c.text).value) << '"' << c.text << '"';
        EXPECT_EQ(c.expected, CMoney(std::string(c.text)).value) << '"' << c.text << '"';
        EXPECT_EQ(c.expected, CMoney(CString(c.text)).value) << '"' << c.text << '"';
        CMoney m;
        m = CString(c.text);
        EXPECT_EQ(c.expected, m.value) << '"' << c.text << '"';
    }
}

// The German locale's decimal comma must not change what a text reads as.
TEST(MoneyParse, SameUnderGermanLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8")) << "scripts/deps.sh installs de_DE.UTF-8";
    // The German locale reads "," as its decimal point: proof that the locale is in force.
    ASSERT_EQ(1.5, std::strtod("1,5", nullptr));
    for (const auto& c : kParseCases)
        EXPECT_EQ(c.expected, CMoney(c.text).value) << '"' << c.text << '"';
    EXPECT_STREQ("1.234,50", CMoney(1234.5).Str(2, false));
    EXPECT_STREQ("0,13", CMoney(0.125).Str(2, false));
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(MoneyParse, TextEndsAtItsFirstZeroByte)
{
    std::string s("12,5\0"
                  "99",
                  7);
    EXPECT_EQ(12.5, CMoney(s).value);
    EXPECT_EQ(12.5, CMoney::Parse(s.data(), s.size()));
}

// Half away from zero, on the product with 100 as the double holds it.
TEST(MoneyRounding, WholeCents)
{
    struct Case
    {
        double amount;
        double cents;
    } cases[] = {
        {0.1 + 0.2, 0.3}, {0.125, 0.13},         {-0.125, -0.13}, {0.005, 0.01},
        {-0.005, -0.01},  {-2.345, -2.35},       {19.999, 20.0},  {1234567.891, 1234567.89},
        {1.005, 1.0},     {119.0 - 100.0, 19.0}, {0.000001, 0.0}, {-0.004, 0.0},
    };
    for (const Case& c : cases)
    {
        const double rounded = CMoney::RoundCents(c.amount);
        EXPECT_EQ(rounded, c.cents) << c.amount;
        EXPECT_FALSE(rounded == 0 && std::signbit(rounded)) << c.amount << " rounds to -0";
    }
}

// The named forms: each use's text of zero, negatives, large amounts and half cents.
TEST(MoneyFormat, NamedFormsForTheirUses)
{
    struct Case
    {
        double amount;
        const char* cent;      // CentText()
        const char* centShown; // CentText(true)
        const char* euro;      // EuroText()
        const char* whole;     // WholeUnitsText()
        const char* file;      // FileText()
    };
    const Case cases[] = {
        {0, "", "0,00", "", "0", "0.00"},
        {-0.0, "", "0,00", "", "0", "0.00"},
        {0.5, "0,50", "0,50", "1,--", "1", "0.50"},
        {-1234.5, "-1.234,50", "-1.234,50", "-1.235,--", "-1.235", "-1234.50"},
        {1234567.891, "1.234.567,89", "1.234.567,89", "1.234.568,--", "1.234.568", "1234567.89"},
        {12345678901.23, "12.345.678.901,23", "12.345.678.901,23", "12.345.678.901,--", "12.345.678.901",
         "12345678901.23"},
        // half a cent held exactly: up, away from zero, also in the file form
        {0.125, "0,13", "0,13", "0,--", "0", "0.13"},
        {-0.125, "-0,13", "-0,13", "-0,--", "-0", "-0.13"},
        // held as 2.67499999999999982236, but 267.5 after * 100: the file form rounds as Cents
        {2.675, "2,67", "2,67", "3,--", "3", "2.68"},
        // a remainder below a cent: the file form writes no "-0.00"
        {-0.001, "-0,00", "-0,00", "-0,--", "-0", "0.00"},
    };
    for (const Case& c : cases)
    {
        const CMoney m(c.amount);
        EXPECT_EQ(c.cent, m.CentText()) << c.amount;
        EXPECT_EQ(c.centShown, m.CentText(true)) << c.amount;
        EXPECT_EQ(c.euro, m.EuroText()) << c.amount;
        EXPECT_EQ(c.whole, m.WholeUnitsText()) << c.amount;
        EXPECT_EQ(c.file, m.FileText()) << c.amount;
    }
    EXPECT_EQ("0", CMoney(0).EuroText(true));
}

// Text and ShortText are Str and Short of the amount's own decimals, and leave Str's text alone.
TEST(MoneyFormat, StringFormsLeaveStrTextAlone)
{
    CMoney m(1234.5);
    m.decimals = 3;
    char* shown = m.Str(2);
    EXPECT_EQ("1.234,500", m.Text());
    EXPECT_EQ("1.235,--", m.Text(0));
    EXPECT_EQ("1.234,5", m.ShortText());
    EXPECT_EQ("0", CMoney(0).ShortText(2, true));
    EXPECT_EQ("", CMoney(0).Text(-1));
    EXPECT_EQ("0,000", CMoney(0.0004).Text(3, true));
    EXPECT_STREQ("1.234,50", shown);
}

// Cents, RoundCents and the file form round alike, so a sum kept in cents matches its lines.
TEST(MoneyRounding, CentsAndTextsAgree)
{
    struct Case
    {
        double amount;
        long long cents;
    } cases[] = {
        {0, 0},
        {0.1 + 0.2, 30},
        {0.125, 13},
        {-0.125, -13},
        {0.005, 1},
        {-2.345, -235},
        {1.005, 100},
        {19.999, 2000},
        {-0.004, 0},
        {99999999.995, 10000000000LL},
        {1234567.891, 123456789},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.cents, CMoney::Cents(c.amount)) << c.amount;
        EXPECT_EQ(double(c.cents) / 100.0, CMoney::RoundCents(c.amount)) << c.amount;
        EXPECT_EQ(CMoney(CMoney::RoundCents(c.amount)).FileText(), CMoney(c.amount).FileText()) << c.amount;
    }
}

TEST(MoneyArithmetic, PlainDoublesAndExactComparison)
{
    CMoney a(0.1), b(0.2);
    EXPECT_FALSE(a + b == 0.3);
    EXPECT_FALSE(CMoney(a + b) == CMoney(0.3));
    EXPECT_TRUE(CMoney(5) == 5.0);
    EXPECT_TRUE(5.0 == CMoney(5));
    EXPECT_TRUE(CMoney(5) != 5.01);
    EXPECT_TRUE(CMoney(1) < CMoney(2));
    EXPECT_TRUE(1.5 < CMoney(2));
    EXPECT_TRUE(CMoney(2) >= 2);
    EXPECT_TRUE(CMoney(-1) < 0);

    CMoney m(10);
    EXPECT_EQ(12.5, m + 2.5);
    EXPECT_EQ(7.5, m - 2.5);
    EXPECT_EQ(25.0, m * 2.5);
    EXPECT_EQ(4.0, m / 2.5);
    EXPECT_EQ(-7.5, 2.5 - m);
    EXPECT_EQ(0.25, 2.5 / m);
    EXPECT_EQ(-10.0, -m);
    EXPECT_TRUE(std::isinf(m / 0.0));

    m += 5;
    m -= CMoney(1);
    m *= 2;
    m /= 4;
    EXPECT_EQ(7.0, m.value);

    double d = 1;
    d += CMoney(2);
    EXPECT_EQ(3.0, d);
    d -= CMoney(0.5);
    d *= CMoney(2);
    d /= CMoney(5);
    EXPECT_EQ(1.0, d);

    // A result assigned back keeps the amount's decimals and is never rounded.
    CMoney r(1);
    r.decimals = 3;
    r = r / 3.0;
    EXPECT_EQ(1.0 / 3.0, r.value);
    EXPECT_STREQ("0,333", r.Str(-1, false));
}
} // namespace

namespace
{
// A text counts as shown-as-it-stands only when reading and writing it again gives it back.
TEST(MoneyFormat, StrFormIsWhatStrGivesBack)
{
    struct Case
    {
        const char* text;
        int n;
        bool own;
    };
    const Case cases[] = {
        {"", 2, true},
        {"1,00", -1, true},
        {"0,05", 2, true},
        {"-0,50", 2, true},
        {"999,99", 2, true},
        {"1.234,57", 2, true},
        {"-12.345.678,90", 2, true},
        {"1.234,5", 1, true},
        {"1.234,567", 3, true},
        {"9.999.999.999.999,99", 2, true}, // 15 digits
        {"99.999.999.999.999,99", 2, false}, // 16 digits: may not read back the same
        {"0,000000000000001", 15, true},
        {"0,00", 2, false}, // zero shows empty
        {"-0,00", 2, false},
        {"1.234,5", 2, false},
        {"1234,50", 2, false},
        {"01,00", 2, false},
        {"1.23,00", 2, false},
        {".123,00", 2, false},
        {"1.234.,00", 2, false},
        {"12", 2, false},
        {",50", 2, false},
        {"+1,00", 2, false},
        {" 1,00", 2, false},
        {"1,0a", 2, false},
        {"1,--", 0, false},
        {"1.234", -2, false},
        {"1,00 %", 2, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.own, CMoney::IsStrForm(c.text, c.n)) << '"' << c.text << "\" n " << c.n;
        if (c.own)
        {
            EXPECT_STREQ(c.text, CMoney(c.text).Str(c.n, false)) << '"' << c.text << "\" n " << c.n;
        }
    }
    // Every amount Str writes with up to 15 digits is recognised and reads back to itself.
    std::srand(7);
    for (int i = 0; i < 20000; ++i)
    {
        const double v = (std::rand() - RAND_MAX / 2) * std::pow(10.0, std::rand() % 16 - 6) / 997.0;
        for (int n : {-1, 1, 3})
        {
            const std::string text = CMoney(v).Str(n, false);
            std::string significant;
            for (char ch : text)
                if (ch >= '0' && ch <= '9' && (ch != '0' || !significant.empty()))
                    significant += ch;
            const bool own = CMoney::IsStrForm(text, n);
            EXPECT_EQ(text.empty() || (!significant.empty() && significant.size() <= 15), own) << text;
            if (own)
            {
                EXPECT_EQ(text, CMoney(text).Str(n, false)) << text;
            }
        }
    }
}
} // namespace

namespace
{
// The texts amounts have always had at the edges of rounding: halves that are exact and that
// are not, halves at the 17th digit (those round to even), tiny and large amounts.
TEST(MoneyFormat, RoundingEdgesKeepTheirTexts)
{
    const FormatCase cases[] = {
        {0.125, 2, false, "0,13"},
        {0.135, 2, false, "0,14"},
        {1.005, 2, false, "1,00"},
        {2.675, 2, false, "2,67"},
        {0.285, 2, false, "0,28"},
        {-0.004, 2, false, "-0,00"},
        {-0.005, 2, false, "-0,01"},
        {0.0049999999, 2, false, "0,00"},
        {0.045, 2, false, "0,04"},
        {1.115, 2, false, "1,12"},
        {1.125, 2, false, "1,13"},
        {9.995, 2, false, "9,99"},
        {99.995, 2, false, "100,00"},
        {999.995, 2, false, "1.000,00"},
        {0.99999999999999989, 2, false, "1,00"},
        {0.95, 1, false, "0,9"},
        {0.25, 1, false, "0,3"},
        {1234567.895, 2, false, "1.234.567,90"},
        {-2.0 / 3, 3, false, "-0,667"},
        {2.0 / 3, 9, false, "0,666666667"},
        {0.1 + 0.2, 9, false, "0,300000000"},
        {1e-7, 2, false, "0,00"},
        {-1e-7, 2, false, "-0,00"},
        {1e-5, 0, false, "0,--"},
        {1e-5, 9, false, "0,000010000"},
        {0.000015, 5, false, "0,00002"},
        {1e-10, 9, false, "0,000000000"},
        {0.001, 12, false, "0,001000000000"},
        {2.5, 0, false, "3,--"},
        {-2.5, 0, false, "-3,--"},
        {0.5, -2, false, "1"},
        {1e9 + 0.5, 0, false, "1.000.000.001,--"},
        {150000, -1, false, "150.000,00"},
        {12345.6789, 4, false, "12.345,6789"},
        {123.456, 9, false, "123,456000000"},
        {7, 20, false, "7,00000000000000000000"},
        {123456789012345.67, 2, false, "123.456.789.012.345,67"},
        {123456789012345.625, 2, false, "123.456.789.012.345,62"}, // 17th digit: half to even
        {123456789012345.375, 2, false, "123.456.789.012.345,38"},
        {-123456789012345.625, 2, false, "-123.456.789.012.345,62"},
        {281474976710655.875, 2, false, "281.474.976.710.655,88"},
        {99999999999999.99, 2, false, "99.999.999.999.999,98"},
        {999999999999999.9, 2, false, "999.999.999.999.999,88"},
        {999999999999999.4, 0, false, "999.999.999.999.999,--"},
        {1e15, 2, false, "1.000.000.000.000.000,00"},
        {1234567890123456.5, 2, false, "1.234.567.890.123.456,50"},
        {1e20, 2, false, "100.000.000.000.000.000.000,00"},
        {5e-324, 2, false, "0,00"},
    };
    for (const auto& c : cases)
    {
        CMoney m(c.value);
        EXPECT_STREQ(c.expected, m.Str(c.n, c.showZero)) << c.value << " n " << c.n;
    }
}

// The same rounding told by printf's exact digits: 17 significant digits, then half up on the
// first dropped digit, grouped by three.
std::string byPrintf(double v, int n)
{
    char sci[64];
    std::snprintf(sci, sizeof sci, "%.16e", std::fabs(v));
    std::string digits = std::string(1, sci[0]) + std::string(sci + 2, 16);
    const int exp10 = std::atoi(sci + 19);
    // Digits from 10^max(exp10,0) down to 10^-(n+1).
    std::string plain;
    for (int p = std::max(exp10, 0); p >= -n - 1; --p)
    {
        const int i = exp10 - p;
        plain += i >= 0 && i < 17 ? digits[size_t(i)] : '0';
    }
    bool up = plain.back() >= '5';
    plain.pop_back();
    for (size_t i = plain.size(); up && i-- > 0;)
    {
        if (plain[i] == '9')
            plain[i] = '0';
        else
        {
            ++plain[i];
            up = false;
        }
    }
    if (up)
        plain.insert(0, "1");
    const std::string whole = plain.substr(0, plain.size() - size_t(n));
    std::string text = v < 0 ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i)
    {
        text += whole[i];
        if (const size_t left = whole.size() - 1 - i; left > 0 && left % 3 == 0)
            text += '.';
    }
    return n > 0 ? text + "," + plain.substr(whole.size()) : text + ",--";
}

TEST(MoneyFormat, AgreesWithPrintfDigitsForRandomAmounts)
{
    std::mt19937_64 rng(5);
    for (int i = 0; i < 100000; ++i)
    {
        double v = 0;
        switch (i % 4)
        {
        case 0: // cents
            v = double(int64_t(rng() % 2000000000000ull) - 1000000000000ll) / 100.0;
            break;
        case 1: // halves of the last shown place and their neighbours
            v = (double(rng() % 20000000000ull) + 0.5) / std::pow(10.0, double(rng() % 10));
            break;
        case 2: { // few binary digits: exact halves at the 17th digit
            const uint64_t mantissa = rng() % (uint64_t(1) << (rng() % 54));
            v = std::ldexp(double(mantissa), -int(rng() % 70));
            break;
        }
        default: // any size
            v = std::ldexp(double(rng() >> 11), int(rng() % 90) - 80);
        }
        if (rng() % 2)
            v = -v;
        if (v == 0)
            continue;
        for (int n = 0; n <= 9; ++n)
        {
            CMoney m(v);
            ASSERT_EQ(byPrintf(v, n), m.Str(n, false)) << std::hexfloat << v << " n " << n;
        }
    }
}
} // namespace
