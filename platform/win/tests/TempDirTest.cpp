/*
 * Tests the choice of the private folder, the creation of files in it and the replaceable desktop
 * opener. The fixture points XDG_RUNTIME_DIR at a new folder below /tmp and forgets the cached
 * choice before and after each test, since PrivateTempDir would otherwise keep returning an
 * earlier folder for as long as it stays private. The tests then put folders, links and files in
 * the way and check names, modes and contents on disk.
 */
#include "platform/win/TempDir.h"
#include "platform/win/DesktopOpen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class PrivateTemp : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/kvtemp.XXXXXX";
        root = mkdtemp(tmpl);
        // The text is copied before setenv, which may invalidate the pointer from getenv. The flag
        // tells a variable that was unset from one that was empty.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            saved = old, hadRuntime = true;
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        ResetPrivateTempDir();
    }
    void TearDown() override
    {
        if (hadRuntime)
            setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        ResetPrivateTempDir();
        fs::remove_all(root);
    }
    std::string root, saved;
    bool hadRuntime = false;
};
} // namespace

TEST_F(PrivateTemp, FolderIsPrivateAndBelowTheRuntimeFolder)
{
    std::string dir = PrivateTempDir();
    EXPECT_EQ(dir, root + "/korvane");
    struct stat st
    {
    };
    ASSERT_EQ(lstat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The second call answers from the cached path after checking that folder again.
    EXPECT_EQ(PrivateTempDir(), dir);
}

TEST_F(PrivateTemp, AnOpenFolderOrALinkIsNotUsed)
{
    struct Case
    {
        const char* name;
        void (*prepare)(const std::string& korvane, const std::string& root);
    };
    const Case cases[] = {
        {"readable by others",
         [](const std::string& k, const std::string&) {
             fs::create_directory(k);
             chmod(k.c_str(), 0755);
         }},
        {"symbolic link",
         [](const std::string& k, const std::string& r) {
             fs::create_directory(r + "/elsewhere");
             // With 0700 the target would pass by itself, so only the link can be the reason for
             // refusing it.
             chmod((r + "/elsewhere").c_str(), 0700);
             fs::create_directory_symlink(r + "/elsewhere", k);
         }},
    };
    for (const auto& c : cases)
    {
        fs::remove_all(root + "/korvane");
        fs::remove_all(root + "/elsewhere");
        c.prepare(root + "/korvane", root);
        ResetPrivateTempDir();
        std::string dir = PrivateTempDir();
        EXPECT_FALSE(dir.empty()) << c.name;
        EXPECT_NE(dir, root + "/korvane") << c.name;
        struct stat st
        {
        };
        ASSERT_EQ(lstat(dir.c_str(), &st), 0) << c.name;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;
        // The fallback folder is made below TMPDIR or /tmp, not below root by the fixture, so it
        // is removed here.
        fs::remove_all(dir);
    }
}

TEST_F(PrivateTemp, FilesAreCreatedExclusivelyAndNeverThroughALink)
{
    std::string dir = PrivateTempDir();
    std::string target = root + "/victim";
    std::ofstream(target) << "keep";
    std::string file = dir + "/Berechnung.pdf";
    fs::create_symlink(target, file);

    // Without replace, O_EXCL refuses a name that exists, even as a link. With replace, the link
    // is removed and a regular file takes its name, so the target keeps its text.
    EXPECT_EQ(CreatePrivateFile(file, false), -1);
    int fd = CreatePrivateFile(file, true);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    EXPECT_FALSE(fs::is_symlink(file));
    std::ifstream victim(target);
    std::string content;
    victim >> content;
    EXPECT_EQ(content, "keep");
    struct stat st
    {
    };
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A folder in the way cannot be replaced.
    fs::create_directory(dir + "/busy.pdf");
    // unlink fails on a folder with an error other than ENOENT, so the function returns before it
    // tries to open anything.
    EXPECT_EQ(CreatePrivateFile(dir + "/busy.pdf", true), -1);
}

TEST(DesktopOpen, HandlerReplacesTheDesktopAndEnvironmentSuppressesIt)
{
    std::string opened;
    auto previous = SetDesktopOpenHandler([&](const std::string& p) {
        opened = p;
        return true;
    });
    EXPECT_TRUE(OpenWithDesktop("/tmp/x.pdf"));
    EXPECT_EQ(opened, "/tmp/x.pdf");
    // OpenWithDesktop asks the handler before it looks at the variable, so this one must go first
    // or the next check would not reach the environment.
    SetDesktopOpenHandler(previous);

    setenv("KV_NO_DESKTOP_OPEN", "1", 1);
    EXPECT_TRUE(OpenWithDesktop("/tmp/never-opened.pdf"));
}
