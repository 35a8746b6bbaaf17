// Rent guarantee, the letting-income page year and the small equity, subsidy and tax helpers
// of the property record.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <utility>

namespace
{
// What the rent rows read of the record, for the rent guarantee's base.
class Mietbasis : public RentedProperty
{
  public:
    // The record is held by reference, so a Mietbasis must not outlive the property it was built
    // from; the fee methods below create it as a local for one rent query.
    explicit Mietbasis(CImmobilie& i) : m_I(i) {}
    unsigned int GetImmobilienID() override { return unsigned(m_I.ID); }
    CDatum GetBezug() override { return m_I.Bezug; }
    CMoney GetWohnflaeche() override { return m_I.Wohnflaeche; }
    CMoney GetFlaecheSelbstgenutzt() override { return m_I.FlaecheSelbstgenutzt; }
    CMoney GetKuecheMietzuschlag() override { return m_I.GetKuecheMietzuschlag(); }
    CMoney GetMoebelMietzuschlag() override { return m_I.GetMoebelMietzuschlag(); }
    int GetAnzahlGarageVermietet() override { return m_I.GetAnzahlGarageVermietet(); }
    int GetAnzahlStellplatzVermietet() override { return m_I.GetAnzahlStellplatzVermietet(); }
    int GetAnzahlGarageSelbstgenutzt() override { return m_I.GetAnzahlGarageSelbstgenutzt(); }
    int GetAnzahlStellplatzSelbstgenutzt() override { return m_I.GetAnzahlStellplatzSelbstgenutzt(); }
    CMoney AnteilVermietet() override { return m_I.AnteilVermietet(); }
    CMoney AnteilSelbstgenutzt() override { return m_I.AnteilSelbstgenutzt(); }
    int Selbstnutzer() override { return m_I.Selbstnutzer(); }
    std::string BezGarageS() override { return m_I.BezGarageS(); }
    std::string BezGarageP() override { return m_I.BezGarageP(); }
    std::string BezStellplatzS() override { return m_I.BezStellplatzS(); }
    std::string BezStellplatzP() override { return m_I.BezStellplatzP(); }
    std::string TextGaragenStellplaetzeSelbstgenutzt() override
    {
        return m_I.TextGaragenStellplaetzeSelbstgenutzt();
    }

  private:
    CImmobilie& m_I;
};

// The rent guarantee is fixed at 19 % VAT, whatever the year's rate.
constexpr double kMietgarantieMwSt = 1.19;
} // namespace

// The fee is the monthly rent of the move-in year times the guaranteed months. A yearly rent of
// 12,000 and 2 months give 12,000 / 12 * 2 = 2,000, or 2,380 with MietgarantieMwSt set.
CMoney CImmobilie::Mietgarantiegebuehr(int jahr)
{
    if (Selbstnutzer())
        return 0;
    // Year 0 asks for the fee whatever year it falls in.
    if (jahr != 0 && jahr != MietgarantieJahr)
        return 0;
    if (MietgarantieMonate.value == 0)
        return 0;
    Mietbasis basis(*this);
    double gebuehr = Mieten.GetJahresMiete(Bezug.year, &basis) / 12 * MietgarantieMonate.value;
    if (MietgarantieMwSt)
        gebuehr *= kMietgarantieMwSt;
    return gebuehr;
}

// Works backwards from an entered fee to MietgarantieMonate, on the same rent base as
// Mietgarantiegebuehr. With VAT, 2,380 on a yearly rent of 12,000 is cut to 2,000 and stored as 2
// months.
CMoney CImmobilie::SetMietgarantiegebuehr(const char* text)
{
    Mietbasis basis(*this);
    const double jahresmiete = Mieten.GetJahresMiete(Bezug.year, &basis);
    // Without rent there is nothing to divide by, so the stored months stay as they were.
    if (jahresmiete == 0)
        return 0;
    double gebuehr = CMoney::Parse(text ? text : "");
    if (MietgarantieMwSt)
        gebuehr /= kMietgarantieMwSt;
    // Only two decimals are kept, so a fee computed from the months later can differ slightly: a
    // net 1,234 on 12,000 becomes 1.23 months, which gives 1,230.
    MietgarantieMonate = Round(gebuehr / jahresmiete * 12, 2);
    return gebuehr;
}

int CImmobilie::GetAnlageVJahr() const
{
    // A stored year before the purchase, such as 0, does not count; the default below then
    // applies.
    if (AnlageVJahr >= Kauf.year)
        return AnlageVJahr;
    return Denkmal.value > 0 ? Fertigstellung.year : Kauf.year;
}

CMoney CImmobilie::Mindesteigenkapital()
{
    return Kaufpreis().value * MindesteigenkapitalProzent.value / 100;
}

CMoney CImmobilie::MwStErstattung(int jahr)
{
    if (!MwStOption || jahr != Kauf.year)
        return 0;
    const double preis = Kaufpreis().value;
    // The price is taken as gross, so the refund is the price less its net part.
    return preis - preis / (1 + MwStProzent(jahr) / 100);
}

int CImmobilie::GetErwerberAnzahl() const
{
    int n = 0;
    // The bound is tested before the slot is read, so a full pool ends the count at kPoolGroesse.
    while (n < kPoolGroesse && ErwerberPool[size_t(n)])
        ++n;
    return n;
}

// When VKlText is filled, the pointer refers to the record's own string and holds only until that
// text changes.
const char* CImmobilie::GetVKTextN() const
{
    return VKlText.empty() ? "Ohne vertraute Kosten" : VKlText.c_str();
}

int CImmobilie::GetDenkmalschutzJahre() const
{
    if (Denkmal.value == 0)
        return 0;
    // Owner-occupiers are settled first, so the year of the building application matters for let
    // property only.
    if (Selbstnutzer())
        return 10;
    if (JahrBauantrag == 0 || JahrBauantrag >= 2004)
        return 12;
    return 10;
}

// Monthly saving starts on a first of the month: a purchase on 15 December 2005 gives 1 January
// 2006, one on 1 May stays as it is.
CDatum CImmobilie::GetSSPMonatlichBeginn() const
{
    CDatum beginn = Kauf;
    if (beginn.day != 1)
    {
        beginn.day = 1;
        if (beginn.month == 12)
        {
            beginn.month = 1;
            ++beginn.year;
        }
        else
            ++beginn.month;
    }
    return beginn;
}

CMoney CImmobilie::GetSSPEinmalig() const
{
    if (SSP_EinmaligeEinzahlung.value == 0)
        return 0;
    const int ende = Kauf.year + GetDenkmalschutzJahre();
    CInvestmentfonds konto;
    konto.Zinssatz = SSP_Zinssatz;
    konto.Beginn = Kauf;
    // The date is built as a yyyymmdd number: a purchase in 2005 with 12 years ends at 20171231.
    konto.Ende = CDatum(long(ende) * 10000 + 1231);
    konto.Einzahlung(Kauf.year, SSP_EinmaligeEinzahlung, 0);
    // The years after the deposit are entered with zero, so that each year up to the end has its
    // entry.
    for (int jahr = Kauf.year + 1; jahr <= ende; ++jahr)
        konto.Einzahlung(jahr, 0, 0);
    return konto.GetStand(ende);
}

CMoney CImmobilie::GetSSPMonatlich() const
{
    if (SSP_MonatlicheEinzahlung.value == 0)
        return 0;
    const CDatum beginn = GetSSPMonatlichBeginn();
    const int ende = Kauf.year + GetDenkmalschutzJahre();
    CInvestmentfonds konto;
    konto.Zinssatz = SSP_Zinssatz;
    konto.Beginn = beginn;
    konto.Ende = CDatum(long(ende) * 10000 + 1231);
    // The first year takes only the months left, counting the starting one: a start in April gives
    // 13 - 4 = 9 deposits, one in January 12.
    konto.Einzahlung(beginn.year, SSP_MonatlicheEinzahlung.value * (13 - beginn.month), 0);
    for (int jahr = beginn.year + 1; jahr <= ende; ++jahr)
        konto.Einzahlung(jahr, SSP_MonatlicheEinzahlung.value * 12, 0);
    return konto.GetStand(ende);
}

// The model needs a monument share as well as the switch. Turning it off clears just two flags and
// leaves the other fund values standing.
void CImmobilie::ZQDSetInvestmentfondsModell(int schalter)
{
    if (schalter && Denkmal.value != 0)
    {
        ZQDInvestmentfondsModell = 1;
        IF_Ende = 1;
        // Without a loan there is no fixed-interest period to follow, so IF_Endjahr keeps its
        // earlier value.
        if (!Darlehensliste.empty())
            IF_Endjahr = Darlehensliste[0]->GetJahrEndeFestschreibung();
        IF_UeberschuesseEinzahlen = 1;
        IF_Verwendung = 0;
        IF_Zinssatz = 5.0;
        IF_Bezeichnung = "Sparkonto";
    }
    else
    {
        ZQDInvestmentfondsModell = 0;
        IF_UeberschuesseEinzahlen = 0;
    }
}

CMoney CImmobilie::AufwandOhneVK(int jahr)
{
    return Aufwand(jahr).value - sumVertrauteKostenN(jahr).value;
}

// The first part is not stored but is what the other two leave of the equity, so it turns negative
// when they exceed it.
CMoney CImmobilie::EkBetrag1()
{
    return Eigenkapital().value - EkBetrag2.value - EkBetrag3.value;
}

std::string CImmobilie::ZusatztextEigenkapital()
{
    if (EkBetrag2.value + EkBetrag3.value == 0)
        return "";
    std::string text;
    CMoney eigen = EkBetrag1();
    // A remainder of up to 0.9 either way counts as rounding and is not named.
    if (eigen.value > 0.9 || eigen.value < -0.9)
        text += std::string("Eigenkapital ") + eigen.Str(0);
    const std::pair<CMoney*, const std::string*> teile[] = {{&EkBetrag2, &EkText2}, {&EkBetrag3, &EkText3}};
    for (const auto& [betrag, bezeichnung] : teile)
    {
        if (betrag->value == 0)
            continue;
        if (!text.empty())
            text += ", ";
        CMoney b = *betrag;
        text += *bezeichnung + " " + b.Str(0);
    }
    return text;
}

int CImmobilie::startJahrZinsUndTilgung() const
{
    if (ZinsUndTilgung == 1)
        return Fertigstellung.year;
    if (ZinsUndTilgung == 2)
        return Bezug.year;
    return Kauf.year;
}

CMoney CImmobilie::ObjektwertMinusRestschuld(int jahr)
{
    const int start = startJahrZinsUndTilgung();
    // Before the chosen start year of interest and repayment the difference is reported as 0, not
    // as the bare property value.
    if (jahr < start)
        return 0;
    return Objektwert(jahr).value - sumRestschuld(jahr).value;
}
