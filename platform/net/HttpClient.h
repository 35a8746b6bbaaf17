#pragma once
// The program's own HTTP/1.1 client: one request per connection, a plain request with a text
// body or a multipart upload of form fields and one picture. The bytes of the requests are
// what the service server expects; text crosses the wire in code page 1252. https goes
// through TLS with the certificate checked, also through a proxy. Every request ends within
// its time limit, and only a whole 2xx answer counts as done.

#include "platform/afxbase/String.h"
#include "platform/net/Socket.h"

#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Results of a request.
enum : int
{
    HTTP_DONE = 0,
    HTTP_NO_CONNECTION = 4,
    HTTP_SEND_FAILED = 7,
    HTTP_FILE_ERROR = 9,
    // The response was cut short, broke the protocol or went beyond the size caps.
    HTTP_BAD_RESPONSE = 10,
    // A whole response with a status other than 2xx; its body is not handed on.
    HTTP_NOT_OK = 11,
    // The request's time limit (or a streamed body's minimum rate) ran out.
    HTTP_TIMEOUT = 12,
};

inline bool IsSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

class CHttpClient
{
  public:
    // Caps of what a response may bring: in memory, and streamed to a file.
    static constexpr uint64_t kMaxResponseBytes = 64ull << 20;
    static constexpr uint64_t kMaxStreamBytes = 4ull << 30;

    CHttpClient();
    virtual ~CHttpClient();

    virtual void OnData(const char* data, size_t length);

    void AddFormField(const CString& name, const CString& value);
    int Request();
    int RequestUrl(const CString& url);
    int RequestToFile(const CString& url, const CString& fileName);
    int RequestToStream(std::ostream& out);

    std::string GetResponse() const { return response; }
    // The German sentence for a request's result, empty for HTTP_DONE.
    CString ErrorText(int result) const;
    std::string GetResponseHeaders() const { return responseHeaders; }
    unsigned long GetContentLength() const;
    bool HasCharset(const char* name) const;

    // Scheme "https" sets *secure; an explicit ":port" after the host is taken as the port.
    static void SplitUrl(const CString& url, CString& host, CString& path, int& port, bool* secure = nullptr);

    void ResetCursor() { cursor = 0; }
    std::string GetAfter(const std::string& marker) const;
    std::string GetBetween(const std::string& start, const std::string& end);
    static std::string GetBetweenIn(const std::string& text, const std::string& start,
                                    const std::string& end);
    // Decodes in place; the buffer holds length bytes and room for a terminating zero.
    static void UrlDecode(char* buffer, size_t length);
    bool SaveResponse(const CString& fileName) const;
    bool IsServiceServerReachable();

    // The request as it goes on the wire (also what tests compare byte for byte).
    std::string BuildRequest();

    CString method = "GET";
    CString body;
    CString userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0; .NET CLR 1.1.4322)";
    CString accept = "*/*";
    CString referer;
    CString host;
    CString path;
    int port = 80;
    CString proxyHost;
    int proxyPort = 80;
    TCPSocket socket;
    size_t cursor = 0;
    std::string responseHeaders;
    std::vector<std::pair<CString, CString>> formFields;
    std::stringstream uploadData;
    std::string response;
    // Talk TLS to host (set by RequestUrl for https).
    bool secure = false;
    // The body goes as these bytes and the answer comes back as its bytes: no code-page
    // conversion either way (for callers that own the bytes on the wire).
    bool rawBody = false;
    std::string rawBodyBytes;
    // A download of any length: the body runs by minimum rate, not by the request's deadline.
    bool streamed = false;
    // Status code of the last response (0 when none came) and result of the last request.
    int status = 0;
    int lastResult = HTTP_DONE;

  private:
    int exchange(std::ostream* out);
    std::string target() const;
    std::string hostValue() const;
};
