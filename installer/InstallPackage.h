#pragma once
// The installer payload: a header with the file table and seven header strings, then one gzip
// member per file. Instwiz carries it behind its own program image; after an installation the
// header alone is kept in the program folder as the uninstall list ("<folder name>.uis").
//
// On Linux the payload is found through a 128-byte trailer at the very end of the program file
// ("INSTWIZPAYLOAD01", the payload offset in decimal and CR, the payload's SHA-256 in hex,
// blank padded), since the start of an ELF file has no room for it. A payload that does not
// match its checksum or is not well formed is refused as a whole before anything is shown.

#include "platform/afxbase/String.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CWnd;
class CInstallProgress;

// Bits of an entry's flags.
enum : int
{
    PE_RUN_AFTER_INSTALL = 1,
    PE_DESKTOP_SHORTCUT = 2,
    PE_AUTOSTART_SHORTCUT = 4,
    PE_PROGRAMS_SHORTCUT = 8,
    PE_RUN_IF_CHECKED = 16,
    PE_RUN_ONLY_IF_NEW = 32,
    PE_MAIN_PROGRAM = 64,
};

class CPackageEntry
{
  public:
    CString m_strSource;
    CString m_strTarget;  // relative to the destination folder, beginning with "\"
    CString m_strService; // empty: no service
    std::time_t m_time = 0;
    int m_nFlags = 0;
    bool m_bEndOfTable = false;
    bool m_bExistedBefore = false;
    // Where the last installation put the file (empty before).
    CString m_strInstalledPath;

    bool HasFlag(int bit) const { return (m_nFlags & bit) != 0; }

    // Shortcuts and services (ShellShortcut.cpp, Services.cpp).
    bool CheckShortcuts(const CString& product, const CString& installFolder) const;
    bool CheckShortcut(const CString& product, const CString& installFolder, int folderCode) const;
    // False when a shortcut could not be written.
    bool CreateShortcuts(const CString& product, const CString& installFolder) const;
    bool CreateShortcut(const CString& product, const CString& installFolder, int folderCode) const;
    bool InstallEntryService(const CString& path) const;
};

// The text form of one payload field; "damaged" readers return false.
bool ReadPackageEntry(std::istream& in, CPackageEntry& entry);
bool ReadTimeStamp(std::istream& in, std::time_t& time);
void WriteTimeStamp(std::ostream& out, std::time_t time);
void WritePackageEntry(std::ostream& out, const CPackageEntry& entry);

// Settings files (".ini") are installed into the configuration folder, with placeholders filled.
bool IsSettingsFile(const CString& target);
// How large a member may inflate: a settings file is read whole into memory, any other file is
// streamed to disk. A payload that says more is damaged.
std::uint64_t InflatedLimit(const CString& target);

// The message for every damaged payload.
extern const char* const kDamagedPackage;

class CInstallPackage
{
  public:
    CInstallPackage();
    ~CInstallPackage();
    CInstallPackage(const CInstallPackage&) = delete;
    CInstallPackage& operator=(const CInstallPackage&) = delete;

    // Opens the payload of a program file (the running program when the path is empty),
    // checks it whole and reads its header. False for a file that cannot be read or a payload
    // that is damaged; the package is then empty.
    bool Open(const CString& programFile = CString());
    bool IsOpen() const { return m_stream != nullptr; }
    bool ReadHeader(std::istream& in);
    void WriteHeader(std::ostream& out) const;
    bool WriteUninstallList(const CString& path) const;

    void AddEntry(const CPackageEntry& entry) { m_entries.push_back(entry); }
    int GetEntryCount() const { return int(m_entries.size()); }
    // The entry after the cursor; after the last one null, and the next call starts again.
    CPackageEntry* NextEntry();
    bool HasFinishPageProgram();

    // Copies every file into the install folder and makes its shortcuts and services; true
    // after a complete installation. Stops (false) on the user's Cancel, an unsafe target or a
    // file that cannot be written.
    bool Install(const CString& installFolder, CInstallProgress* progress, CWnd* owner);
    // Starts the installed programs the entries ask for, each once.
    void RunPrograms(const CString& installFolder, bool checkBoxTicked);
    // Whether the last installation wrote "Fehler:" lines (links, services, uninstall list).
    bool HadErrors() const { return m_nErrors > 0; }

    // Header strings 1 to 7 (index 0 to 6), the carried integer and the format number.
    CString m_strHeader[7];
    long m_nCarried = 0;
    long m_nFormat = 1002;

    // The program file as the packing tool writes it: the installer program, the payload and
    // the trailer. `contents` holds each entry's file bytes in table order.
    static bool WritePackage(const std::string& programFile, const CInstallPackage& header,
                             const std::vector<std::string>& contents, const std::string& output,
                             std::string& error);

    const CString& GetProductName() const { return m_strHeader[0]; }

  private:
    struct Member
    {
        std::uint64_t offset = 0; // of the member's first byte in the program file
        std::uint64_t size = 0;
    };
    bool checkMembers(std::istream& in, std::uint64_t end);
    void resetCursor() { m_cursorSet = false; }
    void stop(CInstallProgress* progress);
    void reportError(CInstallProgress* progress, const CString& text);

    std::list<CPackageEntry> m_entries;
    std::list<CPackageEntry>::iterator m_cursor;
    bool m_cursorSet = false;
    std::unique_ptr<std::ifstream> m_stream;
    std::uint64_t m_dataStart = 0;
    std::vector<Member> m_members;
    int m_nErrors = 0;
};

// Creates every missing folder of a path.
void CreateFolderPath(const CString& folder);

// Where things go on this machine: the default install folder, the folder of ini files (the
// old "Windows folder") and that of the uninstaller, which must outlive the install folder.
struct InstallPlaces
{
    // System-wide places for root, the user's own for anyone else; tests that run as root
    // install into a temporary home all the same.
    static bool SystemWide();
    static void SetSystemWide(bool systemWide);
    static CString DefaultInstallFolder(const CString& folderName);
    static CString ConfigFolder();
    static CString UninstallerFolder();
};

// The folder of a file path, without its last "/".
CString FolderOfPath(const CString& path);

// The destination of a target path inside a folder ("\" to "/"), or empty when the target
// is not a plain relative path (absolute, empty or "." / ".." components).
CString TargetInFolder(const CString& folder, const CString& target);
