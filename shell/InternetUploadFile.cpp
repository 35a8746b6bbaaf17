#include "shell/InternetUploadFile.h"

#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/net/OnlineSettings.h"
#include "shell/KVInet.h"
#include "shell/OnlineRes.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// Percent-escapes everything of a path but the unreserved characters and "/".
std::string escapePath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path)
    {
        if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
            out += char(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool isConnectionFailure(CURLcode rc)
{
    switch (rc)
    {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return true;
    default:
        return false;
    }
}
} // namespace

CInternetUploadFile::CInternetUploadFile()
    : host(OnlineSettings().ftpHost.c_str()), user(OnlineSettings().ftpUser.c_str()),
      password(OnlineSettings().ftpPassword.c_str())
{
}

CInternetUploadFile::~CInternetUploadFile()
{
    if (m_pFile)
        fclose(m_pFile);
}

bool CInternetUploadFile::Open(const CString& localPath)
{
    if (m_pFile)
        fclose(m_pFile);
    m_strPath = localPath;
    m_pFile = fopen(localPath, "r+b");
    return m_pFile != nullptr;
}

bool CInternetUploadFile::Upload()
{
    if (host.IsEmpty() || user.IsEmpty() || password.IsEmpty())
    {
        AfxMessageBox("Für das Hochladen sind FTP-Server, Benutzer und Kennwort nicht eingerichtet.");
        return false;
    }
    int type = 0, port = 0;
    CString server, object;
    if (!ParseInternetUrl(host, type, server, object, port) &&
        !ParseInternetUrl("ftp://" + host, type, server, object, port))
    {
        AfxMessageBox("Ungültige Adresse");
        return false;
    }
    if (type != INET_SERVICE_FTP || server.IsEmpty())
    {
        CString text;
        text.LoadString(IDS_INVALID_URL);
        AfxMessageBox(text);
        return false;
    }

    auto wait = std::make_unique<CWaitCursor>();
    if (m_pFile)
    {
        fclose(m_pFile);
        m_pFile = nullptr;
    }
    std::string name = m_strPath.str();
    name = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    FILE* in = fopen(m_strPath, "rb");
    if (!in || name.empty())
    {
        if (in)
            fclose(in);
        return false;
    }
    struct stat st;
    fstat(fileno(in), &st);

    std::string target =
        "ftp://" + server.str() + ":" + std::to_string(port) + "/" + escapePath(remoteFolder.str() + name);
    const COnlineSettings& settings = OnlineSettings();
    CURL* curl = curl_easy_init();
    char errorText[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.GetString());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.GetString());
    // TLS when the server offers it; the plain protocol stays for servers that only speak that.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READDATA, in);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(st.st_size));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(settings.connectTimeoutMs));
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(std::max(1, settings.ioTimeoutMs / 1000)));
    CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    fclose(in);
    wait.reset();
    if (rc != CURLE_OK && isConnectionFailure(rc))
    {
        CString text = errorText;
        if (text.IsEmpty())
            text.LoadString(IDS_EXCEPTION);
        AfxMessageBox(text);
        AfxMessageBox("Konnte Verbindung nicht aufbauen");
    }
    return rc == CURLE_OK;
}
