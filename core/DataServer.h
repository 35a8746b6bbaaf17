#pragma once
// A connection to a database server, opened with the settings every connection gets.

#include <mysql.h>

#include <string>

class CDataServer
{
  public:
    MYSQL* m_pMySQL = nullptr;
    char m_szText[300] = {};

    CDataServer() = default;
    ~CDataServer();
    CDataServer(const CDataServer&) = delete;
    CDataServer& operator=(const CDataServer&) = delete;

    MYSQL* Connect(const char* host, const char* user, const char* password, unsigned port,
                   const char* database, const char* certificate);
    char* GetServerInfo();
    char* ShutDown();
    void CloseConnection();

    // The certificate authority that later connects verify the server against.
    void SetCertificateAuthority(const std::string& caFile) { m_strSslCa = caFile; }
    // A Unix socket for local servers (empty: the client library's default).
    void SetUnixSocket(const std::string& socket) { m_strSocket = socket; }

  private:
    std::string m_strSslCa;
    std::string m_strSocket;
};
