#pragma once
// Plain IPv4 TCP connections, for the message server's client (its protocol is its own, not
// HTTP). Failures come back as return values, the reason as one line on standard error.
// Connects and reads are bounded by the time limits of the online settings, so the one
// user-interface thread never hangs on a silent peer, and no write raises SIGPIPE.

#include <cstddef>
#include <cstdint>

class SocketBase
{
  public:
    SocketBase() = default;
    SocketBase(const SocketBase&) = delete;
    SocketBase& operator=(const SocketBase&) = delete;
    ~SocketBase() { Close(); }

    void Close();
    bool IsOpen() const { return m_handle >= 0; }
    bool GetLocalPort(uint16_t& port) const;

    // Takes over a handle (from TCPServerSocket::Accept); an open one is closed first.
    void Attach(int handle);
    int GetHandle() const { return m_handle; }

  protected:
    int m_handle = -1;
};

class TCPSocket : public SocketBase
{
  public:
    bool Connect(const char* host, uint16_t port);
    // Every byte or -1.
    int Send(const void* data, size_t length);
    int Receive(void* buffer, size_t size);
};

class TCPServerSocket : public SocketBase
{
  public:
    bool Listen(uint16_t port);
    bool Accept(int& handle);
};
