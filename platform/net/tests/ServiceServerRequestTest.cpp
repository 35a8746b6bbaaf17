#include "platform/net/ServiceServerRequest.h"
#include "platform/net/OnlineSettings.h"

#include "LocalServerFixture.h"

#include <gtest/gtest.h>

namespace
{
class ServiceServerRequestTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        saved = OnlineSettings();
        OnlineSettings().serviceHost = "127.0.0.1";
        OnlineSettings().connectTimeoutMs = 10000;
        OnlineSettings().ioTimeoutMs = 10000;
        UpdateHost() = "";
    }
    void TearDown() override
    {
        OnlineSettings() = saved;
        UpdateHost() = "";
    }
    COnlineSettings saved;
};

std::string bodyOf(const std::string& request)
{
    return request.substr(request.find("\r\n\r\n") + 4);
}
} // namespace

TEST_F(ServiceServerRequestTest, SendsTheBodyAndReadsTheAnswerBack)
{
    kvtest::LocalServer server([](const std::string&) {
        return kvtest::HttpAnswer("0 7 Gr\xFC\xDF"
                                  "e");
    });
    OnlineSettings().servicePort = server.Port();
    CServiceServerRequest request(9);
    request.requestBody << "abc" << '\x03' << "def" << '\x03';
    std::string answer = request.Send();
    EXPECT_TRUE(request.connected);
    EXPECT_EQ(answer, "0 7 Grüße");
    int status = -1, count = -1;
    std::string word;
    request.requestBody >> status >> count >> word;
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(word, "Grüße");

    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string sent = server.Requests()[0];
    EXPECT_EQ(sent.substr(0, 49), "POST /cgi-bin/kvweb.cgi HTTP/1.1\r\nAccept: text/pl");
    EXPECT_NE(sent.find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(sent), "0 9 abc\x03"
                            "def\x03");
    EXPECT_NE(sent.find("Content-Length: 12\r\nContent-Type: text/plain\r\n"), std::string::npos);

    request.requestBody << "x" << '\x03';
    request.Reset(13);
    EXPECT_EQ(request.requestBody.str(), "0 13 ");
}

TEST_F(ServiceServerRequestTest, UnreachableServerLeavesItUnconnected)
{
    {
        TCPServerSocket s;
        ASSERT_TRUE(s.Listen(0));
        uint16_t p = 0;
        s.GetLocalPort(p);
        OnlineSettings().servicePort = p;
    }
    CServiceServerRequest request(8);
    testing::internal::CaptureStderr();
    EXPECT_EQ(request.Send(), "");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(request.connected);
}

TEST_F(ServiceServerRequestTest, UpdateRequestGoesToTheServiceHostWhenNoneIsSet)
{
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("liste"); });
    OnlineSettings().servicePort = server.Port();
    CUpdateRequest request(15);
    request.requestBody << "korvane" << '\x03';
    EXPECT_EQ(request.Send(), "liste");
    EXPECT_STREQ(UpdateHost(), "127.0.0.1");
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].substr(0, 36), "POST /cgi-bin/rvcwork.cgi HTTP/1.1\r\n");
    EXPECT_EQ(bodyOf(server.Requests()[0]), "0 15 korvane\x03");
}

TEST_F(ServiceServerRequestTest, OwnBytesGoOnlyOverHttpsAndComeBackUnconverted)
{
    // A plain service address sends nothing.
    {
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("x"); });
        OnlineSettings().serviceHost = "127.0.0.1";
        OnlineSettings().servicePort = server.Port();
        CServiceServerRequest request(8);
        request.rawBytes = true;
        request.requestBody << "abc";
        EXPECT_EQ(request.Send(), "");
        EXPECT_TRUE(request.refusedPlain);
        EXPECT_FALSE(request.connected);
        EXPECT_TRUE(server.Requests().empty());
    }
    OnlineSettings().tlsCaFile = kvtest::TestCertificate::Get().certFile;
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer(std::string("1\n3\n\xe4\x80\n", 7)); },
                               1, true);
    OnlineSettings().serviceHost = "https://127.0.0.1:" + std::to_string(server.Port());
    CServiceServerRequest request(13);
    request.rawBytes = true;
    request.requestBody << std::string("\xe4\0\xff\n", 4);
    EXPECT_EQ(request.Send(), std::string("1\n3\n\xe4\x80\n", 7)) << "the answer's bytes as they came";
    EXPECT_TRUE(request.connected);
    EXPECT_FALSE(request.refusedPlain);
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(bodyOf(server.Requests()[0]), std::string("0 13 \xe4\0\xff\n", 9));
    EXPECT_NE(server.Requests()[0].find("Content-Length: 9\r\n"), std::string::npos);
}
