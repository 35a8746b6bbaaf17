/*
 * Keeps a date as three plain integers and converts it to and from German text, ISO text, the
 * yyyymmdd integer, Unix time and a day count. Day arithmetic turns the fields into days since
 * 1970-01-01, adds the offset and converts back, which also normalises them. Parsers and
 * formatters share readInt and writePadded and pass impossible values through. Str and StrEnglish
 * return the object's own buffer, so the next call may overwrite an earlier text. The separate
 * member text follows the assignments from text and integers, but not Today, day arithmetic or
 * copy assignment.
 */
#include "core/Datum.h"
#include "core/Clock.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <istream>
#include <ostream>

namespace
{
const char* const kMonate[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kWochentage[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                   "Donnerstag", "Freitag", "Samstag"};

// Rounds towards minus infinity, where the built-in division rounds towards zero: -1 by 12 gives
// -1, not 0. The calendar functions need this for months below 1 and for years and days before
// their zero point.
long long floorDiv(long long a, long long b)
{
    long long q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int clampInt(long long v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

void localNow(std::tm& out)
{
    std::time_t now = RecordNow();
    localtime_r(&now, &out);
}
} // namespace

namespace kvdate
{
// Howard Hinnant's days-from-civil, on 64-bit counts so that any int fields fit.
long long daysFromCivil(long long y, long long m, long long d)
{
    // Brings the month into 1 to 12 and carries the rest into the year. Month 0 of 2024 gives a
    // carry of -1 and so month 12 of 2023. The year must be adjusted first, since the next step
    // overwrites m.
    y += floorDiv(m - 1, 12);
    m = (m - 1) - 12 * floorDiv(m - 1, 12) + 1;
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day is the last day of its year.
    y -= m <= 2;
    long long era = floorDiv(y, 400);
    long long yoe = y - era * 400;
    long long mp = (m + 9) % 12;
    // Days before month mp, with March as 0. For April mp is 1 and (153 + 2) / 5 gives 31, the
    // length of March.
    long long doy = (153 * mp + 2) / 5;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The day is added last and unchecked, which lets day 0 or day 40 roll into a neighbouring
    // month.
    return era * 146097 + doe - 719468 + (d - 1);
}

void civilFromDays(long long z, long long& year, int& month, int& day)
{
    z += 719468;
    long long era = floorDiv(z, 146097);
    long long doe = z - era * 146097;
    // The corrections take out the leap days so that dividing by 365 does not step a year too
    // early. For doe 1460, the leap day ending the fourth year, 1460 - 1 = 1459 gives year 3; the
    // plain division would give 4.
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

char* writePadded(char* out, long long v, int width)
{
    // The magnitude is formed in unsigned arithmetic, because negating the smallest long long
    // would overflow.
    unsigned long long magnitude =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    if (v < 0)
    {
        *out++ = '-';
        // The sign uses up one place: -5 at width 4 becomes "-005".
        --width;
    }
    char digits[24];
    int n = 0;
    do
    {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Only pads, never cuts: a number with more digits than width is written whole, so the
    // caller's buffer must have room for it.
    for (; width > n; --width)
        *out++ = '0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// "dd.mm.yyyy" of any field values; returns the end, writes no terminating 0.
static char* writeStandard(char* out, int day, int month, int year)
{
    out = writePadded(out, day, 2);
    *out++ = '.';
    out = writePadded(out, month, 2);
    *out++ = '.';
    return writePadded(out, year, 4);
}

std::string standardText(int day, int month, int year, const char* unsetText)
{
    // Only three zeros count as unset. A single zero field is written as it stands, as in
    // "00.03.2024".
    if (day == 0 && month == 0 && year == 0)
        return unsetText ? unsetText : "";
    char buffer[64];
    return std::string(buffer, size_t(writeStandard(buffer, day, month, year) - buffer));
}

std::string standardText(long yyyymmdd, const char* unsetText)
{
    if (yyyymmdd <= 0)
        return unsetText ? unsetText : "";
    return standardText(int(yyyymmdd % 100), int(yyyymmdd / 100 % 100), int(yyyymmdd / 10000), unsetText);
}

int readInt(const char* s, size_t n)
{
    size_t i = 0;
    while (i < n && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    long long v = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i)
    {
        v = v * 10 + (s[i] - '0');
        // Holding the value one above INT_MAX keeps long digit runs from overflowing and still
        // lets the negated value reach INT_MIN exactly; clampInt then cuts the positive case to
        // INT_MAX.
        if (v > INT_MAX + 1LL)
            v = INT_MAX + 1LL;
    }
    return clampInt(negative ? -v : v);
}
} // namespace kvdate

using namespace kvdate;

long long CDatum::toDays() const
{
    return daysFromCivil(year, month, day);
}

void CDatum::setFromDays(long long days)
{
    long long y = 0;
    civilFromDays(days, y, month, day);
    year = clampInt(y);
}

CDatum& CDatum::operator=(const char* s)
{
    text = s ? s : "";
    parseGerman(text);
    return *this;
}

CDatum& CDatum::operator=(const CString& s)
{
    if (s.GetLength() == 10)
        text = s.str();
    else
        text.clear();
    parseGerman(text);
    return *this;
}

void CDatum::parseGerman(const std::string& s)
{
    day = month = year = 0;
    if (s.empty())
        return;
    const char* p = s.c_str();
    // Ten characters are read by position and the separators are not looked at, so "05/03/2024"
    // works too. An ISO text of the same length would be misread: "2024-03-05" gives day 20, month
    // 4, year 3. SetDatumByJJJJMMTT reads that form.
    if (s.size() == 10)
    {
        day = readInt(p, 2);
        month = readInt(p + 3, 2);
        year = readInt(p + 6, 4);
        return;
    }
    // Free form: the parts before the dots fill day, then month; a part that reads as 0 leaves
    // its field to the next part. The year is the number after the last dot.
    size_t start = 0;
    size_t dot;
    while ((dot = s.find('.', start)) != std::string::npos)
    {
        int n = readInt(p + start, dot - start);
        if (n != 0)
        {
            if (day == 0)
                day = n;
            else if (month == 0)
                month = n;
        }
        start = dot + 1;
    }
    year = readInt(p + start, s.size() - start);
    // Rewrites the input in standard form: "5.3.2024" becomes "05.03.2024", and input without any
    // number becomes empty. Both callers pass the member text as s, so this must stay the last
    // step; s changes with it.
    text = Str(DATUM_STANDARD);
}

CDatum CDatum::operator=(long v)
{
    day = month = year = 0;
    if (v == 0)
    {
        text.clear();
        return *this;
    }
    if (v > 0 && v <= 99999999)
    {
        // Eight digits at most: the fields are the digits' places, as the text reads them.
        char digits[8];
        writePadded(digits, v, 8);
        // writePadded sets no terminating 0 and fills all eight places, so the length has to be
        // given.
        text.assign(digits, sizeof digits);
        year = int(v / 10000);
        month = int(v / 100 % 100);
        day = int(v % 100);
        return *this;
    }
    // A Windows long is 32 bits: wider values are clamped before they are read.
    long long clamped = v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : v;
    char digits[16];
    const size_t n = size_t(writePadded(digits, clamped, 8) - digits);
    text.assign(digits, n);
    // Wider or negative values are still read by position: 123456789 gives year 1234, month 56 and
    // day 78, while text keeps all nine digits.
    year = readInt(digits, 4);
    month = readInt(digits + 4, 2);
    day = readInt(digits + 6, 2);
    return *this;
}

CDatum& CDatum::operator=(const CDatum& other)
{
    // Unlike the defaulted copy constructor, this leaves both text and the output buffer of the
    // target alone, so a pointer returned earlier by Str still shows the old date.
    day = other.day;
    month = other.month;
    year = other.year;
    return *this;
}

void CDatum::SetDatumByJJJJMMTT(const std::string& s)
{
    day = month = year = 0;
    if (s.size() != 10)
        return;
    year = readInt(s.c_str(), 4);
    month = readInt(s.c_str() + 5, 2);
    day = readInt(s.c_str() + 8, 2);
}

void CDatum::Today()
{
    std::tm tm{};
    localNow(tm);
    day = tm.tm_mday;
    month = tm.tm_mon + 1;
    year = tm.tm_year + 1900;
}

void CDatum::SetBy_time_t(long t)
{
    std::time_t tt = t;
    std::tm tm{};
    // localtime_r returns null when the year does not fit its int field; the date is then unset.
    if (!localtime_r(&tt, &tm))
    {
        day = month = year = 0;
        return;
    }
    day = tm.tm_mday;
    month = tm.tm_mon + 1;
    year = tm.tm_year + 1900;
}

long CDatum::Get_time_t() const
{
    std::tm tm{};
    localNow(tm);
    tm.tm_mday = day;
    tm.tm_mon = month - 1;
    tm.tm_year = year - 1900;
    // The structure was filled from the current moment, including its summer time flag. -1 makes
    // mktime work out the flag for this date instead; otherwise a summer date converted in winter
    // could be an hour off.
    tm.tm_isdst = -1;
    return long(std::mktime(&tm));
}

char* CDatum::Str(int format)
{
    if (IsUnset())
    {
        m_buffer[0] = 0;
        return m_buffer;
    }
    char* end = nullptr;
    switch (format)
    {
    case DATUM_LANG: {
        end = writePadded(m_buffer, day, 2);
        *end++ = '.';
        *end++ = ' ';
        const char* name = Monatsname();
        const size_t length = std::strlen(name);
        std::memcpy(end, name, length);
        end += length;
        *end++ = ' ';
        end = writePadded(end, year, 4);
        break;
    }
    case DATUM_STANDARD:
        end = writeStandard(m_buffer, day, month, year);
        break;
    case DATUM_KURZ: {
        // The third and fourth character of the four-digit year, whatever its width.
        char y[24];
        writePadded(y, year, 4);
        end = writePadded(m_buffer, day, 2);
        *end++ = '.';
        end = writePadded(end, month, 2);
        *end++ = '.';
        *end++ = y[2];
        *end++ = y[3];
        break;
    }
    default:
        return m_buffer;
    }
    *end = 0;
    return m_buffer;
}

std::string CDatum::StandardText(const char* unsetText) const
{
    return standardText(day, month, year, unsetText);
}

std::string CDatum::IsoText() const
{
    char buffer[64];
    char* end = writePadded(buffer, year, 4);
    *end++ = '-';
    end = writePadded(end, month, 2);
    *end++ = '-';
    end = writePadded(end, day, 2);
    return std::string(buffer, size_t(end - buffer));
}

char* CDatum::StrEnglish(bool withMonthName)
{
    if (IsUnset())
        m_buffer[0] = 0;
    else if (withMonthName)
        std::snprintf(m_buffer, sizeof m_buffer, "%d %s %d", day, Monthname(), year);
    else
        std::snprintf(m_buffer, sizeof m_buffer, "%d/%d/%d", day, month, year);
    return m_buffer;
}

long CDatum::Long() const
{
    // The integer form is a Windows long: clamped for fields no real date has.
    long long v = 10000LL * year + 100LL * month + day;
    // The ordering operators compare this number, while operator== compares the fields.
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : long(v);
}

bool CDatum::IsLeapyear() const
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool CDatum::IsValid() const
{
    if (month < 1 || month > 12 || year < 1700 || year > 2900 || day < 1)
        return false;
    int last = 31;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        last = 30;
    else if (month == 2)
        last = IsLeapyear() ? 29 : 28;
    return day <= last;
}

const char* CDatum::Monatsname() const
{
    return month >= 1 && month <= 12 ? kMonate[month - 1] : "";
}

const char* CDatum::Monthname() const
{
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

int CDatum::DaysAfterSunday() const
{
    // 1970-01-01 was a Thursday.
    long long w = (toDays() + 4) % 7;
    // The remainder is negative for early dates: 1969-12-27 is day -5, which gives -1 and, after
    // adding 7, 6 for Saturday.
    return int(w < 0 ? w + 7 : w);
}

std::string CDatum::Weekday() const
{
    return kWochentage[DaysAfterSunday()];
}

int CDatum::GetLastDayOfMonth()
{
    // This is why the method is not const: asking an unset date changes it to today, and
    // SetLastDayOfMonth relies on the month set here.
    if (IsUnset())
        Today();
    if (month == 2)
        return IsLeapyear() ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

void CDatum::AddMonth()
{
    if (month == 12)
    {
        month = 1;
        year = clampInt(year + 1LL);
    }
    else
        month = clampInt(month + 1LL);
    int last = GetLastDayOfMonth();
    // The original day is not remembered: 31.01.2024 becomes 29.02.2024, and a second call gives
    // 29.03.2024, not the 31st.
    if (day > last)
        day = last;
}

CDatum& CDatum::operator+=(int days)
{
    // An unset date counts from today only for a positive offset; zero or a negative one leaves it
    // unset. operator-= leaves it unset for any offset.
    if (IsUnset())
    {
        if (days <= 0)
            return *this;
        Today();
    }
    // The round trip normalises even without an offset: 31.02.2024 plus 0 days becomes 02.03.2024.
    setFromDays(toDays() + days);
    return *this;
}

CDatum& CDatum::operator-=(int days)
{
    if (IsUnset())
        return *this;
    setFromDays(toDays() - days);
    return *this;
}

CDatum CDatum::operator+(int days) const
{
    CDatum d(*this);
    d += days;
    return d;
}

CDatum CDatum::operator-(int days) const
{
    CDatum d(*this);
    d -= days;
    return d;
}

int CDatum::operator-(const CDatum& other) const
{
    // Counted on the calendar: local seconds would lose a day across the spring clock change.
    return clampInt(toDays() - other.toDays());
}

std::string CDatum::TodayText(int format)
{
    CDatum today;
    today.Today();
    // Positive for past dates. Future dates give a negative distance and fall through to the
    // formatted text, as does an unset date, which yields an empty string.
    int d = today - *this;
    if (d == 0)
        return "Heute";
    if (d == 1)
        return "Gestern";
    if (d == 2)
        return "Vorgestern";
    return Str(format);
}

int CDatum::GetAlter(const CDatum& at)
{
    // Tells whether the birthday has come round in the year of at. Born 15.06.2000, on 14.06.2024
    // it has not, so the age is 24 - 1 = 23. Someone born on 29 February gets older on 1 March in
    // ordinary years.
    bool reached = at.month > month || (at.month == month && at.day >= day);
    int age = clampInt(static_cast<long long>(at.year) - year - (reached ? 0 : 1));
    text = std::to_string(age);
    return age;
}

int MonatsDifferenz(CDatum a, CDatum b)
{
    // monat may return 13 for late December, which the sum carries into the next year by itself.
    // 16.01.2024 counts as month 2 and 15.03.2024 as month 3, so their difference is 1.
    long long d = (12LL * a.year + a.monat()) - (12LL * b.year + b.monat());
    return clampInt(d < 0 ? -d : d);
}

std::ostream& operator<<(std::ostream& os, const CDatum& d)
{
    return os << d.year << '\n' << d.month << '\n' << d.day << '\n';
}

std::istream& operator>>(std::istream& is, CDatum& d)
{
    return is >> d.year >> d.month >> d.day;
}
