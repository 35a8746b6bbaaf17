#pragma once
// CDatum: the date of the whole system. It reads German input (dd.mm.yyyy), the MySQL DATE
// form and the integer form yyyymmdd, and writes German and English texts. No operation
// rejects an impossible date: parsers store what they read and IsValid tells whether the
// fields form a real date. An unset date has day, month and year 0.

#include "platform/afxbase/String.h"

#include <concepts>
#include <iosfwd>
#include <string>

enum DATUM_FORMAT
{
    DATUM_LANG = 0,     // "05. März 2024"
    DATUM_STANDARD = 1, // "05.03.2024"
    DATUM_KURZ = 2,     // "05.03.24"
};

class CDatum
{
  public:
    CDatum() = default;
    CDatum(const char* s) { operator=(s); }
    CDatum(const CString& s) { operator=(s); }
    CDatum(long yyyymmdd) { operator=(yyyymmdd); }
    template <std::integral T> CDatum(T yyyymmdd) : CDatum(long(yyyymmdd)) {}
    // A std::string has no date reading of its own: say which one (c_str() or CString).
    CDatum(const std::string&) = delete;
    CDatum(const CDatum& other) = default;

    // German date text: the text is stored, then read.
    CDatum& operator=(char* s) { return operator=(static_cast<const char*>(s)); }
    CDatum& operator=(const char* s);
    // Takes only a text of exactly 10 characters (dd.mm.yyyy); any other text unsets the date.
    CDatum& operator=(const CString& s);
    // The integer form yyyymmdd; 0 unsets the date.
    CDatum operator=(long yyyymmdd);
    template <std::integral T> CDatum operator=(T yyyymmdd) { return operator=(long(yyyymmdd)); }
    CDatum& operator=(const std::string&) = delete;
    // Copies day, month and year; the text stays.
    CDatum& operator=(const CDatum& other);

    // The MySQL DATE text yyyy-mm-dd; any other length unsets the date.
    void SetDatumByJJJJMMTT(const std::string& s);
    void Today();
    void SetBy_time_t(long t);
    // This date at the current time of day.
    long Get_time_t() const;

    // Text in the given DATUM_FORMAT; "" for an unset date. Another format leaves the text as
    // the last call made it.
    char* Str(int format);
    // "dd.mm.yyyy" of the fields as they stand, without touching Str's text; unsetText when unset.
    std::string StandardText(const char* unsetText = "") const;
    // "yyyy-mm-dd" of the fields as they stand, as MySQL and payment files write a date;
    // "0000-00-00" when unset.
    std::string IsoText() const;
    // "5 March 2024" with the month name, "5/3/2024" without.
    char* StrEnglish(bool withMonthName);
    // year * 10000 + month * 100 + day; 0 when unset.
    long Long() const;

    bool IsLeapyear() const;
    bool IsValid() const;
    const char* Monatsname() const;
    const char* Monthname() const;
    std::string Weekday() const;
    // 0 for Sunday to 6 for Saturday.
    int DaysAfterSunday() const;
    // An unset date becomes today first.
    int GetLastDayOfMonth();
    void SetLastDayOfMonth() { day = GetLastDayOfMonth(); }
    // One month later; a day beyond the new month's end becomes its last day.
    void AddMonth();

    // Whole calendar days; the result is normalised like the C library's local time.
    CDatum& operator+=(int days);
    CDatum& operator-=(int days);
    CDatum operator+(int days) const;
    CDatum operator-(int days) const;
    // Whole days from other to this date, counted on the calendar.
    int operator-(const CDatum& other) const;

    bool operator==(const CDatum& o) const { return day == o.day && month == o.month && year == o.year; }
    bool operator!=(const CDatum& o) const { return !(*this == o); }
    bool operator<(const CDatum& o) const { return Long() < o.Long(); }
    bool operator<=(const CDatum& o) const { return Long() <= o.Long(); }
    bool operator>(const CDatum& o) const { return Long() > o.Long(); }
    bool operator>=(const CDatum& o) const { return Long() >= o.Long(); }

    // "Heute", "Gestern", "Vorgestern", or Str(format) for any other distance.
    std::string TodayText(int format);
    // This date as a birth date: completed years on at. The age is also written into text.
    int GetAlter(const CDatum& at);
    // The rounded month: month + 1 when the day is after the 15th.
    int monat() const { return day > 15 && month < 2147483647 ? month + 1 : month; }

    bool IsUnset() const { return day == 0 && month == 0 && year == 0; }

    std::string text;
    int day = 0;
    int month = 0;
    int year = 0;

  private:
    void parseGerman(const std::string& s);
    // Fields from a count of days since 1970-01-01 on the proleptic Gregorian calendar.
    void setFromDays(long long days);
    long long toDays() const;

    // Output of Str and StrEnglish: wide enough for any field values, not just valid ones.
    char m_buffer[64] = {};
};

// |year * 12 + monat()| difference of two dates; never negative.
int MonatsDifferenz(CDatum a, CDatum b);

// Year, month and day, each followed by a line end; read back in that order.
std::ostream& operator<<(std::ostream& os, const CDatum& d);
std::istream& operator>>(std::istream& is, CDatum& d);

namespace kvdate
{
// Days since 1970-01-01 of a date on the proleptic Gregorian calendar; months and days outside
// their range roll over as the C library's normalisation does (day 0 of March is the last of
// February, month 13 is January of the next year).
long long daysFromCivil(long long year, long long month, long long day);
void civilFromDays(long long days, long long& year, int& month, int& day);
// "dd.mm.yyyy" of any field values; unsetText when day, month and year are all 0 (callers
// differ: an empty cell, or "00.00.0000" where a text column shows the zero date).
std::string standardText(int day, int month, int year, const char* unsetText = "");
// The same of the integer form yyyymmdd; unsetText for 0 and below.
std::string standardText(long yyyymmdd, const char* unsetText = "");
// Reads a decimal number as atoi does (white space, sign, digits) from at most n characters,
// clamped to the int range.
int readInt(const char* s, size_t n);
// Writes v as printf's "%0<width>d" does (a minus sign counts into the width) and returns the
// end; writes no terminating 0. Dates and times are written on every list cell: no printf.
char* writePadded(char* out, long long v, int width);
} // namespace kvdate
