// A sample property followed through twenty years: an old building of 200 000 on land of
// 50 000, let for 800 a month rising 2 % a year, two loans, and two buyers who own 60 % and 40 %.
// The table was worked out by hand from those inputs (the interest and repayment columns are
// the loans' own schedule); the tax saving uses the income tax of each year on the buyers'
// incomes of 60 000 (no church tax) and 45 000 (church tax 9 %).
#include "BeispielImmobilie.h"
#include "PropertyFixture.h"

#include <gtest/gtest.h>

using namespace proptest;

namespace
{
struct Jahr
{
    int jahr;
    double zinsen, tilgung; // of both loans
    double miete;           // 9 months in 2025, then 12, +2 % a year
    double verwaltung;      // 360 a year, +2 % a year
    double instandhaltung;  // 1.00 per m2 and month on 70 m2, +2 % a year
    double afa;             // 2 % of 207 000 (price with its transfer tax share)
    double verlustAusVuV;   // afa + verwaltung + zinsen - miete
    double steuerersparnis; // both buyers, tax without minus tax with the property
    double aufwand;         // zinsen + tilgung + verwaltung + instandhaltung - miete - ersparnis
    double objektwert;      // 250 000, +1.5 % a year
    double gewinnVerlust;   // objektwert - equity 48 750 - debt - expenses so far
};

// clang-format off
const Jahr kJahre[] = {
    {2025, 5705.02, 2732.48, 7200.00, 270.00, 630.00, 3105.00, 1880.02, 713.00, 1424.50, 250000.00, -7442.02},
    {2026, 7490.74, 3759.26, 9792.00, 367.20, 856.80, 4140.00, 2205.94, 828.00, 1854.00, 253750.00, -1786.76},
    {2027, 7353.77, 3896.23, 9987.84, 374.54, 873.94, 4140.00, 1880.47, 707.00, 1803.64, 257556.25, 4112.08},
    {2028, 7211.80, 4038.20, 10187.60, 382.03, 891.41, 4140.00, 1546.24, 582.00, 1753.85, 261419.59, 10259.77},
    {2029, 7064.65, 4185.35, 10391.35, 389.68, 909.24, 4140.00, 1202.98, 453.00, 1704.57, 265340.89, 16661.85},
    {2030, 6912.11, 4337.89, 10599.18, 397.47, 927.43, 4140.00, 850.40, 321.00, 1654.72, 269321.00, 23325.13},
    {2031, 6754.01, 4495.99, 10811.16, 405.42, 945.98, 4140.00, 488.27, 184.00, 1606.24, 273360.82, 30254.70},
    {2032, 6590.12, 4659.88, 11027.38, 413.53, 964.90, 4140.00, 116.26, 44.00, 1557.04, 277461.23, 37457.95},
    {2033, 6420.24, 4829.76, 11247.93, 421.80, 984.19, 4140.00, -265.89, -100.00, 1508.06, 281623.15, 44941.57},
    {2034, 6244.15, 5005.85, 11472.89, 430.23, 1003.88, 4140.00, -658.51, -248.00, 1459.22, 285847.49, 52712.54},
    {2035, 6061.62, 5188.38, 11702.35, 438.84, 1023.96, 4140.00, -1061.89, -400.00, 1410.45, 290135.21, 60778.19},
    {2036, 5872.42, 5377.58, 11936.39, 447.61, 1044.43, 4140.00, -1476.36, -558.00, 1363.66, 294487.23, 69144.14},
    {2037, 5676.30, 5573.70, 12175.12, 456.57, 1065.32, 4140.00, -1902.25, -720.00, 1316.77, 298904.54, 77818.38},
    {2038, 5473.00, 5777.00, 12418.62, 465.70, 1086.63, 4140.00, -2339.93, -886.00, 1269.70, 303388.11, 86809.24},
    {2039, 5262.27, 5987.73, 12667.00, 475.01, 1108.36, 4140.00, -2789.71, -1058.00, 1224.38, 307938.93, 96123.41},
    {2040, 5043.83, 6206.17, 12920.34, 484.51, 1130.53, 4140.00, -3251.99, -1235.00, 1179.71, 312558.02, 105768.96},
    {2041, 4817.40, 6432.60, 13178.74, 494.20, 1153.14, 4140.00, -3727.14, -1418.00, 1136.60, 317246.39, 115753.33},
    {2042, 4582.68, 6667.32, 13442.32, 504.09, 1176.20, 4140.00, -4215.55, -1605.00, 1092.97, 322005.08, 126086.38},
    {2043, 4339.37, 6910.63, 13711.16, 514.17, 1199.73, 4140.00, -4717.63, -1798.00, 1050.73, 326835.16, 136776.36},
    {2044, 4087.15, 7162.85, 13985.39, 524.45, 1223.72, 4140.00, -5233.79, -1998.00, 1010.79, 331737.69, 147830.94},
};
// clang-format on

} // namespace

TEST(ImmobilieBeispiel, TwentyYearsOfTwoBuyersAndTwoLoans)
{
    CImmobilie i;
    beispielImmobilie(i);
    ASSERT_DOUBLE_EQ(i.Kaufpreis().value, 250000);
    ASSERT_NEAR(i.Eigenkapital().value, 48750, 0.005);
    for (const Jahr& j : kJahre)
    {
        const std::string y = std::to_string(j.jahr);
        EXPECT_NEAR(i.sumZinsen(j.jahr).value, j.zinsen, 0.005) << y;
        EXPECT_NEAR(i.sumTilgung(j.jahr).value, j.tilgung, 0.005) << y;
        EXPECT_NEAR(i.Mieteinnahmen(j.jahr).value, j.miete, 0.005) << y;
        EXPECT_NEAR(i.Verwaltungskosten(j.jahr).value, j.verwaltung, 0.005) << y;
        EXPECT_NEAR(i.Instandhaltungsruecklage(j.jahr).value, j.instandhaltung, 0.005) << y;
        EXPECT_NEAR(i.sumAfA(j.jahr).value, j.afa, 0.005) << y;
        EXPECT_NEAR(i.VerlustausVuV(j.jahr).value, j.verlustAusVuV, 0.005) << y;
        EXPECT_NEAR(i.Steuerersparnis(j.jahr).value, j.steuerersparnis, 0.005) << y;
        EXPECT_NEAR(i.Aufwand(j.jahr).value, j.aufwand, 0.005) << y;
        EXPECT_NEAR(i.Objektwert(j.jahr).value, j.objektwert, 0.005) << y;
        EXPECT_NEAR(i.GewinnVerlust(j.jahr).value, j.gewinnVerlust, 0.01) << y;
    }
    // A fresh copy computed again gives the same years.
    CImmobilie kopie(i);
    kopie.VerlustvortraegeZuruecksetzen();
    for (const Jahr& j : kJahre)
        EXPECT_NEAR(kopie.Aufwand(j.jahr).value, j.aufwand, 0.005) << j.jahr;
}
