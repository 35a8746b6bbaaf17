/*
 * Tests the buffered file classes, the static rename and remove calls, and the atomic writer
 * against real files in a temporary folder. The fixture gives each test its own folder and reads
 * and writes bytes there through the standard streams, so results are checked without the code
 * under test. Failures show in an exception object's cause, in the file's last cause or in an
 * error text, where empty means success. The atomic writer collects data in a temporary file and
 * replaces the target on commit, so its tests also list the folder to find leftovers.
 */
#include "platform/afxbase/File.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace
{
class FileTest : public ::testing::Test
{
  protected:
    void SetUp() override { dir = kvtest::uniqueTempDir("kvfile"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Binary mode keeps CR and LF as stored. A missing file gives an empty string, so absence
    // needs its own check.
    std::string bytes(const char* name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void put(const char* name, const std::string& content) const
    {
        std::ofstream(path(name), std::ios::binary) << content;
    }
    std::filesystem::path dir;
};
} // namespace

TEST_F(FileTest, OpenModesCreateTruncateKeepOrRequireTheFile)
{
    // contentAfter tells truncating from keeping: modeCreate alone empties the old "alt", while
    // modeNoTruncate leaves it.
    struct Case
    {
        const char* name;
        bool exists;
        UINT flags;
        bool opens;
        const char* contentAfter; // null: file absent
        int cause;
    } cases[] = {
        {"read missing", false, CFile::modeRead, false, nullptr, CFileException::fileNotFound},
        {"write missing", false, CFile::modeWrite, false, nullptr, CFileException::fileNotFound},
        {"create missing", false, CFile::modeCreate | CFile::modeWrite, true, "", CFileException::none},
        {"create truncates", true, CFile::modeCreate | CFile::modeWrite, true, "", CFileException::none},
        {"no truncate keeps", true, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite, true, "alt",
         CFileException::none},
        {"read keeps", true, CFile::modeRead | CFile::shareDenyNone, true, "alt", CFileException::none},
    };
    for (const auto& c : cases)
    {
        std::filesystem::remove(path("f.txt"));
        if (c.exists)
            put("f.txt", "alt");
        CFile f;
        CFileException e;
        EXPECT_EQ(f.Open(path("f.txt").c_str(), c.flags, &e), c.opens) << c.name;
        EXPECT_EQ(e.m_cause, c.cause) << c.name;
        // Also runs after a failed Open, and must come before the content is read back.
        f.Close();
        if (c.contentAfter)
            EXPECT_EQ(bytes("f.txt"), c.contentAfter) << c.name;
        else
            EXPECT_FALSE(std::filesystem::exists(path("f.txt"))) << c.name;
    }
    CFileException e;
    CFile f;
    EXPECT_FALSE(f.Open(dir.c_str(), CFile::modeRead, &e)) << "a folder is no file";
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(f.Open("", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    // modeCreate makes the file but not its missing parent folder; the message must still name the
    // file.
    EXPECT_FALSE(f.Open(path("fehlt/x.txt").c_str(), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_NE(e.GetErrorMessage().Find("x.txt"), -1) << e.GetErrorMessage().GetString();
}

TEST_F(FileTest, BinaryReadWriteSeekAndLength)
{
    CFile f;
    ASSERT_TRUE(f.Open(path("b.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_TRUE(f.Write("ab\ncd\r\n", 7));
    EXPECT_EQ(f.GetLength(), 7u) << "bytes waiting in the buffer count";
    // Of the bytes a, b, LF, c, d, CR, LF, three before the end is offset 4, the d. The seek also
    // stands between writing and reading on the same file.
    EXPECT_EQ(f.Seek(-3, CFile::end), 4u);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 3u);
    EXPECT_STREQ(buf, "d\r\n");
    EXPECT_EQ(f.Read(buf, 8), 0u) << "end of file";
    f.SeekToBegin();
    EXPECT_EQ(f.GetPosition(), 0u);
    EXPECT_TRUE(f.SetLength(2));
    EXPECT_EQ(f.GetLength(), 2u);
    EXPECT_EQ(f.GetFileName(), "b.bin");
    EXPECT_EQ(f.GetFileTitle(), "b");
    EXPECT_EQ(f.GetLastCause(), CFileException::none);
    f.Close();
    EXPECT_EQ(bytes("b.bin"), "ab");

    // The same object opens again after Close. The refused write has no exception object to fill,
    // so its reason is read from GetLastCause.
    ASSERT_TRUE(f.Open(path("b.bin").c_str(), CFile::modeRead));
    EXPECT_FALSE(f.Write("x", 1)) << "opened for reading only";
    EXPECT_EQ(f.GetLastCause(), CFileException::invalidFile);
}

TEST_F(FileTest, TextModeWritesCrLfAndReadsLinesOfEitherEnding)
{
    CStdioFile out;
    ASSERT_TRUE(out.Open(path("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    EXPECT_TRUE(out.WriteString("Müller;Köln\n"));
    EXPECT_TRUE(out.WriteString("zweite\n"));
    out.Close();
    EXPECT_EQ(bytes("t.txt"), "Müller;Köln\r\nzweite\r\n");

    // Lines end in CRLF, a bare LF, a lone CR inside a line, and the last one without an end.
    put("in.txt", "eins\r\nzwei\ndrei\rvier\r\n\r\nletzte");
    // Both modes split at LF only. Text mode drops the CR before it, binary mode keeps it, and the
    // lone CR in drei\rvier ends no line in either.
    struct Case
    {
        UINT type;
        std::vector<std::string> lines;
    } cases[] = {
        {CFile::typeText, {"eins", "zwei", "drei\rvier", "", "letzte"}},
        {CFile::typeBinary, {"eins\r", "zwei", "drei\rvier\r", "\r", "letzte"}},
    };
    for (const auto& c : cases)
    {
        CStdioFile in;
        ASSERT_TRUE(in.Open(path("in.txt").c_str(), CFile::modeRead | c.type));
        std::vector<std::string> lines;
        CString line;
        while (in.ReadString(line))
            lines.push_back(line.str());
        EXPECT_EQ(lines, c.lines) << (c.type == CFile::typeText ? "text" : "binary");
        EXPECT_FALSE(in.ReadString(line));
        EXPECT_TRUE(line.IsEmpty());
    }

    CStdioFile in;
    ASSERT_TRUE(in.Open(path("in.txt").c_str(), CFile::modeRead));
    char buf[16];
    ASSERT_NE(in.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "eins\n") << "the line end is kept, CRLF read as LF";
    // Size 3 leaves room for two characters and the closing null.
    ASSERT_NE(in.ReadString(buf, 3), nullptr);
    EXPECT_STREQ(buf, "zw") << "a short buffer takes what fits";
    char all[64] = {};
    in.SeekToBegin();
    // The file has 30 bytes; its three CRLF pairs shrink to LF, which gives 27.
    EXPECT_EQ(in.Read(all, sizeof all), 27u);
    EXPECT_STREQ(all, "eins\nzwei\ndrei\rvier\n\nletzte");
}

TEST_F(FileTest, RemoveAndRenameReportFailures)
{
    put("a.txt", "x");
    EXPECT_TRUE(CFile::Rename(path("a.txt").c_str(), path("b.txt").c_str()));
    EXPECT_TRUE(CFile::Remove(path("b.txt").c_str()));
    CFileException e;
    EXPECT_FALSE(CFile::Remove(path("b.txt").c_str(), &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.GetErrorMessage(), "\"" + CString(path("b.txt")) + "\" wurde nicht gefunden.");
}

namespace
{
// Runs `write` as a user whom file permissions bind: root is bound by none, so as root it runs
// in a child that has become "nobody". True when it wrote.
bool writesUnprivileged(const std::function<bool()>& write)
{
    if (geteuid() != 0)
        return write();
    // Root is given up in a child because setuid as root cannot be undone, and the test process
    // still needs its rights.
    const pid_t child = fork();
    // The group goes first: after setuid the process may no longer change it. Exit code 2 means
    // the change failed and write never ran, 0 that it wrote, 1 that it was refused. _exit keeps
    // the child from running the exit handlers it inherited from the test process.
    if (child == 0)
        _exit(setgid(65534) != 0 || setuid(65534) != 0 ? 2 : write() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "the child could not give up root";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}
} // namespace

TEST_F(FileTest, AtomicWriteReplacesWholeOrLeavesTheTargetAndNoTemporaryFile)
{
    // With no mode given, the result is 0666 less the umask, even over an existing 0644 file:
    // umask 027 gives 0640. A given mode takes the place of that default.
    struct Case
    {
        const char* name;
        const char* before; // null: no file yet
        mode_t umask;
        std::optional<mode_t> mode;
        bool writableFolder;
        bool written;
        mode_t modeAfter;
    } cases[] = {
        {"a new file", nullptr, 022, std::nullopt, true, true, 0644},
        {"a file replaced", "alt", 022, std::nullopt, true, true, 0644},
        {"the mode from the umask", "alt", 027, std::nullopt, true, true, 0640},
        {"a private file", nullptr, 022, 0600, true, true, 0600},
        {"a folder that is not writable", "alt", 022, std::nullopt, false, false, 0644},
    };
    const mode_t umaskBefore = umask(022);
    // Lets a child running as nobody pass through to the folders below; otherwise its write would
    // fail for the wrong reason.
    std::filesystem::permissions(dir, std::filesystem::perms(0755));
    int n = 0;
    for (const Case& c : cases)
    {
        const std::filesystem::path folder = dir / std::to_string(++n);
        std::filesystem::create_directory(folder);
        const std::string target = (folder / "ziel.txt").string();
        if (c.before)
            std::ofstream(target, std::ios::binary) << c.before;
        // Gives the old file a mode that does not depend on the umask; for a row without a file it
        // has no effect.
        chmod(target.c_str(), 0644);
        chmod(folder.c_str(), c.writableFolder ? 0777 : 0555);
        // Set only around the write, so that the folder and file of the setup do not depend on it.
        umask(c.umask);
        const auto write = [&] { return WriteFileAtomically(target, "neu\n", c.mode).empty(); };
        EXPECT_EQ(c.writableFolder ? write() : writesUnprivileged(write), c.written) << c.name;
        umask(022);
        std::ifstream in(target, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        // A row that expects no write must have a before text, as the old content is compared
        // here.
        EXPECT_EQ(content.str(), c.written ? "neu\n" : c.before) << c.name;
        struct stat st;
        ASSERT_EQ(stat(target.c_str(), &st), 0) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.modeAfter) << c.name;
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"ziel.txt"})
            << c.name << ": no temporary file stays";
        // Without write permission on the folder, TearDown as an ordinary user could not delete
        // the file in it.
        chmod(folder.c_str(), 0755);
    }
    umask(umaskBefore);
}

TEST_F(FileTest, AtomicWriteOverAFolderFailsAfterWritingAndRemovesItsTemporaryFile)
{
    std::filesystem::create_directory(path("ziel"));
    // Write succeeds because the bytes go to the temporary file; the folder in the way matters
    // only at Commit.
    AtomicFileWriter file(path("ziel"));
    EXPECT_TRUE(file.Write("bytes"));
    EXPECT_NE(file.Commit(), "") << "a folder is no file";
    EXPECT_TRUE(std::filesystem::is_directory(path("ziel")));
    // Checked while the writer still exists, so the temporary file must be gone without help from
    // its destructor.
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"ziel"});
}

TEST_F(FileTest, AtomicWriteInPiecesWithItsModificationTime)
{
    AtomicFileWriter file(path("ziel"), 0750);
    EXPECT_TRUE(file.Write("eins "));
    EXPECT_TRUE(file.Write(std::string_view("zwei")));
    // Asked for before Commit, and still in force on the finished file.
    file.SetModificationTime(1700000000);
    EXPECT_EQ(file.Commit(), "");
    EXPECT_EQ(bytes("ziel"), "eins zwei");
    struct stat st;
    ASSERT_EQ(stat(path("ziel").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1700000000);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

TEST_F(FileTest, AtomicWriteTakesTheLongestNameTheFileSystemTakes)
{
    // 255 bytes, with a two-byte character where the temporary name must be cut.
    const std::string name = std::string(246, 'a') + "ä" + std::string(7, 'b');
    ASSERT_EQ(name.size(), 255u);
    EXPECT_EQ(WriteFileAtomically(path(name.c_str()), "lang"), "");
    EXPECT_EQ(bytes(name.c_str()), "lang");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{name});
}
