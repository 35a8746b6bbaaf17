#include "platform/net/ServiceServerRequest.h"

#include "platform/net/OnlineSettings.h"

namespace
{
void startBody(std::stringstream& body, int command)
{
    body.str("");
    body.clear();
    body << 0 << ' ' << command << ' ';
}

// Sends the body and puts the answer back into it for reading with ">>".
std::string sendBody(CHttpClient& http, std::stringstream& body, const char* scriptPath, int& result)
{
    http.body = body.str();
    http.method = "POST";
    http.accept = "text/plain";
    http.port = OnlineSettings().servicePort;
    http.path = scriptPath;
    http.secure = false;
    result = http.Request();
    // Only a whole answer is read back: a cut-off or refused one would be taken for data.
    if (result != HTTP_DONE)
        http.response.clear();
    body.str(http.response);
    body.clear();
    body.seekg(0);
    return http.response;
}
} // namespace

CString& UpdateHost()
{
    static CString host;
    return host;
}

CServiceServerRequest::CServiceServerRequest() = default;

CServiceServerRequest::CServiceServerRequest(int command)
{
    Reset(command);
}

void CServiceServerRequest::OnData(const char* data, size_t length)
{
    if (!FilterData(data, length))
        response.append(data, length);
}

bool CServiceServerRequest::FilterData(const char*, size_t)
{
    return false;
}

void CServiceServerRequest::Reset(int command)
{
    host = OnlineSettings().serviceHost;
    // An address given with its scheme serves the plain requests by its host name.
    if (host.str().find("://") != std::string::npos)
    {
        CString path;
        int port = 0;
        SplitUrl(OnlineSettings().serviceHost.c_str(), host, path, port);
    }
    startBody(requestBody, command);
}

bool ServiceAddressIsHttps()
{
    return OnlineSettings().serviceHost.rfind("https://", 0) == 0;
}

std::string CServiceServerRequest::Send()
{
    int result = 0;
    if (rawBytes)
    {
        refusedPlain = !ServiceAddressIsHttps();
        connected = false;
        if (refusedPlain)
            return std::string();
        CString path;
        int port = 443;
        SplitUrl(OnlineSettings().serviceHost.c_str(), host, path, port, &secure);
        this->port = port;
        rawBody = true;
        rawBodyBytes = requestBody.str();
        this->path = "/cgi-bin/kvweb.cgi";
        method = "POST";
        accept = "text/plain";
        result = Request();
        if (result != HTTP_DONE)
            response.clear();
        connected = result == HTTP_DONE;
        requestBody.str(response);
        requestBody.clear();
        requestBody.seekg(0);
        return response;
    }
    std::string answer = sendBody(*this, requestBody, "/cgi-bin/kvweb.cgi", result);
    connected = result == HTTP_DONE;
    return answer;
}

CUpdateRequest::CUpdateRequest() = default;

CUpdateRequest::CUpdateRequest(int command)
{
    Reset(command);
}

void CUpdateRequest::OnData(const char* data, size_t length)
{
    if (!FilterData(data, length))
        response.append(data, length);
}

bool CUpdateRequest::FilterData(const char*, size_t)
{
    return false;
}

void CUpdateRequest::Reset(int command)
{
    startBody(requestBody, command);
}

std::string CUpdateRequest::Send()
{
    if (UpdateHost().IsEmpty())
        UpdateHost() = OnlineSettings().serviceHost;
    host = UpdateHost();
    int result = 0;
    return sendBody(*this, requestBody, "/cgi-bin/rvcwork.cgi", result);
}
