#include "LocalServerFixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace kvtest
{
namespace
{
constexpr int kWaitMs = 15000;

// The port is left at 0, so the system picks a free one; getsockname then tells which.
int listenLoopback(uint16_t& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 8) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// Waits for the next client, at most a few seconds, or until the owner says stop.
int acceptBounded(int listenFd, int stopFd = -1)
{
    // The stop byte is never read, so the pipe stays readable and every later wait ends at once. A
    // client already queued is still accepted, because only the listener's flag is tested.
    pollfd p[2] = {{listenFd, POLLIN, 0}, {stopFd, POLLIN, 0}};
    if (poll(p, stopFd >= 0 ? 2 : 1, kWaitMs) <= 0 || !(p[0].revents & POLLIN))
        return -1;
    return accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
}

bool readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, kWaitMs) == 1;
}

// Reads a request head and its announced body through `read`.
template <typename Read> std::string readRequest(Read read)
{
    std::string data;
    char buffer[4096];
    size_t headEnd = std::string::npos;
    size_t want = 0;
    while (true)
    {
        if (headEnd == std::string::npos)
        {
            // Searches from the start each time, since the empty line may be split between two
            // reads.
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos)
            {
                headEnd += 4;
                size_t at = data.find("Content-Length: ");
                // A Content-Length found only in the body is ignored; 16 is the length of the name
                // with colon and space. With a head of 200 bytes and a length of 12, reading goes
                // on until 212 bytes are there.
                want = at != std::string::npos && at < headEnd ? strtoul(data.c_str() + at + 16, nullptr, 10)
                                                               : 0;
            }
        }
        if (headEnd != std::string::npos && data.size() >= headEnd + want)
            return data;
        int n = read(buffer, sizeof buffer);
        // End of stream, error and time-out all land here: the caller gets what has come so far,
        // possibly nothing.
        if (n <= 0)
            return data;
        data.append(buffer, size_t(n));
    }
}

bool sendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size())
    {
        // send may take only part of the bytes, hence the loop; MSG_NOSIGNAL turns a vanished
        // client into an error instead of SIGPIPE.
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}
} // namespace

const TestCertificate& TestCertificate::Get()
{
    // The inner static folder outlives this call, so the files last until the program exits. If
    // openssl fails, the exception leaves `cert` uninitialised and the next call tries again.
    static TestCertificate cert = [] {
        static TempFolder folder;
        TestCertificate c{folder.Path() + "/cert.pem", folder.Path() + "/key.pem"};
        std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout " +
            c.keyFile + " -out " + c.certFile + " 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("openssl could not make a test certificate");
        return c;
    }();
    return cert;
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kvtest.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// Wraps the one-shot handler as a stream handler that sends at most once. An empty answer sends
// nothing, so the client just sees the connection close.
LocalServer::LocalServer(Handler handler, int connections, bool tls)
    : LocalServer(StreamHandler([handler = std::move(handler)](const std::string& request, const Sender& send) {
                      std::string answer = handler(request);
                      if (!answer.empty())
                          send(answer);
                  }),
                  connections, tls)
{
}

LocalServer::LocalServer(StreamHandler handler, int connections, bool tls)
    : m_handler(std::move(handler)), m_connections(connections), m_tls(tls)
{
    // Made here so that a failure throws to the test; an exception leaving run() would terminate
    // the program.
    if (m_tls)
        TestCertificate::Get();
    m_listen = listenLoopback(m_port);
    if (pipe2(m_stop, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Started last: run() uses the listener, the pipe and the members declared after m_thread, all
    // of which exist by now.
    m_thread = std::thread([this] { run(); });
}

LocalServer::~LocalServer()
{
    // Fewer clients than allowed came: stop waiting for the rest.
    (void)!write(m_stop[1], "x", 1);
    Wait();
    ::close(m_listen);
    ::close(m_stop[0]);
    ::close(m_stop[1]);
}

void LocalServer::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

std::vector<std::string> LocalServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void LocalServer::run()
{
    // TLS writes go through write(): a client that left must not end the test program.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    SSL_CTX* ctx = nullptr;
    if (m_tls)
    {
        ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_file(ctx, TestCertificate::Get().certFile.c_str(), SSL_FILETYPE_PEM);
        SSL_CTX_use_PrivateKey_file(ctx, TestCertificate::Get().keyFile.c_str(), SSL_FILETYPE_PEM);
    }
    for (int i = 0; i < m_connections; ++i)
    {
        int fd = acceptBounded(m_listen, m_stop[0]);
        // Time-out, stop and a failed accept all end the whole loop, not just this turn.
        if (fd < 0)
            break;
        timeval tv{kWaitMs / 1000, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        if (ctx)
        {
            SSL* ssl = SSL_new(ctx);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1)
            {
                std::string request = readRequest([&](char* b, size_t n) {
                    size_t got = 0;
                    return SSL_read_ex(ssl, b, n, &got) == 1 ? int(got) : -1;
                });
                {
                    // Stored before the handler runs, so once a client has its answer, its request
                    // can already be found in Requests().
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_requests.push_back(request);
                }
                m_handler(request, [&](const std::string& bytes) {
                    size_t written = 0;
                    return SSL_write_ex(ssl, bytes.data(), bytes.size(), &written) == 1;
                });
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
            ERR_clear_error();
        }
        else
        {
            std::string request =
                readRequest([&](char* b, size_t n) { return readable(fd) ? int(recv(fd, b, n, 0)) : -1; });
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
            }
            m_handler(request, [&](const std::string& bytes) { return sendAll(fd, bytes); });
        }
        ::close(fd);
    }
    if (ctx)
        SSL_CTX_free(ctx);
}

LocalProxy::LocalProxy(int connections) : m_connections(connections)
{
    m_listen = listenLoopback(m_port);
    if (pipe2(m_stop, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    m_thread = std::thread([this] { run(); });
}

LocalProxy::~LocalProxy()
{
    // Fewer clients than allowed came: stop waiting for the rest.
    (void)!write(m_stop[1], "x", 1);
    // The stop pipe is watched only between clients, so an open tunnel holds this join until one
    // side closes or 15 seconds pass without traffic.
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_listen);
    ::close(m_stop[0]);
    ::close(m_stop[1]);
}

std::vector<std::string> LocalProxy::Heads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heads;
}

void LocalProxy::run()
{
    for (int i = 0; i < m_connections; ++i)
    {
        int client = acceptBounded(m_listen, m_stop[0]);
        if (client < 0)
            break;
        std::string head = readRequest([&](char* b, size_t n) {
            // Byte by byte, so that nothing of the tunnel is swallowed with the head.
            (void)n;
            return readable(client) ? int(recv(client, b, 1, 0)) : -1;
        });
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_heads.push_back(head);
        }
        size_t colon = head.find(':');
        if (head.compare(0, 8, "CONNECT ") != 0 || colon == std::string::npos)
        {
            sendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\nproxied");
            ::close(client);
            continue;
        }
        int port = atoi(head.c_str() + colon + 1);
        int target = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        if (connect(target, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
        {
            sendAll(client, "HTTP/1.1 502 Bad Gateway\r\n\r\n");
            ::close(target);
            ::close(client);
            continue;
        }
        // Sent only after the connect succeeded, since the client starts its own traffic on this
        // line.
        sendAll(client, "HTTP/1.1 200 Connection established\r\n\r\n");
        pollfd fds[2] = {{client, POLLIN, 0}, {target, POLLIN, 0}};
        char buffer[4096];
        bool open = true;
        while (open && poll(fds, 2, kWaitMs) > 0)
        {
            for (int k = 0; k < 2 && open; ++k)
            {
                // A hang-up must reach recv too; skipped, it would make poll return at once again
                // and again.
                if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                ssize_t n = recv(fds[k].fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    open = false;
                else
                    sendAll(fds[1 - k].fd, std::string(buffer, size_t(n)));
            }
        }
        ::close(target);
        ::close(client);
    }
}

uint16_t ClosedPort()
{
    uint16_t port = 0;
    ::close(listenLoopback(port));
    return port;
}

std::string HttpAnswer(const std::string& body, const std::string& extraHeaders)
{
    // The length counts bytes, so "liste" gives 5. Each extra header line must bring its own \r\n,
    // because the empty line follows directly.
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders +
           "\r\n" + body;
}
} // namespace kvtest
