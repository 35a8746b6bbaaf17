/*
 * Checks the text and number helpers with tables of inputs and exact results. Escape is judged
 * through UnmarkEscaped, which turns its result into the final text: directly in the first test,
 * after two passes through Format in the second. The tests share no state, so they can run in any
 * order.
 */
#include "core/Escape.h"

#include <gtest/gtest.h>

TEST(Escape, QuotesBackslashesAndNulAreEscaped)
{
    struct Case
    {
        // The text is a std::string because the case with a NUL needs its length of 3; a plain
        // literal would end after the "a".
        std::string text, expected;
    } cases[] = {
        {"O'Hara", "O\\'Hara"},      {"C:\\temp", "C:\\\\temp"}, {std::string("a\0b", 3), "a\\0b"},
        {"\"x\"\n", "\\\"x\\\"\\n"}, {"Grüße", "Grüße"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnmarkEscaped(Escape(c.text)), c.expected) << c.expected;
}

TEST(Escape, EscapedTextSurvivesAnyNumberOfFormatPasses)
{
    const char* texts[] = {"%s", "%n%n%n", "100%", "%%", "\x1fp", "a\x1f"};
    for (const char* text : texts)
    {
        std::string escaped = Escape(text);
        EXPECT_EQ(escaped.find('%'), std::string::npos) << text;
        // A list's text is a format that NewQuery formats once more.
        std::string once = Format("LIKE '%%%%%s%%%%'", escaped.c_str());
        // The first pass turned each %%%% into %%, and this one turns %% into a single %, so one
        // wildcard is left on each side. A % still standing in the escaped text would be read here
        // as a conversion without an argument.
        std::string twice = Format(once.c_str());
        EXPECT_EQ(UnmarkEscaped(twice), std::string("LIKE '%") + text + "%'") << text;
    }
}

TEST(TextHelpers, ReplaceTrimAndCase)
{
    struct Case
    {
        std::string text, what, with;
        // With again set, the result is searched anew: "aaaa" with aa->a shrinks to "a", while a
        // single pass leaves "aa". A replacement that contains the searched text, as a->aa, must
        // still end after one pass.
        bool again;
        std::string expected;
    } cases[] = {
        {"a,b,c", ",", ";", false, "a;b;c"}, {"aaaa", "aa", "a", true, "a"}, {"aaaa", "aa", "a", false, "aa"},
        {"ab", "a", "aa", true, "aab"},      {"x", "", "y", false, "x"},
    };
    for (const auto& c : cases)
    {
        std::string t = c.text;
        Replace(t, c.what, c.with, c.again);
        EXPECT_EQ(t, c.expected) << c.text << " " << c.what << "->" << c.with;
    }
    EXPECT_EQ(Trim("  x y  "), "x y");
    EXPECT_EQ(TrimLeft("00120", '0'), "120");
    EXPECT_EQ(TrimRight("1,500", '0'), "1,5");
    EXPECT_EQ(GetLeft("Konto", 3), "Kon");
    EXPECT_EQ(GetRight("Konto", 2), "to");
    EXPECT_EQ(GetLeft("ab", 5), "ab");
    // The umlaut is mapped as a whole UTF-8 character, while ß stays as it is.
    EXPECT_EQ(ToUpper("straße über"), "STRAßE ÜBER");
    EXPECT_EQ(ToLower("ÄRGER"), "ärger");
    EXPECT_EQ(CompareNoCase("Müller", "MÜLLER"), 0);
    EXPECT_NE(CompareNoCase("a", "b"), 0);
}

// Every HTML page and XML document of the program escapes its data texts here.
TEST(TextHelpers, EscapeHtmlTurnsHostileDataIntoPlainText)
{
    struct Case
    {
        const char* data;
        const char* escaped;
    } cases[] = {
        {"Müller & Söhne", "Müller &amp; Söhne"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
        {"&amp;", "&amp;amp;"},
        {"ÄÖÜ ß é € 100%", "ÄÖÜ ß é € 100%"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeHtml(c.data), c.escaped) << c.data;
}

TEST(NumberHelpers, RoundVatPathsAndRandomValues)
{
    // A half goes up towards plus infinity, so -2.5 gives -2, unlike CMoney::RoundCents, which
    // goes away from zero. Negative digits round left of the decimal mark: -2 means whole
    // hundreds.
    EXPECT_DOUBLE_EQ(Round(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(Round(-2.5, 0), -2.0);
    EXPECT_DOUBLE_EQ(Round(1234.5, -2), 1200.0);
    EXPECT_DOUBLE_EQ(MwStProzent(2007), 19.0);
    EXPECT_DOUBLE_EQ(MwStProzent(2006), 16.0);
    EXPECT_EQ(GetFilepath("C:\\ssl\\client-cert.pem"), "C:\\ssl\\");
    EXPECT_EQ(GetFilepath("/etc/ssl/cert.pem"), "/etc/ssl/");
    EXPECT_EQ(GetFilepath("cert.pem"), "");
    std::string r = GetRandVal();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r.find_first_not_of("0123456789ABCDEF"), std::string::npos) << r;
    EXPECT_FALSE(GetMainDirPath().empty());
}

TEST(TextHelpers, WordsAreCountedAndTheLastOneSplitOff)
{
    struct Case
    {
        const char* text;
        int words;
        const char* before;
        const char* last;
    };
    const Case cases[] = {
        {"Anna Maria Muster", 3, "Anna Maria", "Muster"},
        {"  Anna   Muster  ", 2, "Anna", "Muster"},
        {"Muster", 1, "", "Muster"},
        {"", 0, "", ""},
        {"   ", 0, "", ""},
        {"Jörg\tÖzdemir", 2, "Jörg", "Özdemir"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CountWords(c.text), c.words) << c.text;
        // Filled beforehand, so a call that finds nothing before the last word must clear it
        // rather than leave it untouched.
        std::string before = "stale";
        EXPECT_EQ(ParseLastWord(c.text, before), c.last) << c.text;
        EXPECT_EQ(before, c.before) << c.text;
    }
}
