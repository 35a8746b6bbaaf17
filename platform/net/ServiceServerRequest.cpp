#include "platform/net/ServiceServerRequest.h"

#include "platform/afxbase/CodePage.h"
#include "platform/net/OnlineSettings.h"

namespace
{
// The service server's scripts know the program by this.
const char* const kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0; .NET CLR 1.1.4322)";

void startBody(std::stringstream& body, int command)
{
    body.str("");
    body.clear();
    body << 0 << ' ' << command << ' ';
}

// Sends the body and puts the answer back into it for reading with ">>".
std::string sendBody(CServiceCall& call, std::stringstream& body, const char* scriptPath, int& result)
{
    call.body = body.str();
    call.port = OnlineSettings().servicePort;
    call.path = scriptPath;
    call.secure = false;
    result = call.Request();
    // Only a whole answer is read back: a cut-off or refused one would be taken for data.
    if (result != HTTP_DONE)
        call.response.clear();
    body.str(call.response);
    body.clear();
    body.seekg(0);
    return call.response;
}
} // namespace

CString& UpdateHost()
{
    static CString host;
    return host;
}

bool CServiceCall::FilterData(const char*, size_t)
{
    return false;
}

bool CServiceCall::KeepGoing()
{
    return true;
}

int CServiceCall::Request()
{
    response.clear();
    status = 0;
    CurlTransfer transfer;
    transfer.url = std::string(secure ? "https://" : "http://") + host.str() + ":" + std::to_string(port) + path.str();
    // An https request cannot be turned into a plain one, nor the other way round.
    transfer.protocols = secure ? "https" : "http";
    transfer.post = true;
    // The text body ends at its first zero byte.
    transfer.postBytes = rawBody ? rawBodyBytes : Utf8ToCp1252(std::string(body.GetString()));
    transfer.headers = {"Accept: text/plain", "Accept-Language: de", "Content-Type: text/plain",
                        "Connection: close"};
    transfer.userAgent = kUserAgent;
    if (!proxyHost.IsEmpty())
        transfer.proxy = proxyHost.str() + ":" + std::to_string(proxyPort);
    transfer.streamed = streamed;
    transfer.maxBodyBytes = bodyLimit ? *bodyLimit
                            : streamed ? CurlTransfer::kMaxStreamBytes
                                       : CurlTransfer::kMaxBodyBytes;
    transfer.keepGoing = [this] { return KeepGoing(); };
    transfer.onBody = [this](const char* data, size_t length) {
        if (!FilterData(data, length))
            response.append(data, length);
    };
    const int result = lastResult = transfer.Perform();
    status = transfer.status;
    if (result == HTTP_TIMEOUT)
        response.clear();
    if (result == HTTP_NO_CONNECTION || result == HTTP_SEND_FAILED || result == HTTP_TIMEOUT)
        return result;
    // The program is UTF-8 inside; peers that do not say UTF-8 speak code page 1252.
    if (!rawBody && !ContentTypeHasCharset(transfer.contentType, "UTF-8"))
        response = Cp1252ToUtf8(response);
    return result;
}

CString CServiceCall::ErrorText(int result) const
{
    return TransferErrorText(result, host.str(), status);
}

CServiceServerRequest::CServiceServerRequest() = default;

CServiceServerRequest::CServiceServerRequest(int command)
{
    Reset(command);
}

void CServiceServerRequest::Reset(int command)
{
    host = OnlineSettings().serviceHost;
    // An address given with its scheme serves the plain requests by its host name.
    UrlParts parts;
    if (host.str().find("://") != std::string::npos && SplitUrl(OnlineSettings().serviceHost, parts))
        host = parts.host;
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
        UrlParts parts;
        if (!SplitUrl(OnlineSettings().serviceHost, parts))
        {
            lastResult = HTTP_NO_CONNECTION;
            return std::string();
        }
        host = parts.host;
        port = parts.port;
        secure = true;
        rawBody = true;
        rawBodyBytes = requestBody.str();
        path = "/cgi-bin/kvweb.cgi";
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
