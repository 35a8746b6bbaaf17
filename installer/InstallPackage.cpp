/*
 * Reads, checks and writes the payload that sits behind a program's own image: a header with the
 * entry table, one gzip member per entry, and a trailer of fixed size that gives the payload's
 * start and hash. Opening works backwards from the trailer, then checks hash, header and members,
 * and keeps the stream only when all of them pass. Writing lays down the same parts in the order
 * that reading expects. Entries and members belong together by position. Walks through the entries
 * share one cursor, so each must run to its null return or be reset.
 */
#include "installer/InstallPackage.h"

#include "installer/Gzip.h"
#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/File.h"
#include "platform/afx/WaitCursor.h"

#include <sodium.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <sstream>

const char* const kDamagedPackage = "Diese Installationsdatei ist beschädigt.";

namespace
{
constexpr char kEntryMark = 0x16;
constexpr char kTableEnd = 0x03;
constexpr char kCR = 0x0D;
const char kOpenMark[] = {0x04, 0x02, 0x04};
const char kCloseMark[] = {0x02, 0x04, 0x02};
constexpr size_t kMaxField = 999;
constexpr size_t kTrailerSize = 128;
const std::string kTrailerMagic = "INSTWIZPAYLOAD01";

// A text field up to its CR, in code page 1252 on disk.
bool readField(std::istream& in, CString& out)
{
    std::string raw;
    for (;;)
    {
        int c = in.get();
        if (c == EOF)
            return false;
        if (c == kCR)
            break;
        // A field may have 999 bytes before its CR; one more fails the read, so a damaged file
        // cannot make the text grow without end.
        if (raw.size() == kMaxField)
            return false;
        raw += char(c);
    }
    out = Cp1252ToUtf8(raw);
    return true;
}

// The CR is the only end mark of a field, so the text itself must not contain one.
void writeField(std::ostream& out, const CString& text)
{
    out << Utf8ToCp1252(text.str()) << kCR;
}

// A decimal integer; leading blanks are skipped as the stream extraction did.
bool readInt(std::istream& in, long& value)
{
    while (in.peek() == ' ')
        in.get();
    bool negative = false;
    if (in.peek() == '-')
    {
        negative = true;
        in.get();
    }
    int digits = 0;
    long v = 0;
    while (in.peek() >= '0' && in.peek() <= '9')
    {
        // Twelve digits fit a 64-bit long with room to spare, so the sum cannot overflow; a
        // thirteenth digit fails the read.
        if (++digits > 12)
            return false;
        v = v * 10 + (in.get() - '0');
    }
    value = negative ? -v : v;
    // A lone minus sign or no digit at all is a failure, although value has been set to 0.
    return digits > 0;
}

bool expect(std::istream& in, char c)
{
    // get returns 0 to 255 or EOF. The cast brings c into the same range, so bytes above 127
    // compare correctly and EOF matches nothing.
    return in.get() == (unsigned char)c;
}

bool expectMark(std::istream& in, const char (&mark)[3])
{
    char got[3];
    return bool(in.read(got, 3)) && std::memcmp(got, mark, 3) == 0;
}

bool readIntLine(std::istream& in, long& value)
{
    return readInt(in, value) && expect(in, kCR);
}

// Hashes the bytes from `from` up to but not including `to`, and leaves the stream behind them. A
// short read gives an empty string, which cannot equal a hash read from a trailer.
std::string sha256Hex(std::istream& in, std::uint64_t from, std::uint64_t to)
{
    crypto_hash_sha256_state hash;
    crypto_hash_sha256_init(&hash);
    in.clear();
    in.seekg(std::streamoff(from));
    std::vector<char> buffer(1 << 16);
    std::uint64_t left = to - from;
    while (left > 0 && in)
    {
        size_t n = size_t(std::min<std::uint64_t>(left, buffer.size()));
        if (!in.read(buffer.data(), std::streamsize(n)))
            return std::string();
        crypto_hash_sha256_update(&hash, reinterpret_cast<const unsigned char*>(buffer.data()), n);
        left -= n;
    }
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&hash, digest);
    // Two digits for each byte and a closing zero: 65 characters for the 32 bytes of a SHA-256
    // digest.
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}
} // namespace

bool IsSettingsFile(const CString& target)
{
    const CString tail = target.GetLength() < 3 ? target : target.Right(3);
    return tail.CompareNoCase("ini") == 0;
}

// 1 MiB for settings files, whose text is held in memory while installing, and 1 GiB for all
// others. Checking and installing must use the same limit, or a package could pass the one and
// fail the other.
std::uint64_t InflatedLimit(const CString& target)
{
    // Far beyond any settings file or program the package carries.
    return IsSettingsFile(target) ? std::uint64_t(1) << 20 : std::uint64_t(1) << 30;
}

bool ReadTimeStamp(std::istream& in, std::time_t& time)
{
    long part[6] = {};
    if (!readInt(in, part[0]))
        return false;
    for (int i = 1; i < 6; ++i)
    {
        if (!expect(in, ';') || !readInt(in, part[i]))
            return false;
    }
    // Year 0 stands for the present moment. The other five parts must still be there, since they
    // were read before this test.
    if (part[0] == 0)
    {
        time = std::time(nullptr);
        return true;
    }
    // The ranges are checked before the values are narrowed to int; second 60 allows for a leap
    // second. The day is not compared with the month's length: mktime carries 2024;2;31 over to 2
    // March.
    if (part[0] < 1900 || part[0] > 9999 || part[1] < 1 || part[1] > 12 || part[2] < 1 || part[2] > 31 ||
        part[3] < 0 || part[3] > 23 || part[4] < 0 || part[4] > 59 || part[5] < 0 || part[5] > 60)
        return false;
    std::tm tm{};
    tm.tm_year = int(part[0] - 1900);
    tm.tm_mon = int(part[1] - 1);
    tm.tm_mday = int(part[2]);
    tm.tm_hour = int(part[3]);
    tm.tm_min = int(part[4]);
    tm.tm_sec = int(part[5]);
    // Lets mktime find out whether summer time applies. The stamp is local time, so the same text
    // gives another moment in another time zone.
    tm.tm_isdst = -1;
    time = std::mktime(&tm);
    return time != std::time_t(-1);
}

// Writes local time without leading zeros, for example 2024;3;9;14;5;0, which ReadTimeStamp takes
// back. A negative time is replaced by the present one.
void WriteTimeStamp(std::ostream& out, std::time_t time)
{
    if (time < 0)
        time = std::time(nullptr);
    std::tm tm{};
    localtime_r(&time, &tm);
    out << tm.tm_year + 1900 << ';' << tm.tm_mon + 1 << ';' << tm.tm_mday << ';' << tm.tm_hour << ';' << tm.tm_min
        << ';' << tm.tm_sec;
}

// True means either an entry or the proper end of the table, so the caller must look at
// m_bEndOfTable before using the rest. Any byte other than the two marks, or the end of the
// stream, gives false.
bool ReadPackageEntry(std::istream& in, CPackageEntry& entry)
{
    int mark = in.get();
    if (mark != kEntryMark)
    {
        entry.m_bEndOfTable = true;
        return mark == kTableEnd;
    }
    entry.m_bEndOfTable = false;
    if (!readField(in, entry.m_strSource) || !readField(in, entry.m_strTarget) || !readField(in, entry.m_strService))
        return false;
    // Undoes the blank that WritePackageEntry puts in place of a missing service name; Install
    // takes an empty name to mean no service.
    entry.m_strService.TrimRight(' ');
    long flags = 0;
    if (!ReadTimeStamp(in, entry.m_time) || !expect(in, kCR) || !readIntLine(in, flags))
        return false;
    entry.m_nFlags = int(flags);
    entry.m_bExistedBefore = false;
    return true;
}

void WritePackageEntry(std::ostream& out, const CPackageEntry& entry)
{
    out << kEntryMark;
    writeField(out, entry.m_strSource.IsEmpty() ? CString("\\") : entry.m_strSource);
    writeField(out, entry.m_strTarget.IsEmpty() ? CString("\\") : entry.m_strTarget);
    writeField(out, entry.m_strService.IsEmpty() || entry.m_strService == "\\" ? CString(" ") : entry.m_strService);
    WriteTimeStamp(out, entry.m_time);
    out << kCR << entry.m_nFlags << kCR;
}

CInstallPackage::CInstallPackage() = default;
CInstallPackage::~CInstallPackage() = default;

bool CInstallPackage::ReadHeader(std::istream& in)
{
    m_entries.clear();
    m_cursorSet = false;
    if (!expectMark(in, kOpenMark) || !readIntLine(in, m_nFormat))
        return false;
    for (;;)
    {
        CPackageEntry entry;
        if (!ReadPackageEntry(in, entry))
            return false;
        if (entry.m_bEndOfTable)
            break;
        // Only the target's form is tested here, so "/" does for a folder that is not known yet.
        // One malformed target makes the whole header fail.
        if (TargetInFolder("/", entry.m_strTarget).IsEmpty())
            return false;
        m_entries.push_back(entry);
    }
    for (CString& header : m_strHeader)
    {
        if (!readField(in, header))
            return false;
    }
    // WriteHeader stores an empty field as a blank; this one is turned back into an empty string.
    if (m_strHeader[2] == " ")
        m_strHeader[2].Empty();
    return readIntLine(in, m_nCarried) && expectMark(in, kCloseMark);
}

// The parts and their order must match ReadHeader step by step. The format number written is 1002,
// whatever number was read.
void CInstallPackage::WriteHeader(std::ostream& out) const
{
    out.write(kOpenMark, 3);
    out << 1002 << kCR;
    for (const CPackageEntry& entry : m_entries)
        WritePackageEntry(out, entry);
    out << kTableEnd;
    for (const CString& header : m_strHeader)
        writeField(out, header.IsEmpty() ? CString(" ") : header);
    out << m_nCarried << kCR;
    out.write(kCloseMark, 3);
}

bool CInstallPackage::WriteUninstallList(const CString& path) const
{
    std::ofstream out(path.str(), std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    WriteHeader(out);
    // Buffered bytes may reach the disk only on closing, so the stream is tested afterwards to
    // catch a full disk as well.
    out.close();
    return bool(out);
}

// With two entries, successive calls give the first, the second, null, and then the first again.
// The null return clears the cursor, which is why loops can follow each other without a reset.
CPackageEntry* CInstallPackage::NextEntry()
{
    if (!m_cursorSet)
    {
        m_cursor = m_entries.begin();
        m_cursorSet = true;
    }
    else if (m_cursor != m_entries.end())
        ++m_cursor;
    if (m_cursor == m_entries.end())
    {
        m_cursorSet = false;
        return nullptr;
    }
    return &*m_cursor;
}

bool CInstallPackage::HasFinishPageProgram()
{
    // Ends any walk in progress, so this must not be called from inside a NextEntry loop.
    resetCursor();
    for (const CPackageEntry& entry : m_entries)
    {
        if (entry.HasFlag(PE_RUN_IF_CHECKED))
            return true;
    }
    return false;
}

// An empty name opens the running program itself. What an earlier call had opened is dropped
// first, so after a failure there is no stream and Install returns false.
bool CInstallPackage::Open(const CString& programFile)
{
    CWaitCursor wait;
    m_stream.reset();
    m_members.clear();
    m_entries.clear();
    m_cursorSet = false;
    const std::string path = programFile.IsEmpty() ? std::string("/proc/self/exe") : programFile.str();
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in)
        return false;
    in->seekg(0, std::ios::end);
    const std::uint64_t fileSize = std::uint64_t(in->tellg());
    if (fileSize < kTrailerSize)
        return false;
    std::string trailer(kTrailerSize, '\0');
    in->seekg(std::streamoff(fileSize - kTrailerSize));
    if (!in->read(trailer.data(), std::streamsize(kTrailerSize)) || trailer.compare(0, 16, kTrailerMagic) != 0)
        return false;
    // Behind the 16 characters of the mark come the offset, a CR and the hash in hex. The blanks
    // that fill up the trailer end the reading of the hash.
    std::istringstream t(trailer.substr(16));
    long offset = 0;
    std::string hex;
    if (!readIntLine(t, offset) || !(t >> hex) || offset < 0 || std::uint64_t(offset) >= fileSize - kTrailerSize)
        return false;
    const std::uint64_t payloadEnd = fileSize - kTrailerSize;
    // Covers everything from the offset to the trailer, and is compared before any of the header
    // is interpreted.
    if (sha256Hex(*in, std::uint64_t(offset), payloadEnd) != hex)
        return false;
    // Hashing left the stream at the payload's end, so it goes back to the start for the header.
    in->clear();
    in->seekg(offset);
    if (!ReadHeader(*in))
    {
        m_entries.clear();
        return false;
    }
    // The header ends with its closing mark, so the stream now stands at the size line of the
    // first member.
    m_dataStart = std::uint64_t(in->tellg());
    if (!checkMembers(*in, payloadEnd))
    {
        m_entries.clear();
        m_members.clear();
        return false;
    }
    m_stream = std::move(in);
    return true;
}

// Every member lies inside the payload and inflates; the table ends exactly at the payload's end.
bool CInstallPackage::checkMembers(std::istream& in, std::uint64_t end)
{
    in.clear();
    in.seekg(std::streamoff(m_dataStart));
    std::vector<char> buffer(1 << 16);
    for (const CPackageEntry& entry : m_entries)
    {
        long size = 0;
        if (!readIntLine(in, size) || size < 0)
            return false;
        Member member{std::uint64_t(in.tellg()), std::uint64_t(size)};
        // Checked before inflating, so that no member reaches into the trailer. Both numbers are
        // far too small for the sum to wrap, as readInt takes at most twelve digits.
        if (member.offset + member.size > end)
            return false;
        // Nothing is kept: only whether it inflates counts here.
        if (GunzipMember(in, member.size, InflatedLimit(entry.m_strTarget),
                         [](const char*, size_t) { return true; }) != GunzipResult::Inflated)
            return false;
        m_members.push_back(member);
    }
    // A member that inflates has been read to its last byte, so the stream then stands at the next
    // size line. Bytes left over after the last member make the check fail.
    return std::uint64_t(in.tellg()) == end;
}

bool CInstallPackage::WritePackage(const std::string& programFile, const CInstallPackage& header,
                                   const std::vector<std::string>& contents, const std::string& output,
                                   std::string& error)
{
    // contents[i] is the file of entry i; the count is the only part of that match which can be
    // tested here.
    if (contents.size() != header.m_entries.size())
    {
        error = "entries and contents differ in number";
        return false;
    }
    std::ifstream program(programFile, std::ios::binary);
    if (!program)
    {
        error = "cannot read " + programFile;
        return false;
    }
    std::ostringstream payload(std::ios::binary);
    header.WriteHeader(payload);
    for (const std::string& content : contents)
    {
        const std::string member = GzipMember(content);
        if (member.empty())
        {
            error = "not enough memory to compress the files";
            return false;
        }
        payload << member.size() << kCR << member;
    }
    const std::string bytes = payload.str();
    std::string image((std::istreambuf_iterator<char>(program)), std::istreambuf_iterator<char>());

    std::istringstream hashIn(bytes, std::ios::binary);
    // The payload follows the image directly, so the image's size is the payload's offset. For
    // 500000 bytes the trailer begins INSTWIZPAYLOAD01500000; the mark's fixed length separates it
    // from the number.
    std::string trailer = kTrailerMagic + std::to_string(image.size()) + kCR + sha256Hex(hashIn, 0, bytes.size());
    // Mark, number, CR and 64 hex digits stay below 128 characters, so this pads and cuts nothing
    // off. Open depends on the exact size, as it finds the trailer by counting from the file's
    // end.
    trailer.resize(kTrailerSize, ' ');

    // The program that comes out is an installer, which its user runs.
    AtomicFileWriter out(output, 0755);
    out.Write(image);
    out.Write(bytes);
    out.Write(trailer);
    const std::string failure = out.Commit();
    if (!failure.empty())
    {
        error = "cannot write " + output + ": " + failure;
        return false;
    }
    return true;
}

// Existing folders are fine and errors are not reported. Install notices a missing folder when its
// access test or the writing of the list fails.
void CreateFolderPath(const CString& folder)
{
    std::error_code ec;
    std::filesystem::create_directories(folder.str(), ec);
}

CString FolderOfPath(const CString& path)
{
    int slash = path.ReverseFind('/');
    // Covers both a path without a slash and one directly below the root: "/a" gives "/", while
    // "/opt/a" gives "/opt".
    return slash <= 0 ? CString("/") : path.Left(slash);
}

// Joins a target to a folder: "\data\a.txt" in "/opt/App/" gives "/opt/App/data/a.txt". An empty
// result means the target was refused, so callers must test for it. Only the text is examined, not
// the disk.
CString TargetInFolder(const CString& folder, const CString& target)
{
    const std::string t = target.str();
    if (t.empty() || t[0] != '\\')
        return CString();
    std::string result = folder.str();
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    size_t start = 1;
    for (;;)
    {
        size_t sep = t.find_first_of("\\/", start);
        std::string part = t.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        // Empty parts refuse doubled and trailing separators, and the dot names would lead out of
        // the folder or hide the real path. A zero byte would end the path early in system calls.
        if (part.empty() || part == "." || part == ".." || part.find('\0') != std::string::npos)
            return CString();
        // Under the root folder no further slash is added, so the path does not begin with two.
        result += (result == "/" ? "" : "/") + part;
        if (sep == std::string::npos)
            break;
        start = sep + 1;
    }
    return result;
}
