// The fuzz entry of the value types under the sanitizers of the test build: the seed corpus,
// then bounded pseudo-random input biased towards the characters the readers care about.
#include "core/fuzz/ValueTypesFuzz.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace
{
// Each input in a heap block of exactly its size, so any read past it is reported.
void runExact(const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    kvfuzz::RunValueTypes(exact.get(), bytes.size());
}

TEST(ValueTypesFuzz, ReplaysTheCorpus)
{
    setenv("TZ", "Europe/Berlin", 1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KV_SOURCE_DIR) + "/core/fuzz/corpus"))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().filename().string());
        runExact(bytes);
        ++files;
    }
    EXPECT_GT(files, 0) << "the seed corpus is missing";
}

TEST(ValueTypesFuzz, BoundedRandomInput)
{
    setenv("TZ", "Europe/Berlin", 1);
    static const char kAlphabet[] = "0123456789..,,--+ :eE\x03\0x";
    std::mt19937 rng(20240305);
    for (int i = 0; i < 4000; ++i)
    {
        std::vector<uint8_t> bytes(rng() % 48);
        for (auto& b : bytes)
            b = rng() % 4 == 0 ? uint8_t(rng()) : uint8_t(kAlphabet[rng() % (sizeof kAlphabet - 1)]);
        runExact(bytes);
    }
}
} // namespace
