#pragma once
// Services are systemd user units "<name>.service": enabled for the automatic start at login,
// not started. systemctl runs by its argument vector, never through a shell.

#include "platform/afxbase/String.h"

// Disables the unit and removes its file; the running service is not stopped.
bool DeleteWin32Service(const CString& name);
bool CreateWin32Service(const CString& name, const CString& programPath);
// The folder of the user's unit files, with a trailing "/".
CString UserUnitFolder();
// A unit name of letters, digits and ":_.@-" only, so it can never name a path.
bool IsValidServiceName(const CString& name);
