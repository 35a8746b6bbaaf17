/*
 * Installs and removes systemd user units by writing their files and calling systemctl. An entry
 * with a service name first has any unit of that name removed, then a new one written, loaded and
 * enabled. Both steps check the name first, because it becomes part of a file path and a systemctl
 * argument.
 */
#include "installer/Services.h"

#include "installer/InstallPackage.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

extern char** environ;

namespace
{
// Runs systemctl --user with the arguments and waits for it; true on exit status 0.
bool systemctl(std::vector<std::string> arguments)
{
    // Must come before argv is filled: argv points into these strings, and a later insert would
    // move them.
    arguments.insert(arguments.begin(), {"systemctl", "--user"});
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int spawned = posix_spawnp(&pid, "systemctl", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait without the child having ended, so EINTR tries again.
    while (waitpid(pid, &status, 0) < 0)
    {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A value of a unit file: specifiers and variables taken literally.
std::string literal(const std::string& text)
{
    // For example "50% $A" becomes "50%% $$A". Quotes and backslashes are escaped because
    // ExecStart puts the path in double quotes.
    std::string out;
    for (char c : text)
    {
        if (c == '%')
            out += "%%";
        else if (c == '$')
            out += "$$";
        else if (c == '\\' || c == '"')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out;
}

std::string unitFile(const CString& name)
{
    return UserUnitFolder().str() + name.str() + ".service";
}
} // namespace

CString UserUnitFolder()
{
    // An empty XDG_CONFIG_HOME counts as unset, and ".config" below HOME is used.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string base = config && *config ? config : std::string(home ? home : "/") + "/.config";
    return CString(base + "/systemd/user/");
}

bool IsValidServiceName(const CString& name)
{
    // A leading "-" would look like an option to systemctl. 200 characters plus ".service" make
    // 208, within the usual 255-byte limit for file names.
    if (name.IsEmpty() || name.GetLength() > 200 || name[0] == '.' || name[0] == '-')
        return false;
    for (char c : name.str())
    {
        if (!(std::isalnum((unsigned char)c) || c == ':' || c == '_' || c == '.' || c == '@' || c == '-'))
            return false;
    }
    return true;
}

bool DeleteWin32Service(const CString& name)
{
    if (!IsValidServiceName(name))
        return false;
    // The result is ignored, so the file is removed even if disabling fails. The return value is
    // true only if a file was really there and removed.
    systemctl({"disable", name.str() + ".service"});
    std::error_code ec;
    return std::filesystem::remove(unitFile(name), ec);
}

bool CreateWin32Service(const CString& name, const CString& programPath)
{
    // A line break in the path would end the ExecStart line and turn the rest into further unit
    // settings.
    if (!IsValidServiceName(name) || programPath.Find('\n') >= 0)
        return false;
    CreateFolderPath(UserUnitFolder());
    const std::string file = unitFile(name);
    {
        std::ofstream unit(file, std::ios::trunc);
        unit << "[Unit]\nDescription=" << literal(name.str()) << "\n\n[Service]\nExecStart=\""
             << literal(programPath.str()) << "\"\nRestart=no\n\n[Install]\nWantedBy=default.target\n";
        // Closed before the test so that errors from the final flush are seen too.
        unit.close();
        if (!unit)
            return false;
    }
    // The reload comes first so that systemd knows the new file; if it fails, enable is not tried.
    return systemctl({"daemon-reload"}) && systemctl({"enable", name.str() + ".service"});
}

bool CPackageEntry::InstallEntryService(const CString& path) const
{
    if (m_strService.IsEmpty())
        return true;
    // The result does not matter: on a first installation there is no unit to remove.
    DeleteWin32Service(m_strService);
    return CreateWin32Service(m_strService, path);
}
