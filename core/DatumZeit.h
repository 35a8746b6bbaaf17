#pragma once
// CDatumZeit: a moment made of a date part and a time part. The parts are its bases, so a
// CDatumZeit binds to a date column and a time column and callers read day, month, year,
// hour, minute and second directly.

#include "core/Datum.h"
#include "core/Zeit.h"

#include <concepts>
#include <iosfwd>
#include <string>

class CDatumZeit : public CDatum, public CZeit
{
  public:
    CDatumZeit() = default;
    CDatumZeit(const CDatumZeit& other) = default;
    CDatumZeit& operator=(const CDatumZeit& other) = default;

    // Today and the current local time.
    void Now();
    // The MySQL DATETIME text yyyy-mm-dd hh:mm:ss; a text of fewer than 19 characters gives an
    // unset date and 00:00:00.
    CDatumZeit& operator=(const char* s);
    // yyyymmddhhmmss split at 10^6 into the date's and the time's integer forms.
    CDatumZeit& operator=(long v);
    template <std::integral T> CDatumZeit& operator=(T v) { return operator=(long(v)); }
    // The 14-digit stamp yyyymmddhhmmss; any other length gives an unset date and 00:00:00.
    void SetByLongString(const std::string& s);

    // "%04d-%02d-%02d %02d:%02d:%02d"
    char* MySqlStr();
    // yyyymmddhhmmss of this moment plus seconds, in local time; "" when that moment cannot be
    // represented.
    std::string GetLongString(long seconds) const;
    // "05.03.2024, 14:30:00"; the time only when it is not 00:00:00, the date only when set.
    std::string Str();
    // "5 March 2024, 14:30:00"
    std::string StrEnglish();

    void SetBy_time_t(long t);
    long Get_time_t() const;
    // Seconds from this moment to now, positive for a past moment.
    double SecondsUntilNow() const;
    // Moves the moment by whole minutes, normalising date and time together.
    void AddMinutes(int minutes);

  private:
    char m_mysql[64] = {};
};

// The date part, then the time part.
std::ostream& operator<<(std::ostream& os, const CDatumZeit& dz);
std::istream& operator>>(std::istream& is, CDatumZeit& dz);
