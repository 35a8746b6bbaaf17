/*
 * Runs CShortcut against real files in a throwaway folder and compares the desktop entries it
 * writes with the exact text expected. The fixture points HOME and two XDG variables at that
 * folder before each test, so the shortcut code finds its desktop and applications folders there.
 * The tests write an entry, read it as raw text or through ResolveShortCut, and check the return
 * codes for missing entries and unknown folders. The environment belongs to the whole process, so
 * TearDown puts the earlier values back before it deletes the folder.
 */
#include "platform/winbase/Shortcut.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Points HOME and the XDG folders into a private folder for the test.
class ShortcutTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/kvlink.XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        root = pattern;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        {
            const char* v = getenv(name);
            // The value is copied before setenv below can invalidate the pointer from getenv. An
            // empty optional means the variable was not set, which differs from set to an empty
            // string.
            saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
        }
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/cfg").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        std::filesystem::create_directories(root + "/cfg");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it. The folder cfg has to exist first because ofstream
        // makes no folders.
        std::ofstream(root + "/cfg/user-dirs.dirs")
            << "# generated\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";
    }
    void TearDown() override
    {
        for (auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        std::filesystem::remove_all(root);
    }
    std::string read(const std::string& file)
    {
        // A file that cannot be opened reads as an empty string, so tests that look for an absent
        // line first assert that the entry was created.
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    std::string root;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
} // namespace

TEST_F(ShortcutTest, WritesReadsAndDeletesDesktopEntries)
{
    // Folder 0 is the desktop named in user-dirs.dirs with $HOME expanded, and folder 2 is the
    // applications folder below XDG_DATA_HOME. Both results end in a slash.
    EXPECT_EQ(CShortcut::FolderPath(0), root + "/Schreibtisch/");
    EXPECT_EQ(CShortcut::FolderPath(2), root + "/data/applications/");

    CShortcut link;
    // The arguments are set before CreateShortCut, which writes them into the Exec line.
    link.SetCmdArguments("-mandant \"Firma 2\" 100%");
    ASSERT_TRUE(link.CreateShortCut("/opt/kv app/korvdesk", "korvane", "/opt/kv app", 2, "Büro", "", 0));
    std::string file = root + "/data/applications/korvane.desktop";
    // The program path holds a space, so Exec quotes it, while Path takes its folder unquoted. A
    // single % starts a field code in desktop entries, so "100%" has to be written as "100%%"; the
    // quotes around "Firma 2" stay as given.
    EXPECT_EQ(read(file),
              "[Desktop Entry]\nType=Application\nName=korvane\nExec=\"/opt/kv app/korvdesk\" -mandant "
              "\"Firma 2\" 100%%\nPath=/opt/kv app\nComment=Büro\nTerminal=false\n");
    EXPECT_TRUE(link.IsLinkExisting("korvane", 2));

    CString target, arguments, description;
    // Reading back undoes the escaping: the target loses its quotes and "100%%" is "100%" again.
    EXPECT_EQ(link.ResolveShortCut("korvane", 2, nullptr, target, arguments, description), 0);
    EXPECT_STREQ(target, "/opt/kv app/korvdesk");
    EXPECT_STREQ(arguments, "-mandant \"Firma 2\" 100%");
    EXPECT_STREQ(description, "Büro");

    EXPECT_TRUE(link.DeleteShortCut("korvane", 2));
    EXPECT_FALSE(link.IsLinkExisting("korvane", 2));
    // The entry is already gone, so a second delete reports failure. Resolving it gives -1, while
    // an unknown folder number gives 1 in a later test.
    EXPECT_FALSE(link.DeleteShortCut("korvane", 2));
    EXPECT_EQ(link.ResolveShortCut("korvane", 2, nullptr, target, arguments, description), -1);
}

// A link without an icon of its own shows its program's icon, found among the resources beside
// the program; a given icon wins, and a program without one gets no Icon line.
TEST_F(ShortcutTest, IconIsTheGivenOneOrTheProgramsOwn)
{
    const std::string program = root + "/Programme/korvane/korvdesk";
    const std::string own = root + "/Programme/korvane/resources/icons/korvdesk.png";
    std::filesystem::create_directories(root + "/Programme/korvane/resources/icons");
    std::ofstream(program) << "x";
    struct Case
    {
        const char* what;
        bool ownIcon;
        std::string given;
        std::string expected; // "" for no Icon line
    } cases[] = {
        {"the program's own", true, "", own},
        {"a given one", true, "/usr/share/pixmaps/anderes.png", "/usr/share/pixmaps/anderes.png"},
        {"none", false, "", ""},
    };
    // All cases write the same entry, and each pass creates or removes the program's icon itself.
    // The last case therefore also shows that the Icon line of the pass before does not survive.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.ownIcon)
            std::ofstream(own) << "png";
        else
            std::filesystem::remove(own);
        CShortcut link;
        ASSERT_TRUE(link.CreateShortCut(program.c_str(), "korvane", "", 0, "", c.given.c_str(), 0));
        const std::string entry = read(root + "/Schreibtisch/korvane.desktop");
        if (c.expected.empty())
        {
            EXPECT_EQ(entry.find("Icon="), std::string::npos) << entry;
        }
        else
        {
            // The newlines on both sides make this match a whole line, so a longer path that
            // merely starts with the expected one fails.
            EXPECT_NE(entry.find("\nIcon=" + c.expected + "\n"), std::string::npos) << entry;
        }
    }
}

TEST_F(ShortcutTest, OwnProgramUnknownFoldersAndBadNames)
{
    CShortcut link;
    ASSERT_TRUE(link.CreateShortCut("_this", "selbst", "", 0, "", "", 0));
    CString target, arguments, description;
    EXPECT_EQ(link.ResolveShortCut("selbst", 0, nullptr, target, arguments, description), 0);
    // "_this" stands for the running program, so the expected target is whatever /proc/self/exe
    // links to, here the test binary.
    EXPECT_EQ(target.str(), std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_TRUE(arguments.IsEmpty());
    EXPECT_EQ(read(root + "/Schreibtisch/selbst.desktop").find("Path="), std::string::npos);

    EXPECT_FALSE(link.IsLinkExisting("selbst", 5));
    EXPECT_EQ(link.ResolveShortCut("selbst", 5, nullptr, target, arguments, description), 1);
    EXPECT_FALSE(link.CreateShortCut("/bin/true", "selbst", "", 5, "", "", 0));
    // The name becomes a file name inside the folder. An empty name, ".." or one with a slash is
    // refused, since "../x" would land outside it.
    for (const char* bad : {"", "..", "a/b", "../x"})
        EXPECT_FALSE(link.CreateShortCut("/bin/true", bad, "", 0, "", "", 0)) << bad;
}

TEST_F(ShortcutTest, LongPathNameNamesEveryComponentOrNothing)
{
    std::filesystem::create_directories(root + "/Programme/korvane");
    std::ofstream(root + "/Programme/korvane/korvdesk") << "x";
    // Repeated slashes collapse and a trailing one is dropped, except for "/" itself. A missing
    // component such as "fehlt", a relative path and an empty one all give an empty string.
    struct Case
    {
        std::string path;
        std::string expected;
    } cases[] = {
        {root + "/Programme/korvane/korvdesk", root + "/Programme/korvane/korvdesk"},
        {root + "//Programme///korvane/korvdesk", root + "/Programme/korvane/korvdesk"},
        {root + "/Programme/korvane/", root + "/Programme/korvane"},
        {"/", "/"},
        {root + "/Programme/fehlt/korvdesk", ""},
        {"Programme/korvane/korvdesk", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CShortcut::LongPathName(c.path.c_str()).str(), c.expected) << c.path;
}
