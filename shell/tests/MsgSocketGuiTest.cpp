#include "platform/afxbase/MessageBox.h"
#include "shell/MsgSocket.h"
#include "platform/net/OnlineSettings.h"
#include "shell/SocketWatch.h"
#include "testsupport/GuiEnvironment.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>
#include <wx/timer.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct Ticker : wxTimer
{
    void Notify() override { ++ticks; }
    int ticks = 0;
};

size_t unread(int handle)
{
    int n = 0;
    return ioctl(handle, FIONREAD, &n) == 0 ? size_t(n) : 0;
}
} // namespace

// A server that sends ten thousand messages at once: one box at a time, the main loop runs on
// while it is open, and what the queue cannot keep is counted in one closing line.
TEST(MsgFlood, OneBoxAtATimeTheRestQueuedOrCounted)
{
    COnlineSettings saved = OnlineSettings();
    TCPServerSocket server;
    ASSERT_TRUE(server.Listen(0));
    uint16_t port = 0;
    server.GetLocalPort(port);
    OnlineSettings().msgServerHost = "127.0.0.1";
    OnlineSettings().msgClientPort = port - 700;
    OnlineSettings().ioTimeoutMs = 10000;

    constexpr int kMessages = 10000;
    std::string flood;
    for (int i = 0; i < kMessages; ++i)
    {
        CMsg m;
        m.text = std::to_string(i);
        m.Serialize(flood);
    }

    CMsgSocket client;
    ASSERT_TRUE(client.ConnectToServer("admin"));
    int handle = -1;
    ASSERT_TRUE(server.Accept(handle));
    TCPSocket peer;
    peer.Attach(handle);

    Ticker ticker;
    ticker.Start(10);
    std::vector<std::string> shown;
    int open = 0, mostOpen = 0, ticksInFirstBox = 0;
    std::atomic<bool> sent{false};
    auto previous = SetMessageBoxHandler([&](HWND, const CString& text, const CString&, UINT) {
        mostOpen = std::max(mostOpen, ++open);
        shown.push_back(text.str());
        if (shown.size() == 1)
        {
            // The user reads the first one while the rest arrives and the main loop runs on.
            int before = ticker.ticks;
            EXPECT_TRUE(kvtest::waitFor([&] { return sent && unread(client.GetHandle()) == 0; }));
            // No second box may open while the first is read, however the main loop runs on.
            kvtest::pumpEvents(kvtest::kQuietInterval);
            ticksInFirstBox = ticker.ticks - before;
        }
        --open;
        return IDOK;
    });
    std::thread sender([&] {
        peer.Send(flood.data(), flood.size());
        sent = true;
    });

    auto counted = [&] { return !shown.empty() && shown.back().find("weitere") != std::string::npos; };
    bool done = kvtest::waitFor(counted, 60);
    sender.join();
    // No box may follow the count.
    kvtest::pumpEvents(kvtest::kQuietInterval);
    SetMessageBoxHandler(previous);
    OnlineSettings() = saved;

    ASSERT_TRUE(done) << shown.size() << " boxes, the last: " << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(mostOpen, 1);
    EXPECT_GT(ticksInFirstBox, 0) << "the main loop stood still while a box was open";
    EXPECT_TRUE(client.IsOpen());
    // The ones the queue kept (one more when the first box opened before the flood was read),
    // in order, then the count of the rest in one line.
    size_t kept = shown.size() - 1;
    EXPECT_TRUE(kept == CMsgQueue::kMaxWaiting || kept == CMsgQueue::kMaxWaiting + 1) << kept;
    for (size_t i = 0; i < kept; ++i)
        EXPECT_EQ(shown[i], std::to_string(i));
    EXPECT_EQ(shown.back(), std::to_string(kMessages - kept) + " weitere Nachrichten wurden nicht angezeigt.");
}
