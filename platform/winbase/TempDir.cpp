#include "platform/winbase/TempDir.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex g_lock;
std::string g_dir;

bool isPrivateDir(const std::string& path)
{
    struct stat st
    {
    };
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

std::string runtimeDir()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime || runtime[0] != '/')
        return {};
    struct stat st
    {
    };
    if (lstat(runtime, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return {};
    std::string dir = std::string(runtime) + "/korvane";
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateDir(dir) ? dir : std::string();
}

std::string tempBase()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp == '/' ? tmp : "/tmp";
}

constexpr char kFreshPrefix[] = "korvane-";
constexpr char kOwnerFile[] = "/.owner";

// The start time of a process in clock ticks since boot, which tells a reused process id from
// the process that made a folder; empty when unknown.
std::string processStart(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // After the command come the state (field 3) and the others up to the start time (22).
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            return field;
    return {};
}

// The owner record: the process id and its start time, so a later start can tell whether the
// process that handed these files to a viewer still runs.
bool writeOwner(const std::string& dir)
{
    int fd = CreatePrivateFile(dir + kOwnerFile, false);
    if (fd < 0)
        return false;
    std::string text = std::to_string(getpid()) + " " + processStart(getpid()) + "\n";
    bool ok = write(fd, text.data(), text.size()) == ssize_t(text.size());
    return close(fd) == 0 && ok;
}

// True only when the folder names its owner and that process is gone.
bool ownerIsGone(const std::string& dir)
{
    int fd = open((dir + kOwnerFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[64] = {};
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0)
        return false;
    std::istringstream in(std::string(buf, size_t(n)));
    long pid = 0;
    std::string start;
    if (!(in >> pid) || pid <= 0)
        return false;
    in >> start;
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    std::string now = processStart(pid_t(pid));
    return !start.empty() && !now.empty() && now != start;
}

std::string freshDir()
{
    std::string pattern = tempBase() + "/" + kFreshPrefix + "XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    if (!isPrivateDir(pattern))
        return {};
    if (!writeOwner(pattern))
    {
        rmdir(pattern.c_str());
        return {};
    }
    return pattern;
}
} // namespace

std::string PrivateTempDir()
{
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_dir.empty() && isPrivateDir(g_dir))
        return g_dir;
    g_dir = runtimeDir();
    if (g_dir.empty())
        g_dir = freshDir();
    return g_dir;
}

void ResetPrivateTempDir()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_dir.clear();
}

int CreatePrivateFile(const std::string& path, bool replace)
{
    if (replace && unlink(path.c_str()) != 0 && errno != ENOENT)
        return -1;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int RemoveOrphanedTempDirs()
{
    std::string base = tempBase();
    DIR* dir = opendir(base.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (dirent* e = readdir(dir))
    {
        std::string name = e->d_name;
        if (name.size() != sizeof kFreshPrefix - 1 + 6 || name.rfind(kFreshPrefix, 0) != 0)
            continue;
        std::string path = base + "/" + name;
        // Only our own folders, never through a link; remove_all removes links, not targets.
        if (!isPrivateDir(path) || !ownerIsGone(path))
            continue;
        std::error_code error;
        if (std::filesystem::remove_all(path, error) > 0 && !error)
            ++removed;
    }
    closedir(dir);
    return removed;
}
