#pragma once
// Opens a finished document with the desktop's handler for its type (xdg-open). Tests and
// headless runs suppress it: set KV_NO_DESKTOP_OPEN in the environment, or install a handler.

#include <functional>
#include <string>

// Hands the path (or a link) to the desktop; false when no program took it. A file that exists
// is handed on without waiting for the desktop's answer: should no program take it, the user is
// told where it was written as soon as the desktop says so, so the caller need not say it again.
// A link's answer is awaited a while; a desktop that has not answered by then counts as taking it.
bool OpenWithDesktop(const std::string& path);

// Replaces how OpenWithDesktop starts the program (null restores xdg-open); returns the previous
// handler. The handler answers whether a program took the path.
using DesktopOpenHandler = std::function<bool(const std::string& path)>;
DesktopOpenHandler SetDesktopOpenHandler(DesktopOpenHandler handler);
