#pragma once
// What the fuzz entries share: the check of an invariant, and the input as a file for readers
// that take a path.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace kvfuzz
{
// Aborts, which the fuzzer reports as a crash with its input.
inline void Check(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The input written to one file of this process, overwritten by each input, removed at exit.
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
