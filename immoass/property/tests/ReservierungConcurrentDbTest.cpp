// Several desks reserving the same properties at once, as the reservation dialog and the
// single-address reservations do: no buyer holds two running reservations of one property, no
// reservation number is given to two reservations, and the dialog's two slots are never
// outgrown by desks that each saw a free one.
#include "core/tests/ConcurrentClients.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/Erwerber.h"
#include "immoass/property/Reservierung.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr int kClients = 8;
constexpr int kSchritte = 30;
constexpr unsigned kImmobilien = 3;
// Users 1..4, each working on two desks; each user's consultation has two buyers.
constexpr unsigned kBenutzer = 4;
// Single addresses reserved directly, shared by all desks.
constexpr unsigned kErsteEinzelAdresse = 900;
constexpr unsigned kEinzelAdressen = 5;

unsigned buyerAddress(unsigned user, unsigned which)
{
    return 100 + 10 * user + which;
}

class ReservierungConcurrentDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CReservierung().Exists(1), 1);
        ASSERT_EQ(CErwerber().Exists(1), 1);
        for (unsigned user = 1; user <= kBenutzer; ++user)
            exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (" + std::to_string(user) + "," +
                 std::to_string(buyerAddress(user, 1)) + ",70), (" + std::to_string(user) + "," +
                 std::to_string(buyerAddress(user, 2)) + ",30)");
    }
};

// The dialog's "reservieren": offered while no reservation runs, or one runs that none of the
// user's buyers holds.
void reserveAsTheDialogDoes(CReservierung& r, unsigned user, unsigned immobilie, unsigned vermittler,
                            CDatum bis)
{
    const unsigned laufend = r.GetAnzahlReservierungen(immobilie);
    if (laufend == 0 || (laufend == 1 && !r.IsAlreadyReservedForErwerber(user, immobilie)))
        r.AddFuerErwerber(user, immobilie, vermittler, bis);
}
} // namespace

TEST_F(ReservierungConcurrentDbTest, DesksReservingAtOnceNeverReserveABuyerTwiceNorShareANumber)
{
    const unsigned seed = kvtest::runSeed();
    CDatum bis;
    bis.Today();
    bis = bis + 8;
    const kvtest::ClientsResult result =
        kvtest::runClients(databaseName(), kClients, seed, [&](kvtest::ClientContext& c) {
            CReservierung r;
            const unsigned user = unsigned(c.index) % kBenutzer + 1;
            for (int schritt = 0; schritt < kSchritte; ++schritt)
            {
                const unsigned immobilie = unsigned(c.random(1, int(kImmobilien)));
                // Every reservation names its desk and step as agent: rows of one number come from
                // one Add.
                const unsigned vermittler = unsigned(1000 * (c.index + 1) + schritt);
                const int art = c.random(0, 9);
                if (art < 4)
                    reserveAsTheDialogDoes(r, user, immobilie, vermittler, bis);
                else if (art < 8)
                {
                    const unsigned adr =
                        kErsteEinzelAdresse + unsigned(c.random(0, int(kEinzelAdressen) - 1));
                    if (r.Add(0, immobilie, vermittler, bis, adr) == 0)
                        c.fail("no reservation for address " + std::to_string(adr));
                }
                else if (art == 8)
                    r.DeleteFirstReservierung(immobilie);
                else
                    r.DeleteSecondReservierung(immobilie);
            }
        });
    EXPECT_TRUE(result.faults.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.faults);
    EXPECT_TRUE(result.boxes.empty()) << "seed " << seed << ": " << ::testing::PrintToString(result.boxes);

    EXPECT_EQ(
        value("SELECT IFNULL(GROUP_CONCAT(CONCAT(IDImmobilie, ':', IDAdr)), '') FROM (SELECT IDImmobilie, "
              "IDAdr FROM reservierungen GROUP BY IDImmobilie, IDAdr HAVING COUNT(*) > 1) d"),
        "")
        << "seed " << seed << ": buyers holding two reservations of one property";
    EXPECT_EQ(value("SELECT IFNULL(GROUP_CONCAT(IDReservierung), '') FROM (SELECT IDReservierung FROM "
                    "reservierungen GROUP BY IDReservierung HAVING COUNT(DISTINCT IDVermittler) > 1 OR "
                    "COUNT(DISTINCT IDImmobilie) > 1) d"),
              "")
        << "seed " << seed << ": numbers given to two reservations";
    EXPECT_EQ(value("SELECT COUNT(*) FROM reservierungen WHERE IDReservierung NOT BETWEEN 10000 AND 99999"),
              "0")
        << "seed " << seed;
    // A group reservation holds every buyer of its user with the buyer's share.
    EXPECT_EQ(value("SELECT COUNT(*) FROM (SELECT IDReservierung FROM reservierungen WHERE IDAdr < " +
                    std::to_string(kErsteEinzelAdresse) +
                    " GROUP BY IDReservierung HAVING COUNT(*) <> 2 OR SUM(Anteil) <> 100) d"),
              "0")
        << "seed " << seed;
    // The dialog shows two reservations of a property: a third would be out of its reach.
    EXPECT_EQ(
        value("SELECT IFNULL(GROUP_CONCAT(IDImmobilie), '') FROM (SELECT IDImmobilie FROM reservierungen "
              "WHERE IDAdr < " +
              std::to_string(kErsteEinzelAdresse) +
              " GROUP BY IDImmobilie HAVING COUNT(DISTINCT IDReservierung) > 2) d"),
        "")
        << "seed " << seed << ": properties with more group reservations than the dialog's two slots";
}
