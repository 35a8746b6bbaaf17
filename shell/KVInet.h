#pragma once
// Small internet helpers over the program's one transfer (platform/net/CurlTransfer): reading
// a web page with GET (KVInet, and CInternetPostValues for a page with fixed request headers),
// and the parts of a URL (CInetUrl). Pages come in as UTF-8; a page that is not UTF-8 is taken
// as code page 1252. A page that cannot be had is told in a box with its reason.

#include "platform/afxbase/String.h"

#include <string>

// Service types of a parsed URL.
enum : int
{
    INET_SERVICE_UNKNOWN = 0,
    INET_SERVICE_FTP = 1,
    INET_SERVICE_HTTP = 3,
    INET_SERVICE_HTTPS = 4,
};

// Splits a URL with a scheme into service type, server, object (path and query) and port
// (the scheme's default when none is given); false when it is not a URL.
bool ParseInternetUrl(const CString& url, int& serviceType, CString& server, CString& object, int& port);

class KVInet
{
  public:
    static constexpr size_t kMaxPageBytes = 16u << 20;

    KVInet(const CString& proxy, const CString& agent);
    ~KVInet();
    KVInet(const KVInet&) = delete;
    KVInet& operator=(const KVInet&) = delete;

    bool Connect();
    bool OpenRequest();
    bool Load();
    void CloseRequest();
    void CloseConnection();

    std::string GetPage() const { return page; }
    void ResetCursor() { cursor = 0; }
    std::string GetAfter(const std::string& marker) const;
    std::string GetBetween(const std::string& start, const std::string& end);
    int CountOccurrences(const std::string& text) const;
    bool SaveToFile(const CString& fileName) const;

    CString url;
    std::string page;
    size_t cursor = 0;

  private:
    CString m_strProxy;
    CString m_strAgent;
    bool m_bConnected = false;
    bool m_bRequestOpen = false;
    std::string m_strRaw; // the answer of the open request
};

class CInetUrl
{
  public:
    // url = "http://" + text, split into its parts; returns text.
    CString SetUrl(const CString& text);

    CString url;
    CString server;
    CString object;
    int port = 0;
    int serviceType = INET_SERVICE_UNKNOWN;
};

class CInternetPostValues
{
  public:
    // The page's lines, each followed by CR LF; empty for a URL that cannot be parsed or read.
    std::string GetPage(const CString& url);
};

// Text in UTF-8 as it is, anything else taken as code page 1252.
std::string PageTextToUtf8(const std::string& bytes);
