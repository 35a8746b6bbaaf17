/*
 * Runs the client and listening sockets over loopback: payloads sent and read back, the text on
 * stderr when a connect fails, and a receive that has to give up waiting. The first test talks to
 * a LocalServer; the last two hold both ends in one thread. That works because the system
 * completes a connect to a listening port on its own, so Connect can return before Accept is
 * called.
 */
#include "platform/net/TcpSocket.h"

#include "LocalServerFixture.h"
#include "OnlineSettingsFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{
class TcpSocketTest : public kvtest::OnlineSettingsTest
{
};
} // namespace

TEST_F(TcpSocketTest, SendDeliversEveryByteAndEmptySendsNothing)
{
    std::string payload(10000, '\0');
    // Neighbouring bytes differ by 7 modulo 256, so 13 is never followed by 10 and the payload
    // cannot contain the empty line that ends the server's reading. All 256 byte values occur,
    // zero included.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    kvtest::LocalServer server([](const std::string&) { return std::string(); });
    TCPSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    EXPECT_EQ(client.Send(payload.data(), 0), 0);
    // The fake server reads up to its empty line; give it one after the payload.
    std::string bytes = payload + "\r\n\r\n";
    EXPECT_EQ(client.Send(bytes.data(), bytes.size()), int(bytes.size()));
    char c;
    EXPECT_EQ(client.Receive(&c, 1), 0); // the server closes after its (empty) answer
    // The requests are looked at after Wait, when the server has finished with them.
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].substr(0, payload.size()), payload);
}

TEST_F(TcpSocketTest, FailedConnectsSayWhyAndLeaveTheSocketClosed)
{
    uint16_t port = kvtest::ClosedPort();
    struct Case
    {
        const char* host;
        std::string line;
    } cases[] = {
        {"", "Cannot get host information for server \n"},
        {"127.0.0.1", "Cannot connect to 127.0.0.1 on port " + std::to_string(port) + "\n"},
    };
    for (const auto& c : cases)
    {
        TCPSocket s;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(s.Connect(c.host, port)) << c.host;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line) << c.host;
        EXPECT_FALSE(s.IsOpen()) << c.host;
    }
}

TEST_F(TcpSocketTest, ListenAcceptAndTalk)
{
    TCPServerSocket listener;
    int handle = -1;
    EXPECT_FALSE(listener.Accept(handle)) << "accept on a closed listener";
    // Port 0 lets the system pick a free port; GetLocalPort then tells which one the client must
    // use.
    ASSERT_TRUE(listener.Listen(0));
    uint16_t port = 0;
    ASSERT_TRUE(listener.GetLocalPort(port));
    EXPECT_NE(port, 0);

    TCPSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", port));
    ASSERT_TRUE(listener.Accept(handle));
    TCPSocket served;
    served.Attach(handle);

    EXPECT_EQ(served.Send("ping", 4), 4);
    // Zero-filled, so the four bytes received are followed by a terminator for the string
    // comparison.
    char got[8] = {};
    EXPECT_EQ(client.Receive(got, sizeof got), 4);
    EXPECT_STREQ(got, "ping");
    served.Close();
    EXPECT_FALSE(served.IsOpen());
    EXPECT_EQ(client.Receive(got, sizeof got), 0) << "the peer closed";
}

TEST_F(TcpSocketTest, SilentPeersDoNotHangTheThread)
{
    OnlineSettings().ioTimeoutMs = 200;
    TCPServerSocket listener;
    ASSERT_TRUE(listener.Listen(0));
    uint16_t port = 0;
    listener.GetLocalPort(port);
    TCPSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", port));
    int handle = -1;
    ASSERT_TRUE(listener.Accept(handle));
    // Holds the accepted end open without sending. Were it closed, Receive would return 0 for the
    // end of the stream instead of -1 for the time-out.
    TCPSocket silent;
    silent.Attach(handle);

    auto start = std::chrono::steady_clock::now();
    char c;
    EXPECT_EQ(client.Receive(&c, 1), -1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}
