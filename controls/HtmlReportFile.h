#pragma once
// Where report files are made and how they are handed to the desktop. Reports hold birth dates,
// incomes and tax figures, so they are created only in ways that cannot be redirected by a
// planted symbolic link, and the ones without a place of their own go to a private folder.

#include "platform/afx/String.h"

#include <functional>
#include <string>

// The current user's private folder for temporary files (mode 0700): "korvane" under
// $XDG_RUNTIME_DIR when that is a private folder of ours, otherwise a folder made with mkdtemp
// under $TMPDIR (or /tmp) once per process. Empty when none can be made.
std::string privateTempDir();

// Creates a file for writing at path: an existing entry is unlinked first and the file is made
// exclusively (no link is followed), readable by the user only. Returns the descriptor, or -1.
int createReportFileAt(const std::string& path);

// Creates a file with a unique name prefix + six characters + suffix in dir, exclusively.
// Returns the descriptor and sets path, or returns -1.
int createUniqueReportFile(const std::string& dir, const std::string& prefix, const std::string& suffix,
                           std::string& path);

// Whether the desktop may open target: an http or https address, or a local .htm/.html file.
bool desktopMayOpen(const std::string& target);

// Opens target with the desktop's handler (xdg-open, started directly, never through a shell).
// Returns whether the handler was started; targets that desktopMayOpen refuses are not handed on.
bool openWithDesktop(const std::string& target);

// Who opens things for openWithDesktop; tests install their own. An empty function restores
// the desktop's handler. Returns the previous opener.
using DesktopOpener = std::function<bool(const std::string& target)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);
