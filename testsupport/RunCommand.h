#pragma once
// A shell command run from a test (pdftotext, xwininfo, a tool of the build): what it printed on
// standard output and how it ended. Errors reach the output only where the command redirects
// them (2>&1).

#include <string>

namespace kvtest
{
struct CommandResult
{
    int exitCode = -1; // -1: the shell could not be started, or a signal ended the command
    std::string output;
};

CommandResult runCommandWithStatus(const std::string& command);

// The output alone, for the checks that read only what a tool printed.
std::string runCommand(const std::string& command);
} // namespace kvtest
