#pragma once
// Small peers for the online clients' tests: they listen on 127.0.0.1 only, on a port of the
// system's choosing, answer a bounded number of connections and stop within seconds.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvtest
{
// A self-made certificate for 127.0.0.1 and localhost, made once per test program.
struct TestCertificate
{
    std::string certFile;
    std::string keyFile;
    static const TestCertificate& Get();
};

// A private temporary folder, removed with everything in it.
class TempFolder
{
  public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

class LocalServer
{
  public:
    // Gets the raw request (header block and the body announced by Content-Length) and returns
    // the raw bytes to answer; the connection is closed after the answer.
    using Handler = std::function<std::string(const std::string& request)>;

    // Answers in pieces of its own pace: gets the raw request and a sender, which is false once
    // the client has gone.
    using Sender = std::function<bool(const std::string& bytes)>;
    using StreamHandler = std::function<void(const std::string& request, const Sender& send)>;

    explicit LocalServer(Handler handler, int connections = 1, bool tls = false);
    explicit LocalServer(StreamHandler handler, int connections = 1, bool tls = false);
    ~LocalServer();

    uint16_t Port() const { return m_port; }
    std::vector<std::string> Requests() const;
    // Waits until the server has served all its connections (bounded).
    void Wait();

  private:
    void run();

    StreamHandler m_handler;
    int m_connections;
    bool m_tls;
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

// A proxy that answers CONNECT by relaying to 127.0.0.1 on the requested port, and records
// every request head it got.
class LocalProxy
{
  public:
    explicit LocalProxy(int connections = 1);
    ~LocalProxy();
    uint16_t Port() const { return m_port; }
    std::vector<std::string> Heads() const;

  private:
    void run();

    int m_connections;
    int m_listen = -1;
    int m_stop[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_heads;
};

// A port on 127.0.0.1 where nobody listens.
uint16_t ClosedPort();

// A plain answer with the given body and extra header lines.
std::string HttpAnswer(const std::string& body, const std::string& extraHeaders = "");
} // namespace kvtest
