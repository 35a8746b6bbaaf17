// The equity's parts and their text, property value less debt, the surplus test and the expiry
// of the life-insurance loans.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

using namespace proptest;

namespace
{
class Immobilie : public CImmobilie
{
  public:
    using CImmobilie::ZusatztextEigenkapital;
};

// A loan that costs nothing a year: its residual debt stays its gross amount.
void zinsloserKredit(CImmobilie& i, double brutto)
{
    CDarlehen* d = i.addDarlehen();
    d->SetBrutto(brutto);
}
} // namespace

TEST(ImmobilieEigenkapital, EquityPartsAndTheirText)
{
    struct Case
    {
        const char* name;
        double darlehen;
        double ek2;
        double ek3;
        double ek1;
        const char* text;
    };
    const Case cases[] = {
        // Amounts without decimals are money texts with a dash for the cents.
        {"no further parts", 300900, 0, 0, 20000, ""},
        {"parts that cancel out", 300900, 5000, -5000, 20000, ""},
        {"own equity under a euro is left out", 310899.50, 10000, 0, 0.5, "Zuschuss 10.000,--"},
        {"own equity first", 308900, 10000, 0, 2000, "Eigenkapital 2.000,--, Zuschuss 10.000,--"},
        {"negative own equity", 312900, 10000, 0, -2000, "Eigenkapital -2.000,--, Zuschuss 10.000,--"},
        {"all three", 290900, 10000, 5000, 15000,
         "Eigenkapital 15.000,--, Zuschuss 10.000,--, Bausparen 5.000,--"},
        {"third part alone", 308900, 0, 5000, 7000, "Eigenkapital 7.000,--, Bausparen 5.000,--"},
    };
    for (const Case& c : cases)
    {
        Immobilie i;
        sampleObject(i);
        zinsloserKredit(i, c.darlehen);
        i.EkBetrag2 = c.ek2;
        i.EkText2 = "Zuschuss";
        i.EkBetrag3 = c.ek3;
        i.EkText3 = "Bausparen";
        EXPECT_NEAR(i.EkBetrag1().value, c.ek1, 1e-6) << c.name;
        EXPECT_EQ(i.ZusatztextEigenkapital(), c.text) << c.name;
    }
}

TEST(ImmobilieEigenkapital, ValueLessDebtFromTheStartYear)
{
    struct Case
    {
        const char* name;
        int zinsUndTilgung;
        int jahr;
        double wert;
    };
    // Purchase 2024, completion 2025, occupancy 2026; value 290000 rising 2 % a year from the
    // completion year; one loan of 100000 that is never repaid.
    const Case cases[] = {
        {"before the purchase", 0, 2023, 0},
        {"purchase year", 0, 2024, 190000},
        {"completion not yet reached", 1, 2024, 0},
        {"completion year", 1, 2025, 190000},
        {"occupancy not yet reached", 2, 2025, 0},
        {"a year after occupancy", 2, 2027, 290000 * 1.02 * 1.02 - 100000},
        {"unknown start counts from purchase", 7, 2024, 190000},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        sampleObject(i);
        i.Fertigstellung = CDatum("01.03.2025");
        i.Bezug = CDatum("01.04.2026");
        i.IndexObjektwert = 2;
        i.ZinsUndTilgung = c.zinsUndTilgung;
        zinsloserKredit(i, 100000);
        EXPECT_NEAR(i.ObjektwertMinusRestschuld(c.jahr).value, c.wert, 0.01) << c.name;
    }
}

TEST(ImmobilieEigenkapital, SurplusAtTheEndOfTheTables)
{
    struct Case
    {
        const char* name;
        double index;
        int bis;
        double darlehen;
        double selbstgenutztMiete;
        bool ueberschuss;
    };
    // Equity plus debt is the total of 320900 against a value of 290000; a value rising 2 % for
    // ten years reaches 353504; an imputed rent of 6000 a year adds up over the years held.
    const Case cases[] = {
        {"value below the investment", 0, 2034, 0, 0, false},
        {"value grown above it", 2, 2034, 0, 0, true},
        {"a loan changes nothing", 2, 2034, 100000, 0, true},
        {"three years of imputed rent", 0, 2026, 0, 500, false},
        {"eleven years of imputed rent", 0, 2034, 0, 500, true},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        sampleObject(i);
        setDates(i, "01.01.2024");
        i.IndexObjektwert = c.index;
        i.TabellenVon = 2024;
        i.TabellenBis = c.bis;
        if (c.darlehen != 0)
            zinsloserKredit(i, c.darlehen);
        if (c.selbstgenutztMiete != 0)
        {
            i.FlaecheSelbstgenutzt = i.Wohnflaeche;
            CMietJahr m;
            m.Jahr = 2024;
            m.Objekt_Selbstgenutzt = c.selbstgenutztMiete;
            i.Mieten.AddMietJahr(m);
        }
        EXPECT_EQ(i.GetUeberschuss(), c.ueberschuss) << c.name;
        // A second run finds the same.
        EXPECT_EQ(i.GetUeberschuss(), c.ueberschuss) << c.name << " (again)";
    }
}

TEST(ImmobilieEigenkapital, LastExpiryOfLifeInsuranceLoans)
{
    struct Loan
    {
        int art;
        double brutto;
        int ablauf;
    };
    CImmobilie i;
    EXPECT_EQ(i.GetMaxJahrLvTilgung(), 0);
    const Loan loans[] = {
        {1, 50000, 2040}, {1, 0, 2050}, {0, 100000, 2060}, {1, 30000, 2045}, {3, 20000, 2055}};
    for (const Loan& l : loans)
    {
        CDarlehen* d = i.addDarlehen();
        d->SetTilgungsart(l.art);
        d->SetBrutto(l.brutto);
        d->SetAblaufJahr(l.ablauf);
    }
    // The unused life-insurance loan of 2050 and the other kinds do not count.
    EXPECT_EQ(i.GetMaxJahrLvTilgung(), 2045);
}
