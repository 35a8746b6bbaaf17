// Incidental costs, total investment, equity and the financing need of the property record, and
// the adjustment of the main loan to a wanted equity.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>
#include <cmath>

CMoney CImmobilie::Nebenkosten()
{
    double n = Grunderwerbsteuer().value;
    n += Notargebuehr().value;
    n += Maklergebuehr().value;
    n += sumBearbeitung().value;
    n += sumWerbkost(0).value;
    n += NKErhaltungsAufwand(0).value;
    n += GetKueche().value;
    n += GetMoebel().value;
    n += ZusatzKosten.value;
    n += IF_EinmaligeEinzahlung.value;
    n += sumBSVEigenkapital().value;
    n -= BautraegerZuschuss().value;
    n -= FGMZuschuss.value;
    if (BauzeitzinsenFinanzieren)
        n += BauzeitZinsen(0).value;
    if (BereitstFinanzieren)
        n += sumBereitstellungsZinsen(0).value;
    if (!MietgaNichtFinanz)
        n += Mietgarantiegebuehr(0).value;
    return n;
}

CMoney CImmobilie::NebenkostenOhneKueche()
{
    // Kitchen and furniture that count as price leave the costs, so price plus costs stay equal.
    double n = Nebenkosten().value;
    if (KuecheKP)
        n -= GetKueche().value;
    if (MoebelKP)
        n -= GetMoebel().value;
    return n;
}

CMoney CImmobilie::Gesamtaufwand()
{
    BetragGesamtaufwand = Kaufpreis().value + Nebenkosten().value + Marketing.value;
    return BetragGesamtaufwand;
}

CMoney CImmobilie::Eigenkapital()
{
    const double e = Gesamtaufwand().value - sumNettodarlehen().value;
    // Less than a euro either way is rounding noise of the loan amounts, not equity.
    if (e > -0.9 && e < 0.9)
        return 0;
    return e;
}

std::string CImmobilie::EigenkapitalInProzent()
{
    const double gesamt = Gesamtaufwand().value;
    // Without any investment there is no share to show; 0 % rather than a division by zero.
    const double prozent = gesamt != 0 ? 100 * Eigenkapital().value / gesamt : 0.0;
    return Format("%.0f &#x25;", prozent);
}

CMoney CImmobilie::Finanzierungsbedarf()
{
    BetragFinanzierungsbedarf = Gesamtaufwand().value - Eigenkapital().value;
    return BetragFinanzierungsbedarf;
}

CMoney CImmobilie::Darlehensbedarf()
{
    BetragDarlehensbedarf = Finanzierungsbedarf().value + sumDisagio().value;
    return BetragDarlehensbedarf;
}

namespace
{
// A loan amount to whole thousands, half up; a negative amount is always cut toward zero.
double aufTausender(double g)
{
    // On doubles, so that no amount overflows an integer on the way.
    const double n = std::trunc(g);
    double r = std::trunc(n / 1000) * 1000;
    if (std::fmod(n, 1000) >= 500)
        r += 1000;
    return r;
}
} // namespace

CMoney CImmobilie::HauptdarlehenAnpassen(CDarlehen& l, double ziel, int runden)
{
    const double auszahlung = 100 - l.GetDisagioProzent().value - l.GetBearbeitungProzent().value;
    // With discount and fee taking the whole loan no gross amount yields any money: the loan stays.
    if (auszahlung <= 0)
        return l.GetBrutto();
    double vorher = 2000000.00;
    // Rounding to thousands can make the equity jump between two values for ever; the loan is
    // the best of its passes long before this many.
    for (int durchlauf = 0; durchlauf < kMaxEigenkapitalDurchlaeufe; ++durchlauf)
    {
        // The loan as this desk read or last wrote it: only the columns the new amount changes
        // are written, and only while the row still holds them, so another desk's work stays.
        CDarlehen gelesen;
        gelesen = &l;
        const double c = Gesamtaufwand().value - l.Bearbeitungbetrag().value;
        l.SetBrutto(0);
        double g = (c - ziel - sumNettodarlehen().value) / auszahlung * 100;
        if (runden)
            g = aufTausender(g);
        l.SetBrutto(g);

        CDarlehen eigene;
        CDarlehen& zeile = m_pDarlehenSchreiber ? *m_pDarlehenSchreiber : eigene;
        zeile.SetDatabase(GetDatabase());
        zeile = &l;
        if (zeile.GetDatabase() && l.ID && !zeile.UpdateChanged(gelesen))
        {
            // Told to the user; the loan is shown as it now is.
            if (zeile.OthersChangedRow())
                l = &zeile;
            break;
        }

        const double q = Eigenkapital().value;
        const bool weiter = runden ? std::fabs(q - ziel) > 1000.00 : std::fabs(q - ziel) > 0.003;
        if (!weiter || q == vorher)
            break;
        vorher = q;
    }
    return l.GetBrutto();
}

CMoney CImmobilie::SetEigenkapital(CMoney eigenkapital, int runden, int eigenkapitalNebenkosten)
{
    if (Darlehensliste.empty())
        return 0;
    CDarlehen* l = Darlehensliste[0];
    double ziel;
    if (eigenkapitalNebenkosten)
        ziel = NebenkostenOhneKueche().value;
    else
        ziel = std::max(eigenkapital.value, Mindesteigenkapital().value);
    return HauptdarlehenAnpassen(*l, ziel, runden);
}

CMoney CImmobilie::GetMieteProQm() const
{
    if (Wohnflaeche.value == 0)
        return 0;
    return GetMietJahr(Bezug.year + 1).Objekt.value / Wohnflaeche.value;
}
