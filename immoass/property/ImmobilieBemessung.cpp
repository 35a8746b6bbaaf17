// Price parts of the building parts and their depreciation bases, the special base for new
// rental housing and the ground-lease interest. Nothing here rounds: amounts are rounded where
// they are printed.
#include "core/Escape.h"
#include "immoass/calc/Finanzmathematik.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

// Land share of the object price including renovation, as a fraction: land of 50000 in a total of
// 250000 gives 0.2. Garage prices are reduced by it before they join a building part.
double CImmobilie::Grundstuecksfaktor()
{
    const double d = KaufpreisNurObjekt().value + Sanierungskosten().value;
    return d == 0 ? 0 : KpGrund.value / d;
}

// The part of the notary fee that belongs to raising the loans. teilNotar leaves the same
// percentage out of the depreciation bases, so it is not counted twice.
CMoney CImmobilie::Kapitalbeschaffungskosten()
{
    return Notargebuehr().value * KapitalbeschaffungProzent.value / 100.0;
}

// Garages go with the listed-building part only when all three conditions hold.
bool CImmobilie::GaragenNach7H() const
{
    return AfAGarageStellplatz == 2 && Foerdergebiet != 0 && Denkmal.value != 0;
}

// Without the VAT option the price counts as net already. Otherwise the rate of the purchase year
// is taken out: 119000 at 19 % gives 100000.
double CImmobilie::teilNetto(double brutto) const
{
    if (MwStOption == 0)
        return brutto;
    return brutto / (1 + MwStProzent(Kauf.year) / 100.0);
}

// Expects the net price and the answer of objektBelastet or sanierungBelastet; a part that the tax
// does not reach gives 0.
double CImmobilie::teilGrunderwerbsteuer(double netto, bool belastet)
{
    return belastet ? netto * GrunderwerbsteuerProzent().value / 100.0 : 0;
}

// Leaves out the share for raising the loans: 100000 at 2 % with 25 % for the loans gives 1500
// instead of 2000.
double CImmobilie::teilNotar(double netto) const
{
    return netto * NotarProzent.value / 100.0 * (1.0 - KapitalbeschaffungProzent.value / 100.0);
}

double CImmobilie::teilMakler(double netto) const
{
    return netto * MaklerProzent.value / 100.0;
}

// Net price plus its ancillary costs. With 100000 net, 5 % transfer tax, 1500 notary and 3 %
// broker the base is 109500. Grants are taken off by the callers, not here.
double CImmobilie::teilBasis(double netto, bool belastet)
{
    return netto + teilGrunderwerbsteuer(netto, belastet) + teilNotar(netto) + teilMakler(netto);
}

namespace
{
// Which building parts the transfer tax reaches: the object parts from 2 on, the renovation
// parts only with 3.
bool objektBelastet(int auf)
{
    return auf == 2 || auf == 3;
}
// Used for renovation, listed building and maintenance expense alike.
bool sanierungBelastet(int auf)
{
    return auf == 3;
}
} // namespace

// Outdoor facilities.
CMoney CImmobilie::AussenanlagenKaufpreisNetto()
{
    return teilNetto(KpAussenanlagen.value);
}
CMoney CImmobilie::AussenanlagenMwSt()
{
    // VAT is what remains between gross and net, so both always add up to the entered price;
    // without the option it is 0.
    return MwStOption ? KpAussenanlagen.value - AussenanlagenKaufpreisNetto().value : 0;
}
CMoney CImmobilie::AussenanlagenGrunderwerbsteuer()
{
    return teilGrunderwerbsteuer(AussenanlagenKaufpreisNetto().value, objektBelastet(GrunderwerbsteuerAuf));
}
CMoney CImmobilie::AussenanlagenNotargebuehr()
{
    return teilNotar(AussenanlagenKaufpreisNetto().value);
}
CMoney CImmobilie::AussenanlagenMaklergebuehr()
{
    return teilMakler(AussenanlagenKaufpreisNetto().value);
}
CMoney CImmobilie::BemessungsgrundlageAussenanlagen()
{
    // A part without a price gets no base.
    if (KpAussenanlagen.value == 0)
        return 0;
    return teilBasis(AussenanlagenKaufpreisNetto().value, objektBelastet(GrunderwerbsteuerAuf));
}

// Old building, with the garages and parking spaces less their land share when they go with it.
CMoney CImmobilie::AltbauKaufpreis()
{
    double preis = KpAltbau.value;
    // AfAGarageStellplatz decides which part the garages and parking spaces join: 0 the old
    // building, 1 the new one, 2 the listed one under further conditions. With a land factor of
    // 0.2, garages for 20000 add 16000 here.
    if (AfAGarageStellplatz == 0)
        preis += (1 - Grundstuecksfaktor()) * (KaufpreisGarage().value + KaufpreisStellplatz().value);
    return preis;
}
CMoney CImmobilie::AltbauKaufpreisNetto()
{
    return teilNetto(AltbauKaufpreis().value);
}
CMoney CImmobilie::AltbauMwSt()
{
    return MwStOption ? AltbauKaufpreis().value - AltbauKaufpreisNetto().value : 0;
}
CMoney CImmobilie::AltbauGrunderwerbsteuer()
{
    return teilGrunderwerbsteuer(AltbauKaufpreisNetto().value, objektBelastet(GrunderwerbsteuerAuf));
}
CMoney CImmobilie::AltbauNotargebuehr()
{
    return teilNotar(AltbauKaufpreisNetto().value);
}
CMoney CImmobilie::AltbauMaklergebuehr()
{
    return teilMakler(AltbauKaufpreisNetto().value);
}
CMoney CImmobilie::BemessungsgrundlageAltbau()
{
    // Checks the price including garages, so garages alone can still form a base for the old
    // building.
    const double netto = AltbauKaufpreisNetto().value;
    if (netto == 0)
        return 0;
    double basis = teilBasis(netto, objektBelastet(GrunderwerbsteuerAuf));
    // Grants come off after the ancillary costs, which are therefore reckoned on the full net
    // price. Nothing stops the base at 0.
    basis -= AltbauZuschuss().value;
    basis -= AltbauFGMZuschuss().value;
    return basis;
}

// New residential building.
CMoney CImmobilie::NeubauKaufpreis()
{
    double preis = KpNeubau.value;
    // Counterpart of the old-building rule; as the two values exclude each other, the garages
    // never enter both parts.
    if (AfAGarageStellplatz == 1)
        preis += (1 - Grundstuecksfaktor()) * (KaufpreisGarage().value + KaufpreisStellplatz().value);
    return preis;
}
CMoney CImmobilie::NeubauKaufpreisNetto()
{
    return teilNetto(NeubauKaufpreis().value);
}
CMoney CImmobilie::NeubauMwSt()
{
    return MwStOption ? NeubauKaufpreis().value - NeubauKaufpreisNetto().value : 0;
}
CMoney CImmobilie::NeubauGrunderwerbsteuer()
{
    return teilGrunderwerbsteuer(NeubauKaufpreisNetto().value, objektBelastet(GrunderwerbsteuerAuf));
}
CMoney CImmobilie::NeubauNotargebuehr()
{
    return teilNotar(NeubauKaufpreisNetto().value);
}
CMoney CImmobilie::NeubauMaklergebuehr()
{
    return teilMakler(NeubauKaufpreisNetto().value);
}
CMoney CImmobilie::BemessungsgrundlageNeubau()
{
    const double netto = NeubauKaufpreisNetto().value;
    if (netto == 0)
        return 0;
    double basis = teilBasis(netto, objektBelastet(GrunderwerbsteuerAuf));
    // Subsidies repaid and grants lower the base only after the ancillary costs were added, as for
    // the old building.
    basis -= Foerdermittelerstattung(0).value;
    basis -= NeubauZuschuss().value;
    basis -= NeubauFGMZuschuss().value;
    return basis;
}

// New commercial building.
CMoney CImmobilie::NeubauKaufpreisNettoGewerbe()
{
    // The commercial part takes neither garages nor grants, so its base is the plain teilBasis of
    // its own price.
    return teilNetto(KpNeubauGewerbe.value);
}
CMoney CImmobilie::NeubauMwStGewerbe()
{
    return MwStOption ? KpNeubauGewerbe.value - NeubauKaufpreisNettoGewerbe().value : 0;
}
CMoney CImmobilie::NeubauGrunderwerbsteuerGewerbe()
{
    return teilGrunderwerbsteuer(NeubauKaufpreisNettoGewerbe().value, objektBelastet(GrunderwerbsteuerAuf));
}
CMoney CImmobilie::NeubauNotargebuehrGewerbe()
{
    return teilNotar(NeubauKaufpreisNettoGewerbe().value);
}
CMoney CImmobilie::NeubauMaklergebuehrGewerbe()
{
    return teilMakler(NeubauKaufpreisNettoGewerbe().value);
}
CMoney CImmobilie::BemessungsgrundlageNeubauGewerbe()
{
    const double netto = NeubauKaufpreisNettoGewerbe().value;
    if (netto == 0)
        return 0;
    return teilBasis(netto, objektBelastet(GrunderwerbsteuerAuf));
}

// Renovation.
CMoney CImmobilie::SanierungKaufpreis()
{
    return Sanierung;
}
CMoney CImmobilie::SanierungKaufpreisNetto()
{
    return teilNetto(SanierungKaufpreis().value);
}
CMoney CImmobilie::SanierungMwSt()
{
    return MwStOption ? SanierungKaufpreis().value - SanierungKaufpreisNetto().value : 0;
}
CMoney CImmobilie::SanierungGrunderwerbsteuer()
{
    // Unlike the building parts above, the renovation bears transfer tax only when
    // GrunderwerbsteuerAuf is 3.
    return teilGrunderwerbsteuer(SanierungKaufpreisNetto().value, sanierungBelastet(GrunderwerbsteuerAuf));
}
CMoney CImmobilie::SanierungNotargebuehr()
{
    return teilNotar(SanierungKaufpreisNetto().value);
}
CMoney CImmobilie::SanierungMaklergebuehr()
{
    return teilMakler(SanierungKaufpreisNetto().value);
}
CMoney CImmobilie::BemessungsgrundlageSanierung()
{
    if (Sanierung.value == 0)
        return 0;
    return teilBasis(SanierungKaufpreisNetto().value, sanierungBelastet(GrunderwerbsteuerAuf));
}

// Listed-building share, with garages and parking spaces in proportion when they go with it.
CMoney CImmobilie::DenkmalKaufpreis()
{
    double preis = Denkmal.value;
    // All price parts together, land included, form the measure for sharing out the garages.
    const double s = KpGrund.value + KpAussenanlagen.value + KpAltbau.value + KpNeubau.value +
                     KpNeubauGewerbe.value + Sanierung.value + Denkmal.value + KpErhaltungsaufwand.value;
    // With a listed part of 60000 in a total of 240000, garages for 20000 add 5000. The land
    // factor plays no role here, since the land already takes its share through the total.
    if (GaragenNach7H() && s > 0)
        preis += (KaufpreisGarage().value + KaufpreisStellplatz().value) * Denkmal.value / s;
    return preis;
}
CMoney CImmobilie::DenkmalKaufpreisNetto()
{
    return teilNetto(DenkmalKaufpreis().value);
}
CMoney CImmobilie::DenkmalMwSt()
{
    return MwStOption ? DenkmalKaufpreis().value - DenkmalKaufpreisNetto().value : 0;
}
CMoney CImmobilie::DenkmalGrunderwerbsteuer()
{
    return teilGrunderwerbsteuer(DenkmalKaufpreisNetto().value, sanierungBelastet(GrunderwerbsteuerAuf));
}
CMoney CImmobilie::DenkmalNotargebuehr()
{
    return teilNotar(DenkmalKaufpreisNetto().value);
}
CMoney CImmobilie::DenkmalMaklergebuehr()
{
    return teilMakler(DenkmalKaufpreisNetto().value);
}
CMoney CImmobilie::BemessungsgrundlageDenkmal()
{
    // Tests the listed price itself, not the price with garages, so garages alone form no base
    // here.
    if (Denkmal.value == 0)
        return 0;
    double basis = teilBasis(DenkmalKaufpreisNetto().value, sanierungBelastet(GrunderwerbsteuerAuf));
    basis -= DenkmalZuschuss().value;
    basis -= DenkmalFGMZuschuss().value;
    basis -= WdZuschuss(0).value;
    return basis;
}

// Maintenance expense bought with the unit.
CMoney CImmobilie::ErhaltungsaufwandKaufpreis()
{
    // Already the net price, unlike the other methods ending in Kaufpreis; the fee methods below
    // use it without a further conversion.
    return teilNetto(KpErhaltungsaufwand.value);
}
CMoney CImmobilie::ErhaltungsaufwandGrunderwerbsteuer()
{
    return teilGrunderwerbsteuer(ErhaltungsaufwandKaufpreis().value, sanierungBelastet(GrunderwerbsteuerAuf));
}
CMoney CImmobilie::ErhaltungsaufwandNotargebuehr()
{
    return teilNotar(ErhaltungsaufwandKaufpreis().value);
}
CMoney CImmobilie::ErhaltungsaufwandMaklergebuehr()
{
    return teilMakler(ErhaltungsaufwandKaufpreis().value);
}
CMoney CImmobilie::BemessungsgrundlageErhaltungsaufwand()
{
    if (KpErhaltungsaufwand.value == 0)
        return 0;
    return teilBasis(ErhaltungsaufwandKaufpreis().value, sanierungBelastet(GrunderwerbsteuerAuf));
}

// Judges the net price per square metre against a limit set by the year of the building
// application. Self-users and new buildings without a price or an area are refused.
bool CImmobilie::Neubau_7b_faehig()
{
    // The larger area gives the lower price per square metre and so decides in the buyer's favour.
    const double flaeche = std::max(Wohnflaeche.value, Grundflaeche.value);
    const double netto = NeubauKaufpreisNetto().value;
    if (netto == 0 || flaeche == 0 || Selbstnutzer())
        return false;
    const double proQm = netto / flaeche;
    // 290000 net on 100 square metres is 2900 and passes here. An application in 2022 falls into
    // neither span and is refused whatever the price.
    if (JahrBauantrag >= 2018 && JahrBauantrag <= 2021)
        return proQm <= 3000.0;
    if (JahrBauantrag >= 2023 && JahrBauantrag <= 2029)
        return proQm <= 5200.0;
    return false;
}

// Starts from the net price less grants and leaves out transfer tax, notary and broker, unlike
// BemessungsgrundlageNeubau.
CMoney CImmobilie::BemessungsgrundlageNeubau7b()
{
    if (Neubau_7b == 0 || !Neubau_7b_faehig())
        return 0;
    double x = NeubauKaufpreisNetto().value - Foerdermittelerstattung(0).value - NeubauZuschuss().value -
               NeubauFGMZuschuss().value;
    // Eligibility may rest on the floor area alone; without a living area there is no cap to apply.
    if (Wohnflaeche.value > 0 && x / Wohnflaeche.value > 4000.0)
        x = 4000.0 * Wohnflaeche.value;
    return x;
}

// Ground-lease interest of one year: nothing before the purchase, a part in the purchase year,
// then the full amount with its index increases.
CMoney CImmobilie::ErbpachtZinsen(int jahr) const
{
    const int kaufjahr = Kauf.year;
    if (jahr < kaufjahr)
        return 0;
    // Uses the month from monat(): 10 gives 3 twelfths, and 13 gives nothing, as the charge then
    // begins in January.
    if (jahr == kaufjahr)
        return Erbpachtzinsen.value * (13 - Kauf.monat()) / 12.0;
    // The base year is the last one without an increase. A purchase in 2020 with indexing from
    // 2023 gives base year 2022, so 2022 has no step and 2023 has one. An earlier index start is
    // held back to the purchase year.
    const int basisjahr = std::max(kaufjahr, IndexKostenAbJahr - 1);
    const int n = std::max(0, jahr - basisjahr);
    return ZinsesZins(Erbpachtzinsen.value, IndexKosten.value, n);
}

// Deductible in full unless the buyer uses the whole living area; a partial self-use does not
// reduce it here.
CMoney CImmobilie::ErbpachtZinsen_absetzbar(int jahr) const
{
    return Selbstnutzer() ? CMoney(0) : ErbpachtZinsen(jahr);
}
