/*
 * Turns a failed connect into one German message. A TLS failure with a certificate authority set
 * is settled first, by error number or by words in the client's text; then a general connection
 * error to a TCP host is recast as a host error, and a switch on the number picks the text. The
 * helpers fill in quoted names, the account and the server address. Nothing is kept between calls,
 * and neither the password nor the client's text enters a message.
 */
#include "core/ConnectionErrorText.h"

#include "core/Escape.h"

#include <errmsg.h>
#include <mysqld_error.h>
#include <pwd.h>
#include <unistd.h>

namespace
{
std::string quoted(const std::string& text)
{
    return "„" + text + "“";
}

// The account the server saw: the one given, else the login name (socket authentication).
std::string account(const ServerSettings& s)
{
    if (!s.user.empty())
        return s.user;
    // getpwuid gives null for a user id without an entry. Its result lives in storage a later call
    // may overwrite, so the name is copied out at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return pw->pw_name;
    return "ohne Namen";
}

std::string server(const ServerSettings& s)
{
    std::string name = s.host.empty() ? std::string("localhost") : s.host;
    // Port 0 counts as not given and is left out; host "db" with port 3307 gives "db (Port 3307)".
    if (s.port)
        name += " (Port " + std::to_string(s.port) + ")";
    return name;
}

bool mentionsTls(const std::string& text)
{
    // Lower case on both sides, so "SSL" in the client's text matches too.
    const std::string lower = ToLower(text);
    return lower.find("ssl") != std::string::npos || lower.find("tls") != std::string::npos ||
           lower.find("certificate") != std::string::npos;
}
} // namespace

std::string ConnectionErrorText(unsigned errorNumber, const std::string& clientText, const ServerSettings& s)
{
    // Must come before the switch: a refused certificate reported under another number would
    // otherwise get an unrelated message. Without a certificate authority, CR_SSL_CONNECTION_ERROR
    // reaches its own case below.
    if (!s.sslCa.empty() && (errorNumber == CR_SSL_CONNECTION_ERROR || mentionsTls(clientText)))
        return "Die verschlüsselte Verbindung wurde abgelehnt: Der Server hat kein Zertifikat vorgelegt, das von "
               "der angegebenen Zertifizierungsstelle stammt und auf diesen Servernamen lautet. Bitte prüfen Sie "
               "den Servernamen und die Zertifizierungsstelle.";
    // Only "localhost" (or no host) goes through the socket; any other host is reached by TCP.
    const bool ueberSocket = s.host.empty() || s.host == "localhost";
    // CR_CONNECTION_ERROR shares its case with the socket error, so for host "db" the message
    // would blame a socket that was never used.
    if (errorNumber == CR_CONNECTION_ERROR && !ueberSocket)
        errorNumber = CR_CONN_HOST_ERROR;
    switch (errorNumber)
    {
    case CR_SOCKET_CREATE_ERROR:
    case CR_CONNECTION_ERROR:
        return "Über den Socket " +
               (s.unixSocket.empty() ? std::string("des lokalen Rechners") : quoted(s.unixSocket)) +
               " antwortet kein Datenbankserver. Bitte prüfen Sie, ob der Datenbankserver läuft, oder tragen Sie "
               "den richtigen Server oder Socket ein.";
    case CR_CONN_HOST_ERROR:
        return "Der Datenbankserver " + server(s) +
               " antwortet nicht. Bitte prüfen Sie Servername und Port und ob der Server läuft; auch eine "
               "Firewall kann die Verbindung sperren.";
    case CR_UNKNOWN_HOST:
        // The bare host, without the port, because looking up the name failed before any port
        // mattered.
        return "Den Server " + quoted(s.host) + " gibt es nicht. Bitte prüfen Sie die Schreibweise des Servernamens.";
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR:
        return "Der Datenbankserver hat die Anmeldung als " + quoted(account(s)) +
               " abgelehnt. Bitte prüfen Sie Benutzer und Kennwort für den Datenbankserver.";
    case ER_DBACCESS_DENIED_ERROR:
        return "Der Benutzer " + quoted(account(s)) + " darf die Datenbank " + quoted(s.database) +
               " nicht öffnen. Bitte lassen Sie ihm vom Verwalter des Datenbankservers die Rechte dafür geben.";
    case ER_BAD_DB_ERROR:
        return "Die Datenbank " + quoted(s.database) +
               " gibt es auf dem Server nicht. Bitte prüfen Sie den Namen der Datenbank.";
    case ER_CON_COUNT_ERROR:
        return "Der Datenbankserver nimmt keine weiteren Verbindungen an. Bitte versuchen Sie es später noch einmal "
               "oder lassen Sie den Verwalter des Servers mehr Verbindungen zulassen.";
    case ER_HOST_NOT_PRIVILEGED:
    case ER_HOST_IS_BLOCKED:
        return "Der Datenbankserver nimmt von diesem Rechner keine Verbindung an. Bitte lassen Sie den Zugang vom "
               "Verwalter des Servers einrichten.";
    case CR_SERVER_LOST:
    case CR_SERVER_GONE_ERROR:
        return "Die Verbindung zum Datenbankserver " + server(s) +
               " brach beim Aufbau ab. Bitte prüfen Sie, ob der Server läuft und Verbindungen von diesem Rechner "
               "annimmt.";
    case CR_SSL_CONNECTION_ERROR:
        return "Die verschlüsselte Verbindung zum Datenbankserver kam nicht zustande. Bitte prüfen Sie die "
               "Zertifikate des Servers.";
    default:
        // The number is the one clue to the cause that the user can pass on.
        return "Die Verbindung zum Datenbankserver ist fehlgeschlagen (Fehler " + std::to_string(errorNumber) +
               "). Bitte prüfen Sie die Angaben zum Server oder wenden Sie sich an den Verwalter des Servers.";
    }
}
