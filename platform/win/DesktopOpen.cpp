#include "platform/win/DesktopOpen.h"

#include "platform/afx/MessageBox.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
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

// Under a desktop environment xdg-open hands the file on and returns at once; without one it
// runs the viewer itself and returns only when the viewer closes. So its answer is awaited this
// long: an exit tells whether a program took the file, still running means a viewer is up.
constexpr int kAnswerWaitMs = 2000;

void waitChild(pid_t pid, int& status)
{
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
}

// The file name goes to xdg-open as one argument, never through a shell. A double fork lets
// the viewer outlive us without leaving a zombie behind; the grandchild reports xdg-open's exit
// code through a pipe that nothing else holds open.
bool spawnXdgOpen(const std::string& path)
{
    int answerPipe[2];
    if (pipe2(answerPipe, O_CLOEXEC) != 0)
        return false;
    pid_t child = fork();
    if (child < 0)
    {
        close(answerPipe[0]);
        close(answerPipe[1]);
        return false;
    }
    if (child == 0)
    {
        close(answerPipe[0]);
        pid_t watcher = fork();
        if (watcher != 0)
            _exit(watcher < 0 ? 1 : 0);
        pid_t pid = 0;
        char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()), nullptr};
        unsigned char answer = 127;
        if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
        {
            int status = 0;
            waitChild(pid, status);
            answer = WIFEXITED(status) ? static_cast<unsigned char>(WEXITSTATUS(status)) : 126;
        }
        ssize_t written = write(answerPipe[1], &answer, 1);
        _exit(written == 1 ? 0 : 1);
    }
    close(answerPipe[1]);
    int status = 0;
    waitChild(child, status);
    bool opened = false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
        pollfd p{answerPipe[0], POLLIN, 0};
        int ready = 0;
        for (;;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            ready = poll(&p, 1, left.count() > 0 ? int(left.count()) : 0);
            if (ready >= 0 || errno != EINTR)
                break;
        }
        unsigned char answer = 1;
        opened = ready == 0 || (ready > 0 && read(answerPipe[0], &answer, 1) == 1 && answer == 0);
    }
    close(answerPipe[0]);
    return opened;
}

// A file we wrote, as opposed to a link (mailto:, tel:, http:) that only the caller can explain.
bool isWrittenFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && path[0] == '/' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

bool OpenWithDesktop(const std::string& path)
{
    bool opened = true;
    if (handler())
        opened = handler()(path);
    else if (const char* off = std::getenv("KV_NO_DESKTOP_OPEN"); off && *off && *off != '0')
        opened = true;
    else
        opened = spawnXdgOpen(path);
    if (!opened && isWrittenFile(path))
    {
        const CString text = CString("Kein Programm konnte die Datei öffnen. Sie wurde gespeichert unter:\n") +
                             path.c_str();
        AfxMessageBox(text, MB_ICONWARNING);
    }
    return opened;
}

DesktopOpenHandler SetDesktopOpenHandler(DesktopOpenHandler h)
{
    DesktopOpenHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}
