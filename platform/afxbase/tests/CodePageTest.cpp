/*
 * Exercises the conversion between UTF-8 and Windows code page 1252 and the helpers that judge or
 * cut UTF-8 text. Converting to 1252 puts a replacement sign where a character has no place. Text
 * from a peer is kept when it is valid UTF-8 and read as 1252 otherwise.
 */
#include "platform/afxbase/CodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

TEST(CodePage1252, RoundTripsGermanTextAndTheSpecialSigns)
{
    // Literals such as "L\xFC" "denscheidt" are split because a hex escape takes in all hex digits
    // that follow, so \xFCd would be read as one number.
    struct Case
    {
        const char* utf8;
        const char* cp1252;
    } cases[] = {{"Müller-Lüdenscheidt Straße", "M\xFCller-L\xFC" "denscheidt Stra\xDF" "e"},
                 {"1.250,00 €", "1.250,00 \x80"},
                 {"m² m³ ½", "m\xB2 m\xB3 \xBD"},
                 {"„Zitat“ – Ende…", "\x84Zitat\x93 \x96 Ende\x85"},
                 {"ÄÖÜ äöü", "\xC4\xD6\xDC \xE4\xF6\xFC"},
                 {"Summe 1.250,00 EUR", "Summe 1.250,00 EUR"},
                 {"€uro", "\x80uro"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    }
}

// Plain text is scanned in blocks of eight bytes: a sign outside ASCII is found at every place
// of a block and after it, and a reused result holds only the new text.
TEST(CodePage1252, FindsTheSignAtEveryPlaceOfALongText)
{
    // 32 bytes make four whole blocks, and the loop below also inserts at 32, behind the last one.
    const std::string plain = "Kaufpreis Objekt und Garage 2024";
    // Starts longer than the texts converted below, so old characters left behind would show up in
    // the comparison.
    std::string out = std::string(100, 'x');
    // The lone \xC3 is a lead byte without its continuation: it becomes one ? and the plain
    // character after it must survive.
    for (const auto& [utf8, cp] : {std::pair<std::string, std::string>{"ä", "\xE4"}, {"€", "\x80"}, {"\xC3", "?"}})
        for (size_t at = 0; at <= plain.size(); ++at)
        {
            const std::string text = plain.substr(0, at) + utf8 + plain.substr(at);
            const std::string expected = plain.substr(0, at) + cp + plain.substr(at);
            Utf8ToCp1252(text, out);
            EXPECT_EQ(out, expected) << "at " << at;
            EXPECT_EQ(Utf8ToCp1252(plain.substr(0, at)), plain.substr(0, at));
        }
    Utf8ToCp1252(plain, out);
    EXPECT_EQ(out, plain);
    EXPECT_EQ(Cp1252ToUtf8(plain + "\xE4" + plain), plain + "ä" + plain);
}

TEST(CodePage1252, ReplacesWhatHasNoPlace)
{
    // One four-byte character gives one ?, but malformed bytes are replaced one for one: two for
    // the overlong form, three for the surrogate.
    EXPECT_EQ(Utf8ToCp1252("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");           // cut sequence
    EXPECT_EQ(Utf8ToCp1252("ab\xC3" "cd"), "ab?cd");   // cut inside plain text
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");        // overlong form
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80", '_'), "___"); // surrogate
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xEF\xBF\xBD");
}

TEST(CodePagePeerText, UnchangedWhenUtf8AndTakenAsCp1252Otherwise)
{
    // In the row a\xC3 the cut sequence makes the whole text count as 1252, where 0xC3 is Ã.
    struct Case
    {
        const char* in;
        bool valid;
        const char* out;
    } cases[] = {{"Grüße", true, "Grüße"},
                 {"Gr\xFC\xDF"
                  "e",
                  false, "Grüße"},
                 {"a\xC3", false, "aÃ"},
                 {"", true, ""}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(IsValidUtf8(c.in), c.valid) << c.out;
        EXPECT_EQ(PeerTextToUtf8(c.in), c.out) << c.out;
    }
}

// A peer's file is UTF-8 only when whole; mostly UTF-8 with a stray byte is neither.
TEST(CodePagePeerText, TellsBrokenUtf8FromTheWindowsCodePage)
{
    constexpr size_t kNone = std::string_view::npos;
    // brokenAt counts bytes from 0: in the row with 15, Köln and its line break fill 0 to 5,
    // Müller and its break 6 to 13, and S is 14. Two good sequences against one stray byte count
    // as mostly UTF-8; one against one does not.
    struct Case
    {
        const char* name;
        std::string text;
        size_t brokenAt;
        bool mostlyUtf8;
    } cases[] = {
        {"ASCII", "Koeln;12,50", kNone, false},
        {"whole UTF-8", "K\xC3\xB6ln M\xC3\xBCller", kNone, true},
        {"code page 1252",
         "K\xF6ln M\xFCller Stra\xDF"
         "e",
         1, false},
        {"1252 that once looks like UTF-8",
         "\xC2\xAB Gr\xFC\xDF"
         "e",
         5, false},
        {"UTF-8 with one 1252 byte",
         "K\xC3\xB6ln\nM\xC3\xBCller\nS\xFC"
         "d",
         15, true},
        {"a cut sequence at the end", "K\xC3\xB6ln \xC3", 6, false},
        {"a surrogate", "a\xED\xA0\x80", 1, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BrokenUtf8Offset(c.text), c.brokenAt) << c.name;
        EXPECT_EQ(MostlyUtf8(c.text), c.mostlyUtf8) << c.name;
    }
}

TEST(CodePage1252, FitsOnlyWhatHasAPlace)
{
    // A broken sequence does not fit either, although the converter would still write a ? for it.
    struct Case
    {
        const char* text;
        bool fits;
    } cases[] = {{"", true},       {"Grüße 12,50 €", true}, {"„Zitat“ – Ende", true}, {"Łódź", false},
                 {"3 → 4", false}, {"Snowman ☃", false},    {"broken \xC3", false}};
    for (const Case& c : cases)
        EXPECT_EQ(FitsCp1252(c.text), c.fits) << c.text;
}

TEST(CodePageUtf8Left, CutsAtACharacterBoundary)
{
    // Counts are characters, not bytes: two characters of a€b are four bytes, and 😀 counts as one.
    // A count beyond the end returns the whole text.
    struct Case
    {
        const char* text;
        size_t characters;
        const char* left;
        size_t length;
    } cases[] = {{"Müller", 2, "Mü", 6},
                 {"äöü", 5, "äöü", 3},
                 {"a€b", 2, "a€", 3},
                 {"a😀b", 2, "a😀", 3},
                 {"", 3, "", 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Utf8Left(c.text, c.characters), c.left) << c.text;
        EXPECT_EQ(Utf8Length(c.text), c.length) << c.text;
    }
}
