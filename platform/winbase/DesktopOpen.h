#pragma once
// Opens a finished document with the desktop's handler for its type (xdg-open). Tests and
// headless runs suppress it: set KV_NO_DESKTOP_OPEN in the environment, or install a handler.

#include <functional>
#include <string>

// Hands the path (or a link) to the desktop; false when no program took it. For a file that
// exists the user is then told where it was written, so the caller need not say it again. A
// desktop that has not answered within the wait counts as taking it; a late refusal is told then.
bool OpenWithDesktop(const std::string& path);

// Replaces how OpenWithDesktop starts the program (null restores xdg-open); returns the previous
// handler. The handler answers whether a program took the path.
using DesktopOpenHandler = std::function<bool(const std::string& path)>;
DesktopOpenHandler SetDesktopOpenHandler(DesktopOpenHandler handler);
