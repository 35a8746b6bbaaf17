// scripts/run.sh on a second start: what it may skip when nothing has changed.
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

void writeScript(const fs::path& path, const std::string& body)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/usr/bin/env bash\n" << body;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A checkout with the real run.sh and stand-ins that write down what was called: the
// package check, cmake, the database server and the program.
class RunScript : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_top = kvtest::uniqueTempDir("runscript");
        ASSERT_FALSE(m_top.empty());
        fs::create_directories(m_top / "scripts");
        fs::copy_file(fs::path(KV_SOURCE_DIR) / "scripts/run.sh", m_top / "scripts/run.sh");
        const std::string log = (m_top / "calls.log").string();
        writeScript(m_top / "scripts/deps.sh", "echo deps >>'" + log + "'\n");
        writeScript(m_top / "scripts/db-server.sh", "echo db-$1 >>'" + log + "'\n");
        writeScript(m_top / "bin/cmake", "if [ \"$1\" = --build ]; then echo build >>'" + log +
                                             "'; else echo configure >>'" + log +
                                             "'; touch \"$4/build.ninja\"; fi\n");
        writeScript(m_top / "build/bin/korvdesk", "echo korvdesk >>'" + log + "'\n");
        std::ofstream(m_top / "CMakeLists.txt") << "project(x)\n";
    }
    void TearDown() override { fs::remove_all(m_top); }

    // The calls of one start, one per line.
    std::string start()
    {
        fs::remove(m_top / "calls.log");
        std::string command = "cd '" + m_top.string() + "' && PATH='" + (m_top / "bin").string() +
                              "':\"$PATH\" DISPLAY=:99 MYSQL_UNIX_PORT=/nonexistent bash scripts/run.sh";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readFile(m_top / "calls.log");
    }

    fs::path m_top;
};
} // namespace

TEST_F(RunScript, SecondStartNeitherInstallsNorConfigures)
{
    EXPECT_EQ(start(), "deps\nconfigure\nbuild\nkorvdesk\n") << "first start";
    EXPECT_EQ(start(), "build\nkorvdesk\n") << "second start";

    // A CMake file changed after the last configure configures again; a deps.sh changed after
    // the last package check checks again. The stamps are set back instead of the files ahead.
    auto setBack = [this](const char* stamp, const char* file) {
        fs::last_write_time(m_top / stamp, fs::last_write_time(m_top / file) - std::chrono::seconds(10));
    };
    setBack("build/.configure-done", "CMakeLists.txt");
    EXPECT_EQ(start(), "configure\nbuild\nkorvdesk\n") << "after a CMake change";
    setBack("build/.deps-done", "scripts/deps.sh");
    EXPECT_EQ(start(), "deps\nbuild\nkorvdesk\n") << "after a change of deps.sh";
}
