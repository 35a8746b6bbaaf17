/*
 * Exercises the TCP and UDP socket classes over loopback, often with both ends in the one test
 * thread. That works because the kernel completes a connect into the listener's queue and buffers
 * small sends, so neither call needs the other end to be running. Listeners and receivers take
 * port 0 and read the chosen number back. The tests pin down that Receive() gives 0 for a closed
 * peer and -1 for a time-out.
 */
#include "platform/net/Socket.h"
#include "platform/net/OnlineSettings.h"

#include "LocalServerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

namespace
{
// Shorter time limits for the tests; the defaults come back afterwards.
class SocketTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        saved = OnlineSettings();
        OnlineSettings().connectTimeoutMs = 10000;
        OnlineSettings().ioTimeoutMs = 10000;
    }
    void TearDown() override { OnlineSettings() = saved; }
    COnlineSettings saved;
};

uint16_t closedPort()
{
    TCPServerSocket s;
    EXPECT_TRUE(s.Listen(0));
    uint16_t port = 0;
    s.GetLocalPort(port);
    return port; // closed again when s goes
}
} // namespace

TEST_F(SocketTest, SendDeliversEveryByteAndEmptySendsNothing)
{
    std::string payload(10000, '\0');
    // Each byte is 7 more than the last, modulo 256, so \r is followed by 20 and the server's end
    // mark \r\n\r\n cannot occur inside the payload.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    kvtest::LocalServer server([](const std::string&) { return std::string(); });
    TCPSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.Port()));
    EXPECT_EQ(client.Send(payload.data(), 0), 0);
    // The fake server reads up to its empty line; give it one after the payload.
    std::string bytes = payload + "\r\n\r\n";
    // All 10004 bytes must be counted, though the server reads them in pieces of at most 4096.
    EXPECT_EQ(client.Send(bytes.data(), bytes.size()), int(bytes.size()));
    char c;
    EXPECT_EQ(client.Receive(&c, 1), 0); // the server closes after its (empty) answer
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].substr(0, payload.size()), payload);
}

TEST_F(SocketTest, FailedConnectsSayWhyAndLeaveTheSocketClosed)
{
    uint16_t port = closedPort();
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

TEST_F(SocketTest, AddressesPortsAndAccept)
{
    TCPServerSocket listener;
    int handle = -1;
    EXPECT_FALSE(listener.Accept(handle)) << "accept on a closed listener";
    ASSERT_TRUE(listener.Listen(0));
    uint16_t port = 0;
    ASSERT_TRUE(listener.GetLocalPort(port));

    TCPSocket client;
    ASSERT_TRUE(client.Connect("127.0.0.1", port));
    ASSERT_TRUE(listener.Accept(handle));
    TCPSocket served;
    // Accept() yields only a handle; Attach() turns it into a socket that can send.
    served.Attach(handle);

    uint16_t foreign = 0;
    ASSERT_TRUE(client.GetForeignPort(foreign));
    EXPECT_EQ(foreign, port);
    char buffer[10];
    memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(client.GetLocalAddress(buffer, 9)) << "127.0.0.1 and its zero need 10 bytes";
    // The refused call must leave the buffer untouched; the x shows it.
    EXPECT_EQ(buffer[0], 'x');
    ASSERT_TRUE(client.GetForeignAddress(buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "127.0.0.1");

    EXPECT_EQ(served.Send("ping", 4), 4);
    char got[8] = {};
    // Asks for 8 bytes and gets the 4 that are there, so Receive() does not wait to fill the
    // buffer. The zeros in `got` end the string.
    EXPECT_EQ(client.Receive(got, sizeof got), 4);
    EXPECT_STREQ(got, "ping");
}

TEST_F(SocketTest, SilentPeersDoNotHangTheThread)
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
    TCPSocket silent;
    silent.Attach(handle);

    auto start = std::chrono::steady_clock::now();
    char c;
    EXPECT_EQ(client.Receive(&c, 1), -1);
    // Ten times the limit of 200 ms, so a slow machine does not fail the test but a hang does.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

    // A peer that never reads: the send with time-out gives up once the buffers are full.
    std::string block(1 << 20, 'a');
    int result = 0;
    // Goes on while the result is 0 and stops at the first failure. The cap of 256 blocks of 1
    // MiB, 256 MiB in all, keeps the loop finite should no time-out ever be reported.
    for (int i = 0; i < 256 && result == 0; ++i)
        result = client.SendWithTimeout(block.data(), block.size());
    EXPECT_EQ(result, -1);
}

TEST_F(SocketTest, ProbeTellsAListeningServerFromAClosedPort)
{
    TCPServerSocket listener;
    ASSERT_TRUE(listener.Listen(0));
    uint16_t open = 0;
    listener.GetLocalPort(open);
    OnlineSettings().probeAddress = "127.0.0.1";
    OnlineSettings().probePort = open;
    TCPSocket probe;
    EXPECT_TRUE(probe.ProbeServiceServer());
    // Even a successful probe must not leave its connection open.
    EXPECT_FALSE(probe.IsOpen());
    // closedPort() has released its listener on return, so this probe finds nobody.
    OnlineSettings().probePort = closedPort();
    EXPECT_FALSE(probe.ProbeServiceServer());
}

TEST_F(SocketTest, DatagramsReachTheBoundSocket)
{
    UDPSocket receiver;
    ASSERT_TRUE(receiver.Bind(0));
    uint16_t port = 0;
    ASSERT_TRUE(receiver.GetLocalPort(port));

    UDPSocket sender;
    EXPECT_TRUE(sender.SendTo("127.0.0.1", port, "hallo", 5));
    // The datagram can wait in the receiver's buffer, so one thread suffices; the zeros end the
    // text after its 5 bytes.
    char buffer[16] = {};
    EXPECT_EQ(receiver.Receive(buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "hallo");

    EXPECT_TRUE(sender.Connect("127.0.0.1", port));
    EXPECT_TRUE(sender.Disconnect());
    testing::internal::CaptureStderr();
    // A failed look-up prints the same line as TCPSocket's Connect() does above.
    EXPECT_FALSE(sender.SendTo("", port, "x", 1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot get host information for server \n");
}
