// The savings account of a property with the separately entered deposits of its own table.
#include "PropertyFixture.h"
#include "core/tests/CoreDb.h"
#include "immoass/calc/VKosten.h"
#include "immoass/property/DepotEinzahlung.h"

#include <gtest/gtest.h>

using namespace proptest;

namespace
{
class ImmobilieSparkontoDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The deposit table must be there before einzahlung() inserts into it.
        ASSERT_EQ(CDepotEinzahlung().Exists(1), 1);
        ASSERT_EQ(CVKosten().Exists(1), 1);
    }
    // Stores one deposit row; art is kMonatlich or kEinmalig. A failed ASSERT leaves only this
    // helper, not the calling test.
    void einzahlung(unsigned idImmobilie, int art, int jahr, double betrag)
    {
        CDepotEinzahlung d;
        d.IDImmobilie = idImmobilie;
        d.MonatlichEinmalig = art;
        d.Jahr = jahr;
        d.Betrag = betrag;
        ASSERT_NE(d.QuickInsert(false), 0u);
    }
};
} // namespace

TEST_F(ImmobilieSparkontoDb, SeparateDepositsJoinTheMonthlyOnes)
{
    struct Case
    {
        const char* name;
        int gesondert;
        // With the separate deposits: 600 + 1200 = 1800, then 600 + 1200 + 5000 = 6800, then 600 +
        // 1800 = 2400. The 150 from 2027 replaces the earlier 100 instead of adding to it.
        double einzahlung[3]; // 2025 to 2027
    };
    // Own monthly deposit 50 (600 a year); separately 100 a month from 2025, 150 from 2027 and
    // 5000 once in 2026; another property's deposit never counts.
    const Case cases[] = {
        {"separate deposits off", 0, {600, 600, 600}},
        {"separate deposits on", 1, {1800, 6800, 2400}},
    };
    const unsigned id = 42;
    einzahlung(id, CDepotEinzahlung::kMonatlich, 2025, 100);
    einzahlung(id, CDepotEinzahlung::kMonatlich, 2027, 150);
    einzahlung(id, CDepotEinzahlung::kEinmalig, 2026, 5000);
    einzahlung(id + 1, CDepotEinzahlung::kEinmalig, 2025, 9999);
    for (const Case& c : cases)
    {
        CImmobilie i;
        i.ID = id;
        setDates(i, "01.01.2025");
        i.Plz = "";
        i.GrunderwerbsteuerAuf = 0;
        i.NotarProzent = 0;
        i.TabellenBis = 2027;
        i.IF_Ende = 0;
        // Without interest the balance is the plain sum of the deposits, which the last check
        // relies on: 1800 + 6800 + 2400 = 11000.
        i.IF_Zinssatz = 0;
        i.IF_MonatlicheEinzahlungen = 50;
        i.IF_GesonderteEinzahlungen = c.gesondert;
        // Has to run after the settings and before any deposit or balance is read.
        i.InvestmentfondsKalkulieren();
        for (int n = 0; n < 3; ++n)
            EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2025 + n).value, c.einzahlung[n])
                << c.name << " " << 2025 + n;
        EXPECT_NEAR(i.Investmentfonds.GetStand(2027).value,
                    c.einzahlung[0] + c.einzahlung[1] + c.einzahlung[2], 1e-6)
            << c.name;
    }
    EXPECT_TRUE(boxes.empty());
}
