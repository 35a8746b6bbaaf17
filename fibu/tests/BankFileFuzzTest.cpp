// The bank file readers' fuzz entry under the sanitizers of the test build: the seed corpus,
// then the corpus files cut and with bytes changed.
#include "fibu/fuzz/BankFileFuzz.h"
#include "testsupport/FuzzReplay.h"

#include <random>

namespace
{
TEST(BankFileFuzz, ReplaysTheCorpus)
{
    kvtest::ReplayCorpus(kvfuzz::RunBankFile, "fibu/fuzz/corpus");
}

TEST(BankFileFuzz, BoundedMutatedInput)
{
    static const char kAlphabet[] = "\t\n\r;\": EUR0,.Posten";
    std::mt19937 rng(20261216);
    const std::string seed = "SEPA-Sammellastschrift\t\nGesamtsumme: 1,00 EUR\t\nPosten 1\t\nBetrag\t1,00\n"
                             "Mandat:\t70001\nAuftrag ausf\xFChren am\t01.02.2026\n";
    for (int i = 0; i < 1000; ++i)
    {
        std::string input = seed.substr(0, rng() % (seed.size() + 1));
        for (int k = 0; k < 3 && !input.empty(); ++k)
            input[rng() % input.size()] = kAlphabet[rng() % (sizeof kAlphabet - 1)];
        kvtest::RunExact(kvfuzz::RunBankFile, input);
    }
}
} // namespace
