#pragma once

#include "core/Clock.h"

#include <ctime>

namespace kvtest
{
// Holds the record layer's clock at one local moment while it lives, so a test that compares
// with "today" cannot flip when the real day changes during the run.
class FixedClock
{
  public:
    explicit FixedClock(std::time_t at) : m_at(at)
    {
        SetRecordClock([this] { return m_at; });
    }
    // Noon of that local day: far from midnight and from the clock changes at night.
    FixedClock(int year, int month, int day) : FixedClock(localNoon(year, month, day)) {}
    ~FixedClock() { SetRecordClock({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    std::time_t now() const { return m_at; }
    void advance(long seconds) { m_at += seconds; }

    static std::time_t localNoon(int year, int month, int day)
    {
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = 12;
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    }

  private:
    std::time_t m_at;
};
} // namespace kvtest
