/*
 * Reads the time through one replaceable function, falling back to the system time while it is
 * empty.
 */
#include "core/Clock.h"

#include <utility>

namespace
{
std::function<std::time_t()>& recordClock()
{
    static std::function<std::time_t()> c;
    return c;
}
} // namespace

std::time_t RecordNow()
{
    return recordClock() ? recordClock()() : std::time(nullptr);
}

void SetRecordClock(std::function<std::time_t()> c)
{
    recordClock() = std::move(c);
}
