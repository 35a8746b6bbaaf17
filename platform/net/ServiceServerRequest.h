#pragma once
// Requests to the firm's service server: a POST whose body is "0 <command> " followed by the
// caller's fields (a text field ends with the byte 0x03, a line end is one line feed). The
// answer is text that the caller reads back from the returned text or from requestBody.

#include "platform/afxbase/String.h"
#include "platform/net/CurlTransfer.h"

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

// The host of the update service; empty until the update download or a first update request
// sets it to the service server's host.
CString& UpdateHost();

// What both kinds of request share: one POST of a text body to a script of the server. Text
// crosses the wire in code page 1252; an answer whose Content-Type does not say UTF-8 is
// taken as code page 1252.
class CServiceCall
{
  public:
    virtual ~CServiceCall() = default;

    // Gets each piece of a 2xx answer's body; what it does not take is kept in response.
    virtual bool FilterData(const char* data, size_t length);
    // Asked several times a second during the request, also while nothing arrives; false
    // stops it (HTTP_CANCELLED).
    virtual bool KeepGoing();

    // Posts body to path on host and port (https when secure, through the proxy when one is
    // set); the result is also kept in lastResult.
    int Request();
    // The German sentence for a request's result, empty for HTTP_DONE.
    CString ErrorText(int result) const;

    CString host;
    CString path;
    int port = 80;
    bool secure = false;
    CString proxyHost;
    int proxyPort = 80;
    CString body;
    // The body goes as these bytes and the answer comes back as its bytes: no code-page
    // conversion either way (for callers that own the bytes on the wire).
    bool rawBody = false;
    std::string rawBodyBytes;
    // A download of any length: the body runs by minimum rate, not by the request's deadline.
    bool streamed = false;
    // The most the answer's body may hold when it is known beforehand; more is HTTP_TOO_LARGE.
    std::optional<uint64_t> bodyLimit;
    std::string response;
    // Status code of the last response (0 when none came) and result of the last request.
    int status = 0;
    int lastResult = HTTP_DONE;
};

class CServiceServerRequest : public CServiceCall
{
  public:
    CServiceServerRequest();
    explicit CServiceServerRequest(int command);

    void Reset(int command);
    std::string Send();

    std::stringstream requestBody;
    bool connected = false;
    // The body's bytes are the caller's own and go only over https to the service address
    // (which then names its scheme, "https://host[:port]"); the answer's bytes are kept as
    // they come. A plain service address sends nothing and sets refusedPlain.
    bool rawBytes = false;
    bool refusedPlain = false;
};

// Whether the service server's address names https.
bool ServiceAddressIsHttps();

class CUpdateRequest : public CServiceCall
{
  public:
    CUpdateRequest();
    explicit CUpdateRequest(int command);

    void Reset(int command);
    std::string Send();

    std::stringstream requestBody;
};
