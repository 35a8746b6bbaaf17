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
