#pragma once
// A second private MariaDB server on 127.0.0.1 that offers TLS with certificates made for it:
// "ca.pem" is the authority that signed the server, "fremd.pem" another one. The account
// "kvtls" (password "Kennwort1") may log in over the network only with TLS.

#include "testsupport/TestDatabase.h"

#include <arpa/inet.h>
#include <mysql.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace kvtest
{
class TlsTestServer
{
  public:
    TlsTestServer() = default;
    ~TlsTestServer() { stop(); }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // Makes the certificates and starts the server; false with the reason in error. With a host
    // name the server's certificate is made out to that name alone, not to 127.0.0.1.
    bool start(std::string& error, const std::string& hostName = "")
    {
        char tmpl[] = "/tmp/kvtls.XXXXXX";
        if (!mkdtemp(tmpl))
            return fail(error, "mkdtemp");
        m_dir = tmpl;
        if (!makeAuthority("ca") || !makeAuthority("fremd"))
            return fail(error, "openssl (authority)");
        std::ofstream(m_dir + "/san.cnf") << (hostName.empty() ? "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                                               : "subjectAltName=DNS:" + hostName + "\n");
        if (!run("openssl req -newkey rsa:2048 -nodes -subj /CN=" +
                 (hostName.empty() ? "127.0.0.1" : hostName) + " -keyout " + m_dir + "/server-key.pem -out " +
                 m_dir + "/server.csr") ||
            !run("openssl x509 -req -days 2 -in " + m_dir + "/server.csr -CA " + m_dir + "/ca.pem -CAkey " +
                 m_dir + "/ca-key.pem -CAcreateserial -extfile " + m_dir + "/san.cnf -out " + m_dir +
                 "/server-cert.pem"))
            return fail(error, "openssl (server)");
        m_port = freeLocalPort();
        if (!m_port)
            return fail(error, "no free port");
        m_script = std::string(KV_SOURCE_DIR) + "/scripts/db-server.sh";
        // A busy machine may need long to bring up a fresh server.
        const std::string start = "KV_DB_FAST=1 KV_DB_START_WAIT=240 KV_DB_PORT=" + std::to_string(m_port) +
                                  " KV_DB_SSL_DIR=" + m_dir + " bash " + m_script + " start " + m_dir + "/db";
        m_started = true; // a server that came up too late is stopped all the same
        // Initialising a fresh server can fail on a machine under heavy load: one more try.
        int status = -1;
        for (int attempt = 0; attempt < 2 && status != 0; ++attempt)
        {
            if (attempt)
                run("bash " + m_script + " stop " + m_dir + "/db; rm -rf " + m_dir + "/db");
            status = std::system((start + " >" + m_dir + "/start.log 2>&1").c_str());
        }
        if (status != 0)
            return fail(error, "the TLS test server did not start: " + readFile(m_dir + "/start.log") +
                                   readFile(m_dir + "/db/install.log"));
        MYSQL* admin = this->admin();
        if (!admin)
            return fail(error, "no administrator connection");
        const bool created =
            mysql_query(admin, "CREATE USER 'kvtls'@'127.0.0.1' IDENTIFIED BY 'Kennwort1' REQUIRE SSL") == 0 &&
            mysql_query(admin, "GRANT ALL ON *.* TO 'kvtls'@'127.0.0.1'") == 0;
        if (!created)
            error = mysql_error(admin);
        mysql_close(admin);
        return created;
    }
    void stop()
    {
        if (m_started)
            run("bash " + m_script + " stop " + m_dir + "/db");
        m_started = false;
        if (!m_dir.empty())
            run("rm -rf " + m_dir);
        m_dir.clear();
    }

    // A connection of the test's own account through the server's socket; null on failure.
    MYSQL* admin() const
    {
        MYSQL* c = mysql_init(nullptr);
        if (!mysql_real_connect(c, "localhost", testServerUser().c_str(), nullptr, nullptr, 0,
                                (m_dir + "/db/mysqld.sock").c_str(), 0))
        {
            mysql_close(c);
            return nullptr;
        }
        return c;
    }
    const std::string& dir() const { return m_dir; }
    unsigned port() const { return m_port; }
    std::string authority() const { return m_dir + "/ca.pem"; }
    std::string otherAuthority() const { return m_dir + "/fremd.pem"; }

  private:
    static bool run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool fail(std::string& error, const std::string& why)
    {
        error = why;
        return false;
    }
    static unsigned freeLocalPort()
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        unsigned port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            port = ntohs(addr.sin_port);
        close(fd);
        return port;
    }
    // A certificate authority in dir/name.pem with its key.
    bool makeAuthority(const std::string& name) const
    {
        return run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=" + name + " -keyout " + m_dir +
                   "/" + name + "-key.pem -out " + m_dir + "/" + name + ".pem");
    }

    std::string m_dir, m_script;
    unsigned m_port = 0;
    bool m_started = false;
};
} // namespace kvtest
