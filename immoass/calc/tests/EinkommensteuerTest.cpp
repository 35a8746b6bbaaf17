/*
 * Checks income tax, the solidarity surcharge and church tax against tables of expected amounts.
 * The parts come first: tariffTax gives whole euros of tax for a year and an income,
 * solidaritySurcharge starts from that tax and not from the income, and yearlyBurden returns
 * everything as one rounded sum. CEinkommensteuer is the second way in: zvE and Tabelle are set
 * first, Berechnen fills the result members, and Gesamtbelastung returns their total. The two ways
 * round church tax differently and part company on kind 2, so expected values can't be moved from
 * one to the other unchecked.
 */
#include "immoass/calc/Einkommensteuer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using incometax::solidaritySurcharge;
using incometax::tariffTax;
using incometax::yearlyBurden;

namespace
{
// std::to_string prints a double with six decimals, so 7235.50 appears as 7235.500000 and the
// cents of a failing row stay visible.
std::string describe(int year, double zvE, int kind = 0, int church = 0)
{
    return "year " + std::to_string(year) + ", zvE " + std::to_string(zvE) + ", table " +
           std::to_string(kind) + ", church " + std::to_string(church);
}
} // namespace

// Every limit of every tariff row and the euro above it, reckoned independently with exact
// fractions; the second year of a group checks that it reads the group's row.
TEST(IncomeTaxTariff, ZoneBordersOfEveryAssessmentYear)
{
    struct Case
    {
        int year;
        double zvE;
        long long tax;
    };
    const Case cases[] = {
        // clang-format off
        {2002, 7235, 0}, {2002, 7236, 10}, {2003, 9251, 436}, {2003, 9252, 444}, {2002, 55007, 16798}, {2002, 55008, 16815},
        {2004, 7664, 0}, {2004, 7665, 0}, {2004, 12739, 1016}, {2004, 12740, 1016}, {2004, 52151, 14622}, {2004, 52152, 14623},
        {2005, 7664, 0}, {2005, 7665, 0}, {2006, 12739, 988}, {2006, 12740, 989}, {2005, 52151, 13989}, {2005, 52152, 13989},
        {2007, 7664, 0}, {2007, 7665, 0}, {2008, 12739, 988}, {2008, 12740, 989}, {2007, 52151, 13989}, {2007, 52152, 13989}, {2008, 250000, 97086}, {2008, 250001, 97086},
        {2009, 7834, 0}, {2009, 7835, 0}, {2009, 13139, 1007}, {2009, 13140, 1007}, {2009, 52551, 14007}, {2009, 52552, 14007}, {2009, 250400, 97104}, {2009, 250401, 97104},
        {2010, 8004, 0}, {2010, 8005, 0}, {2012, 13469, 1037}, {2012, 13470, 1038}, {2010, 52881, 14038}, {2010, 52882, 14038}, {2012, 250730, 97134}, {2012, 250731, 97134},
        {2013, 8130, 0}, {2013, 8131, 0}, {2013, 13469, 1013}, {2013, 13470, 1014}, {2013, 52881, 14014}, {2013, 52882, 14014}, {2013, 250730, 97110}, {2013, 250731, 97110},
        {2014, 8354, 0}, {2014, 8355, 0}, {2014, 13469, 971}, {2014, 13470, 971}, {2014, 52881, 13971}, {2014, 52882, 13971}, {2014, 250730, 97067}, {2014, 250731, 97067},
        {2015, 8472, 0}, {2015, 8473, 0}, {2015, 13469, 948}, {2015, 13470, 948}, {2015, 52881, 13948}, {2015, 52882, 13949}, {2015, 250730, 97045}, {2015, 250731, 97045},
        {2016, 8652, 0}, {2016, 8653, 0}, {2016, 13669, 952}, {2016, 13670, 952}, {2016, 53665, 14145}, {2016, 53666, 14145}, {2016, 254446, 98473}, {2016, 254447, 98473},
        {2017, 8820, 0}, {2017, 8821, 0}, {2017, 13769, 939}, {2017, 13770, 939}, {2017, 54057, 14228}, {2017, 54058, 14228}, {2017, 256303, 99171}, {2017, 256304, 99172},
        {2018, 9000, 0}, {2018, 9001, 0}, {2018, 13996, 948}, {2018, 13997, 948}, {2018, 54949, 14456}, {2018, 54950, 14457}, {2018, 260532, 100801}, {2018, 260533, 100802},
        {2019, 9168, 0}, {2019, 9169, 0}, {2019, 14254, 965}, {2019, 14255, 965}, {2019, 55960, 14722}, {2019, 55961, 14722}, {2019, 265326, 102656}, {2019, 265327, 102656},
        {2020, 9408, 0}, {2020, 9409, 0}, {2020, 14532, 972}, {2020, 14533, 973}, {2020, 57051, 14997}, {2020, 57052, 14998}, {2020, 270500, 104646}, {2020, 270501, 104646},
        {2021, 9744, 0}, {2021, 9745, 0}, {2021, 14753, 950}, {2021, 14754, 951}, {2021, 57918, 15188}, {2021, 57919, 15189}, {2021, 274612, 106200}, {2021, 274613, 106200},
        {2022, 10347, 0}, {2022, 10348, 0}, {2022, 14926, 869}, {2022, 14927, 869}, {2022, 58596, 15273}, {2022, 58597, 15274}, {2022, 277825, 107350}, {2022, 277826, 107350},
        {2023, 10908, 0}, {2023, 10909, 0}, {2023, 15999, 966}, {2023, 16000, 966}, {2023, 62809, 16406}, {2023, 62810, 16407}, {2023, 277825, 106713}, {2023, 277826, 106713},
        {2024, 11604, 0}, {2024, 11605, 0}, {2024, 17005, 1025}, {2024, 17006, 1025}, {2024, 66760, 17437}, {2024, 66761, 17437}, {2024, 277825, 106084}, {2024, 277826, 106084},
        {2025, 12096, 0}, {2025, 12097, 0}, {2025, 17443, 1015}, {2025, 17444, 1015}, {2025, 68480, 17849}, {2025, 68481, 17850}, {2025, 277825, 105774}, {2025, 277826, 105775},
        {2026, 12348, 0}, {2026, 12349, 0}, {2026, 17799, 1034}, {2026, 17800, 1035}, {2026, 69878, 18213}, {2026, 69879, 18213}, {2026, 277825, 105550}, {2026, 277826, 105551},
        // clang-format on
        // Cents above a limit: the next zone, with X still the limit.
        {2014, 8354.50, 0},
        // The 36-euro step keeps the cents: 7235.50 is taxed as 7253.50.
        {2003, 7235.50, 3},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports every wrong row. Neighbours with
    // the same tax, such as 17437 for both 66760 and 66761 in 2024, are no slip: the extra euro
    // adds about 42 cents, which the cut to whole euros can swallow.
    for (const Case& c : cases)
        EXPECT_EQ(tariffTax(c.year, c.zvE), c.tax) << describe(c.year, c.zvE);
}

TEST(IncomeTaxTariff, YearsOutsideTheTable)
{
    struct Case
    {
        // The year whose tax the other one must reproduce.
        int sameAs;
        int year;
    };
    // The last row holds for every later year; nothing is taxed up to 2001.
    const Case later[] = {{2026, 2027}, {2026, 2040}, {2026, 2100}, {2025, 2025}, {2024, 2024}};
    // 12349, 17800 and 69879 are the first euros above limits of the 2026 row and 300000 lies in
    // its top zone, so a wrong row shows up in whichever zone it differs.
    for (const Case& c : later)
        for (double zvE : {12349.0, 17800.0, 40000.0, 69879.0, 100000.0, 300000.0})
            EXPECT_EQ(tariffTax(c.year, zvE), tariffTax(c.sameAs, zvE)) << describe(c.year, zvE);
    // 2001 is the last untaxed year; 2002 already has a row in the table above.
    for (int year : {1990, 2000, 2001})
        for (double zvE : {10000.0, 100000.0, 1e6})
        {
            EXPECT_EQ(tariffTax(year, zvE), 0) << describe(year, zvE);
            // Splitting and 9 % church tax are asked for to show that neither makes something out
            // of a tariff of zero.
            EXPECT_EQ(yearlyBurden(year, zvE, 1, 9), 0.0) << describe(year, zvE, 1, 9);
        }
    // NaN and infinity must end as a plain 0. A NaN that got through would fail here, since it
    // equals nothing, not even itself.
    for (double zvE : {0.0, -0.01, -50000.0, std::nan(""), double(INFINITY)})
        EXPECT_EQ(yearlyBurden(2026, zvE, 0, 9), 0.0) << describe(2026, zvE, 0, 9);
}

TEST(IncomeTaxSurcharge, LimitsAndPhaseIn)
{
    struct Case
    {
        int year;
        // The income tax already reckoned, in whole euros.
        long long tariff;
        double surcharge;
    };
    // From 1998 on the rows expect the smaller of 5.5 % of the tax and a share of what exceeds the
    // year's limit, cut to the cent. In 2003, 1341 gives 20 % of 369 = 73.80 against 73.755, hence
    // 73.75. In 2024 one euro above 18130 gives 0.119, hence 0.11. The 2040 row proves that the
    // 2026 limit lives on: with that of 2025 it would be 11.9 % of 400 = 47.60.
    const Case cases[] = {
        // clang-format off
        {1994, 50000, 0},        // no surcharge yet
        {1995, 50000, 3750},     // 7.5 %
        {1998, 972, 0},          // at the exemption limit
        {2003, 6418, 352.99},    // 5.5 %, rounded down
        {2003, 1340, 73.6},      // 20 % of 368 is below 5.5 % = 73.70
        {2003, 1341, 73.75},     // from here 5.5 % is the smaller
        {2021, 16956, 0},        {2021, 16957, 0.11},
        {2023, 17543, 0},        {2023, 17544, 0.11},
        {2024, 18130, 0},        {2024, 18131, 0.11},
        {2024, 18720, 70.21},    // 11.9 % of 590, not a cent less
        {2024, 31397, 1578.77},  // 11.9 % cap below 5.5 % = 1726.83
        {2024, 116063, 6383.46}, // 5.5 % once the cap is passed
        {2025, 19950, 0},        {2025, 19951, 0.11},   {2025, 31088, 1325.42},
        {2026, 20350, 0},        {2026, 20351, 0.11},   {2026, 30864, 1251.16},
        {2026, 100000, 5500},    {2040, 20350, 0},
        // clang-format on
    };
    // Allows only the last few bits of a double to differ, so a single cent too much or too little
    // still fails.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(solidaritySurcharge(c.year, c.tariff), c.surcharge)
            << "year " << c.year << ", tariff " << c.tariff;
}

// The burden of a buyer's yearly tax line: income tax, surcharge and church tax, rounded once.
TEST(IncomeTaxBurden, WorkedExamples)
{
    struct Case
    {
        int year;
        double zvE;
        // 0 is the basic table, 1 splitting, 2 splitting with half the church tax: for 40000 in
        // 2024 the tax of 3518 grows by 316.62 with kind 1 but by 158.31 with kind 2.
        int kind;
        // Church tax rate in percent, 0 for none.
        int church;
        double burden;
    };
    // Rounding once matters: 100000 in 2024 with 8 % is 31397 + 1578.77 + 2511.76 = 35487.53, so
    // 35487. Cutting the church tax to 2511 beforehand would end at 35486.
    const Case cases[] = {
        {2024, 11604, 0, 0, 0},
        {2024, 11605, 0, 0, 0},
        {2024, 20000, 0, 0, 1759},
        {2024, 65000, 0, 0, 16703},
        {2024, 100000, 0, 0, 32975},
        {2024, 100000, 0, 8, 35487},
        {2024, 40000, 1, 0, 3518},
        {2024, 40000, 1, 9, 3834},
        {2024, 40000, 2, 9, 3676},
        {2024, 300000, 0, 0, 122446},
        {2023, 70000, 0, 0, 19651},
        {2008, 300000, 0, 0, 126163},
        {2003, 30000, 0, 0, 6770},
        // Splitting with church tax in other years.
        {2024, 80000, 1, 9, 16339},
        {2010, 60000, 1, 9, 12881},
        {2016, 300000, 0, 9, 136222},
        {2020, 100000, 0, 9, 37826},
        {2021, 100000, 0, 9, 37628},
        // Half a cent after halving in a step year.
        {2003, 60001.01, 1, 0, 12836 + 705.98},
        // 2025 and 2026 in every zone, basic and splitting.
        {2025, 30000, 0, 9, 4690},
        {2025, 120000, 0, 9, 45213},
        {2025, 2 * 17444, 1, 9, 2212},
        {2025, 2 * 68481, 1, 9, 38913},
        {2025, 2 * 277826, 1, 9, 242224},
        {2025, 150000, 1, 9, 45033},
        {2026, 30000, 0, 9, 4596},
        {2026, 60000, 0, 9, 15513},
        {2026, 120000, 0, 9, 44957},
        {2026, 300000, 0, 9, 132280},
        {2026, 2 * 17800, 1, 9, 2256},
        {2026, 2 * 69879, 1, 9, 39704},
        {2026, 2 * 277826, 1, 9, 241711},
        {2026, 150000, 1, 9, 44396},
        {2025, 2 * 12096, 1, 9, 0},
        {2026, 2 * 12349, 1, 9, 0},
        // Any later year: the 2026 tariff and surcharge.
        {2035, 150000, 1, 9, 44396},
    };
    // The floor changes only the row written as a sum, 12836 + 705.98, which becomes 13541; the
    // other rows are whole already.
    for (const Case& c : cases)
        EXPECT_EQ(yearlyBurden(c.year, c.zvE, c.kind, c.church), std::floor(c.burden))
            << describe(c.year, c.zvE, c.kind, c.church);
}

TEST(IncomeTaxObject, BerechnenKeepsThePartsApart)
{
    struct Case
    {
        int year;
        double zvE;
        int kind;
        // Church tax is expected in whole euros, the surcharge with its cents.
        double tax, surcharge, church8, church9;
    };
    // With splitting the surcharge is cut to the cent on half the tax and then doubled: 40728 in
    // 2026 halves to 20364, 14 above the limit, which gives 1.66 and so 3.32, not 3.33. Church tax
    // is cut on the full tax instead: 9 % of 211550 is 19039.5, so 19039, where a doubled cut half
    // would give 19038.
    const Case cases[] = {
        {2024, 100000, 0, 31397, 1578.77, 2511, 2825},
        {2024, 40000, 1, 3518, 0, 281, 316},
        {2024, 300000, 0, 116063, 6383.46, 9285, 10445},
        {2025, 2 * 277826, 1, 211550, 11635.24, 16924, 19039},
        {2026, 2 * 277826, 1, 211102, 11610.60, 16888, 18999},
        {2026, 150000, 1, 40728, 3.32, 3258, 3665},
        {2026, 120000, 0, 39264, 2159.52, 3141, 3533},
        // No half church tax here: kind 2 reckons as the basic table.
        {2024, 40000, 2, 7495, 0, 599, 674},
    };
    for (const Case& c : cases)
    {
        // A new object for each row, so that no result can come from the row before.
        CEinkommensteuer est;
        est.zvE = c.zvE;
        est.Tabelle = c.kind;
        std::string what = describe(c.year, c.zvE, c.kind);
        // The return value is the income tax alone; surcharge and church tax are found only in the
        // members.
        EXPECT_EQ(est.Berechnen(c.year), c.tax) << what;
        EXPECT_EQ(est.Einkommensteuer, c.tax) << what;
        EXPECT_DOUBLE_EQ(est.Solidaritaetszuschlag.value, c.surcharge) << what;
        EXPECT_EQ(est.Kirchensteuer8, c.church8) << what;
        EXPECT_EQ(est.Kirchensteuer9, c.church9) << what;
        // Both entry points agree before church tax.
        if (c.kind != 2)
        {
            // Kind 2 is left out because yearlyBurden splits there (3518 for 40000 in 2024) while
            // the object uses the basic table (7495).
            EXPECT_EQ(yearlyBurden(c.year, c.zvE, c.kind, 0), std::floor(c.tax + c.surcharge)) << what;
        }
    }
}

// One object serves all calls here, so their order counts: the table chosen by one call is still
// set for the next.
TEST(IncomeTaxObject, GesamtbelastungAndReuse)
{
    CEinkommensteuer est;
    EXPECT_EQ(est.Tabelle, 0);
    EXPECT_DOUBLE_EQ(est.Gesamtbelastung(2024, 100000, 0, 8).value, 31397 + 1578.77 + 2511);
    EXPECT_DOUBLE_EQ(est.Gesamtbelastung(2024, 100000, 0, 9).value, 31397 + 1578.77 + 2825);
    // A rate other than 8 or 9, here 5, adds no church tax.
    EXPECT_DOUBLE_EQ(est.Gesamtbelastung(2024, 100000, 0, 5).value, 31397 + 1578.77);
    // Table 7 is reckoned as splitting, and the object keeps it as 1.
    EXPECT_DOUBLE_EQ(est.Gesamtbelastung(2024, 40000, 7, 9).value, 3518 + 316);
    EXPECT_EQ(est.Tabelle, 1);

    // A year before the tariff leaves nothing of the previous computation behind.
    est.zvE = 100000;
    // The call before left 3518 of tax and 316 of church tax in the members, so the zeros below
    // must have been written by this call.
    EXPECT_EQ(est.Berechnen(2000), 0.0);
    EXPECT_EQ(est.Einkommensteuer, 0.0);
    EXPECT_EQ(est.Solidaritaetszuschlag, 0.0);
    EXPECT_EQ(est.Kirchensteuer9, 0.0);
}
