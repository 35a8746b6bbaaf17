#include "immoass/calc/Einkommensteuer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

// The formulas are evaluated in exact decimal arithmetic on whole numbers: in doubles a value
// such as 11.9 % of 590 lands just below 70.21, and rounding down would lose a cent or a euro.

namespace
{
using Wide = __int128;

// Zones over the taxable amount x: up to G1 free; (a2*y + b2)*y up to G2; (a3*z + b3)*z + c3
// up to G3; r4*X - d4 up to G4; 0.45*X - d5 above. G4 = 0: zone 4 has no upper end.
// y and z count from G1 and G2 unless the row names other origins (yFrom, zFrom); X is x in
// whole euros, or on the middle of its 36-euro step in the years that taxed in steps.
struct TariffRow
{
    int firstYear;
    double G1, G2, G3, G4;
    double a2, b2, a3, b3, c3, r4, d4, d5;
    int step = 1;
    double yFrom = 0, zFrom = 0;
};

constexpr TariffRow tariffRows[] = {
    // clang-format off
    //  year   G1     G2     G3     G4      a2       b2    a3      b3    c3       r4     d4        d5
    {2002,  7235,  9251, 55007,      0,  768.85, 1990, 278.65, 2300,  432,    0.485,  9872,        0, 36, 7200, 9216},
    {2004,  7664, 12739, 52151,      0,  793.10, 1600, 265.78, 2405, 1016,    0.45,   8845,        0},
    {2005,  7664, 12739, 52151,      0,  883.74, 1500, 228.74, 2397,  989,    0.42,   7914,        0},
    {2007,  7664, 12739, 52151, 250000,  883.74, 1500, 228.74, 2397,  989,    0.42,   7914,    15414},
    {2009,  7834, 13139, 52551, 250400,  939.68, 1400, 228.74, 2397, 1007,    0.42,   8064,    15576},
    {2010,  8004, 13469, 52881, 250730,  912.17, 1400, 228.74, 2397, 1038,    0.42,   8172,    15694},
    {2013,  8130, 13469, 52881, 250730,  933.70, 1400, 228.74, 2397, 1014,    0.42,   8196,    15718},
    {2014,  8354, 13469, 52881, 250730,  974.58, 1400, 228.74, 2397,  971,    0.42,   8239,    15761},
    {2015,  8472, 13469, 52881, 250730,  997.60, 1400, 228.74, 2397,  948.68, 0.42,   8261.29, 15783.19},
    {2016,  8652, 13669, 53665, 254446,  993.62, 1400, 225.40, 2397,  952.48, 0.42,   8394.14, 16027.52},
    {2017,  8820, 13769, 54057, 256303, 1007.27, 1400, 223.76, 2397,  939.57, 0.42,   8475.44, 16164.53},
    {2018,  9000, 13996, 54949, 260532,  997.80, 1400, 220.13, 2397,  948.49, 0.42,   8621.75, 16437.70},
    {2019,  9168, 14254, 55960, 265326,  980.14, 1400, 216.16, 2397,  965.58, 0.42,   8780.90, 16740.68},
    {2020,  9408, 14532, 57051, 270500,  972.87, 1400, 212.02, 2397,  972.79, 0.42,   8963.74, 17078.74},
    {2021,  9744, 14753, 57918, 274612,  995.21, 1400, 208.85, 2397,  950.96, 0.42,   9136.63, 17374.99},
    {2022, 10347, 14926, 58596, 277825, 1088.67, 1400, 206.43, 2397,  869.32, 0.42,   9336.45, 17671.20},
    {2023, 10908, 15999, 62809, 277825,  979.18, 1400, 192.59, 2397,  966.53, 0.42,   9972.98, 18307.73},
    {2024, 11604, 17005, 66760, 277825,  922.98, 1400, 181.19, 2397, 1025.38, 0.42,  10602.13, 18936.88},
    {2025, 12096, 17443, 68480, 277825,  932.30, 1400, 176.64, 2397, 1015.13, 0.42,  10911.92, 19246.67},
    {2026, 12348, 17799, 69878, 277825,  914.51, 1400, 173.10, 2397, 1034.87, 0.42,  11135.63, 19470.38},
    // clang-format on
};

// The surcharge is the smaller of rate % of T and 20 % of what T exceeds the exemption limit;
// from 2021 the second phase-in caps it further at 11.9 % of that excess.
struct SurchargeRow
{
    int firstYear;
    double ratePercent;
    long long exemptionLimit;
    bool secondPhaseIn;
};

constexpr SurchargeRow surchargeRows[] = {
    {INT32_MIN, 0.0, 972, false}, {1995, 7.5, 972, false},  {1998, 5.5, 972, false},
    {2021, 5.5, 16956, true},     {2023, 5.5, 17543, true}, {2024, 5.5, 18130, true},
    {2025, 5.5, 19950, true},     {2026, 5.5, 20350, true},
};

// The last row that has started by Jahr, or nullptr before the first.
template <typename Row, size_t N> const Row* rowFor(const Row (&rows)[N], int Jahr)
{
    auto after = std::upper_bound(std::begin(rows), std::end(rows), Jahr,
                                  [](int year, const Row& row) { return year < row.firstYear; });
    return after == std::begin(rows) ? nullptr : std::prev(after);
}

long long scaled(double value, double factor)
{
    return std::llround(value * factor);
}

Wide floorDiv(Wide numerator, Wide denominator)
{
    Wide q = numerator / denominator;
    if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0))
        --q;
    return q;
}
} // namespace

namespace incometax
{
long long tariffTax(int Jahr, double x)
{
    const TariffRow* row = rowFor(tariffRows, Jahr);
    // Not-a-number and infinite amounts are no income to tax.
    if (!row || !std::isfinite(x) || x <= row->G1)
        return 0;

    // X in thousandths of a euro: the 36-euro step keeps the cents of x, and halving an
    // amount under splitting can leave half a cent.
    Wide X;
    if (row->step > 1)
    {
        long long whole = static_cast<long long>(std::trunc(x));
        X = Wide(scaled(x, 1000)) - Wide(whole % row->step) * 1000 + Wide(row->step / 2) * 1000;
    }
    else
        X = Wide(std::floor(x)) * 1000;

    Wide y = std::max<Wide>(0, X - scaled(row->yFrom != 0 ? row->yFrom : row->G1, 1000));
    Wide z = std::max<Wide>(0, X - scaled(row->zFrom != 0 ? row->zFrom : row->G2, 1000));
    // y = Y / 10^7 and z = Z / 10^7 with coefficients in cents: the polynomials come out in
    // units of 10^-16 euro, the linear zones (rates in thousandths) in units of 10^-6 euro.
    constexpr Wide e7 = 10000000;
    Wide tax;
    if (x <= row->G2)
        tax = floorDiv((scaled(row->a2, 100) * y + scaled(row->b2, 100) * e7) * y, e7 * e7 * 100);
    else if (x <= row->G3)
        tax = floorDiv((scaled(row->a3, 100) * z + scaled(row->b3, 100) * e7) * z +
                           scaled(row->c3, 100) * e7 * e7,
                       e7 * e7 * 100);
    else if (row->G4 == 0 || x <= row->G4)
        tax = floorDiv(scaled(row->r4, 1000) * X - scaled(row->d4, 100) * 10000, 1000000);
    else
        tax = floorDiv(450 * X - scaled(row->d5, 100) * 10000, 1000000);
    return static_cast<long long>(tax);
}

double solidaritySurcharge(int Jahr, long long tariff)
{
    const SurchargeRow* row = rowFor(surchargeRows, Jahr);
    if (!row)
        return 0;
    // In thousandths of a euro.
    long long excess = tariff - row->exemptionLimit;
    long long s = std::min(tariff * scaled(row->ratePercent, 10), std::max(0LL, excess) * 200);
    if (s < 0)
        s = 0;
    if (row->secondPhaseIn && excess > 0)
        s = std::min(s, excess * 119);
    return static_cast<double>(floorDiv(s, 10)) / 100.0;
}

CMoney yearlyBurden(int Jahr, double zvE, int steuerTabelle, int kirchensteuersatz)
{
    bool splitting = steuerTabelle != 0;
    double x = splitting ? zvE / 2 : zvE;
    Wide tariff = tariffTax(Jahr, x);
    Wide cents = std::llround(solidaritySurcharge(Jahr, static_cast<long long>(tariff)) * 100);
    if (splitting)
    {
        tariff *= 2;
        cents *= 2;
    }
    // In units of 1/200 euro, so that half church tax stays exact.
    Wide halfPercent = steuerTabelle == 2 ? kirchensteuersatz : Wide(kirchensteuersatz) * 2;
    Wide total = tariff * halfPercent + tariff * 200 + cents * 2;
    return CMoney(static_cast<double>(floorDiv(total, 200)));
}
} // namespace incometax

CMoney CEinkommensteuer::Berechnen(int Jahr)
{
    double x = Tabelle == 1 ? zvE.value / 2 : zvE.value;
    long long tariff = incometax::tariffTax(Jahr, x);
    double surcharge = incometax::solidaritySurcharge(Jahr, tariff);
    if (Tabelle == 1)
    {
        tariff *= 2;
        surcharge = static_cast<double>(std::llround(surcharge * 100) * 2) / 100.0;
    }
    Einkommensteuer = static_cast<double>(tariff);
    Solidaritaetszuschlag = surcharge;
    Kirchensteuer8 = static_cast<double>(tariff * 8 / 100);
    Kirchensteuer9 = static_cast<double>(tariff * 9 / 100);
    return Einkommensteuer;
}

CMoney CEinkommensteuer::Gesamtbelastung(int Jahr, CMoney income, int Splitting, int Kirchensteuersatz)
{
    zvE = income;
    Tabelle = Splitting != 0 ? 1 : 0;
    Berechnen(Jahr);
    double burden = Einkommensteuer + Solidaritaetszuschlag;
    if (Kirchensteuersatz == 8)
        burden += Kirchensteuer8;
    else if (Kirchensteuersatz == 9)
        burden += Kirchensteuer9;
    return burden;
}
