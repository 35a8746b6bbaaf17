/*
 * Checks the offers' table and record class against the test database. One case runs the
 * registered table check and compares the resulting schema with the property table through
 * information_schema. The other assigns a property to an offer, inserts it, reads it back and
 * copies it, expecting the same fields at each stage.
 */
#include "core/KVTabellen.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/AngebotTabellen.h"
#include "immoass/property/ImmobilienAngebot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ImmobilienAngebotDbTest : public CoreDbTest
{
  protected:
    std::string spalten(const std::string& table)
    {
        return value(
            "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
            "WHERE TABLE_SCHEMA='" +
            databaseName() + "' AND TABLE_NAME='" + table + "'");
    }
    // DISTINCT is needed because STATISTICS holds one row per index and column. The result is
    // alphabetical, and the filter names Angebotsbezeichnung too, so its absence from the expected
    // text shows that it has no index.
    std::string indexiert(const std::string& table)
    {
        return value("SELECT GROUP_CONCAT(DISTINCT COLUMN_NAME ORDER BY COLUMN_NAME) FROM "
                     "information_schema.STATISTICS WHERE TABLE_SCHEMA='" +
                     databaseName() + "' AND TABLE_NAME='" + table +
                     "' AND COLUMN_NAME IN ('IDImmobilie','IDAdr','Angebotsbezeichnung','Datum')");
    }
};
} // namespace

TEST_F(ImmobilienAngebotDbTest, TableCheckCreatesThePropertyColumnsThenTheOffersOwn)
{
    ASSERT_EQ(CImmobilie().Exists(1), 1);
    RegisterAngebotTables();
    CKVTabellen tabellen;
    EXPECT_EQ(tabellen.CheckKvTables(), 0);
    const std::string immobilien = spalten("immobilien");
    ASSERT_FALSE(immobilien.empty());
    // Comparing with the live property columns keeps this valid when the property table gains a
    // column; only the offer's own four are spelled out.
    EXPECT_EQ(spalten("immobilienangebote"), immobilien + ",IDImmobilie,IDAdr,Angebotsbezeichnung,Datum");
    EXPECT_EQ(indexiert("immobilienangebote"), "Datum,IDAdr,IDImmobilie");
    EXPECT_EQ(columnType("immobilienangebote", "Angebotsbezeichnung"), "varchar(100)");
    EXPECT_EQ(columnType("immobilienangebote", "Datum"), "date");
}

TEST_F(ImmobilienAngebotDbTest, AssignmentsAndRoundTrip)
{
    ASSERT_EQ(CImmobilienAngebot().Exists(1), 1);
    // Holds a quote, a printf placeholder, a backslash, a double quote and a trailing blank, each
    // of which must survive both assignment and SQL.
    const char* text = "O'Neil %s \\\" ";
    CImmobilie live;
    live.ID = 42;
    live.Bezeichnung = text;
    live.Einheit = "WE 3";

    CImmobilienAngebot angebot;
    angebot.ID = 7;
    // Takes the property's ID 42 into IDImmobilie, while the 7 set before stays.
    angebot = &live;
    EXPECT_EQ(angebot.ID, 7u) << "the offer keeps its own key";
    EXPECT_EQ(angebot.IDImmobilie, 42u);
    EXPECT_EQ(angebot.Bezeichnung, text);
    EXPECT_EQ(angebot.Einheit, "WE 3");

    angebot.ID = 0;
    angebot.IDAdr = 5;
    angebot.Angebotsbezeichnung = text;
    angebot.Datum = CDatum(20240229L);
    const unsigned id = unsigned(angebot.Insert());
    ASSERT_NE(id, 0u);

    CImmobilienAngebot gelesen;
    ASSERT_EQ(gelesen.Seek(int(id)), 1);
    CImmobilienAngebot kopie;
    kopie = &gelesen;
    const CImmobilienAngebot* quellen[] = {&gelesen, &kopie};
    for (const CImmobilienAngebot* a : quellen)
    {
        EXPECT_EQ(a->ID, id);
        EXPECT_EQ(a->IDImmobilie, 42u);
        EXPECT_EQ(a->IDAdr, 5u);
        EXPECT_EQ(a->Angebotsbezeichnung, text);
        EXPECT_EQ(a->Bezeichnung, text);
        EXPECT_EQ(a->Datum.Long(), 20240229L);
    }
    EXPECT_EQ(value("SELECT Angebotsbezeichnung FROM immobilienangebote"), text);
}
