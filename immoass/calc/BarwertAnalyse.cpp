/*
 * Searches for the yearly rate at which compounded payments balance the end value, by halving the
 * interval from 0 to 30 percent. Inflows and outflows are summed on two sides, with signs flipped
 * where needed so that the side to be reached starts as the larger one.
 */
#include "immoass/calc/BarwertAnalyse.h"

#include <cmath>

double CBarwertAnalyse::GetBarwert(int jahrOffset)
{
    const int n = int(Zahlungen.size());
    // Direction: which side outweighs the other without interest.
    double a0 = Endwert < 0 ? -Endwert : 0;
    double b0 = Endwert >= 0 ? Endwert : 0;
    for (double z : Zahlungen)
    {
        if (z > 0)
            a0 += z;
        else if (z < 0)
            b0 += -z;
    }
    const double richtung = a0 > b0 ? -1 : 1;
    const double endwert = Endwert * richtung;

    double unten = 0, oben = 30, versuch = 30, vorher = -2;
    for (;;)
    {
        const double q = 1 + versuch / 100;
        double a = endwert < 0 ? -endwert : 0;
        double b = endwert >= 0 ? endwert : 0;
        for (int i = 0; i < n; ++i)
        {
            const double z = Zahlungen[i] * richtung;
            // With jahrOffset 0 the last payment still earns one year's interest, with 1 it earns
            // none.
            const double f = std::pow(q, n - i - jahrOffset);
            if (z > 0)
                a += z * f;
            else if (z < 0)
                b += -z * f;
        }
        // Whole units suffice: a payment of 100 against 110 stops at 10.3125, where 110.3125
        // truncates to 110.
        if (std::trunc(a) == std::trunc(b))
            return richtung * versuch;
        if (b > a && versuch == 30)
            return richtung * 100000;
        if (versuch == vorher)
            return -1;
        vorher = versuch;
        if (a < b)
            unten = versuch;
        else
            oben = versuch;
        versuch = (unten + oben) / 2;
    }
}
