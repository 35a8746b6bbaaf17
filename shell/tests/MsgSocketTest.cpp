/*
 * Checks the byte format of messages and the client socket that sends and shows them, over a
 * loopback connection. The fixture listens on a free port and swaps the message box handler for
 * one that collects the texts in shown, while connect() gives a test both ends of a connection.
 * Tests then read or write raw bytes at the peer and compare them with what wire() makes.
 * Receiving has to be driven by hand: wait until the client is readable, then call OnReceive or
 * poll the socket watch.
 */
#include "shell/MsgSocket.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/net/OnlineSettings.h"
#include "shell/SocketWatch.h"
#include "testsupport/FuzzReplay.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <random>

namespace
{
// The bytes come from CMsg::Serialize itself, so comparing with them cannot notice a changed
// format. Only the literals in LengthsAndBytes pin that down.
std::string wire(const char* text, const char* sender, int closeFlag = 0)
{
    CMsg m;
    m.text = text;
    m.sender = sender;
    m.closeFlag = closeFlag;
    std::string out;
    m.Serialize(out);
    return out;
}

// A message server on an ephemeral port; ClientPort is set so that + 700 reaches it.
class MsgSocketTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The settings are global to the process, so a copy is kept here and put back in TearDown.
        saved = OnlineSettings();
        ASSERT_TRUE(server.Listen(0));
        uint16_t port = 0;
        server.GetLocalPort(port);
        OnlineSettings().msgServerHost = "127.0.0.1";
        OnlineSettings().msgClientPort = port - 700;
        OnlineSettings().ioTimeoutMs = 10000;
        // Answering IDOK at once keeps a test from waiting for a click. The lambda holds this, so
        // TearDown must put the previous handler back before the fixture is gone.
        previous = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            shown.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previous);
        OnlineSettings() = saved;
    }
    // Connects a client and returns the server's end with the sign-on already read.
    void connect(CMsgSocket& client, TCPSocket& peer)
    {
        ASSERT_TRUE(client.ConnectToServer("admin"));
        int handle = -1;
        ASSERT_TRUE(server.Accept(handle));
        peer.Attach(handle);
        std::string expected = wire("hat sich angemeldet", "admin");
        std::string got(expected.size(), '\0');
        ASSERT_EQ(peer.Receive(got.data(), got.size()), int(got.size()));
        EXPECT_EQ(got, expected);
    }
    void waitReadable(const CMsgSocket& client)
    {
        // Sent bytes need a moment to arrive even on loopback. A timeout is not reported here; it
        // shows in the expectations that follow.
        pollfd p{client.GetHandle(), POLLIN, 0};
        poll(&p, 1, 2000);
    }

    COnlineSettings saved;
    TCPServerSocket server;
    MessageBoxHandler previous;
    std::vector<std::string> shown;
};
} // namespace

TEST(MsgWire, LengthsAndBytes)
{
    // Two zero bytes, then each text after its length byte: 2 + 1 + 5 + 1 + 5 = 14. The size is
    // given because the literal contains zeros, and the literal is split because the "a" of admin
    // would otherwise count as a hex digit of \x05.
    EXPECT_EQ(wire("Hallo", "admin"), std::string("\x00\x00\x05Hallo\x05"
                                                  "admin",
                                                  14));
    // ü and ß travel as the single bytes FC and DF, so the length is 5 although the word takes
    // seven bytes in UTF-8.
    EXPECT_EQ(wire("Grüße", "").substr(2), std::string("\x05Gr\xFC\xDF"
                                                       "e\x00",
                                                       7));
    std::string t300(300, 'x');
    // 300 is 0x012C: after the marker FF the length follows in two bytes, low byte first.
    EXPECT_EQ(wire(t300.c_str(), "").substr(2, 3), "\xFF\x2C\x01");
    std::string t70k(70000, 'y');
    // 70000 is 0x00011170: a further FF FF announces a length of four bytes, again low byte first.
    EXPECT_EQ(wire(t70k.c_str(), "").substr(2, 7), std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7));

    for (const std::string& w : {wire("Hallo", "admin", 1), wire(t300.c_str(), "ä"), wire("", "")})
    {
        CMsg back;
        size_t used = 0;
        ASSERT_EQ(back.Deserialize(w.data(), w.size(), used), 1);
        EXPECT_EQ(used, w.size());
        std::string again;
        back.Serialize(again);
        EXPECT_EQ(again, w);
        // Every proper prefix, the empty one included, must give 0, which tells the reader to wait
        // for more bytes.
        for (size_t cut = 0; cut < w.size(); ++cut)
            EXPECT_EQ(CMsg().Deserialize(w.data(), cut, used), 0) << "cut at " << cut;
    }
}

TEST_F(MsgSocketTest, AnnouncesSendsAndSignsOff)
{
    CMsgSocket client;
    TCPSocket peer;
    connect(client, peer);
    struct Case
    {
        const char* text;
        // The sign-off text sets the close flag, and the flag stays set for whatever is sent after
        // it, as the third case shows.
        int flag;
    } cases[] = {{"Hallo", 0}, {"hat sich abgemeldet", 1}, {"noch etwas", 1}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(client.SendMsg(c.text));
        std::string expected = wire(c.text, "admin", c.flag);
        std::string got(expected.size(), '\0');
        ASSERT_EQ(peer.Receive(got.data(), got.size()), int(got.size())) << c.text;
        EXPECT_EQ(got, expected) << c.text;
    }
    CMsgSocket unconnected;
    EXPECT_FALSE(unconnected.SendMsg("x"));
}

TEST_F(MsgSocketTest, ShowsOnlyWholeMessagesInOrder)
{
    CMsgSocket client;
    TCPSocket peer;
    connect(client, peer);
    std::string two = wire("eins", "bob") + wire("zwei", "bob");
    std::string third = wire("drei mit Ümlaut", "bob");
    // The first five bytes of the third message are its two leading bytes, the length and "dr", so
    // the cut falls inside the text.
    std::string bytes = two + third.substr(0, 5);
    ASSERT_EQ(peer.Send(bytes.data(), bytes.size()), int(bytes.size()));
    waitReadable(client);
    // Shows the two whole messages and keeps the five bytes, which the next call completes.
    client.OnReceive(0);
    EXPECT_EQ(shown, (std::vector<std::string>{"eins", "zwei"}));
    bytes = third.substr(5);
    peer.Send(bytes.data(), bytes.size());
    waitReadable(client);
    client.OnReceive(0);
    EXPECT_EQ(shown, (std::vector<std::string>{"eins", "zwei", "drei mit Ümlaut"}));
    EXPECT_TRUE(client.IsOpen());

    // A length beyond the limit cannot be a message: the connection goes, nothing is shown.
    std::string bad("\x00\x00\xFF\xFF\xFF\x00\x00\x00\x10", 9);
    // The last four bytes, low byte first, give a length of 0x10000000, that is 268435456.
    peer.Send(bad.data(), bad.size());
    waitReadable(client);
    testing::internal::CaptureStderr();
    client.OnReceive(0);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(shown.size(), 3u);
}

// There are no expectations on the results: the test passes when the reader gets through every
// input without crashing.
TEST(MsgReader, SurvivesCorpusAndRandomInput)
{
    const std::string corpus[] = {
        wire("Hallo", "admin") + wire("x", "y"),
        wire(std::string(300, 'a').c_str(), "b"),
        std::string("\x00\x00\xFF\xFE\xFF", 5),
        std::string("\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9),
        std::string(8, '\xFF'),
    };
    for (const auto& c : corpus)
        FuzzMsgReader(reinterpret_cast<const uint8_t*>(c.data()), c.size());
    kvtest::ReplayCorpus(FuzzMsgReader, "shell/fuzz/corpus");
    // The fixed seed lets a failing run be repeated with the same build.
    std::mt19937 random(815);
    for (int i = 0; i < 3000; ++i)
    {
        std::string input = corpus[size_t(i) % std::size(corpus)];
        // The limit is drawn anew in each round, so an input gets one to six edits, with few more
        // likely than many.
        for (int e = 0; e < 1 + int(random() % 6) && !input.empty(); ++e)
        {
            size_t at = random() % input.size();
            if (random() % 2)
                input[at] = char(random());
            else
                input.insert(at, 1 + random() % 3, char(random()));
        }
        FuzzMsgReader(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}

TEST_F(MsgSocketTest, TheSocketWatchShowsArrivingMessagesAndForgetsTheSocket)
{
    std::string bytes = wire("über die Wache", "bob");
    {
        CMsgSocket client;
        TCPSocket peer;
        connect(client, peer);
        ASSERT_EQ(peer.Send(bytes.data(), bytes.size()), int(bytes.size()));
        waitReadable(client);
        // Nothing here calls OnReceive: polling the watch alone must get the message shown.
        EXPECT_EQ(CSocketWatch::Instance().Poll(), 1);
        EXPECT_EQ(shown, (std::vector<std::string>{"über die Wache"}));
    }
    // The destroyed client is no longer watched.
    EXPECT_EQ(CSocketWatch::Instance().Poll(), 0);
}
