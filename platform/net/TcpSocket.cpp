/*
 * Opens, accepts and serves IPv4 TCP connections through small objects that own one descriptor
 * each. An object holds -1 while closed; Connect and Listen drop an earlier descriptor first and
 * are back at -1 after a failure. Connect looks the host up, runs a non-blocking connect against a
 * time limit, then makes the descriptor blocking again with read and write limits on it. Accept
 * hands out a raw descriptor with the same limits, which the caller owns until Attach gives it to
 * an object.
 */
#include "platform/net/TcpSocket.h"

#include "platform/net/OnlineSettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <string>

namespace
{
void errorLine(const std::string& text)
{
    std::cerr << text << std::endl;
}

bool setBlocking(int fd, bool blocking)
{
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return fcntl(fd, F_SETFL, flags) == 0;
}

void setIoTimeouts(int fd)
{
    // At least 1 ms, because a timeval of zero means no limit at all for these options. 1500 ms
    // becomes 1 s and 500000 µs.
    int ms = std::max(1, OnlineSettings().ioTimeoutMs);
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// A connect that gives up after the configured time; the socket is blocking again afterwards.
bool connectWithTimeout(int fd, const sockaddr_in& address)
{
    // A negative wait would make poll block without end, so the setting is raised to at least 1
    // ms.
    const int waitMs = std::max(1, OnlineSettings().connectTimeoutMs);
    if (!setBlocking(fd, false))
        return false;
    int rc = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (rc != 0)
    {
        if (errno != EINPROGRESS)
            return false;
        pollfd p{fd, POLLOUT, 0};
        do
            rc = poll(&p, 1, waitMs);
        while (rc < 0 && errno == EINTR);
        if (rc <= 0)
            return false;
        // POLLOUT only says that the attempt is over, not that it worked. SO_ERROR holds its real
        // result, for example a refused connection.
        int err = 0;
        socklen_t len = sizeof err;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
            return false;
    }
    if (!setBlocking(fd, true))
        return false;
    setIoTimeouts(fd);
    return true;
}

bool resolveHost(const char* host, uint32_t& address)
{
    if (!host || !*host)
        return false;
    // Asking for AF_INET only is what makes the cast to sockaddr_in below valid. The address stays
    // in network byte order, so Connect stores it without htonl.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
        return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}
} // namespace

void SocketBase::Close()
{
    if (m_handle >= 0)
    {
        ::close(m_handle);
        m_handle = -1;
    }
}

void SocketBase::Attach(int handle)
{
    Close();
    m_handle = handle;
}

bool SocketBase::GetLocalPort(uint16_t& port) const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(m_handle, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    port = ntohs(a.sin_port);
    return true;
}

bool TCPSocket::Connect(const char* host, uint16_t port)
{
    Close();
    m_handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_handle < 0)
    {
        errorLine("Cannot create TCPSocket");
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    uint32_t address = 0;
    if (!resolveHost(host, address))
    {
        errorLine(std::string("Cannot get host information for server ") + (host ? host : ""));
        Close();
        return false;
    }
    a.sin_addr.s_addr = address;
    a.sin_port = htons(port);
    if (!connectWithTimeout(m_handle, a))
    {
        Close();
        errorLine(std::string("Cannot connect to ") + host + " on port " + std::to_string(port));
        return false;
    }
    return true;
}

int TCPSocket::Send(const void* data, size_t length)
{
    const char* p = static_cast<const char*>(data);
    size_t sent = 0;
    while (sent < length)
    {
        // Pieces of at most 4096 bytes: 10000 bytes go out as 4096, 4096 and 1808. A short write
        // just moves the start of the next piece.
        size_t piece = std::min<size_t>(4096, length - sent);
        ssize_t n = send(m_handle, p + sent, piece, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // An expired write limit ends here too. Bytes already sent are not reported, so the stream
        // cannot be resumed after -1.
        if (n < 0)
            return -1;
        sent += size_t(n);
    }
    return int(sent);
}

// May return fewer bytes than asked for; 0 means the peer closed its side, -1 an error or an
// expired read limit.
int TCPSocket::Receive(void* buffer, size_t size)
{
    ssize_t n;
    do
        n = recv(m_handle, buffer, size, 0);
    while (n < 0 && errno == EINTR);
    return int(n);
}

bool TCPServerSocket::Listen(uint16_t port)
{
    Close();
    m_handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_handle < 0)
    {
        errorLine("Cannot create TCPServerSocket");
        return false;
    }
    int on = 1;
    // Must come before bind, or connections lingering from an earlier run can keep the port taken.
    if (setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
    {
        errorLine("Cannot set sockoption");
        Close();
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    if (bind(m_handle, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
    {
        errorLine("Cannot Bind TCP to port " + std::to_string(port));
        Close();
        return false;
    }
    if (listen(m_handle, 3) != 0)
    {
        errorLine("Cannot Listen on TCPServerSocket");
        Close();
        return false;
    }
    return true;
}

bool TCPServerSocket::Accept(int& handle)
{
    if (!IsOpen())
        return false;
    do
        handle = accept4(m_handle, nullptr, nullptr, SOCK_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    // This descriptor never passed through connectWithTimeout, so its limits are set here.
    if (handle >= 0)
        setIoTimeouts(handle);
    return handle >= 0;
}
