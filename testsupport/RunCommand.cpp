/*
 * Runs a command through the shell, gathers its standard output and decodes how it ended.
 */
#include "testsupport/RunCommand.h"

#include <cstdio>
#include <sys/wait.h>

namespace kvtest
{
CommandResult runCommandWithStatus(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        result.output.append(buffer, n);
    // The pipe is read to its end first; pclose then waits for the command and returns a packed
    // wait status, not the exit code.
    const int status = pclose(pipe);
    if (status != -1 && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

std::string runCommand(const std::string& command)
{
    return runCommandWithStatus(command).output;
}
} // namespace kvtest
