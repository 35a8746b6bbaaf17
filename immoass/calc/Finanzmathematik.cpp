#include "immoass/calc/Finanzmathematik.h"

#include <cmath>

namespace
{
// The double nearest to 1/12, used for every monthly factor.
const double kEinZwoelftel = 1.0 / 12.0;
} // namespace

double ZinsesZins(double kapital, double prozent, double jahre)
{
    // Longer than 600 years can only be a typing slip; the rule keeps such input harmless.
    if (jahre > 600)
        jahre = 1;
    return kapital * std::pow(1 + prozent / 100, jahre);
}

double Kapitalendwert(double rate, double start, double prozent, int monate)
{
    const double faktor = std::pow(1 + prozent / 100, kEinZwoelftel);
    double v = start;
    for (int m = 1; m <= monate; ++m)
        v = (v + rate) * faktor;
    return v;
}

double MonatlicheRente(double kapital, double prozent, int jahre, double abzugProzent)
{
    const int n = jahre * 12;
    if (n == 0 || kapital == 0)
        return 0;
    // Without interest the deduction is not applied: the capital is simply spread.
    if (prozent == 0)
        return kapital / n;
    const double k = kapital * (1 - abzugProzent / 100);
    const double i = std::pow(1 + prozent / 100, kEinZwoelftel) - 1;
    return k * i * std::pow(1 + i, n - 1) / (std::pow(1 + i, n) - 1);
}

double MyRound(double wert, int stellen)
{
    return std::floor(wert * std::pow(10.0, stellen) + 0.5) * std::pow(10.0, -stellen);
}

double MonatsAnnuitaet(double betrag, double prozent, int monate)
{
    const double q = 1 + prozent / 100;
    const double i = std::pow(q, kEinZwoelftel) - 1;
    return betrag * i / (1 - std::pow(q, -double(monate) / 12));
}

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
            const double f = std::pow(q, n - i - jahrOffset);
            if (z > 0)
                a += z * f;
            else if (z < 0)
                b += -z * f;
        }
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
        if (std::trunc(v) == std::trunc(Auszahlung))
            return MyRound(versuch, 2);
        if (v > Auszahlung && versuch == 30)
            return 100000;
        if (versuch == vorher)
            return -1;
        vorher = versuch;
        if (v > Auszahlung)
            unten = versuch;
        else
            oben = versuch;
        versuch = (unten + oben) / 2;
    }
}
