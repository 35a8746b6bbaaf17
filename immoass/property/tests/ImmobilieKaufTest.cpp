// Transfer tax of the record, purchase price parts, fees and grants.
#include "core/tests/FixedClock.h"
#include "immoass/property/Immobilie.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A record with the price inputs cleared.
CImmobilie leer()
{
    CImmobilie i;
    // Every price, rate and date a test relies on is set by the test itself on top of this record,
    // so the expected figures can be worked out from the lines next to them.
    i.Plz = "";
    i.GwStPrz = 0;
    i.NotarProzent = 0;
    i.MaklerProzent = 0;
    // Base 2 makes the object price the base for the transfer tax and also for the notary and
    // broker fees; tests that need another base overwrite it.
    i.GrunderwerbsteuerAuf = 2;
    // The 80 m² go into all per-m² results further down: 0.5 * 80 = 40 surcharge, 250 * 80 = 20000
    // grant, 155 * 80 = 12400 refund.
    i.Wohnflaeche = 80;
    return i;
}
} // namespace

TEST(ImmobilieKauf, TransferTaxRateOfTheRecord)
{
    struct Case
    {
        const char* name;
        const char* plz;
        long kauf;
        double gwStPrz;
        double rate;
        // What GwStPrz holds after the call, not before it; gwStPrz above is the typed input.
        double gespeichert;
    };
    // The two Sachsen rows lie one day apart, so they pin the change from 3.5 to 5.5 to purchases
    // from 1 January 2023 on.
    const Case cases[] = {
        {"Berlin 2010", "10115", 20100301, 0, 6.0, 6.0},
        {"Sachsen before 2023", "01067", 20221231, 0, 3.5, 3.5},
        {"Sachsen from 2023", "01067", 20230101, 0, 5.5, 5.5},
        {"a postcode replaces a typed rate", "99084", 20240102, 3.5, 5.0, 5.0},
        {"abroad: charged 5 %, 0 stored", "87491", 20240101, 3.5, 5.0, 0.0},
        {"letters only", "abc", 20240101, 3.5, 5.0, 0.0},
        {"no postcode keeps the typed rate", "", 20240101, 3.5, 3.5, 3.5},
        {"no postcode and no rate", "", 20240101, 0, 5.0, 0.0},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = leer();
        i.Plz = c.plz;
        i.Kauf = c.kauf;
        i.GwStPrz = c.gwStPrz;
        EXPECT_DOUBLE_EQ(i.GrunderwerbsteuerProzent().value, c.rate) << c.name;
        // Has to come after the call above, which is what replaces the typed rate: 3.5 becomes 5.0
        // for 99084 and 0 for 87491.
        EXPECT_DOUBLE_EQ(i.GwStPrz.value, c.gespeichert) << c.name;
    }
}

TEST(ImmobilieKauf, TransferTaxAmountByBase)
{
    struct Case
    {
        const char* name;
        int auf;
        // With 1200 here the tax rises from 80000 * 0.035 = 2800 to 3088, so the lease adds 288.
        double erbpacht;
        double steuer;
    };
    // Bayern 3.5 %; land 80000, object 280000 (with garages), renovation 10000, marketing 5000.
    const Case cases[] = {
        {"nothing", 0, 0, 0.0},
        {"land only", 1, 0, 2800.00},
        {"land only with ground lease", 1, 1200, 3088.00},
        {"object and marketing", 2, 0, 285000 * 0.035},
        {"with renovation", 3, 0, 295000 * 0.035},
        {"unknown value", 4, 0, 0.0},
    };
    // The object is 80000 + 170000 + 2 * 15000 = 280000. Base 2 adds the marketing (285000), base
    // 3 the renovation as well (295000); 0 and any value without a meaning, such as 4, give no
    // tax.
    for (const Case& c : cases)
    {
        CImmobilie i = leer();
        i.Plz = "80331";
        i.Kauf = 20240101;
        i.KpGrund = 80000;
        i.KpNeubau = 170000;
        i.AnzahlGarage = 2;
        i.KpGarage = 15000;
        i.Sanierung = 10000;
        i.Marketing = 5000;
        i.GrunderwerbsteuerAuf = c.auf;
        i.Erbpachtzinsen = c.erbpacht;
        EXPECT_NEAR(i.Grunderwerbsteuer().value, c.steuer, 1e-9) << c.name;
        // Grunderwerbsteuer() leaves its result in this field, so it is read only after the call.
        EXPECT_NEAR(i.BetragGrunderwerbsteuer.value, c.steuer, 1e-9) << c.name;
        // The ground-lease surcharge never shows in the rate.
        EXPECT_DOUBLE_EQ(i.GrunderwerbsteuerProzent().value, 3.5) << c.name;
    }
}

TEST(ImmobilieKauf, PriceParts)
{
    CImmobilie i = leer();
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    i.AnzahlGarage = 2;
    i.KpGarage = 15000;
    EXPECT_DOUBLE_EQ(i.KaufpreisGarage().value, 30000);
    EXPECT_DOUBLE_EQ(i.KaufpreisObjekt().value, 280000);
    EXPECT_DOUBLE_EQ(i.KaufpreisNurObjekt().value, 250000);
    i.Sanierung = 10000;
    // Renovation counts in the full price, 280000 + 10000, while KaufpreisObjekt() above was
    // checked before it was set.
    EXPECT_DOUBLE_EQ(i.Kaufpreis().value, 290000);
    EXPECT_DOUBLE_EQ(i.BetragKaufpreis.value, 290000);
    // Land, new build and renovation without the garages: 50000 + 200000 + 10000.
    EXPECT_DOUBLE_EQ(i.KaufpreisNurObjektohneKueche().value, 260000);

    // The setter turns a total into a price per garage: 30000 / 2 = 15000.
    i.SetKaufpreisGarageGesamt(30000);
    EXPECT_DOUBLE_EQ(i.KpGarage.value, 15000);
    i.AnzahlGarage = 0;
    // With no garages there is nothing to divide by, so the total is stored undivided.
    i.SetKaufpreisGarageGesamt(30000);
    EXPECT_DOUBLE_EQ(i.KpGarage.value, 30000);
    i.AnzahlStellplatz = 4;
    // Setter and getter must cancel out: the total is divided by the 4 spaces and multiplied by
    // them again.
    i.SetKaufpreisStellplatzGesamt(10000);
    EXPECT_DOUBLE_EQ(i.KaufpreisStellplatz().value, 10000);

    EXPECT_EQ(i.Sanierungsbezeichnung(), "Sanierung laut Baubeschreibung");
    i.SanierungsbezeichnungText = "Modernisierung";
    EXPECT_EQ(i.Sanierungsbezeichnung(), "Modernisierung");
}

TEST(ImmobilieKauf, KitchenAndFurniture)
{
    struct Case
    {
        const char* name;
        // Leaving out wins over counting in the price: the last case sets both switches and still
        // gets 0 for the kitchen and an unchanged price.
        int supp;
        int kp;
        double preis;
        double zuschlagQm;
        double mitKueche;
    };
    // Price 290000, kitchen 8000 with 0.50 per m², furniture 4000 with 0.25 per m², 80 m².
    const Case cases[] = {
        {"counted in the costs", 0, 0, 8000, 0.5, 290000},
        {"counted in the price", 0, 1, 8000, 0.5, 290000 + 8000 + 4000},
        {"left out", 1, 1, 0, 0, 290000},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = leer();
        i.KpNeubau = 290000;
        i.Kueche = 8000;
        i.KuecheMietzuschlag = 0.5;
        i.Moebel = 4000;
        i.MoebelMietzuschlag = 0.25;
        i.KuecheSupp = c.supp;
        i.MoebelSupp = c.supp;
        i.KuecheKP = c.kp;
        i.MoebelKP = c.kp;
        EXPECT_DOUBLE_EQ(i.GetKueche().value, c.preis) << c.name;
        EXPECT_DOUBLE_EQ(i.GetKuecheMietzuschlagProQm().value, c.zuschlagQm) << c.name;
        EXPECT_DOUBLE_EQ(i.GetKuecheMietzuschlag().value, c.zuschlagQm * 80) << c.name;
        // The furniture surcharge of 0.25 is half the kitchen's 0.5, so half of zuschlagQm fits
        // all cases, the left-out one with 0 included.
        EXPECT_DOUBLE_EQ(i.GetMoebelMietzuschlag().value, c.zuschlagQm / 2 * 80) << c.name;
        EXPECT_DOUBLE_EQ(i.KaufpreisMitKueche().value, c.mitKueche) << c.name;
    }
}

TEST(ImmobilieKauf, FeesAndTypedFeeAmounts)
{
    struct Case
    {
        const char* name;
        int auf;
        double notar;
    };
    // The fee base follows GrunderwerbsteuerAuf just as the tax does: 1.5 % of 280000 is 4200,
    // with the renovation 1.5 % of 290000 is 4350.
    const Case cases[] = {{"object price", 2, 4200.00}, {"with renovation", 3, 4350.00}};
    for (const Case& c : cases)
    {
        CImmobilie i = leer();
        i.KpGrund = 50000;
        i.KpNeubau = 200000;
        i.AnzahlGarage = 2;
        i.KpGarage = 15000;
        i.Sanierung = 10000;
        i.NotarProzent = 1.5;
        i.MaklerProzent = 3.57;
        i.GrunderwerbsteuerAuf = c.auf;
        EXPECT_DOUBLE_EQ(i.Notargebuehr().value, c.notar) << c.name;
        EXPECT_DOUBLE_EQ(i.BetragNotargebuehr.value, c.notar) << c.name;
        // Dividing by 1.5 gives one percent of the base, so the broker fee is checked on the same
        // base as the notary's: 4200 / 1.5 * 3.57 = 9996.
        EXPECT_DOUBLE_EQ(i.Maklergebuehr().value, c.notar / 1.5 * 3.57) << c.name;
    }

    CImmobilie i = leer();
    i.KpGrund = 50000;
    i.KpNeubau = 200000;
    i.AnzahlGarage = 2;
    i.KpGarage = 15000;
    // Amounts are typed in German notation, with a point for thousands and a comma for decimals.
    // The rate is worked back from the object price: 4200 / 280000 = 1.5 %.
    i.SetNotarKosten("4.200,00");
    EXPECT_NEAR(i.NotarProzent.value, 1.5, 1e-12);
    i.SetNotarKosten("0");
    EXPECT_NEAR(i.NotarProzent.value, 1.5, 1e-12) << "a zero notary amount keeps the rate";
    i.SetMaklerKosten("9.996,00");
    EXPECT_NEAR(i.MaklerProzent.value, 3.57, 1e-12);
    // Unlike the notary amount, a zero broker amount does clear the rate.
    i.SetMaklerKosten("0");
    EXPECT_EQ(i.MaklerProzent.value, 0.0);

    // Without any price there is no base: the notary rate stays, the broker rate becomes 0.
    CImmobilie ohne = leer();
    // Both rates start above 0, otherwise a kept rate could not be told from one that was reset.
    ohne.NotarProzent = 2;
    ohne.MaklerProzent = 3;
    ohne.SetNotarKosten("1.000,00");
    ohne.SetMaklerKosten("1.000,00");
    EXPECT_EQ(ohne.NotarProzent.value, 2.0);
    EXPECT_EQ(ohne.MaklerProzent.value, 0.0);
}

// The grant is handed out in a fixed order, listed part, new build, old building, each taking no
// more than its own price and what is left. In the first case 20000 - 15000 - 3000 leaves 2000 for
// an old building of 10000.
TEST(ImmobilieKauf, DeveloperGrantSplit)
{
    struct Case
    {
        const char* name;
        double denkmal, neubau, altbau;
        double zuschuss, dz, nz, az;
    };
    // 80 m² at 250 per m² = 20000, less than the price in every case.
    const Case cases[] = {
        {"listed, new, old", 15000, 3000, 10000, 20000, 15000, 3000, 2000},
        {"listed takes it all", 25000, 3000, 10000, 20000, 20000, 0, 0},
        {"more grant than parts", 1000, 1000, 1000, 20000, 1000, 1000, 1000},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = leer();
        i.Denkmalzuschuss = 1;
        i.DenkmalzuschussProQm = 250;
        // The land keeps the price above 20000, so the cap on the purchase price stays out of the
        // split. In the last case 17000 of the grant go to no part.
        i.KpGrund = 50000;
        i.Denkmal = c.denkmal;
        i.KpNeubau = c.neubau;
        i.KpAltbau = c.altbau;
        EXPECT_DOUBLE_EQ(i.BautraegerZuschuss().value, c.zuschuss) << c.name;
        EXPECT_DOUBLE_EQ(i.DenkmalZuschuss().value, c.dz) << c.name;
        EXPECT_DOUBLE_EQ(i.NeubauZuschuss().value, c.nz) << c.name;
        EXPECT_DOUBLE_EQ(i.AltbauZuschuss().value, c.az) << c.name;
    }
    // The grant never exceeds the purchase price; without the switch it is 0.
    CImmobilie klein = leer();
    klein.Denkmalzuschuss = 1;
    klein.DenkmalzuschussProQm = 250;
    // This is the whole price, and it is below 80 * 250 = 20000, so the cap decides.
    klein.Denkmal = 12345.67;
    EXPECT_DOUBLE_EQ(klein.BautraegerZuschuss().value, 12345.67);
    klein.Denkmalzuschuss = 0;
    EXPECT_EQ(klein.BautraegerZuschuss().value, 0.0);
}

TEST(ImmobilieKauf, HousingAndKfwGrants)
{
    CImmobilie i = leer();
    // This grant is split in proportion to the parts, not in order: 100000 to 50000 makes 6000 and
    // 3000.
    i.FGMZuschuss = 9000;
    i.KpAltbau = 100000;
    i.KpNeubau = 50000;
    EXPECT_DOUBLE_EQ(i.AltbauFGMZuschuss().value, 6000.00);
    EXPECT_DOUBLE_EQ(i.NeubauFGMZuschuss().value, 3000.00);
    EXPECT_DOUBLE_EQ(i.DenkmalFGMZuschuss().value, 0.00);
    i.KpAltbau = 0;
    i.KpNeubau = 0;
    // With all parts at 0 the shares must be 0; a plain 0 / 0 would give NaN and fail the
    // comparison.
    EXPECT_EQ(i.AltbauFGMZuschuss().value + i.NeubauFGMZuschuss().value + i.DenkmalFGMZuschuss().value, 0.0);

    i.WDZuschuss = 5000;
    // Year 0 means no year of its own, so the grant falls in the completion year, 2024.
    i.WDZuschussJahr = 0;
    i.Fertigstellung = 20240630;
    EXPECT_EQ(i.WdZuschuss(2024).value, 5000);
    EXPECT_EQ(i.WdZuschuss(2025).value, 0);
    // Asking for year 0 gives the amount whatever year it falls in.
    EXPECT_EQ(i.WdZuschuss(0).value, 5000);
    EXPECT_EQ(i.WdZuschussNeutral(2024).value, 0);
    i.WDZuschussNeutral = 1;
    EXPECT_EQ(i.WdZuschussNeutral(2024).value, 5000);
    // A year entered here takes precedence over the completion year.
    i.WDZuschussJahr = 2026;
    EXPECT_EQ(i.WdZuschuss(2024).value, 0);
    EXPECT_EQ(i.WdZuschuss(2026).value, 5000);
}

TEST(ImmobilieKauf, SubsidyRefundFallsInTheOccupancyYear)
{
    CImmobilie i = leer();
    i.bFoerdermittelerstattung = 1;
    i.FoerdermittelerstattungProQm = 155;
    i.Bezug = 20250301;
    EXPECT_EQ(i.Foerdermittelerstattung(0).value, 0) << "no new build, no refund";
    // The refund needs a new build, but its amount comes from the living area, not from this
    // price.
    i.KpNeubau = 200000;
    EXPECT_DOUBLE_EQ(i.Foerdermittelerstattung(0).value, 12400);
    EXPECT_DOUBLE_EQ(i.Foerdermittelerstattung(2025).value, 12400);
    EXPECT_EQ(i.Foerdermittelerstattung(2026).value, 0);
    i.bFoerdermittelerstattung = 0;
    EXPECT_EQ(i.Foerdermittelerstattung(0).value, 0);
}

TEST(ImmobilieKauf, DatesAreMadeConsistent)
{
    // Must stand before Today(), so that the age limits and the expected dates do not depend on
    // the day the test runs.
    kvtest::FixedClock clock(2026, 3, 14);
    CDatum heute;
    heute.Today();
    struct Case
    {
        const char* name;
        int kaufJahr;
        bool kaufHeute;
    };
    // With the clock in 2026 these are purchases in 2015 and 2016: the older one is moved to
    // today, the other keeps its date.
    const Case cases[] = {{"eleven years ago", heute.year - 11, true},
                          {"ten years ago", heute.year - 10, false}};
    for (const Case& c : cases)
    {
        CImmobilie i = leer();
        // Builds the date as a yyyymmdd number for 1 June, for example 2016 * 10000 + 601 =
        // 20160601.
        i.Kauf = long(c.kaufJahr) * 10000 + 601;
        i.Fertigstellung = CDatum();
        // Occupancy in 1999 lies before the purchase and is pulled up to it; the empty completion
        // date is filled with the purchase date too.
        i.Bezug = 19990101;
        i.ClearDateFields();
        const CDatum kauf = c.kaufHeute ? heute : CDatum(long(c.kaufJahr) * 10000 + 601);
        EXPECT_EQ(i.Kauf, kauf) << c.name;
        EXPECT_EQ(i.Fertigstellung, kauf) << c.name;
        EXPECT_EQ(i.Bezug, kauf) << c.name;
    }
    CImmobilie i = leer();
    i.Kauf = heute;
    i.Fertigstellung = heute + 400;
    // Occupancy lies after the purchase but before completion, so it moves to the completion date,
    // which itself stays as entered.
    i.Bezug = heute + 100;
    i.ClearDateFields();
    EXPECT_EQ(i.Fertigstellung, heute + 400);
    EXPECT_EQ(i.Bezug, heute + 400);
}
