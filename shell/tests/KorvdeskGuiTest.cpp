// korvdesk as a user starts it: scripts/run.sh brings up the private server and the window.
#include "testsupport/GuiEnvironment.h"
#include "testsupport/RunCommand.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace
{
// The id ("0x...") of a window of that title that belongs to the process, "" for none: other
// window tests share the display and may show windows of the same names.
std::string windowOf(const std::string& title, pid_t pid)
{
    std::string tree = kvtest::runCommand("xwininfo -root -tree 2>/dev/null");
    const std::string quoted = "\"" + title + "\"";
    for (size_t at = tree.find(quoted); at != std::string::npos; at = tree.find(quoted, at + 1))
    {
        size_t lineStart = tree.rfind('\n', at);
        lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
        size_t id = tree.find("0x", lineStart);
        if (id == std::string::npos || id > at)
            continue;
        std::string window = tree.substr(id, tree.find(' ', id) - id);
        std::string owner = kvtest::runCommand("xprop -id " + window + " _NET_WM_PID 2>/dev/null");
        if (owner.find("= " + std::to_string(pid) + "\n") != std::string::npos)
            return window;
    }
    return "";
}

bool windowShown(const std::string& title, pid_t pid)
{
    return !windowOf(title, pid).empty();
}

// X window ids as numbers, so "0x1e00007" and "0x01e00007" compare equal.
unsigned long idOf(const std::string& text)
{
    return std::strtoul(text.c_str(), nullptr, 16);
}

// The window ids a property of the root window lists, in its order.
std::vector<unsigned long> rootList(const char* property)
{
    std::string out = kvtest::runCommand(std::string("xprop -root ") + property + " 2>/dev/null");
    std::vector<unsigned long> ids;
    for (size_t at = out.find("0x"); at != std::string::npos; at = out.find("0x", at + 2))
        ids.push_back(idOf(out.substr(at)));
    return ids;
}

struct Geometry
{
    int x = 0, y = 0, width = 0, height = 0;
};

Geometry geometryOf(const std::string& window)
{
    std::string out = kvtest::runCommand("xwininfo -id " + window + " 2>/dev/null");
    auto number = [&out](const char* label) {
        size_t at = out.find(label);
        return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + std::strlen(label));
    };
    return {number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
            number("Height:")};
}

// A user's environment while it lives: a fresh profile folder and no server named, so run.sh
// brings its own server there. At the end the private server is stopped, the folder goes and
// the test program's environment comes back: later tests of the same program use the test server.
class FreshUser
{
  public:
    FreshUser()
    {
        char tmpl[] = "/tmp/kvrun.XXXXXX";
        if (!mkdtemp(tmpl))
            return;
        m_dataHome = tmpl;
        for (const char* name : kNames)
            if (const char* value = std::getenv(name))
                m_saved.emplace_back(name, value);
        setenv("XDG_DATA_HOME", m_dataHome.c_str(), 1);
        setenv("KORVDESK_PROGRAM", KV_KORVDESK, 1);
        setenv("XDG_CONFIG_HOME", (m_dataHome / "config").c_str(), 1);
        unsetenv("MYSQL_UNIX_PORT");
        unsetenv("MYSQL_HOST");
    }
    ~FreshUser()
    {
        if (!m_dataHome.empty())
        {
            kvtest::runCommand("bash '" + script() + "' --stop-db");
            std::filesystem::remove_all(m_dataHome);
        }
        for (const char* name : kNames)
            unsetenv(name);
        for (const auto& [name, value] : m_saved)
            setenv(name.c_str(), value.c_str(), 1);
    }
    FreshUser(const FreshUser&) = delete;
    FreshUser& operator=(const FreshUser&) = delete;

    bool ready() const { return !m_dataHome.empty(); }
    const std::filesystem::path& dataHome() const { return m_dataHome; }
    static std::string script() { return std::string(KV_SOURCE_DIR) + "/scripts/run.sh"; }
    // Starts korvdesk as a user does; 0 when it could not be started.
    static pid_t start()
    {
        const std::string path = script();
        const char* argv[] = {"bash", path.c_str(), "--no-build", nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "bash", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return 0;
        return pid;
    }

  private:
    static constexpr const char* kNames[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "MYSQL_UNIX_PORT", "MYSQL_HOST",
                                             "KORVDESK_PROGRAM"};
    std::filesystem::path m_dataHome;
    std::vector<std::pair<std::string, std::string>> m_saved;
};

// korvdesk started for a fresh user; killed when the test ends.
class StartedKorvdesk
{
  public:
    StartedKorvdesk() : m_pid(m_user.ready() ? FreshUser::start() : 0) {}
    ~StartedKorvdesk()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t pid() const { return m_pid; }

  private:
    FreshUser m_user;
    pid_t m_pid = 0;
};

// A busy machine may need long to set up the private server and the new database's tables.
constexpr int kStartSeconds = 90;

bool viewable(const std::string& window)
{
    return !window.empty() &&
           kvtest::runCommand("xwininfo -id " + window + " 2>/dev/null").find("Map State: IsViewable") !=
               std::string::npos;
}
} // namespace

// The first dialog of a fresh start comes up in front of the maximised main window, belongs
// to it and sits centred on it; under a window manager it is also the active window.
TEST(KorvdeskStart, FirstDialogIsInFrontOfTheMainWindow)
{
    StartedKorvdesk korvdesk;
    ASSERT_GT(korvdesk.pid(), 0);
    std::string main, dialog;
    // A window is in the tree from its creation on; the dialog is shown only after its set-up.
    const bool shown = kvtest::waitFor(
        [&] {
            main = windowOf("korvane desk", korvdesk.pid());
            dialog = windowOf("Ersten Administrator anlegen", korvdesk.pid());
            return viewable(main) && viewable(dialog);
        },
        kStartSeconds);
    ASSERT_FALSE(main.empty()) << "no window \"korvane desk\" appeared";
    ASSERT_FALSE(dialog.empty()) << "no login dialog appeared";
    ASSERT_TRUE(shown) << "main window and login dialog are not both on the screen";

    std::string transient = kvtest::runCommand("xprop -id " + dialog + " WM_TRANSIENT_FOR 2>/dev/null");
    size_t at = transient.find("0x");
    ASSERT_NE(at, std::string::npos) << transient;
    EXPECT_EQ(idOf(transient.substr(at)), idOf(main)) << "the dialog belongs to the main window";

    const bool windowManager = !rootList("_NET_SUPPORTING_WM_CHECK").empty();
    // The window manager may settle a moment after both windows are mapped.
    auto inFront = [&] {
        if (!windowManager)
        {
            // Without a manager both are children of the root, listed from the top down.
            std::string tree = kvtest::runCommand("xwininfo -root -children 2>/dev/null");
            size_t d = tree.find(dialog + " "), m = tree.find(main + " ");
            return d != std::string::npos && m != std::string::npos && d < m;
        }
        std::vector<unsigned long> stacking = rootList("_NET_CLIENT_LIST_STACKING");
        std::vector<unsigned long> active = rootList("_NET_ACTIVE_WINDOW");
        auto d = std::find(stacking.begin(), stacking.end(), idOf(dialog));
        auto m = std::find(stacking.begin(), stacking.end(), idOf(main));
        return !active.empty() && active[0] == idOf(dialog) && d != stacking.end() && m != stacking.end() &&
               d > m;
    };
    KV_EXPECT_SOON(inFront()) << (windowManager ? "not the active, topmost window" : "below the main window");

    // Across the main window it is centred; down it, a window manager may still be growing the
    // main window to its maximised height when the dialog is placed, so it only lies inside.
    Geometry m, d;
    auto centredAcross = [&] { return std::abs(d.x + d.width / 2 - (m.x + m.width / 2)) <= 40; };
    auto inside = [&] { return d.y >= m.y && d.y + d.height <= m.y + m.height; };
    auto centredDown = [&] { return windowManager || std::abs(d.y + d.height / 2 - (m.y + m.height / 2)) <= 40; };
    // A window manager frames and places both windows a moment after it maps them.
    kvtest::waitFor([&] {
        m = geometryOf(main);
        d = geometryOf(dialog);
        return centredAcross() && inside() && centredDown();
    });
    EXPECT_NEAR(d.x + d.width / 2, m.x + m.width / 2, 40) << "centred across the main window";
    EXPECT_GE(d.y, m.y) << "below the main window's top";
    EXPECT_LE(d.y + d.height, m.y + m.height) << "above the main window's bottom";
    if (!windowManager)
    {
        EXPECT_NEAR(d.y + d.height / 2, m.y + m.height / 2, 40) << "centred down the main window";
    }
}

TEST(KorvdeskStart, RunScriptStartsPrivateServerAndShowsMainWindowThatClosesOnRequest)
{
    namespace fs = std::filesystem;
    // A user's environment names no server: run.sh must bring its own. The profile is a
    // fresh one too, so the start does not depend on what an earlier run saved.
    FreshUser user;
    ASSERT_TRUE(user.ready());
    const fs::path dataHome = user.dataHome();
    const pid_t pid = FreshUser::start();
    ASSERT_GT(pid, 0);

    // A fresh server has no user yet: the start asks for the first administrator.
    bool shown = false, login = false;
    kvtest::waitFor(
        [&] {
            shown = windowShown("korvane desk", pid);
            login = windowShown("Ersten Administrator anlegen", pid);
            return shown && login;
        },
        kStartSeconds);
    EXPECT_TRUE(shown) << "no window \"korvane desk\" appeared";
    EXPECT_TRUE(login) << "no login dialog appeared";
    EXPECT_TRUE(fs::exists(dataHome / "korvane/mariadb/mysqld.pid")) << "the private server is not running";

    kill(pid, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    kvtest::waitFor([&] { return (ended = waitpid(pid, &status, WNOHANG)) != 0; }, 10);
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
    kvtest::runCommand("bash '" + FreshUser::script() + "' --stop-db");
    EXPECT_FALSE(fs::exists(dataHome / "korvane/mariadb/mysqld.pid"));
}
