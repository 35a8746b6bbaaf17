#pragma once
// Requests to the firm's service server: a POST whose body is "0 <command> " followed by the
// caller's fields (a text field ends with the byte 0x03, a line end is one line feed). The
// answer is text that the caller reads back from the returned text or from requestBody.

#include "platform/net/HttpClient.h"

#include <sstream>
#include <string>

// The host of the update service; empty until the update download or a first update request
// sets it to the service server's host.
CString& UpdateHost();

class CServiceServerRequest : public CHttpClient
{
  public:
    CServiceServerRequest();
    explicit CServiceServerRequest(int command);

    void OnData(const char* data, size_t length) override;
    virtual bool FilterData(const char* data, size_t length);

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

class CUpdateRequest : public CHttpClient
{
  public:
    CUpdateRequest();
    explicit CUpdateRequest(int command);

    void OnData(const char* data, size_t length) override;
    virtual bool FilterData(const char* data, size_t length);

    void Reset(int command);
    std::string Send();

    std::stringstream requestBody;
};
