#pragma once
// The connection settings of a database server as the profile keeps them. The password is
// not in the profile: it lives in a file of its own that only the user can read (0600), and
// is never logged.

#include "core/Datenbank.h"
#include "platform/afxbase/String.h"

class CWinApp;

enum class KvServerKind
{
    Main,    // the program's own server
    Foreign, // the second server of the exports and imports
};

struct KvServerProfile
{
    KvServerKind kind = KvServerKind::Main;
    CString host;     // empty: the local server through its socket
    UINT port = 0;    // 0: the client library's default
    CString socket;   // empty: the client library's default
    CString user;     // empty: the login name (socket authentication)
    CString password; // never written to the profile
    CString database; // the main server's database (Main/Database); unused for the foreign one
    CString sslCa;    // a certificate authority: TLS is then required and the server verified

    // The settings for opening the connection; the database is left to the caller.
    ServerSettings ToServerSettings() const;
};

// The profile section of a kind of server.
const char* ServerProfileSection(KvServerKind kind);
// Reads the saved settings; a first start takes MYSQL_HOST and MYSQL_UNIX_PORT of the
// environment and the database "korvane".
KvServerProfile LoadServerProfile(CWinApp& app, KvServerKind kind);
// Saves the settings and the password file; false when the password could not be stored.
bool SaveServerProfile(CWinApp& app, const KvServerProfile& profile);
// The password file of a kind of server.
std::string ServerPasswordFile(CWinApp& app, KvServerKind kind);
// A secret that must be read back (a server password) lives in a file of its own beside the
// profile that only the user can read; name is the file's name.
std::string PrivateSecretFile(CWinApp& app, const std::string& name);
// The secret of the file; empty when there is none.
std::string ReadPrivateSecret(const std::string& file);
// An empty secret removes the file; false when the secret could not be stored.
bool WritePrivateSecret(const std::string& file, const std::string& secret);
// Whether the settings of the main server name none (no server, socket or port): the user's
// private server is used then.
bool NamesNoServer(const KvServerProfile& profile);
// Opens a connection with the settings, on the private server when they name none; null with a
// German message in error.
MYSQL* ConnectWithProfile(const KvServerProfile& profile, std::string* error);
