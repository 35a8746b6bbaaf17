/*
 * Runs CurlTransfer against small servers on the local machine and checks result codes, delivered
 * bodies, error texts and the requests that arrive. Most tests give a server a canned or streaming
 * answer, call the fixture's get and then compare what it left in body and errors. Time limits,
 * certificate file and similar settings are changed through the shared OnlineSettings, so they
 * hold for later transfers of the same test too. The last two tests need no server and check the
 * splitting of URLs and the charset lookup.
 */
#include "platform/net/CurlTransfer.h"

#include "LocalServerFixture.h"
#include "OnlineSettingsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{
class CurlTransferTest : public kvtest::OnlineSettingsTest
{
  protected:
    // A GET of path on the local server; the body comes back in `body`.
    int get(uint16_t port, const std::string& path = "/")
    {
        transfer.url = "http://127.0.0.1:" + std::to_string(port) + path;
        // Appends only, so a test that makes several requests and compares the body must clear it
        // in between.
        transfer.onBody = [this](const char* data, size_t length) { body.append(data, length); };
        // Error lines are captured so that checks can search them and failure messages can show
        // them.
        testing::internal::CaptureStderr();
        int result = transfer.Perform();
        errors = testing::internal::GetCapturedStderr();
        return result;
    }

    CurlTransfer transfer;
    std::string body;
    std::string errors;
};

// Sets (or, with null, clears) one environment variable for a scope.
class ScopedEnv
{
  public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        const char* old = getenv(name);
        // An unset variable and an empty one both give an empty m_old, so this flag tells the
        // destructor whether to restore or to clear. The value is copied because setenv may
        // invalidate the pointer from getenv.
        m_had = old != nullptr;
        m_old = old ? old : "";
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

  private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    // The steady clock does not jump when the system time is set, which the time bounds of the
    // tests depend on.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A hostile server's answer: the head at once, then the pieces one by one with a pause between
// them, until the client goes or the pieces run out.
kvtest::LocalServer::StreamHandler drip(std::string head, std::string piece, int pieces, int pauseMs)
{
    // Captures by value, because the handler runs after drip has returned. A failed send means the
    // client has gone and ends it early.
    return [=](const std::string&, const kvtest::LocalServer::Sender& send) {
        if (!send(head))
            return;
        for (int i = 0; i < pieces; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            if (!send(piece))
                return;
        }
    };
}
} // namespace

TEST_F(CurlTransferTest, ResponsesGiveTheDefinedResults)
{
    const std::string longHeader = "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(200000, 'x') + "\r\n\r\nbody";
    // The expected body includes whatever arrived before a failure: a chunked body cut off still
    // delivers "nur die H". A piece that would pass the cap is refused whole, not cut: with a cap
    // of 8, "abcde" fits, but five more bytes would make 10. An announced length of 9 is refused
    // before any byte is delivered.
    struct Case
    {
        const char* name;
        std::string answer;
        int result;
        std::string body;
        // A row without a value of its own runs with the normal limit; the rows about the cap set
        // 8.
        uint64_t cap = CurlTransfer::kMaxBodyBytes;
    } cases[] = {
        {"with length", kvtest::HttpAnswer("Hallo"), HTTP_DONE, "Hallo"},
        {"until close", "HTTP/1.0 200 OK\r\n\r\nbis zum Ende", HTTP_DONE, "bis zum Ende"},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n6;x=y\r\npedia \r\n0\r\n\r\n",
         HTTP_DONE, "Wikipedia "},
        {"bytes as they come", kvtest::HttpAnswer(std::string("M\xE4rz\0\x80", 6)), HTTP_DONE,
         std::string("M\xE4rz\0\x80", 6)},
        {"an error page is no answer", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nweg!", HTTP_NOT_OK, ""},
        {"a server error without a body", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
         HTTP_NOT_OK, ""},
        {"a redirect not followed is no answer",
         "HTTP/1.1 302 Found\r\nLocation: http://x.test/\r\nContent-Length: 5\r\n\r\nmoved", HTTP_NOT_OK, ""},
        {"a chunked body cut off", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nnur die H",
         HTTP_BAD_RESPONSE, "nur die H"},
        {"header cut short", "HTTP/1.1 200 OK\r\nContent-Le", HTTP_BAD_RESPONSE, ""},
        {"nothing at all", "", HTTP_BAD_RESPONSE, ""},
        {"body shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nkurz", HTTP_BAD_RESPONSE,
         "kurz"},
        {"a header line beyond curl's cap", longHeader, HTTP_BAD_RESPONSE, ""},
        {"broken chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
         HTTP_BAD_RESPONSE, ""},
        {"chunks without the last one", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
         HTTP_BAD_RESPONSE, "abc"},
        {"no status line", "Hallo Welt\r\n\r\n", HTTP_BAD_RESPONSE, ""},
        {"an announced length beyond the cap", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n123456789",
         HTTP_TOO_LARGE, "", 8},
        {"a body beyond the cap until close", "HTTP/1.0 200 OK\r\n\r\n123456789", HTTP_TOO_LARGE, "", 8},
        {"chunks beyond the cap",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n5\r\nfghij\r\n0\r\n\r\n",
         HTTP_TOO_LARGE, "abcde", 8},
    };
    for (const auto& c : cases)
    {
        kvtest::LocalServer server([&](const std::string&) { return c.answer; });
        // A new transfer for each row, so no option or error of the row before carries over. get
        // sets the address and the body callback again.
        transfer = CurlTransfer();
        transfer.maxBodyBytes = c.cap;
        body.clear();
        int result = get(server.Port());
        EXPECT_EQ(result, c.result) << c.name << errors;
        EXPECT_EQ(body, c.body) << c.name;
        // The error text must be empty for HTTP_DONE and filled for every other result.
        EXPECT_EQ(transfer.ErrorText().IsEmpty(), result == HTTP_DONE) << c.name;
    }
}

TEST_F(CurlTransferTest, EveryResultHasItsGermanSentence)
{
    // The same status 503 is passed for each row, yet it may appear only in the sentence for
    // HTTP_NOT_OK.
    struct Case
    {
        int result;
        const char* text;
    } cases[] = {
        {HTTP_DONE, ""},
        {HTTP_NO_CONNECTION, "Keine Verbindung zum Server s.test."},
        {HTTP_SEND_FAILED, "Die Anfrage an den Server s.test konnte nicht gesendet werden."},
        {HTTP_BAD_RESPONSE, "Die Antwort des Servers s.test ist unvollständig oder fehlerhaft."},
        {HTTP_NOT_OK, "Der Server s.test hat die Anfrage abgelehnt (Status 503)."},
        {HTTP_TIMEOUT, "Der Server s.test hat nicht rechtzeitig geantwortet; die Anfrage wurde abgebrochen."},
        {HTTP_TOO_LARGE, "Die Antwort des Servers s.test ist zu groß."},
        {HTTP_TOO_MANY_REDIRECTS, "Der Server s.test leitet die Anfrage zu oft weiter."},
        {HTTP_LOGIN_DENIED, "Der Server s.test hat die Anmeldung abgelehnt."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(TransferErrorText(c.result, "s.test", 503), c.text) << c.result;
}

TEST_F(CurlTransferTest, APostGoesOutWithItsBytesAndHeaders)
{
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("ok"); });
    transfer.post = true;
    // The explicit length of 7 is needed because a plain literal would end at the zero byte. The
    // bytes above 0x7F, at zero and at 0x03 show that the body is sent as binary.
    transfer.postBytes = std::string("0 9 \xE4\0\x03", 7);
    transfer.headers = {"Accept: text/plain", "Content-Type: text/plain"};
    transfer.userAgent = "korvane-test";
    EXPECT_EQ(get(server.Port(), "/cgi-bin/kvweb.cgi"), HTTP_DONE) << errors;
    EXPECT_EQ(body, "ok");
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string sent = server.Requests()[0];
    // 34 is the length of this request line including its line break.
    EXPECT_EQ(sent.substr(0, 34), "POST /cgi-bin/kvweb.cgi HTTP/1.1\r\n");
    // The body starts four bytes after the start of the empty line's \r\n\r\n.
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), transfer.postBytes);
    // Each header is searched with a line break on both sides, so "Content-Length: 7" does not
    // match a longer number such as 70.
    for (const std::string& line :
         {"Host: 127.0.0.1:" + std::to_string(server.Port()), std::string("Accept: text/plain"),
          std::string("Content-Type: text/plain"), std::string("Content-Length: 7"),
          std::string("User-Agent: korvane-test")})
        EXPECT_NE(sent.find("\r\n" + line + "\r\n"), std::string::npos) << line << "\n" << sent;
    EXPECT_EQ(sent.find("Expect"), std::string::npos) << "the body goes without waiting for a go-ahead";
}

TEST_F(CurlTransferTest, ConnectionFailuresAndSilentServers)
{
    EXPECT_EQ(get(kvtest::ClosedPort()), HTTP_NO_CONNECTION);
    EXPECT_STREQ(transfer.ErrorText(), "Keine Verbindung zum Server 127.0.0.1.");
    EXPECT_NE(errors.find("Transfer of http://127.0.0.1:"), std::string::npos) << errors;

    // A server that takes the request and then says nothing.
    OnlineSettings().ioTimeoutMs = 1000;
    // Declared outside the block so that it outlives the server whose handler reads it, and atomic
    // because the handler does not run on the test's thread.
    std::atomic<bool> done{false};
    {
        kvtest::LocalServer silent([&](const std::string&, const kvtest::LocalServer::Sender&) {
            // Says nothing for up to 10 s, far longer than the 1 s read limit, but leaves within
            // about 10 ms once done is set.
            for (int i = 0; i < 1000 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(get(silent.Port()), HTTP_TIMEOUT) << errors;
        // Two seconds of slack for a busy machine, yet well below the 10 s after which the server
        // would give up by itself.
        EXPECT_LT(secondsSince(start), 3.0);
        // Set before the block ends and the server is destroyed, so its handler does not go on
        // sleeping for the rest of the 10 s.
        done = true;
    }
}

// A server that keeps every read alive, one byte at a time, cannot stretch a request beyond its
// limit: it ends within a second of it, as a time-out. The rate is far above the silent-peer
// limit, so only the request's limit can end it.
TEST_F(CurlTransferTest, TheRequestLimitHoldsAgainstADrippingServer)
{
    // Without the request limit each case would drip for 20 s, 100 pieces 200 ms apart. The read
    // limit of 5 s is longer than the request limit, so it cannot be what ends the transfer.
    OnlineSettings().requestTimeoutMs = 2000;
    OnlineSettings().ioTimeoutMs = 5000;
    // The three heads leave the client waiting in different parser states: inside a header line,
    // inside a body of known length, and inside a chunk of hexadecimal 186A0, that is 100000
    // bytes. 100 dripped bytes complete none of them.
    struct Case
    {
        const char* what;
        std::string head;
    } cases[] = {
        {"drip in the head", "HTTP/1.1 200 OK\r\nX-Drip: "},
        {"drip in the body", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"},
        {"drip in chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n186A0\r\n"},
    };
    for (const auto& c : cases)
    {
        kvtest::LocalServer server(drip(c.head, "x", 100, 200));
        transfer = CurlTransfer();
        auto start = std::chrono::steady_clock::now();
        int result = get(server.Port());
        double took = secondsSince(start);
        EXPECT_EQ(result, HTTP_TIMEOUT) << c.what << errors;
        // The lower bound shows that the transfer used its time and did not fail early for another
        // reason; the 0.1 s below the limit allows for timer rounding.
        EXPECT_GE(took, 1.9) << c.what;
        EXPECT_LT(took, 3.0) << c.what;
        EXPECT_NE(transfer.ErrorText().Find("nicht rechtzeitig"), -1) << transfer.ErrorText();
    }
}

// A streamed download runs by its rate: a slow line that keeps the rate finishes after the
// request limit, one that falls below it ends within a stretch or two. The line that keeps the
// rate does so tenfold over two-second stretches, so a busy machine's late wake-ups cannot
// drop it below.
TEST_F(CurlTransferTest, StreamedDownloadsRunByTheirMinimumRate)
{
    // The request limit of 1 s is shorter than the 2.5 s of the first download, so that download
    // can succeed only if streamed transfers are exempt from it.
    OnlineSettings().requestTimeoutMs = 1000;
    OnlineSettings().ioTimeoutMs = 2000;
    OnlineSettings().minTransferBytesPerSecond = 1000;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 25000\r\n\r\n";
    {
        // 1000 bytes each 100 ms: ten times the rate, for 2.5 seconds.
        kvtest::LocalServer server(drip(head, std::string(1000, 'd'), 25, 100));
        transfer.streamed = true;
        EXPECT_EQ(get(server.Port()), HTTP_DONE) << errors;
        EXPECT_EQ(body.size(), 25000u);
    }
    {
        // 1 byte each 100 ms: far below the rate.
        kvtest::LocalServer server(drip(head, "d", 100, 100));
        // A fresh transfer has streamed off again, so it must be set once more.
        transfer = CurlTransfer();
        transfer.streamed = true;
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(get(server.Port()), HTTP_TIMEOUT) << errors;
        // Two stretches of 2 s and some slack. The server would drip for 10 s, so ending earlier
        // must come from the client.
        EXPECT_LT(secondsSince(start), 5.5);
    }
}

// A server that sends without end is cut off at the cap instead of filling the memory.
TEST_F(CurlTransferTest, AnEndlessBodyStopsAtTheCap)
{
    kvtest::LocalServer server([](const std::string&, const kvtest::LocalServer::Sender& send) {
        const std::string block(65536, 'e');
        if (!send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"))
            return;
        // Hexadecimal 10000 is 65536, the size of the block. The loop normally ends when the
        // client hangs up and send fails; the count only keeps it finite, at about 6.5 GB.
        for (int i = 0; i < 100000 && send("10000\r\n" + block + "\r\n"); ++i)
        {
        }
    });
    // 1048576 bytes, exactly 16 blocks, so the block after those is the first that cannot be
    // accepted. The same number is expected in the error line.
    transfer.maxBodyBytes = 1 << 20;
    EXPECT_EQ(get(server.Port()), HTTP_TOO_LARGE) << errors;
    EXPECT_LE(body.size(), size_t(1 << 20));
    EXPECT_NE(errors.find("larger than 1048576 bytes"), std::string::npos) << errors;
}

TEST_F(CurlTransferTest, RedirectsAreFollowedOnlyWithinTheirLimit)
{
    {
        kvtest::LocalServer server(
            [](const std::string& request) {
                // rfind from position 0 tests only the beginning of the request, and the space
                // after the path rules out longer paths. Any other request gets the redirect. Both
                // answers close their connection, so the redirected request arrives on a second
                // one.
                if (request.rfind("GET /ziel ", 0) == 0)
                    return kvtest::HttpAnswer("angekommen", "Connection: close\r\n");
                return std::string("HTTP/1.1 301 Moved\r\nLocation: /ziel\r\nConnection: close\r\n"
                                   "Content-Length: 6\r\n\r\nweiter");
            },
            2);
        transfer.maxRedirects = 5;
        EXPECT_EQ(get(server.Port(), "/alt"), HTTP_DONE) << errors;
        EXPECT_EQ(body, "angekommen") << "the redirect's own body is not part of the answer";
    }
    {
        kvtest::LocalServer loop(
            [](const std::string&) {
                // Answers every path with another redirect, so only the client's own limit can end
                // the chain.
                return std::string("HTTP/1.1 302 Found\r\nLocation: /wieder\r\nConnection: close\r\n"
                                   "Content-Length: 0\r\n\r\n");
            },
            10);
        // The new transfer loses the settings of the block above, so the redirect limit is set
        // again.
        transfer = CurlTransfer();
        transfer.maxRedirects = 5;
        body.clear();
        EXPECT_EQ(get(loop.Port()), HTTP_TOO_MANY_REDIRECTS) << errors;
        EXPECT_TRUE(body.empty());
        EXPECT_EQ(loop.Requests().size(), 6u) << "the first request and five redirects";
    }
}

TEST_F(CurlTransferTest, HttpsChecksTheCertificateAlsoThroughAProxy)
{
    const auto& cert = kvtest::TestCertificate::Get();
    // Like the fixture's get, but with an https address and a body cleared on each call, so the
    // blocks below do not see each other's answers.
    auto https = [&](uint16_t port, const std::string& path) {
        transfer.url = "https://127.0.0.1:" + std::to_string(port) + path;
        body.clear();
        transfer.onBody = [this](const char* data, size_t length) { body.append(data, length); };
        testing::internal::CaptureStderr();
        int result = transfer.Perform();
        errors = testing::internal::GetCapturedStderr();
        return result;
    };
    {
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("geheim"); }, 1, true);
        // No extra authority is configured at this point, so the test certificate has no known
        // issuer. The empty body checked below shows that nothing of the answer got through.
        EXPECT_EQ(https(server.Port(), "/x"), HTTP_NO_CONNECTION) << "an unknown certificate must be refused";
        EXPECT_NE(errors.find("certificate"), std::string::npos) << errors;
        EXPECT_TRUE(body.empty());
    }
    {
        // An extra authority that cannot be read adds nothing; the rest still holds.
        OnlineSettings().tlsCaFile = cert.certFile + ".fehlt";
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("geheim"); }, 1, true);
        EXPECT_EQ(https(server.Port(), "/x"), HTTP_NO_CONNECTION);
        EXPECT_NE(errors.find("Cannot load certificates from " + cert.certFile + ".fehlt"), std::string::npos)
            << errors;
    }
    // Stays set for both blocks that follow, so the tunnelled request is checked against the same
    // certificate.
    OnlineSettings().tlsCaFile = cert.certFile;
    {
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("geheim"); }, 1, true);
        EXPECT_EQ(https(server.Port(), "/x"), HTTP_DONE) << errors;
        EXPECT_EQ(body, "geheim");
        server.Wait();
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].substr(0, 17), "GET /x HTTP/1.1\r\n");
        EXPECT_NE(server.Requests()[0].find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"),
                  std::string::npos);
    }
    {
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("getunnelt"); }, 1, true);
        kvtest::LocalProxy proxy;
        // Set on the shared transfer, so it would also apply to any block added after this one.
        transfer.proxy = "127.0.0.1:" + std::to_string(proxy.Port());
        std::string authority = "127.0.0.1:" + std::to_string(server.Port());
        EXPECT_EQ(https(server.Port(), "/y"), HTTP_DONE) << errors;
        EXPECT_EQ(body, "getunnelt");
        server.Wait();
        ASSERT_EQ(proxy.Heads().size(), 1u);
        // 27 counts the fixed characters: 8 for "CONNECT ", 11 for " HTTP/1.1" with its line
        // break, 6 for "Host: " and 2 for the last line break. The authority appears twice. The
        // proxy learns only host and port, not the path.
        EXPECT_EQ(proxy.Heads()[0].substr(0, 27 + authority.size() * 2),
                  "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n");
        ASSERT_EQ(server.Requests().size(), 1u);
        // Inside the tunnel the server sees an ordinary request with a bare path, not the absolute
        // address a proxy gets for plain HTTP.
        EXPECT_EQ(server.Requests()[0].substr(0, 17), "GET /y HTTP/1.1\r\n");
    }
}

TEST_F(CurlTransferTest, PlainRequestsThroughAProxyCarryTheAbsoluteTarget)
{
    kvtest::LocalProxy proxy;
    transfer.proxy = "127.0.0.1:" + std::to_string(proxy.Port());
    // Names under .test are reserved and do not resolve in public DNS, so an answer shows that the
    // name went to the proxy unresolved.
    transfer.url = "http://example.test/seite?x=1";
    transfer.onBody = [this](const char* data, size_t length) { body.append(data, length); };
    EXPECT_EQ(transfer.Perform(), HTTP_DONE);
    EXPECT_EQ(body, "proxied");
    ASSERT_EQ(proxy.Heads().size(), 1u);
    // The request line names the full address, scheme and query included, because the proxy has no
    // other way to learn the target. 44 is its length with the line break.
    EXPECT_EQ(proxy.Heads()[0].substr(0, 44), "GET http://example.test/seite?x=1 HTTP/1.1\r\n");
}

// The proxy variables of the environment count only where the caller asks for them.
TEST_F(CurlTransferTest, TheEnvironmentsProxyOnlyWhenAskedFor)
{
    ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    for (bool useSystemProxy : {false, true})
    {
        kvtest::LocalProxy proxy;
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("direkt"); });
        // In lower case, because curl ignores the upper-case HTTP_PROXY for plain http addresses.
        // The previous value returns at the end of each round.
        ScopedEnv httpProxy("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy.Port())).c_str());
        transfer = CurlTransfer();
        transfer.useSystemProxy = useSystemProxy;
        body.clear();
        EXPECT_EQ(get(server.Port()), HTTP_DONE) << errors;
        // The two answers differ, so the body shows which way the request took; the proxy's own
        // count confirms it.
        EXPECT_EQ(body, useSystemProxy ? "proxied" : "direkt");
        EXPECT_EQ(proxy.Heads().size(), useSystemProxy ? 1u : 0u);
    }
}

TEST(CurlUrl, SplitUrl)
{
    // Without a port in the address the scheme supplies it: 80, 443 or 21. The scheme comes back
    // in lower case, a missing path as "/", and the query without its question mark. Port 99999 is
    // above 65535 and makes the whole address invalid, as does a missing scheme.
    struct Case
    {
        const char* url;
        bool ok;
        const char* scheme;
        const char* host;
        const char* path;
        const char* query;
        int port;
    } cases[] = {
        {"http://example.test/a/b", true, "http", "example.test", "/a/b", "", 80},
        {"HTTPS://example.test/", true, "https", "example.test", "/", "", 443},
        {"ftp://files.test/f", true, "ftp", "files.test", "/f", "", 21},
        {"http://example.test:8080/a?x=1", true, "http", "example.test", "/a", "x=1", 8080},
        {"https://127.0.0.1:4443", true, "https", "127.0.0.1", "/", "", 4443},
        {"example.test/x", false, "", "", "", "", 0},
        {"http://example.test:99999/a", false, "", "", "", "", 0},
        {"a b", false, "", "", "", "", 0},
    };
    for (const auto& c : cases)
    {
        UrlParts parts;
        ASSERT_EQ(SplitUrl(c.url, parts), c.ok) << c.url;
        // After a refusal the parts are not compared, so the empty fields in those rows are only
        // placeholders.
        if (!c.ok)
            continue;
        EXPECT_EQ(parts.scheme, c.scheme) << c.url;
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.path, c.path) << c.url;
        EXPECT_EQ(parts.query, c.query) << c.url;
        EXPECT_EQ(parts.port, c.port) << c.url;
    }
}

// Only the Content-Type's own charset parameter counts; names are case-blind.
TEST(CurlUrl, ContentTypeCharset)
{
    // "utf-8x" guards against accepting a mere prefix. In the last row "charset=UTF-8" is the
    // value of a parameter named x, so a plain text search would wrongly find it. A quoted value
    // counts like an unquoted one.
    struct Case
    {
        const char* contentType;
        bool utf8;
    } cases[] = {
        {"text/plain; charset=UTF-8", true},      {"text/plain; charset=utf-8", true},
        {"text/plain;CHARSET=\"Utf-8\"", true},   {"text/plain; charset=windows-1252", false},
        {"text/plain; charset=utf-8x", false},    {"text/plain", false},
        {"", false},                              {"text/html; x=charset=UTF-8", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentTypeHasCharset(c.contentType, "UTF-8"), c.utf8) << c.contentType;
}
