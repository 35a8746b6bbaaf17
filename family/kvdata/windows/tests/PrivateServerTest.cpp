// The private database server as korvdesk finds and starts it through the script beside it, with
// scripts that stand in for db-server.sh: what the user is told when it cannot be used.
#include "family/kvdata/windows/PrivateServer.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

TEST(PrivateServer, AServerThatCannotBeStartedIsToldInGerman)
{
    const fs::path dir = kvtest::uniqueTempDir("privatserver");
    ASSERT_FALSE(dir.empty());
    const std::string socket = (dir / "kein.sock").string();
    // Each stand-in answers "socket" with a socket where nothing listens, and "folder" with its
    // folder; "start" ends as the case says and writes down that it ran.
    auto script = [&](const std::string& name, const std::string& start) {
        const fs::path path = dir / name;
        std::ofstream(path) << "case \"$1\" in\n"
                               "socket) echo '"
                            << socket << "' ;;\nfolder) echo '" << dir.string()
                            << "' ;;\nstart) echo start >> '" << (dir / "starts").string() << "'; " << start
                            << " ;;\nesac\n";
        return path.string();
    };
    struct Case
    {
        const char* what;
        std::string script;
        std::string expected;
        int starts;
    } cases[] = {
        {"the script is missing", (dir / "fehlt.sh").string(),
         "Die Datei „" + (dir / "fehlt.sh").string() +
             "“ fehlt. Mit ihr startet korvane seinen Datenbankserver. Bitte installieren Sie korvane erneut oder "
             "tragen Sie einen Datenbankserver ein.",
         0},
        {"MariaDB is not installed", script("ohne.sh", "exit 3"),
         "Der Datenbankserver MariaDB ist auf diesem Rechner nicht installiert; korvane braucht ihn für seine "
         "Daten. Bitte installieren Sie ihn als Administrator, zum Beispiel mit „sudo apt install mariadb-server“, "
         "und starten Sie korvane dann erneut.",
         1},
        {"the server does not start", script("kaputt.sh", "exit 1"),
         "Der Datenbankserver von korvane ließ sich nicht starten. Einzelheiten stehen in der Datei „" +
             dir.string() +
             "/mysqld.log“. Bitte prüfen Sie, ob auf dem Datenträger genug Platz frei ist, und starten Sie korvane "
             "dann erneut.",
         1},
        {"started, but it still does not answer", script("stumm.sh", "exit 0"),
         "Über den Socket „" + socket +
             "“ antwortet kein Datenbankserver. Bitte prüfen Sie, ob der Datenbankserver läuft, oder tragen Sie den "
             "richtigen Server oder Socket ein.",
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "starts");
        std::string error;
        MYSQL* connection = ConnectPrivateServer(ServerSettings(), &error, c.script);
        EXPECT_EQ(connection, nullptr);
        if (connection)
            mysql_close(connection);
        EXPECT_EQ(error, c.expected);
        std::ifstream starts(dir / "starts");
        int n = 0;
        for (std::string line; std::getline(starts, line);)
            ++n;
        EXPECT_EQ(n, c.starts) << "started only when none answered";
    }
    fs::remove_all(dir);
}
