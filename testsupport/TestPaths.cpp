#include "testsupport/TestPaths.h"

#include <map>
#include <mutex>
#include <string>

namespace kvtest
{
const char* BuildPath(const char* relative)
{
    // Callers keep the pointer (setenv, fixtures' members): each path is made once and stays.
    static std::mutex mutex;
    static std::map<std::string, std::string> paths;
    std::lock_guard<std::mutex> lock(mutex);
    auto [it, added] = paths.try_emplace(relative);
    if (added)
        it->second = std::string(BinaryDir()) + "/" + relative;
    return it->second.c_str();
}
} // namespace kvtest
