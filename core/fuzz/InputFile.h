#pragma once
// For fuzz entries whose reader takes a path: the input written to one file of this process,
// overwritten by each input and removed at exit.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kvfuzz
{
inline const std::string& InputFile(const std::string& bytes)
{
    struct File
    {
        std::string path;
        ~File() { std::remove(path.c_str()); }
    };
    static const File file{
        (std::filesystem::temp_directory_path() / ("kvfuzz-input-" + std::to_string(getpid()))).string()};
    std::ofstream(file.path, std::ios::binary | std::ios::trunc) << bytes;
    return file.path;
}
} // namespace kvfuzz
