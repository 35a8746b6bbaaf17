#pragma once
// A package that carries the script of the private database server (db-server.sh) needs the
// system's MariaDB server program, which Instwiz cannot install itself: when it is missing, the
// wizard says so and how to install it.

#include "installer/InstallPackage.h"

#include <optional>
#include <string>
#include <vector>

namespace DatabaseServerCheck
{
// Whether an entry of the package is the database server's script.
bool PackageNeedsServer(CInstallPackage& package);
// Whether the server program (mariadbd, or mysqld of older systems) is found in the folders of
// PATH or the system's program folders.
bool ServerInstalled();
// Tests name the folders searched instead; nothing restores the usual ones.
void SetSearchFolders(std::optional<std::vector<std::string>> folders);
// The message for a missing server program.
CString MissingServerText(const CString& product);
} // namespace DatabaseServerCheck
