#pragma once
// Where the online clients connect to and what they trust. Start-up fills these from the
// profile and the settings store; until then, and in tests, they keep the defaults below.

#include <string>

struct COnlineSettings
{
    // The firm's service server (data exchange, picture upload, update service).
    std::string serviceHost = "service.quillmark.de";
    int servicePort = 80;

    // Ed25519 public key (64 hexadecimal digits) that signs the update listings. Without a key
    // no update is fetched.
    std::string updatePublicKey;

    // Extra certificate authorities (PEM file) trusted for https besides the system's.
    std::string tlsCaFile;

    // Message server: profile section "MsgServer", "ServerName/IP" and "ClientPort".
    std::string msgServerHost = "localhost";
    int msgClientPort = 0;

    // FTP upload account; the upload is refused while host, user or password are empty.
    std::string ftpHost;
    std::string ftpUser;
    std::string ftpPassword;

    // Time limits so that the user-interface thread never waits without end. A transfer that
    // brings nothing for ioTimeoutMs (whole seconds for curl, rounded up) ends.
    int connectTimeoutMs = 10000;
    int ioTimeoutMs = 30000;
    // A whole HTTP request (connect, header and body) ends after this time. A streamed transfer
    // (update download, upload) has no such deadline; it must instead keep the minimum rate over
    // each stretch of ioTimeoutMs, so a large download on a slow line still completes.
    int requestTimeoutMs = 60000;
    int minTransferBytesPerSecond = 512;
};

// The process-wide online settings.
COnlineSettings& OnlineSettings();
