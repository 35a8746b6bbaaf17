/*
 * Pins down the date, time and date-time classes: validity, parsing, arithmetic, comparison, text
 * forms and streaming. Most tests walk through a table of cases and compare the integer forms,
 * yyyymmdd for dates and hhmmss for times. Where the result depends on today, a FixedClock
 * replaces the clock for the rest of its scope. Cases that depend on a clock change run in a
 * fixture that switches the process to Berlin time and restores the former zone.
 */
#include "core/Datum.h"
#include "core/DatumZeit.h"
#include "core/Zeit.h"
#include "core/tests/FixedClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>

namespace
{
// Calendar results must not depend on the machine's zone; the clock-change cases need Berlin.
class BerlinTime : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // An unset TZ is remembered separately from an empty one, because it has to be restored by
        // removing the variable.
        m_had = tz != nullptr;
        if (tz)
            m_old = tz;
        // The old value was copied before this call, since setenv may invalidate the pointer that
        // getenv returned.
        setenv("TZ", "Europe/Berlin", 1);
        // The C library takes over a changed TZ here; without the call it could go on with the old
        // zone.
        tzset();
    }
    void TearDown() override
    {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    bool m_had = false;
    std::string m_old;
};

// Sets the fields directly, past all parsing, so that impossible dates such as 32 January can be
// built as well.
CDatum date(int d, int m, int y)
{
    CDatum x;
    x.day = d;
    x.month = m;
    x.year = y;
    return x;
}

TEST(DatumValid, LeapYearsMonthEndsAndRange)
{
    struct Case
    {
        int d, m, y;
        bool valid;
    };
    // A century year is a leap year only when 400 divides it: 2000 is one, 1900 and 2100 are not.
    // The accepted years run from 1700 to 2900, both included.
    const Case cases[] = {
        {29, 2, 2024, true},  {29, 2, 2023, false}, {29, 2, 1900, false},  {29, 2, 2000, true},
        {28, 2, 2100, true},  {29, 2, 2100, false}, {31, 4, 2024, false},  {30, 4, 2024, true},
        {31, 6, 2024, false}, {31, 9, 2024, false}, {31, 11, 2024, false}, {31, 12, 2024, true},
        {1, 1, 1699, false},  {1, 1, 1700, true},   {31, 12, 2900, true},  {1, 1, 2901, false},
        {0, 1, 2024, false},  {1, 0, 2024, false},  {1, 13, 2024, false},  {32, 1, 2024, false},
        {0, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.valid, date(c.d, c.m, c.y).IsValid()) << c.d << '.' << c.m << '.' << c.y;
    EXPECT_TRUE(date(1, 1, 2024).IsLeapyear());
    EXPECT_FALSE(date(1, 1, 1900).IsLeapyear());
}

TEST(DatumParse, GermanText)
{
    struct Case
    {
        const char* text;
        int d, m, y;
        const char* stored;
    };
    const Case cases[] = {
        {"05.03.2024", 5, 3, 2024, "05.03.2024"},
        {"5.3.2024", 5, 3, 2024, "05.03.2024"},
        {"05.03.24", 5, 3, 24, "05.03.0024"},
        {"1.2.24", 1, 2, 24, "01.02.0024"},
        {"2024-03-05", 20, 4, 3, "2024-03-05"}, // ten characters are read by position
        {"", 0, 0, 0, ""},
        {"abc", 0, 0, 0, ""},
        {"0.5.3.24", 5, 3, 24, "05.03.0024"}, // a part that reads as 0 leaves its field
        {"1.2.3.24", 1, 2, 24, "01.02.0024"},
        {"31.12.", 31, 12, 0, "31.12.0000"},
        {"99999999999.1.2024", 2147483647, 1, 2024, "2147483647.01.2024"},
    };
    for (const auto& c : cases)
    {
        CDatum d(c.text);
        EXPECT_EQ(c.d, d.day) << c.text;
        EXPECT_EQ(c.m, d.month) << c.text;
        EXPECT_EQ(c.y, d.year) << c.text;
        // Text that was split at the dots is stored again in padded form, while a ten-character
        // text is kept as it came.
        EXPECT_EQ(c.stored, d.text) << c.text;
    }
    EXPECT_FALSE(CDatum("2024-03-05").IsValid());
}

TEST(DatumParse, CStringTakesOnlyTenCharacters)
{
    // The object starts with a real date, so the 0 below proves that a CString of the wrong length
    // clears it instead of leaving it alone.
    CDatum d(20240101L);
    d = CString("5.3.2024");
    EXPECT_EQ(0, d.Long());
    EXPECT_EQ("", d.text);
    d = CString("05.03.2024");
    EXPECT_EQ(20240305, d.Long());
    CDatum e(CString("5.3.24"));
    EXPECT_EQ(0, e.Long());
}

TEST(DatumParse, IntegerAndMySqlForms)
{
    CDatum d(20240305L);
    EXPECT_EQ(5, d.day);
    EXPECT_EQ(3, d.month);
    EXPECT_EQ(2024, d.year);
    // An integer leaves its eight digits as the text, not the German form.
    EXPECT_EQ("20240305", d.text);
    EXPECT_EQ(20240305, d.Long());
    d = 0;
    EXPECT_EQ(0, d.Long());
    EXPECT_STREQ("", d.Str(DATUM_STANDARD));
    d = 20240305;
    EXPECT_EQ(20240305, d.Long());

    d.SetDatumByJJJJMMTT("2024-03-05");
    EXPECT_EQ(20240305, d.Long());
    // Month and day need their leading zeros here. The shorter text is not read, and the date set
    // before does not survive it.
    d.SetDatumByJJJJMMTT("2024-3-5");
    EXPECT_EQ(0, d.Long());
    d.SetDatumByJJJJMMTT("");
    EXPECT_EQ(0, d.Long());
}

// The lists, the grid, the input completion and the notices share one date text; each keeps
// its own text for an unset date.
TEST(DatumText, StandardTextAndUnsetVariants)
{
    struct Case
    {
        const char* name;
        long yyyymmdd;
        const char* unsetText;
        const char* expected;
    };
    const Case cases[] = {
        {"set date", 20240305, "", "05.03.2024"},
        {"set date ignores the unset text", 20240305, "00.00.0000", "05.03.2024"},
        {"unset as an empty cell", 0, "", ""},
        {"unset as the zero date", 0, "00.00.0000", "00.00.0000"},
        {"negative counts as unset", -20240305, "", ""},
        {"year below 1000 keeps four digits", 9990101, "", "01.01.0999"},
        {"impossible fields stand as they are", 20241399, "", "99.13.2024"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, kvdate::standardText(c.yyyymmdd, c.unsetText)) << c.name;
        // Negative values are tried only in the integer form. Split into fields they would give
        // negative numbers, and fields count as unset only when all three are 0.
        if (c.yyyymmdd >= 0)
        {
            CDatum d;
            // The remainders take the integer apart: 20240305 gives 5, 3 and 2024, and 20241399
            // gives day 99 and month 13, which nothing corrects.
            d.day = int(c.yyyymmdd % 100), d.month = int(c.yyyymmdd / 100 % 100),
            d.year = int(c.yyyymmdd / 10000);
            EXPECT_EQ(c.expected, d.StandardText(c.unsetText)) << c.name;
        }
    }
    // Only day, month and year all 0 is unset: a partly set date shows its zeros.
    EXPECT_EQ("00.05.2020", kvdate::standardText(0, 5, 2020, "x"));
    EXPECT_EQ("x", kvdate::standardText(0, 0, 0, "x"));
    // A null pointer as the unset text counts as an empty text.
    EXPECT_EQ("", kvdate::standardText(0, 0, 0, nullptr));
}

// The ISO form of files and SQL beside the German one, also across the turn of a year.
TEST(DatumText, IsoTextAndStandardText)
{
    struct Case
    {
        CDatum datum;
        const char* iso;
        const char* standard;
    };
    // The two forms differ for an unset date: the ISO text shows zeros, the standard text is
    // empty.
    const Case cases[] = {
        {date(31, 12, 2024), "2024-12-31", "31.12.2024"},
        {date(31, 12, 2024) + 1, "2025-01-01", "01.01.2025"},
        {date(1, 1, 2025) - 1, "2024-12-31", "31.12.2024"},
        {date(29, 2, 2024), "2024-02-29", "29.02.2024"},
        {date(1, 1, 999), "0999-01-01", "01.01.0999"},
        {CDatum(), "0000-00-00", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.iso, c.datum.IsoText()) << c.standard;
        EXPECT_EQ(c.standard, c.datum.StandardText()) << c.iso;
    }
}

TEST(DatumText, FormsAndNames)
{
    CDatum d(20240305L);
    EXPECT_STREQ("05. März 2024", d.Str(DATUM_LANG));
    EXPECT_STREQ("05.03.2024", d.Str(DATUM_STANDARD));
    EXPECT_STREQ("05.03.24", d.Str(DATUM_KURZ));
    // Format 7 writes nothing, so the result of the call before it comes back. The check depends
    // on the short form having been asked for last.
    EXPECT_STREQ("05.03.24", d.Str(7)) << "an unknown format leaves the last text";
    EXPECT_STREQ("5 March 2024", d.StrEnglish(true));
    EXPECT_STREQ("5/3/2024", d.StrEnglish(false));
    EXPECT_STREQ("05. September 2024", date(5, 9, 2024).Str(DATUM_LANG));

    CDatum unset;
    for (int f : {DATUM_LANG, DATUM_STANDARD, DATUM_KURZ})
        EXPECT_STREQ("", unset.Str(f)) << f;
    EXPECT_STREQ("", unset.StrEnglish(true));
    EXPECT_STREQ("", unset.StrEnglish(false));

    const char* german[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                            "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const char* english[] = {"January", "February", "March",     "April",   "May",      "June",
                             "July",    "August",   "September", "October", "November", "December"};
    for (int m = 1; m <= 12; ++m)
    {
        EXPECT_STREQ(german[m - 1], date(1, m, 2024).Monatsname()) << m;
        EXPECT_STREQ(english[m - 1], date(1, m, 2024).Monthname()) << m;
    }
    // Months 0 and 13 lie just outside the twelve names and give an empty text.
    EXPECT_STREQ("", date(1, 0, 2024).Monatsname());
    EXPECT_STREQ("", date(1, 13, 2024).Monthname());

    // 4 March 2024 was a Monday.
    const char* days[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    for (int i = 0; i < 7; ++i)
    {
        // The days run from Monday, 4 March, to Sunday, 10 March.
        CDatum x = date(4 + i, 3, 2024);
        EXPECT_EQ(days[i], x.Weekday()) << x.Str(DATUM_STANDARD);
        // The count starts at Sunday: Monday, with i = 0, gives 1, and Sunday, with i = 6, gives 7
        // % 7 = 0.
        EXPECT_EQ((i + 1) % 7, x.DaysAfterSunday()) << x.Str(DATUM_STANDARD);
    }
    EXPECT_EQ("Samstag", date(1, 1, 2000).Weekday());
    // Weekdays have to be right for dates long before 1970 too.
    EXPECT_EQ("Freitag", date(31, 12, 1700).Weekday());
}

TEST(DatumArithmetic, DaysAndMonths)
{
    struct Case
    {
        CDatum from;
        int days;
        long expected;
    };
    // From 1 January 1900 to 1 January 2000 there are 100 * 365 days plus 24 leap days, 1900 not
    // being a leap year, hence 36524. From 31 January 2024, 29 days lead to 29 February and the
    // thirtieth to 1 March.
    const Case cases[] = {
        {date(28, 2, 2024), 1, 20240229},     {date(31, 12, 2024), 1, 20250101},
        {date(1, 3, 2023), -1, 20230228},     {date(1, 3, 2024), -1, 20240229},
        {date(31, 1, 2024), 30, 20240301},    {date(1, 1, 2024), 366, 20250101},
        {date(1, 1, 2000), -36524, 19000101}, {date(15, 6, 2024), 0, 20240615},
    };
    for (const auto& c : cases)
    {
        CDatum d = c.from;
        d += c.days;
        EXPECT_EQ(c.expected, d.Long()) << c.from.Long() << " + " << c.days;
        CDatum e = c.from;
        // Each case is checked through both assigning operators, through + on an unchanged source,
        // and backwards through the difference of the two dates.
        e -= -c.days;
        EXPECT_EQ(c.expected, e.Long()) << c.from.Long() << " - " << -c.days;
        EXPECT_EQ(c.expected, (c.from + c.days).Long());
        EXPECT_EQ(c.days, CDatum(c.expected) - c.from) << c.expected << " - " << c.from.Long();
    }
    // Out-of-range fields roll over like the C library's normalisation.
    CDatum odd = date(32, 1, 2024);
    // Even adding 0 brings the fields into order: 32 January becomes 1 February.
    odd += 0;
    EXPECT_EQ(20240201, odd.Long());
    odd += 1;
    EXPECT_EQ(20240202, odd.Long());
    // Day 0 of March stands for the last day of February, so one day more is 1 March.
    CDatum zero = date(0, 3, 2024);
    zero += 1;
    EXPECT_EQ(20240301, zero.Long());

    // The leap day counts: one day to 29 February and five more to 5 March.
    EXPECT_EQ(6, date(5, 3, 2024) - date(28, 2, 2024));
    EXPECT_EQ(-6, date(28, 2, 2024) - date(5, 3, 2024));

    CDatum unset;
    // Going back from an unset date gives no valid date, neither by subtracting 5 nor by adding
    // -5.
    unset -= 5;
    EXPECT_EQ(0, unset.Long());
    unset += -5;
    EXPECT_FALSE(unset.IsValid());
    // Adding days to an unset date starts from today, so today is fixed at a month's end: 31 March
    // plus 1 gives 1 April. The clock stays fixed to the end of the test, where the last checks
    // need it again.
    kvtest::FixedClock clock(2024, 3, 31);
    CDatum today, fromUnset;
    today.Today();
    EXPECT_EQ(20240331, today.Long());
    fromUnset += 1;
    EXPECT_EQ(20240401, fromUnset.Long());

    struct MonthCase
    {
        CDatum from;
        long expected;
    };
    // A day the next month lacks is cut to that month's last day, so 31 January becomes 29
    // February in 2024 and 28 February in 2023. 30 April becomes 30 May: the end of a month is not
    // carried along.
    const MonthCase months[] = {
        {date(31, 1, 2024), 20240229}, {date(31, 1, 2023), 20230228}, {date(15, 12, 2024), 20250115},
        {date(31, 3, 2024), 20240430}, {date(30, 4, 2024), 20240530},
    };
    for (const auto& c : months)
    {
        CDatum d = c.from;
        d.AddMonth();
        EXPECT_EQ(c.expected, d.Long()) << c.from.Long();
    }

    EXPECT_EQ(29, date(10, 2, 2024).GetLastDayOfMonth());
    EXPECT_EQ(28, date(10, 2, 2100).GetLastDayOfMonth());
    EXPECT_EQ(30, date(10, 11, 2024).GetLastDayOfMonth());
    CDatum last = date(3, 4, 2024);
    last.SetLastDayOfMonth();
    EXPECT_EQ(20240430, last.Long());
    CDatum none;
    // Asking an unset date for its month's last day changes the object to today. With the clock at
    // 31 March the answer is 31, and the next check has to come after this call.
    EXPECT_EQ(31, none.GetLastDayOfMonth());
    EXPECT_EQ(today.Long(), none.Long()) << "an unset date becomes today";
}

// Across the spring clock change a local day has 23 hours; the difference is still in days.
TEST_F(BerlinTime, DayDifferenceAcrossClockChanges)
{
    struct Case
    {
        CDatum later, earlier;
        int expected;
    };
    // In Berlin 31 March 2024 has 23 hours and 27 October 25. From 30 March to 1 April only 47
    // hours pass, so cutting 47 / 24 down to whole days would give 1 instead of 2.
    const Case cases[] = {
        {date(1, 4, 2024), date(30, 3, 2024), 2},  {date(31, 3, 2024), date(30, 3, 2024), 1},
        {date(1, 4, 2024), date(1, 3, 2024), 31},  {date(28, 10, 2024), date(26, 10, 2024), 2},
        {date(1, 1, 2025), date(1, 1, 2024), 366}, {date(30, 3, 2024), date(1, 4, 2024), -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, c.later - c.earlier) << c.later.Long() << " - " << c.earlier.Long();
    CDatum d = date(30, 3, 2024);
    d += 1;
    EXPECT_EQ(20240331, d.Long());
    // This step starts on the 23-hour day itself and still has to land on the next date.
    d += 1;
    EXPECT_EQ(20240401, d.Long());
}

TEST(DatumRelative, TodayTextAgeAndMonthDifference)
{
    // Yesterday and the day before lie in the month before.
    kvtest::FixedClock clock(2024, 3, 2);
    CDatum today;
    today.Today();
    EXPECT_EQ(20240302, today.Long());
    EXPECT_EQ("Heute", today.TodayText(DATUM_STANDARD));
    // Counted back from 2 March 2024, one day gives 1 March and two days give 29 February, so the
    // words must not rest on comparing day numbers alone.
    EXPECT_EQ("Gestern", (today - 1).TodayText(DATUM_STANDARD));
    EXPECT_EQ("Vorgestern", (today - 2).TodayText(DATUM_STANDARD));
    // Tomorrow has no word of its own, and neither has a day three days back; both show the date
    // in the requested format.
    CDatum tomorrow = today + 1;
    EXPECT_EQ(std::string(CDatum(tomorrow).Str(DATUM_STANDARD)), tomorrow.TodayText(DATUM_STANDARD));
    CDatum older = today - 3;
    EXPECT_EQ(std::string(CDatum(older).Str(DATUM_LANG)), older.TodayText(DATUM_LANG));

    struct AgeCase
    {
        CDatum birth, at;
        int age;
    };
    // The age goes up on the birthday itself, so the day before still gives 39. Someone born on 29
    // February turns one in 2001 on 1 March, not on 28 February.
    const AgeCase ages[] = {
        {date(15, 6, 1980), date(14, 6, 2020), 39}, {date(15, 6, 1980), date(15, 6, 2020), 40},
        {date(15, 6, 1980), date(1, 7, 2020), 40},  {date(29, 2, 2000), date(28, 2, 2001), 0},
        {date(29, 2, 2000), date(1, 3, 2001), 1},
    };
    for (const auto& c : ages)
    {
        CDatum b = c.birth;
        EXPECT_EQ(c.age, b.GetAlter(c.at)) << c.birth.Long() << " at " << c.at.Long();
        // GetAlter also leaves the age as digits in the object's text, so it is called on a copy
        // and not on the table entry.
        EXPECT_EQ(std::to_string(c.age), b.text);
    }

    // Both pairs lie two calendar months apart. The result is 3 when the later date has the higher
    // day, 20 against 10, and 1 when it has the lower one; swapping the arguments changes nothing.
    EXPECT_EQ(3, MonatsDifferenz(date(10, 1, 2024), date(20, 3, 2024)));
    EXPECT_EQ(1, MonatsDifferenz(date(20, 1, 2024), date(10, 3, 2024)));
    EXPECT_EQ(1, MonatsDifferenz(date(10, 3, 2024), date(20, 1, 2024)));
    // From the 16th on December counts as the month after it, and that is 13, not 1; the 15th
    // still gives 12.
    EXPECT_EQ(13, date(16, 12, 2024).monat());
    EXPECT_EQ(12, date(15, 12, 2024).monat());
}

TEST(DatumCompare, IntegerFormsAndFields)
{
    // An unset date sorts before the earliest valid one.
    EXPECT_TRUE(CDatum() < date(1, 1, 1700));
    EXPECT_TRUE(date(1, 1, 2024) < date(2, 1, 2024));
    // The month outweighs the day: 1 February comes after 31 January although 1 is less than 31.
    EXPECT_TRUE(date(1, 2, 2024) >= date(31, 1, 2024));
    EXPECT_TRUE(date(1, 2, 2024) == CDatum(20240201L));
    EXPECT_TRUE(date(1, 2, 2024) != date(2, 2, 2024));
    // Copying takes day, month and year, not the text.
    CDatum a("5.3.2024"), b;
    b.text = "kept";
    b = a;
    EXPECT_EQ(20240305, b.Long());
    EXPECT_EQ("kept", b.text);

    std::stringstream ss;
    ss << date(5, 3, 2024);
    // A date is streamed as plain numbers, one to a line, year first and without padding, and can
    // be read back from that.
    EXPECT_EQ("2024\n3\n5\n", ss.str());
    CDatum r;
    ss >> r;
    EXPECT_EQ(20240305, r.Long());
}

TEST(ZeitValue, FormsAndArithmetic)
{
    struct Case
    {
        long value;
        const char* lang;
        const char* kurz;
    };
    // Only the size of the number decides. 999999 is shown as 99:99:99 although no clock has it,
    // while a seventh digit or a minus sign gives an empty text. Midnight is 0 and looks the same
    // as no time.
    const Case cases[] = {
        {93000, "09:30:00", "09:30"},
        {0, "", ""},
        {235959, "23:59:59", "23:59"},
        {1000000, "", ""},
        {-5, "", ""},
        {999999, "99:99:99", "99:99"},
    };
    for (const auto& c : cases)
    {
        CZeit z(c.value);
        EXPECT_STREQ(c.lang, z.Str(ZEIT_LANG)) << c.value;
        EXPECT_STREQ(c.kurz, z.Str(ZEIT_KURZ)) << c.value;
        // An unknown format gives the long form here, even right after the short one was asked
        // for; a date would repeat its last text.
        EXPECT_STREQ(c.lang, z.Str(5)) << c.value;
    }
    EXPECT_EQ(93000, CZeit(93000).Long());

    struct TextCase
    {
        const char* text;
        long expected;
    };
    // Texts of five or eight characters are read. "7:45" and "14:30:00:00" have other lengths and
    // give 0, and "ab:cd" has the right length but no digits.
    const TextCase texts[] = {
        {"07:45", 74500}, {"07:45:30", 74530}, {"7:45", 0}, {"", 0}, {"14:30:00:00", 0}, {"ab:cd", 0},
    };
    for (const auto& c : texts)
    {
        // A time other than 0 is set first, so a result of 0 shows that the assignment cleared it.
        CZeit z(123456);
        z = std::string(c.text);
        EXPECT_EQ(c.expected, z.Long()) << c.text;
    }

    CZeit z(235930);
    z += 60;
    EXPECT_EQ(30, z.Long()) << "00:00:30: the date is dropped";
    // Going back an hour from 00:00:30 passes midnight and gives 23:00:30.
    z += -3600;
    EXPECT_EQ(230030, z.Long());
    // Whole days leave the time as it was.
    z += 86400 * 3;
    EXPECT_EQ(230030, z.Long());

    std::stringstream ss;
    ss << CZeit(93005);
    EXPECT_EQ("9\n30\n5\n", ss.str());
    CZeit r;
    ss >> r;
    EXPECT_EQ(93005, r.Long());
}

// Dates and times are written by hand: every text must be the one printf's zero-padded forms
// give, for any field values (negative, wider than their places, unset, partly set).
TEST(DatumText, WrittenAsPrintfWritesThem)
{
    // The values lie around the points where the number of digits changes, and go to both ends of
    // int. INT_MIN matters most, as its sign cannot be turned within an int. With 23 values per
    // field the loops cover 12167 dates.
    const int values[] = {INT_MIN, INT_MIN + 1, -123456, -1000, -100,  -10,    -9,     -1,
                          0,       1,           5,       9,     10,    29,     99,     100,
                          999,     1000,        2024,    9999,  10000, 123456, INT_MAX};
    char expected[128];
    for (int d : values)
        for (int m : values)
            for (int y : values)
            {
                CDatum x = date(d, m, y);
                // Only three zeros together mean unset; a single zero field is printed as zeros.
                const bool unset = d == 0 && m == 0 && y == 0;
                std::snprintf(expected, sizeof expected, "%02d.%02d.%04d", d, m, y);
                EXPECT_STREQ(unset ? "" : expected, x.Str(DATUM_STANDARD)) << d << ' ' << m << ' ' << y;
                EXPECT_EQ(unset ? "" : expected, kvdate::standardText(d, m, y)) << d << ' ' << m << ' ' << y;
                // The month name is empty outside 1 to 12, which leaves two spaces side by side,
                // as in "05.  -005".
                std::snprintf(expected, sizeof expected, "%02d. %s %04d", d, x.Monatsname(), y);
                EXPECT_STREQ(unset ? "" : expected, x.Str(DATUM_LANG)) << d << ' ' << m << ' ' << y;
                char year[32];
                std::snprintf(year, sizeof year, "%04d", y);
                // The short year is the third and fourth character of the padded year, not the
                // remainder by 100: 12345 gives 34, 999 padded to 0999 gives 99, and -5 padded to
                // -005 gives 05. The padding guarantees that both characters exist.
                std::snprintf(expected, sizeof expected, "%02d.%02d.%c%c", d, m, year[2], year[3]);
                EXPECT_STREQ(unset ? "" : expected, x.Str(DATUM_KURZ)) << d << ' ' << m << ' ' << y;
            }
    for (int h : values)
        for (int m : values)
            for (int s : {INT_MIN, -1, 0, 7, 59, 100, INT_MAX})
            {
                CZeit z;
                z.hour = h, z.minute = m, z.second = s;
                // Midnight counts as no time, so its expected text is empty instead of 00:00:00.
                const bool zero = h == 0 && m == 0 && s == 0;
                std::snprintf(expected, sizeof expected, "%02d:%02d:%02d", h, m, s);
                EXPECT_STREQ(zero ? "" : expected, z.Str(ZEIT_LANG)) << h << ' ' << m << ' ' << s;
                std::snprintf(expected, sizeof expected, "%02d:%02d", h, m);
                EXPECT_STREQ(zero ? "" : expected, z.Str(ZEIT_KURZ)) << h << ' ' << m << ' ' << s;
            }

    // The integer form keeps its eight-digit text and reads the fields from it.
    const long integers[] = {
        20240229,  20230229,  10101,       9990101,     1,  99,        12345678,         99999999,
        100000000, 123456789, 2147483647L, 9999999999L, -1, -20240305, -2147483647L - 1, -99999999999L};
    for (long v : integers)
    {
        CDatum x;
        x = v;
        // A long can exceed an int, and such a value is cut to the nearest end of int before it
        // becomes text: 9999999999 turns into 2147483647.
        const long long clamped = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v;
        std::snprintf(expected, sizeof expected, "%08lld", clamped);
        EXPECT_EQ(expected, x.text) << v;
        // The fields come from the first eight characters even if the text is longer: 123456789
        // gives year 1234, month 56 and day 78.
        EXPECT_EQ(kvdate::readInt(expected, 4), x.year) << v;
        EXPECT_EQ(kvdate::readInt(expected + 4, 2), x.month) << v;
        EXPECT_EQ(kvdate::readInt(expected + 6, 2), x.day) << v;
    }

    struct Case
    {
        int day, month, year;
        const char* standard;
        const char* lang;
        const char* kurz;
    };
    // These texts are written out in full, so they also catch a mistake in the printf formats used
    // as the reference above.
    const Case cases[] = {
        {29, 2, 2024, "29.02.2024", "29. Februar 2024", "29.02.24"},
        {1, 3, 999, "01.03.0999", "01. März 0999", "01.03.99"},
        {5, 12, 5, "05.12.0005", "05. Dezember 0005", "05.12.05"},
        {5, 13, -5, "05.13.-005", "05.  -005", "05.13.05"},
        {0, 5, 2020, "00.05.2020", "00. Mai 2020", "00.05.20"},
        {31, 12, 12345, "31.12.12345", "31. Dezember 12345", "31.12.34"},
    };
    for (const Case& c : cases)
    {
        CDatum x = date(c.day, c.month, c.year);
        EXPECT_STREQ(c.standard, x.Str(DATUM_STANDARD)) << c.standard;
        EXPECT_STREQ(c.lang, x.Str(DATUM_LANG)) << c.standard;
        EXPECT_STREQ(c.kurz, x.Str(DATUM_KURZ)) << c.standard;
    }
}

TEST(DatumZeitValue, TextsAndForms)
{
    CDatumZeit dz;
    dz = "2024-03-05 14:30:00";
    EXPECT_EQ("05.03.2024, 14:30:00", dz.Str());
    EXPECT_STREQ("2024-03-05 14:30:00", dz.MySqlStr());
    EXPECT_EQ("5 March 2024, 14:30:00", dz.StrEnglish());

    // A time of 00:00:00 cannot be told from a missing one, so the text shows the date alone.
    dz = "2024-03-05 00:00:00";
    EXPECT_EQ("05.03.2024", dz.Str());
    dz = "2024-03-05 14:30";
    EXPECT_EQ("", dz.Str()) << "fewer than 19 characters";
    // The short text has cleared date and time together; nothing of the value before it is left.
    EXPECT_STREQ("0000-00-00 00:00:00", dz.MySqlStr());

    dz.SetByLongString("20240305143000");
    EXPECT_EQ("05.03.2024, 14:30:00", dz.Str());
    // One digit short of fourteen, the text is refused as a whole, and the object is emptied.
    dz.SetByLongString("2024030514300");
    EXPECT_EQ("", dz.Str());

    dz = 20240305143000L;
    EXPECT_EQ("05.03.2024, 14:30:00", dz.Str());
    // With the date fields at 0 only the time is shown, the counterpart of the midnight case
    // above.
    dz.day = dz.month = dz.year = 0;
    EXPECT_EQ("14:30:00", dz.Str());

    CDatumZeit e;
    e = "2024-12-31 23:50:00";
    // Ten minutes lead to midnight and five go beyond it, which moves day, month and year at once.
    e.AddMinutes(15);
    EXPECT_STREQ("2025-01-01 00:05:00", e.MySqlStr());
    e.AddMinutes(-10);
    EXPECT_STREQ("2024-12-31 23:55:00", e.MySqlStr());
    // This is 86400 minutes or 60 days: 31 to the end of January, 28 through February 2025, and
    // one more to 1 March.
    e.AddMinutes(60 * 24 * 60);
    EXPECT_STREQ("2025-03-01 23:55:00", e.MySqlStr());

    std::stringstream ss;
    ss << e;
    // The three date numbers come first, then the three of the time.
    EXPECT_EQ("2025\n3\n1\n23\n55\n0\n", ss.str());
    CDatumZeit r;
    ss >> r;
    EXPECT_STREQ("2025-03-01 23:55:00", r.MySqlStr());

    // The parts bind to a date column and a time column.
    CDatum& datePart = r;
    // Both references name the same object r, one as a date and one as a time, and each gives only
    // its own integer.
    CZeit& timePart = r;
    EXPECT_EQ(20250301, datePart.Long());
    EXPECT_EQ(235500, timePart.Long());
}

TEST_F(BerlinTime, MomentsInLocalTime)
{
    CDatumZeit dz;
    dz = "2024-03-30 12:00:00";
    // Counted by the winter clock, 23 hours after noon is 11:00; the clock moved on an hour in the
    // night, so it reads 12:00.
    EXPECT_EQ("20240331120000", dz.GetLongString(23 * 3600)) << "the clock moves on at 02:00";
    EXPECT_EQ("20240330120000", dz.GetLongString(0));
    long t = dz.Get_time_t();
    // The number is 11:00 UTC, as Berlin is still one hour ahead of UTC on 30 March.
    EXPECT_EQ(1711796400, t);
    CDatumZeit back;
    back.SetBy_time_t(t);
    EXPECT_STREQ("2024-03-30 12:00:00", back.MySqlStr());

    // The fixed clock stands at noon, as the check of Now() shows, so the seconds from dz to it
    // are 71 hours and not 72.
    kvtest::FixedClock clock(2024, 4, 2);
    CDatumZeit now;
    now.Now();
    EXPECT_STREQ("2024-04-02 12:00:00", now.MySqlStr());
    EXPECT_EQ(0.0, now.SecondsUntilNow());
    EXPECT_EQ((3 * 24 - 1) * 3600.0, dz.SecondsUntilNow()) << "three days, one of 23 hours";

    CDatum d(20240330L);
    CDatum fromT;
    // A date alone and a time alone also have to survive the way to time_t and back; the part each
    // one lacks is not checked.
    fromT.SetBy_time_t(d.Get_time_t());
    EXPECT_EQ(20240330, fromT.Long());
    CZeit z(120000);
    CZeit fromZ;
    fromZ.SetBy_time_t(z.Get_time_t());
    EXPECT_EQ(120000, fromZ.Long());

    CDatumZeit far;
    // A year of ten digits cannot fit into the fourteen-character form, and the result is an empty
    // text, not a shortened one.
    far.year = 2000000000;
    far.month = 1;
    far.day = 1;
    EXPECT_EQ("", far.GetLongString(0));
}
} // namespace
