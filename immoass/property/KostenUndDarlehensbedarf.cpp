/*
 * Builds the page that adds up the costs of a purchase, deducts the equity and arrives at the loan
 * need, with the loans at the foot. CKostenUndDarlehensbedarf::Pdf() picks a highlight colour,
 * fills two blocks of rows through kostenblock() and summenblock(), and gives a third block two
 * callbacks in place of rows. PDFPrintBlock then places the blocks, and the y positions left in
 * the first two serve to draw a connector from the costs to the equity. DarlehenslisteHoehe() and
 * DarlehenslisteDrucken() walk the same parts with separate arithmetic, so a change to one needs a
 * matching look at the other.
 */
#include "immoass/property/KostenUndDarlehensbedarf.h"

#include "core/Escape.h"
#include "core/Global.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"

#include <string>

namespace
{
// Keys for the CGlobal lookups, not display text. For the two colours a result of 0 means that
// nothing is coloured.
const char* const kFarbeEigenkapital = "IMMOASS Gesamttab Farbe Kaufnebenkosten und Eigenkapital";
const char* const kFarbeDarlehenstext = "IMMOASS Gesamttab Farbe Text unter der Darlehensauflistung";
const char* const kFoerderprogramm = "IMMOASS Bezeichnung Förderprogramm gebundener Mietwohnraum";

// Sets fill and stroke together, so text, lines and shapes drawn afterwards share the colour until
// it is set again. Red sits in the lowest byte, then green, then blue: 0x0000FF gives (1, 0, 0),
// 0xFF0000 gives (0, 0, 1), and 0 is black.
void farbe(PDFlib& p, unsigned long rgb)
{
    const float r = (rgb & 0xFF) / 255.0f, g = ((rgb >> 8) & 0xFF) / 255.0f,
                b = ((rgb >> 16) & 0xFF) / 255.0f;
    p.setcolor("fill", "rgb", r, g, b, 0);
    p.setcolor("stroke", "rgb", r, g, b, 0);
}

// Compares whole euros so that cents don't break the match: 10000.40 and 9999.60 both round to
// 10000 and count as equal.
bool eigenkapitalGleichNebenkosten(CImmobilie& i)
{
    return Round(i.Eigenkapital().value, 0) == Round(i.Nebenkosten().value, 0);
}

// The label of the subsidies per m²; the record's own when it has one.
std::string zuschussText(const CImmobilie& i, const char* standard)
{
    return i.ZuschussBezeichnung.empty() ? standard : i.ZuschussBezeichnung;
}

std::string zuschussZeile(const CImmobilie& i, const char* standard)
{
    return Format("./. %s %s EUR/m²", zuschussText(i, standard).c_str(),
                  i.DenkmalzuschussProQm.Text(2).c_str());
}

void sanierungsgruppe(PDFBlock& b, CImmobilie& i)
{
    b.AddRow(i.Sanierungsbezeichnung(), i.Sanierungskosten(), PDFROW_HIDE_ZERO, 0);
    if (i.DenkmalZuschuss().value != 0)
        b.AddRow(zuschussZeile(i, "Sanierungskostenzuschuss"), i.DenkmalZuschuss(), PDFROW_HIDE_ZERO, 0);
}

// "Kaufpreis" and the line of its parts, in the PDF decimals.
void kaufpreisgruppe(PDFBlock& b, CImmobilie& i, float klein)
{
    const int dez = i.DezimalstellenPDF;
    CMoney preis = i.KaufpreisNurObjekt();
    // Kitchen, furniture and renovation join the price only when their flags are set.
    // kostenblock() tests the same flags the other way round for its separate rows, so no amount
    // is counted twice. An object price of 200000 with 50000 renovation and an 8000 kitchen, both
    // flagged, prints as 258000.
    const bool kueche = i.KuecheKP && i.GetKueche().value != 0;
    const bool moebel = i.MoebelKP && i.GetMoebel().value != 0;
    if (i.KPzusammenfassen)
        preis += i.Sanierungskosten();
    if (kueche)
        preis += i.GetKueche();
    if (moebel)
        preis += i.GetMoebel();
    b.AddRow("Kaufpreis", preis, PDFROW_HIDE_ZERO, 0);
    b.AddBlankRow(-0.3f);

    // Parts in front of "Grundstück" end with a comma and parts behind it begin with one. The land
    // part is always present, so whichever of the others are missing, no stray comma is left.
    std::string a = i.KpAltbau.value != 0 ? Format("Altbausubstanz %s, ", i.KpAltbau.Text(dez).c_str()) : "";
    const CMoney gebaeude = i.KpNeubau.value + i.KpNeubauGewerbe.value;
    if (gebaeude.value != 0)
        a += Format("Gebäude %s, ", gebaeude.Text(dez).c_str());
    // Named here only under the flag that added it to the price above; otherwise the parts would
    // no longer explain the total.
    const std::string s =
        i.KPzusammenfassen && i.Sanierungskosten().value != 0
            ? Format(", %s %s", i.Sanierungsbezeichnung().c_str(), i.Sanierungskosten().Text(dez).c_str())
            : "";
    const std::string o =
        i.KpAussenanlagen.value != 0 ? Format(", Aussenanlagen %s", i.KpAussenanlagen.Text(dez).c_str()) : "";
    std::string zeile =
        Format("%sGrundstück %s%s%s", a.c_str(), i.KpGrund.Text(dez).c_str(), s.c_str(), o.c_str());
    auto anhaengen = [&](const std::string& bezeichnung, CMoney betrag) {
        if (!zeile.empty())
            zeile += ", ";
        zeile += Format("%s %s", bezeichnung.c_str(), betrag.Text(dez).c_str());
    };
    if (kueche)
        anhaengen(i.KuecheBezeichnung, i.GetKueche());
    if (moebel)
        anhaengen(i.MoebelBezeichnung, i.GetMoebel());
    b.AddRow(zeile, false, klein, "left");
}

// The rows from the property transfer tax onwards carry hl, except the renovation group; the rows
// before it pass 0. The connector drawn in Pdf() starts at the highlighted rows, so the group a
// new cost row is placed in also decides its colour argument.
void kostenblock(PDFBlock& b, CImmobilie& i, unsigned long hl, float klein)
{
    b.AddTitle("Kosten- und Darlehensbedarfsrechnung", PDFROW_TITLE);
    if (i.KaufpreisNurObjekt().value != 0)
        kaufpreisgruppe(b, i, klein);
    if (i.NeubauZuschuss().value != 0)
        b.AddRow(zuschussZeile(i, "Herstellungskostenzuschuss"), i.NeubauZuschuss(), PDFROW_HIDE_ZERO, 0);
    if (i.AltbauZuschuss().value != 0)
        b.AddRow(zuschussZeile(i, "Herstellungskostenzuschuss"), i.AltbauZuschuss(), PDFROW_HIDE_ZERO, 0);
    b.AddRow(i.TextGaragen(), i.KaufpreisGarage(), PDFROW_HIDE_ZERO, 0);
    b.AddRow(i.TextStellplaetze(), i.KaufpreisStellplatz(), PDFROW_HIDE_ZERO, 0);
    b.AddRow("Marketing", i.Marketing, PDFROW_HIDE_ZERO, 0);
    // The renovation group is printed at one of two places: before the transfer tax when
    // GrunderwerbsteuerAuf is 3, otherwise after the broker's fee. When it is merged into the
    // price, neither place prints it.
    const bool sanierung = !i.KPzusammenfassen && i.Sanierungskosten().value != 0;
    if (sanierung && i.GrunderwerbsteuerAuf == 3)
        sanierungsgruppe(b, i);
    if (i.Grunderwerbsteuer().value != 0)
    {
        const std::string label =
            Format("%s %% Grunderwerbsteuer ", i.GrunderwerbsteuerProzent().ShortText().c_str());
        // With ground rent the row carries an extra note. Its percentage is fixed text and is not
        // calculated from the record.
        if (i.Erbpachtzinsen.value != 0)
            b.AddRow(label, i.Grunderwerbsteuer(), "(zzgl. 0,36 % auf kapitalisierte Erbpachtzinsen)",
                     PDFROW_HIDE_ZERO, hl);
        else
            b.AddRow(label, i.Grunderwerbsteuer(), PDFROW_HIDE_ZERO, hl);
    }
    if (i.Notargebuehr().value != 0)
        b.AddRow(Format("ca. %s %% Notar- und Gerichtsgebühren", i.NotarProzent.Text(2).c_str()),
                 i.Notargebuehr(), PDFROW_HIDE_ZERO, hl);
    if (i.Maklergebuehr().value != 0)
    {
        const std::string makler =
            i.Maklergebuehrbezeichnung.empty() ? "Maklergebühr" : i.Maklergebuehrbezeichnung;
        b.AddRow(Format("%s %% %s", i.MaklerProzent.Text(2).c_str(), makler.c_str()), i.Maklergebuehr(),
                 PDFROW_HIDE_ZERO, hl);
    }
    if (sanierung && i.GrunderwerbsteuerAuf != 3)
        sanierungsgruppe(b, i);
    // Interest during construction and commitment interest are part of the costs only when they
    // are financed. CKurzbetrachtung::Pdf() tests the same two flags the other way round and
    // counts them as monthly interest instead.
    if (i.BauzeitzinsenFinanzieren && i.BauzeitZinsen(0).value != 0)
        b.AddRow("Bauzeitzinsen", i.BauzeitZinsen(0), PDFROW_HIDE_ZERO, hl);
    if (i.BereitstFinanzieren && i.sumBereitstellungsZinsen(0).value != 0)
        b.AddRow("Bereitstellungszinsen", i.sumBereitstellungsZinsen(0), PDFROW_HIDE_ZERO, hl);
    // This flag is negated, unlike the two before it: the row appears when MietgaNichtFinanz is
    // false.
    if (!i.MietgaNichtFinanz && i.Mietgarantiegebuehr(0).value != 0)
        b.AddRow(i.MietGarantieText(), i.Mietgarantiegebuehr(0), PDFROW_HIDE_ZERO, hl);
    b.AddRow("Erhaltungsaufwand", i.NKErhaltungsAufwand(0), PDFROW_HIDE_ZERO, hl);
    if (i.sumBearbeitung().value != 0)
        b.AddRow(i.BankGebBez(), i.sumBearbeitung(), PDFROW_HIDE_ZERO, hl);
    if (!i.KuecheKP)
        b.AddRow(i.KuecheBezeichnung, i.GetKueche(), PDFROW_HIDE_ZERO, hl);
    if (!i.MoebelKP)
        b.AddRow(i.MoebelBezeichnung, i.GetMoebel(), PDFROW_HIDE_ZERO, hl);
    b.AddRow(i.ZusatzKostenText, i.ZusatzKosten, PDFROW_HIDE_ZERO, hl);
    if (i.IF_EinmaligeEinzahlung.value != 0)
        b.AddRow(Format("Einzahlung in %s.", i.IF_Bezeichnung.c_str()), i.IF_EinmaligeEinzahlung,
                 PDFROW_HIDE_ZERO, hl);
    b.AddRow("Einzahlung in Bausparvertrag", i.sumBSVEigenkapital(), PDFROW_HIDE_ZERO, hl);
    // The first null pointer ends the list, so entries behind it are not printed.
    for (size_t n = 0; n < i.WerbkostPool.size() && i.WerbkostPool[n]; ++n)
        b.AddRow(i.WerbkostPool[n]->Bezeichnung, i.WerbkostPool[n]->Betrag, PDFROW_HIDE_ZERO, hl);
    CGlobal firma(0);
    b.AddRow("./. " + firma.GetText(kFoerderprogramm,
                                    "Förderprogramm gebundener Mietwohnraum (Eigenkapitalersatz)"),
             i.FGMZuschuss, PDFROW_HIDE_ZERO, hl);
    b.AddMoneyLine();
}

void summenblock(PDFBlock& b, CImmobilie& i, unsigned long hl, float klein)
{
    b.AddBoldRow("Gesamtkosten", i.Gesamtaufwand(), "", PDFROW_HIDE_ZERO);
    if (i.Eigenkapital().value != 0)
    {
        b.AddRow("./. Eigenkapital", i.Eigenkapital(), PDFROW_HIDE_ZERO, hl);
        const std::string zusatz = i.ZusatztextEigenkapital();
        // Prints the record's own equity note, if it has one, and takes back the row spacing it
        // used. With both notes present the blank rows add up to -0.3 - 0.3 + 0.3 + 0.3 = 0, so
        // the rows below keep their usual distance.
        auto notiz = [&] {
            if (i.EkZusatztext.empty())
                return;
            b.AddBlankRow(-0.3f);
            b.AddRow(i.EkZusatztext, false, klein, "left");
            b.AddBlankRow(0.3f);
        };
        if (!zusatz.empty())
        {
            b.AddBlankRow(-0.3f);
            b.AddRow(zusatz, false, klein, "left");
            notiz();
            b.AddMoneyLine();
            b.AddBlankRow(0.3f);
        }
        else
        {
            notiz();
            b.AddMoneyLine();
        }
    }
    // The intermediate total is shown only when a discount separates it from the loan need printed
    // next.
    if (i.sumDisagio().value != 0 && i.Finanzierungsbedarf().value != 0)
    {
        b.AddBlankRow(1.0f);
        b.AddBoldRow("Finanzierungsbedarf", i.Finanzierungsbedarf(), "", PDFROW_HIDE_ZERO);
        b.AddRow("+ Disagio", i.sumDisagio(), PDFROW_HIDE_ZERO, 0);
        b.AddMoneyLine();
    }
    if (i.Darlehensbedarf().value != 0)
    {
        b.AddBoldRow("Darlehensbedarf", i.Darlehensbedarf(), "", PDFROW_HIDE_ZERO);
        b.AddMoneyDoubleLine();
    }
}

// Finds the height by trial: PDFlib's blind mode draws nothing and returns the number of
// characters that did not fit, so 0 means the box is tall enough. At size 8 it tries 8, 16, 24 and
// so on, and returns the first height that fits. The font stays at size s afterwards, which
// callers have to allow for.
float textHoehe(CImmoassPDF& d, const std::string& text, float s)
{
    d.PdfObjekt->setfont(d.FontNormal, s);
    float h = s;
    // A text that can never fit (a word wider than the line) stops after as many steps as it
    // has characters.
    for (size_t n = 0; n <= text.size(); ++n, h += s)
        if (d.PdfObjekt->show_boxed(text, d.LinkerRand, d.TextY, d.RechterRand - d.LinkerRand, h, "left",
                                    "blind") == 0)
            break;
    return h;
}

// A positive number stored in the loan wins; otherwise the position counts from one, so index 0
// without a number gives 1.
int darlehensnummer(const CDarlehen& l, size_t index)
{
    return l.Nummer > 0 ? l.Nummer : int(index) + 1;
}
} // namespace

// Reserves the room that DarlehenslisteDrucken() needs. Loans are counted with the full line
// height per interest rate, while the drawing steps by 10, so at a line height of 16 a loan with
// three rates reserves 48 and uses 32. With a second, single-rate loan and one special repayment
// the sum is 48 + 48 + 16 + 10 + 6 = 128.
float DarlehenslisteHoehe(PDFBlock* block)
{
    CImmoassPDF& d = *block->Dokument;
    CImmobilie& i = *d.Immobilie;
    const float s = d.Schriftgroesse - 2, lh = d.Zeilenhoehe;
    float h = 3 * lh;
    bool sondertilgung = false;
    for (size_t n = i.Darlehensliste.size(); n-- > 0;)
    {
        const CDarlehen& l = *i.Darlehensliste[n];
        h += l.GetAnzahlZinssaetze() > 0 ? l.GetAnzahlZinssaetze() * lh : lh;
        if (l.GetSondertilgPa().value != 0)
        {
            h += 10;
            sondertilgung = true;
        }
    }
    if (sondertilgung)
        h += 6;
    if (!i.DarlehenslisteText.empty())
    {
        h += textHoehe(d, i.DarlehenslisteText, s) + 12;
        // textHoehe() has left the smaller font set, so the normal size is restored for whatever
        // is measured or printed next.
        d.PdfObjekt->setfont(d.FontNormal, d.Schriftgroesse);
    }
    if (i.MwStOption)
        h += 12;
    return h;
}

// Works from the bottom of the page up, since y grows upwards in PDF. What is drawn first ends up
// lowest, which is why the heading comes last and the loops run backwards to leave the first loan
// on top.
void DarlehenslisteDrucken(PDFBlock* block)
{
    CImmoassPDF& d = *block->Dokument;
    CImmobilie& i = *d.Immobilie;
    PDFlib& p = *d.PdfObjekt;
    const float s = d.Schriftgroesse - 2, x0 = d.LinkerRand, R = d.RechterRand;
    const char* links = "position {0 0}";
    const char* mitte = "position {50 0}";
    const char* rechts = "position {100 0}";
    p.setfont(d.FontNormal, s);
    float y = 90;

    if (i.MwStOption)
    {
        std::string satz =
            Format("Im Gesamtkaufpreis sind %.0f %% Mehrwertsteuer insgesamt %s EUR enthalten.",
                   MwStProzent(i.Kauf.year), i.MwStErstattung(i.Kauf.year).Text(0).c_str());
        p.fit_textline(satz, x0, y, links);
        y += 12;
    }
    if (!i.DarlehenslisteText.empty())
    {
        CGlobal firma(0);
        const unsigned long c = static_cast<unsigned long>(firma.GetZahl(kFarbeDarlehenstext, 0));
        if (c != 0)
            farbe(p, c);
        // The text has to be measured before it is drawn, because y must already be raised by its
        // full height. The colour is set back to black afterwards so that it doesn't spread to the
        // loans.
        y += textHoehe(d, i.DarlehenslisteText, s);
        d.SetLowestY(y);
        d.ShowBoxed(i.DarlehenslisteText, x0, y, 400, "left", "");
        y += 12;
        if (c != 0)
            farbe(p, 0);
    }
    bool sondertilgung = false;
    for (size_t n = i.Darlehensliste.size(); n-- > 0;)
    {
        const CDarlehen& l = *i.Darlehensliste[n];
        if (l.GetSondertilgPa().value == 0)
            continue;
        y += 10;
        std::string satz;
        satz =
            Format("Für Kondition %d wird eine jährliche Sondertilgung in Höhe von %s %% der Darlehenssumme "
                   "berücksichtigt.",
                   darlehensnummer(l, n), l.GetSondertilgPa().Text(2).c_str());
        p.fit_textline(satz, x0, y, links);
        sondertilgung = true;
    }
    if (sondertilgung)
        y += 6;

    for (size_t n = i.Darlehensliste.size(); n-- > 0;)
    {
        const CDarlehen& l = *i.Darlehensliste[n];
        y += 2;
        // Moves up one line even when the rate is zero and nothing is printed, so the loan's other
        // columns still get a line of their own.
        auto zins = [&](CMoney satz, int dez) {
            y += 10;
            if (satz.value != 0)
                p.fit_textline(Format("%s %%", satz.Text(dez).c_str()), x0 + 180, y, mitte);
        };
        // The rates run from last to first, which leaves y on the line of the first rate. Starting
        // at y = 100, three rates land on 112, 122 and 132, and the lender, amount and other
        // columns are then printed at 132.
        if (l.GetAnzahlZinssaetze() == 0)
            zins(l.GetNominalProzent(), 2);
        else
            for (int stufe = l.GetAnzahlZinssaetze() - 1; stufe >= 0; --stufe)
                zins(l.GetZinssatz(stufe), -1);
        std::string nummer = Format("%d) ", darlehensnummer(l, n));
        p.fit_textline(nummer + l.Kreditinstitut, x0, y, links);
        p.fit_textline(Format("%s EUR", l.GetBrutto().Text(0).c_str()), x0 + 145, y, rechts);
        p.fit_textline(std::to_string(l.GetFestschreibung()) + " Jahre", x0 + 240, y, mitte);
        p.fit_textline(Format("%s %%", l.Auszahlung().ShortText().c_str()), x0 + 310, y, mitte);
        std::string tilgung;
        // The repayment column depends on the type: a starting rate, the loan's own text, a fixed
        // amount or a fixed abbreviation. A starting rate of zero and an unknown type leave it
        // blank.
        switch (l.GetTilgungsart())
        {
        case 0:
            if (l.GetAnfaenglichenTilgungssatz().value != 0)
                tilgung = Format("%s %%", l.GetAnfaenglichenTilgungssatz().Text(2).c_str());
            break;
        case 1:
            tilgung = l.LVText;
            break;
        case 2:
            tilgung = Format("%s EUR", l.GetTilgungsbetrag().Text(0).c_str());
            break;
        case 3:
            tilgung = "BSV";
            break;
        default:
            break;
        }
        if (!tilgung.empty())
            p.fit_textline(tilgung, x0 + 370, y, mitte);
        p.fit_textline(Format("%s %%", l.Effektivzins().Text(2).c_str()), R - 20, y, mitte);
    }

    auto linie = [&] {
        p.setlinewidth(1.0f);
        p.moveto(x0, y);
        p.lineto(R, y);
        p.stroke();
    };
    // The heading sits between two rules above the topmost loan, so it can be placed only once all
    // loans have moved y.
    y += 12;
    linie();
    y += 6;
    p.setfont(d.FontFett, s);
    p.fit_textline("Kondition", x0, y, links);
    p.setfont(d.FontNormal, s);
    p.fit_textline("Bruttodarlehen", x0 + 145, y, rechts);
    p.fit_textline("Zinsen", x0 + 180, y, mitte);
    p.fit_textline("Festschreibung", x0 + 240, y, mitte);
    p.fit_textline("Auszahlung", x0 + 310, y, mitte);
    p.fit_textline("Tilgung ", x0 + 370, y, mitte);
    p.fit_textline("anf. eff. Zins", R, y, rechts);
    p.setfont(d.FontNormal, d.Schriftgroesse);
    y += 12;
    linie();
}

void CKostenUndDarlehensbedarf::Pdf()
{
    CImmobilie& i = *Immobilie;
    CGlobal firma(0);
    // Stays 0, meaning no highlight and no connector, unless equity and ancillary costs match.
    unsigned long hl = 0;
    if (eigenkapitalGleichNebenkosten(i))
        hl = static_cast<unsigned long>(firma.GetZahl(kFarbeEigenkapital, 0));
    RechterRand = 520;
    KopfbildID = int(CImmoBild().Get(unsigned(i.ID), kSeitencode));
    PdfPageHeader();
    Zeilenhoehe = 16;
    const float klein = Schriftgroesse - 2;

    PDFBlock kosten(this), summen(this), darlehen(this);
    kostenblock(kosten, i, hl, klein);
    summenblock(summen, i, hl, klein);
    // This block has no rows; its height and its drawing come from the two functions, which reach
    // the record and the PDF through block->Dokument.
    darlehen.DruckFunktion = DarlehenslisteDrucken;
    darlehen.HoehenFunktion = DarlehenslisteHoehe;

    PDFPrintBlock seite;
    seite.AddBlock(kosten, PDFBLOCK_CENTER);
    seite.AddBlock(summen, PDFBLOCK_CENTER);
    if (i.sumNettodarlehen().value != 0)
        seite.AddBlock(darlehen, PDFBLOCK_BOTTOM);
    // Has to run before the clip positions are read below, as they are taken from the blocks after
    // printing.
    seite.Print();

    // The connector joins the ticks of the highlighted rows and points at the equity; without
    // both ends (no highlighted cost row or no equity row) there is nothing to join.
    const float y1 = kosten.ClipAnfangY, y2 = summen.ClipEndeY;
    if (hl != 0 && eigenkapitalGleichNebenkosten(i) && y1 != 0 && y2 != 0)
    {
        PDFlib& p = *PdfObjekt;
        const float R = RechterRand;
        farbe(p, hl);
        p.setlinewidth(0.5f);
        // A vertical line in the right margin, then a small filled triangle whose tip points left
        // at the equity row. With the right edge at 520 the line stands at 543 and the triangle
        // reaches from 526 to 531.
        p.moveto(R + 23, y1);
        p.lineto(R + 23, y2);
        p.stroke();
        p.moveto(R + 6, y2);
        p.lineto(R + 11, y2 + 2);
        p.lineto(R + 11, y2 - 2);
        p.lineto(R + 6, y2);
        p.fill_stroke();
        // Back to black, so the footer isn't drawn in the highlight colour.
        farbe(p, 0);
    }
    PdfPageFooter();
}
