// The result from letting and the buyers' tax with and without the property, on records without
// a database.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace proptest;

TEST(ImmobilieSteuer, LossShareCarriesForwardAndRecomputesFresh)
{
    CImmobilie i;
    clearInputs(i);
    setDates(i, "01.01.2024");
    CWerbungskosten* kosten = i.addWerbkost(2025, "Gutachten", 100000);
    CErwerber* a = addBuyer(i, 50, 40000);
    addBuyer(i, 50, 0, 35); // an average-rate buyer

    const double v = i.VerlustausVuV(2025).value;
    ASSERT_GT(v, 99999);
    const double l = v / 2;
    EXPECT_DOUBLE_EQ(i.sumEinkommen(2025).value, 40000);
    EXPECT_DOUBLE_EQ(i.sumSteuern(2025).value, incomeTax(2025, 40000));
    EXPECT_DOUBLE_EQ(i.sumNeuEinkommen(2025).value, std::max(0.0, 40000 - l));
    EXPECT_DOUBLE_EQ(a->Steuerdaten.Verlustvortrag(2026).value, l - 40000);
    EXPECT_DOUBLE_EQ(i.sumVerlustvortrag(2026).value, l - 40000);
    // Computed again for the same year, the carry-forward is the same, not added
    // twice.
    EXPECT_DOUBLE_EQ(i.Steuerersparnis(2025).value, incomeTax(2025, 40000) - 0 + l * 35 / 100);
    EXPECT_DOUBLE_EQ(i.BetragSteuerersparnis.value, i.Steuerersparnis(2025).value);
    EXPECT_DOUBLE_EQ(a->Steuerdaten.Verlustvortrag(2026).value, l - 40000);

    // The next year takes the carry-forward into the buyer's loss share.
    const double v2 = i.VerlustausVuV(2026).value;
    const double l2 = v2 / 2 + (l - 40000);
    EXPECT_DOUBLE_EQ(i.sumNeuSteuern(2026).value, incomeTax(2026, 40000 - l2));
    EXPECT_DOUBLE_EQ(i.sumNeuEinkommen(2026).value, std::max(0.0, 40000 - l2));

    // The expense shrinks and the calculation runs again from 2025: the buyer's
    // income now covers his loss, and 2026 starts without the earlier run's
    // carry-forward.
    kosten->Betrag = 10000;
    const double l3 = i.VerlustausVuV(2025).value / 2;
    ASSERT_LT(l3, 40000);
    i.Steuerersparnis(2025);
    EXPECT_EQ(a->Steuerdaten.Verlustvortrag(2026).value, 0);
    EXPECT_DOUBLE_EQ(i.sumNeuEinkommen(2026).value, 40000 - v2 / 2);

    // The given-result form carries nothing and stores nothing.
    i.VerlustvortraegeZuruecksetzen();
    const double mit = i.Steuerersparnis(2025, CMoney(120000)).value;
    EXPECT_DOUBLE_EQ(mit, incomeTax(2025, 40000) - incomeTax(2025, 40000 - 60000) + 60000 * 0.35);
    EXPECT_EQ(a->Steuerdaten.Verlustvortrag(2026).value, 0);
    // A surplus from letting is additional tax.
    EXPECT_DOUBLE_EQ(i.Steuerersparnis(2025, CMoney(-4000)).value,
                     incomeTax(2025, 40000) - incomeTax(2025, 42000) - 2000 * 0.35);
    EXPECT_LT(i.BetragSteuerersparnis.value, 0);
}

TEST(ImmobilieSteuer, BuyerSlotsAndLetShare)
{
    CImmobilie i;
    clearInputs(i);
    i.Kauf = CDatum("01.01.2024");
    i.Fertigstellung = CDatum("01.01.2024");
    CErwerber* a = addBuyer(i, 50, 30000);
    CErwerber* frei = addBuyer(i, 0);
    CErwerber* c = addBuyer(i, 50, 50000);
    i.delErwerber(frei);
    ASSERT_EQ(i.GetErwerber(1), nullptr);
    ASSERT_EQ(i.GetErwerber(2), c);
    EXPECT_DOUBLE_EQ(i.sumEinkommen(2025).value, 80000);
    EXPECT_DOUBLE_EQ(i.sumSteuern(2025).value, incomeTax(2025, 30000) + incomeTax(2025, 50000));
    EXPECT_DOUBLE_EQ(i.Steuerersparnis(2025, CMoney(20000)).value,
                     incomeTax(2025, 30000) - incomeTax(2025, 20000) + incomeTax(2025, 50000) -
                         incomeTax(2025, 40000));
    (void)a;

    // Only the let part is deductible; a fully self-used unit deducts nothing.
    i.addWerbkost(2025, "Fahrt", 1000);
    i.FlaecheSelbstgenutzt = 20;
    const double ganz = i.steuerlicherVerlust(2025).value / 0.75;
    EXPECT_NEAR(ganz, 1000, 1e-6);
    i.FlaecheSelbstgenutzt = 80;
    EXPECT_EQ(i.steuerlicherVerlust(2025).value, 0);

    // No buyers: no tax effect and no division.
    CImmobilie ohne;
    clearInputs(ohne);
    EXPECT_EQ(ohne.Steuerersparnis(2025).value, 0);
    EXPECT_EQ(ohne.GetFamilienstand(0, 0), "");
    EXPECT_EQ(ohne.GetErwerberAlter(), "");
    EXPECT_TRUE(ohne.GetErwerberGeburtsdatum().IsUnset());
}
