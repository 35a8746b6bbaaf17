/*
 * Checks the table registry and the statement history on a test database. Registered tables are
 * created by one check and then walked in registration order until a null pointer ends the walk.
 * The history is written through one object and read through another, so its entries have to come
 * from the database.
 */
#include "CoreDb.h"
#include "core/KVTabellen.h"
#include "core/SQLStatement.h"

#include <gtest/gtest.h>

using RegistryDbTest = CoreDbTest;

TEST_F(RegistryDbTest, CheckCreatesEveryRegisteredTableAndWalksThemInOrder)
{
    RegisterCoreTables();
    CKVTabellen tables;
    EXPECT_EQ(tables.CheckKvTables(), 0);
    std::vector<std::string> names;
    while (CTabelle* t = tables.GetTabelle())
        names.push_back(t->GetTableName());
    EXPECT_EQ(names, (std::vector<std::string>{"global", "userval", "sqlstatement"}));
    EXPECT_EQ(tables.GetTabelle()->GetTableName(), "global") << "after the end the walk starts again";
    for (const char* table : {"global", "userval", "sqlstatement"})
        EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                        databaseName() + "' AND TABLE_NAME='" + table + "'"),
                  "1")
            << table;
}

TEST_F(RegistryDbTest, StatementHistoryWalksBackAndForth)
{
    CSQLStatement history;
    EXPECT_EQ(history.Last(), "");
    history.Add("SELECT 1");
    history.Add("SELECT '%s'");
    history.Add("SELECT 3");
    CSQLStatement h;
    EXPECT_EQ(h.Last(), "SELECT 3");
    EXPECT_EQ(h.Previous(), "SELECT '%s'");
    EXPECT_EQ(h.Previous(), "SELECT 1");
    EXPECT_EQ(h.Previous(), "SELECT 1") << "the oldest stays";
    EXPECT_EQ(h.Next(), "SELECT '%s'");
    // Deletes the entry the walk stands on, "SELECT '%s'"; afterwards its neighbours "SELECT 1"
    // and "SELECT 3" follow each other directly.
    ASSERT_EQ(h.Delete(""), 1);
    EXPECT_EQ(h.Previous(), "SELECT 1");
    EXPECT_EQ(h.Next(), "SELECT 3");
}
