// The payload reader's fuzz entry under the sanitizers of the test build: the seed corpus, then
// a payload cut at every length.
#include "installer/fuzz/PayloadFuzz.h"
#include "testsupport/FuzzReplay.h"

#include <fstream>
#include <iterator>

namespace
{
TEST(PayloadFuzz, ReplaysTheCorpus)
{
    kvtest::ReplayCorpus(kvfuzz::RunInstallPayload, "installer/fuzz/corpus");
}

TEST(PayloadFuzz, EveryCutOfAPayload)
{
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/installer/fuzz/corpus/two-files", std::ios::binary);
    const std::string payload((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(payload.empty());
    for (size_t n = 0; n <= payload.size(); ++n)
        kvtest::RunExact(kvfuzz::RunInstallPayload, payload.substr(0, n));
}
} // namespace
