/*
 * Pins down the string class's behaviour at its edges through small independent tests that share
 * no state. Most tests build a string, change it in place and compare the text, so the
 * expectations after a change depend on the calls before it. EXPECT_STREQ takes C strings, which
 * means every comparison also goes through the class's conversion to const char*. The formatting
 * part works on two levels, the class's own methods and kvafx::FormatV, reached through a small
 * variadic helper.
 */
#include "platform/afxbase/String.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>

TEST(CStringExtract, ClampsOutOfRangeArguments)
{
    const CString s("Grunderwerbsteuer");
    struct Case
    {
        // The text has 17 characters. A negative start counts as 0, a count past the end is cut
        // (11 with 100 leaves the six of "steuer"), a start at or beyond 17 gives "", and so does
        // a negative count.
        int first, count;
        const char* expected;
    } cases[] = {{0, 5, "Grund"}, {-3, 5, "Grund"}, {11, 100, "steuer"}, {17, 1, ""}, {40, 2, ""}, {3, -1, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(s.Mid(c.first, c.count), c.expected) << c.first << "," << c.count;
    EXPECT_STREQ(s.Left(-1), "");
    EXPECT_STREQ(s.Right(6), "steuer");
    EXPECT_STREQ(s.Right(99), "Grunderwerbsteuer");
}

TEST(CStringChange, ReplaceRemoveInsertDeleteTrim)
{
    CString s("a%b%%c");
    // Three signs are found, and the scan goes on behind each inserted "%%"; searching the
    // inserted text again would never end.
    EXPECT_EQ(s.Replace("%", "%%"), 3);
    EXPECT_STREQ(s, "a%%b%%%%c");
    // An empty search text matches nothing and is reported as 0 replacements.
    EXPECT_EQ(s.Replace("", "x"), 0);
    s = "  Müller \t";
    EXPECT_STREQ(s.Trim(), "Müller");
    s = "12.345.678,90";
    EXPECT_EQ(s.Remove('.'), 2);
    EXPECT_STREQ(s, "12345678,90");
    // Position 99 lies past the end, so the "!" is appended. Deleting two characters at 0 then
    // turns "12345678,90!" into "345678,90!".
    s.Insert(99, "!");
    s.Delete(0, 2);
    EXPECT_STREQ(s, "345678,90!");
    s = "xx1xx";
    EXPECT_STREQ(s.Trim('x'), "1");
}

TEST(CStringCase, MapsUmlautsAndLeavesOtherSignsAlone)
{
    // The signs × and ÷ sit among the accented letters and 0x20 apart, just like a capital and its
    // small letter, so shifting that whole range would swap them. ß has no single capital here and
    // stays.
    CString s("Straße äöü ÄÖÜ × ÷ é");
    CString upper = s;
    upper.MakeUpper();
    EXPECT_STREQ(upper, "STRAßE ÄÖÜ ÄÖÜ × ÷ É");
    CString lower = s;
    lower.MakeLower();
    EXPECT_STREQ(lower, "straße äöü äöü × ÷ é");
    EXPECT_EQ(CString("MÜLLER").CompareNoCase("müller"), 0);
}

TEST(CStringFind, FindsAndTokenizes)
{
    CString s("IDAdr=5;IDPerson=7;");
    EXPECT_EQ(s.Find(';'), 7);
    EXPECT_EQ(s.Find(';', 8), 18);
    EXPECT_EQ(s.Find("Person"), 10);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind('='), 16);
    EXPECT_EQ(s.FindOneOf("=;"), 5);
    int pos = 0;
    EXPECT_STREQ(s.Tokenize(";", pos), "IDAdr=5");
    EXPECT_STREQ(s.Tokenize(";", pos), "IDPerson=7");
    // An empty token alone does not mark the end; pos turning -1 does.
    EXPECT_STREQ(s.Tokenize(";", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CStringFormat, TakesStringsDirectlyAndGrowsPastAnyBuffer)
{
    CString name("immobilien"), s;
    s.Format("SELECT * FROM %s WHERE ID=%d", name, 42);
    EXPECT_STREQ(s, "SELECT * FROM immobilien WHERE ID=42");
    std::string big(5000, 'x');
    // A std::string goes in for %s without c_str(), as the CString does above. 5000 characters and
    // two brackets make 5002.
    s.Format("<%s>", big);
    EXPECT_EQ(s.GetLength(), 5002);
    s.AppendFormat("%.2f", 1.5);
    EXPECT_STREQ(s.Right(4), "1.50");
}

namespace
{
bool formatInto(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Kept in a variable because va_end has to run before the function returns.
    const bool ok = kvafx::FormatV(out, format, args);
    va_end(args);
    return ok;
}
} // namespace

// The one formatter: texts just below, at and past its stack buffer come out whole, and a
// missing format is told apart from an empty text.
TEST(FormatV, WholeTextAtEveryLengthAndNullFormatFails)
{
    // "|7" adds two characters, so the texts are 2, 3, 512, 513, 514, 515 and 4098 long. The "old"
    // in out shows that earlier content is replaced, not extended.
    for (size_t length : {0u, 1u, 510u, 511u, 512u, 513u, 4096u})
    {
        const std::string filler(length, 'k');
        std::string out = "old";
        EXPECT_TRUE(formatInto(out, "%s|%d", filler.c_str(), 7)) << length;
        EXPECT_EQ(filler + "|7", out) << length;
    }
    std::string out = "old";
    EXPECT_FALSE(formatInto(out, nullptr));
    EXPECT_EQ("", out);
    EXPECT_TRUE(formatInto(out, "%s", ""));
    EXPECT_EQ("", out);
}

TEST(CStringBuffer, ReleaseBufferCutsAtTheTerminator)
{
    CString s;
    char* p = s.GetBuffer(10);
    std::strcpy(p, "abc");
    // Writing through the raw pointer bypasses the string's own length; this call measures it
    // again from the terminator.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_TRUE(CString("b") > "a");
    EXPECT_TRUE(CString("a") == "a");
}
