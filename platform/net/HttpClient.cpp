/*
 * Sends one HTTP/1.1 request over a fresh connection and takes its answer apart. The request
 * methods meet in exchange(), which connects, opens a proxy tunnel and TLS where needed, sends
 * what BuildRequest() made and feeds the incoming bytes to a CHttpResponseReader. Beneath both
 * plain and TLS traffic, Wire asks one Limits object how long the next system call may wait. The
 * outcome stays in members such as status, responseHeaders and response, which the text helpers
 * read afterwards. GetAfter() and GetBetween() search from a shared cursor that a new request
 * leaves where it was, so ResetCursor() comes before a search from the start.
 */
#include "platform/net/HttpClient.h"

#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/String.h"
#include "platform/net/HttpResponseReader.h"
#include "platform/net/OnlineSettings.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

namespace
{
using Clock = std::chrono::steady_clock;

// The time limits of one request. Everything (connect, header, body) must end by one deadline;
// a streamed body instead must bring a minimum number of bytes in each stretch of the i/o
// time-out, so only a line that nearly stands still ends it.
class Limits
{
  public:
    // The deadline is fixed at construction, so connecting already spends the request's time. A
    // setting of zero or less becomes 1 ms, not an endless wait.
    explicit Limits(bool streamed)
        : m_streamed(streamed), m_deadline(Clock::now() + std::chrono::milliseconds(
                                                               std::max(1, OnlineSettings().requestTimeoutMs)))
    {
    }

    // The body has begun: a streamed one now runs by rate.
    void BodyStarted()
    {
        // A second call must not start another stretch, as that would forget the bytes counted so
        // far. A request that is not streamed keeps its deadline.
        if (m_streamed && !m_byRate)
        {
            m_byRate = true;
            // The count starts at zero here, so body bytes that came in the same piece as the
            // header do not help the first stretch.
            startStretch();
        }
    }
    // Counts what the socket brought, so under TLS these are the encrypted bytes, handshake and
    // record overhead included.
    void Received(size_t n) { m_stretchBytes += n; }
    // How long the next wait may last; 0 when the time is up (TimedOut() then says so).
    int WaitMs()
    {
        auto now = Clock::now();
        if (m_byRate)
        {
            // A stretch that has ended is judged before a new wait is given out; if it brought
            // enough, m_stretchEnd has moved on and the wait below runs to the new end.
            if (now >= m_stretchEnd && !nextStretch())
                return 0;
            // At least 1 ms: a rest below that is cut to 0, which callers read as time up and
            // which a socket time-out option takes as no limit at all.
            return std::max(1, int(msBetween(now, m_stretchEnd)));
        }
        if (now >= m_deadline)
        {
            m_timedOut = true;
            return 0;
        }
        const int io = std::max(1, OnlineSettings().ioTimeoutMs);
        const long long left = std::max(1LL, msBetween(now, m_deadline));
        // Remembers which limit set this wait. With 12000 ms left and an i/o time-out of 30000 the
        // wait is 12000 and its end is the request's end; with 45000 left it is 30000 and running
        // out means just a silent peer.
        m_waitToDeadline = left <= io;
        return int(std::min<long long>(io, left));
    }
    // The last wait ran out. One that the request's limit cut short has spent the request's
    // time, even when the clock reads a moment short of the limit (the wait is in whole ms).
    void WaitRanOut()
    {
        if (!m_byRate && m_waitToDeadline)
            m_timedOut = true;
    }
    // A wait ran out: true when a limit of the request, not just a silent peer, ended it.
    bool Lapsed()
    {
        // By rate, a stretch that brought enough is replaced by a new one and the answer is false,
        // which tells Wire to wait again.
        if (m_byRate)
            return Clock::now() >= m_stretchEnd && !nextStretch();
        if (Clock::now() >= m_deadline)
            m_timedOut = true;
        return m_timedOut;
    }
    bool TimedOut() const { return m_timedOut; }
    bool ByRate() const { return m_byRate; }

  private:
    static long long msBetween(Clock::time_point from, Clock::time_point to)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
    }
    void startStretch()
    {
        m_stretchBytes = 0;
        m_stretchEnd = Clock::now() + std::chrono::milliseconds(std::max(1, OnlineSettings().ioTimeoutMs));
    }
    // The stretch is over: a new one when it brought enough.
    bool nextStretch()
    {
        // With 100 bytes a second and a time-out of 30000 ms a stretch needs 3000 bytes. The
        // product is formed in long long because it can exceed an int. A minimum rate of 0 still
        // asks for one byte per stretch, through the max below.
        long long needed =
            (long long)std::max(0, OnlineSettings().minTransferBytesPerSecond) * std::max(1, OnlineSettings().ioTimeoutMs) / 1000;
        if ((long long)m_stretchBytes < std::max(1LL, needed))
        {
            m_timedOut = true;
            return false;
        }
        startStretch();
        return true;
    }

    bool m_streamed;
    bool m_byRate = false;
    bool m_timedOut = false;
    // Set by WaitMs() for the wait it has just given out and read by WaitRanOut(), so the two must
    // be called in that order around one system call.
    bool m_waitToDeadline = false;
    Clock::time_point m_deadline;
    Clock::time_point m_stretchEnd;
    size_t m_stretchBytes = 0;
};

void setWait(int fd, int optionName, int ms)
{
    // The microseconds must stay below a million, hence the split: 2500 ms becomes 2 s and 500000
    // µs.
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, optionName, &tv, sizeof tv);
}

// Every wait of the connection, plain or under TLS, is bounded by the request's limits.
struct Wire
{
    // Both are borrowed: the descriptor belongs to the TCPSocket and the limits to exchange(), and
    // they must outlive the Wire.
    int fd;
    Limits* limits;

    ssize_t Send(const char* data, size_t length) { return transfer(SO_SNDTIMEO, [&] { return send(fd, data, length, MSG_NOSIGNAL); }); }
    ssize_t Receive(char* data, size_t length)
    {
        ssize_t n = transfer(SO_RCVTIMEO, [&] { return recv(fd, data, length, 0); });
        if (n > 0)
            limits->Received(size_t(n));
        return n;
    }

  private:
    // Runs one send or receive and repeats it after a signal or after a stretch that brought
    // enough. The result is that of the system call, or -1 without a call when the time is already
    // up.
    template <class Call> ssize_t transfer(int waitOption, Call call)
    {
        while (true)
        {
            // Asked anew in each round, so a call repeated after a signal gets the time that is
            // left and not the full wait again.
            int wait = limits->WaitMs();
            if (wait <= 0)
                return -1;
            setWait(fd, waitOption, wait);
            ssize_t n = call();
            if (n < 0 && errno == EINTR)
                continue;
            // A stretch of a streamed body that brought enough goes on; otherwise a silent peer
            // or a spent limit ends the request.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                // Must come before Lapsed(), which returns the flag this may set. A silent peer
                // under a deadline not yet reached gives -1 with TimedOut() still false, and
                // exchange() then reports another result than HTTP_TIMEOUT.
                limits->WaitRanOut();
                if (!limits->Lapsed() && limits->ByRate())
                    continue;
            }
            return n;
        }
    }
};

// OpenSSL's own socket BIO writes with write(), which raises SIGPIPE on a closed peer; this one
// goes through send() with MSG_NOSIGNAL and keeps the request's time limits.
int bioWrite(BIO* bio, const char* data, int length)
{
    return int(static_cast<Wire*>(BIO_get_data(bio))->Send(data, size_t(length)));
}

int bioRead(BIO* bio, char* data, int length)
{
    return int(static_cast<Wire*>(BIO_get_data(bio))->Receive(data, size_t(length)));
}

// OpenSSL flushes its BIO during the handshake and takes 0 as a failure, so the flush must be
// answered with 1 although nothing is buffered here. Other commands get 0, for not supported.
long bioCtrl(BIO*, int cmd, long, void*)
{
    return cmd == BIO_CTRL_FLUSH ? 1 : 0;
}

BIO_METHOD* socketBioMethod()
{
    // Built once, on the first TLS connection, and kept until the program ends, because
    // BIO_get_new_index() uses up a new type number with each call.
    static BIO_METHOD* method = [] {
        BIO_METHOD* m = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "korvane socket");
        BIO_meth_set_write(m, bioWrite);
        BIO_meth_set_read(m, bioRead);
        BIO_meth_set_ctrl(m, bioCtrl);
        return m;
    }();
    return method;
}

std::string sslErrorText()
{
    // errno is saved first, since the calls below may change it. An empty OpenSSL queue means that
    // the failure came from the socket, and then errno is the better source; the queue is emptied
    // so that old entries do not colour a later SSL_get_error().
    int err = errno;
    unsigned long e = ERR_get_error();
    ERR_clear_error();
    if (!e)
        return err ? strerror(err) : "connection closed";
    char text[256];
    ERR_error_string_n(e, text, sizeof text);
    return text;
}

// One connection, plain or TLS over the plain socket.
class Channel
{
  public:
    // The BIO made in StartTls() keeps a pointer to m_wire, so a Channel must stay at its address
    // from then on. It does not close the socket; exchange() does.
    Channel(TCPSocket& socket, Limits& limits) : m_wire{socket.GetHandle(), &limits} {}
    ~Channel()
    {
        // SSL_free() also releases the BIO, which SSL_set_bio() handed over to it.
        if (m_ssl)
            SSL_free(m_ssl);
        if (m_ctx)
            SSL_CTX_free(m_ctx);
    }

    bool StartTls(const std::string& host)
    {
        m_ctx = SSL_CTX_new(TLS_client_method());
        if (!m_ctx)
            return false;
        SSL_CTX_set_min_proto_version(m_ctx, TLS1_2_VERSION);
        // With this mode the handshake itself fails when the certificate chain does not verify, so
        // no request byte goes out before the check.
        SSL_CTX_set_verify(m_ctx, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_set_default_verify_paths(m_ctx);
        const std::string& ca = OnlineSettings().tlsCaFile;
        // The configured file adds to the system's authorities. If it cannot be loaded, that is
        // printed and the handshake goes on with the system's alone.
        if (!ca.empty() && SSL_CTX_load_verify_locations(m_ctx, ca.c_str(), nullptr) != 1)
            std::cerr << "Cannot load certificates from " << ca << std::endl;
        m_ssl = SSL_new(m_ctx);
        if (!m_ssl)
            return false;
        in_addr ip{};
        // An IPv4 address is compared with the address entries of the certificate and sent without
        // a server name, which TLS allows for DNS names only.
        if (inet_pton(AF_INET, host.c_str(), &ip) == 1)
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), host.c_str());
        else
        {
            // The first call tells the server which certificate to present, the second ties the
            // check to this name; without the second a valid certificate for some other host would
            // pass.
            SSL_set_tlsext_host_name(m_ssl, host.c_str());
            SSL_set1_host(m_ssl, host.c_str());
        }
        BIO* bio = BIO_new(socketBioMethod());
        BIO_set_data(bio, &m_wire);
        // OpenSSL refuses to read or write through a BIO that is not marked as initialised.
        BIO_set_init(bio, 1);
        SSL_set_bio(m_ssl, bio, bio);
        // Cleared so that sslErrorText() does not report an errno left over from earlier work.
        errno = 0;
        if (SSL_connect(m_ssl) != 1)
        {
            std::cerr << "TLS handshake with " << host << " failed: " << sslErrorText() << std::endl;
            return false;
        }
        return true;
    }

    bool SendAll(const std::string& bytes)
    {
        size_t sent = 0;
        if (!m_ssl)
        {
            while (sent < bytes.size())
            {
                ssize_t n = m_wire.Send(bytes.data() + sent, bytes.size() - sent);
                if (n <= 0)
                    return false;
                sent += size_t(n);
            }
            return true;
        }
        while (sent < bytes.size())
        {
            size_t written = 0;
            if (SSL_write_ex(m_ssl, bytes.data() + sent, bytes.size() - sent, &written) != 1)
                return false;
            sent += written;
        }
        return true;
    }

    // Bytes read, 0 at a clean end, -1 on an error or a time-out.
    int Receive(char* buffer, size_t size)
    {
        if (!m_ssl)
            return int(m_wire.Receive(buffer, size));
        size_t got = 0;
        if (SSL_read_ex(m_ssl, buffer, size, &got) == 1)
            return int(got);
        // The peer's TLS close message counts as the clean end, anything else as an error. The
        // queue is cleared after this call and not before, because SSL_get_error() looks into it.
        int err = SSL_get_error(m_ssl, 0);
        ERR_clear_error();
        return err == SSL_ERROR_ZERO_RETURN ? 0 : -1;
    }

  private:
    Wire m_wire;
    SSL_CTX* m_ctx = nullptr;
    SSL* m_ssl = nullptr;
};

std::string randomHex8()
{
    std::random_device rd;
    char text[9];
    // Zero padding keeps the length at eight digits, 0x1A2B giving "00001A2B"; the ninth byte is
    // for the terminating zero.
    snprintf(text, sizeof text, "%08X", unsigned(rd()));
    return text;
}

// The attribute makes the compiler check the arguments against the format. It stands on a separate
// declaration because GCC does not take it in this place on a definition.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out;
    kvafx::FormatV(out, fmt, args);
    va_end(args);
    return out;
}
} // namespace

CHttpClient::CHttpClient() = default;
CHttpClient::~CHttpClient() = default;

// The default sink gathers the body in memory. An override gets the pieces as they arrive, cut at
// any byte and before the code-page conversion, and response stays empty unless it fills it.
void CHttpClient::OnData(const char* data, size_t length)
{
    response.append(data, length);
}

void CHttpClient::AddFormField(const CString& name, const CString& value)
{
    // One field is enough to turn the request into a multipart upload, which leaves body and
    // rawBodyBytes out. Fields stay after a request and go out again with the next one.
    formFields.emplace_back(name, value);
}

std::string CHttpClient::target() const
{
    // Behind a tunnel the server itself reads the request line, so https gets the bare path even
    // with a proxy.
    if (proxyHost.IsEmpty() || secure)
        return path.str();
    // A proxy needs the absolute target; a port other than the default must be in it.
    std::string authority = port == 80 ? host.str() : host.str() + ":" + std::to_string(port);
    return "http://" + authority + path.str();
}

std::string CHttpClient::hostValue() const
{
    // The port is left out when it is the scheme's default: 443 is dropped under TLS but written
    // for plain HTTP.
    if (port == (secure ? 443 : 80))
        return host.str();
    return format("%s:%d", host.GetString(), port);
}

std::string CHttpClient::BuildRequest()
{
    // The line carries its own line break, so a missing referer leaves nothing behind; an empty
    // line here would end the header early.
    std::string refererLine = referer.IsEmpty() ? "" : format("Referer: %s\r\n", referer.GetString());
    if (formFields.empty())
    {
        // The body is text: it ends at the first zero byte.
        std::string text = rawBody ? rawBodyBytes : Utf8ToCp1252(std::string(body.GetString()));
        std::string contentLines =
            text.empty()
                ? ""
                : format("Content-Length: %lu\r\nContent-Type: text/plain\r\n", (unsigned long)text.size());
        std::string head =
            format("%s %s HTTP/1.1\r\nAccept: %s\r\n%sAccept-Language: de\r\nUser-Agent: %s\r\nHost: "
                   "%s\r\nConnection: Close\r\n%s\r\n",
                   method.GetString(), target().c_str(), accept.GetString(), refererLine.c_str(),
                   userAgent.GetString(), hostValue().c_str(), contentLines.c_str());
        // The text is joined on after the conversion because it is already in its final bytes.
        // Content-Length was counted on those: an "ü" is two bytes in UTF-8 and one in code page
        // 1252.
        return Utf8ToCp1252(head) + text;
    }

    const std::string boundary = "------------------" + randomHex8();
    std::string content;
    for (const auto& [name, value] : formFields)
    {
        content += boundary + "\r\n";
        content += "Content-Disposition: form-data; name=\"" + Utf8ToCp1252(name.str()) + "\"\r\n\r\n";
        content += Utf8ToCp1252(value.str()) + "\r\n";
    }
    // str() copies the whole stream whatever its read position, so a repeated request sends the
    // picture again.
    std::string picture = uploadData.str();
    if (!picture.empty())
    {
        content += boundary + "\r\n";
        content += "Content-Disposition: file; filename=\"bild.jpg\"\r\n";
        content += "Content-Type: image/jpg\r\n";
        content += "Content-Transfer-Encoding: binary\r\n";
        content += picture;
        content += "\r\n";
    }
    content += boundary + "\r\n\r\n";
    std::string head = format(
        "%s %s HTTP/1.1\r\nAccept: %s\r\n%sAccept-Language: de\r\nUser-Agent: %s\r\nHost: %s\r\nConnection: "
        "Close\r\nContent-Length: %d\r\nContent-Type: multipart/form-data; boundary=%s\r\n\r\n",
        method.GetString(), target().c_str(), accept.GetString(), refererLine.c_str(), userAgent.GetString(),
        hostValue().c_str(), int(content.size()), boundary.c_str());
    // The content stays out of this conversion, which would change the picture's bytes and make
    // Content-Length wrong.
    return Utf8ToCp1252(head) + content;
}

// Runs one request from connecting to closing. The body of a 2xx answer goes to out, or to
// OnData() when out is null; the caller stores the result.
int CHttpClient::exchange(std::ostream* out)
{
    // Cleared first, so a request that fails early does not show the header and status of the one
    // before.
    responseHeaders.clear();
    status = 0;
    SocketBase::StartUp();
    const bool viaProxy = !proxyHost.IsEmpty();
    const CString& connectHost = viaProxy ? proxyHost : host;
    const int connectPort = viaProxy ? proxyPort : port;
    Limits limits(out || streamed);
    int connectWait = limits.WaitMs();
    // The range is checked before the cast, which would turn port 65616 into 80.
    if (connectPort <= 0 || connectPort > 65535 || !socket.Connect(connectHost, uint16_t(connectPort), connectWait))
        return limits.Lapsed() ? HTTP_TIMEOUT : HTTP_NO_CONNECTION;

    Channel channel(socket, limits);
    char buffer[4096];
    if (secure)
    {
        if (viaProxy)
        {
            std::string authority = host.str() + ":" + std::to_string(port);
            std::string connect = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n";
            // No sink and a cap of 0, because just the header matters here: an unchunked 200
            // answer that announces a body fails in the reader and ends as a refused tunnel.
            CHttpResponseReader tunnel(nullptr, 0);
            bool ok = channel.SendAll(connect);
            while (ok && !tunnel.HasHeader())
            {
                // One byte at a time: what follows the proxy's answer belongs to TLS.
                int n = channel.Receive(buffer, 1);
                ok = n > 0 && tunnel.Feed(buffer, size_t(n));
            }
            if (!ok && limits.TimedOut())
            {
                socket.Close();
                return HTTP_TIMEOUT;
            }
            if (!ok || tunnel.Status() != 200)
            {
                std::cerr << "Proxy " << proxyHost.str() << " refused the tunnel to " << authority
                          << std::endl;
                socket.Close();
                return HTTP_NO_CONNECTION;
            }
        }
        // The name checked is that of the target host, also through a proxy, so the proxy cannot
        // answer in its place.
        if (!channel.StartTls(host.str()))
        {
            socket.Close();
            return limits.TimedOut() ? HTTP_TIMEOUT : HTTP_NO_CONNECTION;
        }
    }

    if (!channel.SendAll(BuildRequest()))
    {
        socket.Close();
        return limits.TimedOut() ? HTTP_TIMEOUT : HTTP_SEND_FAILED;
    }

    // Only the body of a success is handed on: an error page or a redirect is no answer.
    const CHttpResponseReader* parsed = nullptr;
    // The sink needs the reader's status, but the reader does not exist yet when the sink is made;
    // the pointer closes that gap and must be set before the first Feed(). The member status would
    // not do: it is still 0 while the body bytes that came with the header are delivered.
    CHttpResponseReader reader(
        [&](const char* data, size_t length) {
            if (!IsSuccessStatus(parsed->Status()))
                return;
            if (out)
                out->write(data, std::streamsize(length));
            else
                OnData(data, length);
        },
        out || streamed ? kMaxStreamBytes : kMaxResponseBytes);
    parsed = &reader;
    bool ok = true;
    while (ok && !reader.IsComplete())
    {
        int n = channel.Receive(buffer, sizeof buffer);
        // A close is the regular end of a body without a length, so the end is not judged here but
        // by TimedOut() and Finish() below.
        if (n <= 0)
            break;
        ok = reader.Feed(buffer, size_t(n));
        if (reader.HasHeader() && status == 0)
        {
            status = reader.Status();
            // Called once, when the header is complete; until then a streamed request too runs
            // against the deadline.
            limits.BodyStarted();
        }
    }
    socket.Close();
    responseHeaders = reader.Headers();
    // Time comes first, because a response cut off by the limit would otherwise pass for a broken
    // one. The status is looked at last, so HTTP_NOT_OK means that the whole answer was read.
    if (limits.TimedOut())
        return HTTP_TIMEOUT;
    if (!ok || !reader.Finish())
        return HTTP_BAD_RESPONSE;
    if (!IsSuccessStatus(status))
        return HTTP_NOT_OK;
    return HTTP_DONE;
}

CString CHttpClient::ErrorText(int result) const
{
    CString text;
    switch (result)
    {
    case HTTP_DONE:
        break;
    case HTTP_NO_CONNECTION:
        text = "Keine Verbindung zum Server " + host + ".";
        break;
    case HTTP_SEND_FAILED:
        text = "Die Anfrage an den Server " + host + " konnte nicht gesendet werden.";
        break;
    case HTTP_TIMEOUT:
        text = "Der Server " + host + " hat nicht rechtzeitig geantwortet; die Anfrage wurde abgebrochen.";
        break;
    case HTTP_NOT_OK:
        // The status is that of the latest request, so this text must be fetched before the next
        // one.
        text.Format("Der Server %s hat die Anfrage abgelehnt (Status %d).", host.GetString(), status);
        break;
    default:
        text = "Die Antwort des Servers " + host + " ist unvollständig oder fehlerhaft.";
        break;
    }
    return text;
}

int CHttpClient::Request()
{
    response.clear();
    int result = lastResult = exchange(nullptr);
    // A part that came before the time ran out is dropped. After HTTP_BAD_RESPONSE the part
    // received so far stays in response.
    if (result == HTTP_TIMEOUT)
        response.clear();
    if (result == HTTP_NO_CONNECTION || result == HTTP_SEND_FAILED || result == HTTP_TIMEOUT)
        return result;
    // The program is UTF-8 inside; peers that do not say UTF-8 speak code page 1252.
    if (!rawBody && !HasCharset("UTF-8"))
        response = Cp1252ToUtf8(response);
    return result;
}

int CHttpClient::RequestUrl(const CString& url)
{
    SplitUrl(url, host, path, port, &secure);
    return Request();
}

int CHttpClient::RequestToFile(const CString& url, const CString& fileName)
{
    if (fileName.IsEmpty())
        return HTTP_FILE_ERROR;
    // The file is emptied before the connection is tried, so after a failed request it may hold
    // nothing or just a part; the result tells whether it is whole.
    std::ofstream file(fileName.GetString(), std::ios::binary | std::ios::trunc);
    if (!file)
        return HTTP_FILE_ERROR;
    SplitUrl(url, host, path, port, &secure);
    return RequestToStream(file);
}

int CHttpClient::RequestToStream(std::ostream& out)
{
    response.clear();
    int result = lastResult = exchange(&out);
    out.flush();
    return result;
}

unsigned long CHttpClient::GetContentLength() const
{
    static const char kKey[] = "Content-Length: ";
    size_t at = responseHeaders.find(kKey);
    if (at == std::string::npos)
        return 0;
    size_t end = responseHeaders.find('\n', at);
    // sizeof counts the terminating zero of the key, hence the 1 taken off. The "\r" left at the
    // end of the digits does no harm, as strtoul() stops there.
    std::string digits = responseHeaders.substr(
        at + sizeof kKey - 1, end == std::string::npos ? std::string::npos : end - at - (sizeof kKey - 1));
    return strtoul(digits.c_str(), nullptr, 10);
}

namespace
{
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text)
{
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}
} // namespace

bool CHttpClient::HasCharset(const char* name) const
{
    // Only the Content-Type header says how the body is written: a body could claim anything
    // of itself. Header names, parameter names and charset names are all case-blind.
    const std::string wanted = lowerAscii(name ? name : "");
    std::istringstream lines(responseHeaders);
    std::string line;
    while (std::getline(lines, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos || lowerAscii(trimmed(line.substr(0, colon))) != "content-type")
            continue;
        // For the value text/html; Charset="utf-8" the first part has no "=" and is skipped; the
        // second gives the name charset and, without its quotes, utf-8, which matches "UTF-8".
        std::istringstream params(line.substr(colon + 1));
        std::string param;
        while (std::getline(params, param, ';'))
        {
            const size_t eq = param.find('=');
            if (eq == std::string::npos || lowerAscii(trimmed(param.substr(0, eq))) != "charset")
                continue;
            std::string value = trimmed(param.substr(eq + 1));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            if (lowerAscii(value) == wanted)
                return true;
        }
    }
    return false;
}

// The text "srv:8080/a?b" has no scheme, so it starts with port 80; the part before the slash then
// yields host "srv" and port 8080, and the path is "/a?b", query included.
void CHttpClient::SplitUrl(const CString& url, CString& host, CString& path, int& port, bool* secure)
{
    std::string text = url.str();
    std::string scheme = "http";
    std::string rest = text;
    size_t sep = text.find("://");
    if (sep != std::string::npos)
    {
        scheme = CString(text.substr(0, sep)).MakeLower().str();
        rest = text.substr(sep + 3);
    }
    if (scheme == "http")
        port = 80;
    else if (scheme == "https")
        port = 443;
    if (secure)
        *secure = scheme == "https";
    size_t slash = rest.find('/');
    std::string authority = slash == std::string::npos ? rest : rest.substr(0, slash);
    path = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    size_t colon = authority.rfind(':');
    // At least one and at most five digits, so stoi() cannot overflow. A number such as 70000
    // passes here but not the range check, and stays part of the host.
    if (colon != std::string::npos && colon + 1 < authority.size() && authority.size() - colon <= 6 &&
        authority.find_first_not_of("0123456789", colon + 1) == std::string::npos)
    {
        int explicitPort = std::stoi(authority.substr(colon + 1));
        if (explicitPort > 0 && explicitPort <= 65535)
        {
            port = explicitPort;
            authority.resize(colon);
        }
    }
    host = authority;
}

std::string CHttpClient::GetAfter(const std::string& marker) const
{
    if (cursor == std::string::npos || cursor > response.size())
        return {};
    size_t at = response.find(marker, cursor);
    if (at == std::string::npos)
        return {};
    return response.substr(at + marker.size());
}

// On "a[x]b[y]" with "[" and "]" the calls give "x" (cursor 4), "y" (cursor 8) and then nothing. A
// missing start sets the cursor to npos, and later searches stay empty until ResetCursor(); a
// missing end leaves it just behind the start.
std::string CHttpClient::GetBetween(const std::string& start, const std::string& end)
{
    if (cursor == std::string::npos || cursor > response.size())
        return {};
    cursor = response.find(start, cursor);
    if (cursor == std::string::npos)
        return {};
    cursor += start.size();
    size_t stop = response.find(end, cursor);
    if (stop == std::string::npos)
        return {};
    std::string between = response.substr(cursor, stop - cursor);
    cursor = stop + end.size();
    return between;
}

std::string CHttpClient::GetBetweenIn(const std::string& text, const std::string& start,
                                      const std::string& end)
{
    size_t at = text.find(start);
    if (at == std::string::npos)
        return {};
    at += start.size();
    size_t stop = text.find(end, at);
    if (stop == std::string::npos)
        return {};
    return text.substr(at, stop - at);
}

void CHttpClient::UrlDecode(char* buffer, size_t length)
{
    if (!buffer || length == 0)
        return;
    auto hex = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return 0;
    };
    std::string out;
    for (size_t i = 0; i < length; ++i)
    {
        char c = buffer[i];
        // Both digits must lie inside the buffer: "%41" with length 3 gives 4 * 16 + 1 = 65, an
        // "A", while the "%4" at the end of "a%4" is copied as it is.
        if (c == '%' && i + 2 < length)
        {
            char value = char(hex(buffer[i + 1]) * 16 + hex(buffer[i + 2]));
            // A decoded zero byte is dropped, since it would end the resulting C string early.
            if (value)
                out += value;
            i += 2;
        }
        else if (c == '+')
            out += ' ';
        else
            out += c; // also a "%" too near the end to carry two digits
    }
    // The result fits, as no step writes more bytes than it reads. With nothing to decode the zero
    // lands at buffer[length], which is why the caller must provide one byte more.
    memcpy(buffer, out.data(), out.size());
    buffer[out.size()] = '\0';
}

bool CHttpClient::SaveResponse(const CString& fileName) const
{
    if (fileName.IsEmpty())
        return false;
    std::ofstream file(fileName.GetString(), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    // Saves the text as Request() left it, converted to UTF-8 unless rawBody is set or the peer
    // said UTF-8. RequestToFile() writes the bytes as they arrive.
    file.write(response.data(), std::streamsize(response.size()));
    return bool(file);
}

bool CHttpClient::IsServiceServerReachable()
{
    return socket.ProbeServiceServer();
}
