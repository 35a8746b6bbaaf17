// The CSV reader's fuzz entry under the sanitizers of the test build: the seed corpus, then
// bounded pseudo-random input made of the characters the reader cares about.
#include "core/fuzz/CsvFuzz.h"
#include "testsupport/FuzzReplay.h"

#include <random>

namespace
{
TEST(CsvFuzz, ReplaysTheCorpus)
{
    kvtest::ReplayCorpus(kvfuzz::RunCsv, "core/fuzz/csv-corpus");
}

TEST(CsvFuzz, BoundedRandomInput)
{
    static const char kAlphabet[] = "ab;;\t,\"\"\"\r\n\n \xEF\xBB\xBF\xE4";
    std::mt19937 rng(20261216);
    for (int i = 0; i < 3000; ++i)
    {
        std::string input(rng() % 40, ' ');
        for (char& c : input)
            c = kAlphabet[rng() % (sizeof kAlphabet - 1)];
        kvtest::RunExact(kvfuzz::RunCsv, input);
    }
}
} // namespace
