#include "shell/KVInet.h"

#include "platform/afxbase/CodePage.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/net/OnlineSettings.h"
#include "shell/OnlineRes.h"

#include <curl/curl.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace
{
struct Sink
{
    std::string* out;
    size_t cap;
};

size_t collect(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->out->size() + n > sink->cap)
        return 0; // ends the transfer
    sink->out->append(data, n);
    return n;
}

struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// One GET; false with a reason in `error` when the transfer failed.
bool httpGet(const std::string& url, const std::string& proxy, const std::string& agent,
             const std::vector<std::string>& headers, std::string& body, std::string& error)
{
    static CurlGlobal global;
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    char errorText[CURL_ERROR_SIZE] = "";
    Sink sink{&body, KVInet::kMaxPageBytes};
    curl_slist* list = nullptr;
    for (const auto& h : headers)
        list = curl_slist_append(list, h.c_str());
    const COnlineSettings& settings = OnlineSettings();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(settings.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(std::max(1, settings.ioTimeoutMs / 1000)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    if (!agent.empty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    // Without a proxy of its own the system's settings (the proxy variables) apply.
    if (!proxy.empty())
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
    if (list)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK)
        error = rc == CURLE_WRITE_ERROR ? "Die Antwort des Servers ist zu groß."
                : errorText[0]          ? errorText
                                        : "";
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK;
}

bool validUtf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size())
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
        if (n == 9 || (n == 1 && c < 0xC2) || i + n >= s.size())
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n + 1;
    }
    return true;
}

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

void showFailure(const std::string& error)
{
    CString text = error.c_str();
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
    CURLU* u = curl_url();
    if (!u)
        return false;
    bool ok = curl_url_set(u, CURLUPART_URL, url, CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK;
    char *scheme = nullptr, *host = nullptr, *path = nullptr, *query = nullptr, *portText = nullptr;
    if (ok)
    {
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        curl_url_get(u, CURLUPART_PATH, &path, 0);
        curl_url_get(u, CURLUPART_QUERY, &query, 0);
        curl_url_get(u, CURLUPART_PORT, &portText, CURLU_DEFAULT_PORT);
        std::string s = scheme ? scheme : "";
        serviceType = s == "ftp"     ? INET_SERVICE_FTP
                      : s == "http"  ? INET_SERVICE_HTTP
                      : s == "https" ? INET_SERVICE_HTTPS
                                     : INET_SERVICE_UNKNOWN;
        server = host ? host : "";
        object = CString(path ? path : "/") + (query ? CString("?") + query : CString());
        port = portText ? atoi(portText) : 0;
    }
    for (char* p : {scheme, host, path, query, portText})
        curl_free(p);
    curl_url_cleanup(u);
    return ok;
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
    std::string error;
    m_strRaw.clear();
    if (!httpGet(url.str(), m_strProxy.str(), m_strAgent.str(), {}, m_strRaw, error))
    {
        m_strRaw.clear();
        showFailure(error);
        return false;
    }
    m_bRequestOpen = true;
    return true;
}

bool KVInet::Load()
{
    page.clear();
    cursor = 0;
    if (!OpenRequest())
        return false;
    std::string joined;
    for (const auto& line : lines(m_strRaw))
        joined += line;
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
    cursor = page.find(start, cursor);
    if (cursor == std::string::npos)
        return {};
    cursor += start.size();
    size_t stop = page.find(end, cursor);
    if (stop == std::string::npos)
        return {};
    std::string between = page.substr(cursor, stop - cursor);
    cursor = stop + end.size();
    return between;
}

int KVInet::CountOccurrences(const std::string& text) const
{
    if (text.empty())
        return 0;
    int count = 0;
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
    std::string raw, error;
    if (!httpGet(url.str(), "", "korvane", {"Accept: text/*", "User-Agent: korvane", "Content-type: text/*"},
                 raw, error))
        return {};
    std::string text;
    for (const auto& line : lines(raw))
        text += line + "\r\n";
    return PageTextToUtf8(text);
}
