#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/Registry.h"
#include "platform/win/WinApp.h"

#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
class Profile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_dir = kvtest::uniqueTempDir("profile");
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
};
} // namespace

TEST_F(Profile, ValuesRoundTripUnderTheCompanyFolder)
{
    CWinApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.GetProfileKey("Dlg"), "Software\\Quillmark\\korvane desk\\Dlg");
    EXPECT_EQ(app.GetProfileInt("Dlg", "566l", 0), 0u) << "missing entries give the default";
    EXPECT_EQ(app.GetProfileInt("Main", "Tooltiptime", 500), 500u);
    EXPECT_EQ(app.GetProfileString("Main", "Version", "none"), "none");

    struct Case
    {
        const char* entry;
        const char* text;
    };
    // Texts that strain a line-based file with quoted names: quotes, a backslash, a line break, a
    // letter outside ASCII, an empty value and an entry name with quotes in it.
    const Case texts[] = {
        {"Version", "1, 0, 0, 5"},
        {"Last SQL_Command", "SELECT \"a\\b\" FROM t\nWHERE x = 'ü'"},
        {"Leer", ""},
        {"Name mit \"Anführung\"", "Wert"},
    };
    for (const Case& c : texts)
        ASSERT_TRUE(app.WriteProfileString("Main", c.entry, c.text)) << c.entry;
    // Stored as the DWORD 4294967284; the read further down casts it back to int to find -12
    // again.
    ASSERT_TRUE(app.WriteProfileInt("Dlg", "566l", -12));
    ASSERT_TRUE(app.WriteProfileInt("Dlg", "566t", 40));

    // This object takes over as the current application while the first still lives. It is
    // destroyed first and clears the place, and the first then finds nothing of its own to
    // withdraw.
    CWinApp again; // a second run reads what the first wrote
    for (const Case& c : texts)
        EXPECT_EQ(again.GetProfileString("Main", c.entry), c.text) << c.entry;
    EXPECT_EQ(int(again.GetProfileInt("Dlg", "566l", 0)), -12);
    EXPECT_EQ(again.GetProfileInt("Dlg", "566t", 0), 40u);
    // Company and application name become folders, and the section becomes the file name.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "Quillmark" / "korvane desk" / "Dlg.reg"));

    EXPECT_TRUE(again.WriteProfileString("Main", "Version", nullptr));
    EXPECT_EQ(again.GetProfileString("Main", "Version", "weg"), "weg");
    // The null entry drops the whole section, so 566t, which held 40, now gives the default 7.
    EXPECT_TRUE(again.WriteProfileString("Dlg", nullptr, nullptr));
    EXPECT_EQ(again.GetProfileInt("Dlg", "566t", 7), 7u);
}

TEST_F(Profile, ForeignKeysAndHostileNamesStayInsideTheFolder)
{
    // A key outside Software\Quillmark is kept below HKCU, with a folder for each part but the
    // last, which names the file.
    ASSERT_TRUE(
        kvwin::Registry::SetString("Software\\Microsoft\\Internet Explorer\\PageSetup", "header", "&w"));
    EXPECT_TRUE(std::filesystem::exists(m_dir / "Quillmark" / "HKCU" / "Software" / "Microsoft" /
                                        "Internet Explorer" / "PageSetup.reg"));
    ASSERT_TRUE(kvwin::Registry::SetDword("Software\\Quillmark\\..\\..\\evil", "x", 1));
    // rfind from position 0 matches only at the start of the path, so this asks whether each entry
    // found lies at or below the Quillmark folder.
    for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir))
        EXPECT_EQ(e.path().string().rfind((m_dir / "Quillmark").string(), 0), 0u) << e.path();
    // Reading must map the odd name just as writing did, or the value would not be found under the
    // key as given.
    EXPECT_EQ(kvwin::Registry::Get("Software\\Quillmark\\..\\..\\evil", "x")->dword, 1u);
}

// A write goes to a temporary file that replaces the key's file in one step; no temporary
// file stays behind, and a damaged line loses only itself.
TEST_F(Profile, WritesAreAtomicAndDamageStaysLocal)
{
    CWinApp app;
    ASSERT_TRUE(app.WriteProfileInt("Main", "A", 1));
    ASSERT_TRUE(app.WriteProfileInt("Main", "B", 2));
    auto folder = m_dir / "Quillmark" / "korvane desk";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
    {
        // Beside the key's file only its lock file, which writers share and never replace.
        if (e.path().filename() == "Main.reg.lock")
            continue;
        ++files;
        EXPECT_EQ(e.path().extension(), ".reg") << e.path();
    }
    // A and B belong to the same section, so two writes still leave a single .reg file.
    EXPECT_EQ(files, 1);
    {
        std::ofstream append(folder / "Main.reg", std::ios::app);
        // The name has no closing quote and the number is missing, so this line cannot be read as
        // an entry.
        append << "\"kaputt=dword:\n";
    }
    // B has to be found despite the damaged line. Writing C then rewrites the file, and A must
    // survive that too.
    EXPECT_EQ(app.GetProfileInt("Main", "B", 0), 2u);
    ASSERT_TRUE(app.WriteProfileInt("Main", "C", 3));
    EXPECT_EQ(app.GetProfileInt("Main", "A", 0), 1u);
    EXPECT_EQ(app.GetProfileInt("Main", "C", 0), 3u);
}

// Each write reads, changes and rewrites the key's file; without the lock beside it, writers
// in other processes overwrote each other's values.
TEST_F(Profile, ConcurrentWritersInManyProcessesKeepEveryValue)
{
    constexpr int kProcesses = 8;
    constexpr int kWrites = 50;
    const CString key = "Software\\Quillmark\\korvane desk\\Dlg";
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p)
    {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            bool ok = true;
            for (int w = 0; w < kWrites; ++w)
            {
                std::string name = "p" + std::to_string(p) + "w" + std::to_string(w);
                // The call stands left of the && so that one failure does not skip the remaining
                // writes. The number tells process and write apart, as w stays below 50: process
                // 3, write 7 stores 3007 under p3w7.
                ok = kvwin::Registry::SetDword(key, name.c_str(), DWORD(p * 1000 + w)) && ok;
            }
            // Leaves the child at once. Returning would run TearDown here and delete the folder
            // that the other writers still use.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Every writer is waited for before the values are read, so the count below cannot miss one
    // still at work.
    for (pid_t pid : children)
    {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    auto values = kvwin::Registry::Values(key);
    // 8 processes with 50 writes each use distinct names, so 400 values must be there; a lost
    // update would lower the count.
    EXPECT_EQ(values.size(), size_t(kProcesses * kWrites));
    for (int p = 0; p < kProcesses; ++p)
        for (int w = 0; w < kWrites; ++w)
        {
            std::string name = "p" + std::to_string(p) + "w" + std::to_string(w);
            auto it = values.find(name.c_str());
            ASSERT_NE(it, values.end()) << name;
            EXPECT_EQ(it->second.dword, DWORD(p * 1000 + w)) << name;
        }
}

TEST_F(Profile, EveryKeyHasAFileOfItsOwn)
{
    // Names that a plain mapping to paths could fold together: the bare company key and .values, a
    // dot and its escaped form %2E, the folder names . and .., and a key that already ends in
    // .reg.
    const char* keys[] = {"Software\\Quillmark", "Software\\Quillmark\\.values", "Software\\Quillmark\\%2Evalues",
                          "Software\\Quillmark\\..", "Software\\Quillmark\\.", "Software\\Quillmark\\x.reg"};
    // All keys are written before the first is read, with the same entry name and the key itself
    // as the text. Two keys sharing a file would overwrite each other, and the earlier one would
    // read back the wrong text.
    for (const char* key : keys)
        ASSERT_TRUE(kvwin::Registry::SetString(key, "Wer", key)) << key;
    for (const char* key : keys)
    {
        auto values = kvwin::Registry::Values(key);
        EXPECT_EQ(values.size(), 1u) << key;
        EXPECT_EQ(kvwin::Registry::Get(key, "Wer")->text, key) << key;
    }
}

TEST_F(Profile, AKeyTooLongForTheFileSystemIsRefusedWithAMessage)
{
    std::vector<CString> messages;
    // Takes the place of the message box, so the test can read the text and does not wait for a
    // click.
    auto previous = SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
        messages.push_back(text);
        return IDOK;
    });
    const CString longName(std::string(300, 'k'));
    // Usual Linux file systems allow 255 bytes for a name. 300 exceeds that as the last part and
    // as a folder in the middle; 250 would fit alone, but with .reg.lock it comes to 259.
    const CString keys[] = {"Software\\Quillmark\\" + longName, "Software\\Quillmark\\" + longName + "\\Dlg",
                            "Software\\Quillmark\\" + CString(std::string(250, 'k'))};
    for (const CString& key : keys)
    {
        messages.clear();
        EXPECT_FALSE(kvwin::Registry::SetString(key, "a", "b")) << key.GetLength();
        EXPECT_FALSE(kvwin::Registry::SetDword(key, "a", 1)) << key.GetLength();
        EXPECT_FALSE(kvwin::Registry::DeleteKey(key)) << key.GetLength();
        // One message for each of the three refused calls. The check has to stop the test here,
        // because the next line reads the first message.
        ASSERT_EQ(messages.size(), 3u) << key.GetLength();
        EXPECT_NE(messages[0].Find("zu lang"), -1) << messages[0];
        EXPECT_FALSE(kvwin::Registry::Get(key, "a")) << key.GetLength();
    }
    // The handler refers to the local list, so it must be gone before the test returns.
    SetMessageBoxHandler(previous);
    // The longest name that still fits is written as before.
    const CString fits = "Software\\Quillmark\\" + CString(std::string(244, 'k'));
    EXPECT_TRUE(kvwin::Registry::SetString(fits, "a", "b"));
    EXPECT_EQ(kvwin::Registry::Get(fits, "a")->text, "b");
}
