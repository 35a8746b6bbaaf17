/*
 * Exercises page loading, URL splitting and FTP upload against servers on the loopback address.
 * The fixture sets the timeouts and collects the text of every message box in boxes, which is how
 * the tests see what a user would be told. HTTP answers come from LocalServer, while uploads talk
 * to FakeFtp, which serves one session on its own thread and records commands and bytes. That
 * thread has to be joined before its records are read.
 */
#include "shell/KVInet.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/net/OnlineSettings.h"
#include "shell/InternetUploadFile.h"

#include "platform/net/tests/LocalServerFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace
{
// Keeps the proxy variables away: the tests talk to 127.0.0.1 directly.
class InetTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                              "ALL_PROXY", "ftp_proxy", "FTP_PROXY"})
            unsetenv(v);
        // OnlineSettings() hands out one shared object, so a full copy is kept and TearDown writes
        // it back for the tests that follow.
        saved = OnlineSettings();
        OnlineSettings().connectTimeoutMs = 10000;
        OnlineSettings().ioTimeoutMs = 10000;
        // Answers IDOK at once, so no box waits for a click. The handler captures this fixture and
        // must therefore be replaced in TearDown before the fixture is gone.
        previous = SetMessageBoxHandler([this](HWND, const CString& text, const CString&, UINT) {
            boxes.push_back(text.str());
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previous);
        OnlineSettings() = saved;
    }
    COnlineSettings saved;
    MessageBoxHandler previous;
    std::vector<std::string> boxes;
};

// Returns a listening socket that the caller must close, and its port through the parameter.
// sin_port stays 0, which lets the system pick a free port; getsockname then reads back which one
// it was. So tests running side by side do not fight over a fixed number.
int listenLoopback(uint16_t& port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd, 2);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// Returns -1 when nobody connects in time, so a client that never comes cannot hang the server
// thread. A descriptor that is returned belongs to the caller.
int acceptWithin(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) == 1 ? accept(fd, nullptr, nullptr) : -1;
}

// Just enough of an FTP server for one passive upload; it keeps the commands and the file.
struct FakeFtp
{
    uint16_t port = 0;
    int listener = -1;
    std::vector<std::string> commands;
    std::string stored;
    std::thread thread;

    FakeFtp()
    {
        // The socket listens before the thread starts, so a client may connect as soon as the
        // constructor is done; the system queues it until serve() accepts.
        listener = listenLoopback(port);
        thread = std::thread([this] { serve(); });
    }
    ~FakeFtp()
    {
        // Tests that read the records join the thread themselves, and a second join would throw.
        // The listener is closed only after the thread has finished using it.
        if (thread.joinable())
            thread.join();
        close(listener);
    }
    // MSG_NOSIGNAL turns writing to a client that has hung up into an error; otherwise SIGPIPE
    // would end the whole test program.
    static void say(int fd, const std::string& line) { send(fd, line.data(), line.size(), MSG_NOSIGNAL); }
    void serve()
    {
        int control = acceptWithin(listener, 5000);
        if (control < 0)
            return;
        // A client that falls silent makes recv fail after 5 s, which ends the session and lets
        // the join return.
        timeval tv{5, 0};
        setsockopt(control, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        say(control, "220 bereit\r\n");
        int passive = -1;
        std::string buffer;
        char chunk[512];
        // The limit of 40 commands ends the session even if the client never sends QUIT.
        for (int steps = 0; steps < 40; ++steps)
        {
            size_t eol;
            // TCP keeps no line borders: one recv may bring half a command or several. With
            // "PWD\r\nTYPE I\r\n" in the buffer, eol is 3, the line is "PWD" and erasing 5
            // characters leaves "TYPE I\r\n" for the next round.
            while ((eol = buffer.find("\r\n")) == std::string::npos)
            {
                ssize_t n = recv(control, chunk, sizeof chunk, 0);
                if (n <= 0)
                {
                    close(control);
                    return;
                }
                buffer.append(chunk, size_t(n));
            }
            std::string line = buffer.substr(0, eol);
            buffer.erase(0, eol + 2);
            commands.push_back(line);
            // For a command without a space find gives npos, and substr then takes the whole line,
            // so "PWD" works like "CWD eingang".
            std::string verb = line.substr(0, line.find(' '));
            if (verb == "USER")
                say(control, "331 Kennwort\r\n");
            else if (verb == "PASS")
                say(control, line == "PASS geheim" ? "230 ok\r\n" : "530 falsch\r\n");
            else if (verb == "PWD")
                say(control, "257 \"/\"\r\n");
            else if (verb == "CWD" || verb == "TYPE")
                say(control, verb == "CWD" ? "250 ok\r\n" : "200 ok\r\n");
            else if (verb == "EPSV")
            {
                // An EPSV answer names just the port, between the bars, and the client reuses the
                // address of the control connection. Port 40123 would be sent as "(|||40123|)".
                uint16_t dataPort = 0;
                passive = listenLoopback(dataPort);
                say(control, "229 Passiv (|||" + std::to_string(dataPort) + "|)\r\n");
            }
            else if (verb == "STOR")
            {
                int data = acceptWithin(passive, 5000);
                say(control, "150 los\r\n");
                ssize_t n;
                // In this transfer the client marks the end of the file by closing the data
                // connection, so the loop reads until recv returns 0.
                while (data >= 0 && (n = recv(data, chunk, sizeof chunk, 0)) > 0)
                    stored.append(chunk, size_t(n));
                if (data >= 0)
                    close(data);
                // Sent only after the last byte is in stored, so a client that has seen 226 has
                // had its whole file received.
                say(control, "226 fertig\r\n");
            }
            else if (verb == "QUIT")
            {
                say(control, "221 tschuess\r\n");
                break;
            }
            else
                say(control, "500 unbekannt\r\n");
        }
        if (passive >= 0)
            close(passive);
        close(control);
    }
};
} // namespace

TEST_F(InetTest, LoadsAPageAndReadsValuesOutOfIt)
{
    kvtest::LocalServer server([](const std::string&) {
        // The literal is split before the "e" because a hex escape takes every hex digit that
        // follows: "\x9Fe" would be read as one escape, not as a byte and a letter.
        return kvtest::HttpAnswer("<b>eins</b>\r\n<b>Gr\xC3\xBC\xC3\x9F"
                                  "e</b>\n");
    });
    KVInet inet("", "korvane-test");
    inet.url = ("http://127.0.0.1:" + std::to_string(server.Port()) + "/seite").c_str();
    ASSERT_TRUE(inet.Connect());
    ASSERT_TRUE(inet.Load());
    // Load has dropped both kinds of line end, the "\r\n" between the tags and the "\n" at the
    // end.
    EXPECT_EQ(inet.GetPage(), "<b>eins</b><b>Grüße</b>");
    // Each call goes on behind the previous hit, so the same two marks give "eins", then "Grüße",
    // then nothing.
    EXPECT_EQ(inet.GetBetween("<b>", "</b>"), "eins");
    EXPECT_EQ(inet.GetBetween("<b>", "</b>"), "Grüße");
    EXPECT_EQ(inet.GetBetween("<b>", "</b>"), "");
    // Still counts over the whole page although GetBetween has reached its end: two opening and
    // two closing tags make 4.
    EXPECT_EQ(inet.CountOccurrences("b>"), 4);
    server.Wait();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].substr(0, 21), "GET /seite HTTP/1.1\r\n");
    EXPECT_NE(server.Requests()[0].find("User-Agent: korvane-test\r\n"), std::string::npos);
    EXPECT_TRUE(boxes.empty());

    inet.page = "aaaa";
    // Hits do not overlap: "aa" starts at positions 0, 1 and 2 of "aaaa", but only 0 and 2 count.
    EXPECT_EQ(inet.CountOccurrences("aa"), 2);
}

TEST_F(InetTest, PagesInCodePage1252AndFailures)
{
    // The byte E4 followed by "r" is not valid UTF-8, so the page has to be taken as code page
    // 1252, where E4 is "ä".
    kvtest::LocalServer server([](const std::string&) { return kvtest::HttpAnswer("M\xE4rz\r\nzwei"); });
    CInternetPostValues post;
    // Unlike Load above, GetPage keeps the line ends and also puts one after the last line, which
    // the server sent without.
    EXPECT_EQ(post.GetPage(("http://127.0.0.1:" + std::to_string(server.Port()) + "/p").c_str()),
              "März\r\nzwei\r\n");
    server.Wait();
    std::string request = server.Requests().at(0);
    for (const char* header : {"Accept: text/*\r\n", "User-Agent: korvane\r\n", "Content-type: text/*\r\n"})
        EXPECT_NE(request.find(header), std::string::npos) << header;
    // Gives an empty page and shows no box: the list compared at the end of the test holds only
    // the message from Load.
    EXPECT_EQ(post.GetPage("kein url"), "");

    uint16_t closed = 0;
    // Opening a listener and closing it at once yields a port on which nothing listens any more,
    // so the connection is refused.
    close(listenLoopback(closed));
    KVInet inet("", "");
    inet.url = ("http://127.0.0.1:" + std::to_string(closed) + "/").c_str();
    // Connect succeeds although no server is there; the failure only shows in Load.
    EXPECT_TRUE(inet.Connect());
    EXPECT_FALSE(inet.Load());
    EXPECT_EQ(boxes, std::vector<std::string>{"Keine Verbindung zum Server 127.0.0.1."});
}

// A page that cannot be had says why in one box and leaves no page behind.
TEST_F(InetTest, PagesThatCannotBeHadSayWhy)
{
    auto reply = [](std::string answer) {
        return [answer](const std::string&, const kvtest::LocalServer::Sender& send) { send(answer); };
    };
    // Sends chunks without the closing zero-length one, so the page has no end. The size line is
    // hexadecimal: 10000 is 65536, the length of block. The loop stops as soon as send fails
    // because the client has given up.
    auto endless = [](const std::string&, const kvtest::LocalServer::Sender& send) {
        const std::string block(65536, 'p');
        if (send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"))
            for (int i = 0; i < 100000 && send("10000\r\n" + block + "\r\n"); ++i)
            {
            }
    };
    struct Case
    {
        const char* what;
        kvtest::LocalServer::StreamHandler answer;
        // How many connections the server is to serve. The redirect loop needs 6, the first
        // request and five redirects, as each answer closes its connection.
        int connections;
        std::string box;
    } cases[] = {
        {"an error page", reply("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nweg!"), 1,
         "Der Server 127.0.0.1 hat die Anfrage abgelehnt (Status 404)."},
        {"a redirect loop",
         reply("HTTP/1.1 302 Found\r\nLocation: /wieder\r\nConnection: close\r\nContent-Length: 0\r\n\r\n"), 6,
         "Der Server 127.0.0.1 leitet die Anfrage zu oft weiter."},
        {"a page without end", endless, 1, "Die Antwort des Servers 127.0.0.1 ist zu groß."},
        {"a page cut short", reply("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nhalb"), 1,
         "Die Antwort des Servers 127.0.0.1 ist unvollständig oder fehlerhaft."},
    };
    for (const auto& c : cases)
    {
        kvtest::LocalServer server(c.answer, c.connections);
        KVInet inet("", "");
        inet.url = ("http://127.0.0.1:" + std::to_string(server.Port()) + "/seite").c_str();
        boxes.clear();
        // Catches what the expected failure writes to stderr, to keep it out of the test output.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(inet.Load()) << c.what;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.what;
        EXPECT_TRUE(inet.GetPage().empty()) << c.what;
    }
}

// A redirect within the limit is followed; the page is the one it leads to.
TEST_F(InetTest, ARedirectLeadsToThePage)
{
    kvtest::LocalServer server(
        [](const std::string& request) {
            // rfind from position 0 tests only the start of the request. The space after "/neu"
            // makes the path match as a whole, so "/neuer" would not.
            if (request.rfind("GET /neu ", 0) == 0)
                return kvtest::HttpAnswer("<b>neu</b>");
            // The redirect carries a body of its own, "alt", which must not end up in the page.
            return std::string("HTTP/1.1 301 Moved\r\nLocation: /neu\r\nConnection: close\r\nContent-Length: 3\r\n\r\nalt");
        },
        2);
    KVInet inet("", "");
    inet.url = ("http://127.0.0.1:" + std::to_string(server.Port()) + "/alt").c_str();
    ASSERT_TRUE(inet.Load());
    EXPECT_EQ(inet.GetPage(), "<b>neu</b>");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InetTest, UrlParts)
{
    CInetUrl url;
    EXPECT_STREQ(url.SetUrl("www.example.test:8080/a/b?c=1"), "www.example.test:8080/a/b?c=1");
    EXPECT_STREQ(url.url, "http://www.example.test:8080/a/b?c=1");
    EXPECT_STREQ(url.server, "www.example.test");
    EXPECT_STREQ(url.object, "/a/b?c=1");
    EXPECT_EQ(url.port, 8080);
    EXPECT_EQ(url.serviceType, INET_SERVICE_HTTP);
    // The same object is used again: the 8080 and the path of the first address must give way to
    // the defaults 80 and "/".
    url.SetUrl("example.test");
    EXPECT_EQ(url.port, 80);
    EXPECT_STREQ(url.object, "/");
}

TEST_F(InetTest, UploadIsRefusedWithoutAnAccountOrAValidServer)
{
    kvtest::TempFolder folder;
    std::string file = folder.Path() + "/expose.xml";
    std::ofstream(file) << "<x/>";
    struct Case
    {
        const char* host;
        const char* user;
        const char* password;
        std::vector<std::string> boxes;
    } cases[] = {
        {"", "", "", {"Für das Hochladen sind FTP-Server, Benutzer und Kennwort nicht eingerichtet."}},
        {"ftp.example.test",
         "kunde",
         "",
         {"Für das Hochladen sind FTP-Server, Benutzer und Kennwort nicht eingerichtet."}},
        {"http://www.example.test/", "kunde", "geheim", {"Die Adresse ist keine gültige FTP-Adresse."}},
        {"a b", "kunde", "geheim", {"Ungültige Adresse"}},
    };
    for (const auto& c : cases)
    {
        boxes.clear();
        CInternetUploadFile upload;
        upload.host = c.host;
        upload.user = c.user;
        upload.password = c.password;
        // The file opens in every case, so the refusal below comes from the host or the account
        // and not from a missing file.
        ASSERT_TRUE(upload.Open(file.c_str()));
        EXPECT_FALSE(upload.Upload()) << c.host;
        EXPECT_EQ(boxes, c.boxes) << c.host;
    }
    // Nothing is built in: the defaults are empty.
    CInternetUploadFile defaults;
    EXPECT_TRUE(defaults.host.IsEmpty() && defaults.user.IsEmpty() && defaults.password.IsEmpty());
}

TEST_F(InetTest, UploadSendsTheFileIntoTheRemoteFolder)
{
    kvtest::TempFolder folder;
    std::string file = folder.Path() + "/expose 1.xml";
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end. The 10 bytes are 3 + 1 + 1 + 4 and the literal's own closing zero.
    std::ofstream(file, std::ios::binary) << std::string("<x>\x00\xFF</x>", 10);
    FakeFtp ftp;
    CInternetUploadFile upload;
    upload.host = ("127.0.0.1:" + std::to_string(ftp.port)).c_str();
    upload.user = "kunde";
    upload.password = "geheim";
    upload.remoteFolder = "eingang/";
    ASSERT_TRUE(upload.Open(file.c_str()));
    EXPECT_TRUE(upload.Upload());
    // Waits until the session is over; only then are commands and stored complete and free to be
    // read from this thread.
    ftp.thread.join();
    EXPECT_EQ(ftp.stored, std::string("<x>\x00\xFF</x>", 10));
    auto has = [&](const std::string& c) {
        return std::find(ftp.commands.begin(), ftp.commands.end(), c) != ftp.commands.end();
    };
    EXPECT_TRUE(has("CWD eingang"));
    EXPECT_TRUE(has("STOR expose 1.xml"));
    EXPECT_TRUE(has("TYPE I"));
    EXPECT_TRUE(boxes.empty());

    uint16_t closed = 0;
    close(listenLoopback(closed));
    upload.host = ("ftp://127.0.0.1:" + std::to_string(closed)).c_str();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(upload.Upload());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Keine Verbindung zum Server 127.0.0.1.",
                                                "Konnte Verbindung nicht aufbauen"}));
}

TEST_F(InetTest, UploadWithAWrongPasswordSaysSo)
{
    kvtest::TempFolder folder;
    std::string file = folder.Path() + "/expose.xml";
    std::ofstream(file) << "<x/>";
    FakeFtp ftp;
    CInternetUploadFile upload;
    upload.host = ("127.0.0.1:" + std::to_string(ftp.port)).c_str();
    upload.user = "kunde";
    // FakeFtp answers 530 to every password but "geheim", so the session ends before any STOR.
    upload.password = "falsch";
    ASSERT_TRUE(upload.Open(file.c_str()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(upload.Upload());
    testing::internal::GetCapturedStderr();
    ftp.thread.join();
    EXPECT_TRUE(ftp.stored.empty());
    EXPECT_EQ(boxes, (std::vector<std::string>{"Der Server 127.0.0.1 hat die Anmeldung abgelehnt.",
                                                "Konnte Verbindung nicht aufbauen"}));
}
