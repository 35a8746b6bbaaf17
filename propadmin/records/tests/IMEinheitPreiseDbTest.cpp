// Prices that need the unit's garages: total price, discount, purchase side, and the figures
// of a rent row.

#include "propadmin/records/tests/PropadminFixture.h"

#include <gtest/gtest.h>

using IMEinheitPreiseDbTest = PropadminDbTest;

TEST_F(IMEinheitPreiseDbTest, PurchaseSideWithTwoGarages)
{
    const int id = einheit("EkObjekt, EkNebenkostenPrz, EkProvisionPrz, VkObjekt", "100000, 10, 3, 200000");
    garage(id, "G1", 10000, 20000);
    garage(id, "G2", 5000, 10000);
    // This garage hangs on another unit's ID, so its 7777 would show up in the sums below if the
    // garages were not filtered by unit.
    garage(id + 1, "fremd", 7777, 7777);
    CIMEinheit e;
    ASSERT_EQ(e.Seek(id), 1);
    EXPECT_EQ(e.GetEkGaragen().value, 15000);
    EXPECT_EQ(e.GetEkSumme().value, 115000);
    // Both percentages apply to the sum including garages: 10 % of 115000 is 11500 and 3 % is
    // 3450, which brings the total to 129950.
    EXPECT_NEAR(e.GetEkNebenkosten().value, 11500, 1e-9);
    EXPECT_NEAR(e.GetEkProvision().value, 3450, 1e-9);
    EXPECT_NEAR(e.GetEkGesamt().value, 129950, 1e-9);
    EXPECT_STREQ(e.GetEkGesamt().Str(), "129.950,00");

    // An amount of 0 keeps the percentage; another amount sets it.
    e.SetEkNebenkosten(0);
    EXPECT_EQ(e.EkNebenkostenPrz.value, 10);
    // The percentage is worked back from the same sum, 23000 / 115000 = 20 %.
    e.SetEkNebenkosten(23000);
    EXPECT_NEAR(e.EkNebenkostenPrz.value, 20, 1e-9);
    e.SetEkProvision(0);
    EXPECT_EQ(e.EkProvisionPrz.value, 3);
    e.SetEkProvision(1150);
    EXPECT_NEAR(e.EkProvisionPrz.value, 1, 1e-9);

    // Selling side: the garages count into the total and the discount.
    EXPECT_EQ(e.GetVkGaragen().value, 30000);
    EXPECT_EQ(e.GetGesamtpreis().value, 230000);
    // Unlike the purchase setters, a 0 here does take effect: no discount puts the full 230000
    // into VkNotariell.
    e.SetRabattPrz(0);
    EXPECT_EQ(e.VkNotariell.value, 230000);
    e.SetRabatt(23000);
    EXPECT_EQ(e.VkNotariell.value, 207000);
    EXPECT_NEAR(e.GetRabattPrz().value, 10, 1e-9);
    // The discount is taken from the total price, not from the 207000 already reduced: 230000 less
    // 5 % is 218500.
    e.SetRabattPrz(5);
    EXPECT_NEAR(e.VkNotariell.value, 218500, 1e-9);
    EXPECT_NEAR(e.GetRabatt().value, 11500, 1e-9);
}

TEST_F(IMEinheitPreiseDbTest, WithoutPricesAndGaragesEverythingIsZero)
{
    CIMEinheit e;
    ASSERT_NE(e.QuickInsert(false), 0u);
    EXPECT_EQ(e.GetVkGaragen().value, 0);
    EXPECT_EQ(e.GetEkGaragen().value, 0);
    EXPECT_EQ(e.GetGesamtpreis().value, 0);
    EXPECT_EQ(e.GetRabattPrz().value, 0);
    EXPECT_EQ(e.GetEkGesamt().value, 0);
    // With a purchase sum of 0 there is no base to derive a percentage from, so the 10 already in
    // the record stays.
    e.SetEkNebenkosten(500);
    EXPECT_EQ(e.EkNebenkostenPrz.value, 10);
    EXPECT_EQ(e.GetRendite().value, 0);
    EXPECT_EQ(e.GetJahresmiete().value, 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(IMEinheitPreiseDbTest, RentRowFiguresUseTheGaragePriceAndTheUnitArea)
{
    const int id = einheit("VkObjekt, Wohnflaeche", "120000, 80");
    const int g = garage(id, "TG", 0, 12000);
    struct Case
    {
        const char* name;
        int einheit, garage;
        double miete;
        // Yield is the year's rent over the price, 500 * 12 / 120000 = 5 %, and the factor is its
        // inverse, 20. A garage row takes the garage's 12000 as price but still divides by the
        // unit's 80 for the rent per area, 100 / 80 = 1.25.
        double rendite, faktor, proQm;
    } cases[] = {
        {"unit row", id, 0, 500, 5, 20, 6.25},
        {"garage row", id, g, 100, 10, 10, 1.25},
        {"no rent", id, 0, 0, 0, 0, 0},
        {"unit missing", id + 100, 0, 500, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        CIMMiete m;
        m.IDIMEinheit = c.einheit;
        m.IDIMGarage = c.garage;
        m.Miete = c.miete;
        EXPECT_NEAR(m.GetRendite().value, c.rendite, 1e-9) << c.name;
        EXPECT_NEAR(m.GetFaktor().value, c.faktor, 1e-9) << c.name;
        EXPECT_NEAR(m.GetMieteQm().value, c.proQm, 1e-9) << c.name;
    }

    CIMMiete m;
    m.IDIMEinheit = id;
    // The setters solve for the monthly rent: 120000 * 5 % / 12 = 500.
    m.SetRendite(5);
    EXPECT_NEAR(m.Miete.value, 500, 1e-9);
    EXPECT_NEAR(m.GetFaktor().value, 20, 1e-9);
    // A yield or factor of 0 leaves the rent as it was.
    m.SetRendite(0);
    m.SetFaktor(0);
    EXPECT_NEAR(m.Miete.value, 500, 1e-9);
    m.SetFaktor(25);
    EXPECT_NEAR(m.Miete.value, 400, 1e-9);
    m.SetMieteQm(7.5);
    EXPECT_NEAR(m.Miete.value, 600, 1e-9);
    // From here the price is the garage's, so the same 5 % gives 12000 * 5 % / 12 = 50.
    m.IDIMGarage = g;
    m.SetRendite(5);
    EXPECT_NEAR(m.Miete.value, 50, 1e-9);
}
