// Transfer tax, purchase price, fees and grants of the property record.
#include "core/Escape.h"
#include "immoass/calc/BundeslandTabelle.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

CMoney CImmobilie::GrunderwerbsteuerProzent()
{
    return transfertax::recordRate(Plz, Kauf, GwStPrz);
}

CMoney CImmobilie::GrunderwerbsteuerBasis()
{
    // KaufpreisObjekt() already contains KpGrund; the land price is passed separately as well so
    // that the calculation can tell it apart.
    return transfertax::base(GrunderwerbsteuerAuf, KpGrund, KaufpreisObjekt(), Marketing, Sanierungskosten());
}

CMoney CImmobilie::Grunderwerbsteuer()
{
    BetragGrunderwerbsteuer =
        transfertax::amount(GrunderwerbsteuerBasis(), GrunderwerbsteuerProzent(), Erbpachtzinsen);
    return BetragGrunderwerbsteuer;
}

CMoney CImmobilie::KaufpreisGarage() const
{
    return KpGarage.value * AnzahlGarage;
}

CMoney CImmobilie::KaufpreisStellplatz() const
{
    return KpStellplatz.value * AnzahlStellplatz;
}

// Reverse of KaufpreisGarage: a total of 30000 for 2 garages is stored as 15000 each. The count
// must be set first, since a later change of it changes the total.
void CImmobilie::SetKaufpreisGarageGesamt(CMoney gesamt)
{
    // With no garages the total is kept as the unit price instead of dividing by zero;
    // KaufpreisGarage still returns 0 until a count is entered.
    KpGarage = AnzahlGarage != 0 ? gesamt.value / AnzahlGarage : gesamt.value;
}

void CImmobilie::SetKaufpreisStellplatzGesamt(CMoney gesamt)
{
    KpStellplatz = AnzahlStellplatz != 0 ? gesamt.value / AnzahlStellplatz : gesamt.value;
}

// Price with land, garages and parking spaces but without renovation, which Kaufpreis adds.
// KaufpreisNurObjekt leaves out garages and parking spaces too.
CMoney CImmobilie::KaufpreisObjekt()
{
    BetragKaufpreisObjekt = KpAltbau.value + KpAussenanlagen.value + KpNeubau.value + KpNeubauGewerbe.value +
                            KaufpreisGarage().value + KaufpreisStellplatz().value + KpGrund.value;
    return BetragKaufpreisObjekt;
}

CMoney CImmobilie::KaufpreisNurObjekt()
{
    BetragKaufpreisNurObjekt =
        KpAltbau.value + KpAussenanlagen.value + KpNeubau.value + KpNeubauGewerbe.value + KpGrund.value;
    return BetragKaufpreisNurObjekt;
}

CMoney CImmobilie::Sanierungskosten()
{
    BetragSanierungskosten = Sanierung.value + Denkmal.value + KpErhaltungsaufwand.value;
    return BetragSanierungskosten;
}

// Marketing, kitchen and furniture are not part of this price. Calling it also refreshes
// BetragKaufpreisObjekt and BetragSanierungskosten.
CMoney CImmobilie::Kaufpreis()
{
    BetragKaufpreis = KaufpreisObjekt().value + Sanierungskosten().value;
    return BetragKaufpreis;
}

CMoney CImmobilie::KaufpreisNurObjektohneKueche()
{
    return KaufpreisNurObjekt().value + Sanierungskosten().value;
}

// Kitchen and furniture are added under the same flags by which NebenkostenOhneKueche takes them
// out, so neither is counted twice.
CMoney CImmobilie::KaufpreisMitKueche()
{
    double preis = Kaufpreis().value;
    if (KuecheKP)
        preis += GetKueche().value;
    if (MoebelKP)
        preis += GetMoebel().value;
    return preis;
}

std::string CImmobilie::Sanierungsbezeichnung() const
{
    return SanierungsbezeichnungText.empty() ? "Sanierung laut Baubeschreibung" : SanierungsbezeichnungText;
}

CMoney CImmobilie::GetKuecheMietzuschlagProQm() const
{
    return KuecheSupp ? CMoney(0) : KuecheMietzuschlag;
}

CMoney CImmobilie::GetMoebelMietzuschlagProQm() const
{
    return MoebelSupp ? CMoney(0) : MoebelMietzuschlag;
}

CMoney CImmobilie::GetKuecheMietzuschlag() const
{
    // The surcharge is stored per m²: 0.50 on 60 m² gives 30.
    return KuecheSupp ? CMoney(0) : CMoney(GetKuecheMietzuschlagProQm().value * Wohnflaeche.value);
}

CMoney CImmobilie::GetMoebelMietzuschlag() const
{
    return MoebelSupp ? CMoney(0) : CMoney(GetMoebelMietzuschlagProQm().value * Wohnflaeche.value);
}

namespace
{
// Notary and broker rates are fractions of the object price with marketing, widened by the
// renovation costs when the transfer tax also reaches them.
double gebuehrenBasis(CImmobilie& i)
{
    // Kaufpreis() is KaufpreisObjekt() plus Sanierungskosten(), so this equals the base that
    // Notargebuehr and Maklergebuehr build up themselves. All three must change together, or an
    // entered fee will not come back as entered.
    if (i.GrunderwerbsteuerAuf == 3)
        return i.Kaufpreis().value + i.Marketing.value;
    return i.KaufpreisObjekt().value + i.Marketing.value;
}
} // namespace

// The record stores a percentage, not the amount: 3000 on a base of 200000 becomes 1.5, from which
// Notargebuehr gets 3000 again. If the price changes later, the fee follows it.
void CImmobilie::SetNotarKosten(std::string betrag)
{
    const double wert = CMoney::Parse(betrag.c_str());
    const double basis = gebuehrenBasis(*this);
    // A zero amount or a zero base leaves the old percentage in place, whereas SetMaklerKosten
    // sets its percentage to 0.
    if (basis * wert == 0)
        return;
    NotarProzent = wert * (100.0 / basis);
}

void CImmobilie::SetMaklerKosten(std::string betrag)
{
    const double wert = CMoney::Parse(betrag.c_str());
    const double basis = gebuehrenBasis(*this);
    // Without a base there is no rate to derive; a broker fee without a price counts as none.
    if (wert == 0 || basis == 0)
    {
        MaklerProzent = 0;
        return;
    }
    MaklerProzent = wert * (100.0 / basis);
}

CMoney CImmobilie::Notargebuehr()
{
    double gebuehr = KaufpreisObjekt().value + Marketing.value;
    if (GrunderwerbsteuerAuf == 3)
        gebuehr += Sanierungskosten().value;
    gebuehr = gebuehr * NotarProzent.value / 100;
    BetragNotargebuehr = CMoney::RoundCents(gebuehr);
    return BetragNotargebuehr;
}

CMoney CImmobilie::Maklergebuehr()
{
    double gebuehr = KaufpreisObjekt().value + Marketing.value;
    if (GrunderwerbsteuerAuf == 3)
        gebuehr += Sanierungskosten().value;
    gebuehr = gebuehr * MaklerProzent.value / 100;
    BetragMaklergebuehr = CMoney::RoundCents(gebuehr);
    return BetragMaklergebuehr;
}

CMoney CImmobilie::BautraegerZuschuss()
{
    if (Denkmalzuschuss == 0)
        return 0;
    const double g = Wohnflaeche.value * DenkmalzuschussProQm.value;
    const double preis = Kaufpreis().value;
    // The grant per m² cannot exceed the price: 1000 on 60 m² gives 60000, but with a price of
    // 50000 it is 50000.
    return CMoney::RoundCents(g < preis ? g : preis);
}

// First of three steps that share out BautraegerZuschuss: listed part, then new build, then old
// building, each up to its own cost. A grant of 60000 with Denkmal 40000, KpNeubau 15000 and
// KpAltbau 100000 is split into 40000, 15000 and 5000. What exceeds all three costs is not
// assigned.
CMoney CImmobilie::DenkmalZuschuss()
{
    return CMoney::RoundCents(std::min(Denkmal.value, BautraegerZuschuss().value));
}

CMoney CImmobilie::NeubauZuschuss()
{
    const double rest = std::max(0.0, BautraegerZuschuss().value - DenkmalZuschuss().value);
    return CMoney::RoundCents(std::min(KpNeubau.value, rest));
}

CMoney CImmobilie::AltbauZuschuss()
{
    const double rest =
        std::max(0.0, BautraegerZuschuss().value - DenkmalZuschuss().value - NeubauZuschuss().value);
    return CMoney::RoundCents(std::min(KpAltbau.value, rest));
}

namespace
{
// Shares FGMZuschuss in proportion to the three costs, unlike the step-by-step split above. With
// 10000, KpAltbau 60000 and Denkmal 40000 the shares are 6000 and 4000. Each is rounded by itself,
// so they can miss the total by a cent: 100 over three equal costs gives 3 * 33.33 = 99.99.
double fgmAnteil(const CImmobilie& i, double teil)
{
    const double summe = i.KpAltbau.value + i.KpNeubau.value + i.Denkmal.value;
    if (summe == 0)
        return 0;
    return CMoney::RoundCents(i.FGMZuschuss.value * teil / summe);
}
} // namespace

CMoney CImmobilie::DenkmalFGMZuschuss() const
{
    return fgmAnteil(*this, Denkmal.value);
}

CMoney CImmobilie::NeubauFGMZuschuss() const
{
    return fgmAnteil(*this, KpNeubau.value);
}

CMoney CImmobilie::AltbauFGMZuschuss() const
{
    return fgmAnteil(*this, KpAltbau.value);
}

CMoney CImmobilie::WdZuschuss(int jahr) const
{
    // Without a payment year of its own the grant falls into the completion year. Year 0 returns
    // it regardless of the year.
    const int zahljahr = WDZuschussJahr != 0 ? WDZuschussJahr : Fertigstellung.year;
    return jahr == 0 || jahr == zahljahr ? WDZuschuss : CMoney(0);
}

CMoney CImmobilie::WdZuschussNeutral(int jahr) const
{
    return WDZuschussNeutral ? WdZuschuss(jahr) : CMoney(0);
}

// Brings the dates into the order purchase, completion, occupancy. The steps must run in this
// order, because each compares with the date the step before may have moved.
void CImmobilie::ClearDateFields()
{
    CDatum heute;
    heute.Today();
    // Compares years alone: in 2030 a purchase in 2019 is replaced by today, one in 2020 stays.
    if (Kauf.year < heute.year - 10)
        Kauf = heute;
    if (Fertigstellung.Long() < Kauf.Long())
        Fertigstellung = Kauf;
    if (Bezug.Long() < Fertigstellung.Long())
        Bezug = Fertigstellung;
}

CMoney CImmobilie::Foerdermittelerstattung(int jahr) const
{
    if (!bFoerdermittelerstattung || KpNeubau.value == 0)
        return 0;
    // Paid once, in the year of occupancy; year 0 asks for the amount regardless of the year.
    if (jahr == 0 || jahr == Bezug.year)
        return Wohnflaeche.value * FoerdermittelerstattungProQm.value;
    return 0;
}
