// The table check at start-up creates the assistant's reservations and offer snapshots.
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "shell/app/KorvdeskApp.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Fills the test database through the application's own start-up path, registering the tables and
// then running the table check, and compares the result with literal text. The two helpers read
// information_schema instead of the program's table classes, so the tests see what the server
// really holds. A change to a column's name, type or place therefore has to be repeated in the
// expected strings.
class StartupTablesDb : public CoreDbTest
{
  protected:
    std::string spalten(const std::string& table)
    {
        // Ordering by ORDINAL_POSITION makes the text depend on the order of the columns as well
        // as on their names and types.
        return value(
            "SELECT GROUP_CONCAT(CONCAT(COLUMN_NAME, ' ', COLUMN_TYPE) ORDER BY ORDINAL_POSITION) FROM "
            "information_schema.COLUMNS WHERE TABLE_SCHEMA='" +
            databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
    std::string indexiert(const std::string& table)
    {
        // DISTINCT lists a column once even if several indexes hold it. The names come in
        // alphabetical order, not in index order, and the ID is left out.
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
    // Stops here if the table is missing, because the next expectation is built from this text.
    ASSERT_FALSE(immobilien.empty());
    // The snapshot repeats every column of immobilien in the same order and then adds four of its
    // own. Since the expectation comes from the live table, a column added to one table must also
    // reach the other.
    EXPECT_EQ(spalten("immobilienangebote"), immobilien + ",IDImmobilie int(10),IDAdr int(10),"
                                                          "Angebotsbezeichnung varchar(100),Datum date");
}

TEST_F(StartupTablesDb, PrintLayoutTablesAreCreated)
{
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"immolayout",
         "ID int(11),IDUser int(10),Name varchar(100),Gesamttabelle int(1),TextGesamttabelle text"},
        {"immopages", "ID int(11),IDOwner int(10),IDLayout int(10),Drucken int(1),Reihenfolge int(2),"
                      "Title varchar(100),PDF int(1),HTML int(1)"},
        {"immoasstab", "ID int(11),IDLayout int(10),Tabellenname varchar(100),ToPrint int(1),SubText int(1)"},
        {"immoasstabspalte", "ID int(11),IDImmoassTab int(10),Spaltentitel varchar(100),Reihenfolge int(2)"},
    };
    for (auto [table, columns] : cases)
        EXPECT_EQ(spalten(table), columns) << table;
}

TEST_F(StartupTablesDb, TheEmailAndLetterTablesAreCreated)
{
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"emails", "ID int(11),Subject varchar(100),Body text"},
        {"emailversand", "ID int(11),IDEmail int(10),IDPerson int(10),IDAdr int(10),Datum date,Zeit time"},
        {"emailanhang", "ID int(11),IDEmail int(10),Dateipfad text"},
        {"worddocs", "ID int(11),IDAdr int(10),DateiPfad varchar(255)"},
    };
    for (auto [table, columns] : cases)
        EXPECT_EQ(spalten(table), columns) << table;
    // Every column but the ID is indexed here.
    EXPECT_EQ(indexiert("emailversand"), "Datum,IDAdr,IDEmail,IDPerson,Zeit");
}
