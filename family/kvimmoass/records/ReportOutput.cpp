#include "family/kvimmoass/records/ReportOutput.h"
#include "core/ConnectionLosses.h"
#include "core/Escape.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// One open report file: the process's standard output as it was before, the path for the
// message, the scratch file the pages go to until the report is whole, and whether a write
// of the pages failed.
struct OpenReport
{
    int savedOutput = -1;
    std::string path;
    std::string scratch; // empty: the pages write to the target itself (a device or pipe)
    bool writeFailed = false;
    // The failed-statement counts of the report's databases when the file was opened.
    unsigned lossesMain = 0;
    unsigned lossesPlz = 0;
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

unsigned lossesOf(CDatenbank* db)
{
    return db ? ConnectionLosses(db->GetMySQL()) : 0;
}

// Opens where the pages go: beside the target under a scratch name, so the earlier report
// stays whole until the new one is; a device or pipe is written directly, since a rename
// would replace the node itself. -1 when nothing can be opened.
int openTarget(const std::string& path, std::string& scratch)
{
    struct stat st
    {
    };
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const std::filesystem::path target(path);
    std::string folder = target.parent_path().string();
    if (folder.empty())
        folder = ".";
    std::string name = folder + "/." + target.filename().string() + ".XXXXXX";
    // Reports hold income and tax data: mkostemp makes the file the user's alone (0600).
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        scratch = name;
    return fd;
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
    std::string scratch;
    int fd = path && *path ? openTarget(path, scratch) : -1;
    int saved = fd >= 0 ? dup(STDOUT_FILENO) : -1;
    if (fd < 0 || saved < 0 || dup2(fd, STDOUT_FILENO) < 0)
    {
        if (fd >= 0)
            close(fd);
        if (saved >= 0)
            close(saved);
        if (!scratch.empty())
            unlink(scratch.c_str());
        CString text;
        text.Format("Die Datei %s konnte nicht zum Schreiben geöffnet werden.", path ? path : "");
        AfxMessageBox(text, MB_ICONERROR);
        return 0;
    }
    close(fd);
    // A file is written in large blocks, whatever buffering standard output had before.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    int handle = g_nextHandle++;
    savedOutputs()[handle] =
        OpenReport{saved, path, scratch, false, lossesOf(GetDefaultDatabase()), lossesOf(GetPlzDatabase())};
    return handle;
}

bool CloseReportFile(int handle)
{
    auto it = savedOutputs().find(handle);
    if (handle == 0 || it == savedOutputs().end())
        return false;
    const OpenReport report = it->second;
    savedOutputs().erase(it);
    std::cout.flush();
    // A full disk often shows only when the buffer is written out, or only when the blocks
    // reach the disk.
    bool failed = report.writeFailed || std::fflush(stdout) != 0 || std::ferror(stdout) || !std::cout;
    if (!failed && !report.scratch.empty() && fsync(STDOUT_FILENO) != 0)
        failed = true;
    std::clearerr(stdout);
    std::cout.clear();
    dup2(report.savedOutput, STDOUT_FILENO);
    close(report.savedOutput);
    std::setvbuf(stdout, nullptr, isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);

    // Pages that read while the connection was gone are missing their figures; the database
    // layer has told the user already.
    const bool connectionLost = lossesOf(GetDefaultDatabase()) != report.lossesMain ||
                                lossesOf(GetPlzDatabase()) != report.lossesPlz;
    if (!failed && !connectionLost && !report.scratch.empty() &&
        std::rename(report.scratch.c_str(), report.path.c_str()) != 0)
        failed = true;
    if ((failed || connectionLost) && !report.scratch.empty())
        unlink(report.scratch.c_str());
    if (failed && !connectionLost)
    {
        CString text;
        text.Format("Der Bericht konnte nicht vollständig in die Datei \"%s\" geschrieben werden.",
                    report.path.c_str());
        AfxMessageBox(text, MB_ICONERROR);
    }
    return !failed && !connectionLost;
}

int CloseOutpuFile(int handle)
{
    CloseReportFile(handle);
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
