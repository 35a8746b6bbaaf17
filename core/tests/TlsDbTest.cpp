// An encrypted connection to a second private server on 127.0.0.1 whose certificates the
// test makes itself: a verified connect works, a server signed by another authority is
// refused instead of being used unencrypted or unverified.
#include "CoreDb.h"
#include "core/DataServer.h"
#include "testsupport/TlsTestServer.h"

class TlsDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
        dir = server.dir();
        port = server.port();
    }

    kvtest::TlsTestServer server;
    std::string dir;
    unsigned port = 0;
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
    // The refused handshake is named, in German.
    EXPECT_NE(g_strDatenbankFehler.find("Die verschlüsselte Verbindung wurde abgelehnt"), std::string::npos)
        << g_strDatenbankFehler;
}
