// Depreciation of a property per calendar year, kind by kind, with the wording the tax
// statement prints beside each amount, and their sum.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

namespace
{
// Zero takes the plural too, so a year without depreciation reads "0 Monate".
const char* mehrzahl(int n)
{
    return n == 1 ? "" : "e";
}

// Callers pass the result on as c_str() inside the Format call itself, which keeps the temporary
// string alive until the text is built.
std::string satz(CMoney prozent)
{
    return prozent.Str(2);
}

// Months of a linear run that starts in month m of year a and lasts so many whole years.
int lineareMonate(int a, int m, int jahre, int jahr)
{
    // The first and last calendar years share one twelve-month span, so the run always adds up to
    // 12 * jahre months. For a = 2010, m = 10 and jahre = 50 that is 3 months in 2010, 12 in each
    // of the 49 years up to 2059 and 9 in 2060, 600 in all. With m = 1 the first year is full and
    // the closing year gets 0.
    if (jahr < a || jahr > a + jahre)
        return 0;
    if (jahr == a)
        return 13 - m;
    if (jahr == a + jahre)
        return m - 1;
    return 12;
}
} // namespace

CMoney CImmobilie::afaAltbau(int jahr)
{
    // Reset before the early return, so that an owner-occupied property does not keep the amount
    // of an earlier call.
    BetragAfaAltbau = 0;
    if (Selbstnutzer())
        return 0;
    // Zero stands for "not set". The default is written to the member, not just used here, and it
    // also keeps the division below from dividing by zero.
    if (AfAAltbauJahre == 0)
        AfAAltbauJahre = Baujahr < 1925 ? 40 : 50;
    const double rate = 100.0 / AfAAltbauJahre;
    const CDatum start = AfAStart();
    const int monate = lineareMonate(start.year, start.month, AfAAltbauJahre, jahr);
    TextAfaAltbau =
        Format("%s &#x25; lineare AfA für Altbau, %i Monat%s", satz(rate).c_str(), monate, mehrzahl(monate));
    // With a base of 240000, a 40-year run (2.5 percent) and 3 months this gives 240000 * 2.5 /
    // 100 / 12 * 3 = 1500.
    BetragAfaAltbau = BemessungsgrundlageAltbau().value * rate / 100 / 12 * monate;
    return BetragAfaAltbau;
}

CMoney CImmobilie::afaKueche(int jahr)
{
    if (Selbstnutzer() || GetKueche().value == 0)
        return 0;
    return KuecheAfAProzent().value * GetKueche().value / 100 / 12 * KuecheAfAMonate(jahr);
}

CMoney CImmobilie::afaMoebel(int jahr)
{
    if (Selbstnutzer() || GetMoebel().value == 0)
        return 0;
    return MoebelAfAProzent().value * GetMoebel().value / 100 / 12 * MoebelAfAMonate(jahr);
}

// Picks the scheme by date. Completion from 2023 on decides first, whatever the building
// application says; then an application from 2006 on, or a purchase from 2006 on if the
// application year is 0 (unknown). Everything else stays here with the stepped rates. The two
// delegates set BetragAfaNeubau and check for owner-occupation themselves.
CMoney CImmobilie::afaNeubau(int jahr)
{
    const int f = Fertigstellung.year;
    if (f >= 2023)
        return afaNeubauAb2023(jahr);
    if (JahrBauantrag >= 2006 || (JahrBauantrag == 0 && Kauf.year >= 2006))
        return afaNeubauAb2006(jahr);

    BetragAfaNeubau = 0;
    if (Selbstnutzer())
        return 0;
    double rate = 0;
    if (Kauf.year >= 2004 || JahrBauantrag >= 2004)
    {
        // The steps cover 50 calendar years and add up to the whole base: 10 * 4 + 8 * 2.5 + 32 *
        // 1.25 = 100. A change to one limit or rate has to be balanced in the others.
        if (jahr >= f && jahr <= f + 9)
            rate = 4;
        else if (jahr >= f + 10 && jahr <= f + 17)
            rate = 2.5;
        else if (jahr >= f + 18 && jahr <= f + 49)
            rate = 1.25;
    }
    else
    {
        // The older steps also reach 100 over 50 years: 8 * 5 + 6 * 2.5 + 36 * 1.25.
        if (jahr >= f && jahr <= f + 7)
            rate = 5;
        else if (jahr >= f + 8 && jahr <= f + 13)
            rate = 2.5;
        else if (jahr >= f + 14 && jahr <= f + 49)
            rate = 1.25;
    }
    TextAfaNeubau = Format("%s &#x25; degressive AfA", satz(rate).c_str());
    // The rate is for a full year; the completion year is not cut down to its months. Outside the
    // 50 years the rate stays 0, and so does the amount.
    BetragAfaNeubau = BemessungsgrundlageNeubau().value * rate / 100;
    return BetragAfaNeubau;
}

int CImmobilie::NeubauMonate2006(int jahr) const
{
    return lineareMonate(Fertigstellung.year, Fertigstellung.month, 50, jahr);
}

// Spreads 400 months, the time 3 percent a year needs to reach 100, which is 33 years and 4
// months. Completion in October 2023 gives 3 months in 2023; four months on is February 2024, so
// 2024 to 2056 are full years (396 months) and 2057 gets the last one.
int CImmobilie::NeubauMonate2023(int jahr) const
{
    const int f = Fertigstellung.year;
    if (jahr < f)
        return 0;
    if (jahr == f)
        return 13 - Fertigstellung.month;
    CDatum ende = Fertigstellung;
    for (int i = 0; i < 4; ++i)
        ende.AddMonth();
    if (jahr <= ende.year + 32)
        return 12;
    if (jahr == ende.year + 33)
        return ende.month - 1;
    return 0;
}

CMoney CImmobilie::afaNeubauAb2006(int jahr)
{
    BetragAfaNeubau = 0;
    if (Selbstnutzer())
        return 0;
    // With the special depreciation in play the straight-line part has to be worked out anew after
    // the fourth year, so it takes its own path; the special amount itself comes from afaNeubau7b.
    if (Neubau_7b && Neubau_7b_faehig())
        return afaNeubauAb2006_mit_7b(jahr);
    const int monate = NeubauMonate2006(jahr);
    TextAfaNeubau =
        Format("%s &#x25; lineare AfA für Neubau, %i Monat%s", satz(2).c_str(), monate, mehrzahl(monate));
    BetragAfaNeubau = BemessungsgrundlageNeubau().value * 2 / 12 * monate / 100;
    return BetragAfaNeubau;
}

CMoney CImmobilie::afaNeubauAb2023(int jahr)
{
    BetragAfaNeubau = 0;
    if (Selbstnutzer())
        return 0;
    // The declining-balance choice is tested first and so wins over the 7b variant.
    if (Neubau6x6)
        return afaNeubau6x6(jahr);
    if (Neubau_7b && Neubau_7b_faehig())
        return afaNeubauAb2023_mit_7b(jahr);
    const int monate = NeubauMonate2023(jahr);
    TextAfaNeubau =
        Format("%s &#x25; lineare AfA für Neubau, %i Monat%s", satz(3).c_str(), monate, mehrzahl(monate));
    BetragAfaNeubau = BemessungsgrundlageNeubau().value * 3 / 12 * monate / 100;
    return BetragAfaNeubau;
}

// Relies on afaNeubauAb2023 to have ruled out owner-occupation.
CMoney CImmobilie::afaNeubau6x6(int jahr)
{
    BetragAfaNeubau = 0;
    const int f = Fertigstellung.year;
    if (jahr < f)
    {
        TextAfaNeubau.clear();
        return 0;
    }
    CMoney restwert = BemessungsgrundlageNeubau();
    double linear = 0;
    int genutzt = 0;
    std::string text;
    // A year's amount depends on the value left by the years before it, so the whole history is
    // replayed from completion; only the last pass leaves its amount and text behind.
    for (int z = f; z <= jahr; ++z)
    {
        const int m = z == f ? 13 - Fertigstellung.month : 12;
        const double degressiv = restwert.value * 5 / 12 * m / 100;
        BetragAfaNeubau = degressiv;
        // Compares this year's 5 percent with the straight-line amount worked out at the end of
        // the previous year. linear starts at 0, so a positive base always begins declining. For
        // completion in January the switch comes in year 15: 168 months are used, and 12 of the
        // remaining 232 months are 5.17 percent of the value left.
        if (degressiv > linear)
        {
            text = Format("%s &#x25; degressive AfA für Neubau von %s Restwert, %i Monat%s", satz(5).c_str(),
                          restwert.Str(0), m, mehrzahl(m));
            restwert.value -= degressiv;
            genutzt += m;
            // The straight-line rate over the months left of the 400; none left means all of it.
            const double q = genutzt < 400 ? 100.0 / (400 - genutzt) * 12 : 100.0;
            linear = restwert.value * q / 100;
        }
        else
        {
            text = "Restwert-AfA";
            // After the switch linear is no longer recalculated and stays the same yearly amount.
            // The cap lets the final year take just what is left, and years after that get 0.
            BetragAfaNeubau = linear > restwert.value ? restwert.value : linear;
            restwert.value -= BetragAfaNeubau.value;
        }
    }
    TextAfaNeubau = text;
    return BetragAfaNeubau;
}

// Shared by both 7b variants. p and gesamtMonate must belong together, so that p / 12 *
// gesamtMonate is 100: 2 with 600, 3 with 400.
CMoney CImmobilie::afaNeubauMit7b(int jahr, double p, int gesamtMonate, int monate)
{
    BetragAfaNeubau = 0;
    if (Selbstnutzer())
        return 0;
    const int f = Fertigstellung.year;
    const double basis = BemessungsgrundlageNeubau().value;
    if (jahr >= f && jahr <= f + 3)
    {
        TextAfaNeubau =
            Format("%s &#x25; lineare AfA für Neubau, %i Monat%s", satz(p).c_str(), monate, mehrzahl(monate));
        BetragAfaNeubau = basis * p / 12 * monate / 100;
        return BetragAfaNeubau;
    }
    // Years before completion land here as well; their monate is 0, which makes the amount 0.
    TextAfaNeubau = Format("Restwertabschreibung für Neubau, %i Monat%s", monate, mehrzahl(monate));
    const int k = (13 - Fertigstellung.month) + 36;
    // What is left after four calendar years: the base less k months of straight-line depreciation
    // and less four times 5 percent of the 7b base. With p = 3, completion in October and both
    // bases at 400000, k is 39, so 361000 - 80000 = 281000 remains. Spread over the other 361
    // months, a full year gets about 9340.72.
    const double restwert = basis * (100 - k * p / 12) / 100 - BemessungsgrundlageNeubau7b().value * 0.2;
    BetragAfaNeubau = restwert * (100.0 / (gesamtMonate - k)) * monate / 100;
    return BetragAfaNeubau;
}

CMoney CImmobilie::afaNeubauAb2006_mit_7b(int jahr)
{
    return afaNeubauMit7b(jahr, 2, 600, NeubauMonate2006(jahr));
}

CMoney CImmobilie::afaNeubauAb2023_mit_7b(int jahr)
{
    return afaNeubauMit7b(jahr, 3, 400, NeubauMonate2023(jahr));
}

CMoney CImmobilie::afaNeubau7b(int jahr)
{
    BetragAfaNeubau7b = 0;
    const int f = Fertigstellung.year;
    if (!Neubau_7b || jahr < f || jahr > f + 3 || !Neubau_7b_faehig())
        return 0;
    TextAfaNeubau7b = Format("%s &#x25; Sonderabschreibung für Neubau gemäß §7b EStG", satz(5).c_str());
    // The full 5 percent applies in each of the four years, the completion year included. The 0.2
    // in afaNeubauMit7b is the sum of these four, so rate and period must change in both places.
    BetragAfaNeubau7b = BemessungsgrundlageNeubau7b().value * 5 / 100;
    return BetragAfaNeubau7b;
}

CMoney CImmobilie::afaAussenanlagen(int jahr)
{
    const int f = Fertigstellung.year;
    if (KpAussenanlagen.value == 0 || jahr < f || jahr > f + 9)
        return 0;
    // Ten calendar years at 10 percent write off the whole base, without counting months.
    return BemessungsgrundlageAussenanlagen().value * 10 / 100;
}

CMoney CImmobilie::afaDenkmal(int jahr)
{
    if (Denkmal.value == 0 || Selbstnutzer())
    {
        TextAfaDenkmal.clear();
        BetragAfaDenkmal = 0;
        return 0;
    }
    const int f = Fertigstellung.year;
    double rate = 0;
    // An unknown application year (0) is treated like a recent one. Eight years at 9 and four at 7
    // percent make 100, as do the ten years at 10 percent in the older branch.
    if (JahrBauantrag >= 2004 || JahrBauantrag == 0)
    {
        if (jahr >= f && jahr <= f + 7)
            rate = 9;
        else if (jahr >= f + 8 && jahr <= f + 11)
            rate = 7;
    }
    else if (JahrBauantrag >= 1 && jahr >= f && jahr <= f + 9)
        rate = 10;
    TextAfaDenkmal =
        Format(Foerdergebiet ? "%s &#x25; AfA für Gebäude in Sanierungs- oder Entwicklungsgebieten, §7h EStG"
                             : "%s &#x25; AfA für Baudenkmale, §7i EStG",
               satz(rate).c_str());
    double betrag = BemessungsgrundlageDenkmal().value * rate / 100;
    // Amounts below one cent either way count as zero.
    if (betrag > -0.01 && betrag < 0.01)
        betrag = 0;
    // This is the amount for the whole building; sumAfA applies the rented share.
    BetragAfaDenkmal = betrag;
    return BetragAfaDenkmal;
}

CMoney CImmobilie::afaDenkmalSelbstnutzer(int jahr)
{
    if (Denkmal.value == 0)
    {
        TextAfaDenkmalSelbstnutzer.clear();
        BetragAfaDenkmalSelbstnutzer = 0;
        return 0;
    }
    const int f = Fertigstellung.year;
    const bool imZeitraum = jahr >= f && jahr <= f + 9;
    double rate = 0;
    if (Kauf.year >= 2004 && (JahrBauantrag >= 2004 || JahrBauantrag == 0))
    {
        if (imZeitraum)
        {
            rate = 9;
            TextAfaDenkmalSelbstnutzer =
                Format(Foerdergebiet
                           ? "%s &#x25; AfA für selbst genutzte Wohnungen gemäß §10f EStG (Sanierungsgebiet)"
                           : "%s &#x25; AfA für selbst genutzte Baudenkmale, §10f EStG",
                       satz(rate).c_str());
        }
        else
            TextAfaDenkmalSelbstnutzer.clear();
    }
    else
    {
        rate = imZeitraum ? 10 : 0;
        TextAfaDenkmalSelbstnutzer =
            Format(Foerdergebiet
                       ? "%s &#x25; AfA für selbst genutzte Wohnungen in Sanieungs- oder Entwicklungsgebieten"
                       : "%s &#x25; AfA für selbst genutzte Baudenkmale",
                   satz(rate).c_str());
    }
    // The owner-occupied share is already applied here, so sumAfA adds the result as it is. The
    // share must be a fraction, since nothing divides it by 100.
    BetragAfaDenkmalSelbstnutzer =
        AnteilSelbstgenutzt().value * (BemessungsgrundlageDenkmal().value * rate / 100);
    return BetragAfaDenkmalSelbstnutzer;
}

CMoney CImmobilie::AfASatzErhaltungsaufwand(int jahr) const
{
    if (Selbstnutzer())
        return 0;
    const double summe = EHAPrz1.value + EHAPrz2.value + EHAPrz3.value + EHAPrz4.value + EHAPrz5.value;
    const CMoney* folge[] = {&EHAPrz2, &EHAPrz3, &EHAPrz4, &EHAPrz5};
    const int py = Kauf.year;
    // The five shares run from the year of purchase, not of completion. If none is entered, the
    // whole expense falls into that first year.
    if (jahr == py)
        return summe == 0 ? CMoney(100) : EHAPrz1;
    if (jahr > py && jahr <= py + 4)
        return *folge[jahr - py - 1];
    return 0;
}

CMoney CImmobilie::afaErhaltungsaufwand(int jahr)
{
    const CMoney rate = AfASatzErhaltungsaufwand(jahr);
    TextAfaErhaltungsaufwand.clear();
    BetragAfaErhaltungsaufwand = 0;
    if (KpErhaltungsaufwand.value == 0 || rate.value == 0)
        return 0;
    TextAfaErhaltungsaufwand = Format("%s &#x25; AfA für Erhaltungsaufwand", satz(rate).c_str());
    BetragAfaErhaltungsaufwand = BemessungsgrundlageErhaltungsaufwand().value * rate.value / 100;
    return BetragAfaErhaltungsaufwand;
}

// Brings the five shares to a sum of 100 and saves them. Returns true if they already added up,
// false if they had to be changed.
bool CImmobilie::CheckAfASatzErhaltungsaufwand()
{
    CMoney* anteile[] = {&EHAPrz1, &EHAPrz2, &EHAPrz3, &EHAPrz4, &EHAPrz5};
    bool unveraendert = true;
    // Each pass either ends at 100 or removes an excess or fills a gap; a few passes suffice,
    // the cap only guards against values that never settle in floating point.
    for (int durchgang = 0; durchgang < 20; ++durchgang)
    {
        double s = 0;
        for (CMoney* a : anteile)
            s += a->value;
        // The shares have two decimals: a sum off by a floating-point residue is 100.
        s = Round(s, 2);
        if (s == 100)
            break;
        unveraendert = false;
        if (s < 100)
        {
            int n = 0;
            for (CMoney* a : anteile)
                n += a->value != 0 ? 1 : 0;
            if (n != 0)
            {
                const double neu = Round((100 - s) / n, 2);
                for (CMoney* a : anteile)
                    if (a->value != 0)
                        a->value = neu;
            }
            else
            {
                const double dazu = Round((100 - s) / 5, 2);
                for (CMoney* a : anteile)
                    a->value += dazu;
            }
            // The first share takes whatever the other four leave, so rounding losses end up there
            // and the next pass finds 100. Five empty shares become 20 each.
            EHAPrz1 = 100 - (EHAPrz2.value + EHAPrz3.value + EHAPrz4.value + EHAPrz5.value);
            continue;
        }
        // An excess is taken from the last year backwards, and the first share is touched only
        // once the other four are used up. 40, 30, 30, 20, 10 is 30 too much: the fifth share
        // gives 10, the fourth its 20, leaving 40, 30, 30, 0, 0.
        double x = s - 100;
        bool abgezogen = false;
        for (int i = 4; i >= 1 && !abgezogen; --i)
        {
            if (x > anteile[i]->value)
            {
                x -= anteile[i]->value;
                anteile[i]->value = 0;
            }
            else
            {
                anteile[i]->value -= x;
                abgezogen = true;
            }
        }
        if (!abgezogen)
            EHAPrz1 = EHAPrz1.value - x;
    }
    // Only the shares changed are written, over what was read; the property editor's Abbrechen
    // leaves them, as it leaves the split dialog's own stores.
    const size_t undo = GetUndoCount();
    SaveChanged();
    DropUndoAfter(undo);
    return unveraendert;
}

CMoney CImmobilie::afaSani(int jahr)
{
    if (Selbstnutzer())
    {
        BetragAfaSani = 0;
        return 0;
    }
    const double rate = Baujahr < 1925 ? 2.5 : 2;
    const int jahre = Baujahr < 1925 ? 40 : 50;
    const int f = Fertigstellung.year;
    // The end is exclusive: 40 years at 2.5 or 50 at 2 percent, both 100 in total and in whole
    // calendar years.
    if (Sanierung.value == 0 || jahr < f || jahr >= f + jahre)
    {
        TextAfaSani.clear();
        BetragAfaSani = 0;
        return 0;
    }
    TextAfaSani = Format("%s &#x25; lineare AfA auf Sanierungskosten", satz(rate).c_str());
    BetragAfaSani = BemessungsgrundlageSanierung().value * rate / 100;
    return BetragAfaSani;
}

CMoney CImmobilie::afaNeubauGewerbe(int jahr)
{
    BetragAfaNeubauGewerbe = 0;
    if (Selbstnutzer())
        return 0;
    const double rate = Betriebsvermoegen ? 3 : 2;
    const int jahre = int(100 / rate);
    const int monate = lineareMonate(Fertigstellung.year, Fertigstellung.month, jahre, jahr);
    // Both wordings must take the same three arguments in the same order, because they share one
    // argument list.
    TextAfaNeubauGewerbe =
        Format(Betriebsvermoegen ? "%s &#x25; lineare AfA für gewerbl. Neubau im Betriebsvermögen, %i Monat%s"
                                 : "%s &#x25; lineare AfA für gewerblichen Neubau, %i Monat%s",
               satz(rate).c_str(), monate, mehrzahl(monate));
    BetragAfaNeubauGewerbe = rate * BemessungsgrundlageNeubauGewerbe().value * monate / 12 / 100;
    return BetragAfaNeubauGewerbe;
}

// Each call also refreshes the text and amount members of the kinds that have them, so afterwards
// they describe this year until another year is computed.
CMoney CImmobilie::sumAfA(int jahr)
{
    double s = afaAltbau(jahr).value;
    s += afaNeubau(jahr).value;
    s += afaNeubau7b(jahr).value;
    s += afaAussenanlagen(jahr).value;
    s += afaNeubauGewerbe(jahr).value;
    s += afaSani(jahr).value;
    s += afaErhaltungsaufwand(jahr).value;
    // BetragAfaDenkmal keeps the unweighted amount, so it can be higher than what enters the sum
    // here.
    s += afaDenkmal(jahr).value * AnteilVermietet().value;
    s += afaDenkmalSelbstnutzer(jahr).value;
    s += afaKueche(jahr).value;
    s += afaMoebel(jahr).value;
    SummeAfA = s;
    return SummeAfA;
}
