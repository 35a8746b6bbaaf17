/*
 * Joins a date and a time of day into one moment and converts it to and from MySQL text, digit
 * stamps and Unix time. The text parsers read fixed positions and check no ranges, while most
 * other work is passed on to the two bases. Conversions through Unix time follow the local time
 * zone and its clock changes; AddMinutes stays on the calendar and carries past midnight into the
 * date.
 */
#include "core/DatumZeit.h"
#include "core/Clock.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <istream>
#include <ostream>

using kvdate::readInt;

void CDatumZeit::Now()
{
    // The clock is read once and both parts come from that value. Two reads could straddle
    // midnight and pair one day's date with the next day's time.
    SetBy_time_t(long(RecordNow()));
}

CDatumZeit& CDatumZeit::operator=(const char* s)
{
    day = month = year = 0;
    hour = minute = second = 0;
    // Read by position; the length is looked at only as far as the positions go.
    if (!s || ::strnlen(s, 19) < 19)
        return *this;
    year = readInt(s, 4);
    month = readInt(s + 5, 2);
    day = readInt(s + 8, 2);
    hour = readInt(s + 11, 2);
    minute = readInt(s + 14, 2);
    second = readInt(s + 17, 2);
    return *this;
}

CDatumZeit& CDatumZeit::operator=(long v)
{
    // 20240305143000 splits into 20240305 and 143000. Fourteen digits need a 64-bit long.
    CDatum::operator=(v / 1000000);
    CZeit::operator=(v % 1000000);
    return *this;
}

void CDatumZeit::SetByLongString(const std::string& s)
{
    day = month = year = 0;
    hour = minute = second = 0;
    if (s.size() != 14)
        return;
    const char* p = s.c_str();
    year = readInt(p, 4);
    month = readInt(p + 4, 2);
    day = readInt(p + 6, 2);
    hour = readInt(p + 8, 2);
    minute = readInt(p + 10, 2);
    second = readInt(p + 12, 2);
}

char* CDatumZeit::MySqlStr()
{
    std::snprintf(m_mysql, sizeof m_mysql, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return m_mysql;
}

std::string CDatumZeit::GetLongString(long seconds) const
{
    // Fields far outside the calendar would overflow the C library's normalisation.
    if (year < -1000000 || year > 1000000 || month < -1000000 || month > 1000000)
        return std::string();
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == std::time_t(-1))
        return std::string();
    // The offset counts elapsed seconds, so 86400 across a clock change lands on a different time
    // of day, unlike the same span in AddMinutes.
    if (__builtin_add_overflow(t, seconds, &t))
        return std::string();
    std::tm out{};
    if (!localtime_r(&t, &out))
        return std::string();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", out.tm_year + 1900, out.tm_mon + 1,
                  out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec);
    return buf;
}

std::string CDatumZeit::Str()
{
    // Without a date the time is shown even at 00:00:00, so the result is not left empty.
    if (IsUnset())
        return CZeit::Str(ZEIT_LANG);
    std::string s = CDatum::Str(DATUM_STANDARD);
    if (!IsZero())
    {
        s += ", ";
        s += CZeit::Str(ZEIT_LANG);
    }
    return s;
}

std::string CDatumZeit::StrEnglish()
{
    std::string s = CDatum::StrEnglish(true);
    s += ", ";
    s += CZeit::Str(ZEIT_LANG);
    return s;
}

void CDatumZeit::SetBy_time_t(long t)
{
    CDatum::SetBy_time_t(t);
    CZeit::SetBy_time_t(t);
}

long CDatumZeit::Get_time_t() const
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return long(std::mktime(&tm));
}

double CDatumZeit::SecondsUntilNow() const
{
    return std::difftime(RecordNow(), std::time_t(Get_time_t()));
}

void CDatumZeit::AddMinutes(int minutes)
{
    // Wall-clock arithmetic on the calendar, as the parts would be normalised together.
    long long total = 3600LL * hour + 60LL * minute + second + 60LL * minutes;
    long long days = total / 86400;
    long long rest = total % 86400;
    // Division rounds towards zero, so a negative rest borrows a day. 00:10:00 minus 20 minutes
    // gives -600 seconds, which becomes 85800 on the day before, or 23:50:00.
    if (rest < 0)
    {
        rest += 86400;
        --days;
    }
    hour = int(rest / 3600);
    minute = int(rest / 60 % 60);
    second = int(rest % 60);
    long long y = 0;
    // month and day are input and output at once. This works because the day count is complete
    // before civilFromDays writes to them.
    kvdate::civilFromDays(kvdate::daysFromCivil(year, month, day) + days, y, month, day);
    year = y > INT_MAX ? INT_MAX : y < INT_MIN ? INT_MIN : int(y);
}

std::ostream& operator<<(std::ostream& os, const CDatumZeit& dz)
{
    // The casts select the operators of the bases; without them the call would come back to this
    // one.
    return os << static_cast<const CDatum&>(dz) << static_cast<const CZeit&>(dz);
}

std::istream& operator>>(std::istream& is, CDatumZeit& dz)
{
    return is >> static_cast<CDatum&>(dz) >> static_cast<CZeit&>(dz);
}
