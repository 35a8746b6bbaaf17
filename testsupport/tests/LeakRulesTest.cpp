// The leak rules in scripts/lsan.supp may hide what the libraries keep for their lifetime, never
// a leak of ours. Leak rules match any frame of an allocation's stack, so a rule naming a whole
// library hides every leak in a callback that library's main loop runs.
#include "testsupport/RunCommand.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
kvtest::CommandResult runProbe(const std::string& rules)
{
    return kvtest::runCommandWithStatus(
        "ASAN_OPTIONS=detect_leaks=1:exitcode=23 LSAN_OPTIONS=suppressions='" + rules +
        "':print_suppressions=0 '" + KV_BINARY_DIR + "/testsupport/kv_leak_probe' 2>&1");
}
} // namespace

TEST(LeakRules, OurLeaksUnderMainLoopCallbacksAreReported)
{
    kvtest::CommandResult run = runProbe(std::string(KV_SOURCE_DIR) + "/scripts/lsan.supp");
    ASSERT_NE(run.output.find("leak probe ran"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 23) << run.output;
    EXPECT_NE(run.output.find("LeakSanitizer: detected memory leaks"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("leakedInIdleCallback"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("leakedInClosure"), std::string::npos) << run.output;
}

// The probe's leaks do pass through the libraries' frames: rules naming whole libraries hide
// them, which is why the project's rules name functions.
TEST(LeakRules, WholeLibraryRulesWouldHideThem)
{
    auto rules = std::filesystem::temp_directory_path() / ("kv-lsan-" + std::to_string(getpid()) + ".supp");
    std::ofstream(rules) << "leak:libglib\nleak:libgobject\n";
    kvtest::CommandResult run = runProbe(rules.string());
    std::filesystem::remove(rules);
    ASSERT_NE(run.output.find("leak probe ran"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("leakedInIdleCallback"), std::string::npos) << run.output;
}
