/*
 * Prints the page that shows how each depreciation base of a property is made up, one block per
 * separately depreciated part. Pdf() leaves early without a property or an object price, then sets
 * up the page, fills a block for each part whose base is not zero, and hands all the blocks to one
 * PDFPrintBlock before the footer. The amounts come ready from the property and the immoteile
 * helpers; the code here labels and orders them. Seiten() tests the same condition as Pdf(), so
 * the two must change together or the page count no longer matches the pages printed.
 */
#include "immoass/property/Bemessungsgrundlagen.h"

#include "core/Escape.h"
#include "immoass/property/ImmoTeile.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"

#include <string>

namespace
{
using namespace immoteile;

// Shared by the blocks for old building, new building, commercial part and outdoor works. The
// blocks for renovation, monument and maintenance costs word this row themselves, so a change here
// does not reach them.
const char* const kNotar = "Notar- und Gerichtskosten ohne Kapitalbeschaffungskosten";
const char* const kMwSt = "./. Mehrwertsteuer";
const char* const kBasis = "Bemessungsgrundlage";

// Binds the property to the one block being filled. It holds references only, so both must outlive
// it; Pdf() makes a new one inside each branch.
struct Zeilen
{
    CImmobilie& i;
    PDFBlock& b;

    // Each row carries PDFROW_HIDE_ZERO, so callers add their rows without testing the amount
    // first. A deduction is marked by "./." in its label alone; the amount is passed on as
    // received.
    void row(const std::string& label, CMoney betrag) { b.AddRow(label, betrag, PDFROW_HIDE_ZERO, 0); }
    void makler(CMoney betrag)
    {
        const std::string name = i.Maklergebuehrbezeichnung.empty() ? "Maklergebühr" : i.Maklergebuehrbezeichnung;
        row(name + " (anteilig)", betrag);
    }
    // The rate per m² in the label is DenkmalzuschussProQm for old building, new building and
    // monument alike; only the amount differs between the blocks.
    void zuschuss(CMoney betrag)
    {
        const std::string name = i.ZuschussBezeichnung.empty() ? "Kostenzuschuss" : i.ZuschussBezeichnung;
        row(Format("./. %s %s EUR/m&sup2;", name.c_str(), i.DenkmalzuschussProQm.Str(2, false)), betrag);
    }
    // The base is handed in, not summed from the rows above. A row added to or dropped from a
    // block must therefore match what the property's own base method counts, or the printed column
    // no longer adds up.
    void ende(const char* label, CMoney basis)
    {
        b.AddMoneyLine();
        row(label, basis);
        b.AddMoneyDoubleLine();
    }
};

// Neubau6x6 decides before any year is looked at. After that the year of the building application
// counts, and the purchase year stands in only when that is 0: application 2005 with purchase 2007
// gives the degressive title, application 0 with purchase 2007 the linear one.
std::string neubauTitel(const CImmobilie& i)
{
    if (i.Neubau6x6)
        return "Bemessungsgrundlage für degressive Abschreibung";
    if (i.JahrBauantrag >= 2006 || (i.JahrBauantrag == 0 && i.Kauf.year >= 2006))
        return "Bemessungsgrundlage für lineare Neubauabschreibung";
    return "Bemessungsgrundlage für degressive Abschreibung";
}
} // namespace

int CBemessungsgrundlagen::Seiten(CImmoassPDF& dokument)
{
    return dokument.Immobilie && dokument.Immobilie->KaufpreisNurObjekt().value != 0 ? 1 : 0;
}

void CBemessungsgrundlagen::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    if (i.KaufpreisNurObjekt().value == 0)
        return;
    // Counted only when printed, so no page number goes to a page that is not there.
    SeiteWeiter();
    // The 6 equals kSeitencode. Picture and right margin are set before the header call, since
    // later values could not change what it has drawn.
    KopfbildID = int(CImmoBild().Get(unsigned(i.ID), 6));
    RechterRand = 520;
    PdfPageHeader();
    Zeilenhoehe = 16;

    // Declared outside the branches because the list at the end takes all of them, filled or not.
    PDFBlock altbau(this), neubau(this), neubau7b(this), gewerbe(this), aussen(this), sanierung(this),
        denkmal(this), erhaltung(this);
    nl(3);

    const bool parken = i.AnzahlGarage + i.AnzahlStellplatz != 0;
    const char* const kParken = " inkl. Stellplätze";
    // Adds the parking suffix only if the part carries the parking spaces and there are some. With
    // two garages and AfAGarageStellplatz 1 the new building's label gets it, while the old
    // building's stays plain.
    auto mitParken = [&](std::string label, bool traegt) { return traegt && parken ? label + kParken : label; };

    if (i.BemessungsgrundlageAltbau().value != 0)
    {
        Zeilen z{i, altbau};
        altbau.AddTitle("Bemessungsgrundlage für lineare Abschreibung", PDFROW_TITLE);
        z.row(mitParken("Kaufpreis Altbausubstanz", i.AfAGarageStellplatz == 0), AltbauKaufpreis(i));
        z.row(kMwSt, AltbauMwSt(i));
        z.row("auf Altbausubstanz entfallende Grunderwerbsteuer", AltbauGrunderwerbsteuer(i));
        z.row(kNotar, AltbauNotargebuehr(i));
        z.makler(AltbauMaklergebuehr(i));
        if (i.AltbauZuschuss().value != 0)
            z.zuschuss(i.AltbauZuschuss());
        z.row("./. auf Altbausubstanz entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
              i.AltbauFGMZuschuss());
        z.ende(kBasis, i.BemessungsgrundlageAltbau());
    }

    if (i.BemessungsgrundlageNeubau().value != 0)
    {
        Zeilen z{i, neubau};
        neubau.AddTitle(neubauTitel(i), PDFROW_TITLE);
        z.row(mitParken("Herstellungskosten Neubau", i.AfAGarageStellplatz == 1), NeubauKaufpreis(i));
        z.row(kMwSt, NeubauMwSt(i));
        z.row("./. Fördermittelerstattung", i.Foerdermittelerstattung(0));
        z.row("auf Gebäudekosten entfallende Grunderwerbsteuer", NeubauGrunderwerbsteuer(i));
        z.row(kNotar, NeubauNotargebuehr(i));
        z.makler(NeubauMaklergebuehr(i));
        if (i.NeubauZuschuss().value != 0)
            z.zuschuss(i.NeubauZuschuss());
        z.row("./. auf Gebäudekosten entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
              i.NeubauFGMZuschuss());
        z.ende(kBasis, i.BemessungsgrundlageNeubau());
    }

    // Starts from the same price as the block before, but lists no land transfer tax, notary or
    // broker rows. The limit named in the closing label is not applied here; the base is printed
    // as the property returns it.
    if (i.BemessungsgrundlageNeubau7b().value != 0)
    {
        Zeilen z{i, neubau7b};
        neubau7b.AddTitle("Bemessungsgrundlage für Sonderabschreibung Neubau, §7b EStG", PDFROW_TITLE);
        // Without a living area there is no price per m² to name.
        CMoney proQm(i.Wohnflaeche.value != 0 ? NeubauKaufpreis(i).value / i.Wohnflaeche.value : 0.0);
        // The price per m² is taken before the deductions below: 300000 EUR on 75 m² gives 4000.
        z.row(mitParken(Format("Herstellungskosten Neubau (%s EUR/m²)", proQm.Str(0, true)),
                        i.AfAGarageStellplatz == 1),
              NeubauKaufpreis(i));
        z.row(kMwSt, NeubauMwSt(i));
        z.row("./. Fördermittelerstattung", i.Foerdermittelerstattung(0));
        if (i.NeubauZuschuss().value != 0)
            z.zuschuss(i.NeubauZuschuss());
        z.row("./. auf Gebäudekosten entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
              i.NeubauFGMZuschuss());
        z.ende("Bemessungsgrundlage (maximal EUR 4.000,--/m²)", i.BemessungsgrundlageNeubau7b());
    }

    if (i.BemessungsgrundlageNeubauGewerbe().value != 0)
    {
        Zeilen z{i, gewerbe};
        gewerbe.AddTitle("Bemessungsgrundlage für Gewerbeneubauabschreibung", PDFROW_TITLE);
        z.row("Herstellungskosten gewerblicher Neubau", i.KpNeubauGewerbe);
        z.row(kMwSt, NeubauMwStGewerbe(i));
        z.row("auf Gebäudekosten entfallende Grunderwerbsteuer", NeubauGrunderwerbsteuerGewerbe(i));
        z.row(kNotar, NeubauNotargebuehrGewerbe(i));
        z.makler(NeubauMaklergebuehrGewerbe(i));
        z.ende(kBasis, i.BemessungsgrundlageNeubauGewerbe());
    }

    if (i.BemessungsgrundlageAussenanlagen().value != 0)
    {
        Zeilen z{i, aussen};
        aussen.AddTitle("Bemessungsgrundlage für Aussenanlagen", PDFROW_TITLE);
        z.row("Kaufpreis Aussenanlagen", i.KpAussenanlagen);
        z.row(kMwSt, AussenanlagenMwSt(i));
        z.row("auf Aussenanlagen entfallende Grunderwerbsteuer", AussenanlagenGrunderwerbsteuer(i));
        z.row(kNotar, AussenanlagenNotargebuehr(i));
        z.makler(AussenanlagenMaklergebuehr(i));
        z.ende(kBasis, i.BemessungsgrundlageAussenanlagen());
    }

    if (i.BemessungsgrundlageSanierung().value != 0)
    {
        Zeilen z{i, sanierung};
        sanierung.AddTitle("Bemessungsgrundlage für Abschreibung der Sanierungskosten", PDFROW_TITLE);
        z.row("Sanierungskosten", SanierungKaufpreis(i));
        z.row(kMwSt, SanierungMwSt(i));
        z.row("auf Sanierungskosten entfallende Grunderwerbsteuer", SanierungGrunderwerbsteuer(i));
        z.row("auf Sanierungskosten entfallende Notar- und Gerichtskosten", SanierungNotargebuehr(i));
        z.makler(SanierungMaklergebuehr(i));
        z.ende(kBasis, i.BemessungsgrundlageSanierung());
    }

    if (i.BemessungsgrundlageDenkmal().value != 0)
    {
        Zeilen z{i, denkmal};
        // One word chosen by Foerdergebiet runs through the title and the row labels, so the block
        // never mixes the two terms.
        const std::string art = i.Foerdergebiet ? "Sanierungskosten" : "Denkmalschutzkosten";
        denkmal.AddTitle("Bemessungsgrundlage für Abschreibung der " + art, PDFROW_TITLE);
        z.row(mitParken(art, i.GaragenNach7H()), DenkmalKaufpreis(i));
        z.row(kMwSt, DenkmalMwSt(i));
        z.row("auf " + art + " entfallende Grunderwerbsteuer", DenkmalGrunderwerbsteuer(i));
        z.row("auf " + art + " entfallende Notar- und Gerichtskosten", DenkmalNotargebuehr(i));
        z.makler(DenkmalMaklergebuehr(i));
        if (i.DenkmalZuschuss().value != 0)
            z.zuschuss(i.DenkmalZuschuss());
        z.row("./. auf " + art + " entfallender Zuschuss aus Förderprogramm gebundener Mietwohnraum",
              i.DenkmalFGMZuschuss());
        z.row("./. Zuschuss aus KfW-Förderprogramm", i.WdZuschuss(0));
        z.ende(kBasis, i.BemessungsgrundlageDenkmal());
    }

    if (i.BemessungsgrundlageErhaltungsaufwand().value != 0)
    {
        Zeilen z{i, erhaltung};
        erhaltung.AddTitle("Bemessungsgrundlage für Abschreibung des Erhaltungsaufwands", PDFROW_TITLE);
        // The only block without a VAT row.
        z.row("Erhaltungsaufwand", ErhaltungsaufwandKaufpreis(i));
        z.row("auf Erhaltungsaufwand entfallende Grunderwerbsteuer", ErhaltungsaufwandGrunderwerbsteuer(i));
        z.row("auf Erhaltungsaufwand entfallende Notar- und Gerichtskosten", ErhaltungsaufwandNotargebuehr(i));
        z.makler(ErhaltungsaufwandMaklergebuehr(i));
        z.ende(kBasis, i.BemessungsgrundlageErhaltungsaufwand());
    }

    PDFPrintBlock seite;
    // The order of this list is the order in which the blocks are handed over for printing. A new
    // block has to be entered here too, or its rows never reach the page.
    for (PDFBlock* b : {&altbau, &neubau, &neubau7b, &gewerbe, &aussen, &sanierung, &denkmal, &erhaltung})
        seite.AddBlock(*b, PDFBLOCK_TOP);
    seite.Print();
    PdfPageFooter();
}
