/*
 * Chooses a folder that gives group and others no access, and creates files that must not exist
 * yet. The choice is kept under a lock and checked again on each request; a folder below
 * XDG_RUNTIME_DIR comes first, a random one below TMPDIR or /tmp second. An empty path means that
 * neither could be had.
 */
#include "platform/win/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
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
    // lstat does not follow a symbolic link, so a link fails S_ISDIR even if its target is a
    // private folder. Mode 0755 fails as well: 0755 & 077 is 055.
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

std::string freshDir()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string pattern = base + "/korvane-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    return isPrivateDir(pattern) ? pattern : std::string();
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
    // unlink removes a link itself, not its target; should the name reappear before open, O_EXCL
    // makes that fail.
    if (replace && unlink(path.c_str()) != 0 && errno != ENOENT)
        return -1;
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
