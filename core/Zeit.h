#pragma once
// CZeit: a time of day. 00:00:00 doubles as the absence of a time: its integer form is 0 and
// its text is empty.

#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>

enum ZEIT_FORMAT
{
    ZEIT_LANG = 0, // "14:30:00"
    ZEIT_KURZ = 1, // "14:30"
};

class CZeit
{
  public:
    CZeit() = default;
    // The integer form hhmmss: 93000 is 09:30:00; more than six digits or negative give 00:00:00.
    CZeit(long hhmmss) { operator=(hhmmss); }
    template <std::integral T> CZeit(T hhmmss) : CZeit(long(hhmmss)) {}
    CZeit(const CZeit& other) = default;

    CZeit& operator=(long hhmmss);
    template <std::integral T> CZeit& operator=(T hhmmss) { return operator=(long(hhmmss)); }
    CZeit& operator=(const CZeit& other) = default;
    // "hh:mm" or "hh:mm:ss", read by position; any other length gives 00:00:00.
    CZeit& operator=(const std::string& s);
    // The same of n characters at s (a fetched column value needs no string of its own).
    CZeit& Set(const char* s, size_t n);

    // hour * 10000 + minute * 100 + second.
    long Long() const;
    // ZEIT_LANG or ZEIT_KURZ (any other value is ZEIT_LANG); "" for 00:00:00.
    const char* Str(int format);
    // The current local time; returns its text in ZEIT_LANG.
    const char* Now();
    void SetBy_time_t(long t);
    // Today at this time of day.
    long Get_time_t() const;
    // Adds seconds and wraps within the day; no date is carried.
    CZeit& operator+=(int seconds);
    // Returns after the given number of seconds have passed.
    static void wait(int seconds);

    bool IsZero() const { return hour == 0 && minute == 0 && second == 0; }

    int hour = 0;
    int minute = 0;
    int second = 0;

  private:
    // hh:mm:ss, wide enough for any field values.
    char m_buffer[48] = {};
};

// Hour, minute and second, each followed by a line end; read back in that order.
std::ostream& operator<<(std::ostream& os, const CZeit& z);
std::istream& operator>>(std::istream& is, CZeit& z);
