#pragma once
// The program's own IPv4 sockets. Failures come back as return values, the reason as one line
// on standard error. Connects and reads are bounded by the time limits of the online settings,
// so the one user-interface thread never hangs on a silent peer, and no write raises SIGPIPE.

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
    bool GetLocalAddress(char* buffer, size_t size) const;
    bool GetLocalPort(uint16_t& port) const;
    bool GetForeignAddress(char* buffer, size_t size) const;
    bool GetForeignPort(uint16_t& port) const;

    // Takes over a handle (from TCPServerSocket::Accept); an open one is closed first.
    void Attach(int handle);
    int GetHandle() const { return m_handle; }

    static bool ResolveHost(const char* host, uint32_t& address);
    static void StartUp();
    static void CleanUp();
    [[noreturn]] static void FailWithError(const char* name);

  protected:
    int m_handle = -1;
};

class TCPSocket : public SocketBase
{
  public:
    // limitMs, when not negative, shortens the configured connect time-out.
    bool Connect(const char* host, uint16_t port, int limitMs = -1);
    int Send(const void* data, size_t length);
    int SendWithTimeout(const void* data, size_t length);
    int Receive(void* buffer, size_t size);
    bool ProbeServiceServer();
};

class TCPServerSocket : public SocketBase
{
  public:
    bool Listen(uint16_t port);
    bool Accept(int& handle);
};

class UDPSocket : public SocketBase
{
  public:
    bool Bind(uint16_t port);
    bool Connect(const char* host, uint16_t port);
    bool Disconnect();
    bool SendTo(const char* host, uint16_t port, const void* data, size_t length);
    bool SendToAddress(const void* address, const void* data, size_t length);
    int ReceiveFrom(void* buffer, size_t size, void* address, unsigned* addressLength);
    int Receive(void* buffer, size_t size);
};
