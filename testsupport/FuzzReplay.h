#pragma once
// Runs a fuzz entry in a unit test: each input in a heap block of exactly its size, so a read
// past it is reported by the sanitizer build.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kvtest
{
using FuzzEntry = void (*)(const uint8_t*, size_t);

inline void RunExact(FuzzEntry entry, const std::string& input)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[input.empty() ? 1 : input.size()]);
    std::copy(input.begin(), input.end(), exact.get());
    entry(exact.get(), input.size());
}

// Every file of the seed corpus (a folder of the source tree) through the entry.
inline void ReplayCorpus(FuzzEntry entry, const std::string& folder)
{
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::string(KV_SOURCE_DIR) + "/" + folder))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(file.path().filename().string());
        RunExact(entry, input);
        ++files;
    }
    EXPECT_GT(files, 0) << "the seed corpus " << folder << " is missing";
}
} // namespace kvtest
