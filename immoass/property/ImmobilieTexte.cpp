// Labels and wording of a property: what the proposal pages and lists print for its kind,
// area, unit, garages and parking spaces, and the kitchen and furniture depreciation lines.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

namespace
{
// Fits only words that form their plural with an added e, such as Monat: 1 Monat, but 0 Monate and
// 12 Monate.
const char* mehrzahl(int n)
{
    return n == 1 ? "" : "e";
}

// The tax statement sets this label on every page; built by appending, not by a format.
std::string afaText(const std::string& bezeichnung, CMoney& prozent, CMoney& betrag, int monate)
{
    std::string text;
    // Reserves room for the fixed words and the figures on top of the name, so that appending
    // seldom has to move the text.
    text.reserve(80 + bezeichnung.size());
    text += "AfA für ";
    text += bezeichnung;
    text += ", ";
    text += prozent.Str(-1);
    // The percent sign is written as an HTML character reference, so this text is meant for markup
    // and would show the raw code elsewhere.
    text += " &#x25; auf EUR ";
    text += betrag.Str(0);
    text += ", ";
    text += std::to_string(monate);
    text += " Monat";
    text += mehrzahl(monate);
    return text;
}

// Only 1 takes the singular; 0 gives the plural, which the callers keep from being printed.
std::string anzahlText(int n, const std::string& einzahl, const std::string& mehrzahlText)
{
    return Format("%d %s", n, (n == 1 ? einzahl : mehrzahlText).c_str());
}

// The counts, not the texts, decide what appears, so a caller may hand in "0 Garagen" and it is
// dropped. Counts of 2 and 1 give "2 Garagen, 1 Stellplatz"; two zeros give an empty text.
std::string beideAnzahlen(const std::string& garagen, int nGaragen, const std::string& stellplaetze,
                          int nStellplaetze)
{
    std::string text;
    if (nGaragen != 0)
        text += garagen;
    if (nGaragen != 0 && nStellplaetze != 0)
        text += ", ";
    if (nStellplaetze != 0)
        text += stellplaetze;
    return text;
}
} // namespace

// The residential price parts; zero together with a commercial part means a commercial object.
static double wohnSumme(const CImmobilie& i)
{
    // One part other than zero is enough to make a commercial object a mixed one.
    return i.KpNeubau.value + i.KpAltbau.value + i.Sanierung.value + i.Denkmal.value +
           i.KpErhaltungsaufwand.value;
}

const char* CImmobilie::WohnflaecheTxt() const
{
    // Without a commercial part the residential parts are not looked at, so an object with no
    // prices at all is also labelled residential.
    if (KpNeubauGewerbe.value == 0)
        return "Wohnfläche";
    return wohnSumme(*this) != 0 ? "Wohn- / Nutzfläche" : "Nutzfläche";
}

const char* CImmobilie::WohnImmobilieTxt() const
{
    if (KpNeubauGewerbe.value == 0)
        return "Wohnimmobilie";
    return wohnSumme(*this) != 0 ? "Immobilie" : "Gewerbeimmobilie";
}

const char* CImmobilie::WohnungTxt() const
{
    // Mixed and purely commercial objects share one word here, unlike in the two labels above.
    return KpNeubauGewerbe.value == 0 ? "Wohnung" : "Gebäude";
}

std::string CImmobilie::BezeichnungEinheit(const std::string& suffix) const
{
    // The suffix follows the unit directly, so it must bring its own space or comma.
    return Format("%s, %s%s", Bezeichnung.c_str(), Einheit.c_str(), suffix.c_str());
}

std::string CImmobilie::BezGarageS() const
{
    // The record's own wording goes first and the built-in word only fills an empty field; the
    // next three methods and TextSpalteVerwaltung work the same way.
    return BezGarageSingular.empty() ? "Garage" : BezGarageSingular;
}

std::string CImmobilie::BezGarageP() const
{
    return BezGaragePlural.empty() ? "Garagen" : BezGaragePlural;
}

std::string CImmobilie::BezStellplatzS() const
{
    return BezStellplatzSingular.empty() ? "Stellplatz" : BezStellplatzSingular;
}

std::string CImmobilie::BezStellplatzP() const
{
    return BezStellplatzPlural.empty() ? "Stellplätze" : BezStellplatzPlural;
}

std::string CImmobilie::TextGaragen() const
{
    // No garages give an empty text, not a zero count.
    return AnzahlGarage == 0 ? "" : anzahlText(AnzahlGarage, BezGarageS(), BezGarageP());
}

std::string CImmobilie::TextStellplaetze() const
{
    return AnzahlStellplatz == 0 ? "" : anzahlText(AnzahlStellplatz, BezStellplatzS(), BezStellplatzP());
}

std::string CImmobilie::TextGaragenStellplaetze() const
{
    return beideAnzahlen(TextGaragen(), AnzahlGarage, TextStellplaetze(), AnzahlStellplatz);
}

std::string CImmobilie::TextGaragenStellplaetzeVermietet() const
{
    // The let counts can be 0 while the property has garages, so both texts are built regardless
    // and beideAnzahlen leaves out the empty side.
    const int g = GetAnzahlGarageVermietet();
    const int s = GetAnzahlStellplatzVermietet();
    return beideAnzahlen(anzahlText(g, BezGarageS(), BezGarageP()), g,
                         anzahlText(s, BezStellplatzS(), BezStellplatzP()), s);
}

std::string CImmobilie::TextGaragenStellplaetzeSelbstgenutzt() const
{
    const int g = GetAnzahlGarageSelbstgenutzt();
    const int s = GetAnzahlStellplatzSelbstgenutzt();
    return beideAnzahlen(anzahlText(g, BezGarageS(), BezGarageP()), g,
                         anzahlText(s, BezStellplatzS(), BezStellplatzP()), s);
}

std::string CImmobilie::TextSpalteVerwaltung() const
{
    return TextVerwaltung.empty() ? "Verwaltung" : TextVerwaltung;
}

std::string CImmobilie::AfAKuecheText(int jahr)
{
    // The amounts are kept in named variables because afaText takes them by non-const reference,
    // which a returned temporary cannot bind to.
    CMoney prozent = KuecheAfAProzent();
    CMoney kueche = GetKueche();
    const int monate = KuecheAfAMonate(jahr);
    return afaText(KuecheBezeichnung, prozent, kueche, monate);
}

std::string CImmobilie::AfAMoebelText(int jahr)
{
    CMoney prozent = MoebelAfAProzent();
    CMoney moebel = GetMoebel();
    // Only the months depend on the year; rate and amount are the same on each year's line.
    const int monate = MoebelAfAMonate(jahr);
    return afaText(MoebelBezeichnung, prozent, moebel, monate);
}
