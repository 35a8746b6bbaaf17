// Incidental costs, total investment, equity, financing need and the fit of the main loan.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace proptest;

namespace
{
// The sample object: price 290000, incidental costs 30900, total 320900.
CImmobilie objekt()
{
    CImmobilie i;
    sampleObject(i);
    return i;
}

// The property keeps the new loan in its list, so callers use the returned pointer for later
// checks and must not delete it. Without a discount and a fee, the loan pays out its full gross
// amount.
CDarlehen* darlehen(CImmobilie& i, double brutto, double disagio = 0, double bearbeitung = 0)
{
    CDarlehen* d = i.addDarlehen();
    d->SetBrutto(brutto);
    d->SetDisagioProzent(disagio);
    d->SetBearbeitungProzent(bearbeitung);
    return d;
}

// Sets just the year and the rent of the object; the other rent fields keep the defaults of
// CMietJahr. The parameter hides the function objekt() of this namespace inside the body.
void miete(CImmobilie& i, int jahr, double objekt)
{
    CMietJahr m;
    m.Jahr = jahr;
    m.Objekt = objekt;
    i.Mieten.AddMietJahr(m);
}
} // namespace

// Every case changes a fresh sample object and checks two sums: all incidental costs, and the same
// costs less what is counted as price. The kitchen is worth 8000 here: leaving it out lowers both
// sums to 22900, while counting it as price lowers only the second.
TEST(ImmobilieKosten, IncidentalCostsAddEveryPart)
{
    struct Case
    {
        const char* name;
        // Runs on the sample object before either sum is read.
        std::function<void(CImmobilie&)> setup;
        double nebenkosten;
        // Expected costs without the kitchen and furniture that are marked as part of the price.
        double ohneKueche;
    };
    const Case cases[] = {
        {"plain", [](CImmobilie&) {}, 30900, 30900},
        {"kitchen left out", [](CImmobilie& i) { i.KuecheSupp = 1; }, 22900, 22900},
        {"kitchen counted as price", [](CImmobilie& i) { i.KuecheKP = 1; }, 30900, 22900},
        {"furniture as price too",
         [](CImmobilie& i) {
             // Furniture counted as price behaves like the kitchen: 30900 + 4000 = 34900 in the
             // full sum, and 34900 - 8000 - 4000 = 22900 in the other.
             i.KuecheKP = 1;
             i.Moebel = 4000;
             i.MoebelKP = 1;
         },
         34900, 22900},
        {"expenses of every year",
         [](CImmobilie& i) {
             // Two different years show that the costs are not limited to the year of purchase:
             // 30900 + 1000 + 500 = 32400.
             i.addWerbkost(2024, "Finanzierungsvermittlung", 1000);
             i.addWerbkost(2026, "Beratung", 500);
         },
         32400, 32400},
        {"processing fee of the loans", [](CImmobilie& i) { darlehen(i, 100000, 0, 1); }, 31900, 31900},
        {"maintenance expense of the purchase", [](CImmobilie& i) { i.Erhaltungsaufwand = 2000; }, 32900,
         32900},
        {"savings deposit financed", [](CImmobilie& i) { i.IF_EinmaligeEinzahlung = 5000; }, 35900, 35900},
        {"rent-restricted grant", [](CImmobilie& i) { i.FGMZuschuss = 3000; }, 27900, 27900},
        {"rent guarantee financed",
         [](CImmobilie& i) {
             // Two months of the 1000 rent are added to the costs: 30900 + 2000 = 32900.
             miete(i, 2024, 1000);
             i.MietgarantieMonate = 2;
         },
         32900, 32900},
        {"rent guarantee paid in its year",
         [](CImmobilie& i) {
             miete(i, 2024, 1000);
             i.MietgarantieMonate = 2;
             // With this flag the same guarantee stays out of the costs, so the sum falls back to
             // 30900.
             i.MietgaNichtFinanz = 1;
         },
         30900, 30900},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = objekt();
        c.setup(i);
        EXPECT_NEAR(i.Nebenkosten().value, c.nebenkosten, 1e-6) << c.name;
        EXPECT_NEAR(i.NebenkostenOhneKueche().value, c.ohneKueche, 1e-6) << c.name;
        // Price with kitchen plus costs without it is always price plus costs.
        EXPECT_NEAR(i.KaufpreisMitKueche().value + i.NebenkostenOhneKueche().value,
                    i.Kaufpreis().value + i.Nebenkosten().value, 1e-6)
            << c.name;
    }
}

// Equity is the total less what the loans pay out. With 300000 gross and 5 % discount, 285000 is
// paid out, so 320900 - 285000 = 35900 is left as equity, about 11 % of the total. A gap of less
// than one euro either way counts as fully financed.
TEST(ImmobilieKosten, EquityAndNeed)
{
    struct Case
    {
        const char* name;
        double brutto;
        double disagio;
        double gesamt;
        double eigenkapital;
        // What the loans must pay out, after the discount. Within a euro of the total it snaps to
        // the total: 320899.60 becomes 320900.
        double finanzierung;
        // The gross loan behind that need, so it exceeds the need by the discount: 300000 against
        // 285000.
        double darlehen;
        // Whole percent of the total, with the percent sign as an HTML entity. Over-financing
        // gives a negative figure: -10000 of 320900 is -3.
        const char* prozent;
    };
    // A loan with a processing fee would change the total; these have none.
    const Case cases[] = {
        {"no loan", 0, 0, 320900, 320900, 0, 0, "100 &#x25;"},
        {"plain loan", 250000, 0, 320900, 70900, 250000, 250000, "22 &#x25;"},
        {"loan with discount", 300000, 5, 320900, 35900, 285000, 300000, "11 &#x25;"},
        {"loans cover all", 320900, 0, 320900, 0, 320900, 320900, "0 &#x25;"},
        {"less than a euro short", 320899.60, 0, 320900, 0, 320900, 320900, "0 &#x25;"},
        {"less than a euro over", 320900.50, 0, 320900, 0, 320900, 320900, "0 &#x25;"},
        {"one euro forty left", 320898.60, 0, 320900, 1.40, 320898.60, 320898.60, "0 &#x25;"},
        {"over-financed", 330900, 0, 320900, -10000, 330900, 330900, "-3 &#x25;"},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = objekt();
        // Zero stands for a property without any loan, not for a loan of zero.
        if (c.brutto != 0)
            darlehen(i, c.brutto, c.disagio);
        EXPECT_NEAR(i.Gesamtaufwand().value, c.gesamt, 1e-6) << c.name;
        // The Betrag members are read right after the method of the same name and must hold the
        // result just returned.
        EXPECT_NEAR(i.BetragGesamtaufwand.value, c.gesamt, 1e-6) << c.name;
        EXPECT_NEAR(i.Eigenkapital().value, c.eigenkapital, 1e-6) << c.name;
        EXPECT_NEAR(i.Finanzierungsbedarf().value, c.finanzierung, 1e-6) << c.name;
        EXPECT_NEAR(i.BetragFinanzierungsbedarf.value, c.finanzierung, 1e-6) << c.name;
        EXPECT_NEAR(i.Darlehensbedarf().value, c.darlehen, 1e-6) << c.name;
        EXPECT_NEAR(i.BetragDarlehensbedarf.value, c.darlehen, 1e-6) << c.name;
        EXPECT_EQ(i.EigenkapitalInProzent(), c.prozent) << c.name;
    }

    CImmobilie marketing = objekt();
    marketing.Marketing = 5000;
    // Marketing widens the fee base (5000 x 4.5 %) and is added to the total once more.
    EXPECT_NEAR(marketing.Gesamtaufwand().value, 320900 + 225 + 5000 + 175, 1e-6);
}

// Covers the divisions whose divisor can become zero: the total, the living area and the paid-out
// share of a loan.
TEST(ImmobilieKosten, ZeroInputsStayFinite)
{
    CImmobilie i;
    // With these at zero and no price set, nothing adds to the total, so the equity percentage
    // would otherwise be zero divided by zero.
    i.GrunderwerbsteuerAuf = 0;
    i.NotarProzent = 0;
    i.Wohnflaeche = 0;
    EXPECT_EQ(i.Gesamtaufwand().value, 0.0);
    EXPECT_EQ(i.EigenkapitalInProzent(), "0 &#x25;");
    EXPECT_EQ(i.GetMieteProQm().value, 0.0);

    // A loan whose discount and fee take all of it: nothing to fit, the loan stays.
    CImmobilie voll = objekt();
    // 60 % discount and 40 % fee use up the whole gross amount, so no loan size could change the
    // equity. The fit returns the present 1000 and leaves the loan alone.
    CDarlehen* d = darlehen(voll, 1000, 60, 40);
    EXPECT_EQ(voll.SetEigenkapital(50000, 0, 0).value, 1000.0);
    EXPECT_EQ(d->GetBrutto().value, 1000.0);
}

// Occupancy in July 2024 selects the rent of 2025: 960 / 12 gives a living area of 80 m2. The
// rents of 2024 and 2027 would give 10 and 15 instead, so a wrong year shows up.
TEST(ImmobilieKosten, RentPerSquareMetreOfTheYearAfterOccupancy)
{
    CImmobilie i = objekt();
    i.Bezug = CDatum("01.07.2024");
    miete(i, 2024, 800);
    miete(i, 2025, 960);
    miete(i, 2027, 1200);
    EXPECT_DOUBLE_EQ(i.GetMieteProQm().value, 12.0);
}

// SetEigenkapital changes the gross amount of the first loan until the equity matches the target.
// Each case checks the returned amount, the amount stored in the loan and the equity calculated
// afresh from it.
TEST(ImmobilieKosten, MainLoanFitsTheEquity)
{
    struct Case
    {
        const char* name;
        // The wanted equity. It has no effect when the incidental costs are chosen as the target,
        // which is why those cases pass 99999.
        double eigenkapital;
        // 1 rounds the loan to whole thousands, so the equity can miss the target: 251000 with a 1
        // % fee gives 320900 + 2510 - 251000 = 72410 instead of 72500.
        int runden;
        // 1 makes the incidental costs without a kitchen bought as price the equity: 30900, or
        // 22900 with the kitchen in the price.
        int nebenkosten;
        double disagio;
        double bearbeitung;
        double andererNetto; // a second loan's gross without discount
        // A lower limit as a percentage of the purchase price: 10 % of 290000 is 29000, which
        // replaces a target of 20000 but not one of 40000.
        double mindestProzent;
        int kuecheKP;
        double brutto;
        // In the last case 320900 - 321400.50 = -500.50 becomes a loan of 0, so the whole total is
        // equity. Rounding to the nearest thousand would have given -1000.
        double eigenkapitalDanach;
    };
    const Case cases[] = {
        {"plain", 70900, 0, 0, 0, 0, 0, 0, 0, 250000, 70900},
        // 320900 - 0.99 G = 72500: G = 250909.09 with the fee rounded to cents.
        {"processing fee", 72500, 0, 0, 0, 1, 0, 0, 0, 250909.09, 72500},
        {"processing fee to thousands", 72500, 1, 0, 0, 1, 0, 0, 0, 251000, 72410},
        {"discount", 35900, 0, 0, 5, 0, 0, 0, 0, 300000, 35900},
        {"second loan", 70900, 0, 0, 0, 0, 100000, 0, 0, 150000, 70900},
        // 320900 - 70400 = 250500: half a thousand rounds up.
        {"half a thousand up", 70400, 1, 0, 0, 0, 0, 0, 0, 251000, 69900},
        {"just under half down", 70401, 1, 0, 0, 0, 0, 0, 0, 250000, 70900},
        {"minimum equity raises the target", 20000, 0, 0, 0, 0, 0, 10, 0, 291900, 29000},
        {"equity given above the minimum", 40000, 0, 0, 0, 0, 0, 10, 0, 280900, 40000},
        {"equity of the incidental costs", 99999, 0, 1, 0, 0, 0, 0, 0, 290000, 30900},
        {"costs without a kitchen bought as price", 99999, 0, 1, 0, 0, 0, 0, 1, 298000, 22900},
        // More equity than the investment: the loan turns negative, cut toward zero.
        {"negative loan cut toward zero", 321400.50, 1, 0, 0, 0, 0, 0, 0, 0, 320900},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = objekt();
        i.MindesteigenkapitalProzent = c.mindestProzent;
        i.KuecheKP = c.kuecheKP;
        // The main loan must be added first, since the first one is fitted. Its starting amount
        // matches no expected result, so a loan left unchanged fails the test.
        CDarlehen* haupt = darlehen(i, 12345, c.disagio, c.bearbeitung);
        // This loan keeps its amount and only reduces what the main loan has to cover: 250000 -
        // 100000 = 150000.
        if (c.andererNetto != 0)
            darlehen(i, c.andererNetto);
        const double brutto = i.SetEigenkapital(c.eigenkapital, c.runden, c.nebenkosten).value;
        EXPECT_NEAR(brutto, c.brutto, 0.005) << c.name;
        EXPECT_NEAR(haupt->GetBrutto().value, c.brutto, 0.005) << c.name;
        EXPECT_NEAR(i.Eigenkapital().value, c.eigenkapitalDanach, 0.005) << c.name;
    }

    // Without a loan there is nothing to fit: the result is 0 and no loan is created.
    CImmobilie ohne = objekt();
    EXPECT_EQ(ohne.SetEigenkapital(50000, 1, 0).value, 0.0);
    EXPECT_EQ(ohne.countDarlehen(), 0);
}

TEST(ImmobilieKosten, MainLoanFitWithFinancedCommitmentInterest)
{
    struct Case
    {
        const char* name;
        double bereitstProzent;
        int runden;
    };
    // Commitment interest at the full gross amount for 24 months is financed, so every pass
    // changes the total that the next pass fits. 3 % converges; 100 % (twice the loan a pass)
    // has no fit at all and must still end with a finite loan.
    const Case cases[] = {
        {"converging", 3, 0},
        {"converging to thousands", 3, 1},
        {"unreachable", 100, 0},
        {"unreachable to thousands", 100, 1},
    };
    for (const Case& c : cases)
    {
        CImmobilie i = objekt();
        // These two dates are the 24 months of commitment interest, so 3 % a year adds 6 % of the
        // gross loan to the total.
        i.Kauf = CDatum("01.01.2024");
        i.Fertigstellung = CDatum("01.01.2026");
        i.ZinsUndTilgung = 1;
        i.BauzeitzinsenArt = 2;
        i.BereitstFinanzieren = 1;
        CDarlehen* haupt = darlehen(i, 0);
        haupt->SetBereitstProzent(c.bereitstProzent);
        const double brutto = i.SetEigenkapital(70900, c.runden, 0).value;
        EXPECT_TRUE(std::isfinite(brutto)) << c.name;
        // Only the converging cases have an amount to compare with; for the others a finite result
        // is all that is required.
        if (c.bereitstProzent < 10)
        {
            // 320900 + 0.06 G - G = 70900.
            const double genau = 250000 / 0.94;
            // Rounding to thousands moves the loan off the exact 265957.45, so the check then
            // allows a difference of up to 1000.
            const double toleranz = c.runden ? 1000 : 0.01;
            EXPECT_NEAR(i.Eigenkapital().value, 70900, toleranz) << c.name;
            EXPECT_NEAR(brutto, genau, c.runden ? 1000 : 0.01) << c.name;
        }
    }
}
