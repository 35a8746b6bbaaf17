/*
 * Checks the interest and annuity functions against closed formulas, and the two searches for a
 * rate, CBarwertAnalyse and CEffektivzins, against cases whose rate is known beforehand. Both
 * searches also answer with fixed values when there is nothing to search or no rate fits, and
 * those are compared exactly. A rate that was searched for is only approximate and gets a
 * tolerance.
 */
#include "immoass/calc/BarwertAnalyse.h"
#include "immoass/calc/Effektivzins.h"
#include "immoass/calc/Finanzmathematik.h"

#include <gtest/gtest.h>

#include <cmath>

// The odd yearly rate 12.682503013196973 is 1.01 to the power of 12, less one, in percent, so the
// monthly factor is 1.01 and the expected sums can be written down directly.
TEST(Finanzmathematik, ClosedFormsAgainstIndependentArithmetic)
{
    struct Case
    {
        const char* name;
        double got;
        double expected;
    } cases[] = {
        {"601 years count as one", ZinsesZins(1000, 5, 601), 1050},
        {"600 years compound", ZinsesZins(1000, 5, 600), 1000 * std::pow(1.05, 600)},
        {"negative years are used", ZinsesZins(1000, 5, -1), 1000 / 1.05},
        {"savings plan without interest", Kapitalendwert(100, 0, 0, 12), 1200},
        {"savings plan of zero months", Kapitalendwert(100, 55, 6, 0), 55},
        // One year of 100 paid in advance at 12.68 % a year is 100 * sum f^k with f = 1.01.
        {"savings plan with interest", Kapitalendwert(100, 0, 12.682503013196973, 12),
         100 * (std::pow(1.01, 13) - 1.01) / 0.01},
        {"pension of zero years", MonatlicheRente(1000, 5, 0, 0), 0},
        {"pension of zero capital", MonatlicheRente(0, 5, 10, 0), 0},
        {"pension without interest ignores the deduction", MonatlicheRente(12000, 0, 10, 50), 100},
        // Annuity due of 12 payments at 1 % a month repays 10000 less 10 %.
        {"pension annuity due", MonatlicheRente(10000, 12.682503013196973, 1, 10),
         9000 * 0.01 * std::pow(1.01, 11) / (std::pow(1.01, 12) - 1)},
        {"round half up", MyRound(2.5, 0), 3},
        {"round negative half towards plus", MyRound(-2.5, 0), -2},
        {"round to hundreds", MyRound(1249.99, -2), 1200},
        {"round two decimals", MyRound(1.005 + 1e-12, 2), 1.01},
        // 12 payments at the end of each month at 1 % a month.
        {"monthly annuity", MonatsAnnuitaet(10000, 12.682503013196973, 12),
         10000 * 0.01 / (1 - std::pow(1.01, -12))},
    };
    // The tolerance grows with the amount. 600 years at 5 % reach about 5.2e15, where neighbouring
    // doubles lie a whole unit apart and a fixed 1e-7 would demand equality to the last bit.
    for (const auto& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-7 * std::max(1.0, std::fabs(c.expected))) << c.name;
}

TEST(Finanzmathematik, BarwertAnalyseSearch)
{
    struct Case
    {
        const char* name;
        std::vector<double> zahlungen;
        double endwert;
        int offset;
        // From 30 upwards in size a fixed answer, compared exactly; below that only a sign that
        // the rate was searched for.
        double expected;
    } cases[] = {
        {"empty series answers 30 at once", {}, 0, 0, 30},
        {"even 30 % falls short", {100, 100}, 1e9, 0, 100000},
        {"plain sum above the end value", {600, 600}, 1000, 0, -100000},
        // 1000 compounded over two years at 10 % is 1210.
        {"one payment over two years", {1000, 0}, 1210, 0, 10},
        {"offset one compounds a year less", {1000, 0, 0}, 1210, 1, 10},
    };
    for (const auto& c : cases)
    {
        CBarwertAnalyse b;
        for (double z : c.zahlungen)
            b.AddZahlung(z);
        b.Endwert = c.endwert;
        const double r = b.GetBarwert(c.offset);
        if (std::fabs(c.expected) >= 30)
            EXPECT_EQ(r, c.expected) << c.name;
        else
        {
            // The search stops once both sides agree in their whole-number parts.
            const double a = 1000 * std::pow(1 + r / 100, 2);
            // Any rate from 10 to about 10.045 passes, as 1000 then grows to between 1210 and
            // 1211. The offset row has three payments but compounds the first over two years as
            // well, so the same formula serves.
            EXPECT_EQ(std::trunc(a), 1210) << c.name << ": " << r;
        }
    }
}

TEST(Finanzmathematik, EffektivzinsSearch)
{
    CEffektivzins leer{0, 0, 0, 0};
    EXPECT_DOUBLE_EQ(leer.GetEffektivzins(), 30.00);

    // 100000 repaid by 120 monthly rates at 6.1678 % a year (0.5 % a month) with no residual.
    const double i = 0.005;
    // About 1110.21 a month.
    const double rate = 100000 * i / (1 - std::pow(1 + i, -120));
    CEffektivzins e{100000, 0, 120, rate};
    // The result need only come within 0.011 of 6.1678, so 6.16 and 6.17 both pass.
    EXPECT_NEAR(e.GetEffektivzins(), (std::pow(1 + i, 12) - 1) * 100, 0.011);

    // Twelve rates of 200 repay 2400 for 1000, a yearly rate above 500 %; the search gives up and
    // answers 100000.
    CEffektivzins teuer{1000, 0, 12, 200};
    EXPECT_EQ(teuer.GetEffektivzins(), 100000);
}
