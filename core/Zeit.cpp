/*
 * Converts a time of day between its hour, minute and second fields and integers, texts, time_t
 * and streams. The setters clear the three fields first, so input they refuse leaves 00:00:00, the
 * value for no time. The setters do not check the range of each field; operator+= brings the
 * fields back into one day.
 */
#include "core/Zeit.h"
#include "core/Clock.h"

#include "core/Datum.h"

#include <chrono>
#include <climits>
#include <ctime>
#include <istream>
#include <ostream>
#include <thread>

CZeit& CZeit::operator=(long v)
{
    hour = minute = second = 0;
    if (v < 0 || v > 999999)
        return *this;
    hour = int(v / 10000);
    minute = int(v / 100 % 100);
    second = int(v % 100);
    return *this;
}

CZeit& CZeit::operator=(const std::string& s)
{
    return Set(s.data(), s.size());
}

CZeit& CZeit::Set(const char* s, size_t n)
{
    hour = minute = second = 0;
    if (n != 5 && n != 8)
        return *this;
    // Only the digits' places count, 0, 3 and 6; the separators between them are not compared.
    hour = kvdate::readInt(s, 2);
    minute = kvdate::readInt(s + 3, 2);
    // "hh:mm" has no seconds: they are 0.
    if (n == 8)
        second = kvdate::readInt(s + 6, 2);
    return *this;
}

long CZeit::Long() const
{
    // Summed in 64 bits, since large field values would overflow an int; the result is then held
    // to 32 bits.
    long long v = 10000LL * hour + 100LL * minute + second;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : long(v);
}

// The text lives in this object and is overwritten by the next call.
const char* CZeit::Str(int format)
{
    if (IsZero())
    {
        m_buffer[0] = 0;
        return m_buffer;
    }
    char* end = kvdate::writePadded(m_buffer, hour, 2);
    *end++ = ':';
    end = kvdate::writePadded(end, minute, 2);
    if (format != ZEIT_KURZ)
    {
        *end++ = ':';
        end = kvdate::writePadded(end, second, 2);
    }
    *end = 0;
    return m_buffer;
}

const char* CZeit::Now()
{
    SetBy_time_t(long(RecordNow()));
    return Str(ZEIT_LANG);
}

void CZeit::SetBy_time_t(long t)
{
    std::time_t tt = t;
    std::tm tm{};
    hour = minute = second = 0;
    if (!localtime_r(&tt, &tm))
        return;
    hour = tm.tm_hour;
    minute = tm.tm_min;
    second = tm.tm_sec;
}

long CZeit::Get_time_t() const
{
    std::time_t now = RecordNow();
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // The flag copied from now may be wrong for another hour of a clock-change day; -1 lets
    // mktime() decide.
    tm.tm_isdst = -1;
    return long(std::mktime(&tm));
}

CZeit& CZeit::operator+=(int seconds)
{
    long long total = 3600LL * hour + 60LL * minute + second + seconds;
    // The remainder keeps the sign: 00:00:10 minus 20 seconds gives -10, and adding 86400 makes it
    // 23:59:50.
    total %= 86400;
    if (total < 0)
        total += 86400;
    hour = int(total / 3600);
    minute = int(total / 60 % 60);
    second = int(total % 60);
    return *this;
}

void CZeit::wait(int seconds)
{
    using clock = std::chrono::steady_clock;
    auto until = clock::now() + std::chrono::seconds(seconds);
    while (clock::now() < until)
        std::this_thread::sleep_for(
            std::min<clock::duration>(until - clock::now(), std::chrono::milliseconds(50)));
}

std::ostream& operator<<(std::ostream& os, const CZeit& z)
{
    return os << z.hour << '\n' << z.minute << '\n' << z.second << '\n';
}

std::istream& operator>>(std::istream& is, CZeit& z)
{
    return is >> z.hour >> z.minute >> z.second;
}
