/*
 * Checks the typing rules of date, time, money and number fields as plain functions, without a
 * window. A completion takes the text, the caret and one key, and returns the new field content,
 * or nothing when the key is swallowed. The tables feed keys one at a time, pass each result into
 * the next call and compare every intermediate text. Date and time are typed with the caret at the
 * end, whereas money also returns a caret that has to be carried along.
 */
#include "controls/XEditInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using kvinput::CompleteDate;
using kvinput::CompleteMoney;
using kvinput::CompleteTime;

namespace
{
// Types the keys one by one with the caret at the end (as the edit leaves it) and records
// what the field shows after each; a swallowed key shows "=".
std::vector<std::string> typeAtEnd(
    const std::function<std::optional<std::string>(const std::string&, int, char)>& complete,
    std::string text, const std::string& keys)
{
    std::vector<std::string> shown;
    for (char k : keys)
    {
        // The caret is taken from the current text each time, because a completion can add more
        // than one character: "2" and then "5" gives "25.", so the next key goes in at 3.
        auto next = complete(text, int(text.size()), k);
        // A swallowed key leaves the text alone and the next key meets the same content. A full
        // field is different: it returns its text unchanged, so the table shows that text and not
        // "=".
        if (next)
            text = *next;
        shown.push_back(next ? text : "=");
    }
    return shown;
}

using Steps = std::vector<std::string>;
} // namespace

TEST(XEditInput, DateCompletesWhileTyping)
{
    // A digit waits while a second one could still follow. "3" may become 30 or 31, but 5 cannot
    // follow it, so "35" turns into "03.05.". In the year "19" waits for 1999, while "75" becomes
    // 1975 at once and "50" becomes 2050.
    struct Case
    {
        const char* name;
        std::string start, keys;
        Steps expected;
    } cases[] = {
        {"full date", "", "251205", {"2", "25.", "25.1", "25.12.", "25.12.0", "25.12.2005"}},
        {"day above 3", "", "7", {"07."}},
        {"thirty and a month above 1", "", "35", {"3", "03.05."}},
        {"dot first", "", ".", {"01."}},
        {"dot after one digit", "", "4.", {"04.", "="}},
        {"dot after a day digit", "", "1.", {"1", "01."}},
        {"nineteen waits", "25.12.", "1999", {"25.12.1", "25.12.19", "25.12.199", "25.12.1999"}},
        {"seventy-five", "25.12.", "75", {"25.12.7", "25.12.1975"}},
        {"fifty", "25.12.", "50", {"25.12.5", "25.12.2050"}},
        {"month dot fills zero", "25.1", ".", {"25.01."}},
        {"year after month", "25.12", "0", {"25.12.0"}},
        {"letters and signs swallowed", "", "a-,:", {"=", "=", "=", "="}},
        {"full field stays", "25.12.2005", "1.", {"25.12.2005", "25.12.2005"}},
        {"dot at day end", "25", ".", {"25."}},
        {"second dot swallowed", "25.", ".", {"="}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeAtEnd(CompleteDate, c.start, c.keys), c.expected) << c.name;
    // With the caret at 3 only "25." survives, and the typed 0 follows it. At caret 0 nothing
    // survives but the new digit.
    EXPECT_EQ(CompleteDate("25.12.2005", 3, '0'), "25.0") << "everything behind the caret goes";
    EXPECT_EQ(CompleteDate("25.12.2005", 0, '1'), "1");
}

TEST(XEditInput, InvalidCompleteDatesAreFlagged)
{
    // Only a complete text can be flagged, so "25.12." and the empty field pass. Besides
    // impossible days such as 29.02.2023, the year counts: 1699 is refused although the day
    // exists, and 2900 is still accepted.
    struct Case
    {
        const char* text;
        bool invalid;
    } cases[] = {{"31.02.2005", true}, {"29.02.2024", false}, {"29.02.2023", true}, {"01.13.2000", true},
                 {"01.01.1699", true}, {"31.12.2900", false}, {"25.12.", false},    {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(kvinput::IsInvalidCompleteDate(c.text), c.invalid) << c.text;
}

TEST(XEditInput, TimeCompletesWhileTyping)
{
    // 9 cannot begin a two-digit hour, so it becomes "09:" at once, and 7 cannot begin a minute,
    // so it becomes "07". A 1 waits, since 14 may follow.
    struct Case
    {
        const char* name;
        std::string start, keys;
        Steps expected;
    } cases[] = {
        {"single hour digit", "", "97", {"09:", "09:07"}},
        {"four digits", "", "1430", {"1", "14:", "14:3", "14:30"}},
        {"colon first", "", ":", {"00:"}},
        {"colon after one digit", "", "1:", {"1", "01:"}},
        {"colon at hour end", "14", ":", {"14:"}},
        {"second colon swallowed", "14:", ":", {"="}},
        {"minute above five", "14:", "6", {"14:06"}},
        {"full field stays", "14:30", "5", {"14:30"}},
        {"others swallowed", "", "a.,", {"=", "=", "="}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeAtEnd(CompleteTime, c.start, c.keys), c.expected) << c.name;
}

TEST(XEditInput, MoneyStaysFormattedWhileTyping)
{
    // Each key is typed where the previous step left the caret.
    struct Case
    {
        const char* name;
        std::string start;
        // Counted from the start of the text. When "500" grows to "5.000" the caret moves from 3
        // to 5, past the new dot; a minus shifts it by one. Behind the comma digits overwrite, and
        // after the last decimal the caret stays in front of it: "5,1|2".
        int caret;
        std::string keys;
        Steps expected; // the text with "|" at the caret
    } cases[] = {
        {"first digit", "", 0, "5", {"5|,00"}},
        {"thousands", "", 0, "5000", {"5|,00", "50|,00", "500|,00", "5.000|,00"}},
        {"leading zeros", "", 0, "0012", {"0|,00", "0|,00", "1|,00", "12|,00"}},
        {"comma moves only", "5,00", 4, ",12", {"5,|00", "5,1|0", "5,1|2"}},
        {"minus toggles", "5.000,00", 8, "--", {"-5.000,00|", "5.000,00|"}},
        {"comma first", "", 0, ",", {"0,|00"}},
        {"others swallowed", "5,00", 4, "a.:", {"=", "=", "="}},
        {"minus on empty", "", 0, "-5", {"-0|,00", "-5|,00"}},
        {"millions", "1.234.56", 8, "7", {"1.234.567|,00"}},
    };
    for (const auto& c : cases)
    {
        std::string text = c.start;
        int caret = c.caret;
        Steps shown;
        for (char k : c.keys)
        {
            // Both ends of the selection are the caret, which means nothing is selected.
            auto next = CompleteMoney(text, caret, caret, k);
            if (next)
                text = next->text, caret = next->caret;
            shown.push_back(next ? text.substr(0, size_t(caret)) + "|" + text.substr(size_t(caret)) : "=");
        }
        EXPECT_EQ(shown, c.expected) << c.name;
    }
    // The selection from 0 to 5 covers "1.234", so the 9 takes its place and ",00" remains.
    auto replaced = CompleteMoney("1.234,00", 0, 5, '9');
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->text, "9,00") << "a selection is replaced";
}

TEST(XEditInput, ULongTakesDigitsOnly)
{
    // The check sees one character and not the field's text, so a minus or a comma is refused
    // wherever it is typed.
    for (char ch : std::string("0123456789"))
        EXPECT_TRUE(kvinput::AcceptsULong(ch)) << ch;
    for (char ch : std::string("a-,. Z"))
        EXPECT_FALSE(kvinput::AcceptsULong(ch)) << ch;
}
