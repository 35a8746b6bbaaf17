/*
 * Fetches web pages over one shared GET helper and cuts text out of them. KVInet::Load requests
 * url, keeps the answer in m_strRaw, joins its lines and stores them as UTF-8 in page; GetBetween
 * then walks through page with cursor, while GetAfter just looks from there. Connect contacts no
 * server: it checks the URL and sets a flag that Load does not ask for.
 * CInternetPostValues::GetPage takes the same transfer but keeps the line breaks and returns the
 * text directly.
 */
#include "shell/KVInet.h"

#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/net/CurlTransfer.h"
#include "shell/OnlineRes.h"

#include <fstream>
#include <vector>

namespace
{
// One GET; false with the reason in `error` when the transfer failed.
bool httpGet(const std::string& url, const std::string& proxy, const std::string& agent,
             const std::vector<std::string>& headers, std::string& body, CString& error)
{
    CurlTransfer transfer;
    transfer.url = url;
    transfer.proxy = proxy;
    // Without a proxy of its own the system's settings (the proxy variables) apply.
    transfer.useSystemProxy = true;
    transfer.maxRedirects = 5;
    transfer.maxBodyBytes = KVInet::kMaxPageBytes;
    transfer.userAgent = agent;
    transfer.headers = headers;
    // Data arrives in pieces and is appended, so after a failed transfer body can hold part of a
    // page.
    transfer.onBody = [&body](const char* data, size_t length) { body.append(data, length); };
    if (transfer.Perform() == HTTP_DONE)
        return true;
    error = transfer.ErrorText();
    return false;
}

bool validUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size())
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // n is the number of continuation bytes the lead byte calls for: 0xC3 gives 1, 0xE2 gives
        // 2, 0xF0 gives 3. The value 9 marks a byte that cannot start a character, such as 0xFC,
        // the "ü" of code page 1252.
        size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        // Also turned down are 0xC0 and 0xC1, which would start overlong forms, and a sequence cut
        // off by the end of the text.
        if (n == 9 || (n == 1 && c < 0xC2) || i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n + 1;
    }
    return true;
}

// Splits at LF and drops a CR before it. "a\r\n\r\nb\n" gives "a", "" and "b": empty lines inside
// stay, but a final line break adds no further entry.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size())
    {
        size_t lf = text.find('\n', start);
        std::string line = text.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(line);
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }
    return out;
}

void showFailure(const CString& error)
{
    CString text = error;
    if (text.IsEmpty())
        text.LoadString(IDS_EXCEPTION);
    AfxMessageBox(text);
}
} // namespace

std::string PageTextToUtf8(const std::string& bytes)
{
    return validUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
}

bool ParseInternetUrl(const CString& url, int& serviceType, CString& server, CString& object, int& port)
{
    UrlParts parts;
    // On failure the output arguments keep their old values.
    if (!SplitUrl(url.str(), parts))
        return false;
    // Another scheme that SplitUrl accepts still returns true, with INET_SERVICE_UNKNOWN, so
    // callers have to test the type themselves.
    serviceType = parts.scheme == "ftp"     ? INET_SERVICE_FTP
                  : parts.scheme == "http"  ? INET_SERVICE_HTTP
                  : parts.scheme == "https" ? INET_SERVICE_HTTPS
                                            : INET_SERVICE_UNKNOWN;
    server = parts.host;
    object = parts.query.empty() ? parts.path : parts.path + "?" + parts.query;
    port = parts.port;
    return true;
}

KVInet::KVInet(const CString& proxy, const CString& agent) : m_strProxy(proxy), m_strAgent(agent) {}

KVInet::~KVInet()
{
    CloseConnection();
}

bool KVInet::Connect()
{
    int type = 0, port = 0;
    CString server, object;
    if (!ParseInternetUrl(url, type, server, object, port) || server.IsEmpty() ||
        (type != INET_SERVICE_HTTP && type != INET_SERVICE_HTTPS))
    {
        showFailure("");
        return false;
    }
    m_bConnected = true;
    return true;
}

bool KVInet::OpenRequest()
{
    CloseRequest();
    CString error;
    m_strRaw.clear();
    if (!httpGet(url.str(), m_strProxy.str(), m_strAgent.str(), {}, m_strRaw, error))
    {
        // Drops the part of a page that a broken transfer may have left.
        m_strRaw.clear();
        showFailure(error);
        return false;
    }
    m_bRequestOpen = true;
    return true;
}

bool KVInet::Load()
{
    // Cleared before the request, so that a failed load leaves an empty page and not the previous
    // one.
    page.clear();
    cursor = 0;
    if (!OpenRequest())
        return false;
    std::string joined;
    // The line breaks are lost here: "a\r\nb" becomes "ab", so a marker can match across a former
    // line end.
    for (const auto& line : lines(m_strRaw))
        joined += line;
    // Converted after joining, so one decision covers the whole page: a single invalid byte makes
    // all of it count as code page 1252.
    page = PageTextToUtf8(joined);
    CloseRequest();
    return true;
}

void KVInet::CloseRequest()
{
    m_bRequestOpen = false;
    m_strRaw.clear();
}

void KVInet::CloseConnection()
{
    CloseRequest();
    m_bConnected = false;
}

// Returns everything from behind the marker to the end of the page and leaves cursor where it is.
std::string KVInet::GetAfter(const std::string& marker) const
{
    if (cursor == std::string::npos || cursor > page.size())
        return {};
    size_t at = page.find(marker, cursor);
    return at == std::string::npos ? std::string() : page.substr(at + marker.size());
}

std::string KVInet::GetBetween(const std::string& start, const std::string& end)
{
    if (cursor == std::string::npos || cursor > page.size())
        return {};
    // Each hit moves cursor behind the end marker: on "[a][b]" with "[" and "]" the first call
    // gives "a" and cursor 3, the second "b" and cursor 6. A missing start marker sets cursor to
    // npos, and further calls return nothing until ResetCursor or Load.
    cursor = page.find(start, cursor);
    if (cursor == std::string::npos)
        return {};
    cursor += start.size();
    size_t stop = page.find(end, cursor);
    // Without an end marker cursor stays just behind the start marker.
    if (stop == std::string::npos)
        return {};
    std::string between = page.substr(cursor, stop - cursor);
    cursor = stop + end.size();
    return between;
}

int KVInet::CountOccurrences(const std::string& text) const
{
    // An empty text would match at the same place again and again, and the loop would not end.
    if (text.empty())
        return 0;
    int count = 0;
    // Hits do not overlap: "aa" is counted twice in "aaaa".
    for (size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + text.size()))
        ++count;
    return count;
}

bool KVInet::SaveToFile(const CString& fileName) const
{
    if (fileName.IsEmpty())
        return false;
    std::ofstream file(fileName.GetString(), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(page.data(), std::streamsize(page.size()));
    return bool(file);
}

CString CInetUrl::SetUrl(const CString& text)
{
    url = "http://" + text;
    if (!ParseInternetUrl(url, serviceType, server, object, port))
    {
        // ParseInternetUrl leaves its outputs alone on failure, so the parts of an earlier URL
        // would otherwise remain.
        server.Empty();
        object.Empty();
        port = 0;
        serviceType = INET_SERVICE_UNKNOWN;
    }
    return text;
}

std::string CInternetPostValues::GetPage(const CString& url)
{
    int type = 0, port = 0;
    CString server, object;
    if (!ParseInternetUrl(url, type, server, object, port))
        return {};
    std::string raw;
    CString error;
    // The reason for a failure is not shown here; the caller just gets an empty string.
    if (!httpGet(url.str(), "", "korvane", {"Accept: text/*", "User-Agent: korvane", "Content-type: text/*"},
                 raw, error))
        return {};
    std::string text;
    for (const auto& line : lines(raw))
        text += line + "\r\n";
    return PageTextToUtf8(text);
}
