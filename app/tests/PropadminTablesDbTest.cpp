// The table check at start-up creates the tables of property administration.
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "app/KorvdeskApp.h"

#include <gtest/gtest.h>

using PropadminTablesDb = CoreDbTest;

// Registers the program's tables, runs the check and reads the result back from information_schema
// as one string of name:column count pairs. A table that was not created drops out of the string,
// and an added or lost column changes its number, so imeinheiten:81 stands for a table with 81
// columns.
TEST_F(PropadminTablesDb, TheCheckCreatesEveryPropertyAdministrationTable)
{
    // Has to come before the check, which is expected to create these tables.
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    // ORDER BY TABLE_NAME fixes the order of the pairs, so a new table belongs in the IN list and
    // at its alphabetical place in the expected string.
    EXPECT_EQ(
        value(
            "SELECT GROUP_CONCAT(CONCAT(TABLE_NAME, ':', (SELECT COUNT(*) FROM information_schema.COLUMNS c "
            "WHERE c.TABLE_SCHEMA=t.TABLE_SCHEMA AND c.TABLE_NAME=t.TABLE_NAME)) ORDER BY TABLE_NAME) FROM "
            "information_schema.TABLES t WHERE TABLE_SCHEMA='" +
            databaseName() +
            "' AND TABLE_NAME IN ('grundbuch', 'imeigentuemer', 'improjekte', 'imobjekte', 'imgaragen', "
            "'imreservierungen', 'imvertriebe', 'imvertriebskond', 'immieten', 'imeinheiten', 'imlist', "
            "'imlistcol')"),
        "grundbuch:11,imeigentuemer:4,imeinheiten:81,imgaragen:6,imlist:5,imlistcol:10,immieten:8,imobjekte:12,"
        "improjekte:2,imreservierungen:6,imvertriebe:3,imvertriebskond:4");
    // The search hits are the session's own and are not part of the check.
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA='" + databaseName() +
                    "' AND TABLE_NAME='IMPreselect'"),
              "0");
}
