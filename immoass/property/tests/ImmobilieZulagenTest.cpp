// The home-owner and child allowance of the buyers, on records without a database.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

using namespace proptest;

// Computes three yearly allowances from values set in memory and compares them with fixed amounts.
// The first two depend on the purchase date, the year of construction, the year asked for and the
// buyer's tax data, and the third on renovation cost per area and the completion year. Each call
// returns its amount and also keeps it in a member of the record.
TEST(ImmobilieZulagen, HomeOwnerAndChildAllowance)
{
    struct Case
    {
        const char* kauf;
        const char* fertig;
        int baujahr;
        int jahr;
        double zulage;
        double kindergeld;
    };
    // Fully self-used, 200 000 price, two children, eligible.
    const Case cases[] = {
        {"01.03.2003", "01.06.2003", 2001, 2002, 0, 0},
        {"01.03.2003", "01.06.2003", 2001, 2003, 2556, 1534},
        {"01.03.2003", "01.06.2003", 2001, 2004, 2556, 1600},
        {"01.03.2003", "01.06.2003", 2001, 2010, 2556, 1600},
        {"01.03.2003", "01.06.2003", 2001, 2011, 0, 0},
        {"01.03.2003", "01.06.2003", 2000, 2005, 1278, 1600},
        {"01.03.2005", "01.06.2005", 2005, 2005, 1250, 1600},
        {"01.03.2006", "01.06.2006", 2006, 2006, 0, 0},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        clearInputs(i);
        i.KpAltbau = 200000;
        i.FlaecheSelbstgenutzt = 80;
        i.Kauf = CDatum(c.kauf);
        i.Fertigstellung = CDatum(c.fertig);
        i.Baujahr = c.baujahr;
        CErwerber* e = addBuyer(i, 100);
        e->Steuerdaten.EigenheimzulageFaehig = 1;
        e->Steuerdaten.Kinder = 2;
        ASSERT_EQ(i.Kaufpreis().value, 200000) << c.kauf;
        EXPECT_DOUBLE_EQ(i.Eigenheimzulage(c.jahr).value, c.zulage) << c.kauf << " " << c.jahr;
        EXPECT_DOUBLE_EQ(i.BetragEigenheimzulage.value, c.zulage);
        EXPECT_DOUBLE_EQ(i.Baukindergeld(c.jahr).value, c.kindergeld) << c.kauf << " " << c.jahr;
        EXPECT_DOUBLE_EQ(i.BetragBaukindergeld.value, c.kindergeld);

        // Nobody eligible: nothing.
        e->Steuerdaten.EigenheimzulageFaehig = 0;
        EXPECT_EQ(i.Eigenheimzulage(c.jahr).value, 0);
        EXPECT_EQ(i.Baukindergeld(c.jahr).value, 0);
    }

    CImmobilie i;
    clearInputs(i);
    i.Wohnflaeche = 80;
    i.Sanierung = 60000;
    i.Fertigstellung = CDatum("01.06.2004");
    i.InvZulG3 = 1;
    EXPECT_DOUBLE_EQ(i.Investitionszulage(2005).value, 6768);
    EXPECT_DOUBLE_EQ(i.BetragInvestitionszulage.value, 6768);
    // Only the year after completion pays: finished in 2004 means 2005, not the year before or
    // after it.
    EXPECT_EQ(i.Investitionszulage(2004).value, 0);
    EXPECT_EQ(i.Investitionszulage(2006).value, 0);
    i.InvZulG3 = 0;
    i.InvZulG3a = 1;
    // 60000 on 80 m2 is 750 per m2, of which 700 count: 56000 at 22 percent gives 12320.
    EXPECT_DOUBLE_EQ(i.Investitionszulage(2005).value, 80 * 700 * 22.0 / 100);
    i.Sanierung = 4000; // at 50 per m2
    EXPECT_EQ(i.Investitionszulage(2005).value, 0);
    i.Wohnflaeche = 0; // no area: no division
    EXPECT_EQ(i.Investitionszulage(2005).value, 0);
}
