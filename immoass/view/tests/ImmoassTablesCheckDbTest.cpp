// The check creates the assistant's tables in a database that has none, and a second run
// changes nothing.
#include "core/tests/CoreDb.h"
#include "immoass/view/ImmoassTablesCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Checks the table creation against the real schema of the test database. tabellen() reads the
// table names as one sorted, comma-joined text, so a single comparison catches a missing table as
// well as an extra one. In an empty schema GROUP_CONCAT yields NULL, which IFNULL turns into the
// empty text expected at the start.
class ImmoassTablesCheckDb : public CoreDbTest
{
  protected:
    std::string tabellen()
    {
        return value("SELECT IFNULL(GROUP_CONCAT(TABLE_NAME ORDER BY TABLE_NAME), '') FROM "
                     "information_schema.TABLES WHERE TABLE_SCHEMA='" +
                     databaseName() + "'");
    }
};
} // namespace

TEST_F(ImmoassTablesCheckDb, CreatesTheSeventeenTables)
{
    ASSERT_EQ(tabellen(), "");
    CheckImmoassTables();
    const std::string erwartet =
        "adreigenschaft,adreigenschafttext,adressen,darlehen,darlehenskonditionen,"
        "einkommen,global,immobilien,mieten,personen,reservierungen,steuerdaten,user,"
        "vermittler,werbungskosten,wertauswahl,zinssatz";
    EXPECT_EQ(tabellen(), erwartet);
    exec("INSERT INTO adressen (FirmenName) VALUES ('Bleibt')");
    // The row stored before this second run would be gone if the check dropped and rebuilt a
    // table.
    CheckImmoassTables();
    EXPECT_EQ(tabellen(), erwartet);
    EXPECT_EQ(value("SELECT FirmenName FROM adressen"), "Bleibt");
}
