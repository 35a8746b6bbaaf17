#pragma once
// Opens a finished document with the desktop's handler for its type (xdg-open). Tests and
// headless runs suppress it: set KV_NO_DESKTOP_OPEN in the environment, or install a handler.

#include <functional>
#include <string>

// Starts the handler without waiting for it; false when it could not be started.
bool OpenWithDesktop(const std::string& path);

// Replaces what OpenWithDesktop does (null restores xdg-open); returns the previous handler.
using DesktopOpenHandler = std::function<bool(const std::string& path)>;
DesktopOpenHandler SetDesktopOpenHandler(DesktopOpenHandler handler);
