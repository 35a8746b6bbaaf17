// The yearly burden and expense of a property with their captions, on records without a
// database.
#include "PropertyFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace proptest;

// Computes the expense of a property for a year and checks the captions and monthly amounts this
// leaves in the record. Aufwand has to run first: TextAufwand, BetragAufwand and their monthly
// counterparts are read afterwards as the result of that call. A negative expense means a surplus,
// which changes the caption and turns the stored amount positive. The second test adds a loan and
// checks how interest and repayment enter the burden.
TEST(ImmobilieAufwand, CaptionsMonthsAndSigns)
{
    struct Case
    {
        const char* kauf;
        int jahr;
        int monate;
        const char* text;
    };
    // Administration 1200 a year from the purchase, no rent: an expense.
    const Case cases[] = {
        {"15.03.2024", 2024, 10, "<b>Aufwand 2024 für 10 Monate</b>"},
        {"15.03.2024", 2025, 12, "<b>Aufwand 2025 p.a.</b>"},
        {"20.12.2024", 2024, 1, "<b>Aufwand 2024 für 1 Monat</b>"},
        {"15.03.2024", 2023, 0, "<b>Aufwand 2023 p.a.</b>"},
    };
    for (const Case& c : cases)
    {
        CImmobilie i;
        clearInputs(i);
        setDates(i, c.kauf);
        i.NutzenUndLasten = 0;
        i.Verwaltung = 1200;
        i.IndexKosten = 0;
        const double verwaltung = i.Verwaltungskosten(c.jahr).value;
        const double a = i.Aufwand(c.jahr).value;
        EXPECT_NEAR(a, verwaltung, 1e-9) << c.kauf << " " << c.jahr;
        EXPECT_EQ(i.TextAufwand, c.text);
        EXPECT_EQ(i.TextAufwandMonatlich, "<b>Aufwand " + std::to_string(c.jahr) + " pro Monat</b>");
        // The purchase on 15.03.2024 leaves 10 months, so the monthly amount is a / 10. The year
        // 2023 has 0 months and is expected undivided.
        EXPECT_NEAR(i.BetragAufwandMonatlich.value, c.monate ? a / c.monate : a, 1e-9)
            << c.kauf << " " << c.jahr;
    }

    // A surplus of 1200 in a full year.
    CImmobilie i;
    clearInputs(i);
    setDates(i, "01.01.2024");
    i.Mieten.AddMietJahr([] {
        CMietJahr m;
        m.Jahr = 2024;
        m.Objekt = 100;
        return m;
    }());
    // Rent of 100 a month gives an expense of -1200, held as a surplus of 1200. The members read
    // below belong to this call for 2025.
    EXPECT_DOUBLE_EQ(i.Aufwand(2025).value, -1200);
    EXPECT_DOUBLE_EQ(i.BetragAufwand.value, 1200);
    EXPECT_DOUBLE_EQ(i.BetragAufwandMonatlich.value, 100);
    EXPECT_EQ(i.TextAufwand, "<b>Überschuss 2025 p.a.</b>");
    EXPECT_EQ(i.TextAufwandMonatlich, "<b>Überschuss 2025 pro Monat</b>");
    EXPECT_DOUBLE_EQ(i.Aufwand(2024, 2026).value, -3600);
    EXPECT_EQ(i.Aufwand(2025, 2024).value, 0);
    EXPECT_EQ(i.AufwandVorInvestmentfonds(2025, 2024).value, 0);
    EXPECT_DOUBLE_EQ(i.LiquiditaetsbedarfVorSteuernUndTilgung(2024, 2025).value, -2400);
    // Each year has a surplus, so the highest monthly expense is 0 and not -100.
    EXPECT_EQ(i.ZQDGetHoechstenMonatlichenAufwand(2024, 2030).value, 0);
    i.TabellenBis = 2025;
    // Two years of -1200 over 24 months give -100.
    EXPECT_DOUBLE_EQ(i.ZQDGetDurchschnittlicherMonatlicherAufwand().value, -100);
    i.TabellenBis = 2020; // forecast ends before the purchase
    EXPECT_EQ(i.ZQDGetDurchschnittlicherMonatlicherAufwand().value, 0);
}

TEST(ImmobilieAufwand, LoansInTheBurdenAndTheMonthlyRepayment)
{
    CImmobilie i;
    clearInputs(i);
    setDates(i, "01.03.2024");
    CDarlehen* d = i.addDarlehen();
    d->SetBrutto(100000);
    d->SetNominalProzent(3);
    d->SetTilgungProzent(2);
    for (int jahr : {2024, 2025})
    {
        const double zinsen = i.sumZinsen(jahr).value;
        const double tilgung = i.sumTilgung(jahr).value;
        EXPECT_NEAR(i.BruttobelastungVorInvestmentfonds(jahr).value, zinsen + tilgung, 1e-9) << jahr;
        // March to December 2024 are 10 months, and 2025 has 12.
        EXPECT_NEAR(i.Tilgungsanteil(jahr).value, tilgung / (jahr == 2024 ? 10 : 12), 1e-9) << jahr;
    }
    // Before the purchase there are no months to divide by.
    EXPECT_NEAR(i.Tilgungsanteil(2023).value, i.sumTilgung(2023).value, 1e-9);
}
