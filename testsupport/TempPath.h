#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvtest
{
// A new folder of this process alone: test runs of several checkouts may share /tmp.
inline std::filesystem::path uniqueTempDir(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}
} // namespace kvtest
