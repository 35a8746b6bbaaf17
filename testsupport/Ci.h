#pragma once

#include <cstdlib>
#include <cstring>

namespace kvtest
{
// Under CI a missing server or display is a failure, elsewhere a skip.
inline bool underCi()
{
    const char* ci = std::getenv("CI");
    return ci && (std::strcmp(ci, "true") == 0 || std::strcmp(ci, "1") == 0);
}
} // namespace kvtest
