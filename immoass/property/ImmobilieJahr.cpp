// Running costs, property value and rents of a property per calendar year, and the sentences on
// administration and maintenance.
#include "core/Escape.h"
#include "immoass/calc/Finanzmathematik.h"
#include "immoass/property/Immobilie.h"

#include <algorithm>

namespace
{
// Ending for "Monat" in the texts below: 1 gives "Monat", while 0 or 9 gives "Monate".
const char* mehrzahl(int n)
{
    return n == 1 ? "" : "e";
}

// Months of use in a year from a start date: none before its year, from the rounded month on
// in its year (a start after the 15th counts from the next month), all after.
int monateAb(const CDatum& start, int jahr)
{
    if (jahr > start.year)
        return 12;
    // The start month itself counts: a monat() of 4 gives 13 - 4 = 9 months, April to December.
    if (jahr == start.year)
        return 13 - start.monat();
    return 0;
}
} // namespace

// The rent classes see the record through this adapter; it forwards to the record's own answers.
class CImmobilie::Mietobjekt : public RentedProperty
{
  public:
    // Keeps a reference and copies nothing, so the adapter must not outlive the record. The
    // methods below build it on the stack for a single call.
    explicit Mietobjekt(CImmobilie& immobilie) : m_Immobilie(immobilie) {}

    unsigned int GetImmobilienID() override { return unsigned(m_Immobilie.ID); }
    CDatum GetBezug() override { return m_Immobilie.Bezug; }
    CMoney GetWohnflaeche() override { return m_Immobilie.Wohnflaeche; }
    CMoney GetFlaecheSelbstgenutzt() override { return m_Immobilie.FlaecheSelbstgenutzt; }
    CMoney GetKuecheMietzuschlag() override { return m_Immobilie.GetKuecheMietzuschlag(); }
    CMoney GetMoebelMietzuschlag() override { return m_Immobilie.GetMoebelMietzuschlag(); }
    int GetAnzahlGarageVermietet() override { return m_Immobilie.GetAnzahlGarageVermietet(); }
    int GetAnzahlStellplatzVermietet() override { return m_Immobilie.GetAnzahlStellplatzVermietet(); }
    int GetAnzahlGarageSelbstgenutzt() override { return m_Immobilie.GetAnzahlGarageSelbstgenutzt(); }
    int GetAnzahlStellplatzSelbstgenutzt() override { return m_Immobilie.GetAnzahlStellplatzSelbstgenutzt(); }
    CMoney AnteilVermietet() override { return m_Immobilie.AnteilVermietet(); }
    CMoney AnteilSelbstgenutzt() override { return m_Immobilie.AnteilSelbstgenutzt(); }
    int Selbstnutzer() override { return m_Immobilie.Selbstnutzer(); }
    std::string BezGarageS() override { return m_Immobilie.BezGarageS(); }
    std::string BezGarageP() override { return m_Immobilie.BezGarageP(); }
    std::string BezStellplatzS() override { return m_Immobilie.BezStellplatzS(); }
    std::string BezStellplatzP() override { return m_Immobilie.BezStellplatzP(); }
    std::string TextGaragenStellplaetzeSelbstgenutzt() override
    {
        return m_Immobilie.TextGaragenStellplaetzeSelbstgenutzt();
    }

  private:
    CImmobilie& m_Immobilie;
};

// Start of the running costs: with benefits and burdens at the purchase, a new build or a
// renovation is only used from its completion.
CDatum CImmobilie::KostenStart()
{
    // The year of this date decides the first cost year, its month the share of that year.
    // Verwaltungskosten and Instandhaltungsruecklage both start from here, so a change moves both.
    switch (NutzenUndLasten)
    {
    case 0:
        // One non-zero amount is enough to move the start from purchase to completion.
        // Sanierungskosten() also refreshes BetragSanierungskosten, which is why this method
        // cannot be const.
        if (KpNeubau.value != 0 || KpNeubauGewerbe.value != 0 || Sanierungskosten().value != 0)
            return Fertigstellung;
        return Kauf;
    case 1:
        return Fertigstellung;
    case 2:
        return Bezug;
    default:
        return CDatum();
    }
}

// Number of yearly increases handed to ZinsesZins. The start year itself has none.
int CImmobilie::KostenIndexJahre(const CDatum& start, int jahr) const
{
    // Counts from the later of the start year and the year before IndexKostenAbJahr, so the first
    // increase falls into IndexKostenAbJahr. With a start in 2020 and IndexKostenAbJahr 2023, the
    // year 2022 gives 0, 2023 gives 1 and 2025 gives 3. An IndexKostenAbJahr of 0 leaves the start
    // year in charge, and years before it are held at 0.
    return std::max(0, jahr - std::max(start.year, IndexKostenAbJahr - 1));
}

// Yearly amount from a field with two meanings, told apart by its size. With an owner-occupier the
// cost is 0, whatever the field holds.
CMoney CImmobilie::GetVerwaltungSE() const
{
    if (Selbstnutzer())
        return 0;
    // Above 5 the value is taken as a yearly total, up to and including 5 as a monthly rate per
    // m². So 0.50 on 60 m² gives 60 * 0.50 * 12 = 360 a year, while 300 stays 300.
    // VerwaltungTextAufgeteilt tests the same limit and has to change with it.
    if (VerwaltungSE.value > 5)
        return VerwaltungSE;
    return Wohnflaeche.value * (VerwaltungSE.value * 12);
}

// The field holds the yearly cost of one garage, so without garages the result is 0 even if a rate
// is set.
CMoney CImmobilie::GetVerwaltungGA() const
{
    return VerwaltungGA.value * AnzahlGarage;
}

CMoney CImmobilie::GetVerwaltungST() const
{
    return VerwaltungST.value * AnzahlStellplatz;
}

// Yearly total before indexing. The parts must all be yearly amounts, because Verwaltungskosten
// divides the sum by 12.
CMoney CImmobilie::GetVerwaltung() const
{
    return Verwaltung.value + GetVerwaltungSE().value + VerwaltungSO.value + GetVerwaltungGA().value +
           GetVerwaltungST().value;
}

// Sets the text and the amount for one year together, so both fields describe the year asked for
// last. In the start year the text also names the number of months.
CMoney CImmobilie::Verwaltungskosten(int jahr)
{
    const CDatum start = KostenStart();
    const int monate = monateAb(start, jahr);
    const char* police = Mietschutzpolice ? ", Mietschutzpolice" : "";
    if (jahr == start.year)
        TextVerwaltungskosten = Format("Verwalter%s und sonstige laufende Gebühren, %i Monat%s", police,
                                       monate, mehrzahl(monate));
    else
        TextVerwaltungskosten = Format("Verwalter%s und sonstige laufende Gebühren", police);
    // The indexed yearly total is cut down to the months of use: 1200 a year with 9 months gives
    // 1200 / 12 * 9 = 900. Before the start year the months are 0 and so is the amount.
    BetragVerwaltungskosten =
        ZinsesZins(GetVerwaltung().value, IndexKosten.value, KostenIndexJahre(start, jahr)) / 12 * monate;
    return BetragVerwaltungskosten;
}

// Like Verwaltungskosten, this leaves both the text and the amount of the year in the record.
CMoney CImmobilie::Instandhaltungsruecklage(int jahr)
{
    const CDatum start = KostenStart();
    const int monate = monateAb(start, jahr);
    const std::string rate = Instandhaltung.Text(2);
    if (jahr == start.year)
        TextInstandhaltungsruecklage =
            Format("Instandhaltungsrücklage (anfängl. %s %s / m&sup2; %s), %i Monat%s", rate.c_str(), "EUR",
                   WohnflaecheTxt(), monate, mehrzahl(monate));
    else
        TextInstandhaltungsruecklage = Format("Instandhaltungsrücklage (anfängl. %s %s / m&sup2; %s)",
                                              rate.c_str(), "EUR", WohnflaecheTxt());
    // The rate is already monthly per m², so nothing is divided by 12 here: 1.00 on 60 m² over 9
    // months gives 540.
    BetragInstandhaltungsruecklage =
        ZinsesZins(Instandhaltung.value, IndexKosten.value, KostenIndexJahre(start, jahr)) *
        Wohnflaeche.value * monate;
    return BetragInstandhaltungsruecklage;
}

// The deductible view of the reserve. If the flag is off, Instandhaltungsruecklage is not called,
// and its text and amount fields keep what an earlier call left there.
CMoney CImmobilie::Instandhaltungskosten(int jahr)
{
    if (!InstandhaltungskostenSteuerlichAbsetzen)
        return 0;
    return Instandhaltungsruecklage(jahr);
}

CMoney CImmobilie::ZusatzkostenMtlPA(int jahr)
{
    // The costs cannot begin before the purchase year, even if an earlier year is entered.
    const int ab = std::max(ZusatzKostenMtlJahr, Kauf.year);
    // TabellenBis is excluded here, since the next branch charges it in part. With 100 a month and
    // a purchase in April, a full year costs 1200 and the year TabellenBis 3 * 100 = 300; a
    // purchase in January leaves 0 there.
    if (ab <= jahr && jahr < TabellenBis)
        BetragZusatzkostenMtlPA = ZusatzKostenMtl.value * 12;
    else if (jahr == TabellenBis)
        // The table range ends as many months into its last year as the purchase began late.
        BetragZusatzkostenMtlPA = ZusatzKostenMtl.value * (Kauf.month - 1);
    else
        BetragZusatzkostenMtlPA = 0;
    return BetragZusatzkostenMtlPA;
}

CMoney CImmobilie::GetMoebelZumObjektwert() const
{
    return MoebelZumObjektwert ? Moebel : CMoney(0);
}

// The maintenance expense among the incidental costs falls into the purchase year.
CMoney CImmobilie::NKErhaltungsAufwand(int jahr) const
{
    // Year 0 asks for the amount regardless of the year; Objektwert and Nebenkosten call it that
    // way.
    return jahr == 0 || jahr == Kauf.year ? Erhaltungsaufwand : CMoney(0);
}

// Value of the property in a year: price, maintenance expense and, if chosen, furniture, raised by
// the value index. Before the purchase year it is 0.
CMoney CImmobilie::Objektwert(int jahr)
{
    if (jahr < Kauf.year)
    {
        BetragObjektwert = 0;
        return BetragObjektwert;
    }
    const double basis = Kaufpreis().value + NKErhaltungsAufwand(0).value + GetMoebelZumObjektwert().value;
    // Growth counts from the completion year, not from the purchase. Bought in 2020 and completed
    // in 2022, the property keeps its base value through 2022 and has two increases in 2024. The
    // clamp keeps the years between purchase and completion from being discounted.
    BetragObjektwert = ZinsesZins(basis, IndexObjektwert.value, std::max(0, jahr - Fertigstellung.year));
    return BetragObjektwert;
}

std::string CImmobilie::MietenListe()
{
    // The adapter ends with this method, so the list may use the pointer during the call but must
    // not keep it. The same holds for the other methods that pass &objekt.
    Mietobjekt objekt(*this);
    return Mieten.GetMietenListe(&objekt);
}

int CImmobilie::GetNextNewMietJahr()
{
    Mietobjekt objekt(*this);
    // A fresh row works out the answer from the adapter; the loaded list in Mieten is not handed
    // to it.
    CMietJahr zeile;
    return zeile.GetNextNewJahr(&objekt);
}

std::string CImmobilie::GeldwerterVorteilListe()
{
    Mietobjekt objekt(*this);
    return Mieten.GetGeldwerterVorteilListe(&objekt);
}

CMietJahr CImmobilie::GetMietJahr(int jahr) const
{
    return Mieten.GetMietJahr(jahr);
}

// Rent of the whole property for a year. BetragMiete is shared with the next three methods, so it
// holds the result of whichever ran last; use the returned value when more than one of them is
// needed.
CMoney CImmobilie::Mieteinnahmen(int jahr)
{
    Mietobjekt objekt(*this);
    // With an owner-occupier there is no rent, and TextMieteinnahmen keeps its earlier content.
    if (Selbstnutzer())
    {
        BetragMiete = 0;
        return BetragMiete;
    }
    // Rent counts from the occupancy date, whereas the running costs count from KostenStart(), so
    // the two can cover different months of the same year.
    const int monate = monateAb(Bezug, jahr);
    if (jahr == Bezug.year)
        TextMieteinnahmen = Format("./. Mieteinnahmen, %d Monat%s", monate, mehrzahl(monate));
    else
        TextMieteinnahmen = "./. Mieteinnahmen";
    // A yearly rent of 6000 with 9 months of use gives 4500; years before the occupancy give 0.
    BetragMiete = Mieten.GetJahresMiete(jahr, &objekt) / 12 * monate;
    return BetragMiete;
}

CMoney CImmobilie::MieteinnahmenWohnung(int jahr)
{
    Mietobjekt objekt(*this);
    BetragMiete =
        Selbstnutzer() ? 0 : Mieten.GetJahresMieteWohnung(jahr, &objekt) / 12 * monateAb(Bezug, jahr);
    return BetragMiete;
}

CMoney CImmobilie::MieteinnahmenGarageStellplatz(int jahr)
{
    Mietobjekt objekt(*this);
    BetragMiete = Selbstnutzer()
                      ? 0
                      : Mieten.GetJahresMieteGarageStellplatz(jahr, &objekt) / 12 * monateAb(Bezug, jahr);
    return BetragMiete;
}

CMoney CImmobilie::GeldwerterVorteilSelbsnutzer(int jahr)
{
    Mietobjekt objekt(*this);
    // Decided by the self-used share and not by Selbstnutzer(), so a partly self-used property can
    // have a value here.
    BetragMiete = AnteilSelbstgenutzt().value == 0
                      ? 0
                      : Mieten.GetJahresGeldwerterVorteil(jahr, &objekt) / 12 * monateAb(Bezug, jahr);
    return BetragMiete;
}

std::string CImmobilie::InstandhaltungsText() const
{
    // Without an area there is no reserve either; the sentence would print "EUR" without an amount.
    if (Instandhaltung.value == 0 || Wohnflaeche.value == 0)
        return "";
    // The starting amounts without any index: 1.00 per m² on 60 m² gives 720 a year.
    const std::string jaehrlich = CMoney(Instandhaltung.value * Wohnflaeche.value * 12).Text();
    const std::string monatlich = Instandhaltung.Text();
    return Format(
        "Für die Instandhaltung des Objekts wird jährlich eine Instandhaltungsrücklage in Höhe von EUR %s "
        "(monatlich EUR %s/m²) gebildet.",
        jaehrlich.c_str(), monatlich.c_str());
}

// Builds one of three results: nothing, a short sentence if Verwaltung is the sole cost, or a list
// of the non-zero parts. The amounts come from the same getters that GetVerwaltung adds up, so
// text and calculation agree.
std::string CImmobilie::VerwaltungTextAufgeteilt() const
{
    const CMoney se = GetVerwaltungSE();
    const CMoney ga = GetVerwaltungGA();
    const CMoney st = GetVerwaltungST();
    if (se.value + VerwaltungSO.value + ga.value + st.value == 0)
    {
        // No administration costs at all: no sentence, rather than "betragen EUR . ".
        if (Verwaltung.value == 0)
            return "";
        return Format("Die jährlichen Kosten für Verwaltung betragen EUR %s. ", Verwaltung.Text().c_str());
    }

    std::string text = "Die jährlichen Kosten betragen für ";
    if (Verwaltung.value != 0)
        text += Format("Verwaltung WEG%s EUR %s, ",
                       VerwaltungWEGundSEAusschreiben ? " Wohnungseigentümergemeinschaft" : "",
                       Verwaltung.Text().c_str());
    if (se.value != 0)
    {
        const char* lang =
            VerwaltungWEGundSEAusschreiben ? " Sondereigentum gemäß Mietsonderverwaltervertrag" : "";
        // Same limit as in GetVerwaltungSE: a yearly total is printed alone, a rate is printed
        // next to the yearly amount derived from it.
        if (VerwaltungSE.value > 5)
            text += Format("Verwaltung SE%s EUR %s, ", lang, se.Text().c_str());
        else
            text += Format("Verwaltung SE%s EUR %s (monatlich EUR %s/m²), ", lang, se.Text().c_str(),
                           VerwaltungSE.Text().c_str());
    }
    if (VerwaltungSO.value != 0)
        text += Format("%s EUR %s, ",
                       TextVerwaltungSO.empty() ? "sonstige nicht umlagefähige Nebenkosten"
                                                : TextVerwaltungSO.c_str(),
                       VerwaltungSO.Text().c_str());
    if (ga.value != 0)
        text += Format("Verwaltung %s EUR %s, ", TextGaragen().c_str(), ga.Text().c_str());
    if (st.value != 0)
        text += Format("Verwaltung %s EUR %s, ", TextStellplaetze().c_str(), st.Text().c_str());
    // Each part ends in ", " and the last one is cut off here. At least one part is present,
    // because the early return has dealt with the case where the four amounts add up to 0.
    text.resize(text.size() - 2);
    return text + ". ";
}

CDatum CImmobilie::GetBeginnKaufpreisratenzahlung() const
{
    // For type 4 the instalments begin with the first due date, unless they are set to be due from
    // the purchase.
    if (BauzeitzinsenArt == 4 && !BzFaelligkeitAbKauf)
        return BzFaelligkeit1;
    return Kauf;
}

// Unlike KostenStart, this returns the purchase date for 0 even with a new build or renovation,
// and also for any unlisted value.
CDatum CImmobilie::GetNutzenLastenDatum() const
{
    switch (NutzenUndLasten)
    {
    case 1:
        return Fertigstellung;
    case 2:
        return Bezug;
    default:
        return Kauf;
    }
}
