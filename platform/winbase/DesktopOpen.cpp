#include "platform/winbase/DesktopOpen.h"

#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/MessageBoxLater.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
DesktopOpenHandler& handler()
{
    static DesktopOpenHandler h;
    return h;
}

// Under a desktop environment xdg-open hands a link on and returns at once; without one it runs
// the program itself and returns only when that closes. So a link's answer is awaited this long:
// an exit tells whether a program took it, still running means a program may be up.
constexpr int kAnswerWaitMs = 2000;

void waitChild(pid_t pid, int& status)
{
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
}

// A file we wrote, as opposed to a link (mailto:, tel:, http:) that only the caller can explain.
bool isWrittenFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && path[0] == '/' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* const kNotOpened = "Kein Programm konnte die Datei öffnen. Sie wurde gespeichert unter:\n";

// xdg-open's exit code as the grandchild reports it; a closed pipe counts as failure.
bool answerWasYes(int fd)
{
    unsigned char answer = 1;
    ssize_t n = 0;
    while ((n = read(fd, &answer, 1)) < 0 && errno == EINTR)
    {
    }
    return n == 1 && answer == 0;
}

// The answer is awaited aside; a "no" for a file we wrote is told from the event loop as soon
// as it comes, whatever the user does meanwhile.
void awaitAnswerAside(int fd, std::string path)
{
    std::thread([fd, path = std::move(path)] {
        const bool opened = answerWasYes(fd);
        close(fd);
        if (!opened && isWrittenFile(path))
            AfxMessageBoxLater(CString(kNotOpened) + path.c_str(), MB_ICONWARNING);
    }).detach();
}

// The file name goes to xdg-open as one argument, never through a shell. A double fork lets
// the viewer outlive us without leaving a zombie behind; the grandchild reports xdg-open's exit
// code through a pipe that nothing else holds open. For a file we wrote the caller does not
// wait for that answer: finding a program can take seconds, and the window must not freeze.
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        close(answerPipe[0]);
        return false;
    }
    if (isWrittenFile(path))
    {
        awaitAnswerAside(answerPipe[0], path);
        return true;
    }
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
    if (ready == 0)
    {
        awaitAnswerAside(answerPipe[0], path);
        return true;
    }
    const bool opened = ready > 0 && answerWasYes(answerPipe[0]);
    close(answerPipe[0]);
    return opened;
}
} // namespace

// A file is handed on without waiting; a link's answer is awaited a while, as only the caller can
// explain a link that no program took. A desktop that has not answered by then counts as having
// taken the link.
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
        AfxMessageBox(CString(kNotOpened) + path.c_str(), MB_ICONWARNING);
    }
    return opened;
}

DesktopOpenHandler SetDesktopOpenHandler(DesktopOpenHandler h)
{
    DesktopOpenHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}
