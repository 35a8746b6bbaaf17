/*
 * Checks a yearly savings ledger: deposits and payouts are booked into one record per calendar
 * year, and a year builds on the balance stored for the year before. A booking changes the year's
 * record and the running totals together, so the tests read both. Years need booking in rising
 * order without gaps, since a year that was never booked passes on 0. The search for a target
 * capital works on the same records and leaves its bookings in the fund, where the balance is read
 * back.
 */
#include "immoass/property/Investmentfonds.h"
#include "immoass/calc/Finanzmathematik.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Investmentfonds, FreshFundAndYearTable)
{
    // Dates are whole numbers in the form yyyymmdd. Asking twice for a year gives the same record,
    // and a year without bookings has the balance 0.
    CInvestmentfonds f;
    EXPECT_EQ(f.Beginn.Long(), 20030101L);
    EXPECT_TRUE(f.Ende.IsUnset());
    EXPECT_FALSE(f.EsLiegenEinzahlungenVor());
    EXPECT_EQ(f.GetStand(2010).value, 0);
    EXPECT_EQ(f.GetJahr(2010), f.GetJahr(2010));

    // 100 distinct years fill the table; a 101st shares the last slot.
    CInvestmentfonds voll;
    for (int y = 0; y < CInvestmentfonds::kMaxJahre; ++y)
        voll.GetJahr(2000 + y);
    CIFJahr* letzter = voll.GetJahr(2099);
    EXPECT_EQ(voll.GetJahr(2100), letzter);
    // The shared record keeps its own year, so Jahr shows that 2100 got no record of its own.
    EXPECT_EQ(letzter->Jahr, 2099);
}

TEST(Investmentfonds, DepositsWithLoadInterestAndDirectPart)
{
    // The load is taken only from the part that is not direct: (1200 - 200) * 0.95 + 200 = 1150. A
    // direct part of 5000 is cut to the deposit of 1200, which then bears no load. Interest is
    // worked out on twelve monthly payments of 100.
    struct Case
    {
        const char* name;
        double zins;
        double aufschlag;
        double einzahlung;
        double direkt;
        double stand;
    } cases[] = {
        {"plain", 0, 0, 1200, 0, 1200},
        {"5 % load", 0, 5, 1200, 0, 1140},
        {"direct part without load", 0, 5, 1200, 200, 950 + 200},
        {"direct part above the deposit", 0, 5, 1200, 5000, 1200},
        {"interest", 6, 0, 1200, 0, Kapitalendwert(100, 0, 6, 12)},
        {"tiny balance is 0", 0, 0, 0.06, 0, 0},
    };
    for (const Case& c : cases)
    {
        CInvestmentfonds f;
        f.Zinssatz = c.zins;
        f.Ausgabeaufschlag = c.aufschlag;
        f.Einzahlung(2003, c.einzahlung, c.direkt);
        EXPECT_NEAR(f.GetStand(2003).value, c.stand, 1e-9) << c.name;
        // The year and the total keep the gross deposit: 1200 where the balance is 1140, and 0.06
        // where it is 0.
        EXPECT_EQ(f.GetJahr(2003)->Einzahlung.value, c.einzahlung) << c.name;
        EXPECT_EQ(f.SummeEinzahlungen.value, c.einzahlung) << c.name;
        EXPECT_TRUE(f.EsLiegenEinzahlungenVor()) << c.name;
    }
}

TEST(Investmentfonds, LaterYearsStartFromThePreviousBalance)
{
    CInvestmentfonds f;
    f.Beginn = 20200101L;
    f.Ende = 20221231L;
    EXPECT_EQ(f.LaufzeitInJahren(), 3);
    f.Einzahlung(2020, 1200, 0);
    f.Einzahlung(2022, 600, 0);
    // 2021 has no booking yet, so 2022 started from 0 instead of 1200.
    EXPECT_EQ(f.GetStand(2021).value, 0);
    EXPECT_EQ(f.GetStand(2022).value, 600);
    EXPECT_EQ(f.GetJahr(2022)->Vorjahresstand.value, 0);
    // A deposit of 0 is enough to carry the balance forward.
    f.Einzahlung(2021, 0, 0);
    EXPECT_EQ(f.GetStand(2021).value, 1200);
    // A year before the start books nothing.
    f.Einzahlung(2019, 500, 0);
    EXPECT_EQ(f.SummeEinzahlungen.value, 1800);
}

TEST(Investmentfonds, PayoutsAreLimitedToThePreviousBalance)
{
    struct Case
    {
        const char* name;
        double anforderung;
        double auszahlung;
        double unterdeckung;
        double stand;
    } cases[] = {
        {"covered", 600, 600, 0, 600},
        {"above the balance", 1500, 1200, 300, 0},
        {"exactly the balance", 1200, 1200, 0, 0},
    };
    for (const Case& c : cases)
    {
        CInvestmentfonds f;
        f.Beginn = 20200101L;
        f.Einzahlung(2020, 1200, 0);
        // A request for 1500 against 1200 pays out 1200, records the missing 300 and leaves 0. The
        // total counts what was paid, not what was asked for.
        f.Auszahlung(2021, c.anforderung);
        const CIFJahr* j = f.GetJahr(2021);
        EXPECT_NEAR(j->Auszahlung.value, c.auszahlung, 1e-9) << c.name;
        EXPECT_NEAR(j->Unterdeckung.value, c.unterdeckung, 1e-9) << c.name;
        EXPECT_NEAR(j->Stand.value, c.stand, 1e-9) << c.name;
        EXPECT_EQ(j->Vorjahresstand.value, 1200) << c.name;
        EXPECT_NEAR(f.SummeAuszahlungen.value, c.auszahlung, 1e-9) << c.name;
        EXPECT_NEAR(f.SummeUnterdeckung.value, c.unterdeckung, 1e-9) << c.name;
    }
}

TEST(Investmentfonds, CopiesOwnTheirYears)
{
    CInvestmentfonds f;
    f.Einzahlung(2003, 1200, 0);
    CInvestmentfonds kopie(f);
    CInvestmentfonds zugewiesen;
    // The target already holds a record for 2003, so the assignment has to replace it and not just
    // fill an empty fund.
    zugewiesen.Einzahlung(2003, 5, 0);
    zugewiesen = f;
    f.Einzahlung(2003, 2400, 0);
    EXPECT_EQ(kopie.GetStand(2003).value, 1200);
    EXPECT_EQ(zugewiesen.GetStand(2003).value, 1200);
    EXPECT_NE(kopie.GetJahr(2003), f.GetJahr(2003));
}

TEST(Investmentfonds, MonthlyDepositForATargetCapital)
{
    struct Case
    {
        const char* name;
        long beginn;
        int endjahr;
        double zins;
        double ziel;
    } cases[] = {
        {"two years from January", 20200101L, 2021, 0, 24000},
        {"start in March books ten months", 20200310L, 2020, 0, 10000},
        {"with interest", 20200101L, 2029, 4, 50000},
    };
    for (const Case& c : cases)
    {
        CInvestmentfonds f;
        f.Beginn = c.beginn;
        f.Ende = c.endjahr * 10000L + 1231;
        f.Zinssatz = c.zins;
        const double monatlich = f.GetMtlEinzahlungByKe(c.ziel).value;
        // Cutting off the last digit accepts 24000 up to just below 24010: the search may
        // overshoot a little, but 23999 would give 2399 and fail.
        EXPECT_EQ(std::trunc(f.GetStand(c.endjahr).value / 10), std::trunc(c.ziel / 10)) << c.name;
        EXPECT_GT(monatlich, 0) << c.name;
    }
    // March to December are ten booked months, so the deposit is 10000 / 10 = 1000.
    CInvestmentfonds f;
    f.Beginn = 20200310L;
    f.Ende = 20201231L;
    EXPECT_NEAR(f.GetMtlEinzahlungByKe(10000).value, 1000, 1);

    CInvestmentfonds leer;
    EXPECT_EQ(leer.GetMtlEinzahlungByKe(0.99).value, 0);
    EXPECT_EQ(leer.GetJahr(2003)->Stand.value, 0);
    EXPECT_EQ(leer.SummeEinzahlungen.value, 0);

    // No deposit reaches the target when the load takes everything: the search still ends.
    CInvestmentfonds hoffnungslos;
    hoffnungslos.Beginn = 20200101L;
    hoffnungslos.Ende = 20251231L;
    hoffnungslos.Ausgabeaufschlag = 100;
    // A positive deposit alone does not mean that the target is met; the balance has to be read as
    // well.
    EXPECT_GT(hoffnungslos.GetMtlEinzahlungByKe(5000).value, 0);
    EXPECT_EQ(hoffnungslos.GetStand(2025).value, 0);
}
