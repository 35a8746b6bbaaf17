/*
 * Sends one local file by FTP into remoteFolder under its own file name. Construction fills host,
 * user and password from the online settings, and they can be changed before Upload. Open stores
 * the path that Upload reads, so it has to come first. Upload checks the settings and the server
 * address, opens the file a second time for reading and blocks until the transfer ends.
 */
#include "shell/InternetUploadFile.h"

#include "platform/afxbase/MessageBox.h"
#include "platform/afx/WaitCursor.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/OnlineSettings.h"
#include "shell/KVInet.h"
#include "shell/OnlineRes.h"

#include <sys/stat.h>

#include <memory>
#include <string>

namespace
{
// Percent-escapes everything of a path but the unreserved characters and "/".
std::string escapePath(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 positive, as isalnum and the index into hex need. A
    // space (0x20) becomes "%20" and the byte 0xE4 becomes "%E4".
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
    // The mode "r+b" creates nothing: a missing file or one without write permission makes Open
    // return false.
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
        // Null keeps the destructor from closing the same handle a second time.
        m_pFile = nullptr;
    }
    std::string name = m_strPath.str();
    // Keeps what follows the last slash: "/tmp/a b.txt" gives "a b.txt", and a path without a
    // slash stays whole.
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

    // Folder and name are joined without a separator, so remoteFolder must bring its own final
    // slash: "in/" and "a b.txt" end as "/in/a%20b.txt".
    std::string target =
        "ftp://" + server.str() + ":" + std::to_string(port) + "/" + escapePath(remoteFolder.str() + name);
    CurlTransfer transfer;
    transfer.url = target;
    transfer.protocols = "ftp";
    transfer.useSystemProxy = true;
    // A file of any size: the upload runs by its rate, not by a deadline.
    transfer.streamed = true;
    transfer.user = user.str();
    transfer.password = password.str();
    transfer.uploadFile = in;
    transfer.uploadSize = int64_t(st.st_size);
    const int result = transfer.Perform();
    fclose(in);
    // Ends the wait cursor before a message box can open.
    wait.reset();
    if (result != HTTP_DONE)
        AfxMessageBox(transfer.ErrorText());
    if (result == HTTP_NO_CONNECTION || result == HTTP_LOGIN_DENIED || result == HTTP_TIMEOUT)
        AfxMessageBox("Konnte Verbindung nicht aufbauen");
    return result == HTTP_DONE;
}
