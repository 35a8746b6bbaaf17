/*
 * Checks how the buyers of one owner share a hundred percent. InsertErwerber gives the new buyer
 * the wanted share and fits the existing ones into the rest, so the stored shares keep adding up
 * to 100.00. The results are read back from the table by SQL, not from the object. Further tests
 * cover the limit of 100 buyers and the calls that fetch or create an owner's first and second
 * row.
 */
#include "core/tests/CoreDb.h"
#include "immoass/property/Erwerber.h"

#include <gtest/gtest.h>

namespace
{
class ErwerberDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The table has to be there before a test writes rows with plain SQL.
        ASSERT_EQ(CErwerber().Exists(1), 1);
    }
    // "address:share" of the owner's buyers in key order.
    std::string anteile(unsigned owner)
    {
        return value(
            "SELECT GROUP_CONCAT(CONCAT(IDAdr, ':', Anteil) ORDER BY ID) FROM erwerber WHERE IDOwner=" +
            std::to_string(owner));
    }
    std::string summe(unsigned owner)
    {
        return value("SELECT SUM(Anteil) FROM erwerber WHERE IDOwner=" + std::to_string(owner));
    }
};
} // namespace

// Steps build on one another within a case. When a third buyer takes 30, the remaining 70 is
// spread in proportion, so 50 and 50 become 35 and 35. A share of 33.33 leaves 66.67, which two
// equal buyers cannot halve in cents: they get 33.34 and 33.33.
TEST_F(ErwerberDbTest, SharesAlwaysAddUpToHundred)
{
    struct Schritt
    {
        unsigned adr;
        double anteil;
        bool hinzugefuegt;
        const char* expected;
    };
    struct Case
    {
        const char* name;
        std::vector<Schritt> schritte;
    } cases[] = {
        {"co-buyer with 40 leaves 60", {{1, 100, true, "1:100.00"}, {2, 40, true, "1:60.00,2:40.00"}}},
        {"a third buyer scales the others",
         {{1, 100, true, "1:100.00"},
          {2, 50, true, "1:50.00,2:50.00"},
          {3, 30, true, "1:35.00,2:35.00,3:30.00"}}},
        {"uneven split keeps whole cents",
         {{1, 100, true, "1:100.00"},
          {2, 50, true, "1:50.00,2:50.00"},
          {3, 33.33, true, "1:33.34,2:33.33,3:33.33"},
          {4, 10, true, "1:30.00,2:30.00,3:30.00,4:10.00"}}},
        {"share 150 counts as 100 and replaces all",
         {{1, 100, true, "1:100.00"}, {2, 40, true, "1:60.00,2:40.00"}, {3, 150, true, "3:100.00"}}},
        {"share 0 or below changes nothing",
         {{1, 100, true, "1:100.00"}, {2, 0, false, "1:100.00"}, {2, -5, false, "1:100.00"}}},
        {"the only buyer holds everything", {{5, 40, true, "5:100.00"}}},
        {"address 0 with a share below 100 changes nothing",
         {{1, 100, true, "1:100.00"}, {2, 40, true, "1:60.00,2:40.00"}, {0, 30, false, "1:60.00,2:40.00"}}},
        {"address 0 with 100 removes every buyer", {{1, 100, true, "1:100.00"}, {0, 100, false, ""}}},
    };
    unsigned owner = 0;
    for (const Case& c : cases)
    {
        // A fresh owner per case keeps the rows of earlier cases out of the comparison.
        ++owner;
        // Adds a foreign row per case, so owner 999 ends up with as many rows as there are cases.
        exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (999, 1, 100)");
        CErwerber e(owner);
        for (const Schritt& s : c.schritte)
        {
            // The result tells whether a buyer was added. It is false for address 0 with 100
            // although that call does remove the existing buyers.
            EXPECT_EQ(e.InsertErwerber(s.adr, s.anteil), s.hinzugefuegt) << c.name << " / " << s.adr;
            EXPECT_EQ(anteile(owner), s.expected) << c.name << " / " << s.adr;
            // An owner without rows has no sum to compare.
            if (*s.expected)
            {
                EXPECT_EQ(summe(owner), "100.00") << c.name << " / " << s.adr;
            }
        }
    }
    // Another user's buyers are never touched.
    std::string fremde;
    for (size_t i = 0; i < std::size(cases); ++i)
        fremde += i ? ",1:100.00" : "1:100.00";
    EXPECT_EQ(anteile(999), fremde);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ErwerberDbTest, ZeroSharesOfOthersAreSplitEvenly)
{
    // Shares of 0 give no proportion to scale by, so the remaining 50 is divided evenly: 16.67 +
    // 16.67 + 16.66, with the missing cent falling on the last.
    exec("INSERT INTO erwerber (IDOwner, IDAdr, Anteil) VALUES (1, 1, 0), (1, 2, 0), (1, 3, 0)");
    CErwerber e(1);
    EXPECT_TRUE(e.InsertErwerber(4, 50));
    EXPECT_EQ(anteile(1), "1:16.67,2:16.67,3:16.66,4:50.00");
    // After the insert the object itself stands for the new row, including its key.
    EXPECT_EQ(e.IDAdr, 4u);
    EXPECT_EQ(e.Anteil.value, 50);
    EXPECT_EQ(value("SELECT IDAdr FROM erwerber WHERE ID=" + std::to_string(e.ID)), "4");
}

TEST_F(ErwerberDbTest, HundredBuyersIsTheLimit)
{
    CErwerber e(3);
    ASSERT_TRUE(e.InsertErwerber(1, 100));
    // One cent of a percent each is small enough to fit 99 further buyers in beside the first.
    for (unsigned adr = 2; adr <= 100; ++adr)
        ASSERT_TRUE(e.InsertErwerber(adr, 0.01)) << adr;
    EXPECT_EQ(e.GetAnzahl(), 100);
    EXPECT_EQ(summe(3), "100.00");
    const std::string vorher = anteile(3);

    // The refusal must come before the others are scaled: number and shares stay as they were, and
    // the user gets one message.
    EXPECT_FALSE(e.InsertErwerber(101, 0.01));
    EXPECT_EQ(e.GetAnzahl(), 100);
    EXPECT_EQ(anteile(3), vorher);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Es können höchstens 100 Erwerber erfasst werden.");

    // Replacing all buyers is still possible.
    EXPECT_TRUE(e.InsertErwerber(101, 100));
    EXPECT_EQ(anteile(3), "101:100.00");
}

// Both calls create a row when it is missing and return the same key when repeated, so calling
// them twice leaves two rows and not four. The owner is the argument, not the one given to the
// constructor.
TEST_F(ErwerberDbTest, FirstAndSecondBuyerRows)
{
    CErwerber e(0);
    const unsigned erster = e.GetErwerber1(8);
    EXPECT_NE(erster, 0u);
    EXPECT_EQ(e.GetErwerber1(8), erster);
    const unsigned zweiter = e.GetErwerber2(8);
    EXPECT_NE(zweiter, 0u);
    EXPECT_NE(zweiter, erster);
    EXPECT_EQ(e.GetErwerber2(8), zweiter);
    EXPECT_EQ(value("SELECT COUNT(*) FROM erwerber WHERE IDOwner=8"), "2");
    // An owner without buyers gets one row from the second-buyer call.
    EXPECT_NE(e.GetErwerber2(9), 0u);
    EXPECT_EQ(value("SELECT COUNT(*) FROM erwerber WHERE IDOwner=9"), "1");
}
