// Booking statement lines: the balance and the lookups the panel shows, and the booking that
// replaces a line's earlier one.
#include "fibu/records/BankBuchen.h"
#include "fibu/records/tests/FibuRecordsDb.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Books statement lines through BankzeileBuchen against a real database and checks both what the
// lookups return and what the tables hold. Tests build a line with fill(), store it with booked()
// and compare lines(), a one-string snapshot of entered lines and posting count. Each booked line
// leaves two postings, one for either side, so two lines read as "/ 4". The replacement test needs
// the ID that booked() returns, because that ID names the line to be replaced.
class BankBuchenDbTest : public FibuRecordsDbTest
{
  protected:
    // The sign of betrag moves into SollHaben and the stored amount stays positive: -50 becomes
    // SollHaben 1 with Betrag 50, 120 becomes SollHaben 0 with Betrag 120.
    static void fill(CBuchungszeile& z, const char* konto, double betrag, const char* datum, int bankzeile)
    {
        z.Blank();
        z.Konto = konto;
        z.Gegenkonto = "1200";
        z.SollHaben = betrag < 0 ? 1 : 0;
        z.Betrag = betrag < 0 ? -betrag : betrag;
        z.Datum = CDatum(datum);
        z.Periode = 1;
        z.IDBankkonto = bankzeile;
    }
    // Passing 0 books without replacing an earlier line. EXPECT is used because a gtest ASSERT
    // cannot stand in a function that returns a value.
    unsigned booked(const char* konto, double betrag, const char* datum, int bankzeile)
    {
        CBuchungszeile z;
        fill(z, konto, betrag, datum, bankzeile);
        EXPECT_TRUE(BankzeileBuchen(z, 0)) << konto;
        return z.ID;
    }
    std::string lines()
    {
        // GROUP_CONCAT gives NULL over no rows and CONCAT passes a NULL on, hence the COALESCE
        // around it.
        return value(
            "SELECT CONCAT(COALESCE((SELECT GROUP_CONCAT(CONCAT(Konto,' ',IDBankkonto) ORDER BY ID) FROM "
            "buchungszeile),''),' / ',(SELECT COUNT(*) FROM buchung))");
    }
};
} // namespace

TEST_F(BankBuchenDbTest, BalanceAndLookupsFollowTheDay)
{
    const unsigned erste = booked("4400", -50, "03.02.2026", 7);
    booked("8400", 120, "05.02.2026", 8);
    booked("4410", -10, "05.02.2026", 7);
    struct Case
    {
        const char* bis;
        // The day itself counts: up to 05.02. the balance is -50 + 120 - 10 = 60, and on the day
        // before the first booking it is 0.
        double saldo;
    } cases[] = {{"02.02.2026", 0}, {"03.02.2026", -50}, {"05.02.2026", 60}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GebuchterSaldo("1200", CDatum(c.bis)), c.saldo) << c.bis;
    EXPECT_EQ(GebuchterSaldo("1200' OR '1'='1", CDatum("05.02.2026")), 0) << "the account is a literal";

    EXPECT_EQ(BuchungszeileDerBankzeile(7), erste);
    EXPECT_EQ(BuchungszeileDerBankzeile(9), 0u);
    const unsigned amFuenften =
        unsigned(std::stoul(value("SELECT MIN(ID) FROM buchung WHERE Konto='1200' AND Datum>=20260205")));
    // Nothing is booked on 04.02., so the search runs on to 05.02., where two postings touch 1200
    // and the lower ID wins.
    EXPECT_EQ(ErsteBuchungAb("1200", CDatum("04.02.2026")), amFuenften);
    EXPECT_EQ(ErsteBuchungAb("1200", CDatum("06.02.2026")), 0u);
}

TEST_F(BankBuchenDbTest, TheBookingReplacesTheLinesEarlierOneOrWritesNothing)
{
    const unsigned alt = booked("4400", -50, "03.02.2026", 7);
    booked("8400", 120, "05.02.2026", 8);
    ASSERT_EQ(lines(), "4400 7,8400 8 / 4");

    CBuchungszeile neu;
    fill(neu, "4410", -50, "03.02.2026", 7);
    ASSERT_TRUE(BankzeileBuchen(neu, alt));
    // The replacement is a new row with a higher ID, so it now sorts behind the 8400 line. The
    // posting count stays 4: two went, two came.
    EXPECT_EQ(lines(), "8400 8,4410 7 / 4");
    EXPECT_EQ(value("SELECT COUNT(*) FROM buchung WHERE IDParent=" + std::to_string(neu.ID)), "2");

    const std::string before = lines();
    struct Case
    {
        const char* name;
        const char* konto;
        const char* trigger; // refuses a statement, empty for none
    } cases[] = {
        {"an account that is none", "12", ""},
        {"the earlier line may not go", "4420",
         "CREATE TRIGGER t BEFORE DELETE ON buchungszeile FOR EACH ROW SIGNAL SQLSTATE '45000'"},
        {"the earlier postings may not go", "4420",
         "CREATE TRIGGER t BEFORE DELETE ON buchung FOR EACH ROW SIGNAL SQLSTATE '45000'"},
    };
    // The three cases must all leave the snapshot untouched, so neu.ID stays a valid line to
    // replace in every round.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.trigger)
            exec(c.trigger);
        CBuchungszeile z;
        fill(z, c.konto, -50, "03.02.2026", 7);
        EXPECT_FALSE(BankzeileBuchen(z, neu.ID));
        EXPECT_EQ(lines(), before);
        // Both triggers are named t, so the first has to go before the next case can create its
        // own.
        if (*c.trigger)
            exec("DROP TRIGGER t");
    }
}
