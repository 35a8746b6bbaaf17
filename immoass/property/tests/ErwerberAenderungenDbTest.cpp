// The writes of the assistant's screen when buyers or their addresses go.
#include "core/tests/CoreDb.h"
#include "immoass/property/EinkommenAngebot.h"
#include "immoass/property/ErwerberAenderungen.h"
#include "immoass/property/SteuerdatenAngebot.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Prepares the proposal and buyer tables and offers short helpers to fill them and to read back
// which addresses are left.
class ErwerberAenderungenDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp does not end this one, so it has to return by
        // itself before using the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CSteuerdatenAngebot().Exists(1), 1);
        ASSERT_EQ(CEinkommenAngebot().Exists(1), 1);
        ASSERT_EQ(CErwerber().Exists(1), 1);
    }
    // Writes one row into each of the two proposal tables. A failed ASSERT leaves just this
    // helper, not the calling test.
    static void angebotsdaten(unsigned idAdr, int idAngebot)
    {
        CSteuerdatenAngebot s;
        s.IDAdr = idAdr;
        s.IDAngebot = idAngebot;
        ASSERT_NE(s.QuickInsert(), 0u);
        CEinkommenAngebot e;
        e.IDAdr = idAdr;
        e.IDAngebot = idAngebot;
        ASSERT_NE(e.QuickInsert(), 0u);
    }
    static void kaeufer(unsigned owner, unsigned idAdr, double anteil)
    {
        CErwerber e(owner);
        e.IDOwner = owner;
        e.IDAdr = idAdr;
        e.Anteil = anteil;
        ASSERT_NE(e.QuickInsert(), 0u);
    }
    std::string adressen(const char* tabelle)
    {
        // GROUP_CONCAT over an empty table gives NULL; IFNULL makes it an empty text that can be
        // compared.
        return value(std::string("SELECT IFNULL(GROUP_CONCAT(IDAdr ORDER BY ID), '') FROM ") + tabelle);
    }
};
} // namespace

// Address 4 has rows in proposals 1 and 2 and must lose both, since the delete goes by address and
// not by proposal.
TEST_F(ErwerberAenderungenDb, ProposalDataOfTheAddressGoAndOthersStay)
{
    angebotsdaten(4, 1);
    angebotsdaten(5, 1);
    angebotsdaten(4, 2);
    EXPECT_TRUE(erwerber::AngebotsdatenLoeschen(4));
    EXPECT_EQ(adressen("steuerdatenangebote"), "5");
    EXPECT_EQ(adressen("einkommenangebote"), "5");
    // An address without such data is nothing to do.
    EXPECT_TRUE(erwerber::AngebotsdatenLoeschen(9));
    EXPECT_EQ(adressen("einkommenangebote"), "5");
}

TEST_F(ErwerberAenderungenDb, ProposalDataDeleteRefusedIsFalseAndTheOtherTableStillCleared)
{
    angebotsdaten(4, 1);
    // Dropping the table makes one of the two deletes fail. The result is false, but the failure
    // must not keep the other table from being cleared.
    exec("DROP TABLE steuerdatenangebote");
    EXPECT_FALSE(erwerber::AngebotsdatenLoeschen(4));
    EXPECT_EQ(adressen("einkommenangebote"), "");
}

// Shares 30 and 70 of owner 1 both become 100, so they no longer add up to 100; owner 2 keeps 50.
TEST_F(ErwerberAenderungenDb, SharesOfTheUsersBuyersAreFullAgain)
{
    kaeufer(1, 10, 30);
    kaeufer(1, 11, 70);
    kaeufer(2, 12, 50);
    CErwerber e(1);
    EXPECT_TRUE(erwerber::AnteileZuruecksetzen(e, 1));
    EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT(IDOwner, ':', Anteil) ORDER BY ID) FROM erwerber"),
              "1:100.00,1:100.00,2:50.00");
    exec("DROP TABLE erwerber");
    EXPECT_FALSE(erwerber::AnteileZuruecksetzen(e, 1));
}
