// An encrypted connection to a second private server on 127.0.0.1 whose certificates the
// test makes itself: a verified connect works, a server signed by another authority is
// refused instead of being used unencrypted or unverified.
#include "CoreDb.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace
{
bool run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

unsigned freeLocalPort()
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
bool makeAuthority(const std::string& dir, const std::string& name)
{
    return run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=" + name + " -keyout " + dir +
               "/" + name + "-key.pem -out " + dir + "/" + name + ".pem");
}
} // namespace

class TlsDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        char tmpl[] = "/tmp/kvtls.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_TRUE(makeAuthority(dir, "ca"));
        ASSERT_TRUE(makeAuthority(dir, "fremd"));
        std::ofstream(dir + "/san.cnf") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
        ASSERT_TRUE(run("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + dir +
                        "/server-key.pem -out " + dir + "/server.csr"));
        ASSERT_TRUE(run("openssl x509 -req -days 2 -in " + dir + "/server.csr -CA " + dir +
                        "/ca.pem -CAkey " + dir + "/ca-key.pem -CAcreateserial -extfile " + dir +
                        "/san.cnf -out " + dir + "/server-cert.pem"));
        port = freeLocalPort();
        ASSERT_NE(port, 0u);
        script = std::string(KV_SOURCE_DIR) + "/scripts/db-server.sh";
        // A busy machine may need long to bring up a fresh server.
        std::string start = "KV_DB_FAST=1 KV_DB_START_WAIT=240 KV_DB_PORT=" + std::to_string(port) +
                            " KV_DB_SSL_DIR=" + dir + " bash " + script + " start " + dir + "/db";
        started = true; // a server that came up too late is stopped all the same
        // Initialising a fresh server can fail on a machine under heavy load: one more try.
        int status = -1;
        for (int attempt = 0; attempt < 2 && status != 0; ++attempt)
        {
            if (attempt)
                run("bash " + script + " stop " + dir + "/db; rm -rf " + dir + "/db");
            status = std::system((start + " >" + dir + "/start.log 2>&1").c_str());
        }
        ASSERT_EQ(status, 0) << "the TLS test server did not start: " << readFile(dir + "/start.log")
                             << readFile(dir + "/db/install.log");

        // An account that may log in over the network only with TLS.
        std::string socketPath = dir + "/db/mysqld.sock";
        MYSQL* admin = mysql_init(nullptr);
        ASSERT_NE(mysql_real_connect(admin, "localhost", kvtest::testServerUser().c_str(), nullptr, nullptr,
                                     0, socketPath.c_str(), 0),
                  nullptr)
            << mysql_error(admin);
        EXPECT_EQ(mysql_query(admin, "CREATE USER 'kvtls'@'127.0.0.1' IDENTIFIED BY 'Kennwort1' REQUIRE SSL"),
                  0)
            << mysql_error(admin);
        mysql_close(admin);
    }

    void TearDown() override
    {
        if (started)
            run("bash " + script + " stop " + dir + "/db");
        if (!dir.empty())
            run("rm -rf " + dir);
        CoreDbTest::TearDown();
    }

    std::string dir, script;
    unsigned port = 0;
    bool started = false;
};

TEST_F(TlsDbTest, VerifiedConnectWorksAndAWrongAuthorityIsRefused)
{
    CDataServer good;
    good.SetCertificateAuthority(dir + "/ca.pem");
    MYSQL* connection = good.Connect("127.0.0.1", "kvtls", "Kennwort1", port, "", nullptr);
    ASSERT_NE(connection, nullptr) << g_strDatenbankFehler;
    EXPECT_NE(mysql_get_ssl_cipher(connection), nullptr);
    CDatenbank db;
    ASSERT_EQ(db.OpenDatabase(connection), 1);
    MYSQL_RES* res = db.Query("SHOW SESSION STATUS LIKE 'Ssl_version'");
    ASSERT_NE(res, nullptr);
    MYSQL_ROW row = db.FetchRow(res);
    ASSERT_NE(row, nullptr);
    EXPECT_STRNE(row[1], "");
    db.FreeResult(res);

    g_strDatenbankFehler.clear();
    CDataServer wrong;
    wrong.SetCertificateAuthority(dir + "/fremd.pem");
    EXPECT_EQ(wrong.Connect("127.0.0.1", "kvtls", "Kennwort1", port, "", nullptr), nullptr);
    EXPECT_FALSE(g_strDatenbankFehler.empty());
    EXPECT_EQ(g_strDatenbankFehler.find("Kennwort1"), std::string::npos);
    EXPECT_NE(g_strDatenbankFehler.find("SSL"), std::string::npos) << g_strDatenbankFehler;
}
