// Shares of the living area, let and self-used garages and parking spaces, the construction
// schedule's shares, and the kitchen and furniture prices with their depreciation periods.
#include "immoass/property/Immobilie.h"

// Gives a fraction from 0 upwards, not a percentage: 30 of 120 square metres gives 0.25. Without a
// living area the result is 0, which also avoids dividing by zero.
CMoney CImmobilie::AnteilSelbstgenutzt() const
{
    if (Wohnflaeche.value == 0)
        return 0;
    return FlaecheSelbstgenutzt.value / Wohnflaeche.value;
}

// Complement of AnteilSelbstgenutzt, except that a missing living area gives 0 here too, so the
// two shares then do not add up to 1.
CMoney CImmobilie::AnteilVermietet() const
{
    if (Wohnflaeche.value == 0)
        return 0;
    return 1 - FlaecheSelbstgenutzt.value / Wohnflaeche.value;
}

// Gives 1 only when the self-used area covers the whole living area; a partly let unit counts as
// 0.
int CImmobilie::Selbstnutzer() const
{
    return Wohnflaeche.value <= FlaecheSelbstgenutzt.value ? 1 : 0;
}

int CImmobilie::GetAnzahlGarageSelbstgenutzt() const
{
    return AnteilSelbstgenutzt().value == 0 ? 0 : AnzahlGarageSelbstgenutzt;
}

// Without a self-used share every garage counts as let, whatever number is stored as self-used.
// Otherwise the difference stops at 0, so 2 garages with 3 self-used give 0.
int CImmobilie::GetAnzahlGarageVermietet() const
{
    if (AnteilSelbstgenutzt().value == 0)
        return AnzahlGarage;
    return AnzahlGarage < AnzahlGarageSelbstgenutzt ? 0 : AnzahlGarage - AnzahlGarageSelbstgenutzt;
}

int CImmobilie::GetAnzahlStellplatzSelbstgenutzt() const
{
    return AnteilSelbstgenutzt().value == 0 ? 0 : AnzahlStellplatzSelbstgenutzt;
}

// Same rule as for the garages: all are let without self-use, and the difference does not go below
// 0.
int CImmobilie::GetAnzahlStellplatzVermietet() const
{
    if (AnteilSelbstgenutzt().value == 0)
        return AnzahlStellplatz;
    return AnzahlStellplatz < AnzahlStellplatzSelbstgenutzt
               ? 0
               : AnzahlStellplatz - AnzahlStellplatzSelbstgenutzt;
}

// The shares are percentages, since BauzeitZinsen divides each by 100.
CMoney CImmobilie::GetSummeBzAnteile() const
{
    return BzAnteil1.value + BzAnteil2.value + BzAnteil3.value + BzAnteil4.value + BzAnteil5.value +
           BzAnteil6.value + BzAnteil7.value;
}

// The flag hides the price from callers but leaves the stored amount in place.
CMoney CImmobilie::GetKueche() const
{
    return KuecheSupp ? CMoney(0) : Kueche;
}

CMoney CImmobilie::GetMoebel() const
{
    return MoebelSupp ? CMoney(0) : Moebel;
}

// Depreciation that begins with the passing of benefits and burdens starts on this date.
CDatum CImmobilie::AfAStart() const
{
    switch (NutzenUndLasten)
    {
    case 0:
        return Kauf;
    case 1:
    case 2:
        return Fertigstellung;
    default:
        return CDatum();
    }
}

namespace
{
// A useful life given only as a rate becomes whole years (15 % gives 6 years).
void jahreAusProzent(int& jahre, const CMoney& prozent)
{
    // Years already entered win over the rate. The division is cut off, not rounded.
    if (jahre == 0 && prozent.value != 0)
        jahre = int(100 / prozent.value);
}
} // namespace

// Fills unset start and life through the references, so the caller's members keep them for later
// calls. A start in October 2020 with 5 years gives 3 months in 2020, 12 in each of 2021 to 2024
// and 9 in 2025, 60 in all.
int CImmobilie::AfAMonate(int& abMonat, int& abJahr, int& jahre, const CMoney& prozent, int jahr)
{
    const CDatum start = AfAStart();
    // A value of 13 stands for January of the following year, so the month and the year below must
    // both be corrected from it.
    const int gerundet = start.monat();
    if (abMonat == 0)
        abMonat = gerundet == 13 ? 1 : gerundet;
    if (abJahr == 0)
        abJahr = start.year + (gerundet == 13 ? 1 : 0);
    jahreAusProzent(jahre, prozent);
    if (jahr == abJahr)
        return 13 - abMonat;
    if (jahr > abJahr && jahr < abJahr + jahre)
        return 12;
    // The last calendar year takes the months that the first one lacked.
    if (jahr == abJahr + jahre)
        return abMonat - 1;
    return 0;
}

// The rate follows from whole years, not from the entered percentage: 15 % becomes 6 years and
// thus about 16.67 %.
CMoney CImmobilie::KuecheAfAProzent()
{
    jahreAusProzent(KuecheAfAJahre, KuecheProzent);
    return KuecheAfAJahre == 0 ? 0 : 100.0 / KuecheAfAJahre;
}

CMoney CImmobilie::MoebelAfAProzent()
{
    jahreAusProzent(MoebelAfAJahre, MoebelProzent);
    return MoebelAfAJahre == 0 ? 0 : 100.0 / MoebelAfAJahre;
}

int CImmobilie::KuecheAfAMonate(int jahr)
{
    return AfAMonate(KuecheAfAabMonat, KuecheAfAabJahr, KuecheAfAJahre, KuecheProzent, jahr);
}

int CImmobilie::MoebelAfAMonate(int jahr)
{
    return AfAMonate(MoebelAfAabMonat, MoebelAfAabJahr, MoebelAfAJahre, MoebelProzent, jahr);
}
