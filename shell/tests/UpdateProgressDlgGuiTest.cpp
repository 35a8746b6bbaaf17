/*
 * Tests the window that shows an update's progress: its status text and position, and that a click
 * on Abbrechen ends a download whose server has gone silent. The download runs in dlg.Run on the
 * test's own thread and calls KeepGoing, where a derived class places the click. Two atomics link
 * it with the server's handler: fileRequests tells that the file is on its way, and gone lets the
 * handler end.
 */
#include "platform/afx/Script.h"
#include "platform/net/tests/UpdateServiceFixture.h"
#include "shell/OnlineRes.h"
#include "shell/UpdateProgressDlg.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

TEST(UpdateProgressDlg, ShowsTheStatusAndHowFarTheFileHasCome)
{
    CUpdateProgressDlg dlg;
    ASSERT_NE(dlg.Window().GetWx(), nullptr);
    EXPECT_TRUE(dlg.Window().IsWindowVisible());
    dlg.ShowStatus("Download der Datei 1/2: ./qmInstall.exe");
    dlg.SetProgressRange(0, 4096);
    dlg.SetProgressPos(1024);
    CString status;
    // Lets events run until the text can be read back from the control; the check after it then
    // shows what was there.
    kvtest::waitFor([&] {
        dlg.Window().GetDlgItemText(IDC_UPDATE_STATUS, status);
        return status == CString("Download der Datei 1/2: ./qmInstall.exe");
    });
    EXPECT_EQ(status, CString("Download der Datei 1/2: ./qmInstall.exe"));
    EXPECT_EQ(dlg.Progress().GetPos(), 1024);
}

namespace
{
// The user clicks "Abbrechen" while the file is on the way.
class ClickedWhileWaiting : public CUpdateProgressDlg
{
  public:
    explicit ClickedWhileWaiting(const std::atomic<int>& fileRequests) : m_fileRequests(fileRequests) {}
    bool KeepGoing() override
    {
        // Waits for the file request, so the click falls into the transfer of the file and not
        // into an earlier step. clicked is set before the click, so a call that comes back here
        // during the click doesn't click again.
        if (!clicked && m_fileRequests > 0)
        {
            clicked = true;
            kvafx::TestScript::Click(Window(), IDCANCEL);
        }
        return CUpdateProgressDlg::KeepGoing();
    }
    bool clicked = false;

  private:
    const std::atomic<int>& m_fileRequests;
};
} // namespace

// A server that sends the head of the file and then nothing holds the one thread: the window
// still takes the click on "Abbrechen", and the download ends at once, the old file kept.
TEST(UpdateProgressDlg, AbbrechenStopsADownloadThatHangs)
{
    using kvtest::LocalServer;
    kvtest::FakeUpdateService service;
    service.rows = {{"./abc", 1700000000, "abc", "abc"}};
    std::atomic<bool> gone{false};
    LocalServer server(
        LocalServer::StreamHandler([&](const std::string& request, const LocalServer::Sender& send) {
            // Requests without this text get their full answer at once; only the one for the file
            // is left hanging.
            if (request.find("0 16 ") == std::string::npos)
            {
                send(service.answer(request));
                return;
            }
            // The head promises 3 bytes and none follow, so the client goes on waiting. The count
            // rises after the head is sent, so the click comes once the answer has begun.
            send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n");
            ++service.fileRequests;
            // Holds the connection for up to 3000 times 10 ms, 30 seconds, or until gone is set.
            for (int i = 0; i < 3000 && !gone; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }),
        3);
    // These settings and the working folder belong to the whole process, so both are put back at
    // the end.
    const COnlineSettings saved = OnlineSettings();
    OnlineSettings().serviceHost = "127.0.0.1";
    OnlineSettings().servicePort = server.Port();
    // At 60 seconds, longer than the server holds on, so the client's timeout can't be what ends
    // the download.
    OnlineSettings().ioTimeoutMs = 60000;
    OnlineSettings().updatePublicKey = service.publicKeyHex();
    kvtest::TempFolder folder;
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    // The local file differs from the listed one in content and is older, 1600000000 against
    // 1700000000, so it is due for a download.
    kvtest::writeFile("abc", "alt");
    const timespec old[2] = {{1600000000, 0}, {1600000000, 0}};
    utimensat(AT_FDCWD, "abc", old, 0);

    ClickedWhileWaiting dlg(service.fileRequests);
    ASSERT_NE(dlg.Window().GetWx(), nullptr);
    testing::internal::CaptureStderr();
    dlg.Run("korvane", "./abc");
    testing::internal::GetCapturedStderr();
    gone = true;
    EXPECT_TRUE(dlg.clicked);
    EXPECT_EQ(dlg.lastResult, HTTP_CANCELLED);
    EXPECT_EQ(kvtest::readFile("abc"), "alt");
    std::filesystem::current_path(oldCwd);
    OnlineSettings() = saved;
}
