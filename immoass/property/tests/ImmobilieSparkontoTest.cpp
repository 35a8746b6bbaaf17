// The savings account: deposits, surpluses and the use of the end balance, on records without a
// database.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace proptest;

TEST(ImmobilieSparkonto, DepositsSurplusesAndUse)
{
    // Monthly deposits from the purchase month (20 March counts from April) or a
    // set start.
    {
        CImmobilie i;
        clearInputs(i);
        setDates(i, "20.03.2024");
        i.TabellenBis = 2030;
        i.IF_Ende = 0;
        i.IF_MonatlicheEinzahlungen = 100;
        i.IF_EinmaligeEinzahlung = 5000;
        i.InvestmentfondsKalkulieren();
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2024).value, 900);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2025).value, 1200);
        EXPECT_GT(i.Investmentfonds.GetStand(2024).value, 5899);

        i.IF_MtlEinzAbJahr = 2025;
        i.IF_MtlEinzAbMonat = 0;
        i.IF_EinmaligeEinzahlung = 0;
        i.InvestmentfondsKalkulieren();
        EXPECT_EQ(i.IF_MtlEinzAbMonat, 1);
        EXPECT_EQ(i.InvestmentfondsEinzahlung(2024).value, 0);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2025).value, 1200);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsEinzahlung(2026).value, 1200);
        // No loans: the end balance sets no special repayment anywhere.
        EXPECT_GT(i.InvestmentfondsSondertilgungAmEndeDerLaufzeit().value, 0);
        EXPECT_EQ(i.InvestmentfondsAuszahlungAmEndeDerLaufzeit().value, 0);
    }

    // Surpluses pay back the equity first, then go into the account.
    {
        CImmobilie i;
        clearInputs(i);
        setDates(i, "01.01.2024");
        i.KpGrund = 10000;
        i.TabellenBis = 2030;
        i.IF_UeberschuesseEinzahlen = 1;
        i.IF_AbzglEigenkapital = 1;
        i.Mieten.AddMietJahr([] {
            CMietJahr m;
            m.Jahr = 2024;
            m.Objekt = 1000.0 / 3;
            return m;
        }());
        const double eigenkapital = i.Eigenkapital().value;
        ASSERT_GT(eigenkapital, 4000);
        i.InvestmentfondsKalkulieren();
        double e = eigenkapital;
        for (int jahr = 2024; jahr <= 2030; ++jahr)
        {
            const double a = -i.AufwandVorInvestmentfonds(jahr).value;
            const double erwartet = std::max(a - e, 0.0);
            e -= std::min(a, e);
            EXPECT_NEAR(i.InvestmentfondsEinzahlung(jahr).value, erwartet, 1e-6) << jahr;
        }
        EXPECT_EQ(i.InvestmentfondsEinzahlung(2024).value, 0);
    }

    // Shortfalls are taken out, limited to the balance; no regular deposit then.
    {
        CImmobilie i;
        clearInputs(i);
        setDates(i, "01.01.2024");
        i.TabellenBis = 2026;
        i.IF_UnterdeckungAusgleichen = 1;
        i.IF_MonatlicheEinzahlungen = 500;
        i.IF_EinmaligeEinzahlung = 4000;
        i.Verwaltung = 3000;
        i.IndexKosten = 0;
        i.InvestmentfondsKalkulieren();
        // 2024: 4000 in, 3000 out: 1000 deposited. 2025: 3000 wanted from 1000.
        EXPECT_DOUBLE_EQ(i.Investmentfonds.GetJahr(2024)->Einzahlung.value, 1000);
        EXPECT_DOUBLE_EQ(i.InvestmentfondsAuszahlung(2025).value, 1000);
        EXPECT_DOUBLE_EQ(i.Investmentfonds.GetJahr(2025)->Unterdeckung.value, 2000);
    }

    // The end balance repays the first loan in December of the end year, or is
    // paid out.
    {
        CImmobilie i;
        clearInputs(i);
        setDates(i, "01.01.2024");
        i.TabellenBis = 2030;
        i.IF_MonatlicheEinzahlungen = 100;
        CDarlehen* d = i.addDarlehen();
        d->SetBrutto(100000);
        d->SetNominalProzent(3);
        d->SetTilgungProzent(2);
        const double ohne = d->Restschuld(2030).value;
        i.IF_Verwendung = 0;
        i.InvestmentfondsKalkulieren();
        const double stand = i.Investmentfonds.GetStand(2030).value;
        EXPECT_NEAR(d->Restschuld(2030).value, ohne - stand, 1.0);
        EXPECT_EQ(i.InvestmentfondsAuszahlung(2030).value, 0);
        i.IF_Verwendung = 1;
        i.InvestmentfondsKalkulieren();
        EXPECT_NEAR(d->Restschuld(2030).value, ohne, 1e-6);
        EXPECT_NEAR(i.InvestmentfondsAuszahlung(2030).value, stand, 1e-6);
        EXPECT_NEAR(i.InvestmentfondsAuszahlungAmEndeDerLaufzeit().value, stand, 1e-6);
        i.IF_Verwendung = 2;
        i.InvestmentfondsKalkulieren();
        EXPECT_NEAR(d->Restschuld(2030).value, ohne, 1e-6);
        EXPECT_EQ(i.InvestmentfondsAuszahlungAmEndeDerLaufzeit().value, 0);
        EXPECT_EQ(i.InvestmentfondsSondertilgungAmEndeDerLaufzeit().value, 0);

        // The automatic top-up is found afresh on every call, not added again.
        i.IF_Verwendung = 0;
        i.IF_Automatik = 1;
        i.InvestmentfondsKalkulieren();
        const double einmal = i.IF_MonatlicheEinzahlungen.value;
        EXPECT_GT(einmal, 100);
        i.InvestmentfondsKalkulieren();
        EXPECT_DOUBLE_EQ(i.IF_MonatlicheEinzahlungen.value, einmal);
    }
}
