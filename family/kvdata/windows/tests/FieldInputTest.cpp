// Completion of typed dates and amounts, and the expansion of abbreviations, as the field
// edits apply them.
#include "family/kvdata/windows/FieldInput.h"

#include <gtest/gtest.h>

using kvdata::CompleteDatum;
using kvdata::ExpandAbbreviation;
using kvdata::FormatMoneyInput;

TEST(FieldInput, CompletesGermanDates)
{
    // A fixed reference day, 14 June 2026, so that dates with a short or absent year come out the
    // same whenever the test runs.
    const CDatum today(20260614L);
    struct Case
    {
        const char* typed;
        const char* expected; // null: no date
    };
    // A two-digit year may lie up to twenty years ahead of the reference day: 46 becomes 2046, but
    // 47 becomes 1947. Without dots, six or eight digits are accepted and five are not. Blank
    // input counts as done with an empty text, unlike null, which means no date.
    const Case cases[] = {
        {"", ""},
        {"  ", ""},
        {"1.2.2026", "01.02.2026"},
        {"01.02.26", "01.02.2026"},
        {"1.2.", "01.02.2026"},
        {"1.2", "01.02.2026"},
        {"010226", "01.02.2026"},
        {"01021957", "01.02.1957"},
        {"3.4.46", "03.04.2046"},
        {"3.4.47", "03.04.1947"},
        {"29.2.2024", "29.02.2024"},
        {"29.2.2026", nullptr},
        {"31.4.2026", nullptr},
        {"0.1.2026", nullptr},
        {"1.13.2026", nullptr},
        {"1..2026", nullptr},
        {"1.2.3.4", nullptr},
        {"12345", nullptr},
        {"1.2.026", nullptr},
        {"a.b.c", nullptr},
        {"1.2.0026", nullptr},
    };
    for (const Case& c : cases)
    {
        auto done = CompleteDatum(c.typed, today);
        if (!c.expected)
            EXPECT_FALSE(done.has_value()) << '"' << c.typed << "\" is no date";
        else
        {
            ASSERT_TRUE(done.has_value()) << c.typed;
            EXPECT_EQ(*done, c.expected) << c.typed;
        }
    }
}

TEST(FieldInput, ShowsAmountsInTheGermanForm)
{
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    // Decimals are filled up to two, yet a third one is kept, as in 5,125. Dots between thousands
    // are optional in the input and set in the result.
    const Case cases[] = {
        {"", ""},
        {"0", "0,00"},
        {"12", "12,00"},
        {"1234,5", "1.234,50"},
        {"1.234,5", "1.234,50"},
        {"-7,1", "-7,10"},
        {"5,125", "5,125"},
        {"1000000", "1.000.000,00"},
        {",5", "0,50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoneyInput(c.typed), c.expected) << c.typed;
}

TEST(FieldInput, ExpandsTheWordBeforeTheCaret)
{
    const std::map<std::string, std::string> entries = {{"mfg", "Mit freundlichen Grüßen"},
                                                        {"sgh", "Sehr geehrte Damen und Herren"}};
    struct Case
    {
        const char* text;
        int caret;
        const char* expected; // null: nothing expanded
        int expectedCaret;
    };
    // The caret counts bytes of UTF-8, not letters. The long text has 23 letters, but ü and ß take
    // two bytes each, so the caret ends at 25; after "Gruß, ", which is 7 bytes, it ends at 32.
    // Only a whole word in the same case matches, and a caret beyond the end expands nothing.
    const Case cases[] = {
        {"mfg", 3, "Mit freundlichen Grüßen", 25},
        {"Gruß, mfg", 10, "Gruß, Mit freundlichen Grüßen", 32},
        {"mfg Ende", 3, "Mit freundlichen Grüßen Ende", 25},
        {"xmfg", 4, nullptr, 0},
        {"MFG", 3, nullptr, 0},
        {"mfg ", 4, nullptr, 0},
        {"", 0, nullptr, 0},
        {"mfg", 7, nullptr, 0},
    };
    for (const Case& c : cases)
    {
        auto e = ExpandAbbreviation(c.text, c.caret, entries);
        if (!c.expected)
            EXPECT_FALSE(e.has_value()) << c.text << " at " << c.caret;
        else
        {
            ASSERT_TRUE(e.has_value()) << c.text;
            EXPECT_EQ(e->text, c.expected) << c.text;
            EXPECT_EQ(e->caret, c.expectedCaret) << c.text;
        }
    }
}
