#pragma once
// Amounts of the proposal's tables as text: an amount that rounds to nothing at the shown
// decimals is nothing, so no "-0" ever prints.

#include "core/Money.h"

#include <cmath>
#include <string>

namespace geldtext
{
inline std::string Betrag(double wert, int stellen, bool nullZeigen = false)
{
    const int d = stellen > 0 ? stellen : 0;
    const double faktor = std::pow(10.0, d);
    if (std::isfinite(wert) && std::round(wert * faktor) == 0)
        wert = 0;
    CMoney m(wert);
    return m.Str(stellen, nullZeigen);
}

inline std::string Kurz(double wert, int stellen)
{
    const int d = stellen > 0 ? stellen : 2;
    if (std::isfinite(wert) && std::round(wert * std::pow(10.0, d)) == 0)
        wert = 0;
    CMoney m(wert);
    return m.Short(stellen, true);
}
} // namespace geldtext
