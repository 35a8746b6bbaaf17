#pragma once
// A database account with a connection of its own that can be lost for good: Lose drops the
// account and kills its connection, so the database layer's reconnect fails as it would with a
// server out of reach, until Restore gives the account back.

#include "testsupport/TestDatabase.h"

#include <mysql.h>
#include <unistd.h>

#include <string>

namespace kvtest
{
class LostAccount
{
  public:
    explicit LostAccount(const std::string& database)
        : m_user("kvlost" + std::to_string(getpid())),
          m_grant("GRANT ALL ON `" + database + "`.* TO '" + m_user + "'@'localhost'"), m_admin(connectTestServer(""))
    {
        Restore();
        m_conn = mysql_init(nullptr);
        mysql_options(m_conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        if (!mysql_real_connect(m_conn, "localhost", m_user.c_str(), nullptr, database.c_str(), 0,
                                testServerSocket().c_str(), 0))
        {
            mysql_close(m_conn);
            m_conn = nullptr;
        }
    }
    ~LostAccount()
    {
        if (m_conn)
            mysql_close(m_conn);
        admin("DROP USER IF EXISTS '" + m_user + "'@'localhost'");
        if (m_admin)
            mysql_close(m_admin);
    }
    LostAccount(const LostAccount&) = delete;
    LostAccount& operator=(const LostAccount&) = delete;

    // Null when the account could not connect.
    MYSQL* connection() const { return m_conn; }
    void Lose()
    {
        admin("DROP USER '" + m_user + "'@'localhost'");
        if (m_conn)
            admin("KILL CONNECTION " + std::to_string(mysql_thread_id(m_conn)));
    }
    void Restore()
    {
        admin("CREATE USER IF NOT EXISTS '" + m_user + "'@'localhost'");
        admin(m_grant);
    }

  private:
    void admin(const std::string& sql)
    {
        if (m_admin)
            mysql_query(m_admin, sql.c_str());
    }

    std::string m_user;
    std::string m_grant;
    MYSQL* m_admin;
    MYSQL* m_conn = nullptr;
};
} // namespace kvtest
