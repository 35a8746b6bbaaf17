// The proposal's pages print their heading from the property record.
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/Immobilie.h"

// The area and parking texts are computed once here and keep that wording until SetImmobilie
// builds a new heading. The page counters copied along are later kept in step by
// SeitenzaehlerSetzen.
ProposalHeading ProposalHeadingOf(CImmobilie& immobilie)
{
    ProposalHeading k;
    k.Finanzierungsvorschlag = immobilie.Finanzierungsvorschlag;
    // The heading takes just the entry at index 0 of the buyers.
    k.Erwerber = immobilie.listErwerber(0);
    k.Bezeichnung = immobilie.Bezeichnung;
    k.Einheit = immobilie.Einheit;
    k.Zusatztext = immobilie.Zusatztext;
    k.WohnflaecheTxt = immobilie.WohnflaecheTxt();
    k.Wohnflaeche = immobilie.Wohnflaeche;
    k.FlaecheSelbstgenutzt = immobilie.FlaecheSelbstgenutzt;
    k.Grundflaeche = immobilie.Grundflaeche;
    k.AnzahlGarage = immobilie.AnzahlGarage;
    k.AnzahlStellplatz = immobilie.AnzahlStellplatz;
    k.TextGaragenStellplaetze = immobilie.TextGaragenStellplaetze();
    k.Seite = immobilie.AktuelleSeite;
    k.Seitenanzahl = immobilie.AnzahlSeiten;
    k.SeitenzahlenDrucken = immobilie.SeitenzahlDrucken;
    return k;
}

void CImmoassPDF::SetImmobilie(CImmobilie* immobilie)
{
    // The raw pointer is kept without ownership, so the property must outlive its use here. Null
    // also drops the heading.
    Immobilie = immobilie;
    if (immobilie)
        Objektkopf = std::make_shared<ProposalHeading>(ProposalHeadingOf(*immobilie));
    else
        Objektkopf.reset();
}
