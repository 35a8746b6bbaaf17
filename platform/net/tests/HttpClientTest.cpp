/*
 * Checks the HTTP client from its request bytes to its results, mostly over real loopback sockets.
 * Some tests compare the text from BuildRequest or feed strings straight to the URL, text and
 * reader functions. Others start a local server or proxy, point a client at its port, run a
 * request and check the code, the stored response and what the server received. Time limits, the
 * transfer rate and the CA file come from the shared OnlineSettings, so tests that change them use
 * a fixture that puts them back.
 */
#include "platform/net/HttpClient.h"
#include "platform/net/HttpResponseReader.h"
#include "platform/net/OnlineSettings.h"

#include "LocalServerFixture.h"
#include "testsupport/FuzzReplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

namespace
{
// Saves the process-wide settings before each test and restores them afterwards, so a test may
// shorten a limit or set a CA file without affecting the next one. A test that changes
// OnlineSettings needs this fixture; plain TEST cases get no restore.
class HttpClientTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The copy has to be taken before the two assignments below, or TearDown would put the
        // test values back instead of the original ones.
        saved = OnlineSettings();
        // Ten seconds leaves a busy machine enough room, so tests that are not about time do not
        // fail by it. Tests about time set their own shorter values after this.
        OnlineSettings().connectTimeoutMs = 10000;
        OnlineSettings().ioTimeoutMs = 10000;
    }
    void TearDown() override { OnlineSettings() = saved; }
    COnlineSettings saved;
};

// Part of the expected bytes in the layout tests. It has to match the client's own agent text
// exactly, so a change there needs the same change here.
const std::string kAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0; .NET CLR 1.1.4322)";

// Cuts out the text between the first "boundary=" and the end of that header line. The request
// must contain the key: with none, the position arithmetic wraps around and the result is
// unrelated text, which the length check in the caller then rejects.
std::string boundaryOf(const std::string& request)
{
    const std::string key = "boundary=";
    size_t at = request.find(key);
    return request.substr(at + key.size(), request.find("\r\n", at) - at - key.size());
}
} // namespace

TEST_F(HttpClientTest, PlainRequestsAreLaidOutByteForByte)
{
    struct Case
    {
        const char* name;
        const char* method;
        int port;
        const char* proxy;
        const char* referer;
        const char* body;
        // A std::string because the texts are joined with kAgent at run time. Content-Length
        // counts the bytes sent, not those of the UTF-8 source: "Grüße" has 7 bytes in UTF-8 but 5
        // in code page 1252. Its expected literal is split after \xDF because the following "e"
        // would otherwise be read as another hex digit.
        std::string expected;
    } cases[] = {
        {"GET on port 80", "GET", 80, "", "", "",
         "GET /a/b HTTP/1.1\r\nAccept: */*\r\nAccept-Language: de\r\nUser-Agent: " + kAgent +
             "\r\nHost: example.test\r\nConnection: Close\r\n\r\n"},
        {"GET on port 8080", "GET", 8080, "", "", "",
         "GET /a/b HTTP/1.1\r\nAccept: */*\r\nAccept-Language: de\r\nUser-Agent: " + kAgent +
             "\r\nHost: example.test:8080\r\nConnection: Close\r\n\r\n"},
        {"through a proxy", "GET", 80, "proxy.test", "", "",
         "GET http://example.test/a/b HTTP/1.1\r\nAccept: */*\r\nAccept-Language: de\r\nUser-Agent: " +
             kAgent + "\r\nHost: example.test\r\nConnection: Close\r\n\r\n"},
        {"POST with referer and body", "POST", 80, "", "http://r.test/", "0 9 ",
         "POST /a/b HTTP/1.1\r\nAccept: */*\r\nReferer: http://r.test/\r\nAccept-Language: "
         "de\r\nUser-Agent: " +
             kAgent +
             "\r\nHost: example.test\r\nConnection: Close\r\nContent-Length: 4\r\nContent-Type: "
             "text/plain\r\n\r\n0 9 "},
        {"umlauts go out in code page 1252", "POST", 80, "", "", "Grüße",
         "POST /a/b HTTP/1.1\r\nAccept: */*\r\nAccept-Language: de\r\nUser-Agent: " + kAgent +
             "\r\nHost: example.test\r\nConnection: Close\r\nContent-Length: 5\r\nContent-Type: "
             "text/plain\r\n\r\nGr\xFC\xDF"
             "e"},
    };
    // A new client for each case keeps fields such as the proxy or referer from leaking into the
    // next one. The case name in the message tells which layout failed.
    for (const auto& c : cases)
    {
        CHttpClient http;
        http.method = c.method;
        http.host = "example.test";
        http.path = "/a/b";
        http.port = c.port;
        http.proxyHost = c.proxy;
        http.referer = c.referer;
        http.body = c.body;
        EXPECT_EQ(http.BuildRequest(), c.expected) << c.name;
    }
}

TEST_F(HttpClientTest, MultipartUploadIsLaidOutByteForByte)
{
    // The length 9 is given explicitly because the data contains zero bytes; built from the bare
    // literal, the string would end after the first two bytes. The zeros also show that the upload
    // is handled by length and not as a C string.
    const std::string picture("\xFF\xD8\x00\x01jpeg\x00", 9);
    for (bool withPicture : {false, true})
    {
        CHttpClient http;
        http.method = "POST";
        http.host = "example.test";
        http.path = "/cgi-bin/kvcloud.cgi";
        http.AddFormField("id", "17");
        http.AddFormField("name", "Haus Müller");
        // The picture part depends on uploadData having content: left empty, the request carries
        // the two form fields and no file part.
        if (withPicture)
            http.uploadData.write(picture.data(), std::streamsize(picture.size()));
        std::string request = http.BuildRequest();
        std::string b = boundaryOf(request);
        // 18 dashes and 8 hex digits make 26 characters. This is an ASSERT because everything
        // expected below is built from b, so a wrong boundary would produce only misleading
        // follow-up failures.
        ASSERT_EQ(b.size(), 26u);
        EXPECT_EQ(b.substr(0, 18), std::string(18, '-'));
        EXPECT_EQ(b.find_first_not_of("0123456789ABCDEF", 18), std::string::npos) << b;

        // The expected body reuses the boundary read from the request, so the comparison holds
        // whatever its digits are. "Müller" is expected with the single byte FC, so field values
        // are converted to code page 1252 as well.
        std::string body = b + "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n17\r\n" + b +
                           "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nHaus M\xFCller\r\n";
        if (withPicture)
            body += b +
                    "\r\nContent-Disposition: file; filename=\"bild.jpg\"\r\nContent-Type: "
                    "image/jpg\r\nContent-Transfer-Encoding: binary\r\n" +
                    picture + "\r\n";
        body += b + "\r\n\r\n";
        // The head is put together after the body because Content-Length needs the finished size,
        // including boundaries, part headers and the picture's zero bytes.
        std::string head =
            "POST /cgi-bin/kvcloud.cgi HTTP/1.1\r\nAccept: */*\r\nAccept-Language: de\r\nUser-Agent: " +
            kAgent +
            "\r\nHost: example.test\r\nConnection: Close\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nContent-Type: multipart/form-data; boundary=" + b + "\r\n\r\n";
        EXPECT_EQ(request, head + body) << (withPicture ? "with picture" : "fields only");
    }
}

TEST_F(HttpClientTest, ResponsesGiveTheDefinedCodes)
{
    // With 20000 filler bytes the head exceeds the reader's limit. It is otherwise well formed and
    // ends properly, so size is the one reason to refuse it.
    const std::string longHeader = "HTTP/1.1 200 OK\r\nX-Filler: " + std::string(20000, 'x') + "\r\n\r\nbody";
    struct Case
    {
        const char* name;
        std::string answer;
        int code;
        // The expected text is UTF-8, whatever the server sent. After a broken transfer the part
        // already received stays readable: chunk size "10" is hex for 16, nine bytes arrive, and
        // "nur die H" is kept along with HTTP_BAD_RESPONSE. Error pages and redirects leave it
        // empty even though their bodies arrived whole.
        std::string response;
    } cases[] = {
        {"with length", kvtest::HttpAnswer("Hallo"), HTTP_DONE, "Hallo"},
        {"until close", "HTTP/1.0 200 OK\r\n\r\nbis zum Ende", HTTP_DONE, "bis zum Ende"},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n6;x=y\r\npedia \r\n0\r\n\r\n",
         HTTP_DONE, "Wikipedia "},
        {"an error page is no answer", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nweg!",
         HTTP_NOT_OK, ""},
        {"a redirect is no answer",
         "HTTP/1.1 302 Found\r\nLocation: http://x.test/\r\nContent-Length: 5\r\n\r\nmoved", HTTP_NOT_OK, ""},
        {"a body's own charset does not count", kvtest::HttpAnswer("<meta charset=UTF-8>M\xE4rz \x80"),
         HTTP_DONE, "<meta charset=UTF-8>März €"},
        {"a chunked body cut off", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nnur die H",
         HTTP_BAD_RESPONSE, "nur die H"},
        {"code page 1252 comes in as UTF-8", kvtest::HttpAnswer("M\xE4rz"), HTTP_DONE, "März"},
        {"charset=UTF-8 stays",
         kvtest::HttpAnswer("M\xC3\xA4rz", "Content-Type: text/plain; charset=UTF-8\r\n"), HTTP_DONE, "März"},
        {"charset names are case-blind",
         kvtest::HttpAnswer("M\xC3\xA4rz", "Content-Type: text/plain; charset=utf-8\r\n"), HTTP_DONE, "März"},
        {"header names too, and a quoted charset",
         kvtest::HttpAnswer("M\xC3\xA4rz", "content-type: text/plain;CHARSET=\"Utf-8\"\r\n"), HTTP_DONE,
         "März"},
        {"only the charset of the content type counts",
         kvtest::HttpAnswer("M\xE4rz",
                            "X-Note: charset=UTF-8\r\nContent-Type: text/plain; charset=windows-1252\r\n"),
         HTTP_DONE, "März"},
        {"a charset that merely begins alike",
         kvtest::HttpAnswer("M\xE4rz", "Content-Type: text/plain; charset=utf-8x\r\n"), HTTP_DONE, "März"},
        {"header cut short", "HTTP/1.1 200 OK\r\nContent-Le", HTTP_BAD_RESPONSE, ""},
        {"nothing at all", "", HTTP_BAD_RESPONSE, ""},
        {"body shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nkurz",
         HTTP_BAD_RESPONSE, "kurz"},
        {"header beyond the cap", longHeader, HTTP_BAD_RESPONSE, ""},
        {"broken chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n",
         HTTP_BAD_RESPONSE, ""},
        {"chunks without the last one", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n",
         HTTP_BAD_RESPONSE, "abc"},
        {"huge chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFF\r\nabc",
         HTTP_BAD_RESPONSE, ""},
        {"no status line", "Hallo Welt\r\n\r\n", HTTP_BAD_RESPONSE, ""},
    };
    for (const auto& c : cases)
    {
        // Each case gets its own server, which sends the answer as raw bytes whatever the request
        // was. That allows answers that break off or are malformed.
        kvtest::LocalServer server([&](const std::string&) { return c.answer; });
        CHttpClient http;
        http.host = "127.0.0.1";
        http.path = "/";
        http.port = server.Port();
        int result = http.Request();
        EXPECT_EQ(result, c.code) << c.name;
        EXPECT_EQ(http.GetResponse(), c.response) << c.name;
        // Ties the message to the code in both directions: success has no error text, and each
        // failing code must have one.
        EXPECT_EQ(http.ErrorText(result).IsEmpty(), result == HTTP_DONE) << c.name;
    }
}

TEST_F(HttpClientTest, TheServerGetsExactlyTheBuiltRequest)
{
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("ok"); });
    CHttpClient http;
    http.method = "POST";
    http.host = "127.0.0.1";
    http.path = "/cgi-bin/kvweb.cgi";
    http.port = server.Port();
    http.body = "0 9 abc\x03";
    // Built before the request runs, so this also shows that calling BuildRequest beforehand
    // changes nothing in what Request sends. The control byte \x03 at the end of the body must
    // arrive unchanged.
    std::string expected = http.BuildRequest();
    EXPECT_EQ(http.Request(), HTTP_DONE);
    // Wait comes before the look at the recorded requests, because the server runs alongside the
    // test.
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], expected);
    EXPECT_EQ(http.GetContentLength(), 2u);
}

TEST_F(HttpClientTest, ConnectionFailuresAndSilentServers)
{
    CHttpClient http;
    http.host = "127.0.0.1";
    http.path = "/";
    {
        // Listening on port 0 lets the system choose a free port. The socket goes out of scope at
        // the end of the block while the number is kept, so the request below goes to a port where
        // nobody listens any more.
        TCPServerSocket s;
        ASSERT_TRUE(s.Listen(0));
        uint16_t p = 0;
        s.GetLocalPort(p);
        http.port = p;
    }
    // Keeps the client's failure message out of the test output. The captured text is dropped, but
    // the capture still has to be ended, since GoogleTest allows one at a time.
    testing::internal::CaptureStderr();
    EXPECT_EQ(http.Request(), HTTP_NO_CONNECTION);
    testing::internal::GetCapturedStderr();

    // The server answers after 800 ms, four times the wait allowed here. An expired i/o wait is
    // reported as HTTP_BAD_RESPONSE, unlike the overall request limit, which gives HTTP_TIMEOUT.
    OnlineSettings().ioTimeoutMs = 200;
    kvtest::LocalServer slow([](const std::string&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return kvtest::HttpAnswer("zu spät");
    });
    http.port = slow.Port();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(http.Request(), HTTP_BAD_RESPONSE);
    // Far below the ten seconds from SetUp, so the test fails if the client ignores the shortened
    // wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

namespace
{
// A hostile server: after the request it sends the head at once, then the body one piece at a
// time with a pause between pieces, until the client goes or the pieces run out.
class DripServer
{
  public:
    DripServer(std::string head, std::string piece, int pieces, int pauseMs)
    {
        // Listening starts before the thread does, so the port is known and connections can queue
        // up as soon as the constructor returns.
        EXPECT_TRUE(m_server.Listen(0));
        m_server.GetLocalPort(m_port);
        // The arguments are captured by value because the thread outlives the constructor call;
        // references to them would dangle. The members are reached through this, which stays valid
        // because the destructor joins.
        m_thread = std::thread([=, this] {
            int handle = -1;
            if (!m_server.Accept(handle))
                return;
            TCPSocket peer;
            peer.Attach(handle);
            char buffer[4096];
            // One read is enough for the short GET requests used here. The content is not looked
            // at; the read just makes the head follow the request.
            peer.Receive(buffer, sizeof buffer);
            if (peer.Send(head.data(), head.size()) < 0)
                return;
            for (int i = 0; i < pieces && !m_stop; ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
                // A failed send means the client has gone, which is the normal end when it gives
                // up first.
                if (peer.Send(piece.data(), piece.size()) < 0)
                    return;
            }
        });
    }
    ~DripServer()
    {
        // The flag is set before the join so that the thread stops after the current piece.
        // Without it the join would last until a send failed or the pieces ran out, up to 20
        // seconds with 100 pieces at 200 ms. The join itself is required: destroying a running
        // std::thread terminates the program.
        m_stop = true;
        m_thread.join();
    }
    uint16_t Port() const { return m_port; }

  private:
    TCPServerSocket m_server;
    uint16_t m_port = 0;
    // Atomic because the destructor sets it in the test's thread while the server thread reads it
    // between pieces.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

// A server that keeps every single read alive, one byte at a time, cannot stretch a request
// beyond its limit: it ends within a second of it, as a time-out. The i/o wait is longer than
// the limit, so only the limit can end the request, also where a busy machine holds the server
// back for a while.
TEST_F(HttpClientTest, TheRequestLimitHoldsAgainstADrippingServer)
{
    OnlineSettings().requestTimeoutMs = 2000;
    OnlineSettings().ioTimeoutMs = 5000;
    struct Case
    {
        const char* what;
        // None of the three answers can complete. The first head has no end, and the other two
        // announce 100000 bytes, 186A0 in hex for the chunk, while the server sends at most 100.
        std::string head;
    } cases[] = {
        {"drip in the head", "HTTP/1.1 200 OK\r\nX-Drip: "},
        {"drip in the body", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n"},
        {"drip in chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n186A0\r\n"},
    };
    for (const auto& c : cases)
    {
        // 100 pieces at 200 ms drip for about 20 seconds, ten times the limit, so the server
        // cannot be the one that ends the exchange.
        DripServer server(c.head, "x", 100, 200);
        CHttpClient http;
        http.host = "127.0.0.1";
        http.path = "/";
        http.port = server.Port();
        auto start = std::chrono::steady_clock::now();
        int result = http.Request();
        double took = secondsSince(start);
        EXPECT_EQ(result, HTTP_TIMEOUT) << c.what;
        // The lower bound shows that the limit ended the request and not an early error; it allows
        // 100 ms for timer inaccuracy.
        EXPECT_GE(took, 1.9) << c.what;
        EXPECT_LT(took, 3.0) << c.what;
        // Unlike a body that was cut off, one that ran out of time leaves no partial text,
        // although some bytes had arrived in the two body cases.
        EXPECT_TRUE(http.GetResponse().empty()) << c.what;
        EXPECT_NE(http.ErrorText(result).Find("nicht rechtzeitig"), -1) << http.ErrorText(result);
    }
}

// A streamed download runs by its rate: a slow line that keeps the rate finishes after the
// request limit, one that falls below it ends within a stretch.
TEST_F(HttpClientTest, StreamedDownloadsRunByTheirMinimumRate)
{
    // The request limit is shorter than the good download below takes, so that one can succeed
    // only if streaming is not bound by it. The i/o wait of 500 ms is longer than the 100 ms
    // pauses and ends neither download.
    OnlineSettings().requestTimeoutMs = 1000;
    OnlineSettings().ioTimeoutMs = 500;
    OnlineSettings().minTransferBytesPerSecond = 1000;
    const std::string piece(200, 'd');
    {
        // 200 bytes each 100 ms: twice the rate, for 2.5 seconds.
        DripServer server("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n", piece, 25, 100);
        CHttpClient http;
        http.host = "127.0.0.1";
        http.path = "/";
        http.port = server.Port();
        std::ostringstream out;
        EXPECT_EQ(http.RequestToStream(out), HTTP_DONE);
        // 25 pieces of 200 bytes give exactly the announced 5000, so nothing was lost or added on
        // the way to the stream.
        EXPECT_EQ(out.str().size(), 5000u);
    }
    {
        // 1 byte each 100 ms: far below the rate.
        DripServer server("HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n", "d", 100, 100);
        CHttpClient http;
        http.host = "127.0.0.1";
        http.path = "/";
        http.port = server.Port();
        std::ostringstream out;
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(http.RequestToStream(out), HTTP_TIMEOUT);
        // The server would go on for about ten seconds, so an end within 1.5 seconds comes from
        // the rate check.
        EXPECT_LT(secondsSince(start), 1.5);
    }
}

TEST_F(HttpClientTest, HttpsChecksTheCertificateAlsoThroughAProxy)
{
    const auto& cert = kvtest::TestCertificate::Get();
    {
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("geheim"); }, 1, true);
        CHttpClient http;
        // Captured because the return code is the same as for a refused connection; the message on
        // stderr proves that the TLS handshake was what failed.
        testing::internal::CaptureStderr();
        EXPECT_EQ(http.RequestUrl(("https://127.0.0.1:" + std::to_string(server.Port()) + "/x").c_str()),
                  HTTP_NO_CONNECTION)
            << "an unknown certificate must be refused";
        EXPECT_NE(testing::internal::GetCapturedStderr().find("TLS handshake with 127.0.0.1 failed"),
                  std::string::npos);
    }
    // From here on the test certificate is accepted. The refusal above must therefore run first,
    // and the setting stays in force for the proxy block too.
    OnlineSettings().tlsCaFile = cert.certFile;
    {
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("geheim"); }, 1, true);
        CHttpClient http;
        EXPECT_EQ(http.RequestUrl(("https://127.0.0.1:" + std::to_string(server.Port()) + "/x").c_str()),
                  HTTP_DONE);
        EXPECT_EQ(http.GetResponse(), "geheim");
        server.Wait();
        ASSERT_EQ(server.Requests().size(), 1u);
        // 17 is the length of the whole request line including its line break, so the comparison
        // also covers the path and the version.
        EXPECT_EQ(server.Requests()[0].substr(0, 17), "GET /x HTTP/1.1\r\n");
        EXPECT_NE(server.Requests()[0].find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"),
                  std::string::npos);
    }
    {
        kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("getunnelt"); }, 1,
                                   true);
        kvtest::LocalProxy proxy;
        CHttpClient http;
        http.proxyHost = "127.0.0.1";
        http.proxyPort = proxy.Port();
        std::string authority = "127.0.0.1:" + std::to_string(server.Port());
        EXPECT_EQ(http.RequestUrl(("https://" + authority + "/y").c_str()), HTTP_DONE);
        EXPECT_EQ(http.GetResponse(), "getunnelt");
        server.Wait();
        ASSERT_EQ(proxy.Heads().size(), 1u);
        // The proxy sees just the CONNECT head with host and port. The real request travels inside
        // the tunnel and names the bare path /y, not the absolute URL that a plain request sends
        // to a proxy.
        EXPECT_EQ(proxy.Heads()[0], "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n");
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(server.Requests()[0].substr(0, 17), "GET /y HTTP/1.1\r\n");
    }
}

TEST_F(HttpClientTest, PlainRequestsThroughAProxyCarryTheAbsoluteTarget)
{
    kvtest::LocalProxy proxy;
    CHttpClient http;
    http.proxyHost = "127.0.0.1";
    http.proxyPort = proxy.Port();
    // The host name does not have to resolve: the client connects to the proxy and passes the name
    // on in the request line. The answer "proxied" comes from the proxy itself.
    EXPECT_EQ(http.RequestUrl("http://example.test/seite?x=1"), HTTP_DONE);
    EXPECT_EQ(http.GetResponse(), "proxied");
    ASSERT_EQ(proxy.Heads().size(), 1u);
    EXPECT_EQ(proxy.Heads()[0].substr(0, 46), "GET http://example.test/seite?x=1 HTTP/1.1\r\nAc");
}

TEST_F(HttpClientTest, RequestToFileWritesTheRawBody)
{
    kvtest::TempFolder folder;
    std::string file = folder.Path() + "/out.bin";
    // Bytes that a text path would damage: the zeros would end a C string, and E4 would become two
    // bytes if converted from code page 1252 to UTF-8.
    const std::string bytes("\x00\xE4\x01\xFF", 4);
    kvtest::LocalServer server([&](const std::string&) { return kvtest::HttpAnswer(bytes); });
    CHttpClient http;
    // An empty name and a missing folder are reported as file errors. Neither URL carries the test
    // server's port, so its answer is left for the real download below.
    EXPECT_EQ(http.RequestToFile("http://127.0.0.1/x", ""), HTTP_FILE_ERROR);
    EXPECT_EQ(http.RequestToFile("http://127.0.0.1/x", (folder.Path() + "/no/such/dir/f").c_str()),
              HTTP_FILE_ERROR);
    EXPECT_EQ(http.RequestToFile(("http://127.0.0.1:" + std::to_string(server.Port()) + "/x").c_str(),
                                 file.c_str()),
              HTTP_DONE);
    std::ifstream in(file, std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, bytes);
    // The body went to the file and is not kept in memory as well.
    EXPECT_TRUE(http.GetResponse().empty());
}

TEST(HttpUrl, SplitUrl)
{
    struct Case
    {
        const char* url;
        // The port passed in is also an input: a scheme without a known default, such as ftp,
        // leaves it alone, so 21 stays 21. The other cases start with 1, which no result expects,
        // so a port that was not written shows up. 99999 is no valid port, so it stays part of the
        // host and the default 80 applies.
        int portBefore;
        const char* host;
        const char* path;
        int port;
        bool secure;
    } cases[] = {
        {"http://example.test/a/b", 1, "example.test", "/a/b", 80, false},
        {"HTTPS://example.test/", 1, "example.test", "/", 443, true},
        {"example.test/x", 1, "example.test", "/x", 80, false},
        {"ftp://files.test/f", 21, "files.test", "/f", 21, false},
        {"http://example.test:8080/a", 1, "example.test", "/a", 8080, false},
        {"http://example.test", 1, "example.test", "/", 80, false},
        {"http://example.test:99999/a", 1, "example.test:99999", "/a", 80, false},
    };
    for (const auto& c : cases)
    {
        CString host, path;
        int port = c.portBefore;
        // Starts as the opposite of the expected value, so the check fails if SplitUrl does not
        // write it.
        bool secure = !c.secure;
        CHttpClient::SplitUrl(c.url, host, path, port, &secure);
        EXPECT_STREQ(host, c.host) << c.url;
        EXPECT_STREQ(path, c.path) << c.url;
        EXPECT_EQ(port, c.port) << c.url;
        EXPECT_EQ(secure, c.secure) << c.url;
    }
}

TEST(HttpText, CursorExtractionAndDecoding)
{
    CHttpClient http;
    http.response = "<a>eins</a><a>zwei</a>";
    EXPECT_EQ(http.GetBetween("<a>", "</a>"), "eins");
    // GetAfter returns the rest but does not move the cursor, which is why the next GetBetween
    // still finds "zwei". A successful GetBetween does move it past the closing mark.
    EXPECT_EQ(http.GetAfter("<a>"), "zwei</a>");
    EXPECT_EQ(http.GetBetween("<a>", "</a>"), "zwei");
    EXPECT_EQ(http.GetBetween("<a>", "</a>"), "");
    EXPECT_EQ(http.GetAfter("<a>"), "") << "the cursor is lost until ResetCursor";
    http.ResetCursor();
    EXPECT_EQ(http.GetBetween("<a>", "</a>"), "eins");
    // The static variant searches the text it is given and has no cursor. Without a closing mark
    // the result is empty, not the rest of the text.
    EXPECT_EQ(CHttpClient::GetBetweenIn("x[1]y[2]", "[", "]"), "1");
    EXPECT_EQ(CHttpClient::GetBetweenIn("x[1", "[", "]"), "");

    struct Case
    {
        const char* in;
        // %41 is 0x41, "A". In "%4g" the g counts as 0, giving 0x40, "@". A decoded zero byte is
        // dropped, because it would end the string early, and an escape cut off by the end of the
        // text stays as it is.
        const char* out;
    } cases[] = {{"a+b%41", "a bA"}, {"%4g", "@"}, {"x%00y", "xy"}, {"50%", "50%"}, {"%4", "%4"}, {"", ""}};
    for (const auto& c : cases)
    {
        // UrlDecode works in place, so it needs a writable copy and not the literal.
        char buffer[32];
        strcpy(buffer, c.in);
        CHttpClient::UrlDecode(buffer, strlen(c.in));
        EXPECT_STREQ(buffer, c.out) << c.in;
    }

    http.responseHeaders = "HTTP/1.1 200 OK\r\nContent-Length: 1234\r\n\r\n";
    EXPECT_EQ(http.GetContentLength(), 1234u);
    // Only the header names the charset; the body's own claim does not count.
    http.response = "<meta charset=UTF-8>";
    EXPECT_FALSE(http.HasCharset("UTF-8"));
    http.responseHeaders = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n";
    EXPECT_TRUE(http.HasCharset("UTF-8"));
    EXPECT_TRUE(http.HasCharset("utf-8"));
    EXPECT_FALSE(http.HasCharset("UTF-16"));
}

TEST(HttpResponseReader, BodyCapAndSplitFeeds)
{
    std::string body;
    // The cap of 8 equals the decoded body, 5 + 3 bytes, so reaching it exactly is allowed and
    // chunk sizes and line breaks do not count towards it. Feeding single bytes puts a split at
    // every possible place, including inside a CR LF pair.
    CHttpResponseReader reader([&](const char* p, size_t n) { body.append(p, n); }, 8);
    std::string answer =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n3\r\nfgh\r\n0\r\n\r\n";
    for (char c : answer)
        ASSERT_TRUE(reader.Feed(&c, 1));
    EXPECT_TRUE(reader.IsComplete());
    EXPECT_EQ(body, "abcdefgh");

    CHttpResponseReader capped(nullptr, 8);
    // The head takes 19 of the 28 bytes, leaving a body of 9, one above the cap.
    EXPECT_FALSE(capped.Feed("HTTP/1.1 200 OK\r\n\r\n123456789", 28));
    CHttpResponseReader announced(nullptr, 8);
    // The announced length alone is enough for the refusal: the 38 bytes are the head, and no body
    // byte has arrived.
    EXPECT_FALSE(announced.Feed("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n", 38));
}

TEST(HttpResponseReader, SurvivesCorpusAndRandomInput)
{
    // Starting points for the changes below: valid answers next to contradictory lengths, an
    // endless chunk size line, a bare fragment and zero bytes. The last one needs its explicit
    // length because it begins with zeros.
    const std::string corpus[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\nX: y\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabc",
        "HTTP/1.1 204 No Content\r\n\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(2000, 'f') + "\r\n",
        "HTTP/1.1 999\r\n\r\n",
        "HTTP/",
        std::string("\0\0\0\r\n\r\n", 7),
    };
    for (const auto& c : corpus)
        FuzzHttpResponse(reinterpret_cast<const uint8_t*>(c.data()), c.size());
    kvtest::ReplayCorpus(FuzzHttpResponse, "platform/net/fuzz/corpus");
    // A fixed seed makes the generator deliver the same numbers on each run, so a failure can be
    // repeated.
    std::mt19937 random(4711);
    for (int i = 0; i < 3000; ++i)
    {
        // The eight seeds take turns, which gives each of them 375 of the 3000 rounds.
        std::string input = corpus[size_t(i) % std::size(corpus)];
        int edits = 1 + int(random() % 8);
        // Erasing can empty the input, and the remainder by its size below would then divide by
        // zero.
        for (int e = 0; e < edits && !input.empty(); ++e)
        {
            size_t at = random() % input.size();
            switch (random() % 3)
            {
            case 0:
                input[at] = char(random());
                break;
            case 1:
                // May ask for more characters than are left; erase then stops at the end of the
                // string.
                input.erase(at, 1 + random() % 4);
                break;
            default:
                // Repeats one of eight characters that matter in the format, such as line breaks,
                // separators and hex digits, one to four times. This reaches the parser's branches
                // sooner than arbitrary bytes would.
                input.insert(at, 1 + random() % 4, "\r\n0:;9aF"[random() % 8]);
            }
        }
        FuzzHttpResponse(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
}
