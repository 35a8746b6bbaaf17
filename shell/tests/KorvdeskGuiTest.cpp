// korvdesk as a user starts it: scripts/run.sh brings up the private server and the window.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace
{
std::string run(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r"))
    {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// A window of that title that belongs to the process: other window tests share the display
// and may show windows of the same names.
bool windowShown(const std::string& title, pid_t pid)
{
    std::string tree = run("xwininfo -root -tree 2>/dev/null");
    const std::string quoted = "\"" + title + "\"";
    for (size_t at = tree.find(quoted); at != std::string::npos; at = tree.find(quoted, at + 1))
    {
        size_t lineStart = tree.rfind('\n', at);
        lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
        size_t id = tree.find("0x", lineStart);
        if (id == std::string::npos || id > at)
            continue;
        std::string window = tree.substr(id, tree.find(' ', id) - id);
        std::string owner = run("xprop -id " + window + " _NET_WM_PID 2>/dev/null");
        if (owner.find("= " + std::to_string(pid) + "\n") != std::string::npos)
            return true;
    }
    return false;
}
} // namespace

TEST(KorvdeskStart, RunScriptStartsPrivateServerAndShowsMainWindowThatClosesOnRequest)
{
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/kvrun.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dataHome = tmpl;
    const std::string script = std::string(KV_SOURCE_DIR) + "/scripts/run.sh";

    // A user's environment names no server: run.sh must bring its own. The profile is a
    // fresh one too, so the start does not depend on what an earlier run saved.
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dataHome / "config").c_str(), 1);
    unsetenv("MYSQL_UNIX_PORT");
    unsetenv("MYSQL_HOST");

    pid_t pid = 0;
    const char* argv[] = {"bash", script.c_str(), "--no-build", nullptr};
    ASSERT_EQ(posix_spawnp(&pid, "bash", nullptr, nullptr, const_cast<char**>(argv), environ), 0);

    // A fresh server has no user yet: the start asks for the first administrator.
    bool shown = false, login = false;
    // A busy machine may need long to set up the server and the new database's tables.
    for (int i = 0; i < 900 && !(shown && login); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        shown = windowShown("korvane desk", pid);
        login = windowShown("Ersten Administrator anlegen", pid);
    }
    EXPECT_TRUE(shown) << "no window \"korvane desk\" appeared";
    EXPECT_TRUE(login) << "no login dialog appeared";
    EXPECT_TRUE(fs::exists(dataHome / "korvane/mariadb/mysqld.pid")) << "the private server is not running";

    kill(pid, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 100 && ended == 0; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ended = waitpid(pid, &status, WNOHANG);
    }
    if (ended == 0)
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "korvdesk did not close within 10 s of being asked to";
    }
    else
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // The server outlives korvdesk until it is stopped on purpose.
    EXPECT_TRUE(fs::exists(dataHome / "korvane/mariadb/mysqld.pid"));
    run("bash '" + script + "' --stop-db");
    EXPECT_FALSE(fs::exists(dataHome / "korvane/mariadb/mysqld.pid"));
    fs::remove_all(dataHome);
}
