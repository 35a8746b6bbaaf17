#include "controls/HtmlReportFile.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// A folder we may keep private files in: a real folder (no link), ours, closed to others.
bool isPrivateFolder(const std::string& dir)
{
    struct stat st;
    return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

std::string runtimeTempDir()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/' || !isPrivateFolder(runtime))
        return std::string();
    std::string dir = std::string(runtime) + "/korvane";
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return isPrivateFolder(dir) ? dir : std::string();
}

std::string madeTempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    std::string pattern = base + "/korvane-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return std::string();
    return std::string(buffer.data());
}

bool endsWithNoCase(const std::string& text, const char* tail)
{
    size_t n = std::strlen(tail);
    return text.size() >= n && g_ascii_strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}

bool startsWithNoCase(const std::string& text, const char* head)
{
    return g_ascii_strncasecmp(text.c_str(), head, std::strlen(head)) == 0;
}

bool spawnXdgOpen(const std::string& target)
{
    // Without DO_NOT_REAP_CHILD GLib forks twice, so no zombie stays behind while the handler runs.
    gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(target.c_str()), nullptr};
    GError* error = nullptr;
    gboolean started = g_spawn_async(
        nullptr, argv, nullptr,
        GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
        nullptr, nullptr, &error);
    if (error)
        g_error_free(error);
    return started;
}

DesktopOpener g_opener;
} // namespace

std::string privateTempDir()
{
    static std::once_flag once;
    static std::string dir;
    std::call_once(once, [] {
        dir = runtimeTempDir();
        if (dir.empty())
            dir = madeTempDir();
    });
    return dir;
}

int createReportFileAt(const std::string& path)
{
    if (path.empty())
        return -1;
    // Replacing instead of truncating: whatever lies at the path (a link to another file, a file
    // of someone else) stays untouched, and the exclusive create fails if one is planted again.
    if (unlink(path.c_str()) != 0 && errno != ENOENT)
    {
        struct stat st;
        if (lstat(path.c_str(), &st) == 0)
            return -1;
    }
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

int createUniqueReportFile(const std::string& dir, const std::string& prefix, const std::string& suffix,
                           std::string& path)
{
    if (dir.empty())
        return -1;
    std::string pattern = dir + "/" + prefix + "XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = mkostemps(buffer.data(), int(suffix.size()), O_CLOEXEC);
    if (fd >= 0)
        path = buffer.data();
    return fd;
}

bool desktopMayOpen(const std::string& target)
{
    if (target.find_first_of("\r\n") != std::string::npos)
        return false;
    if (startsWithNoCase(target, "http://") || startsWithNoCase(target, "https://"))
        return true;
    bool local = target.starts_with('/') || startsWithNoCase(target, "file:///");
    return local && (endsWithNoCase(target, ".htm") || endsWithNoCase(target, ".html"));
}

bool openWithDesktop(const std::string& target)
{
    if (!desktopMayOpen(target))
        return false;
    return g_opener ? g_opener(target) : spawnXdgOpen(target);
}

DesktopOpener SetDesktopOpener(DesktopOpener opener)
{
    DesktopOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}
