#pragma once
// CFile and CStdioFile: files as the program's code opens them, with the open modes, reads,
// writes and seeks of the class library. Failures are results, not exceptions: Open reports
// the cause through an optional CFileException, Write returns FALSE and the file remembers
// the first failure. Text mode turns "\n" into "\r\n" on writing and back on reading, so
// files stay as Windows peers read and write them. Bytes pass unchanged otherwise: code
// that needs the Windows code page converts at the call (platform/afxbase/CodePage.h).

#include "platform/afxbase/String.h"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;

class CFileException
{
  public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException() = default;
    CFileException(int cause, LONG osError, LPCTSTR fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {
    }

    // A German sentence that names the file, for message boxes.
    CString GetErrorMessage() const;
    static int CauseFromErrno(int error);

    int m_cause = none;
    LONG m_lOsError = 0;
    CString m_strFileName;
};

class CFile
{
  public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // modeCreate makes or truncates the file (keeps it with modeNoTruncate); without it the
    // file must exist. The share flags are accepted and not enforced: POSIX has no
    // mandatory locks, and no caller relies on being refused.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual void Close();
    // Closes without reporting anything; for clean-up after a failure.
    void Abort() { Close(); }
    BOOL IsOpen() const { return m_fp != nullptr; }

    // The number of bytes read; 0 at the end of the file or on a failure.
    virtual UINT Read(void* buffer, UINT count);
    // FALSE when the file is not open for writing or the disk refused the bytes.
    virtual BOOL Write(const void* buffer, UINT count);
    virtual void Flush();

    // The new position from the start; the old one stays when the seek fails.
    ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    ULONGLONG GetPosition() const;
    ULONGLONG GetLength() const;
    BOOL SetLength(ULONGLONG length);

    // The full path the file was opened with, and its last component.
    CString GetFilePath() const { return m_strFilePath; }
    CString GetFileName() const;
    CString GetFileTitle() const;

    // The first failure since Open (CFileException::none when there was none).
    int GetLastCause() const { return m_lastCause; }

    static BOOL Remove(LPCTSTR fileName, CFileException* error = nullptr);
    static BOOL Rename(LPCTSTR oldName, LPCTSTR newName, CFileException* error = nullptr);

  protected:
    bool textMode() const { return m_text; }
    void fail(int error);
    // Opens in text mode unless typeBinary is given (CStdioFile) or the reverse (CFile).
    BOOL openAs(LPCTSTR fileName, UINT openFlags, bool textByDefault, CFileException* error);

    std::FILE* m_fp = nullptr;
    bool m_text = false;
    bool m_writable = false;
    int m_lastCause = CFileException::none;
    CString m_strFilePath;
};

class CStdioFile : public CFile
{
  public:
    CStdioFile() = default;

    // Text mode unless typeBinary is given.
    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    BOOL Write(const void* buffer, UINT count) override;

    // One line without its line end; FALSE at the end of the file when nothing was read.
    // In text mode a "\r" before the "\n" goes too.
    BOOL ReadString(CString& line);
    // Up to max-1 bytes, stopping after a "\n" (kept), zero-terminated; null at the end.
    LPTSTR ReadString(LPTSTR buffer, UINT max);
    // Writes the text as it stands (a "\n" becomes "\r\n" in text mode); FALSE on a failure.
    BOOL WriteString(LPCTSTR text);
};

// The process's umask, read without changing it.
mode_t CurrentUmask();

// A file replaced whole or not at all: the bytes go to a temporary file in the target's
// folder, which is synced and renamed over the target; then the folder is synced, so that the
// new name outlives a crash. On a failure before the rename the temporary file goes and the
// target stays as it was.
class AtomicFileWriter
{
  public:
    // Without a mode the file gets 0666 less the umask, as a file made by open(2) would; a
    // private file asks for 0600.
    explicit AtomicFileWriter(std::string path, std::optional<mode_t> mode = std::nullopt);
    ~AtomicFileWriter(); // discards a file that was not committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once anything failed; what comes after is not written.
    bool Write(const void* data, size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    void SetMode(mode_t mode) { m_mode = mode; }
    // The modification time the file gets instead of the time of writing.
    void SetModificationTime(std::time_t time) { m_modified = time; }
    // Empty when the file is in place, otherwise why not (the system's words), for the
    // caller's own message.
    std::string Commit();

  private:
    std::string fail(int error);
    void discard();

    std::string m_path;
    std::string m_temp;
    int m_fd = -1;
    int m_error = 0;
    std::optional<mode_t> m_mode;
    std::optional<std::time_t> m_modified;
};

// The bytes as the whole new content of the file (AtomicFileWriter); empty when written,
// otherwise why not.
std::string WriteFileAtomically(const std::string& path, std::string_view bytes,
                                std::optional<mode_t> mode = std::nullopt);
