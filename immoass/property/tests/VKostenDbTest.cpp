/*
 * Checks the administration costs of a property and their copies for offers against a real
 * database. The fixture readies the tables, rows go in through the class or by plain SQL, and
 * results are read back by lookup or query. An entry applies from its year until a later one
 * replaces it, and the purchase year is charged only in part.
 */
#include "core/tests/CoreDb.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilienAngebot.h"

#include <gtest/gtest.h>

namespace
{
class VKostenDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A failed or skipped base setup only returns from its own function, so it has to be
        // checked here before the tables are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        CVKosten().Exists(1);
        CVKostenAngebot().Exists(1);
        ASSERT_EQ(CImmobilie().Exists(1), 1);
        ASSERT_EQ(CImmobilienAngebot().Exists(1), 1);
    }
    void zeile(unsigned immobilie, int jahr, double betrag)
    {
        CVKosten v;
        v.IDParent = immobilie;
        v.Jahr = jahr;
        v.Betrag = betrag;
        // A failed insert ends this helper only; the calling test runs on with the failure
        // recorded.
        ASSERT_NE(v.Insert(), 0);
    }
};
} // namespace

TEST_F(VKostenDbTest, AmountOfAYearAndThePurchaseYearShare)
{
    exec("INSERT INTO immobilien (ID, Kauf) VALUES (1, '2018-03-20'), (2, '2021-12-20'), (3, '2019-01-15')");
    for (unsigned p : {1u, 2u, 3u})
    {
        zeile(p, 2020, 100);
        zeile(p, 2023, 200);
    }
    // The latest entry not after the asked year counts: 2022 still gets the 100 of 2020, 2030 the
    // 200 of 2023. Years before the first entry and a property without rows give 0.
    struct Case
    {
        unsigned immobilie;
        int jahr;
        double expected;
    } cases[] = {{1, 2019, 0},
                 {1, 2020, 100},
                 {1, 2022, 100},
                 {1, 2023, 200},
                 {1, 2030, 200},
                 {2, 2021, 0},
                 {2, 2022, 100},
                 {3, 2020, 100},
                 {9, 2023, 0},
                 // purchase on 20 March counts from April: 9/12 of the year's amount
                 {1, 2018, 0}};
    CVKosten v;
    for (const auto& c : cases)
        EXPECT_NEAR(v.GetVKosten(c.immobilie, c.jahr).value, c.expected, 1e-9)
            << c.immobilie << "/" << c.jahr;
    exec("UPDATE vkosten SET Jahr=2018 WHERE IDParent=1 AND Jahr=2020");
    // April to December are 9 months: 100 x 9 / 12 = 75.
    EXPECT_NEAR(v.GetVKosten(1, 2018).value, 75, 1e-9);
    exec("INSERT INTO immobilien (ID, Kauf) VALUES (4, '2024-01-15')");
    // Without entries the purchase year is free; property 3 already has 2023, so 2024 follows.
    EXPECT_EQ(v.GetNextFreeJahr(4), 2024);
    EXPECT_EQ(v.GetNextFreeJahr(3), 2024);
}

TEST_F(VKostenDbTest, OfferCopiesAreReplacedAndCleanedUp)
{
    exec("INSERT INTO immobilien (ID, Kauf) VALUES (1, '2018-03-20')");
    exec("INSERT INTO immobilienangebote () VALUES ()");
    zeile(1, 2020, 100);
    zeile(1, 2023, 200);
    CVKostenAngebot a;
    a.SaveVKosten(1, 1, 7);
    // Saving twice must leave two rows, not four.
    a.SaveVKosten(1, 1, 7);
    EXPECT_EQ(
        value(
            "SELECT GROUP_CONCAT(CONCAT(IDParent, ':', Jahr, ':', Betrag) ORDER BY ID) FROM vkostenangebote"),
        "7:2020:100.00,7:2023:200.00");
    // Each copy keeps the ID of the row it was taken from.
    EXPECT_EQ(value("SELECT COUNT(*) FROM vkostenangebote WHERE IDVKosten IN (SELECT ID FROM vkosten)"), "2");
    exec("DELETE FROM immobilienangebote");
    // With no offer left, every copy has to go.
    a.DeleteUnuseables();
    EXPECT_EQ(value("SELECT COUNT(*) FROM vkostenangebote"), "0");
}
