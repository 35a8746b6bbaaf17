/*
 * Moves the connection settings of a database server between the profile, the password file and an
 * open connection. LoadServerProfile and SaveServerProfile work on the section that
 * ServerProfileSection picks for the kind, while the password goes through ReadPrivateSecret and
 * WritePrivateSecret to a file beside the profile. Both sides build section and file name from the
 * kind alone, so what one saves the other finds. ConnectWithProfile then turns the settings into
 * ServerSettings and chooses between the private server and the named one.
 */
#include "family/kvdata/windows/KvAppServer.h"

#include "family/kvdata/windows/PrivateServer.h"
#include "platform/afxbase/File.h"
#include "platform/winbase/Registry.h"
#include "platform/win/WinApp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// A variable that is set but empty counts as unset.
CString envOr(const char* name, const CString& fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? CString(v) : fallback;
}

// Makes every missing folder of a path, private to the user.
bool makeFolders(const std::string& folder)
{
    // Starts at 1 so that a leading slash yields no empty part: "/a/b" makes "/a", then "/a/b". A
    // folder that exists already (EEXIST) is no failure.
    for (size_t pos = 1; pos <= folder.size(); ++pos)
    {
        if (pos != folder.size() && folder[pos] != '/')
            continue;
        std::string part = folder.substr(0, pos);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

std::string ReadPrivateSecret(const std::string& file)
{
    // A symbolic link as the last part of the path makes the open fail, which gives the same empty
    // answer as a missing file.
    int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    std::string text;
    char buffer[256];
    ssize_t n;
    // Stops appending once the text holds 4096 bytes, so a wrong, huge file is not read to its
    // end.
    while ((n = read(fd, buffer, sizeof buffer)) > 0 && text.size() < 4096)
        text.append(buffer, size_t(n));
    close(fd);
    return text;
}

bool WritePrivateSecret(const std::string& file, const std::string& password)
{
    // Removing a file that is not there succeeds too, since the wanted state is reached.
    if (password.empty())
        return unlink(file.c_str()) == 0 || errno == ENOENT;
    std::string folder = file.substr(0, file.rfind('/'));
    if (!makeFolders(folder))
        return false;
    // A crash never leaves half a password; only the user may read it.
    return WriteFileAtomically(file, password, 0600).empty();
}

ServerSettings KvServerProfile::ToServerSettings() const
{
    ServerSettings s;
    s.host = host.str();
    s.port = port;
    s.unixSocket = socket.str();
    s.user = user.str();
    s.password = password.str();
    s.sslCa = sslCa.str();
    return s;
}

const char* ServerProfileSection(KvServerKind kind)
{
    return kind == KvServerKind::Main ? "Datenbankserver" : "Fremdserver";
}

std::string PrivateSecretFile(CWinApp& app, const std::string& name)
{
    return kvwin::Registry::Root() + "/" + app.m_strAppName.str() + "/" + name;
}

std::string ServerPasswordFile(CWinApp& app, KvServerKind kind)
{
    return PrivateSecretFile(app, std::string(ServerProfileSection(kind)) + ".kennwort");
}

KvServerProfile LoadServerProfile(CWinApp& app, KvServerKind kind)
{
    const char* section = ServerProfileSection(kind);
    KvServerProfile p;
    p.kind = kind;
    // Only the main server falls back to the environment, and only as the default for a missing
    // profile entry. A foreign server without saved settings keeps an empty host and socket.
    bool local = kind == KvServerKind::Main;
    p.host = app.GetProfileString(section, "Server", local ? envOr("MYSQL_HOST", "") : CString());
    p.port = app.GetProfileInt(section, "Port", 0);
    p.socket = app.GetProfileString(section, "Socket", local ? envOr("MYSQL_UNIX_PORT", "") : CString());
    p.user = app.GetProfileString(section, "Benutzer", "");
    p.sslCa = app.GetProfileString(section, "Zertifizierungsstelle", "");
    if (local)
        p.database = app.GetProfileString("Main", "Database", "korvane");
    p.password = ReadPrivateSecret(ServerPasswordFile(app, kind));
    return p;
}

bool SaveServerProfile(CWinApp& app, const KvServerProfile& p)
{
    const char* section = ServerProfileSection(p.kind);
    app.WriteProfileString(section, "Server", p.host);
    app.WriteProfileInt(section, "Port", int(p.port));
    app.WriteProfileString(section, "Socket", p.socket);
    app.WriteProfileString(section, "Benutzer", p.user);
    app.WriteProfileString(section, "Zertifizierungsstelle", p.sslCa);
    // An empty database name leaves the saved one in place.
    if (p.kind == KvServerKind::Main && !p.database.IsEmpty())
        app.WriteProfileString("Main", "Database", p.database);
    return WritePrivateSecret(ServerPasswordFile(app, p.kind), p.password.str());
}

bool NamesNoServer(const KvServerProfile& profile)
{
    // A port alone already names a server. A foreign profile never counts as naming none, so it
    // cannot end up on the private server.
    return profile.kind == KvServerKind::Main && profile.host.IsEmpty() && profile.socket.IsEmpty() &&
           profile.port == 0;
}

MYSQL* ConnectWithProfile(const KvServerProfile& profile, std::string* error)
{
    if (NamesNoServer(profile))
        return ConnectPrivateServer(profile.ToServerSettings(), error);
    return OpenServerConnection(profile.ToServerSettings(), error);
}
