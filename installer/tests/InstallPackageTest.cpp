// The payload format: what the packing tool writes reads back field by field, the uninstall list
// has its exact bytes, and a damaged program file is refused whole.
#include "Payload.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace instwiztest;

namespace
{
// Gives each test a folder of its own that goes when the test ends. open() writes to the same name
// every time, so cases run in a loop replace each other's file.
class InstallPackageTest : public ::testing::Test
{
  protected:
    void SetUp() override { dir = kvtest::uniqueTempDir("instwiz-format"); }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the program file and opens it.
    bool open(CInstallPackage& package, const std::string& programFile)
    {
        writeFile(dir / "setup", programFile);
        return package.Open((dir / "setup").string());
    }

    fs::path dir;
};

// The payload's times are local and count months from 1, while tm counts them from 0 and years
// from 1900: 2024 and 4 become 124 and 3. tm_isdst = -1 lets mktime find out whether summer time
// applied.
std::time_t localTime(int y, int mo, int d, int h, int mi, int s)
{
    std::tm tm{};
    tm.tm_year = y - 1900, tm.tm_mon = mo - 1, tm.tm_mday = d, tm.tm_hour = h, tm.tm_min = mi, tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}
} // namespace

TEST_F(InstallPackageTest, PackedManifestReadsBackEveryField)
{
    writeFile(dir / "files/korvdesk", "\x7f" "ELF program");
    writeFile(dir / "files/pictures/KfW.jpg", "picture");
    writeFile(dir / "files/pictures/sub/b.png", "png");
    writeFile(dir / "instwiz", "INSTWIZ");
    // Thirty hours back, so that a time taken while packing or opening could not pass for the
    // file's own.
    fs::last_write_time(dir / "files/korvdesk", fs::file_time_type::clock::now() - std::chrono::hours(30));
    // An entry line holds source, target, service and flags. The blank service and the one with
    // blanks around it check the trimming. The second source is a folder, which must turn into one
    // entry per file below it, each with the service and flags of its line.
    writeFile(dir / "setup.manifest", "# test\nproduct=korvane\nfolder=korvane\nversion=\ntitle=Der Titel\n"
                                      "files/korvdesk;\\korvdesk;   ;90\n"
                                      "files/pictures;\\pictures; svc ;0\n");
    std::string error;
    ASSERT_TRUE(PackFromManifest((dir / "instwiz").string(), (dir / "setup.manifest").string(),
                                 (dir / "setup").string(), error))
        << error;
    EXPECT_EQ(readFile(dir / "setup").substr(0, 7), "INSTWIZ");

    CInstallPackage package;
    ASSERT_TRUE(package.Open((dir / "setup").string()));
    EXPECT_EQ(package.m_strHeader[0], "korvane");
    EXPECT_EQ(package.m_strHeader[2], "") << "a version of one blank reads empty";
    EXPECT_EQ(package.m_strHeader[3], " ") << "the fourth string keeps its blank";
    EXPECT_EQ(package.m_strHeader[4], (dir / "setup").string());
    EXPECT_EQ(package.m_strHeader[5], "Der Titel");
    EXPECT_EQ(package.m_strHeader[6], " ");

    struct Expected
    {
        const char* target;
        const char* service;
        int flags;
        fs::path source;
    } expected[] = {{"\\korvdesk", "", 90, dir / "files/korvdesk"},
                    {"\\pictures\\KfW.jpg", "svc", 0, dir / "files/pictures/KfW.jpg"},
                    {"\\pictures\\sub\\b.png", "svc", 0, dir / "files/pictures/sub/b.png"}};
    ASSERT_EQ(package.GetEntryCount(), 3);
    for (const Expected& e : expected)
    {
        CPackageEntry* entry = package.NextEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_strTarget, e.target);
        EXPECT_EQ(entry->m_strService, e.service) << e.target;
        EXPECT_EQ(entry->m_nFlags, e.flags) << e.target;
        EXPECT_EQ(entry->m_strSource, e.source.string());
        struct stat st;
        // stat gives the seconds of time_t that m_time holds; the file clock of
        // fs::last_write_time may count from another start.
        ASSERT_EQ(stat(e.source.c_str(), &st), 0);
        EXPECT_EQ(entry->m_time, st.st_mtime) << e.target;
        EXPECT_FALSE(entry->m_bExistedBefore);
    }
    EXPECT_EQ(package.NextEntry(), nullptr);
    EXPECT_EQ(package.NextEntry()->m_strTarget, "\\korvdesk") << "after the end the cursor starts again";
    // 90 is 64 + 16 + 8 + 2, and 16 is the finish page's flag. The cursor stands behind the first
    // entry here, so without a rewind the next call would return KfW.jpg instead.
    EXPECT_TRUE(package.HasFinishPageProgram()) << "flags 90 hold the finish page's check box";
    EXPECT_EQ(package.NextEntry()->m_strTarget, "\\korvdesk") << "and it leaves the cursor at the start";
}

TEST_F(InstallPackageTest, HandWrittenPayloadFields)
{
    const std::string table = entryBytes("\\a.txt", 17, "2024;4;2;11;46;40", "  ") +
                              entryBytes("\\b.txt", 0, "0;0;0;0;0;0", "dienst  ");
    CInstallPackage package;
    // Taken before the file is opened, so the time filled in for year 0 must fall between this
    // moment and the later call to std::time.
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(open(package, programWith(payloadBytes(table, {"a", "b"}))));
    CPackageEntry* a = package.NextEntry();
    CPackageEntry* b = package.NextEntry();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->m_strService, "") << "a service of blanks is none";
    EXPECT_EQ(a->m_time, localTime(2024, 4, 2, 11, 46, 40));
    EXPECT_EQ(b->m_strService, "dienst");
    EXPECT_GE(b->m_time, before) << "year 0 is the time of reading";
    EXPECT_LE(b->m_time, std::time(nullptr));
    EXPECT_EQ(package.m_strHeader[2], "5.0.8.3");
    EXPECT_TRUE(package.HasFinishPageProgram());
}

// A package without entries is valid, not damaged, and NextEntry returns null at the first call.
TEST_F(InstallPackageTest, EmptyTableOpens)
{
    CInstallPackage package;
    ASSERT_TRUE(open(package, programWith(payloadBytes("", {}))));
    EXPECT_EQ(package.GetEntryCount(), 0);
    EXPECT_EQ(package.NextEntry(), nullptr);
}

TEST_F(InstallPackageTest, UninstallListHasItsExactBytes)
{
    CInstallPackage package;
    const char* headers[] = {"korvane", "", "5.0", " ", "C:\\b\\s.exe", "Titel", "/opt/korvane"};
    for (int i = 0; i < 7; ++i)
        package.m_strHeader[i] = headers[i];
    CPackageEntry entry;
    entry.m_strSource = "";
    entry.m_strTarget = "";
    entry.m_strService = "\\";
    entry.m_time = localTime(2024, 12, 1, 9, 5, 7);
    entry.m_nFlags = 90;
    package.AddEntry(entry);
    // The object already added is changed and added again. The expected bytes show both states, so
    // AddEntry has to keep a copy.
    entry.m_strSource = "C:\\build\\Grüße.txt";
    entry.m_strTarget = "\\Grüße.txt";
    entry.m_strService = "kvsvc";
    entry.m_nFlags = 0;
    package.AddEntry(entry);
    ASSERT_TRUE(package.WriteUninstallList((dir / "korvane.uis").string()));
    // An entry starts with 0x16 and the header strings with 0x03. Empty source and target are
    // written as a backslash, the service "\" and the empty second header string as a blank, and
    // numbers have no leading zeros. ü is the single byte FC and ß is DF. The literals are split
    // where a hex escape would otherwise swallow a following digit or the "e" of "e.txt".
    const std::string expected = std::string("\x04\x02\x04" "1002\r") +
                                 "\x16\\\r\\\r \r2024;12;1;9;5;7\r90\r" +
                                 "\x16" "C:\\build\\Gr\xFC\xDF" "e.txt\r\\Gr\xFC\xDF" "e.txt\rkvsvc\r2024;12;1;9;5;7\r0\r" +
                                 "\x03" "korvane\r \r5.0\r \rC:\\b\\s.exe\rTitel\r/opt/korvane\r0\r\x02\x04\x02";
    EXPECT_EQ(readFile(dir / "korvane.uis"), expected);
}

TEST_F(InstallPackageTest, DamagedProgramFilesAreRefused)
{
    const std::string good = payloadBytes(entryBytes("\\a.txt") + entryBytes("\\b\\c.txt"), {"aaa", "bbb"});
    std::string badMember = good;
    badMember[badMember.size() - 12] ^= 0x55; // inside the last member's deflate data or CRC
    std::string pastEnd = payloadBytes(entryBytes("\\a.txt"), {"aaa"});
    const std::string member = gzip("aaa");
    // Only the digits of the last size field change, to 50 more than the member has, so the size
    // alone points past the end.
    pastEnd.replace(pastEnd.rfind(std::to_string(member.size()) + "\r"), std::to_string(member.size()).size(),
                    std::to_string(member.size() + 50));
    const std::string withTail = member + "xyz";
    // Some cases damage the payload and then build the file around it, while the flipped byte and
    // the cut change the finished file. The settings file holds 1,048,577 bytes, one more than 1
    // MiB.
    struct Case
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"a flipped byte", [&] {
             std::string f = programWith(good);
             f[20] ^= 0x01;
             return f;
         }()},
        {"truncated", programWith(good).substr(0, programWith(good).size() - 40)},
        {"no trailer", good},
        {"a .. target", programWith(payloadBytes(entryBytes("\\..\\x"), {"x"}))},
        {"an absolute target", programWith(payloadBytes(entryBytes("/etc/passwd"), {"x"}))},
        {"a drive target", programWith(payloadBytes(entryBytes("C:\\x"), {"x"}))},
        {"an empty component", programWith(payloadBytes(entryBytes("\\a\\\\b"), {"x"}))},
        {"a size past the end", programWith(pastEnd)},
        {"a member that does not inflate", programWith(badMember)},
        {"a member with bytes behind its end",
         programWith(payloadBytes(entryBytes("\\a.txt"), {}) + std::to_string(withTail.size()) + "\r" +
                     withTail)},
        {"a field of 1000 bytes", programWith(payloadBytes(entryBytes("\\" + std::string(999, 'a')), {"x"}))},
        {"a field without CR", programWith("\x04\x02\x04" "1002\r\x16" + std::string("C:\\x"))},
        {"a missing member", programWith(payloadBytes(entryBytes("\\a"), {}))},
        {"a bad time", programWith(payloadBytes(entryBytes("\\a", 0, "2024;13;2;11;46;40"), {"x"}))},
        // A settings file is read whole into memory: one that inflated to 3.5 GiB took all there was.
        {"a settings file inflating past its limit",
         programWith(payloadBytes(entryBytes("\\korvane.ini"), {std::string((1 << 20) + 1, 'x')}))},
        {"wrong marks", [&] {
             std::string p = good;
             p[0] = 'X';
             return programWith(p);
         }()},
    };
    for (const Case& c : cases)
    {
        CInstallPackage package;
        EXPECT_FALSE(open(package, c.file)) << c.what;
        EXPECT_FALSE(package.IsOpen()) << c.what;
        // This holds even where an earlier entry was sound: in the member that does not inflate,
        // \a.txt is good and only \b\c.txt is damaged, yet no entry may remain.
        EXPECT_EQ(package.GetEntryCount(), 0) << c.what;
    }
    // Without this check the refusals above could come from something all the files share rather
    // than from their damage.
    CInstallPackage package;
    EXPECT_TRUE(open(package, programWith(good))) << "the unchanged file opens";
    EXPECT_FALSE(package.Open((dir / "missing").string()));
}
