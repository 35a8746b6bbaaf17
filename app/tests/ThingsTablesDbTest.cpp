// The table check at start-up creates the catalogue's tables with their columns and keys.
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "app/KorvdeskApp.h"

#include <gtest/gtest.h>

using ThingsTablesDb = CoreDbTest;

// After the check, information_schema is read twice: for the columns of each table, then for the
// indexed columns of words and thingswords, pooled into one sorted list without ID.
TEST_F(ThingsTablesDb, TheCheckCreatesEveryCatalogueTable)
{
    // The registration comes before the check object is built and passes nothing to it, so this
    // order has to stay.
    CKorvdeskApp::RegisterTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    // Each list is compared as one string in the table's column order, without blanks after the
    // commas, so an added, renamed or moved column needs its change here too.
    const std::pair<const char*, const char*> cases[] = {
        {"things", "ID,IDThingType,Type,No,Menge,ME,Gruppe,Name,Text,Lager,Regal,Fach,ForeignID,Parent"},
        {"thingspc", "ID,IDParent,IDChild"},
        {"thingsrelated", "ID,IDParent,IDRelated"},
        {"thingdeal", "ID,IDParent,IDThumb,OnlyThumb,SuppCode1,SuppCode2,EK,VKB,Gewicht,Datum,Shopformat"},
        {"thingpic",
         "ID,IDParent,IDPicture,Pos,Name,Description,BeforePic,AfterPic,Width,Height,Path,CRPos,CRColor"},
        {"thingvaldefs", "ID,Pos,Name,Type,Unit"},
        {"thingtvaldefs", "ID,Pos,Name,Type,Unit"},
        {"thingvalues", "ID,IDParent,IDValDef,Value,Pos"},
        {"thingatt", "ID,IDParent,IDAtt,Pos,Name,Description"},
        {"words", "ID,Word"},
        {"thingswords", "ID,IDThing,IDWord"},
        {"thingsel", "ID,Name,Kunde,Projekt,Datum,Zeit,Status,Text"},
        {"xselection", "ID,IDSel,IDThing"},
    };
    // information_schema covers the whole server, so the query is narrowed to the test's own
    // database; a table that was not created yields no names and cannot match.
    for (auto [table, columns] : cases)
        EXPECT_EQ(
            value(
                "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
                "WHERE TABLE_SCHEMA='" +
                databaseName() + "' AND TABLE_NAME='" + table + "'"),
            columns)
            << table;
    // The word search runs on these keys.
    EXPECT_EQ(value("SELECT GROUP_CONCAT(DISTINCT COLUMN_NAME ORDER BY COLUMN_NAME) FROM "
                    "information_schema.STATISTICS "
                    "WHERE TABLE_SCHEMA='" +
                    databaseName() + "' AND TABLE_NAME IN ('words', 'thingswords') AND COLUMN_NAME<>'ID'"),
              "IDThing,IDWord,Word");
}
