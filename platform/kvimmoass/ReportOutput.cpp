#include "platform/kvimmoass/ReportOutput.h"
#include "core/Escape.h"
#include "platform/afx/MessageBox.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <unistd.h>

namespace
{
// Handle -> the process's standard output as it was before the file was opened.
std::map<int, int>& savedOutputs()
{
    static std::map<int, int> saved;
    return saved;
}
int g_nextHandle = 1;

void flushAll()
{
    std::cout.flush();
    std::fflush(stdout);
}
} // namespace

int SetDatabasePointers(MYSQL* /*server*/, CDatenbank* main, CDatenbank* plz)
{
    SetDatabasePointer(main, plz);
    return 1;
}

int OpenOutpuFile(const char* path)
{
    flushAll();
    // Reports hold income and tax data: the file is the user's alone.
    int fd = path && *path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    int saved = fd >= 0 ? dup(STDOUT_FILENO) : -1;
    if (fd < 0 || saved < 0 || dup2(fd, STDOUT_FILENO) < 0)
    {
        if (fd >= 0)
            close(fd);
        if (saved >= 0)
            close(saved);
        CString text;
        text.Format("Die Datei %s konnte nicht zum Schreiben geöffnet werden.", path ? path : "");
        AfxMessageBox(text, MB_ICONERROR);
        return 0;
    }
    close(fd);
    int handle = g_nextHandle++;
    savedOutputs()[handle] = saved;
    return handle;
}

int CloseOutpuFile(int handle)
{
    auto it = savedOutputs().find(handle);
    if (handle == 0 || it == savedOutputs().end())
        return 1;
    flushAll();
    dup2(it->second, STDOUT_FILENO);
    close(it->second);
    savedOutputs().erase(it);
    return 1;
}
