#include "platform/win/DesktopOpen.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
DesktopOpenHandler& handler()
{
    static DesktopOpenHandler h;
    return h;
}

// The file name goes to xdg-open as one argument, never through a shell. A double fork lets
// the viewer outlive us without leaving a zombie behind.
bool spawnXdgOpen(const std::string& path)
{
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        pid_t pid = 0;
        char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()), nullptr};
        int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
        _exit(rc == 0 ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

bool OpenWithDesktop(const std::string& path)
{
    if (handler())
        return handler()(path);
    if (const char* off = std::getenv("KV_NO_DESKTOP_OPEN"); off && *off && *off != '0')
        return true;
    return spawnXdgOpen(path);
}

DesktopOpenHandler SetDesktopOpenHandler(DesktopOpenHandler h)
{
    DesktopOpenHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}
