/*
 * Wraps IPv4 TCP and UDP sockets around one descriptor, m_handle, which is -1 while nothing is
 * open. Connect, Listen and Bind drop or reuse that descriptor, look up names through ResolveHost
 * and report failures as a line on stderr plus a false return. Waiting times come from
 * OnlineSettings: connects are run non-blocking with a deadline, and the sockets then go back to
 * blocking with send and receive timeouts. An accepted descriptor leaves Accept as a plain number,
 * which Attach can put into another object.
 */
#include "platform/net/Socket.h"

#include "platform/net/OnlineSettings.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace
{
void errorLine(const std::string& text)
{
    std::cerr << text << std::endl;
}

// Port 0 lets the system choose a port, which GetLocalPort can read back after the bind.
sockaddr_in anyAddress(uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    return a;
}

// Reads the flags first and changes only O_NONBLOCK, so other status flags of the descriptor
// survive.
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
    // A zero timeval would switch the timeout off, so the value is at least 1 ms.
    int ms = std::max(1, OnlineSettings().ioTimeoutMs);
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 s and 500000 µs.
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// A connect that gives up after the configured time, or the caller's shorter limit; the socket
// is blocking again afterwards.
bool connectWithTimeout(int fd, const sockaddr_in& address, int limitMs)
{
    // A negative limitMs means no limit of the caller's. With 10000 configured, a limit of 3000
    // waits 3000 ms, 20000 still waits 10000, and 0 becomes 1 ms.
    int waitMs = std::max(1, OnlineSettings().connectTimeoutMs);
    if (limitMs >= 0)
        waitMs = std::max(1, std::min(waitMs, limitMs));
    if (!setBlocking(fd, false))
        return false;
    int rc = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (rc != 0)
    {
        // EINPROGRESS means the handshake is running in the background; other errors are final.
        if (errno != EINPROGRESS)
            return false;
        pollfd p{fd, POLLOUT, 0};
        do
            rc = poll(&p, 1, waitMs);
        while (rc < 0 && errno == EINTR);
        // Zero is the deadline passing, a negative value a failed poll. The descriptor stays open
        // and non-blocking on these failure paths, so the caller has to close it.
        if (rc <= 0)
            return false;
        // The socket turns writable on failure too, so the real outcome of the connect must be
        // fetched from SO_ERROR.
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

bool addressText(const sockaddr_in& a, char* buffer, size_t size)
{
    char text[INET_ADDRSTRLEN];
    if (!inet_ntop(AF_INET, &a.sin_addr, text, sizeof text))
        return false;
    size_t need = strlen(text) + 1;
    if (!buffer || need > size)
        return false;
    memcpy(buffer, text, need);
    return true;
}
} // namespace

// Resetting to -1 makes a second call harmless and keeps a descriptor number the system has since
// reused from being closed by mistake.
void SocketBase::Close()
{
    if (m_handle >= 0)
    {
        ::close(m_handle);
        m_handle = -1;
    }
}

// Takes over the descriptor: a socket already held is closed first, and the new one is closed by a
// later Close.
void SocketBase::Attach(int handle)
{
    Close();
    m_handle = handle;
}

bool SocketBase::GetLocalAddress(char* buffer, size_t size) const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(m_handle, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    return addressText(a, buffer, size);
}

// The port is given in host byte order and stays unchanged on failure.
bool SocketBase::GetLocalPort(uint16_t& port) const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getsockname(m_handle, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    port = ntohs(a.sin_port);
    return true;
}

// Needs a connected socket; without a peer getpeername fails and the result is false.
bool SocketBase::GetForeignAddress(char* buffer, size_t size) const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getpeername(m_handle, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    return addressText(a, buffer, size);
}

bool SocketBase::GetForeignPort(uint16_t& port) const
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (getpeername(m_handle, reinterpret_cast<sockaddr*>(&a), &len) != 0)
        return false;
    port = ntohs(a.sin_port);
    return true;
}

// Accepts a name or dotted text and takes the first IPv4 result. The address stays in network byte
// order, so callers store it in sin_addr without htonl. A null or empty host is refused before the
// lookup, and the lookup itself blocks outside the connect timeout.
bool SocketBase::ResolveHost(const char* host, uint32_t& address)
{
    if (!host || !*host)
        return false;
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

// POSIX sockets need no start-up or clean-up; the calls stay for the callers' sake.
void SocketBase::StartUp() {}
void SocketBase::CleanUp() {}

// Ends the whole process with exit code 1. The text comes from errno, so call this directly after
// the failing call, before anything else can overwrite it.
void SocketBase::FailWithError(const char* name)
{
    std::cerr << strerror(errno) << ": " << (name ? name : "") << std::endl;
    std::exit(1);
}

// Drops an earlier connection first, even if the new one then fails. After a false return the
// object holds no socket.
bool TCPSocket::Connect(const char* host, uint16_t port, int limitMs)
{
    Close();
    // SOCK_CLOEXEC keeps programs started by this process from inheriting the connection.
    m_handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_handle < 0)
    {
        errorLine("Cannot create TCPSocket");
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    uint32_t address = 0;
    if (!ResolveHost(host, address))
    {
        // Host may be null here, since ResolveHost refuses null, and a null pointer must not be
        // appended to a string.
        errorLine(std::string("Cannot get host information for server ") + (host ? host : ""));
        Close();
        return false;
    }
    a.sin_addr.s_addr = address;
    a.sin_port = htons(port);
    if (!connectWithTimeout(m_handle, a, limitMs))
    {
        Close();
        errorLine(std::string("Cannot connect to ") + host + " on port " + std::to_string(port));
        return false;
    }
    return true;
}

// Blocks until everything is handed to the system and returns the full length, or -1 on an error
// or send timeout. Part of the data may already be out when -1 comes back. 10000 bytes go as 4096,
// 4096 and 1808.
int TCPSocket::Send(const void* data, size_t length)
{
    const char* p = static_cast<const char*>(data);
    size_t sent = 0;
    while (sent < length)
    {
        size_t piece = std::min<size_t>(4096, length - sent);
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return; otherwise
        // SIGPIPE could end the process.
        ssize_t n = send(m_handle, p + sent, piece, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        sent += size_t(n);
    }
    return int(sent);
}

// Unlike Send, returns 0 for success, not a byte count. The 250 ms wait applies to each round, so
// a slow peer that keeps taking data can stretch the call well beyond that.
int TCPSocket::SendWithTimeout(const void* data, size_t length)
{
    const char* p = static_cast<const char*>(data);
    size_t sent = 0;
    while (sent < length)
    {
        // FD_SET may only be used with descriptors from 0 to FD_SETSIZE - 1; beyond that it would
        // write outside the set.
        if (m_handle < 0 || m_handle >= FD_SETSIZE)
            return -1;
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(m_handle, &writable);
        // Set anew in each round because Linux select changes the timeval to the time left.
        timeval tv{0, 250000};
        int rc = select(m_handle + 1, nullptr, &writable, nullptr, &tv);
        if (rc <= 0)
            return -1;
        // Writable means room for some bytes, not for all. MSG_DONTWAIT sends what fits instead of
        // blocking, and the loop waits again for the rest.
        ssize_t n = send(m_handle, p + sent, length - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0)
            return -1;
        sent += size_t(n);
    }
    return 0;
}

// Returns what has arrived, which may be less than size; 0 means the peer closed, -1 an error or
// the receive timeout.
int TCPSocket::Receive(void* buffer, size_t size)
{
    ssize_t n;
    do
        n = recv(m_handle, buffer, size, 0);
    while (n < 0 && errno == EINTR);
    return int(n);
}

// Tests reachability with a bare connect and sends no data. A socket held before is closed, and
// the object is closed again at the end whatever the result.
bool TCPSocket::ProbeServiceServer()
{
    StartUp();
    Close();
    const COnlineSettings& settings = OnlineSettings();
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(settings.probePort));
    uint32_t address = 0;
    // A configured address must be dotted IPv4 text and skips the name lookup; otherwise the
    // service host is resolved.
    if (!settings.probeAddress.empty())
    {
        if (inet_pton(AF_INET, settings.probeAddress.c_str(), &a.sin_addr) != 1)
            return false;
    }
    else if (ResolveHost(settings.serviceHost.c_str(), address))
        a.sin_addr.s_addr = address;
    else
        return false;

    m_handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_handle < 0)
        return false;
    bool reachable = false;
    setBlocking(m_handle, false);
    if (connect(m_handle, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0)
        reachable = true; // at once, as on the loopback: that is reachable too
    else if (errno == EINPROGRESS)
    {
        // A refused connection also shows as writable here: only a clean socket counts.
        pollfd p{m_handle, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        // Waits at most one second, independent of the configured connect timeout.
        reachable = poll(&p, 1, 1000) == 1 && (p.revents & POLLOUT) &&
                    getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    Close();
    return reachable;
}

// Listens on all local IPv4 addresses; each failure after the socket is created closes it again.
bool TCPServerSocket::Listen(uint16_t port)
{
    Close();
    m_handle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_handle < 0)
    {
        errorLine("Cannot create TCPServerSocket");
        return false;
    }
    // Lets a restarted server bind its port while old connections still linger in TIME_WAIT.
    int on = 1;
    if (setsockopt(m_handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
    {
        errorLine("Cannot set sockoption");
        Close();
        return false;
    }
    sockaddr_in a = anyAddress(port);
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

// Waits for a client on the listening socket, which has no timeout of its own. The new descriptor
// belongs to the caller, who must close or attach it.
bool TCPServerSocket::Accept(int& handle)
{
    if (!IsOpen())
        return false;
    do
        handle = accept4(m_handle, nullptr, nullptr, SOCK_CLOEXEC);
    while (handle < 0 && errno == EINTR);
    // The accepted socket gets its timeouts here, since they are set per socket.
    if (handle >= 0)
        setIoTimeouts(handle);
    return handle >= 0;
}

// Replaces an open socket. The timeouts set at the end let a later receive return -1 when no
// datagram comes.
bool UDPSocket::Bind(uint16_t port)
{
    Close();
    m_handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_handle < 0)
    {
        errorLine("Cannot create socket");
        return false;
    }
    sockaddr_in a = anyAddress(port);
    if (bind(m_handle, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
    {
        errorLine("Cannot Bind UDP Socket to " + std::to_string(port));
        Close();
        return false;
    }
    setIoTimeouts(m_handle);
    return true;
}

// An open socket is reused, so a port chosen earlier by Bind is kept. For UDP this only fixes the
// peer address and exchanges no packets, so true does not show that the peer is there.
bool UDPSocket::Connect(const char* host, uint16_t port)
{
    if (!IsOpen())
    {
        m_handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_handle < 0)
        {
            errorLine("Cannot create socket");
            return false;
        }
        setIoTimeouts(m_handle);
    }
    uint32_t address = 0;
    if (!ResolveHost(host, address))
    {
        errorLine(std::string("Cannot get host information for server ") + (host ? host : ""));
        Close();
        return false;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = address;
    a.sin_port = htons(port);
    if (connect(m_handle, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0)
    {
        errorLine(std::string("Cannot connect to ") + host + " on port " + std::to_string(port));
        return false;
    }
    return true;
}

bool UDPSocket::Disconnect()
{
    // Connecting to an AF_UNSPEC address dissolves the peer association; the socket stays open.
    sockaddr a{};
    a.sa_family = AF_UNSPEC;
    if (connect(m_handle, &a, sizeof a) != 0)
    {
        errorLine("Cannot disconnect");
        return false;
    }
    return true;
}

bool UDPSocket::SendTo(const char* host, uint16_t port, const void* data, size_t length)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    uint32_t address = 0;
    // Dotted text is converted directly, saving a lookup for each datagram; other hosts go through
    // ResolveHost.
    if (host && inet_pton(AF_INET, host, &a.sin_addr) == 1)
        ;
    else if (ResolveHost(host, address))
        a.sin_addr.s_addr = address;
    else
    {
        errorLine(std::string("Cannot get host information for server ") + (host ? host : ""));
        Close();
        return false;
    }
    return SendToAddress(&a, data, length);
}

// The address must point to a sockaddr_in, as that size is passed on. A socket is created on first
// use, and the system then picks the local port.
bool UDPSocket::SendToAddress(const void* address, const void* data, size_t length)
{
    if (!IsOpen())
    {
        m_handle = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (m_handle >= 0)
            setIoTimeouts(m_handle);
    }
    sendto(m_handle, data, length, MSG_NOSIGNAL, static_cast<const sockaddr*>(address), sizeof(sockaddr_in));
    return true;
}

// addressLength works both ways: the room at address going in, the length of the sender's address
// coming out.
int UDPSocket::ReceiveFrom(void* buffer, size_t size, void* address, unsigned* addressLength)
{
    socklen_t len = addressLength ? socklen_t(*addressLength) : 0;
    ssize_t n =
        recvfrom(m_handle, buffer, size, 0, static_cast<sockaddr*>(address), addressLength ? &len : nullptr);
    if (addressLength)
        *addressLength = unsigned(len);
    return int(n);
}

// Takes one datagram per call; what does not fit into size is lost.
int UDPSocket::Receive(void* buffer, size_t size)
{
    return int(recv(m_handle, buffer, size, 0));
}
