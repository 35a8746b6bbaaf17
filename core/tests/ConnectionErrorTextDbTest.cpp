// Failed connects as the client library reports them, told in German with what to do.
#include "core/Datenbank.h"
#include "testsupport/TempPath.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Provokes four different connect failures and compares the complete message for each. The texts
// name the socket, host and port, user or database from the settings, so every case sets just what
// its failure needs.
TEST(ConnectionErrorText, EachFailedConnectIsToldInGermanWithWhatToDo)
{
    // A new directory of its own, so no server can have a socket at the path built below.
    const std::filesystem::path leer = kvtest::uniqueTempDir("verbindung");
    ServerSettings keinServer;
    keinServer.unixSocket = (leer / "kein.sock").string();
    ServerSettings keinPort;
    // The numeric address makes the client library use TCP; for "localhost" it would take a Unix
    // socket and the port would play no part.
    keinPort.host = "127.0.0.1";
    keinPort.port = 1;
    ServerSettings fremderBenutzer;
    fremderBenutzer.unixSocket = kvtest::testServerSocket();
    fremderBenutzer.user = "niemand_hier";
    fremderBenutzer.password = "falsch";
    ServerSettings keineDatenbank;
    keineDatenbank.unixSocket = kvtest::testServerSocket();
    // The test server's own user, so the login succeeds and only the database name is wrong.
    keineDatenbank.user = kvtest::testServerUser();
    keineDatenbank.database = "gibt_es_nicht_4711";
    struct Case
    {
        const char* what;
        ServerSettings settings;
        std::string expected;
    } cases[] = {
        {"no server on the socket", keinServer,
         "Über den Socket „" + keinServer.unixSocket +
             "“ antwortet kein Datenbankserver. Bitte prüfen Sie, ob der Datenbankserver läuft, oder tragen Sie den "
             "richtigen Server oder Socket ein."},
        {"nothing listens on the port", keinPort,
         "Der Datenbankserver 127.0.0.1 (Port 1) antwortet nicht. Bitte prüfen Sie Servername und Port und ob der "
         "Server läuft; auch eine Firewall kann die Verbindung sperren."},
        {"an account the server does not know", fremderBenutzer,
         "Der Datenbankserver hat die Anmeldung als „niemand_hier“ abgelehnt. Bitte prüfen Sie Benutzer und "
         "Kennwort für den Datenbankserver."},
        {"a database the server does not have", keineDatenbank,
         "Die Datenbank „gibt_es_nicht_4711“ gibt es auf dem Server nicht. Bitte prüfen Sie den Namen der "
         "Datenbank."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string error;
        MYSQL* connection = OpenServerConnection(c.settings, &error);
        EXPECT_EQ(connection, nullptr);
        // EXPECT_EQ doesn't end the test, so a connection opened against expectation is closed
        // here.
        if (connection)
            mysql_close(connection);
        EXPECT_EQ(error, c.expected);
    }
    std::filesystem::remove_all(leer);
}
