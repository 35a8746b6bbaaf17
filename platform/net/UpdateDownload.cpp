/*
 * Fetches a signed list of a product's files and replaces the local ones that are out of date.
 * LoadListing is the gate: it collects the raw list, checks its signature and version, and only
 * then fills the rows that the later steps work from. DownloadFile streams one file through
 * FilterData into a private scratch file while hashing it, compares the digest with the row, and
 * renames a finished copy over the target. Listed names are relative, so the current folder must
 * be the install folder before files are compared, written or started; UpdateAllFiles sees to
 * that.
 */
#include "platform/net/UpdateDownload.h"

#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/TableText.h"
#include "platform/net/OnlineSettings.h"
#include "platform/winbase/Shortcut.h"
#include "platform/winbase/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>

namespace
{
void complain(const std::string& text)
{
    std::cerr << "Update: " << text << std::endl;
}

// Accepts exactly size * 2 digits, so a 32-byte key needs 64 characters. Shorter, longer or
// non-hexadecimal text fails instead of filling only part of the buffer.
bool fromHex(const std::string& hex, unsigned char* out, size_t size)
{
    size_t used = 0;
    return hex.size() == size * 2 &&
           sodium_hex2bin(out, size, hex.data(), hex.size(), nullptr, &used, nullptr) == 0 && used == size;
}

std::string trimmed(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    // The last search cannot miss, since a character that is not white space was already found.
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Cell 1 and 2 read like CVal::GetULong: dots are dropped, reading stops at the first non-digit.
long long listedNumber(const std::string& text)
{
    long long value = 0;
    for (char c : text)
    {
        if (c == '.')
            continue;
        // The bound stops reading before value * 10 + 9 could overflow. "1.024 KB" gives 1024; a
        // leading minus sign stops at once and gives 0, so the result is never negative.
        if (c < '0' || c > '9' || value > (LLONG_MAX - 9) / 10)
            break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The numbers of a version ("1, 0, 3, 2" or "1.0.3.2"); empty when it is none.
std::vector<long> versionNumbers(const std::string& text)
{
    std::vector<long> numbers;
    std::string digits;
    // The added dot flushes the last number through the same branch as the others. An empty part,
    // a foreign character or a tenth digit in a row makes the whole text no version; nine digits
    // at most also keep stol within a 32-bit long.
    for (char c : VersionForDisplay(text.c_str()).str() + ".")
    {
        if (c >= '0' && c <= '9' && digits.size() < 9)
            digits += c;
        else if (c == '.' && !digits.empty())
        {
            numbers.push_back(std::stol(digits));
            digits.clear();
        }
        else
            return {};
    }
    return numbers;
}

// The answer to the signature request: the listing's version on the first line, the hexadecimal
// signature on the second.
bool splitSignatureAnswer(const std::string& answer, std::string& version, std::string& signature)
{
    // Everything after the first line break counts as the signature. Further text behind it stays
    // in and later fails the exact length check of fromHex.
    size_t line = answer.find('\n');
    if (line == std::string::npos)
        return false;
    version = trimmed(answer.substr(0, line));
    signature = trimmed(answer.substr(line + 1));
    return !version.empty() && !signature.empty();
}

// A fresh file in the private temporary folder for one download.
int scratchFile(std::string& path)
{
    std::string dir = PrivateTempDir();
    if (dir.empty())
        return -1;
    std::random_device rd;
    path = dir + "/update-" + std::to_string(rd()) + std::to_string(rd()) + ".part";
    return CreatePrivateFile(path, true);
}

// Opens (and makes) the folders of a relative name one by one without following any link;
// returns the folder's descriptor and the last component in `base`.
int openParentNoFollow(const std::string& name, std::string& base)
{
    // The walk starts at the current folder and holds one descriptor at a time. For "./a/b.txt"
    // the "." is skipped, "a" is made if needed and opened, and base becomes "b.txt". The caller
    // must close the returned descriptor.
    int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    while (dir >= 0)
    {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos)
        {
            base = name.substr(start);
            return dir;
        }
        std::string part = name.substr(start, slash - start);
        start = slash + 1;
        if (part == ".")
            continue;
        // EEXIST also covers a plain file or a link of that name. The openat below refuses both,
        // which leaves dir at -1 and ends the loop.
        if (mkdirat(dir, part.c_str(), 0755) != 0 && errno != EEXIST)
        {
            close(dir);
            return -1;
        }
        int next = openat(dir, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        close(dir);
        dir = next;
    }
    return -1;
}

// A text field of a request: the text and the field end.
void writeField(std::ostream& os, const std::string& text)
{
    os << text << '\x03';
}

bool copyAll(int from, int to)
{
    // The source is read from its start whatever its offset was. Short writes are continued, and
    // only a read that ends with 0 counts as a complete copy.
    if (lseek(from, 0, SEEK_SET) != 0)
        return false;
    char buffer[65536];
    ssize_t n;
    while ((n = read(from, buffer, sizeof buffer)) > 0)
    {
        for (ssize_t done = 0; done < n;)
        {
            ssize_t w = write(to, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
    return n == 0;
}
} // namespace

std::vector<CUpdateDownload::ListedFile> CUpdateDownload::ReadListing(const std::string& raw)
{
    // The listing is a table in its text form; the table reader is bounded and keeps what it
    // read of a short or broken text.
    TableText table;
    std::istringstream in(raw);
    table.Read(in);
    std::vector<ListedFile> files;
    for (const TableText::Row& row : table.rows)
    {
        // A row without its checksum cannot be verified, so it is not offered.
        if (row.cells.size() < 4)
            continue;
        ListedFile file;
        file.name = Cp1252ToUtf8(row.cells[0]);
        file.time = listedNumber(row.cells[1]);
        file.size = listedNumber(row.cells[2]);
        file.sha256 = trimmed(row.cells[3]);
        // IsVerified compares this text with the output of sodium_bin2hex, which is in lower case,
        // so digits listed in upper case would never match without this step.
        std::transform(file.sha256.begin(), file.sha256.end(), file.sha256.begin(),
                       [](unsigned char c) { return char(tolower(c)); });
        files.push_back(file);
    }
    return files;
}

CUpdateDownload::CUpdateDownload()
{
    UpdateHost() = OnlineSettings().serviceHost;
}

CUpdateDownload::~CUpdateDownload()
{
    // DownloadFile puts m_outFd back to -1 once it has closed the file, so this applies only when
    // a download was left midway. The scratch file then goes too.
    if (m_outFd >= 0)
    {
        close(m_outFd);
        unlink(m_strScratch.c_str());
    }
}

// Takes the body bytes in one of two modes. While LoadListing collects, they are appended
// unchanged, because the signature covers the exact bytes; during DownloadFile they go to the
// scratch file and into the hash. With neither active nothing is taken and the result is false.
bool CUpdateDownload::FilterData(const char* data, size_t length)
{
    if (m_collectListing)
    {
        m_rawListing.append(data, length);
        return false;
    }
    if (m_outFd < 0)
        return false;
    // Continues after short writes. A failed write is only remembered here; DownloadFile looks at
    // the flag once the transfer is over and rejects the file.
    for (size_t done = 0; done < length && !m_writeFailed;)
    {
        ssize_t n = write(m_outFd, data + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_writeFailed = true;
        else
            done += size_t(n);
    }
    crypto_hash_sha256_update(&m_hash, reinterpret_cast<const unsigned char*>(data), length);
    received += (long long)length;
    // The progress position is an int, so files beyond INT_MAX bytes stay at the maximum instead
    // of wrapping.
    SetProgressPos(int(std::min<long long>(received, INT_MAX)));
    return true;
}

// These do nothing here, so a download also runs without a display; a derived class overrides them
// to show progress.
void CUpdateDownload::ShowStatus(std::string) {}
void CUpdateDownload::SetProgressRange(int, int) {}
void CUpdateDownload::SetProgressPos(int) {}

std::string CUpdateDownload::SignedListing(const std::string& product, const std::string& version,
                                           const std::string& listing)
{
    // Signing and checking must build the same bytes, so any change to the order, the labels or
    // the line breaks invalidates existing signatures.
    return "korvane-update-listing\nproduct=" + product + "\nversion=" + version + "\n" + listing;
}

bool CUpdateDownload::IsOlderVersion(const std::string& listed, const std::string& installed)
{
    std::vector<long> a = versionNumbers(listed), b = versionNumbers(installed);
    if (a.empty())
        return true;
    // The shorter version is filled up with zeros, so 1.0 and 1.0.0 are equal and neither is
    // older. Comparing numbers puts 1.0.9 before 1.0.10, which a text comparison would not. An
    // unreadable installed version becomes all zeros, and no listed version is older than that.
    a.resize(std::max(a.size(), b.size()));
    b.resize(a.size());
    return a < b;
}

bool CUpdateDownload::IsSafeListedName(const std::string& name)
{
    // Three characters are the least that leaves something after "./".
    if (name.size() < 3 || name.compare(0, 2, "./") != 0 || name.find('\\') != std::string::npos)
        return false;
    // Control bytes and option-like parts have no place in a file name we write or start.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            return false;
    size_t start = 2;
    while (true)
    {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty part catches "./a//b" as well as a name that ends in a slash, such as "./a/".
        // ".." would lead out of the program folder.
        if (part.empty() || part == "." || part == ".." || part[0] == '-')
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

bool CUpdateDownload::LoadListing(std::vector<ListedFile>& files)
{
    // Both lists are emptied first, so after a failure neither the caller nor IsVerified can go on
    // working with rows of an earlier listing.
    files.clear();
    m_files.clear();
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure.
    if (sodium_init() < 0)
        return false;
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    if (!fromHex(trimmed(OnlineSettings().updatePublicKey), key, sizeof key))
    {
        complain("no valid public key is set up, so nothing is fetched");
        return false;
    }

    Reset(kListing);
    writeField(requestBody, product.str());
    m_rawListing.clear();
    m_collectListing = true;
    Send();
    m_collectListing = false;
    std::string raw;
    raw.swap(m_rawListing);
    // Read before the signature request below, which reports through the same member.
    bool listingArrived = lastResult == HTTP_DONE;

    Reset(kSignature);
    writeField(requestBody, product.str());
    std::string version, signatureText;
    bool answered = splitSignatureAnswer(Send(), version, signatureText);
    unsigned char signature[crypto_sign_BYTES];
    // The signature covers the product and the version besides the listing: a listing signed
    // for another product, or an older one played back, does not pass.
    std::string signedText = SignedListing(product.str(), version, raw);
    // The order matters: fromHex fills signature, and the verification reads it only when that
    // succeeded.
    if (!listingArrived || !answered || raw.empty() || !fromHex(signatureText, signature, sizeof signature) ||
        crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(signedText.data()),
                                    signedText.size(), key) != 0)
    {
        complain("the listing of " + product.str() +
                 " is missing or not signed by our key; nothing is fetched");
        return false;
    }
    // An equal version passes, so files missing from the installed version can be fetched again.
    if (IsOlderVersion(version, installedVersion.str()))
    {
        complain("the listing of " + product.str() + " is for version " + version + ", older than the installed " +
                 installedVersion.str() + "; nothing is fetched");
        return false;
    }

    files = ReadListing(raw);
    // Rows get here only after the signature and version checks; IsVerified relies on that.
    m_files = files;
    return true;
}

// Compares times only and reads no content. lstat does not follow a link, so a link in place of
// the file counts as out of date. A local file as new as the listed time or newer is left alone.
bool CUpdateDownload::isCurrent(const ListedFile& file) const
{
    struct stat st;
    return lstat(file.name, &st) == 0 && S_ISREG(st.st_mode) && (long long)st.st_mtime >= file.time;
}

// Needs a row of the same name from the last accepted listing. The name is opened relative to the
// current folder, and a read error, which leaves n at -1, gives false even if the digest were to
// match.
bool CUpdateDownload::IsVerified(const CString& fileName) const
{
    auto row =
        std::find_if(m_files.begin(), m_files.end(), [&](const ListedFile& f) { return f.name == fileName; });
    if (row == m_files.end() || !IsSafeListedName(fileName.str()))
        return false;
    int fd = open(fileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    unsigned char buffer[65536];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        crypto_hash_sha256_update(&state, buffer, size_t(n));
    close(fd);
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return n == 0 && row->sha256 == hex;
}

bool CUpdateDownload::DownloadFile(const ListedFile& file, mode_t newMode)
{
    const std::string name = file.name.str();
    if (!IsSafeListedName(name))
    {
        complain("refused the listed name " + name);
        return false;
    }
    unsigned char expected[crypto_hash_sha256_BYTES];
    if (!fromHex(file.sha256, expected, sizeof expected))
    {
        complain(name + " has no checksum in the listing; the old file stays");
        return false;
    }
    m_outFd = scratchFile(m_strScratch);
    if (m_outFd < 0)
    {
        complain("no private temporary folder for " + name);
        return false;
    }
    // FilterData works on these two members, so both must be fresh before the request starts.
    m_writeFailed = false;
    crypto_hash_sha256_init(&m_hash);

    Reset(kFile);
    writeField(requestBody, product.str());
    writeField(requestBody, name);
    received = 0;
    SetProgressRange(0, int(std::min<long long>(file.size, INT_MAX)));
    SetProgressPos(0);
    streamed = true;
    // The signed listing says how large the file is: nothing beyond that is taken in.
    bodyLimit = uint64_t(std::max(0LL, file.size));
    Send();
    streamed = false;
    bodyLimit.reset();
    bool arrived = lastResult == HTTP_DONE;
    received = 0;
    SetProgressPos(0);

    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&m_hash, digest);
    // close stands first so that it runs even after a failed write; it can itself report a write
    // error that was held back until then.
    m_writeFailed = close(m_outFd) != 0 || m_writeFailed;
    m_outFd = -1;
    // Opened before the name is removed: the descriptor keeps the data readable, and no later exit
    // has a scratch file to clean up.
    int scratch = open(m_strScratch.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    unlink(m_strScratch.c_str());
    if (scratch < 0 || !arrived || m_writeFailed || sodium_memcmp(digest, expected, sizeof digest) != 0)
    {
        if (scratch >= 0)
            close(scratch);
        complain(name + " did not arrive as listed; the old file stays");
        return false;
    }

    // Into place: a fresh name beside the target, then one rename over it.
    std::string base;
    int dir = openParentNoFollow(name, base);
    bool ok = false;
    if (dir >= 0)
    {
        struct stat old;
        // An existing regular file keeps its permission bits, so an executable stays executable.
        // Anything else, or no file at all, gets newMode.
        mode_t mode = fstatat(dir, base.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)
                          ? (old.st_mode & 07777)
                          : newMode;
        std::random_device rd;
        std::string temp = "." + base + "." + std::to_string(rd()) + ".new";
        // Being in the target's folder keeps the rename within one file system, where it replaces
        // the old file in a single step. Until fchmod the copy is open to its owner only.
        int out = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out >= 0)
        {
            // The listed time becomes the modification time, so isCurrent finds the file up to
            // date on the next run.
            timespec times[2] = {{time_t(file.time), 0}, {time_t(file.time), 0}};
            ok = copyAll(scratch, out) && fchmod(out, mode) == 0 && futimens(out, times) == 0 &&
                 fsync(out) == 0;
            // The file is closed whether or not the steps before worked. The rename comes last,
            // after fsync, so the target name never points to content that is only partly written.
            ok = close(out) == 0 && ok;
            ok = ok && renameat(dir, temp.c_str(), dir, base.c_str()) == 0;
            if (!ok)
                unlinkat(dir, temp.c_str(), 0);
        }
        close(dir);
    }
    close(scratch);
    if (!ok)
        complain(name + " could not be written; the old file stays");
    return ok;
}

void CUpdateDownload::Run(const CString& productName, const CString& fileName)
{
    product = productName;
    std::vector<ListedFile> files;
    if (!LoadListing(files))
        return;
    auto row = std::find_if(files.begin(), files.end(),
                            [&](const ListedFile& f) { return f.name == fileName; });
    if (row == files.end() || isCurrent(*row))
        return;
    // A program fetched alone (the updater) must be startable.
    DownloadFile(*row, 0755);
}

bool CUpdateDownload::MakeDirs(const CString& path)
{
    std::string p = path.str();
    std::replace(p.begin(), p.end(), '\\', '/');
    // A path without any dot is taken as a folder and gets a closing slash: "a\b" makes "a" and
    // "a/b", while "a/b.txt" makes only "a". A path without a slash creates nothing and gives
    // false.
    if (!p.empty() && p.back() != '/' && p.find('.') == std::string::npos)
        p += '/';
    bool last = false;
    for (size_t slash = p.find('/'); slash != std::string::npos; slash = p.find('/', slash + 1))
    {
        std::string folder = p.substr(0, slash + 1);
        // Only the last folder decides the result, since it cannot exist when one above it is
        // missing.
        last = mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
    }
    return last;
}

bool CUpdateDownload::UpdateAllFiles()
{
    ShowStatus("Lese Verzeichnisstruktur, bitte warten!");
    std::vector<ListedFile> files;
    // The result is not needed here: a failure leaves files empty, so the loop has nothing to do.
    // IsVerified then knows no rows either, and DownloadChangedFiles does not start the program.
    LoadListing(files);
    // The install folder is a folder even when a "." is in its path.
    MakeDirs(installFolder + "/");
    if (chdir(installFolder.GetString()) != 0)
        return false;
    const int n = int(files.size());
    for (int i = 0; i < n; ++i)
    {
        const ListedFile& file = files[size_t(i)];
        CString text;
        text.Format("Prüfe Datei %d/%d: %s", i + 1, n, file.name);
        ShowStatus(text.str());
        if (isCurrent(file))
            continue;
        text.Format("Download der Datei %d/%d: %s", i + 1, n, file.name);
        ShowStatus(text.str());
        bool isProgram = !startProgram.str().empty() && file.name.str() == startProgram.str();
        // Shortcuts are renewed only after the program itself was replaced. Mid(1) drops the
        // leading dot, so "/opt/x" and "./prog" give "/opt/x/prog".
        if (DownloadFile(file, isProgram ? 0755 : 0644) && isProgram)
        {
            CString path = installFolder + file.name.Mid(1);
            CreateShortcuts(product, path, 0);
            CreateShortcuts(product, path, 2);
        }
        // Ends the remaining downloads; files already in place stay, and the result is still true.
        if (lastResult == HTTP_CANCELLED)
            break;
    }
    return true;
}

void CUpdateDownload::DownloadChangedFiles()
{
    if (!UpdateAllFiles())
        std::exit(0);
    if (!startProgram.str().empty())
    {
        ShowStatus("Starte " + product.str() + ".");
        // Started by its full path and without a shell, and only when it is the listed file.
        char full[PATH_MAX];
        std::string program = startProgram.str();
        if (IsVerified(program.c_str()) && realpath(program.c_str(), full))
        {
            char* argv[] = {program.data(), nullptr};
            // execv returns only when it fails, so the message below covers a failed start as well
            // as a failed check.
            execv(full, argv);
        }
        complain("could not start " + program);
    }
    std::exit(0);
}

void CUpdateDownload::CreateShortcuts(const CString& productName, const CString& path, int folder)
{
    std::string work = path.str();
    size_t cut = work.rfind('/');
    work = cut == std::string::npos ? std::string() : work.substr(0, cut);

    CShortcut link;
    if (link.IsLinkExisting(productName, folder))
    {
        CString target, arguments, description;
        if (link.ResolveShortCut(productName, folder, nullptr, target, arguments, description) == 0)
        {
            std::string t = target.str();
            size_t slash = t.rfind('/');
            // A shortcut that already points into this folder is left as it is. For any other
            // target its arguments are carried over to the new link.
            if ((slash == std::string::npos ? std::string() : t.substr(0, slash)) == work)
                return;
            if (!arguments.IsEmpty())
                link.SetCmdArguments(arguments);
        }
    }
    link.CreateShortCut(path, productName, work.c_str(), folder, "", "", 0);
}
