/*
 * Checks the choice of the private temporary folder, the exclusive creation of files in it and the
 * removal of folders left by ended processes, using real folders, links and a forked child. The
 * chosen folder is cached for the whole process, so a test that changes the environment has to
 * call ResetPrivateTempDir before the next PrivateTempDir. The fixture does this around each of
 * its tests, with XDG_RUNTIME_DIR pointing to a folder of its own. A last test, outside the
 * fixture, covers the replaceable handler behind OpenWithDesktop.
 */
#include "platform/winbase/TempDir.h"
#include "platform/winbase/DesktopOpen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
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
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            saved = old, hadRuntime = true;
        setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
        // While the cached folder still passes its checks, PrivateTempDir returns it without
        // looking at the environment, so the new variable counts only after this reset.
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
    // The second call answers from the cache, after checking the folder again.
    EXPECT_EQ(PrivateTempDir(), dir);
}

TEST_F(PrivateTemp, AnOpenFolderOrALinkIsNotUsed)
{
    struct Case
    {
        const char* name;
        void (*prepare)(const std::string& korvane, const std::string& root);
    };
    // In both cases mkdir fails with EEXIST, which is tolerated, and the check that follows
    // rejects what is there. Mode 0755 leaves 055 under the mask 077; the explicit chmod matters
    // because a strict umask would have made the folder private. The link points to a 0700 folder,
    // so being a link is its only flaw, and lstat sees the link itself.
    const Case cases[] = {
        {"readable by others",
         [](const std::string& k, const std::string&) {
             fs::create_directory(k);
             chmod(k.c_str(), 0755);
         }},
        {"symbolic link",
         [](const std::string& k, const std::string& r) {
             fs::create_directory(r + "/elsewhere");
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
        // With the runtime folder refused, the choice falls back to a fresh folder, so the result
        // is a different path and not an empty one.
        EXPECT_FALSE(dir.empty()) << c.name;
        EXPECT_NE(dir, root + "/korvane") << c.name;
        struct stat st
        {
        };
        ASSERT_EQ(lstat(dir.c_str(), &st), 0) << c.name;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.name;
        // The fallback folder lies under TMPDIR or /tmp and not below root, so TearDown would not
        // remove it.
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

    // O_EXCL fails on an existing entry, even a link, so the target is never opened.
    EXPECT_EQ(CreatePrivateFile(file, false), -1);
    // With replace, unlink removes the link and not its target, and the open then makes a new
    // regular file under that name.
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
    // Here unlink fails with an error other than ENOENT, so the function returns before it tries
    // to open anything.
    EXPECT_EQ(CreatePrivateFile(dir + "/busy.pdf", true), -1);
}

// Without a runtime folder each process makes a fresh folder that outlives it (the viewer may
// still read its PDF); the next start removes those whose process is gone, and only those.
TEST_F(PrivateTemp, FreshFoldersOfEndedProcessesAreRemovedAtStart)
{
    unsetenv("XDG_RUNTIME_DIR");
    // An empty TMPDIR is later restored as unset; tempBase treats both the same and uses /tmp.
    std::string saveTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", root.c_str(), 1);
    ResetPrivateTempDir();

    std::string mine = PrivateTempDir();
    ASSERT_EQ(mine.rfind(root + "/korvane-", 0), 0u) << mine;
    std::ofstream(mine + "/Berechnung.pdf") << "%PDF";

    // A process that made its folder and ended.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The child inherits the parent's cached folder through fork, and that folder still passes
        // the checks. Without this reset the child would get the parent's folder and make none of
        // its own.
        ResetPrivateTempDir();
        std::string dir = PrivateTempDir();
        std::ofstream(dir + "/Angebot.pdf") << "%PDF";
        // _exit ends the child without running the rest of the test or the exit handlers copied
        // from the parent. The status tells the parent whether a folder was made.
        _exit(dir.empty() ? 1 : 0);
    }
    int status = 0;
    // Waiting also reaps the child. Until then its process id still exists, so its folder would
    // count as owned by a running process.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Directory order is unspecified, so the names are sorted before they are compared.
    auto folders = [&] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(root))
            if (e.path().filename().string().rfind("korvane-", 0) == 0)
                found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    ASSERT_EQ(folders().size(), 2u);

    // The sweep only considers names of 14 characters, "korvane-" plus six, and folders with mode
    // 0700. The names below therefore have six letters after the dash unless the length is the
    // point, as in "toolong" with seven. An empty owner writes no .owner file.
    auto makeFolder = [&](const std::string& name, const std::string& owner) {
        std::string dir = root + "/" + name;
        fs::create_directory(dir);
        chmod(dir.c_str(), 0700);
        if (!owner.empty())
            std::ofstream(dir + "/.owner") << owner;
        return dir;
    };
    // Our own process id under another start time: the id was reused, the maker is gone.
    makeFolder("korvane-reused", std::to_string(getpid()) + " 1\n");
    // Folders that name no owner, or a running one (process 1), are kept.
    makeFolder("korvane-noname", "");
    // Without a start time only ESRCH can mark the owner as gone. Signal 0 to process 1 succeeds
    // or fails with EPERM, and both mean it runs.
    makeFolder("korvane-initpr", "1\n");
    // Someone else's name pattern, and a link to a dead process's folder, are left alone.
    makeFolder("korvane-toolong", "999999999\n");
    // Linux process ids stay far below 999999999, so this owner counts as gone. The link to this
    // folder has a fitting name, so only the check for links keeps it.
    std::string target = makeFolder("elsewhere", "999999999\n");
    fs::create_directory_symlink(target, root + "/korvane-linked");
    // A dead owner's folder with a link inside: the link goes, not what it points to.
    std::string outside = root + "/keep.txt";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, makeFolder("korvane-deadln", "999999999\n") + "/link");

    EXPECT_EQ(RemoveOrphanedTempDirs(), 3); // the ended child's, the reused id's, korvane-deadln
    std::vector<std::string> left = folders();
    std::vector<std::string> expected = {"korvane-initpr", "korvane-linked", "korvane-noname", "korvane-toolong",
                                         fs::path(mine).filename().string()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    // This folder's name fits the pattern too; it stays because its record matches this process in
    // both id and start time.
    EXPECT_TRUE(fs::exists(mine + "/Berechnung.pdf"));
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(fs::exists(outside));

    if (saveTmp.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", saveTmp.c_str(), 1);
}

TEST(DesktopOpen, HandlerReplacesTheDesktopAndEnvironmentSuppressesIt)
{
    std::string opened;
    // The lambda refers to the local variable opened, so the previous handler has to be put back
    // before the test returns.
    auto previous = SetDesktopOpenHandler([&](const std::string& p) {
        opened = p;
        return true;
    });
    EXPECT_TRUE(OpenWithDesktop("/tmp/x.pdf"));
    EXPECT_EQ(opened, "/tmp/x.pdf");
    SetDesktopOpenHandler(previous);

    // The earlier handler is active again, so the success checked next no longer comes from the
    // lambda.
    setenv("KV_NO_DESKTOP_OPEN", "1", 1);
    EXPECT_TRUE(OpenWithDesktop("/tmp/never-opened.pdf"));
}
