// Renumbering an account with its bookings and entered lines, all or nothing.
#include "family/kvdata/records/Buchungszeile.h"
#include "fibu/records/KontoUmziehen.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Moves an account number to another one in two ways and compares the whole state of three tables
// as text. KontoUmziehen changes the chart entry, the entered lines and the postings;
// BuchungszeilenUmbuchen changes the entered lines alone. stand() shows the tables in this order:
// chart, lines, postings. Every case starts from the same state, so a move that changed something
// is moved back at the end of its round, and that also tests the opposite direction.
class KontoUmziehenDbTest : public FibuRecordsDbTest
{
  protected:
    void SetUp() override
    {
        FibuRecordsDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec("INSERT INTO konto (Konto,Bezeichnung) VALUES ('4400','Material')");
        // 404400 is 4400 with a two-digit key before it and may move along. 54400 and 14400 end in
        // the same digits but are five-digit accounts of their own and must stay.
        exec("INSERT INTO buchungszeile (Konto,Gegenkonto) VALUES ('4400','1200'),('1200','404400'),"
             "('54400','1200'),('14400','1200')");
        // 44001 merely begins with 4400, so it shows whether numbers are compared as a whole.
        exec(
            "INSERT INTO buchung (Konto,Gegenkonto) VALUES ('4400','1200'),('1200','4400'),('44001','1200')");
    }
    std::string stand()
    {
        return value(
            "SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(Konto,'/',Bezeichnung) ORDER BY ID) FROM konto),' ',"
            "(SELECT GROUP_CONCAT(CONCAT(Konto,'-',Gegenkonto) ORDER BY ID) FROM buchungszeile),' ',"
            "(SELECT GROUP_CONCAT(CONCAT(Konto,'-',Gegenkonto) ORDER BY ID) FROM buchung))");
    }
};
} // namespace

TEST_F(KontoUmziehenDbTest, MovesTheAccountWithItsBookingsOrNothing)
{
    const std::string vorher = stand();
    struct Case
    {
        const char* name;
        const char* alt;
        const char* neu;
        const char* trigger; // refuses a statement; empty for none
        bool umgezogen;
        const char* nachher; // empty: as before
    } cases[] = {
        {"four digits move the keyed form too", "4400", "4410", "", true,
         "4410/Stoff 4410-1200,1200-404410,54400-1200,14400-1200 4410-1200,1200-4410,44001-1200"},
        {"five digits leave the keyed form", "4400", "44100", "", true,
         "44100/Stoff 44100-1200,1200-404400,54400-1200,14400-1200 44100-1200,1200-44100,44001-1200"},
        {"three digits", "4400", "441", "", false, ""},
        {"letters", "4400", "44a0", "", false, ""},
        {"no old number", "", "4410", "", false, ""},
        {"a refused step", "4400", "4410",
         "CREATE TRIGGER t BEFORE UPDATE ON buchungszeile FOR EACH ROW SIGNAL SQLSTATE '45000'", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.trigger)
            exec(c.trigger);
        CKonto konto;
        // The record is loaded anew in each round, as the number and name may have been changed
        // and moved back since.
        ASSERT_NE(konto.GetByKonto("4400"), 0);
        EXPECT_EQ(KontoUmziehen(konto, c.alt, c.neu, "Stoff"), c.umgezogen);
        EXPECT_EQ(stand(), *c.nachher ? c.nachher : vorher);
        if (*c.trigger)
            exec("DROP TRIGGER t");
        if (c.umgezogen)
        {
            // Loaded under the new number, which also shows that the chart entry can be found by
            // it.
            CKonto zurueck;
            ASSERT_NE(zurueck.GetByKonto(c.neu), 0);
            ASSERT_TRUE(KontoUmziehen(zurueck, c.neu, "4400", "Material"));
            ASSERT_EQ(stand(), vorher) << "moved back";
        }
    }
}

TEST_F(KontoUmziehenDbTest, MovesTheEnteredLinesOnBothSidesOrNothing)
{
    const std::string vorher = stand();
    struct Case
    {
        const char* name;
        const char* von;
        const char* auf;
        const char* trigger; // refuses a statement; empty for none
        bool umgebucht;
        const char* nachher; // empty: as before
    } cases[] = {
        {"four digits move the keyed form too", "4400", "4410", "", true,
         "4400/Material 4410-1200,1200-404410,54400-1200,14400-1200 4400-1200,1200-4400,44001-1200"},
        {"five digits leave the keyed form", "4400", "44100", "", true,
         "4400/Material 44100-1200,1200-404400,54400-1200,14400-1200 4400-1200,1200-4400,44001-1200"},
        {"the other side", "1200", "1300", "", true,
         "4400/Material 4400-1300,1300-404400,54400-1300,14400-1300 4400-1200,1200-4400,44001-1200"},
        {"a quote stays inside the literal", "4400' OR '1'='1", "9999", "", true, ""},
        {"a refused step", "4400", "4410",
         "CREATE TRIGGER t BEFORE UPDATE ON buchungszeile FOR EACH ROW SIGNAL SQLSTATE '45000'", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.trigger)
            exec(c.trigger);
        CBuchungszeile zeilen;
        EXPECT_EQ(BuchungszeilenUmbuchen(zeilen, c.von, c.auf), c.umgebucht);
        EXPECT_EQ(stand(), *c.nachher ? c.nachher : vorher);
        if (*c.trigger)
            exec("DROP TRIGGER t");
        if (c.umgebucht && *c.nachher)
        {
            CBuchungszeile zurueck;
            ASSERT_TRUE(BuchungszeilenUmbuchen(zurueck, c.auf, c.von));
            ASSERT_EQ(stand(), vorher) << "moved back";
        }
    }
}
