#pragma once
// Why a connection to the database server failed, told in German with what the user can do.
// The client library's own texts are English and name no remedy.

#include "core/Datenbank.h"

#include <string>

// The message for a failed connect: the client library's error number, its text (only used to
// recognise a refused TLS handshake) and the settings that were tried.
std::string ConnectionErrorText(unsigned errorNumber, const std::string& clientText, const ServerSettings& settings);
