/*
 * Sends CServiceServerRequest and CUpdateRequest to local servers and proxies and checks both
 * ends: the bytes that arrived and what the request object reports afterwards. A test starts a
 * peer, puts its port into the global settings or the request's proxy fields and calls Send(),
 * which returns the answer and also leaves it in requestBody in place of the request. Settings may
 * be changed only after SetUp() has saved them, or they would leak into later tests.
 */
#include "platform/net/ServiceServerRequest.h"

#include "LocalServerFixture.h"
#include "OnlineSettingsFixture.h"

#include <gtest/gtest.h>

namespace
{
class ServiceServerRequestTest : public kvtest::OnlineSettingsTest
{
  protected:
    void SetUp() override
    {
        OnlineSettingsTest::SetUp();
        OnlineSettings().serviceHost = "127.0.0.1";
        // Sending a CUpdateRequest fills this in, so it is emptied before and after each test; a
        // left-over host would reach the next one.
        UpdateHost() = "";
    }
    void TearDown() override
    {
        OnlineSettingsTest::TearDown();
        UpdateHost() = "";
    }
};

std::string bodyOf(const std::string& request)
{
    return request.substr(request.find("\r\n\r\n") + 4);
}
} // namespace

TEST_F(ServiceServerRequestTest, SendsTheBodyAndReadsTheAnswerBack)
{
    kvtest::LocalServer server([](const std::string&) {
        // The answer is in code page 1252, with \xFC for ü and \xDF for ß. The literal is split
        // because the e would otherwise count as a hex digit of the escape.
        return kvtest::HttpAnswer("0 7 Gr\xFC\xDF"
                                  "e");
    });
    OnlineSettings().servicePort = server.Port();
    CServiceServerRequest request(9);
    // The 9 shows up in the body as the prefix "0 9 ", so the server gets 4 + 3 + 1 + 3 + 1 = 12
    // bytes, the length expected below.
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
    EXPECT_EQ(sent.substr(0, 34), "POST /cgi-bin/kvweb.cgi HTTP/1.1\r\n");
    EXPECT_EQ(bodyOf(sent), "0 9 abc\x03"
                            "def\x03");
    // Looking for the line with \r\n on both sides matches it whole: a length of 120 would not
    // pass for 12.
    for (const std::string& line :
         {"Host: 127.0.0.1:" + std::to_string(server.Port()), std::string("Accept: text/plain"),
          std::string("Accept-Language: de"), std::string("Content-Length: 12"),
          std::string("Content-Type: text/plain")})
        EXPECT_NE(sent.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << sent;

    request.requestBody << "x" << '\x03';
    // Reset() drops what the stream held, the x included, and leaves only the new prefix.
    request.Reset(13);
    EXPECT_EQ(request.requestBody.str(), "0 13 ");
}

TEST_F(ServiceServerRequestTest, TextGoesOutInCodePage1252)
{
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("0"); });
    OnlineSettings().servicePort = server.Port();
    CServiceServerRequest request(9);
    // In UTF-8 the word has 7 bytes; sent as code page 1252 it has 5, so the body is 10 bytes long
    // instead of 12.
    request.requestBody << "Grüße" << '\x03';
    request.Send();
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(bodyOf(server.Requests()[0]), "0 9 Gr\xFC\xDF"
                                            "e\x03");
}

TEST_F(ServiceServerRequestTest, UnreachableServerLeavesItUnconnected)
{
    OnlineSettings().servicePort = kvtest::ClosedPort();
    CServiceServerRequest request(8);
    testing::internal::CaptureStderr();
    EXPECT_EQ(request.Send(), "");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(request.connected);
    EXPECT_EQ(request.lastResult, HTTP_NO_CONNECTION);
    EXPECT_STREQ(request.ErrorText(request.lastResult), "Keine Verbindung zum Server 127.0.0.1.");
}

// The answer comes in as UTF-8: as it is when its Content-Type says UTF-8, else taken as code
// page 1252. Only a whole 2xx answer is read back.
TEST_F(ServiceServerRequestTest, AnswersAreReadInTheirCodePage)
{
    // Each case pairs a raw answer with the result and text expected of it. The byte \x80 in the
    // second is € in code page 1252 but a control character in Latin-1, so it tells the two apart.
    // The last answer announces 10 bytes, delivers 4 and closes, which has to count as a bad
    // response rather than a short text.
    struct Case
    {
        const char* name;
        std::string answer;
        int result;
        std::string text;
    } cases[] = {
        {"code page 1252 comes in as UTF-8", kvtest::HttpAnswer("M\xE4rz"), HTTP_DONE, "März"},
        {"a body's own charset does not count", kvtest::HttpAnswer("<meta charset=UTF-8>M\xE4rz \x80"),
         HTTP_DONE, "<meta charset=UTF-8>März €"},
        {"charset=UTF-8 stays", kvtest::HttpAnswer("M\xC3\xA4rz", "Content-Type: text/plain; charset=UTF-8\r\n"),
         HTTP_DONE, "März"},
        {"header names are case-blind, the charset may be quoted",
         kvtest::HttpAnswer("M\xC3\xA4rz", "content-type: text/plain;CHARSET=\"Utf-8\"\r\n"), HTTP_DONE, "März"},
        {"only the charset of the content type counts",
         kvtest::HttpAnswer("M\xE4rz", "X-Note: charset=UTF-8\r\nContent-Type: text/plain; charset=windows-1252\r\n"),
         HTTP_DONE, "März"},
        {"an error page is not read", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\n\r\nFehler",
         HTTP_NOT_OK, ""},
        {"a cut-off answer is not read", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0 7 ", HTTP_BAD_RESPONSE,
         ""},
    };
    for (const auto& c : cases)
    {
        // A fresh server per case, since each serves one connection; it ends with the iteration,
        // while `c` is still valid.
        kvtest::LocalServer server([&](const std::string&) { return c.answer; });
        OnlineSettings().servicePort = server.Port();
        CServiceServerRequest request(9);
        testing::internal::CaptureStderr();
        EXPECT_EQ(request.Send(), c.text) << c.name;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(request.lastResult, c.result) << c.name;
        // connected means that a whole good answer came: the 500 case reaches the server and still
        // leaves it false.
        EXPECT_EQ(request.connected, c.result == HTTP_DONE) << c.name;
        EXPECT_EQ(request.requestBody.str(), c.text) << c.name;
    }
    kvtest::LocalServer refusing([](const std::string&) { return std::string("HTTP/1.1 503 Busy\r\n\r\n"); });
    OnlineSettings().servicePort = refusing.Port();
    CServiceServerRequest request(9);
    request.Send();
    EXPECT_STREQ(request.ErrorText(request.lastResult), "Der Server 127.0.0.1 hat die Anfrage abgelehnt (Status 503).");
}

// The request goes through the configured proxy, with the whole address in a plain request
// and through a tunnel for https.
TEST_F(ServiceServerRequestTest, RequestsGoThroughTheConfiguredProxy)
{
    {
        kvtest::LocalProxy proxy;
        // Nothing needs to listen on 8081: the proxy answers a plain request itself, and the port
        // only appears in the request line.
        OnlineSettings().servicePort = 8081;
        CServiceServerRequest request(9);
        request.proxyHost = "127.0.0.1";
        request.proxyPort = proxy.Port();
        EXPECT_EQ(request.Send(), "proxied");
        // No waiting needed: the proxy stores the head before it answers.
        ASSERT_EQ(proxy.Heads().size(), 1u);
        const std::string line = "POST http://127.0.0.1:8081/cgi-bin/kvweb.cgi HTTP/1.1\r\n";
        EXPECT_EQ(proxy.Heads()[0].substr(0, line.size()), line);
    }
    // The server's certificate is self-signed, so it serves as its own CA file.
    OnlineSettings().tlsCaFile = kvtest::TestCertificate::Get().certFile;
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("getunnelt"); }, 1, true);
    kvtest::LocalProxy proxy;
    // The port stands in the address here, while servicePort is still 8081. The proxy connects to
    // whatever port CONNECT names, so the server gets a request only if the address's port wins.
    OnlineSettings().serviceHost = "https://127.0.0.1:" + std::to_string(server.Port());
    CServiceServerRequest request(13);
    request.rawBytes = true;
    request.proxyHost = "127.0.0.1";
    request.proxyPort = proxy.Port();
    EXPECT_EQ(request.Send(), "getunnelt");
    ASSERT_EQ(proxy.Heads().size(), 1u);
    EXPECT_EQ(proxy.Heads()[0].substr(0, 8), "CONNECT ");
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    // Inside the tunnel the line holds just the path, unlike the full address given to the proxy
    // above.
    EXPECT_EQ(server.Requests()[0].substr(0, 34), "POST /cgi-bin/kvweb.cgi HTTP/1.1\r\n");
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
        // Checked without Wait(): no client comes, so that would last the full 15 seconds. The
        // destructor's stop ends the thread at once.
        EXPECT_TRUE(server.Requests().empty());
    }
    OnlineSettings().tlsCaFile = kvtest::TestCertificate::Get().certFile;
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer(std::string("1\n3\n\xe4\x80\n", 7)); },
                               1, true);
    OnlineSettings().serviceHost = "https://127.0.0.1:" + std::to_string(server.Port());
    CServiceServerRequest request(13);
    request.rawBytes = true;
    // The length is given because the text contains a zero byte, which would otherwise end it
    // after one byte. With the prefix "0 13 " it makes 5 + 4 = 9 bytes.
    request.requestBody << std::string("\xe4\0\xff\n", 4);
    // Conversion from code page 1252 would have turned \xe4 into two bytes and \x80 into three.
    EXPECT_EQ(request.Send(), std::string("1\n3\n\xe4\x80\n", 7)) << "the answer's bytes as they came";
    EXPECT_TRUE(request.connected);
    EXPECT_FALSE(request.refusedPlain);
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(bodyOf(server.Requests()[0]), std::string("0 13 \xe4\0\xff\n", 9));
    EXPECT_NE(server.Requests()[0].find("Content-Length: 9\r\n"), std::string::npos);
}
