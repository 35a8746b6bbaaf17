// Building-period interest and the commitment interest of the loans: interest that runs while
// the property is being built, before interest and repayment proper begin.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

namespace
{
// Maps the instalment number 1 to 7 to its stored date and gives null outside that range. The
// pointer leads into the property itself, so it must not outlive it.
const CDatum* faelligkeit(const CImmobilie& i, int n)
{
    const CDatum* d[7] = {&i.BzFaelligkeit1, &i.BzFaelligkeit2, &i.BzFaelligkeit3, &i.BzFaelligkeit4,
                          &i.BzFaelligkeit5, &i.BzFaelligkeit6, &i.BzFaelligkeit7};
    return n >= 1 && n <= 7 ? d[n - 1] : nullptr;
}

// Percentage of the price due with instalment n; a number outside 1 to 7 gives 0.
double anteil(const CImmobilie& i, int n)
{
    const CMoney* a[7] = {&i.BzAnteil1, &i.BzAnteil2, &i.BzAnteil3, &i.BzAnteil4,
                          &i.BzAnteil5, &i.BzAnteil6, &i.BzAnteil7};
    return n >= 1 && n <= 7 ? a[n - 1]->value : 0;
}

// The months of the building period (numbered 1 to n) that fall into a calendar year; false
// when none do.
bool monateImJahr(const CDatum& kauf, const CDatum& ende, int n, int jahr, int& von, int& bis)
{
    const int y0 = kauf.year;
    const int ye = ende.year;
    const int mk = kauf.monat();
    const int me = ende.monat();
    // Year 0 asks for the whole building period, and a period within one calendar year has the
    // same answer.
    if (jahr == 0 || (jahr == y0 && jahr == ye))
    {
        von = 1;
        bis = n;
    }
    else if (jahr == y0 && y0 < ye)
    {
        von = 1;
        // With a purchase month of 10 the purchase year holds months 1 to 3, and the next full
        // year 4 to 15. A month value of 13 gives an empty range here, which the final check turns
        // into false.
        bis = 13 - mk;
    }
    else if (y0 < jahr && jahr < ye)
    {
        von = 12 * (jahr - y0) + 2 - mk;
        bis = 12 * (jahr - y0) + 13 - mk;
    }
    else if (jahr == ye && y0 < ye)
    {
        // Counts back from the end: with n = 18 and an end month of 4, the last year holds months
        // 16 to 18. The end month itself is not charged.
        von = n - me + 2;
        bis = n;
    }
    else
        return false;
    von = std::max(von, 1);
    bis = std::min(bis, n);
    return von <= bis;
}
} // namespace

// An invalid number gives the empty date. With BzFaelligkeitAbKauf set, a due date before the
// purchase moves up to the purchase date; the stored date stays as it is.
CDatum CImmobilie::GetBzFaelligkeit(int n)
{
    const CDatum* d = faelligkeit(*this, n);
    if (!d)
        return CDatum();
    if (BzFaelligkeitAbKauf && *d < Kauf)
        return Kauf;
    return *d;
}

// Counts the days within the calendar year of bis only, so an instalment due in an earlier year
// starts again on 1 January. An unset start, or one after the end, gives 0.
int CImmobilie::BauzeitzinsenZinstage(CDatum von, CDatum bis)
{
    if (von.year == 0 || von > bis)
        return 0;
    // The date is built from its digits in the order year, month, day: 2022 gives 20220101.
    if (von.year < bis.year)
        von = CDatum(long(bis.year) * 10000 + 101);
    return bis - von;
}

// Same guards as BauzeitzinsenZinstage, but counts from the due date across year ends, as the
// total for all years needs.
int CImmobilie::BauzeitzinsenZinstageGesamt(CDatum von, CDatum bis)
{
    if (von.year == 0 || von > bis)
        return 0;
    return bis - von;
}

// Gives the interest of one calendar year, or of the whole period for year 0, and keeps it in
// BauzeitzinsenBerechnet. ZinsUndTilgung picks completion or occupancy as the end; with another
// value there is no building-period interest.
CMoney CImmobilie::BauzeitZinsen(int jahr)
{
    // Cleared first, so that the early return leaves no amount from an earlier call.
    BauzeitzinsenBerechnet = 0;
    CDatum ende;
    if (ZinsUndTilgung == 1)
        ende = Fertigstellung;
    else if (ZinsUndTilgung == 2)
        ende = Bezug;
    else
        return BauzeitzinsenBerechnet;

    const int n = MonatsDifferenz(Kauf, ende);
    const double prozent = BauzeitzinsenProzent.value;
    double ergebnis = 0;
    switch (BauzeitzinsenArt)
    {
    case 1:
    case 2: {
        // An end before the purchase or no end at all leaves no building period to charge.
        int von = 0, bis = 0;
        if (n == 0 || ende.Long() < Kauf.Long() || !monateImJahr(Kauf, ende, n, jahr, von, bis))
            break;
        if (BauzeitzinsenArt == 1)
        {
            // The price is drawn in n equal steps, so month i bears interest on i parts. With
            // 120000, 6 % and 12 months m is 50: the first month costs 50 and the twelfth 600.
            const double m = sumBrutto().value * prozent / 100 / 12 / n;
            for (int i = von; i <= bis; ++i)
                ergebnis += i * m;
        }
        else
            ergebnis = sumBrutto().value * prozent / 100 / 12 * (bis - von + 1);
        break;
    }
    // A fixed amount is spread over the purchase year and the two years after it by the three
    // percentages; the later years count only up to the year of the end date.
    case 3: {
        const int y0 = Kauf.year;
        const int ye = ende.year;
        if (jahr == 0)
            ergebnis = BauzeitzinsenBetrag.value;
        else if (jahr == y0)
        {
            // When the period ends in the purchase year, the whole amount falls there. This
            // overwrites the stored percentage, not just a local copy.
            if (ye == y0)
                BauzeitzinsenProzent1 = 100;
            ergebnis = BauzeitzinsenBetrag.value * BauzeitzinsenProzent1.value / 100;
        }
        else if (jahr == y0 + 1 && jahr <= ye)
            ergebnis = BauzeitzinsenBetrag.value * BauzeitzinsenProzent2.value / 100;
        else if (jahr == y0 + 2 && jahr <= ye)
            ergebnis = BauzeitzinsenBetrag.value * BauzeitzinsenProzent3.value / 100;
        break;
    }
    // Interest by day on each instalment from its due date. A valid last due date replaces the end
    // chosen above.
    case 4: {
        const CDatum mabv = GetLetzteMaBVFaelligkeit();
        if (mabv.IsValid())
            ende = mabv;
        const double tag = sumBrutto().value * prozent / 100 / 360;
        if (jahr == 0)
        {
            // The year 0 total needs the day count that runs across year ends.
            for (int k = 1; k <= 7; ++k)
                ergebnis +=
                    BauzeitzinsenZinstageGesamt(GetBzFaelligkeit(k), ende) * tag * anteil(*this, k) / 100;
            break;
        }
        if (jahr > ende.year)
            break;
        // Cuts an ongoing period at 31 December. The check for years after the end must come
        // first, since it needs the uncut date.
        if (jahr < ende.year)
            ende = CDatum(long(jahr) * 10000 + 1231);
        for (int k = 1; k <= 7; ++k)
            ergebnis += BauzeitzinsenZinstage(GetBzFaelligkeit(k), ende) * tag * anteil(*this, k) / 100;
        break;
    }
    default:
        break;
    }
    BauzeitzinsenBerechnet = ergebnis;
    return BauzeitzinsenBerechnet;
}

// Builds the notice text, or an empty string when none is due: the switch must be on, the interest
// charged by instalment, and the second instalment due no later than the purchase.
std::string CImmobilie::CheckBzFaelligkeitAbKauf()
{
    if (!BzFaelligkeitAbKauf || BauzeitzinsenArt != 4 || BzFaelligkeit2 > Kauf)
        return "";
    std::string text = Format("%s, %s\n\nDie Fälligkeiten nach MaBV sind wie folgt eingestellt:\n\n",
                              Bezeichnung.c_str(), Einheit.c_str());
    for (int k = 1; k <= 7; ++k)
    {
        if (anteil(*this, k) == 0)
            continue;
        CMoney a = anteil(*this, k);
        // The notice shows an unset date as the zero date, not as a gap.
        text += Format("%s %s%%\n", faelligkeit(*this, k)->StandardText("00.00.0000").c_str(), a.Str());
    }
    text += "\n";
    text += Format("Geichzeitig ist die früheste Fälligkeit ab Datum des Kaufs festgelegt, hier %s.\n\n",
                   Kauf.StandardText("00.00.0000").c_str());
    text += "Sie können diese automatische Benachrichtigung im System unter 'Mein Account' abstellen.";
    return text;
}

// Interest on the part of a loan not yet paid out, for one year or, with year 0, for the whole
// period. A missing loan or a rate of 0 gives 0, and so does a BauzeitzinsenArt without a case
// below.
CMoney CImmobilie::BereitstellungsZinsen(int jahr, CDarlehen* darlehen)
{
    if (!darlehen)
        return 0;
    const double p = darlehen->GetBereitstProzent().value;
    if (p == 0)
        return 0;
    CDatum ende;
    if (ZinsUndTilgung == 1)
        ende = Fertigstellung;
    else if (ZinsUndTilgung == 2)
        ende = Bezug;
    else
        return 0;
    // An end before the purchase leaves no commitment period.
    if (ende < Kauf)
        return 0;
    // A loan without its own start date is charged from the purchase on.
    const CDatum beginn = darlehen->GetBereitstBeginn().Long() != 0 ? darlehen->GetBereitstBeginn() : Kauf;
    const double brutto = darlehen->GetBrutto().value;
    double b = brutto;
    CDatum d = Kauf;
    double summe = 0;
    switch (BauzeitzinsenArt)
    {
    case 1:
    case 2: {
        const int n1 = MonatsDifferenz(Kauf, ende);
        const int n2 = MonatsDifferenz(beginn, ende);
        // Months between the purchase and the start of the charge. They are passed without
        // interest, but the undrawn balance still falls in them.
        const int n3 = n1 - n2;
        const double r = p / 100 / 12;
        const double schritt = n1 != 0 ? b / n1 : 0;
        for (int i = 1; i <= n1; ++i)
        {
            if (i > n3 && (jahr == 0 || d.year == jahr))
                summe += b * r;
            d.AddMonth();
            // The balance falls after the month was charged. With 120000, 3 % and 12 months the
            // first month costs 300 on the full loan and the second 275 on 110000. For kind 2 the
            // balance stays whole.
            if (BauzeitzinsenArt == 1)
                b -= std::min(schritt, b);
        }
        break;
    }
    case 4: {
        const CDatum mabv = GetLetzteMaBVFaelligkeit();
        if (mabv.IsValid())
            ende = mabv;
        const double tagessatz = p / 100 / 364;
        CDatum faellig[7];
        for (int k = 1; k <= 7; ++k)
            faellig[k - 1] = GetBzFaelligkeit(k);
        const int tage = ende - Kauf;
        for (int t = 0; t < tage; ++t)
        {
            // An instalment due on this day leaves the undrawn balance before the day is charged.
            // Several may share a date, for instance after being moved to the purchase date, so
            // the loop goes through all seven.
            for (int k = 1; k <= 7; ++k)
                if (d == faellig[k - 1])
                    b -= brutto * anteil(*this, k) / 100;
            if (d >= beginn && (jahr == 0 || d.year == jahr))
                summe += b * tagessatz;
            d += 1;
        }
        break;
    }
    default:
        break;
    }
    return summe;
}

// Adds up the loans in Darlehensliste, so that list must be loaded before; an empty one gives 0.
CMoney CImmobilie::sumBereitstellungsZinsen(int jahr)
{
    double summe = 0;
    for (CDarlehen* d : Darlehensliste)
        summe += BereitstellungsZinsen(jahr, d).value;
    return summe;
}
