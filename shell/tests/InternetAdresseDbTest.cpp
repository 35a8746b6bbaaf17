/*
 * Checks the internetadressen table on a real database: its exact column list, the index on
 * IDForeign, and that a record written through one object is read back the same through another.
 */
#include "core/tests/CoreDb.h"
#include "shell/InternetAdresse.h"

#include <gtest/gtest.h>

TEST_F(CoreDbTest, InternetAddressTableHasItsColumnsAndKeepsARecord)
{
    CInternetAdresse a;
    ASSERT_EQ(a.Exists(1), 1);
    // Compared as one string, so a column added, dropped, retyped or moved fails here. The
    // explicit ORDER BY is needed because SQL promises no row order of its own.
    EXPECT_EQ(
        value("SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME,' ',COLUMN_TYPE) ORDER BY ORDINAL_POSITION "
              "SEPARATOR ', ') FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
              databaseName() + "' AND TABLE_NAME='internetadressen'"),
        "ID int(11), IDForeign varchar(10), Email varchar(50), Anrede varchar(50), Vorname varchar(50), "
        "Name varchar(50), Strasse varchar(50), Land varchar(3), Plz varchar(5), Ort varchar(50), "
        "Telefon varchar(50), Telefax varchar(50), Mobiltel varchar(50), GetInfo int(11), GetNews "
        "int(11), GetVideo int(11), PayVideo int(11), Loaded int(11), Kontakt varchar(50), Bemerkung "
        "text, Savetime varchar(30), KnownAddress int(11)");
    // STATISTICS has one row per column of each index, so "1" means that exactly one index covers
    // IDForeign.
    EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                    databaseName() + "' AND TABLE_NAME='internetadressen' AND COLUMN_NAME='IDForeign'"),
              "1");

    a.IDForeign = "W-1234";
    a.Email = "anna.mueller@example.test";
    a.Vorname = "Anna";
    a.Name = "Müller";
    a.Ort = "Köln";
    a.Plz = "50667";
    a.GetNews = 1;
    a.Bemerkung = std::string(2000, 'b'); // the remark has no limit
    unsigned id = a.QuickInsert(false);
    ASSERT_NE(id, 0u);

    // A second object, so the values compared come from the database and not from the fields set
    // above.
    CInternetAdresse back;
    ASSERT_EQ(back.Seek(int(id)), 1);
    EXPECT_EQ(back.Name, CString("Müller"));
    EXPECT_EQ(back.Ort, CString("Köln"));
    EXPECT_EQ(back.IDForeign, CString("W-1234"));
    EXPECT_EQ(back.GetNews, 1);
    EXPECT_EQ(back.Bemerkung.GetLength(), 2000);
}
