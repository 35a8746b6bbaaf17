/*
 * Checks that a TestDatabase lives exactly as long as its object and shares nothing with others.
 * databaseExists asks the server over a connection of its own, so its answer still works once the
 * object and its connection are gone.
 */
#include "testsupport/TestDatabase.h"

using kvtest::TestDatabase;

namespace
{
bool databaseExists(const std::string& name)
{
    MYSQL* conn = kvtest::connectTestServer("");
    if (!conn)
        return false;
    std::string sql = "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='" + name + "'";
    bool exists = false;
    if (mysql_query(conn, sql.c_str()) == 0)
    {
        MYSQL_RES* res = mysql_store_result(conn);
        MYSQL_ROW row = mysql_fetch_row(res);
        exists = row && std::string(row[0]) == "1";
        mysql_free_result(res);
    }
    mysql_close(conn);
    return exists;
}
} // namespace

class TestDatabaseLifetime : public kvtest::DbTest
{
};

TEST_F(TestDatabaseLifetime, FreshDatabaseIsEmptyUtf8mb4AndGoneAfterwards)
{
    // Declared outside the block because the name is needed after the object's destructor has run.
    std::string name;
    {
        TestDatabase db;
        ASSERT_TRUE(db.ok()) << db.error();
        name = db.name();
        EXPECT_TRUE(databaseExists(name));
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE()"), "0");
        EXPECT_EQ(db.value("SELECT @@character_set_database"), "utf8mb4");
        ASSERT_TRUE(db.exec("CREATE TABLE t (ID INT PRIMARY KEY AUTO_INCREMENT, Name VARCHAR(20))"));
        ASSERT_TRUE(db.exec("INSERT INTO t (Name) VALUES ('Müller')"));
        EXPECT_EQ(db.value("SELECT Name FROM t"), "Müller");
    }
    EXPECT_FALSE(databaseExists(name));
}

TEST_F(TestDatabaseLifetime, EachTestAndEachObjectGetsItsOwnDatabase)
{
    // A second database beside the fixture's own: the table that exec creates in the fixture's
    // must not show up in this one, whose table count stays 0.
    TestDatabase other;
    ASSERT_TRUE(other.ok()) << other.error();
    EXPECT_NE(other.name(), databaseName());
    exec("CREATE TABLE mine (ID INT)");
    EXPECT_EQ(other.value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE()"), "0");
}
