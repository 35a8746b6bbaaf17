// The depreciation bases page of the HTML proposal.
#include "core/Escape.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"

using immohtml::schreibe;

namespace
{
// A zero amount writes no row, so a section can list its possible parts without asking first which
// of them apply. The test is an exact comparison with 0; a negative amount is still printed.
void zeile(const std::string& label, CMoney wert)
{
    if (wert.value != 0)
        table_row(label, wert.EuroText(), "EUR", 3);
}

// One section: its frame, heading, rows, the rule and the base row.
template <class Zeilen> void abschnitt(const char* ueberschrift, Zeilen zeilen, const char* basisLabel, CMoney basis)
{
    // Closes the cell and row that are open on entry and opens its own. The section ends with its
    // inner table closed but its cell still open, so another section or the footer can follow
    // directly. It must not be called before the page frame has opened a cell.
    schreibe("</td>\n</tr>\n<tr>\n<td align=left valign=top>\n<table cellpadding=\"2\" width=600 align=\"center\">\n");
    // The heading goes out as a three-cell row with two empty cells, so it sits in the label
    // column of the amount rows below it.
    table_row(ueberschrift, "", "", 3);
    // The rows are written here, before the function returns, which is why the callers' lambdas
    // may capture their locals by reference.
    zeilen();
    line_row(0);
    // This row goes through the zero test as well; the callers open a section only for a base
    // other than 0, so the rule above it is always followed by a sum.
    zeile(basisLabel, basis);
    schreibe("</table>\n");
}
} // namespace

// Writes one page with up to seven sections, one for each depreciation base that is not 0. A
// record whose bases are all 0 still gets the page with head and footer.
void CImmobilie::BemessungsgrundlagenDrucken(int print)
{
    // Leaves before AktuelleSeite is raised and before anything is written, so a skipped page
    // leaves neither a gap in the count nor half a table.
    if (Selbstnutzer())
        return;
    ++AktuelleSeite;
    schreibe("<table border=0 width=600 height=975 cellpadding=0 cellspacing=0 align=center>\n<tr>\n"
             "<td align=center valign=top>\n");
    HTMLKopf(print, 1);
    schreibe("</td>\n</tr>\n<tr>\n<td align=left valign=top>\n");
    Seitenanker("Bemessungsgrundlagen");

    // The broker's label is data and is escaped once here; the sections that list a broker's fee
    // share the finished text.
    const std::string makler = immohtml::text(Maklergebuehrbezeichnung) + " (anteilig)";
    // The record's own name for the subsidy wins over the section's standard word. With no name
    // and a rate of 250 per m², the old-building section reads "./. Kostenzuschuss", then the rate
    // and the unit.
    auto zuschuss = [this](const char* standard) {
        CMoney proQm = DenkmalzuschussProQm;
        return Format("./. %s %s EUR/m&sup2;",
                      immohtml::text(ZuschussBezeichnung.empty() ? standard : ZuschussBezeichnung).c_str(),
                      proQm.Str(2));
    };
    const bool stellplaetze = AnzahlGarage + AnzahlStellplatz != 0;
    // The parking addition needs two things: the object has garages or spaces, and this section's
    // base carries them. With one garage and AfAGarageStellplatz 1 the new-building labels get the
    // addition and the old-building label does not; the monument section asks GaragenNach7H()
    // instead.
    auto mitStellplaetzen = [stellplaetze](std::string label, bool besitzt) {
        return stellplaetze && besitzt ? label + " inkl. Stellplätze" : label;
    };
    const char* notar = "Notar- und Gerichtskosten ohne Kapitalbeschaffungskosten";

    // basis is reused from section to section. It has to be assigned again before the next test,
    // or a section would print its predecessor's sum.
    CMoney basis = BemessungsgrundlageAltbau();
    if (basis.value != 0)
        abschnitt(
            "<h2>Bemessungsgrundlage für lineare Abschreibung</h2>",
            [&] {
                zeile(mitStellplaetzen("Kaufpreis Altbausubstanz", AfAGarageStellplatz == 0), AltbauKaufpreis());
                zeile("./. Mehrwertsteuer", AltbauMwSt());
                zeile("auf Altbausubstanz entfallende Grunderwerbsteuer", AltbauGrunderwerbsteuer());
                zeile(notar, AltbauNotargebuehr());
                zeile(makler, AltbauMaklergebuehr());
                zeile(zuschuss("Kostenzuschuss"), AltbauZuschuss());
                zeile("./. auf Altbausubstanz entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
                      AltbauFGMZuschuss());
            },
            "Bemessungsgrundlage", basis);

    basis = BemessungsgrundlageNeubau();
    if (basis.value != 0)
    {
        // The year of the building application decides the heading, and 0 there means the purchase
        // year stands in. An application in 2005 with a purchase in 2007 gives the degressive
        // heading; no application and the same purchase gives the linear one. The rows are the
        // same either way.
        const int jahr = JahrBauantrag ? JahrBauantrag : Kauf.year;
        abschnitt(
            jahr >= 2006 ? "<h2>Bemessungsgrundlage für lineare Neubauabschreibung</h2>"
                         : "<h2>Bemessungsgrundlage für degressive Abschreibung</h2>",
            [&] {
                zeile(mitStellplaetzen("Herstellungskosten Neubau", AfAGarageStellplatz == 1), NeubauKaufpreis());
                zeile("./. Mehrwertsteuer", NeubauMwSt());
                zeile("./. Fördermittelerstattung", Foerdermittelerstattung(0));
                zeile("auf Gebäudekosten entfallende Grunderwerbsteuer", NeubauGrunderwerbsteuer());
                zeile(notar, NeubauNotargebuehr());
                zeile(makler, NeubauMaklergebuehr());
                zeile(zuschuss("Herstellungskostenzuschuss"), NeubauZuschuss());
                zeile("./. auf Gebäudekosten entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
                      NeubauFGMZuschuss());
            },
            "Bemessungsgrundlage", basis);
    }

    // This section starts from the same NeubauKaufpreis() as the one before, but lists no land
    // transfer tax, notary or broker rows.
    basis = BemessungsgrundlageNeubau7b();
    if (basis.value != 0)
        abschnitt(
            "<h2>Bemessungsgrundlage für Sonderabschreibung Neubau, §7b EStG</h2>",
            [&] {
                CMoney kaufpreis = NeubauKaufpreis();
                // No living area gives no rate per m² rather than a division by zero.
                CMoney proQm = Wohnflaeche.value != 0 ? kaufpreis.value / Wohnflaeche.value : 0.0;
                // The rate in the label is the price divided by the living area: 300000 for 75 m²
                // shows 4000. The maximum named in the base label is not applied here; the sum is
                // printed as BemessungsgrundlageNeubau7b() returns it.
                zeile(mitStellplaetzen(Format("Herstellungskosten Neubau (%s EUR/m²)", proQm.Str(0)),
                                       AfAGarageStellplatz == 1),
                      kaufpreis);
                zeile("./. Mehrwertsteuer", NeubauMwSt());
                zeile("./. Fördermittelerstattung", Foerdermittelerstattung(0));
                zeile(zuschuss("Herstellungskostenzuschuss"), NeubauZuschuss());
                zeile("./. auf Gebäudekosten entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
                      NeubauFGMZuschuss());
            },
            "Bemessungsgrundlage (maximal EUR 4.000,--/m²)", basis);

    basis = BemessungsgrundlageAussenanlagen();
    if (basis.value != 0)
        abschnitt(
            "<h2>Bemessungsgrundlage für Aussenanlagen</h2>",
            [&] {
                zeile("Kaufpreis Aussenanlagen", KpAussenanlagen);
                zeile("./. Mehrwertsteuer", AussenanlagenMwSt());
                zeile("auf Aussenanlagen entfallende Grunderwerbsteuer", AussenanlagenGrunderwerbsteuer());
                zeile(notar, AussenanlagenNotargebuehr());
                zeile(makler, AussenanlagenMaklergebuehr());
            },
            "Bemessungsgrundlage", basis);

    basis = BemessungsgrundlageSanierung();
    if (basis.value != 0)
        abschnitt(
            "<h2>Bemessungsgrundlage für Abschreibung der Sanierungskosten</h2>",
            [&] {
                zeile("Sanierungkosten", SanierungKaufpreis());
                zeile("./. Mehrwertsteuer", SanierungMwSt());
                zeile("auf Sanierungkosten entfallende Grunderwerbsteuer", SanierungGrunderwerbsteuer());
                zeile("auf Sanierungkosten entfallende Notar- und Gerichtskosten", SanierungNotargebuehr());
                zeile(makler, SanierungMaklergebuehr());
            },
            "Bemessungsgrundlage", basis);

    basis = BemessungsgrundlageDenkmal();
    if (basis.value != 0)
    {
        // Foerdergebiet switches the wording of the whole section, heading and rows alike, while
        // the amounts come from the same Denkmal methods. art is fixed text and needs no escaping.
        const std::string art = Foerdergebiet ? "Sanierungskosten" : "Denkmalschutzkosten";
        abschnitt(
            Foerdergebiet ? "<h2>Bemessungsgrundlage für Abschreibung der Sanierungskosten</h2>"
                          : "<h2>Bemessungsgrundlage für Abschreibung der Denkmalschutzkosten</h2>",
            [&] {
                zeile(mitStellplaetzen(art, GaragenNach7H()), DenkmalKaufpreis());
                zeile("./. Mehrwertsteuer", DenkmalMwSt());
                zeile("auf " + art + " entfallende Grunderwerbsteuer", DenkmalGrunderwerbsteuer());
                zeile("auf " + art + " entfallende Notar- und Gerichtskosten", DenkmalNotargebuehr());
                zeile(makler, DenkmalMaklergebuehr());
                zeile(zuschuss("Sanierungskostenzuschuss"), DenkmalZuschuss());
                zeile(Foerdergebiet
                          ? "./. auf Sanierungskosten entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum"
                          : "auf Denkmalschutzkosten entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
                      DenkmalFGMZuschuss());
            },
            "Bemessungsgrundlage", basis);
    }

    basis = BemessungsgrundlageErhaltungsaufwand();
    if (basis.value != 0)
        abschnitt(
            "<h2>Bemessungsgrundlage für Abschreibung des Erhaltungsaufwands</h2>",
            [&] {
                zeile("Erhaltungsaufwand", ErhaltungsaufwandKaufpreis());
                zeile("auf Erhaltungsaufwand entfallende Grunderwerbsteuer", ErhaltungsaufwandGrunderwerbsteuer());
                zeile("auf Erhaltungsaufwand entfallende Notar- und Gerichtskosten", ErhaltungsaufwandNotargebuehr());
                zeile(makler, ErhaltungsaufwandMaklergebuehr());
            },
            "Bemessungsgrundlage", basis);

    // Closes whichever cell is still open: the last section's, or the one opened after the head
    // when no section was printed. That keeps the table balanced in both cases.
    schreibe("</td>\n</tr>\n<tr>\n<td align=left valign=bottom>\n");
    printed_by_korvane(this);
    schreibe("</td>\n</tr>\n</table>\n</body>\n</html>\n");
}
