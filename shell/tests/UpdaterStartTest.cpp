/*
 * Tests how the updater is started: StartUpdater brings qmInstall.exe up to date from the service
 * and, only if it is the listed file, calls the closing callback and then exec. One test records
 * these calls for good and bad downloads, one lets a forked child really be replaced, and one
 * reads back the working folder noted for the updater. The fixture catches the message boxes, so
 * none waits for a click and their texts can be checked.
 */
#include "platform/afxbase/MessageBox.h"
#include "platform/winbase/Registry.h"
#include "shell/UpdaterStart.h"

#include "platform/net/tests/UpdateServiceFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kvtest;


namespace
{
class UpdaterStartTest : public UpdateDownloadTest
{
  protected:
    void SetUp() override
    {
        UpdateDownloadTest::SetUp();
        // The handler refers to this fixture and its boxes, so TearDown puts the previous one back
        // before the object goes away.
        previous = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previous);
        UpdateDownloadTest::TearDown();
    }
    MessageBoxHandler previous;
    std::vector<std::string> boxes;
};
} // namespace

TEST_F(UpdaterStartTest, StartsOnlyTheCheckedUpdaterAfterClosingDown)
{
    const std::string updater = "#!/bin/sh\nexit 0\n";
    // served is what the server sends, keptFile what must lie in the folder afterwards, and
    // endOfMessage how the one message box must end.
    struct Case
    {
        const char* what;
        std::string served;
        const char* oldFile; // null: none there
        bool serverUp;
        bool started;
        std::string keptFile;
        std::string endOfMessage;
    } cases[] = {
        {"fetched and checked", updater, nullptr, true, true, updater, "korvane desk wird beendet."},
        {"already current", updater, "#!/bin/sh\nexit 0\n", true, true, updater,
         "korvane desk wird beendet."},
        {"tampered on the way", "#!/bin/sh\nrm -rf ~\n", "alt", true, false, "alt", "noch einmal."},
        {"service unreachable", updater, "#!/bin/sh\nexit 0\n", false, false, updater,
         "noch einmal.\n\nKeine Verbindung zum Server 127.0.0.1."},
    };
    for (const auto& c : cases)
    {
        // Each case starts without the file, so one left by the case before doesn't pass for a
        // current one.
        std::filesystem::remove("qmInstall.exe");
        if (c.oldFile)
            writeFile("qmInstall.exe", c.oldFile);
        // The list is made for updater, while c.served is what is sent. They differ only in the
        // tampered case, so that download must be refused and the old file, alt, kept.
        service.rows = {{"./qmInstall.exe", 1700000000, updater, c.served}};
        boxes.clear();
        std::vector<std::string> order;
        std::string path;
        std::vector<std::string> args;
        // Takes the place of the real exec: it notes the path and the arguments up to the closing
        // null and returns -1, as exec does only on failure. So even the good cases end with a
        // message and the result Failed.
        auto exec = [&](const char* p, char* const argv[]) {
            order.push_back("exec");
            path = p;
            for (int i = 0; argv[i]; ++i)
                args.push_back(argv[i]);
            return -1;
        };
        UpdaterResult result;
        {
            // The server lives only in this block. In the unreachable case the pointer stays null
            // and the port leads nowhere.
            std::unique_ptr<kvtest::LocalServer> server;
            if (c.serverUp)
            {
                server = std::make_unique<kvtest::LocalServer>(
                    [this](const std::string& r) { return service.answer(r); }, 3);
                OnlineSettings().servicePort = server->Port();
            }
            else
                OnlineSettings().servicePort = 1; // nobody listens there
            CUpdateDownload download;
            testing::internal::CaptureStderr();
            result = StartUpdater(
                download, [&] { order.push_back("exit"); }, exec);
            testing::internal::GetCapturedStderr();
        }
        EXPECT_EQ(readFile("qmInstall.exe"), c.keptFile) << c.what;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_TRUE(boxes[0].ends_with(c.endOfMessage)) << c.what << ": " << boxes[0];
        if (c.started)
        {
            // The closing must come first: once a real exec succeeds, nothing of this program runs
            // any more.
            EXPECT_EQ(order, (std::vector<std::string>{"exit", "exec"})) << c.what;
            // exec gets the full path with links resolved, while the first argument is just the
            // file name.
            EXPECT_EQ(path, (std::filesystem::canonical(folder.Path()) / "qmInstall.exe").string()) << c.what;
            EXPECT_EQ(args, (std::vector<std::string>{"qmInstall.exe", "korvane", "./korvdesk.exe"}))
                << c.what;
            // Our exec returned, as a failed start does: the program must end.
            EXPECT_EQ(result, UpdaterResult::Failed) << c.what;
            EXPECT_NE(boxes[0].find("nicht gestartet werden"), std::string::npos) << c.what;
        }
        else
        {
            EXPECT_TRUE(order.empty()) << c.what << ": nothing is closed or started";
            EXPECT_EQ(result, UpdaterResult::NotVerified) << c.what;
            EXPECT_NE(boxes[0].find("nicht vom korvane Service-Server geladen"), std::string::npos) << c.what;
        }
    }
}

TEST_F(UpdaterStartTest, TheUpdaterReplacesTheProcessWithItsArguments)
{
    // The script writes its own path and each argument, each followed by a bar, into a file. For a
    // script the system hands the shell the path that was executed, so $0 is the full path and not
    // the bare name from the argument list.
    const std::string updater = "#!/bin/sh\nprintf '%s|' \"$0\" \"$@\" > gestartet.txt\n";
    service.rows = {{"./qmInstall.exe", 1700000000, updater, updater}};
    kvtest::LocalServer server([this](const std::string& r) { return service.answer(r); }, 3);
    OnlineSettings().servicePort = server.Port();
    // A successful start replaces the whole process, so it happens in a child. The server goes on
    // answering from the parent, as fork copies only the calling thread.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        CUpdateDownload download;
        StartUpdater(download, [] {});
        // _exit leaves out the test program's own cleanup in the child. The 3 differs from the
        // script's 0, so the parent can tell the two apart.
        _exit(3); // only when the updater did not start
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string full = (std::filesystem::canonical(folder.Path()) / "qmInstall.exe").string();
    EXPECT_EQ(readFile("gestartet.txt"), full + "|korvane|./korvdesk.exe|");
}

TEST_F(UpdaterStartTest, TheWorkingFolderIsNotedForTheUpdater)
{
    kvtest::TempFolder config;
    const char* old = getenv("XDG_CONFIG_HOME");
    // Copied because setenv may change the memory that getenv pointed to. Afterwards old only
    // tells whether the variable was set at all, which decides between restoring and removing it.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    EXPECT_TRUE(NoteUpdaterMainDir());
    auto value = kvwin::Registry::Get("Software\\Quillmark\\qmInstall\\MainDirPath\\", "korvane");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->text.str(), std::filesystem::current_path().string());
    EXPECT_TRUE(boxes.empty());
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
