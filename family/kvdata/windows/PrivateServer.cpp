#include "family/kvdata/windows/PrivateServer.h"

#include "core/Escape.h"
#include "platform/afx/WaitCursor.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace
{
// The script's exit status when the database server programs are missing.
constexpr int kNichtInstalliert = 3;

struct Lauf
{
    int status = -1; // the exit status; -1 when the script could not run or was ended by a signal
    std::string ausgabe;
};

// Runs the script with bash, its words as arguments (no shell reads them). The server it starts
// runs in a session of its own and inherits none of the program's files (display, database).
Lauf runScript(const std::string& script, const char* command)
{
    Lauf lauf;
    int ausgabe[2];
    if (pipe2(ausgabe, O_CLOEXEC) != 0)
        return lauf;
    const char* argv[] = {"bash", script.c_str(), command, nullptr};
    const pid_t pid = fork();
    if (pid == 0)
    {
        setsid();
        dup2(ausgabe[1], STDOUT_FILENO);
        dup2(ausgabe[1], STDERR_FILENO);
        const int nichts = open("/dev/null", O_RDONLY);
        if (nichts >= 0)
            dup2(nichts, STDIN_FILENO);
        closefrom(3);
        execv("/bin/bash", const_cast<char**>(argv));
        _exit(127);
    }
    close(ausgabe[1]);
    if (pid < 0)
    {
        close(ausgabe[0]);
        return lauf;
    }
    char buffer[512];
    for (;;)
    {
        const ssize_t n = read(ausgabe[0], buffer, sizeof buffer);
        if (n > 0)
            lauf.ausgabe.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(ausgabe[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return lauf;
}

// The first line the script printed.
std::string ersteZeile(const std::string& text)
{
    return Trim(text.substr(0, text.find('\n')));
}
} // namespace

std::string PrivateServerScript()
{
    return GetMainDirPath() + "/db-server.sh";
}

MYSQL* ConnectPrivateServer(ServerSettings settings, std::string* error, const std::string& script)
{
    auto fehler = [error](const std::string& text) -> MYSQL* {
        if (error)
            *error = text;
        return nullptr;
    };
    if (access(script.c_str(), R_OK) != 0)
        return fehler("Die Datei „" + script +
                      "“ fehlt. Mit ihr startet korvane seinen Datenbankserver. Bitte installieren Sie korvane "
                      "erneut oder tragen Sie einen Datenbankserver ein.");
    const Lauf socket = runScript(script, "socket");
    if (socket.status != 0 || ersteZeile(socket.ausgabe).empty())
        return fehler("Der Datenbankserver von korvane ließ sich nicht finden. Bitte installieren Sie korvane "
                      "erneut oder tragen Sie einen Datenbankserver ein.");
    settings.unixSocket = ersteZeile(socket.ausgabe);
    if (MYSQL* connection = OpenServerConnection(settings, nullptr))
        return connection;

    // None answers: it is started (the first time its folder is set up, which takes a while).
    CWaitCursor wait;
    const Lauf start = runScript(script, "start");
    if (start.status == kNichtInstalliert)
        return fehler("Der Datenbankserver MariaDB ist auf diesem Rechner nicht installiert; korvane braucht ihn "
                      "für seine Daten. Bitte installieren Sie ihn als Administrator, zum Beispiel mit "
                      "„sudo apt install mariadb-server“, und starten Sie korvane dann erneut.");
    if (start.status != 0)
    {
        const Lauf ordner = runScript(script, "folder");
        return fehler("Der Datenbankserver von korvane ließ sich nicht starten. Einzelheiten stehen in der Datei "
                      "„" +
                      ersteZeile(ordner.ausgabe) +
                      "/mysqld.log“. Bitte prüfen Sie, ob auf dem Datenträger genug Platz frei ist, und starten "
                      "Sie korvane dann erneut.");
    }
    return OpenServerConnection(settings, error);
}
