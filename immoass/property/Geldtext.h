#pragma once
// Amounts of the proposal's tables as text: an amount that rounds to nothing at the shown
// decimals is nothing, so no "-0" ever prints.

#include "core/Money.h"

#include <cmath>
#include <string>

namespace geldtext
{
// 10^d; a table cell asks for it once per amount, mostly for whole units.
inline double ZehnHoch(int d)
{
    static constexpr double kZehnHoch[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    return d >= 0 && d < 10 ? kZehnHoch[d] : std::pow(10.0, d);
}

inline std::string Betrag(double wert, int stellen, bool nullZeigen = false)
{
    const int d = stellen > 0 ? stellen : 0;
    const double faktor = ZehnHoch(d);
    if (std::isfinite(wert) && std::round(wert * faktor) == 0)
        wert = 0;
    CMoney m(wert);
    return m.Str(stellen, nullZeigen);
}

inline std::string Kurz(double wert, int stellen)
{
    const int d = stellen > 0 ? stellen : 2;
    if (std::isfinite(wert) && std::round(wert * ZehnHoch(d)) == 0)
        wert = 0;
    CMoney m(wert);
    return m.Short(stellen, true);
}
} // namespace geldtext
