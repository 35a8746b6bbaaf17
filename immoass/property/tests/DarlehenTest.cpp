/*
 * Holds the loan's month-by-month plan and its yearly figures against closed formulas worked out
 * here, so an error in the plan cannot hide in its own arithmetic. Most tests start from
 * annuitaet, change a feature by its setters and read yearly sums or single months, where plan
 * index 0 is the first month and Schuld is the debt after that month. The last part changes a loan
 * between two GetPlan calls and compares the result, as text, with the plan of a copy.
 */
#include "immoass/property/Darlehen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// A loan starting on 1 January 2024.
CDarlehen annuitaet(double brutto, double nominal, double tilgung, int festschreibung = 10)
{
    CDarlehen d;
    d.SetBeginn(CDatum(20240101L));
    d.SetBrutto(brutto);
    d.SetNominalProzent(nominal);
    d.SetTilgungProzent(tilgung);
    d.SetFestschreibung(festschreibung);
    return d;
}

// Textbook residual debt of an annuity after n monthly rates at monthly rate i.
double restschuld(double k, double i, double rate, int n)
{
    // The debt grows by q while the rates add up as a geometric series. With 100000, 0.0025,
    // 416.67 and 12 months that is 103041.60 - 5069.33 = 97972.27. The division needs i other than
    // zero.
    const double q = std::pow(1 + i, n);
    return k * q - rate * (q - 1) / i;
}

// Present value of monthly payments at k/12 years less the payout, at the yearly rate r.
double barwert(const std::vector<double>& zahlungen, double auszahlung, double r)
{
    // The payout happens at month 0 and is not discounted. Index k is the month, so index 0 is not
    // read and 120 months need 121 entries.
    double s = -auszahlung;
    for (size_t k = 1; k < zahlungen.size(); ++k)
        s += zahlungen[k] / std::pow(1 + r, double(k) / 12);
    return s;
}
} // namespace

TEST(DarlehenAnnuitaet, RateResidualDebtAndEffectiveRate)
{
    CDarlehen d = annuitaet(100000, 3, 2);
    EXPECT_NEAR(d.GetAnnuitaet().value, 416.6667, 1e-4);
    EXPECT_EQ(CMoney(d.GetAnnuitaet()).Str(2), std::string("416,67"));
    // Interest plus repayment is 5 % of 100000 a year, in twelve parts 416.67. Month 120 is
    // December 2033, the end of the ten fixed years.
    const double rate = 100000 * 0.05 / 12;
    EXPECT_NEAR(d.Restschuld(2033).value, restschuld(100000, 0.0025, rate, 120), 1e-6);
    EXPECT_NEAR(d.Restschuld(2024).value, restschuld(100000, 0.0025, rate, 12), 1e-6);
    EXPECT_NEAR(d.Zinsen(2024).value + d.Tilgung(2024).value, 12 * rate, 1e-6);
    EXPECT_NEAR(d.Tilgung(2024).value, 100000 - d.Restschuld(2024).value, 1e-6);
    EXPECT_EQ(d.ZinsMonate(2024), 12);
    EXPECT_EQ(d.GetJahrEndeFestschreibung(), 2033);
    // Without fees the effective rate is just the monthly rate compounded: 1.0025 to the 12th
    // gives about 3.0416 %.
    EXPECT_NEAR(d.Effektivzins().value, (std::pow(1.0025, 12) - 1) * 100, 1e-6);
    EXPECT_EQ(d.Restschuld(2023).value, 0);
    // Repaid at last: the term of a 3 % / 2 % annuity is about 31 years.
    const int n = d.GetGesamtMonate();
    // Solves restschuld = 0 for the months: -ln(1 - 0.6) / ln(1.0025) is about 366.97. The last,
    // smaller rate takes a whole month, hence 367, and the year checked below is 2024 + 30 + 1 =
    // 2055, after the last payment in 2054.
    const double erwartet = -std::log(1 - 0.0025 * 100000 / rate) / std::log(1.0025);
    EXPECT_EQ(n, int(std::ceil(erwartet)));
    EXPECT_EQ(d.Restschuld(2024 + n / 12 + 1).value, 0);
}

TEST(DarlehenAnnuitaet, StartAfterTheFifteenthCountsFromTheNextMonth)
{
    CDarlehen d = annuitaet(100000, 3, 2);
    // 20 March counts from April, which leaves nine months of interest in 2024.
    d.SetBeginn(CDatum(20240320L));
    EXPECT_EQ(d.GetStartMonat(), 4);
    EXPECT_EQ(d.ZinsMonate(2024), 9);
    // The differing start replaces the first one altogether: 2024 loses its months and 2025 counts
    // June to December, seven.
    d.SetAbwBeginn(CDatum(20250601L));
    EXPECT_EQ(d.GetStartJahr(), 2025);
    EXPECT_EQ(d.ZinsMonate(2024), 0);
    EXPECT_EQ(d.ZinsMonate(2025), 7);
}

TEST(DarlehenEffektivzins, FeesRaiseTheRateByTheAprFormula)
{
    struct Case
    {
        const char* name;
        double disagio;
        double bearbeitung;
    } cases[] = {{"disagio 5 %", 5, 0}, {"processing fee 1 %", 0, 1}, {"both", 2, 0.5}};
    // The rate without fees, in percent. A fee lowers the payout but not the payments, so the
    // effective rate must lie above it.
    const double ohne = (std::pow(1.0025, 12) - 1) * 100;
    for (const auto& c : cases)
    {
        CDarlehen d = annuitaet(100000, 3, 2);
        d.SetDisagioProzent(c.disagio);
        d.SetBearbeitungProzent(c.bearbeitung);
        const double r = d.Effektivzins().value;
        EXPECT_GT(r, ohne + 0.05) << c.name;
        // Independent: the payments of the fixed period and the residual debt at r balance the payout.
        std::vector<double> z(121, 100000 * 0.05 / 12);
        // Month 120 carries its ordinary rate and also settles the debt still open then.
        z[120] += restschuld(100000, 0.0025, 100000 * 0.05 / 12, 120);
        const double auszahlung = 100000 * (1 - c.disagio / 100 - c.bearbeitung / 100);
        EXPECT_NEAR(barwert(z, auszahlung, r / 100), 0, 0.01) << c.name;
        // The present value falls as the rate rises, so it must change sign between one millionth
        // above and one millionth below r.
        EXPECT_LT(barwert(z, auszahlung, r / 100 + 1e-6), 0) << c.name;
        EXPECT_GT(barwert(z, auszahlung, r / 100 - 1e-6), 0) << c.name;
    }
}

TEST(DarlehenAnnuitaet, SpecialRepaymentsShortenTheTerm)
{
    CDarlehen ohne = annuitaet(100000, 3, 2);
    struct Case
    {
        const char* name;
        // A lambda without captures converts to this plain function pointer, so each case carries
        // its own setup.
        void (*setze)(CDarlehen&);
        // The first year in which the repayment is made; betrag is the amount expected for it.
        int jahr;
        double betrag;
        // Selects TilgungDurchSondertilgung2, since the two dated repayments are reported apart.
        bool zweite;
    } cases[] = {
        {"first dated",
         [](CDarlehen& d) {
             d.SetSondertilgung(10000);
             d.SetSTMonat(12);
             d.SetSTJahr(2026);
         },
         2026, 10000, false},
        {"second dated, December",
         [](CDarlehen& d) {
             d.SetSondertilgung2(5000);
             d.SetSTJahr2(2027);
         },
         2027, 5000, true},
        {"from the fund", [](CDarlehen& d) { d.SetInvestmentfondsSondertilgung(20000, 12, 2030); }, 2030,
         20000, false},
        {"yearly 5 % of the gross amount", [](CDarlehen& d) { d.SetSondertilgPa(5); }, 2024, 5000, false},
    };
    for (const auto& c : cases)
    {
        CDarlehen d = annuitaet(100000, 3, 2);
        c.setze(d);
        EXPECT_LT(d.GetGesamtMonate(), ohne.GetGesamtMonate()) << c.name;
        EXPECT_NEAR(c.zweite ? d.TilgungDurchSondertilgung2(c.jahr) : d.TilgungDurchSondertilgung(c.jahr),
                    c.betrag, 1e-9)
            << c.name;
        // A repayment in December saves no interest in its own year yet, so the year-end debt
        // differs by exactly the amount.
        EXPECT_NEAR(d.Restschuld(c.jahr).value, ohne.Restschuld(c.jahr).value - c.betrag, 1e-6) << c.name;
        // A mid-year repayment also saves interest for the rest of the year.
        CDarlehen mitte = annuitaet(100000, 3, 2);
        c.setze(mitte);
        // Both months are moved for every case; the comparison allows equality for repayments that
        // these two months do not govern.
        mitte.SetSTMonat(6);
        mitte.SetSTMonat2(6);
        EXPECT_LE(mitte.Restschuld(c.jahr).value, d.Restschuld(c.jahr).value) << c.name;
        // The monthly rate stays; only the term shrinks.
        EXPECT_NEAR(d.GetAnnuitaet().value, ohne.GetAnnuitaet().value, 1e-9) << c.name;
    }
    CDarlehen gross = annuitaet(100000, 3, 2);
    // A repayment larger than the debt is cut to what the regular repayments of 2025 leave open,
    // so the debt ends at exactly zero.
    gross.SetSondertilgung(1e6);
    gross.SetSTJahr(2025);
    EXPECT_NEAR(gross.TilgungDurchSondertilgung(2025),
                ohne.Restschuld(2024).value - gross.Tilgung(2025).value, 1e-6);
    EXPECT_EQ(gross.Restschuld(2025).value, 0);
}

TEST(DarlehenStufen, InterestStagesChangeTheInterestInTheirYears)
{
    // The fixed period is 0 here: the two stages, five years at 3 % and five at 5 %, define it and
    // end it in 2033.
    CDarlehen d = annuitaet(100000, 3, 2, 0);
    d.SetZinsstufen({{5, 3.0}, {5, 5.0}});
    d.SetZinsNfProzent(6);
    EXPECT_EQ(d.GetAnzahlZinssaetze(), 2);
    // The index counts from zero, so 1 is the second stage.
    EXPECT_EQ(d.GetZinssatz(1).value, 5.0);
    const auto& plan = d.GetPlan();
    CDarlehen flach = annuitaet(100000, 3, 2, 0);
    for (int jahr = 2024; jahr <= 2028; ++jahr)
        EXPECT_NEAR(d.Zinsen(jahr).value, flach.Zinsen(jahr).value, 1e-9) << jahr;
    EXPECT_GT(d.Zinsen(2029).value, flach.Zinsen(2029).value);
    // Month 61 pays 5 % on the debt after month 60, month 121 the rate after the stages.
    EXPECT_NEAR(plan[60].Zinsen, plan[59].Schuld * 5 / 1200, 1e-9);
    // Dividing by 1200 turns a yearly percentage into a monthly fraction.
    EXPECT_NEAR(plan[120].Zinsen, plan[119].Schuld * 6 / 1200, 1e-9);
    // The monthly rate stays 416.67 while the interest rises.
    EXPECT_NEAR(plan[60].Zinsen + plan[60].Tilgung, 100000 * 0.05 / 12, 1e-9);
    EXPECT_EQ(d.GetJahrEndeFestschreibung(), 2033);

    // Without stages the rate after the fixed period applies from year 11.
    CDarlehen nf = annuitaet(100000, 3, 2, 10);
    nf.SetZinsNfProzent(6);
    const auto& p2 = nf.GetPlan();
    EXPECT_NEAR(p2[120].Zinsen, p2[119].Schuld * 6 / 1200, 1e-9);
}

TEST(DarlehenStufen, RepaymentStagesSetANewRateAtTheirStart)
{
    CDarlehen d = annuitaet(100000, 3, 2);
    // The second stage starts in month 61 and its rate is worked out from the debt then open: 3 %
    // interest plus 4 % repayment, so 7 % of the debt after month 60, in twelfths. Interest
    // stages, by contrast, leave the monthly rate as it was.
    d.SetTilgungsstufen({{5, 2.0}, {10, 4.0}});
    EXPECT_EQ(d.GetAnfaenglichenTilgungssatz().value, 2.0);
    const auto& plan = d.GetPlan();
    EXPECT_NEAR(plan[0].Zinsen + plan[0].Tilgung, 100000 * 0.05 / 12, 1e-9);
    EXPECT_NEAR(plan[60].Zinsen + plan[60].Tilgung, plan[59].Schuld * 7 / 1200, 1e-9);
    // After the last stage that rate goes on.
    EXPECT_NEAR(plan[200].Zinsen + plan[200].Tilgung, plan[60].Zinsen + plan[60].Tilgung, 1e-9);
}

TEST(DarlehenTilgungsarten, FixedRepaymentPerInterval)
{
    struct Case
    {
        // Code for how often the repayment is booked: 0 to 3 stand for every 1, 3, 6 and 12
        // months, given beside it as intervall.
        int verrechnung;
        int intervall;
    } cases[] = {{0, 1}, {1, 3}, {2, 6}, {3, 12}};
    for (const auto& c : cases)
    {
        CDarlehen d = annuitaet(60000, 4, 0);
        d.SetTilgungsart(2);
        d.SetTilgungsbetrag(1000);
        d.SetTilgungsverrechnung(c.verrechnung);
        const auto& plan = d.GetPlan();
        // Only full intervals count: 12, 4, 2 or 1 payments of 1000 fall into 2024.
        EXPECT_NEAR(d.Tilgung(2024).value, 12000.0 / c.intervall, 1e-9) << c.verrechnung;
        // Interest falls only after the debt was reduced at the interval's end.
        EXPECT_NEAR(plan[c.intervall - 1].Zinsen, 200, 1e-9) << c.verrechnung;
        // 60000 at 4 % cost 200 a month, still charged in full in the month of the first payment;
        // the month after it costs 196.67 on 59000.
        EXPECT_NEAR(plan[c.intervall].Zinsen, 59000 * 4 / 1200.0, 1e-9) << c.verrechnung;
        EXPECT_EQ(d.GetGesamtMonate(), 60 * c.intervall) << c.verrechnung;
    }
}

TEST(DarlehenTilgungsarten, LifeInsuranceRepaysAtExpiry)
{
    struct Case
    {
        const char* name;
        double leistung;
        // Debt left once the insurance has paid: 100000 less the payout, but not below zero.
        // Without an amount the loan counts as repaid in full.
        double restNachAblauf;
    } cases[] = {{"payout above the debt", 120000, 0},
                 {"payout below the debt", 80000, 20000},
                 {"no amount given", 0, 0}};
    for (const auto& c : cases)
    {
        CDarlehen d = annuitaet(100000, 4, 0);
        d.SetTilgungsart(1);
        d.SetAblaufJahr(2034);
        // Expiry in December 2034 leaves the year-end of 2033 at the full 100000; only the next
        // one is reduced.
        d.SetAblaufMonat(12);
        d.SetAblaufleistung(c.leistung);
        d.Beitrag = 2400;
        d.BeitragIndex = 5;
        EXPECT_NEAR(d.Zinsen(2030).value, 4000, 1e-9) << c.name;
        EXPECT_EQ(d.Tilgung(2030).value, 0) << c.name;
        EXPECT_NEAR(d.Restschuld(2033).value, 100000, 1e-9) << c.name;
        EXPECT_NEAR(d.Restschuld(2034).value, c.restNachAblauf, 1e-9) << c.name;
        EXPECT_NEAR(d.Beitragbetrag(2024).value, 2400, 1e-9) << c.name;
        // The index applies once a year from the second year on: 2400, 2520, 2646. After the
        // expiry no contribution is due.
        EXPECT_NEAR(d.Beitragbetrag(2026).value, 2400 * 1.05 * 1.05, 1e-9) << c.name;
        EXPECT_EQ(d.Beitragbetrag(2035).value, 0) << c.name;
        EXPECT_EQ(d.GetAblaufleistungBetrag().value, c.leistung) << c.name;
        // Over the fixed period an interest-only loan costs its nominal rate compounded monthly.
        EXPECT_NEAR(d.Effektivzins().value, (std::pow(1 + 0.04 / 12, 12) - 1) * 100, 1e-6) << c.name;
    }
    CDarlehen neu = annuitaet(100000, 4, 0);
    neu.SetTilgungsart(1);
    neu.SetAblaufJahr(2040);
    neu.Beitrag = 1200;
    neu.BeitragNeu = 2400;
    neu.BeitragNeuIndex = 10;
    neu.BeitragNeuAbMonat = 1;
    neu.BeitragNeuAbJahr = 2030;
    // Without an index the old contribution stays level. The new one replaces it from January 2030
    // and its own 10 % starts a year later, so 2030 still has 2400.
    EXPECT_NEAR(neu.Beitragbetrag(2029).value, 1200, 1e-9);
    EXPECT_NEAR(neu.Beitragbetrag(2030).value, 2400, 1e-9);
    EXPECT_NEAR(neu.Beitragbetrag(2031).value, 2640, 1e-9);
}

// Interest only until the allotment; the balance and the building loan then repay the loan, and
// the building loan runs on with its own annuity.
TEST(DarlehenTilgungsarten, BuildingSocietyContractRepaysInItsYear)
{
    // January 2024 to December 2030 are 84 months, each paying interest on the full 100000 and
    // saving 500 beside it.
    CDarlehen d = annuitaet(100000, 4, 0);
    d.SetTilgungsart(3);
    d.SetBSV_Eigenkapital(10000);
    d.SetBSV_Rate(500);
    d.SetBSV_Jahr(2030);
    d.SetBSV_Monat(12);
    d.SetBSV_Nominal(2);
    d.SetBSV_Tilgung(4);
    d.SetBSV_AbschlussgebuehrProzent(1.6);

    EXPECT_NEAR(d.Zinsen(2025).value, 4000, 1e-9);
    EXPECT_EQ(d.Tilgung(2025).value, 0);
    EXPECT_NEAR(d.Beitragbetrag(2025).value, 6000, 1e-9);
    EXPECT_NEAR(d.GetBSV_Guthaben(2025).value, 10000 + 24 * 500, 1e-9);
    // 1.6 % of 100000; the fee does not lower the balance expected above.
    EXPECT_NEAR(d.GetBSV_Abschlussgebuehr().value, 1600, 1e-9);

    // 84 savings of 500 plus the 10000 at the start give 52000, leaving a building loan of 48000.
    const double guthaben = 10000 + 84 * 500;
    EXPECT_NEAR(d.TilgungDurchBSV(2030), guthaben, 1e-9);
    EXPECT_NEAR(d.GetBSV_DarlehensbetragBerechnet().value, 100000 - guthaben, 1e-9);
    EXPECT_NEAR(d.GetBSV_Darlehensbetrag().value, 100000 - guthaben, 1e-9);
    // The debt does not drop to zero at the allotment: the building loan counts as the remaining
    // debt, while the saved balance is used up.
    EXPECT_NEAR(d.Restschuld(2030).value, 100000 - guthaben, 1e-9);
    EXPECT_EQ(d.GetBSV_Guthaben(2030).value, 0);

    // The building loan: 48000 at 2 % with 4 % initial repayment pays 240 a month.
    const double l = 100000 - guthaben;
    EXPECT_NEAR(d.GetBSV_Annuitaet().value, l * 6 / 1200, 1e-9);
    EXPECT_NEAR(d.Restschuld(2031).value, restschuld(l, 0.02 / 12, 240, 12), 1e-6);
    EXPECT_NEAR(d.Zinsen(2031).value + d.Tilgung(2031).value, 12 * 240, 1e-6);
    const double i = 0.02 / 12;
    // The first rate holds 80 of interest in 240, so the term is -ln(2/3) / ln(1 + i), about 243.5
    // and thus 244 months, or 328 with the savings time.
    EXPECT_EQ(d.GetGesamtMonate(), 84 + int(std::ceil(-std::log(1 - i * l / 240) / std::log(1 + i))));

    // Credit interest is credited each December.
    CDarlehen z = d;
    z.SetBSV_Rate(0);
    // Without further savings the 10000 earn 1.2 % for the whole year, 120, booked once rather
    // than compounded each month.
    z.SetBSV_Guthabenzins(1.2);
    EXPECT_NEAR(z.GetBSV_Guthaben(2024).value, 10000 * 1.012, 1e-9);
}

TEST(DarlehenBSV, DebtServiceAndInitialRepaymentRate)
{
    CDarlehen d;
    d.SetBSV_Darlehen(100000);
    d.SetBSV_Nominal(2);
    d.SetBSV_Annuitaet(500);
    // 500 a month is 6000 a year or 6 % of 100000; less 2 % interest, 4 % remain for repayment.
    EXPECT_NEAR(d.GetBSV_Tilgung().value, 4, 1e-12);
    d.SetBSV_Tilgung(4);
    EXPECT_NEAR(d.GetBSV_Annuitaet().value, 500, 1e-9);
    // A zero interest rate gives no annuity at all, although a repayment rate is still set.
    d.SetBSV_Nominal(0);
    EXPECT_EQ(d.GetBSV_Annuitaet().value, 0);
    // Without a loan amount no rate can be derived from the annuity, so the setter leaves the 3 in
    // place.
    CDarlehen leer;
    leer.SetBSV_Tilgung(3);
    leer.SetBSV_Annuitaet(500);
    EXPECT_EQ(leer.GetBSV_Tilgung().value, 3);
}

TEST(DarlehenDisagio, FivePercentRule)
{
    struct Case
    {
        const char* name;
        double prozent;
        // Nonzero lifts the 5 % limit, so even a larger amount falls into the first year.
        int noLimit;
        double erstesJahr;
        double zweitesJahr;
    } cases[] = {
        {"at most 5 % at once", 5, 0, 5000, 0},
        {"above 5 % spread over the fixed years", 8, 0, 8000 * 9 / 120.0, 800},
        {"above 5 % at once when allowed", 8, 1, 8000, 0},
    };
    for (const auto& c : cases)
    {
        CDarlehen d = annuitaet(100000, 3, 2);
        d.SetDisagioProzent(c.prozent);
        d.SetDisagioNoLimit(c.noLimit);
        // 20 March counts from April, so 2024 takes nine of the 120 months: 8000 * 9 / 120 = 600,
        // and a full year takes 800.
        d.SetDisagioBeginn(CDatum(20240320L));
        EXPECT_NEAR(d.Disagiobetrag(2024).value, c.erstesJahr, 1e-9) << c.name;
        EXPECT_NEAR(d.Disagiobetrag(2025).value, c.zweitesJahr, 1e-9) << c.name;
        double summe = 0;
        // The range reaches past both ends of the spreading: 600, nine years of 800 and 200 in
        // 2034 add up to 8000, so nothing is lost or counted twice.
        for (int j = 2020; j < 2040; ++j)
            summe += d.Disagiobetrag(j).value;
        EXPECT_NEAR(summe, c.prozent * 1000, 1e-6) << c.name;
    }
}

TEST(DarlehenBetraege, DerivedAmountsAndTheirSetters)
{
    CDarlehen d = annuitaet(200000, 3, 2);
    d.SetDisagioProzent(2);
    d.SetBearbeitungProzent(1);
    // Only the disagio lowers the net amount; the processing fee of 2000 does not.
    EXPECT_NEAR(d.GetNettobetrag().value, 196000, 1e-9);
    EXPECT_NEAR(d.GetDisagiobetrag().value, 4000, 1e-9);
    EXPECT_NEAR(d.Auszahlung().value, 98, 1e-9);
    EXPECT_NEAR(d.Bearbeitungbetrag().value, 2000, 1e-9);
    // The next setters all change the disagio percentage of the gross 200000: a payout of 96 %
    // means 4 %, net 190000 means 5 %, and 6000 means 3 %.
    d.SetAuszahlungProzent(96);
    EXPECT_NEAR(d.GetDisagioProzent().value, 4, 1e-9);
    d.SetNettobetrag(190000);
    EXPECT_NEAR(d.GetDisagioProzent().value, 5, 1e-9);
    d.SetDisagiobetrag(6000);
    EXPECT_NEAR(d.GetDisagioProzent().value, 3, 1e-9);
    d.SetBearbeitungbetrag(3000);
    EXPECT_NEAR(d.GetBearbeitungProzent().value, 1.5, 1e-9);
    // 1000 a month is 12000 a year, 6 % of 200000; the 3 % interest is taken off and the rest
    // becomes the repayment rate.
    d.SetKapitaldienst(1000);
    EXPECT_NEAR(d.GetTilgungProzent().value, 3, 1e-9);
    EXPECT_NEAR(d.GetKapitaldienst().value, 1000, 1e-9);
}

TEST(DarlehenBetraege, TermSetsTheRepaymentRate)
{
    struct Case
    {
        int monate;
        std::vector<CDarlehensStufe> zinsstufen;
    } cases[] = {{300, {}}, {360, {}}, {240, {{5, 2.0}, {10, 5.0}}}};
    for (const auto& c : cases)
    {
        CDarlehen d = annuitaet(100000, 3, 2, 0);
        d.SetZinsstufen(c.zinsstufen);
        // The repayment rate is chosen so that the debt ends in exactly this month, which reading
        // the term back confirms.
        d.SetGesamtMonate(c.monate);
        EXPECT_EQ(d.GetGesamtMonate(), c.monate) << c.monate;
        if (c.zinsstufen.empty())
        {
            // The annuity formula holds only for one interest rate throughout, so the staged case
            // checks the term alone. For 300 months it gives about 474.21.
            const double rate = 100000 * 0.0025 / (1 - std::pow(1.0025, -c.monate));
            EXPECT_NEAR(d.GetAnnuitaet().value, rate, 0.01) << c.monate;
        }
    }
}

TEST(DarlehenKopie, CopiesEveryColumnAndTheWorkingState)
{
    CDarlehen a = annuitaet(150000, 3.5, 2.5);
    a.ID = 17;
    a.IDImmobilie = 4;
    a.Kreditinstitut = "Sparkasse";
    // Eight decimals, so a copy that went through rounded text would show.
    a.BSV_Tilgung = 4.12345678;
    a.BereitstProzent = 3;
    a.Nummer = 2;
    a.SetZinsstufen({{5, 3.0}});
    a.SetSondertilgung(1000);
    a.SetSTJahr(2026);
    CDarlehen b;
    b = &a;
    EXPECT_EQ(b.ID, 17u);
    EXPECT_EQ(b.IDImmobilie, 4);
    EXPECT_EQ(b.Kreditinstitut, "Sparkasse");
    EXPECT_EQ(b.BSV_Tilgung.value, 4.12345678);
    EXPECT_EQ(b.BereitstProzent.value, 3);
    EXPECT_EQ(b.Nummer, 2);
    EXPECT_EQ(b.GetAnzahlZinssaetze(), 1);
    // Compared exactly, without a tolerance: the copy must compute from the very same inputs.
    EXPECT_EQ(b.Restschuld(2030).value, a.Restschuld(2030).value);
    CDarlehen c(a);
    EXPECT_EQ(c.m_Felder.size(), a.m_Felder.size());
    EXPECT_EQ(c.Restschuld(2030).value, a.Restschuld(2030).value);
    // The copy's columns address the copy.
    for (const CFeld& f : c.m_Felder)
        EXPECT_TRUE(f.member >= static_cast<void*>(&c) && f.member < static_cast<void*>(&c + 1)) << f.name;
}

namespace
{
// The plan month by month as text, so two plans compare in one line and a difference shows.
std::string planText(const std::vector<CDarlehensMonat>& plan)
{
    std::string text;
    char buf[320];
    for (const CDarlehensMonat& m : plan)
    {
        // Seventeen significant digits tell any two different doubles apart, and the ten numbers
        // with month and year fit in 320 characters even at their longest.
        std::snprintf(buf, sizeof buf, "%d/%d %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n",
                      m.Monat, m.Jahr, m.Zinssatz, m.Schuld, m.Zinsen, m.Tilgung, m.Sondertilgung,
                      m.Sondertilgung2, m.TilgungLV, m.TilgungBSV, m.Beitrag, m.BSVGuthaben);
        text += buf;
    }
    return text;
}

// A loan of the kind with every input that kind reads set.
CDarlehen jederArt(int art)
{
    CDarlehen d = annuitaet(150000, 3.5, 2);
    // The columns are assigned directly, without the setters, as the dialogs do. Columns that only
    // other kinds use are filled too, so one sweep can run over each kind.
    d.Tilgungsart = art;
    d.ZinsNfProzent = 4.75;
    d.Tilgungsbetrag = 900;
    d.Tilgungsverrechnung = 1;
    d.Beitrag = 1800;
    d.BeitragIndex = 2;
    d.BeitragNeu = 2400;
    d.BeitragNeuIndex = 1;
    d.BeitragNeuAbMonat = 3;
    d.BeitragNeuAbJahr = 2030;
    d.AblaufJahr = 2044;
    d.AblaufMonat = 6;
    d.Ablaufleistung = 120000;
    d.BSV_Jahr = 2031;
    d.BSV_Monat = 5;
    d.BSV_Rate = 250;
    d.BSV_RateJahr = 2024;
    d.BSV_RateMonat = 2;
    d.BSV_Startguthaben = 500;
    d.BSV_Eigenkapital = 1500;
    d.BSV_Guthabenzins = 0.5;
    d.BSV_Nominal = 2.5;
    d.BSV_Tilgung = 5;
    d.BSV_Darlehen = 90000;
    d.Sondertilgung = 5000;
    d.STMonat = 4;
    d.STJahr = 2028;
    d.Sondertilgung2 = 3000;
    d.STMonat2 = 9;
    d.STJahr2 = 2029;
    d.SondertilgPa = 1;
    return d;
}
} // namespace

// Dialogs write the loan's columns directly: a plan read before such a write must never be
// handed out after it.
TEST(DarlehenPlan, AColumnWrittenBetweenTwoReadsGivesANewPlan)
{
    // Each change gives a value the column did not have; texts do not enter the plan.
    auto aendern = [](auto& spalte) {
        using T = std::decay_t<decltype(spalte)>;
        // The column's type picks the branch at compile time. A type not named here is left alone,
        // and the plans compared must still agree.
        if constexpr (std::is_same_v<T, int>)
            spalte = spalte == 0 ? 1 : spalte + 1;
        else if constexpr (std::is_same_v<T, CMoney>)
            spalte = spalte.value + 0.75;
    };
    for (int art = 0; art <= 3; ++art)
    {
// Expanded once for each entry of the column list, so a column added there is tested without
// touching this test. It reads a plan, writes the column, reads again and compares with a copy
// made after the write. Only Brutto and NominalProzent must change the plan for every kind, since
// another column may not matter to the kind at hand.
#define KV_DARLEHEN_PLANFALL(typ, name, code, len, dec, key, access)                                         \
    {                                                                                                        \
        CDarlehen d = jederArt(art);                                                                         \
        const std::string vorher = planText(d.GetPlan());                                                    \
        aendern(d.name);                                                                                     \
        const std::string nachher = planText(d.GetPlan());                                                   \
        EXPECT_EQ(nachher, planText(CDarlehen(d).GetPlan())) << "kind " << art << ", column " #name;         \
        if (std::string(#name) == "Brutto" || std::string(#name) == "NominalProzent")                        \
        {                                                                                                    \
            EXPECT_NE(nachher, vorher) << "kind " << art << ", column " #name;                               \
        }                                                                                                    \
    }
        KV_DARLEHEN_SPALTEN(KV_DARLEHEN_PLANFALL)
#undef KV_DARLEHEN_PLANFALL
    }

    // The start, the stages and the fund's special repayment are plan inputs too.
    struct Case
    {
        const char* name;
        void (*aendern)(CDarlehen&);
    };
    const Case cases[] = {
        {"start", [](CDarlehen& d) { d.SetBeginn(CDatum(20240601L)); }},
        {"interest stages",
         [](CDarlehen& d) {
             d.SetZinsstufen({{3, 2.9}, {5, 3.9}});
         }},
        {"repayment stages",
         [](CDarlehen& d) {
             d.SetTilgungsstufen({{4, 3}});
         }},
        {"fund repayment", [](CDarlehen& d) { d.SetInvestmentfondsSondertilgung(20000, 12, 2034); }},
    };
    for (const Case& c : cases)
    {
        // These inputs are set by methods rather than column by column, and with kind 0 each one
        // has to alter the plan.
        CDarlehen d = jederArt(0);
        const std::string vorher = planText(d.GetPlan());
        c.aendern(d);
        const std::string nachher = planText(d.GetPlan());
        EXPECT_NE(nachher, vorher) << c.name;
        EXPECT_EQ(nachher, planText(CDarlehen(d).GetPlan())) << c.name;
    }
}
