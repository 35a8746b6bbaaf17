/*
 * Checks the strict readers for amounts and dates in files and the German messages for texts they
 * refuse. A reader returns true and sets its output, or returns false and leaves the output as it
 * was; the tests therefore fill the output beforehand with a value that none of their cases reads.
 * An empty text counts as read and gives 0.
 */
#include "core/FileValues.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct AmountCase
{
    const char* text;
    bool german;   // read in the German form
    // The texts the German form reads are read in this form too, with the same value; only
    // "12,50-" tells the two apart.
    bool trailing; // read in the form with a trailing minus
    double value;  // when read
};

TEST(FileAmount, ReadsExactlyItsFormAndRefusesEverythingElse)
{
    // Outlives the table that points into it.
    const std::string vieleNeunen(400, '9');
    // The upper limit lies between 15 and 16 digits: 9.999.999.999.999,99 is read,
    // 99.999.999.999.999,98 is refused, because a double carries no more than 15 decimal digits
    // reliably.
    const AmountCase cases[] = {
        {"12,50", true, true, 12.5},
        {"1.234,56", true, true, 1234.56},
        {"1.234.567,89", true, true, 1234567.89},
        {"-1.234,56", true, true, -1234.56},
        {"1234,5", true, true, 1234.5},
        {"1.000", true, true, 1000},
        {"0,01", true, true, 0.01},
        {"  7,00 ", true, true, 7},
        {"", true, true, 0},
        {"9.999.999.999.999,99", true, true, 9999999999999.99},
        {"12,50-", false, true, -12.5},
        {"1.234,56-", false, true, -1234.56},
        // a point is never a decimal mark, a comma never a group mark
        {"12.50", false, false, 0},
        {"1,234.56", false, false, 0},
        {"1.2345,00", false, false, 0},
        {"12.345.6,00", false, false, 0},
        {".123,00", false, false, 0},
        {"123.,00", false, false, 0},
        // things around the number
        {"EUR 12,50", false, false, 0},
        {"12,50 EUR", false, false, 0},
        {"(12,50)", false, false, 0},
        {"−12,50", false, false, 0}, // U+2212, the Unicode minus
        {"+12,50", false, false, 0},
        {"-12,50-", false, false, 0},
        {"--12,50", false, false, 0},
        {"-", false, false, 0},
        // what strtod would take
        {"1e400", false, false, 0},
        {"1,5e3", false, false, 0},
        {"inf", false, false, 0},
        {"0x1A", false, false, 0},
        // decimals
        {"12,", false, false, 0},
        {",50", false, false, 0},
        {"12,505", false, false, 0},
        {"12,5,0", false, false, 0},
        // more than a double holds to the cent
        {"99.999.999.999.999,98", false, false, 0},
        {vieleNeunen.c_str(), false, false, 0},
    };
    for (const AmountCase& c : cases)
    {
        // Both forms read the same text, so a row also shows that a text allowed in one form is
        // refused in the other.
        for (const auto& [form, read] : {std::pair(FileAmountForm::German, c.german),
                                         std::pair(FileAmountForm::GermanTrailingMinus, c.trailing)})
        {
            CMoney amount(-777.0);
            SCOPED_TRACE(std::string("\"") + c.text + "\" in form " + std::to_string(int(form)));
            EXPECT_EQ(ReadFileAmount(c.text, form, amount), read);
            // The comparison is exact: the reader has to give the very double that the compiler
            // makes of the literal, with no remainder from adding up digits.
            EXPECT_EQ(amount.value, read ? c.value : -777.0) << "a refused text leaves the amount alone";
        }
    }
}

TEST(FileAmount, ANulInTheTextIsRefused)
{
    // The string is five characters long. A reader that stopped at the NUL would see "12", a valid
    // amount, and lose the rest unnoticed; CMoney's own parsing does end there.
    CMoney amount;
    EXPECT_FALSE(ReadFileAmount(std::string("12") + '\0' + "50", FileAmountForm::German, amount));
}

TEST(FileDate, OnlyDaysTheCalendarHas)
{
    struct Case
    {
        const char* text;
        long read; // yyyymmdd; -1 refused
    };
    // Day and month need two digits and the year four. The day is checked against its month and
    // year: 29.02. is read for the leap year 2024 and refused for 2026. Zeros in every place are
    // refused, although an empty text gives 0.
    const Case cases[] = {
        {"05.03.2026", 20260305},
        {"29.02.2024", 20240229},
        {"31.12.2026", 20261231},
        {" 01.01.2027 ", 20270101},
        {"", 0},
        {"31.02.2026", -1},
        {"29.02.2026", -1},
        {"31.04.2026", -1},
        {"00.03.2026", -1},
        {"05.13.2026", -1},
        {"05.00.2026", -1},
        {"00.00.0000", -1},
        {"5.3.2026", -1},
        {"05.03.26", -1},
        {"2026-03-05", -1},
        {"05/03/2026", -1},
        {"05.03.2026x", -1},
        {"0a.03.2026", -1},
        {"+5.03.2026", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CDatum date(20000101L);
        // The 0 of the empty text counts as read; only -1 stands for a refusal.
        EXPECT_EQ(ReadFileDate(c.text, date), c.read >= 0);
        EXPECT_EQ(date.Long(), c.read >= 0 ? c.read : 20000101L) << "a refused text leaves the date alone";
    }
}

TEST(FileValueRefusal, NamesLineColumnAndTheText)
{
    EXPECT_EQ(FileAmountRefusal(3, 2, "12.50", FileAmountForm::German),
              "Zeile 3, Spalte 2: \"12.50\" ist kein Betrag der Form 1.234,56 oder -1.234,56.");
    // The message names the forms that the chosen reader accepts, so this one adds the trailing
    // minus as a third.
    EXPECT_EQ(FileAmountRefusal(1, 1, "x", FileAmountForm::GermanTrailingMinus),
              "Zeile 1, Spalte 1: \"x\" ist kein Betrag der Form 1.234,56, -1.234,56 oder 1.234,56-.");
    EXPECT_EQ(FileDateRefusal(7, 4, "31.02.2026"),
              "Zeile 7, Spalte 4: \"31.02.2026\" ist kein gültiges Datum der Form TT.MM.JJJJ.");
    // A long text is cut to its first 40 characters and "...", which keeps the message readable
    // when a whole line lands in one column.
    EXPECT_EQ(FileDateRefusal(2, 1, std::string(100, 'x')),
              "Zeile 2, Spalte 1: \"" + std::string(40, 'x') +
                  "...\" ist kein gültiges Datum der Form TT.MM.JJJJ.");
}
} // namespace
