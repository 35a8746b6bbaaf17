#pragma once
// Starting the updater qmInstall: fetch its current version from the update service, check
// it, close down, and replace this process by it. Also the first step of the menu command
// "Update suchen": the working folder is noted for the updater.

#include "platform/net/UpdateDownload.h"

#include <functional>

enum class UpdaterResult
{
    NotVerified, // the updater is missing or does not match the signed listing; nothing was closed
    Failed,      // closing down ran but the updater could not start: the program must end now
};

// Replaces the process image (execv by default); returns only when that failed.
using UpdaterExec = std::function<int(const char* path, char* const argv[])>;

// Brings "./qmInstall.exe" of "korvane" up to date through the download, checks it against
// the listing, runs exitInstance, and starts it by its absolute path without a shell with the
// arguments "qmInstall.exe", "korvane", "./korvdesk.exe". Returns only when it did not start;
// each case has told the user in a message box.
UpdaterResult StartUpdater(CUpdateDownload& download, const std::function<void()>& exitInstance,
                           const UpdaterExec& exec = {});

// Writes the working folder as "korvane" under the updater's key; false (with the message
// "Konnte aktuelles Verzeichnis nicht erstellen") when the folder cannot be read.
bool NoteUpdaterMainDir();

class CWinApp;
// The updater start of the application: the download with its progress window, the
// application's ExitInstance before the process is replaced, and the end of the program when
// the updater could not start after the databases were closed.
UpdaterResult StartUpdaterAndExit(CWinApp& app, const UpdaterExec& exec = {});
