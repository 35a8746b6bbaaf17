/*
 * Searches for the yearly rate at which the discounted monthly rates and residual debt match the
 * payout, by halving the interval from 0 to 30 percent.
 */
#include "immoass/calc/Effektivzins.h"

#include "immoass/calc/Finanzmathematik.h"

#include <cmath>

double CEffektivzins::GetEffektivzins()
{
    double unten = 0, oben = 30, versuch = 30, vorher = 0;
    for (;;)
    {
        const double q = 1 + versuch / 100;
        // The residual debt is discounted over whole years only, the rates month by month.
        double v = Restschuld / std::pow(q, Monate / 12);
        for (int k = 1; k <= Monate; ++k)
            v += Rate / std::pow(q, double(k) / 12);
        // Only the whole-number parts must agree, so the first rate that close ends the search.
        if (std::trunc(v) == std::trunc(Auszahlung))
            return MyRound(versuch, 2);
        if (v > Auszahlung && versuch == 30)
            return 100000;
        if (versuch == vorher)
            return -1;
        vorher = versuch;
        // A present value above the payout means the tried rate is too low.
        if (v > Auszahlung)
            unten = versuch;
        else
            oben = versuch;
        versuch = (unten + oben) / 2;
    }
}
