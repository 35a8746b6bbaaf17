#pragma once
// The program's one client for HTTP, https and FTP, over libcurl. Every transfer keeps the
// time limits of the online settings, checks the server's certificate (the system's
// authorities and the configured extra ones), caps what it takes in, and ends with one of the
// results below. Only a whole 2xx answer counts as done; the body of any other is not handed
// on.

#include "platform/afxbase/String.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Results of a transfer.
enum : int
{
    HTTP_DONE = 0,
    HTTP_NO_CONNECTION = 4,
    HTTP_SEND_FAILED = 7,
    // The response was cut short or broke the protocol.
    HTTP_BAD_RESPONSE = 10,
    // A whole response with a status other than 2xx; its body is not handed on.
    HTTP_NOT_OK = 11,
    // The time limit (or a streamed body's minimum rate) ran out.
    HTTP_TIMEOUT = 12,
    // The body went beyond its cap.
    HTTP_TOO_LARGE = 13,
    HTTP_TOO_MANY_REDIRECTS = 14,
    // The server refused the account (FTP).
    HTTP_LOGIN_DENIED = 15,
    // The user stopped it.
    HTTP_CANCELLED = 16,
};

// The German sentence for a transfer's result, empty for HTTP_DONE.
CString TransferErrorText(int result, const std::string& host, int status);

// Whether a Content-Type value names this charset (case-blind, quoted or not).
bool ContentTypeHasCharset(const std::string& contentType, const char* name);

// The parts of a URL; a text without a scheme is taken as http.
struct UrlParts
{
    std::string scheme; // lower case
    std::string host;
    std::string path;   // "/" at least
    std::string query;  // without "?"
    int port = 0;       // the scheme's default when none is given
};
// False when the text is no URL.
bool SplitUrl(const std::string& text, UrlParts& parts);

class CurlTransfer
{
  public:
    // Caps of a body: in memory, and streamed on.
    static constexpr uint64_t kMaxBodyBytes = 64ull << 20;
    static constexpr uint64_t kMaxStreamBytes = 4ull << 30;

    // Runs the transfer; the result is also kept in `result`.
    int Perform();
    // The German sentence for the result, empty when done.
    CString ErrorText() const;

    std::string url;
    // Schemes allowed for the URL and any redirect.
    std::string protocols = "http,https";
    // A POST of these bytes instead of a GET.
    bool post = false;
    std::string postBytes;
    // Extra request lines, "Name: value"; one names a header of curl's own to replace it.
    std::vector<std::string> headers;
    std::string userAgent;
    // "host:port" of a proxy. Without one the transfer goes direct, or, with useSystemProxy,
    // through the proxy the environment names.
    std::string proxy;
    bool useSystemProxy = false;
    // Redirects followed; with 0 a redirect is an answer of its own, and not a 2xx one.
    long maxRedirects = 0;
    // A transfer of any length: instead of the request's deadline it must keep the minimum
    // rate of the online settings.
    bool streamed = false;
    uint64_t maxBodyBytes = kMaxBodyBytes;
    // Gets the body of a 2xx answer piece by piece.
    std::function<void(const char* data, size_t length)> onBody;
    // Asked several times a second while the transfer runs, also while nothing arrives, so a
    // window can stay responsive; false stops the transfer (HTTP_CANCELLED).
    std::function<bool()> keepGoing;

    // An FTP upload of this open file, with the account below.
    FILE* uploadFile = nullptr;
    int64_t uploadSize = 0;
    std::string user;
    std::string password;

    // What the transfer brought.
    int result = HTTP_DONE;
    int status = 0;
    std::string contentType;
    std::string host;
};
