// Installing the payload: files, ini files, shortcuts, services, the uninstall list and the
// uninstall entry, with the user's answers on newer, read-only and unwritable files.
#include "installer/Gzip.h"
#include "installer/InstallPackage.h"
#include "installer/InstallProgress.h"

#include "platform/afxbase/File.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/afx/Wnd.h"
#include "platform/winbase/DesktopOpen.h"
#include "platform/winbase/Registry.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>

extern char** environ;

namespace
{
// A variable that is set but empty counts as unset, so the fallback applies to both.
std::string envOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string home()
{
    return envOr("HOME", "/");
}

// Holds no value until SetSystemWide gives one; until then the effective user decides. The
// install, settings and uninstaller folders all depend on it, so it has to be set before they are
// asked for.
std::optional<bool>& systemWide()
{
    static std::optional<bool> value;
    return value;
}


CString fileNameOf(const CString& target)
{
    const std::string t = target.str();
    size_t sep = t.find_last_of("\\/");
    return sep == std::string::npos ? target : CString(t.substr(sep + 1));
}

bool isUninstaller(const CString& target)
{
    CString name = fileNameOf(target);
    return name.CompareNoCase("qmUninst") == 0 || name.CompareNoCase("qmUninst.exe") == 0;
}

bool isIni(const CString& target)
{
    return IsSettingsFile(target);
}

// Ini files and the uninstaller do not go into the install folder.
CString destinationFolder(const CPackageEntry& entry, const CString& installFolder)
{
    // Both tests look at the target's name alone, so the folder given for the installation has no
    // say in where these files go.
    if (isUninstaller(entry.m_strTarget))
        return InstallPlaces::UninstallerFolder();
    if (isIni(entry.m_strTarget))
        return InstallPlaces::ConfigFolder();
    return installFolder;
}

// Whether the path, with every link that already exists on the way resolved, stays inside the
// folder it was joined to.
bool staysInside(const CString& folder, const CString& path)
{
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and tidies the rest by its text,
    // so files that are not there yet can be checked too.
    const auto root = std::filesystem::weakly_canonical(folder.str(), ec);
    if (ec)
        return false;
    const auto real = std::filesystem::weakly_canonical(path.str(), ec);
    if (ec)
        return false;
    const std::string r = root.string(), p = real.string();
    // The common beginning is not enough: /opt/App2/x begins with /opt/App, but the character
    // behind it is '2' and not a slash, so it is refused. The length test comes first, which keeps
    // that index in range and also refuses the folder itself. A root of "/" already ends in its
    // slash.
    return p.size() > r.size() && p.compare(0, r.size(), r) == 0 && (r.back() == '/' || p[r.size()] == '/');
}

CString replaceAll(CString text, const CString& searched, const CString& replacement)
{
    if (searched.IsEmpty() || searched == replacement)
        return text;
    std::string& s = text.str();
    size_t at = 0;
    while ((at = s.find(searched.str(), at)) != std::string::npos)
    {
        s.replace(at, searched.GetLength(), replacement.str());
        // The search goes on behind the inserted text, so a replacement that contains the searched
        // text is not replaced again and the loop ends.
        at += replacement.GetLength();
    }
    return text;
}

// The payload keeps no file modes: programs and scripts are known by their first bytes.
bool looksExecutable(const char* data, size_t length)
{
    return (length >= 4 && std::memcmp(data, "\x7f" "ELF", 4) == 0) ||
           (length >= 2 && data[0] == '#' && data[1] == '!');
}

enum class WriteResult
{
    Written,
    NotWritten, // the file system refused: ask whether to try again
    Damaged,    // the member does not inflate
};
} // namespace

// Without a set value, an effective user id of 0 means installing for the whole system, any other
// for the user alone.
bool InstallPlaces::SystemWide()
{
    return systemWide().value_or(geteuid() == 0);
}

void InstallPlaces::SetSystemWide(bool value)
{
    systemWide() = value;
}

CString InstallPlaces::DefaultInstallFolder(const CString& folderName)
{
    return (InstallPlaces::SystemWide() ? CString("/opt/") : CString(home() + "/.local/opt/")) + folderName;
}

CString InstallPlaces::ConfigFolder()
{
    return InstallPlaces::SystemWide() ? CString("/etc/Quillmark") : CString(envOr("XDG_CONFIG_HOME", home() + "/.config") + "/Quillmark");
}

CString InstallPlaces::UninstallerFolder()
{
    return InstallPlaces::SystemWide() ? CString("/usr/local/lib/Quillmark")
                    : CString(envOr("XDG_DATA_HOME", home() + "/.local/share") + "/Quillmark");
}

// Ends an installation early. Running NextEntry to its null return puts the cursor back, so that
// the next walk begins at the first entry.
void CInstallPackage::stop(CInstallProgress* progress)
{
    progress->SetOverallPos(0);
    progress->SetStepPos(0);
    while (NextEntry())
    {
    }
}

// For failures that do not end the installation: they are counted and shown in the status, and the
// work goes on.
void CInstallPackage::reportError(CInstallProgress* progress, const CString& text)
{
    ++m_nErrors;
    progress->AppendStatus("Fehler: " + text);
}

namespace
{
// The member into a temporary file beside the path, renamed into place when whole: a running
// program keeps its old file, and a crash leaves no half-written one.
WriteResult writeMember(std::istream& in, std::uint64_t offset, std::uint64_t size, const CString& path,
                        const CString& target, const CString& installFolder, std::time_t time,
                        CInstallProgress* progress)
{
    const bool ini = isIni(target);
    AtomicFileWriter file(path.str());
    bool first = true, executable = false;
    auto write = [&](const char* data, size_t length) {
        // The test for a program needs the start of the file, so it looks at the first piece that
        // is not empty and at no later one.
        if (first && length > 0)
        {
            executable = looksExecutable(data, length);
            first = false;
        }
        return file.Write(data, length);
    };
    // A failed read in an earlier try would leave the stream refusing to seek. Seeking to the
    // member's offset each time makes a retry start from its beginning.
    in.clear();
    in.seekg(std::streamoff(offset));
    progress->SetStepPos(4);
    progress->SetStepPos(5);
    std::string text;
    const GunzipResult inflated = GunzipMember(in, size, InflatedLimit(target), [&](const char* data, size_t length) {
        // Settings text is collected whole, because a placeholder could be split between two
        // pieces. Other files go straight to the writer, and a refused write stops the inflating
        // with Stopped.
        if (!ini)
            return write(data, length);
        text.append(data, length);
        return true;
    });
    // Both returns come before Commit, so a member that failed is not renamed into place.
    if (inflated == GunzipResult::Damaged || inflated == GunzipResult::TooLarge)
        return WriteResult::Damaged;
    if (inflated == GunzipResult::Stopped)
        return WriteResult::NotWritten;
    progress->SetStepPos(6);
    progress->SetStepPos(7);
    if (ini)
    {
        CString content(text.c_str()); // up to the first zero byte
        content = replaceAll(content, "%MAINDIR%", installFolder);
        // Comes after the folder is filled in and turns every backslash of the text:
        // "%MAINDIR%\data" with /opt/App first becomes "/opt/App\data", then "/opt/App/data".
        content = replaceAll(content, "\\", "/");
        write(content.GetString(), size_t(content.GetLength()));
    }
    struct stat old;
    // A replaced file keeps its permission bits, including the set-id and sticky bits. Otherwise a
    // program gets 0777 less the umask, for example 0755 with a umask of 022.
    if (stat(path, &old) == 0)
        file.SetMode(old.st_mode & 07777);
    else if (executable)
        file.SetMode(0777 & ~CurrentUmask());
    file.SetModificationTime(time);
    if (!file.Commit().empty())
        return WriteResult::NotWritten;
    progress->SetStepPos(8);
    return WriteResult::Written;
}
} // namespace

// Walks the entries three times: to check the destinations, to check the shortcuts, and to write.
// It returns false without an open package, on a refused destination or shortcut, on a damaged
// member, or when the user cancels; files written up to then stay. Failures with shortcuts,
// services, the list or the uninstall entry are only counted in m_nErrors, and the result is still
// true.
bool CInstallPackage::Install(const CString& installFolder, CInstallProgress* progress, CWnd* owner)
{
    CWaitCursor wait;
    if (!m_stream)
        return false;
    // Takes the place of a null progress, so the rest of the method and its helpers can report
    // without testing the pointer.
    CInstallProgress none;
    if (!progress)
        progress = &none;
    m_nErrors = 0;
    resetCursor();
    const CString product = GetProductName();
    progress->SetOverallRange(0, GetEntryCount());

    // Every destination is checked before anything is written.
    std::vector<CString> paths;
    while (CPackageEntry* entry = NextEntry())
    {
        const CString folder = destinationFolder(*entry, installFolder);
        const CString path = TargetInFolder(folder, entry->m_strTarget);
        // An empty path means that the target was malformed. staysInside adds what the text cannot
        // show: a link already on the disk that leads out of the folder.
        if (installFolder.IsEmpty() || path.IsEmpty() || !staysInside(folder, path))
        {
            AfxMessageBox(kDamagedPackage, MB_ICONSTOP);
            stop(progress);
            return false;
        }
        // One path per entry in table order, so the writing loop can find it by the entry's
        // number.
        paths.push_back(path);
    }
    // Also finished before the first file is written, so a refused shortcut leaves nothing half
    // installed.
    while (CPackageEntry* entry = NextEntry())
    {
        if (!entry->CheckShortcuts(product, installFolder))
        {
            stop(progress);
            return false;
        }
    }

    CString mainProgram, uninstaller;
    int n = 0;
    while (CPackageEntry* entry = NextEntry())
    {
        // Entry, member and path belong together by position. n is still the entry's index here
        // and becomes the count of entries begun in the SetOverallPos call below.
        const Member member = m_members[size_t(n)];
        const CString path = paths[size_t(n)];
        progress->SetOverallPos(++n);
        progress->SetStepRange(0, 9);
        progress->SetStepPos(0);
        progress->SetStepPos(1);
        progress->AppendStatus(path);
        if (entry->HasFlag(PE_MAIN_PROGRAM))
            mainProgram = path;
        if (isUninstaller(entry->m_strTarget))
            uninstaller = path;
        // RunPrograms starts this path later, which matters for entries that do not go into the
        // install folder.
        entry->m_strInstalledPath = path;
        const CString folder = FolderOfPath(path);
        CreateFolderPath(folder);
        progress->SetStepPos(2);

        bool skip = false;
        struct stat st;
        // Has to come before the writing, after which the file would exist in any case.
        // RunPrograms uses m_bExistedBefore to leave out programs meant for a new installation
        // only.
        if (stat(path, &st) == 0)
        {
            entry->m_bExistedBefore = true;
            CString question;
            // Only a strictly newer file on the disk raises the question; with equal times it is
            // replaced without asking.
            if (entry->m_time < st.st_mtime)
            {
                question.Format("Die bereits früher installierte Datei\n\n%s\n\nist neuer als die, die Sie "
                                "installieren wollen.\n\nSoll die Datei übersprungen werden?",
                                path.GetString());
                const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
                if (answer == IDCANCEL)
                {
                    stop(progress);
                    return false;
                }
                skip = answer == IDYES;
            }
            if (!skip && !(st.st_mode & S_IWUSR))
            {
                question.Format("Die bereits früher installierte Datei\n\n%s\n\nist schreibgeschützt.\n\nSoll die "
                                "Datei trotzdem ersetzt werden?",
                                path.GetString());
                const int answer = AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
                if (answer == IDCANCEL)
                {
                    stop(progress);
                    return false;
                }
                // The questions run opposite ways: Yes to the one above skips the file, whereas
                // here No skips it and Yes makes it writable for its owner.
                if (answer == IDNO)
                    skip = true;
                else
                    chmod(path, st.st_mode | S_IWUSR);
            }
        }
        // Each turn makes one attempt and then asks. The loop ends when the file is written, or
        // with the whole installation when the member is damaged or the user does not choose to
        // retry.
        while (!skip)
        {
            // The folder's permission is what counts, since the new file is made beside the old
            // one and renamed over it.
            if (access(folder, W_OK) == 0)
            {
                progress->SetStepPos(3);
                const WriteResult result = writeMember(*m_stream, member.offset, member.size, path,
                                                       entry->m_strTarget, installFolder, entry->m_time, progress);
                if (result == WriteResult::Written)
                    break;
                if (result == WriteResult::Damaged)
                {
                    CString text;
                    text.Format("Die Datei\n\n%s\n\nkann nicht entpackt werden.\n\n%s", path.GetString(),
                                kDamagedPackage);
                    AfxMessageBox(text, MB_ICONSTOP);
                    stop(progress);
                    return false;
                }
            }
            CString question;
            question.Format("Die Datei\n\n%s\n\nkann nicht zum Schreiben geöffnet werden.\n\nMöglicherweise ist %s "
                            "geöffnet.\n\n\nBeenden Sie gegebenenfalls %s und wiederholen\nSie anschließend den "
                            "Kopiervorgang.",
                            path.GetString(), product.GetString(), product.GetString());
            const int answer = AfxMessageBox(question, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
            if (owner && owner->GetSafeHwnd())
                owner->RedrawWindow();
            if (answer != IDRETRY)
            {
                stop(progress);
                return false;
            }
        }
        // A skipped file arrives here too: it is still installed in some version, so its shortcuts
        // and service are set up all the same.
        progress->SetStepPos(9);
        if (!entry->CreateShortcuts(product, installFolder))
            reportError(progress, "Die Verknüpfung für " + product + " konnte nicht angelegt werden.");
        if (!entry->m_strService.IsEmpty() && !entry->InstallEntryService(path))
            reportError(progress, "Der Dienst " + entry->m_strService + " konnte nicht eingerichtet werden.");
    }

    // The members are no longer needed. From here on another Install returns false until Open has
    // succeeded again.
    m_stream.reset();
    // Must precede WriteUninstallList, which writes the header fields as they stand and so records
    // the folder in the list.
    m_strHeader[6] = installFolder;
    CreateFolderPath(installFolder);
    const CString list = installFolder + "/" + m_strHeader[1] + ".uis";
    if (!WriteUninstallList(list))
        reportError(progress, "Die Deinstallationsliste " + list + " konnte nicht geschrieben werden.");
    // A package need not carry the uninstaller; one left in its usual folder by an earlier
    // installation serves as well.
    if (uninstaller.IsEmpty())
        uninstaller = InstallPlaces::UninstallerFolder() + "/qmUninst";
    // An entry whose uninstaller is not there (neither in this package nor from an earlier
    // installation) would offer a removal that cannot run.
    if (access(uninstaller, F_OK) != 0)
        return true;
    const CString key = "Software\\Quillmark\\Uninstall\\" + product;
    // The chain stops at the first value that fails, so one error is reported for the entry.
    // Program and list are each put in quotes because either path may contain blanks.
    if (!kvwin::Registry::SetString(key, "DisplayName", product) ||
        !kvwin::Registry::SetString(key, "DisplayIcon", mainProgram) ||
        !kvwin::Registry::SetString(key, "UninstallString", "\"" + uninstaller + "\" \"" + list + "\""))
        reportError(progress, "Der Deinstallationseintrag für " + product + " konnte nicht geschrieben werden.");
    return true;
}

namespace
{
// A program by its path with its own folder as working folder, in a session of its own so it
// outlives the installer; any other file by the desktop's handler for its type.
void startInstalled(const CString& path)
{
    if (path.IsEmpty())
        return;
    struct stat st;
    // Anything but a regular file with its owner's execute bit goes to the desktop, and so does a
    // path that cannot be examined.
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IXUSR))
    {
        OpenWithDesktop(path.str());
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder change takes place in the new process, so the installer's own working folder
    // stays as it is.
    posix_spawn_file_actions_addchdir_np(&actions, FolderOfPath(path));
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    // argv wants writable characters, so it points into this copy, which has to live until the
    // spawn call.
    std::string program = path.str();
    char* argv[] = {program.data(), nullptr};
    // The installer's own pictures folder (KV_RESOURCES) is gone when it ends; the installed
    // program finds the resources beside itself, as when it is started by hand.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KV_RESOURCES=", 13) != 0)
            env.push_back(*e);
    env.push_back(nullptr);
    pid_t pid;
    posix_spawn(&pid, program.c_str(), &actions, &attr, argv, env.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
}
} // namespace

// Starts the programs that run in any case, then, if the box is ticked, those that depend on it.
// It relies on the paths and m_bExistedBefore that Install left in the entries.
void CInstallPackage::RunPrograms(const CString& installFolder, bool checkBoxTicked)
{
    resetCursor();
    std::set<const CPackageEntry*> started;
    auto start = [&](const CPackageEntry& entry) {
        // Entries are told apart by address, so one that carries both run flags is started once.
        if (!started.insert(&entry).second)
            return;
        // Without a path recorded by Install, the place is worked out from the folder and the
        // target.
        startInstalled(entry.m_strInstalledPath.IsEmpty() ? TargetInFolder(installFolder, entry.m_strTarget)
                                                          : entry.m_strInstalledPath);
    };
    while (CPackageEntry* entry = NextEntry())
    {
        // An entry marked for new installations only is left out when its file was there before;
        // without that mark it starts either way.
        if (entry->HasFlag(PE_RUN_AFTER_INSTALL) && !(entry->HasFlag(PE_RUN_ONLY_IF_NEW) && entry->m_bExistedBefore))
            start(*entry);
    }
    if (!checkBoxTicked)
        return;
    // The walk above ran to its null return, so this one begins at the first entry again.
    while (CPackageEntry* entry = NextEntry())
    {
        if (entry->HasFlag(PE_RUN_IF_CHECKED))
            start(*entry);
    }
}
