// The table check at start-up creates the assistant's reservations and offer snapshots.
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "shell/app/KorvdeskApp.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class StartupTablesDb : public CoreDbTest
{
  protected:
    std::string spalten(const std::string& table)
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE) ORDER BY ORDINAL_POSITION) FROM "
            "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
            databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
    std::string indexiert(const std::string& table)
    {
        return value("SELECT GROUP_CONCAT(DISTINCT COLUMN_NAME ORDER BY COLUMN_NAME) FROM "
                     "information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table + "' AND COLUMN_NAME<>'ID'");
    }
};
} // namespace

TEST_F(StartupTablesDb, ReservationsAndOfferSnapshotsAreCreated)
{
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    EXPECT_EQ(spalten("reservierungen"), "ID int(11),IDImmobilie int(10),IDAdr int(10),IDVermittler int(10),"
                                         "IDReservierung int(10),DatumBis date,Anteil double(5,2)");
    EXPECT_EQ(indexiert("reservierungen"), "DatumBis,IDAdr,IDImmobilie,IDReservierung,IDVermittler");
    const std::string immobilien = spalten("immobilien");
    ASSERT_FALSE(immobilien.empty());
    EXPECT_EQ(spalten("immobilienangebote"), immobilien + ",IDImmobilie int(10),IDAdr int(10),"
                                                          "Angebotsbezeichnung varchar(100),Datum date");
}
