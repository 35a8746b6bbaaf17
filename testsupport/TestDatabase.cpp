/*
 * Gives each database test a schema of its own on the server behind MYSQL_UNIX_PORT. SetUp makes a
 * TestDatabase, whose constructor creates the schema over a short-lived connection and then opens
 * the one that exec and value share. A failure on the way leaves that connection null and a
 * message in error(), which SetUp turns into a skip, or a failure under CI. TearDown deletes the
 * object, which drops the schema.
 */
#include "testsupport/TestDatabase.h"
#include "testsupport/Ci.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

namespace kvtest
{
std::string testServerSocket()
{
    const char* socket = std::getenv("MYSQL_UNIX_PORT");
    return socket ? socket : "";
}

std::string testServerUser()
{
    const passwd* pw = getpwuid(geteuid());
    return pw ? pw->pw_name : "root";
}

MYSQL* connectTestServer(const std::string& database, std::string* error)
{
    std::string socket = testServerSocket();
    if (socket.empty())
    {
        if (error)
            *error = "MYSQL_UNIX_PORT is not set: no test server (run the tests through scripts/test.sh)";
        return nullptr;
    }
    MYSQL* conn = mysql_init(nullptr);
    if (!conn)
    {
        if (error)
            *error = "mysql_init failed";
        return nullptr;
    }
    mysql_options(conn, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(conn, "localhost", testServerUser().c_str(), nullptr,
                            database.empty() ? nullptr : database.c_str(), 0, socket.c_str(), 0))
    {
        // The message lives in the handle, so it is copied before mysql_close frees it.
        if (error)
            *error = std::string("cannot connect to the test server at ") + socket + ": " + mysql_error(conn);
        mysql_close(conn);
        return nullptr;
    }
    return conn;
}

static std::string uniqueName()
{
    static std::atomic<int> counter{0};
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Process 4711 names its first database kvtest_4711_0_ plus a clock remainder: the process id
    // separates parallel runs, the counter databases within one, the clock a reused process id.
    return "kvtest_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
           std::to_string(now % 1000000007);
}

TestDatabase::TestDatabase() : m_name(uniqueName())
{
    MYSQL* admin = connectTestServer("", &m_error);
    if (!admin)
        return;
    std::string create = "CREATE DATABASE `" + m_name + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci";
    bool created = mysql_query(admin, create.c_str()) == 0;
    if (!created)
        m_error = mysql_error(admin);
    mysql_close(admin);
    // Selecting the new schema here lets tests name tables without a prefix.
    if (created)
        m_conn = connectTestServer(m_name, &m_error);
}

TestDatabase::~TestDatabase()
{
    if (m_conn)
    {
        std::string drop = "DROP DATABASE IF EXISTS `" + m_name + "`";
        mysql_query(m_conn, drop.c_str());
        mysql_close(m_conn);
    }
}

bool TestDatabase::exec(const std::string& sql)
{
    if (!m_conn)
        return false;
    if (mysql_query(m_conn, sql.c_str()) != 0)
    {
        m_error = mysql_error(m_conn);
        return false;
    }
    // Statements that return rows must have them read before the next one.
    if (MYSQL_RES* res = mysql_store_result(m_conn))
        mysql_free_result(res);
    return true;
}

std::string TestDatabase::value(const std::string& sql)
{
    if (!m_conn || mysql_query(m_conn, sql.c_str()) != 0)
    {
        if (m_conn)
            m_error = mysql_error(m_conn);
        return "";
    }
    MYSQL_RES* res = mysql_store_result(m_conn);
    if (!res)
        return "";
    std::string out;
    // The explicit length keeps bytes after an embedded zero; a NULL field leaves the text empty.
    if (MYSQL_ROW row = mysql_fetch_row(res); row && row[0])
        out.assign(row[0], mysql_fetch_lengths(res)[0]);
    mysql_free_result(res);
    return out;
}

void DbTest::SetUp()
{
    m_db = new TestDatabase;
    if (!m_db->ok())
    {
        if (underCi())
            FAIL() << m_db->error();
        GTEST_SKIP() << m_db->error();
    }
}

void DbTest::TearDown()
{
    delete m_db;
    m_db = nullptr;
}

std::string DbTest::rowsOf(const std::string& table)
{
    // Builds the select list from the catalogue: columns ID and NAME give IFNULL(`ID`,
    // '~'),IFNULL(`NAME`, '~'). CONCAT_WS skips NULL arguments, so without IFNULL a row 1, NULL, x
    // would read 1|x instead of 1|~|x.
    const std::string columns =
        value("SELECT GROUP_CONCAT(CONCAT('IFNULL(`', COLUMN_NAME, '`, ''~'')') ORDER BY ORDINAL_POSITION) FROM "
              "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='" + table + "'");
    return value("SELECT GROUP_CONCAT(CONCAT_WS('|', " + columns + ") ORDER BY ID SEPARATOR ';') FROM `" + table +
                 "`");
}

void DbTest::exec(const std::string& sql)
{
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(m_db->exec(sql)) << sql << ": " << m_db->error();
}
} // namespace kvtest
