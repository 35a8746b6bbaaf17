#pragma once
// The user's own database server: when no server is configured, korvdesk uses a MariaDB server in
// the user's data folder that answers on a Unix socket only, and starts it when it does not
// answer. The script that knows the folder and runs the server (db-server.sh) lies beside the
// program; scripts/run.sh uses the same script.

#include "core/Datenbank.h"

#include <string>

// The script beside the running program.
std::string PrivateServerScript();

// A connection to the private server with the given settings (socket filled in), started first
// when it does not answer; null with a German message in error. script: the server's script.
MYSQL* ConnectPrivateServer(ServerSettings settings, std::string* error,
                            const std::string& script = PrivateServerScript());
