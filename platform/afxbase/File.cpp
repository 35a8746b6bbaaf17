/*
 * Reads and writes files in two ways. CFile and CStdioFile wrap a stdio stream: both Open
 * functions go through openAs, which turns the flags into open(2) flags and decides on text mode,
 * and m_lastCause holds the first failure recorded since the last Open. AtomicFileWriter works on
 * a bare descriptor instead: the constructor makes a temporary file, Write fills it, and Commit
 * puts it in the target's place. Its first error sticks, so a caller may skip the checks and look
 * only at what Commit returns.
 */
#include "platform/afxbase/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>

int CFileException::CauseFromErrno(int error)
{
    switch (error)
    {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return sharingViolation;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

CString CFileException::GetErrorMessage() const
{
    const char* what = "Bei einem Zugriff auf %s ist ein Fehler aufgetreten.";
    switch (m_cause)
    {
    case none:
        what = "Bei %s ist kein Fehler aufgetreten.";
        break;
    case fileNotFound:
        what = "%s wurde nicht gefunden.";
        break;
    case badPath:
        what = "Der Pfad %s ist ungültig.";
        break;
    case tooManyOpenFiles:
        what = "%s konnte nicht geöffnet werden: zu viele Dateien sind geöffnet.";
        break;
    case accessDenied:
        what = "Der Zugriff auf %s wurde verweigert.";
        break;
    case badSeek:
        what = "In %s konnte nicht positioniert werden.";
        break;
    case hardIO:
        what = "Beim Lesen oder Schreiben von %s ist ein Gerätefehler aufgetreten.";
        break;
    case diskFull:
        what = "Der Datenträger ist voll; %s konnte nicht geschrieben werden.";
        break;
    case endOfFile:
        what = "Unerwartetes Dateiende in %s.";
        break;
    default:
        break;
    }
    CString name = m_strFileName.IsEmpty() ? CString("einer unbenannten Datei") : "\"" + m_strFileName + "\"";
    CString text;
    text.Format(what, name);
    return text;
}

CFile::~CFile()
{
    Close();
}

namespace
{
void report(CFileException* error, int err, LPCTSTR fileName)
{
    if (error)
    {
        error->m_cause = CFileException::CauseFromErrno(err);
        error->m_lOsError = err;
        error->m_strFileName = fileName;
    }
}
} // namespace

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    return openAs(fileName, openFlags, false, error);
}

BOOL CFile::openAs(LPCTSTR fileName, UINT openFlags, bool textByDefault, CFileException* error)
{
    // An object can be reopened. The reset comes after Close, so a failed close of the old file is
    // not charged to the new one.
    Close();
    m_lastCause = CFileException::none;
    if (!fileName || !*fileName)
    {
        // An empty name keeps the system error ENOENT but gets the cause badPath, not
        // fileNotFound.
        report(error, ENOENT, fileName);
        if (error)
            error->m_cause = CFileException::badPath;
        return FALSE;
    }
    int access = openFlags & 0x3;
    int flags = O_CLOEXEC;
    const char* mode = "rb";
    if (access == modeWrite)
        flags |= O_WRONLY, mode = "wb";
    else if (access == modeReadWrite)
        flags |= O_RDWR, mode = "r+b";
    else
        flags |= O_RDONLY;
    if (openFlags & modeCreate)
    {
        flags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    int fd = ::open(fileName, flags, 0666);
    if (fd < 0)
    {
        report(error, errno, fileName);
        return FALSE;
    }
    struct stat st
    {
    };
    // open(2) succeeds on a folder when only reading is asked for, so the folder is caught here.
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
    {
        ::close(fd);
        report(error, EISDIR, fileName);
        return FALSE;
    }
    // fdopen with "wb" does not truncate again: the open above decided that.
    m_fp = fdopen(fd, mode);
    if (!m_fp)
    {
        int err = errno;
        ::close(fd);
        report(error, err, fileName);
        return FALSE;
    }
    m_writable = access != modeRead;
    m_text = textByDefault ? !(openFlags & typeBinary) : (openFlags & typeText) != 0;
    std::error_code ec;
    // Fixed at opening, so a later change of the working folder does not alter it. The normalising
    // works on the text alone: /a/b/../c becomes /a/c and links are not followed.
    auto full = std::filesystem::absolute(fileName, ec);
    m_strFilePath = ec ? CString(fileName) : CString(full.lexically_normal().string());
    if (error)
        *error = CFileException();
    return TRUE;
}

void CFile::Close()
{
    if (m_fp)
    {
        // fclose writes what is still buffered, so a full disk may show only here; GetLastCause
        // still tells it after Close.
        if (std::fclose(m_fp) != 0 && m_lastCause == CFileException::none)
            m_lastCause = CFileException::CauseFromErrno(errno);
        m_fp = nullptr;
    }
}

void CFile::fail(int error)
{
    if (m_lastCause == CFileException::none)
        m_lastCause = CFileException::CauseFromErrno(error ? error : EIO);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (!m_fp || !buffer || count == 0)
        return 0;
    size_t n = std::fread(buffer, 1, count, m_fp);
    // A short count alone is just the end of the file; ferror tells a real failure apart.
    if (n < count && std::ferror(m_fp))
        fail(errno);
    return UINT(n);
}

BOOL CFile::Write(const void* buffer, UINT count)
{
    if (!m_fp || !m_writable)
    {
        fail(EBADF);
        return FALSE;
    }
    if (count == 0)
        return TRUE;
    if (std::fwrite(buffer, 1, count, m_fp) != count)
    {
        fail(errno);
        return FALSE;
    }
    return TRUE;
}

void CFile::Flush()
{
    if (m_fp && std::fflush(m_fp) != 0)
        fail(errno);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    if (!m_fp)
        return 0;
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    if (fseeko(m_fp, off_t(offset), whence) != 0)
        fail(errno);
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const
{
    if (!m_fp)
        return 0;
    off_t pos = ftello(m_fp);
    return pos < 0 ? 0 : ULONGLONG(pos);
}

ULONGLONG CFile::GetLength() const
{
    if (!m_fp)
        return 0;
    // Buffered bytes count as written.
    std::fflush(m_fp);
    struct stat st
    {
    };
    if (fstat(fileno(m_fp), &st) != 0)
        return 0;
    return ULONGLONG(st.st_size);
}

BOOL CFile::SetLength(ULONGLONG length)
{
    if (!m_fp || !m_writable)
        return FALSE;
    // Buffered bytes must reach the file first, or they would be written after the cut and could
    // lengthen it again.
    std::fflush(m_fp);
    if (ftruncate(fileno(m_fp), off_t(length)) != 0)
    {
        fail(errno);
        return FALSE;
    }
    return TRUE;
}

CString CFile::GetFileName() const
{
    return CString(std::filesystem::path(m_strFilePath.str()).filename().string());
}

CString CFile::GetFileTitle() const
{
    return CString(std::filesystem::path(m_strFilePath.str()).stem().string());
}

BOOL CFile::Remove(LPCTSTR fileName, CFileException* error)
{
    if (fileName && std::remove(fileName) == 0)
        return TRUE;
    report(error, fileName ? errno : ENOENT, fileName);
    return FALSE;
}

BOOL CFile::Rename(LPCTSTR oldName, LPCTSTR newName, CFileException* error)
{
    if (oldName && newName && std::rename(oldName, newName) == 0)
        return TRUE;
    report(error, oldName && newName ? errno : ENOENT, oldName);
    return FALSE;
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    return openAs(fileName, openFlags, true, error);
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (!m_text)
        return CFile::Read(buffer, count);
    if (!m_fp || !buffer)
        return 0;
    auto* out = static_cast<char*>(buffer);
    UINT n = 0;
    while (n < count)
    {
        int c = std::getc(m_fp);
        if (c == EOF)
            break;
        if (c == '\r')
        {
            // A lone "\r" stays in the data: the byte after it is put back for the next round. The
            // result counts the converted bytes, so "a\r\nb" gives 3 for 4 bytes in the file.
            int next = std::getc(m_fp);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, m_fp);
        }
        out[n++] = char(c);
    }
    if (std::ferror(m_fp))
        fail(errno);
    return n;
}

BOOL CStdioFile::Write(const void* buffer, UINT count)
{
    if (!m_text)
        return CFile::Write(buffer, count);
    const auto* in = static_cast<const char*>(buffer);
    std::string out;
    out.reserve(count + count / 16);
    for (UINT i = 0; i < count; ++i)
    {
        // Each "\n" gets its "\r" without a look at the byte before, so "a\nb" goes out as 4 bytes
        // and callers pass bare "\n".
        if (in[i] == '\n')
            out += '\r';
        out += in[i];
    }
    return CFile::Write(out.data(), UINT(out.size()));
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    if (!m_fp)
        return FALSE;
    std::string& s = line.str();
    // Tells an empty line from the end of the file: "a\r\n\r\n" in text mode gives "a", then "",
    // then FALSE.
    bool any = false;
    int c;
    while ((c = std::getc(m_fp)) != EOF)
    {
        any = true;
        if (c == '\n')
            break;
        s += char(c);
    }
    if (std::ferror(m_fp))
        fail(errno);
    // Only a "\r" right before the "\n" goes; one that ends a last line without "\n" stays.
    if (m_text && !s.empty() && s.back() == '\r' && c == '\n')
        s.pop_back();
    return any;
}

LPTSTR CStdioFile::ReadString(LPTSTR buffer, UINT max)
{
    if (!m_fp || !buffer || max == 0)
        return nullptr;
    UINT n = 0;
    int c = EOF;
    // One place is kept for the zero, so max = 1 reads nothing and returns null.
    while (n + 1 < max && (c = std::getc(m_fp)) != EOF)
    {
        if (m_text && c == '\r')
        {
            int next = std::getc(m_fp);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, m_fp);
        }
        buffer[n++] = char(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    return n == 0 ? nullptr : buffer;
}

BOOL CStdioFile::WriteString(LPCTSTR text)
{
    if (!text)
        return TRUE;
    return Write(text, UINT(std::strlen(text)));
}

// umask(2) can read the mask only by changing it, and another thread would make its files with
// the changed one meanwhile; the kernel shows it in the status file (since Linux 4.7).
mode_t CurrentUmask()
{
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status)
    {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        // The value is octal: "0022" gives 18, the bits of 022.
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mode_t(mask);
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

namespace
{
int syncRetrying(int fd)
{
    int rc;
    while ((rc = fsync(fd)) != 0 && errno == EINTR)
    {
    }
    return rc;
}
} // namespace

AtomicFileWriter::AtomicFileWriter(std::string path, std::optional<mode_t> mode)
    : m_path(std::move(path)), m_mode(mode)
{
    const size_t slash = m_path.rfind('/');
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    // True for an empty path and for one that ends in a slash: neither names a file.
    if (nameAt == m_path.size())
    {
        m_error = EISDIR;
        return;
    }
    // Hidden, so that a file window shows no half file while it is written; a name near the
    // longest one the file system takes is cut (not inside a UTF-8 character) to leave room.
    size_t nameLength = std::min<size_t>(m_path.size() - nameAt, NAME_MAX - std::strlen("..XXXXXX"));
    // m_path[nameAt + nameLength] is the first byte left out. For a name that fits it is the
    // string's closing zero, so nothing is cut; otherwise the loop backs up while that byte
    // continues a character.
    while (nameLength > 0 && (m_path[nameAt + nameLength] & 0xC0) == 0x80)
        --nameLength;
    // For /tmp/a.txt this makes /tmp/.a.txt.XXXXXX; being in the same folder keeps the rename
    // within one file system.
    m_temp = m_path.substr(0, nameAt) + "." + m_path.substr(nameAt, nameLength) + ".XXXXXX";
    m_fd = mkostemp(m_temp.data(), O_CLOEXEC);
    if (m_fd < 0)
    {
        m_error = errno;
        m_temp.clear();
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

// May run more than once: closed descriptors and removed names are marked as gone. After a
// successful Commit both are, so the destructor deletes nothing.
void AtomicFileWriter::discard()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_temp.empty())
        unlink(m_temp.c_str());
    m_temp.clear();
}

std::string AtomicFileWriter::fail(int error)
{
    if (m_error == 0)
        m_error = error;
    discard();
    return std::strerror(m_error);
}

bool AtomicFileWriter::Write(const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (m_error == 0 && size > 0)
    {
        // write may take only part of the bytes; the loop goes on with the rest. A result of 0 is
        // treated as an error, or the loop might not end.
        const ssize_t n = ::write(m_fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            fail(n < 0 ? errno : EIO);
            break;
        }
        bytes += n;
        size -= size_t(n);
    }
    return m_error == 0;
}

std::string AtomicFileWriter::Commit()
{
    // A second Commit ends here with EBADF, since the first gave up the descriptor.
    if (m_error != 0 || m_fd < 0)
        return fail(m_error != 0 ? m_error : EBADF);
    // fchmod is not subject to the umask, so it is taken off by hand: 022 turns 0666 into 0644.
    // Without this the file would keep the 0600 that mkostemp gives.
    if (fchmod(m_fd, m_mode.value_or(0666 & ~CurrentUmask())) != 0)
        return fail(errno);
    if (m_modified)
    {
        // Set after the last write, which would change the time again; the access time becomes
        // now.
        const timespec times[2] = {{0, UTIME_NOW}, {*m_modified, 0}};
        if (futimens(m_fd, times) != 0)
            return fail(errno);
    }
    // The content must be on disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (syncRetrying(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    // Given up before close, so that fail does not close the number a second time when another
    // thread may already have it.
    m_fd = -1;
    if (close(fd) != 0)
        return fail(errno);
    if (std::rename(m_temp.c_str(), m_path.c_str()) != 0)
        return fail(errno);
    // From here the target is the new file. A failure below is still reported, but discard has
    // nothing to remove and the old content does not come back.
    m_temp.clear();
    // The rename lasts a crash only once the folder is synced; a file system that cannot sync
    // a folder (EINVAL) keeps it by other means.
    const size_t slash = m_path.rfind('/');
    // "a.txt" gives ".", "/a.txt" gives "/", and "/tmp/a.txt" gives "/tmp".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_path.substr(0, slash);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail(errno);
    const bool synced = syncRetrying(dir) == 0 || errno == EINVAL;
    const int error = errno;
    close(dir);
    return synced ? std::string() : fail(error);
}

std::string WriteFileAtomically(const std::string& path, std::string_view bytes, std::optional<mode_t> mode)
{
    AtomicFileWriter file(path, mode);
    file.Write(bytes);
    return file.Commit();
}
