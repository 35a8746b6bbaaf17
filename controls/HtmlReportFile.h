#pragma once
// Report files without a place of their own, and which targets the desktop may be handed.

#include <string>

// Creates a file with a unique name prefix + six characters + suffix in dir, exclusively and
// readable by the user only. Returns the descriptor and sets path, or returns -1.
int createUniqueReportFile(const std::string& dir, const std::string& prefix, const std::string& suffix,
                           std::string& path);

// Whether the desktop may open target: an http or https address, or a local .htm/.html file
// given by its full path. Anything else could start a program of the desktop's choosing.
bool desktopMayOpen(const std::string& target);
