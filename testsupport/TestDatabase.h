#pragma once

#include <gtest/gtest.h>
#include <mysql.h>

#include <string>

namespace kvtest
{
// The private test server: scripts/test.sh exports MYSQL_UNIX_PORT; the account is the
// login user's, authenticated by the server's unix_socket plugin.
std::string testServerSocket();
std::string testServerUser();

// Opens a connection to the test server, optionally selecting a database; null on failure,
// with the reason in `error`.
MYSQL* connectTestServer(const std::string& database, std::string* error = nullptr);

// A fresh, empty database with a name of its own, dropped when the object goes.
class TestDatabase
{
  public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool ok() const { return m_conn != nullptr; }
    const std::string& error() const { return m_error; }
    const std::string& name() const { return m_name; }
    // A connection with this database selected.
    MYSQL* connection() const { return m_conn; }

    // Runs a statement; false with the server's message in error() when refused.
    bool exec(const std::string& sql);
    // The first column of the first row, or "" (also for NULL and for no row).
    std::string value(const std::string& sql);

  private:
    std::string m_name;
    std::string m_error;
    MYSQL* m_conn = nullptr;
};

// Fixture for db tests: each test gets its own TestDatabase.
class DbTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& databaseName() const { return m_db->name(); }
    MYSQL* connection() const { return m_db->connection(); }
    // Runs a statement and fails the test when the server refuses it.
    void exec(const std::string& sql);
    std::string value(const std::string& sql) { return m_db->value(sql); }
    // Every row of the table, every column of it, in ID order, as one text ("~" for NULL):
    // two equal texts mean the table holds the same rows.
    std::string rowsOf(const std::string& table);
    // A mark of the statements the test's connection has sent; statementsSince(mark) counts those
    // sent after it, the two readings not included.
    long statementMark()
    {
        return std::stol(value("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE "
                               "VARIABLE_NAME='Questions'"));
    }
    long statementsSince(long mark) { return statementMark() - mark - 1; }

  private:
    TestDatabase* m_db = nullptr;
};
} // namespace kvtest
