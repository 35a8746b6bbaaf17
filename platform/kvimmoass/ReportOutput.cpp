#include "platform/kvimmoass/ReportOutput.h"
#include "core/Escape.h"
#include "platform/afx/CodePage.h"
#include "platform/afx/MessageBox.h"

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

namespace
{
// One open report file: the process's standard output as it was before, the path for the
// message, and whether a write of the pages failed.
struct OpenReport
{
    int savedOutput = -1;
    std::string path;
    bool writeFailed = false;
};

// Handle -> its open report file.
std::map<int, OpenReport>& savedOutputs()
{
    static std::map<int, OpenReport> saved;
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
    // A file is written in large blocks, whatever buffering standard output had before.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    int handle = g_nextHandle++;
    savedOutputs()[handle] = OpenReport{saved, path, false};
    return handle;
}

int CloseOutpuFile(int handle)
{
    auto it = savedOutputs().find(handle);
    if (handle == 0 || it == savedOutputs().end())
        return 1;
    std::cout.flush();
    // A full disk often shows only when the buffer is written out.
    bool failed = it->second.writeFailed || std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout;
    std::clearerr(stdout);
    std::cout.clear();
    dup2(it->second.savedOutput, STDOUT_FILENO);
    close(it->second.savedOutput);
    std::setvbuf(stdout, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    std::string path = it->second.path;
    savedOutputs().erase(it);
    if (failed)
    {
        CString text;
        text.Format("Der Bericht konnte nicht vollständig in die Datei \"%s\" geschrieben werden.", path.c_str());
        AfxMessageBox(text, MB_ICONERROR);
    }
    return 1;
}

bool ReportFileOpen()
{
    return !savedOutputs().empty();
}

bool ReportWrite(std::string_view text)
{
    auto& open = savedOutputs();
    if (open.empty())
        return false;
    const std::string bytes = Utf8ToCp1252Html(text);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        open.rbegin()->second.writeFailed = true;
    return true;
}
