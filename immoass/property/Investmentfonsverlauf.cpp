/*
 * Lays out the savings-account page as four blocks (title, assumptions, year table, closing
 * sentence) and prints them in that order. The table block carries two function pointers: one
 * reports its height, the other draws it from the document's TextY down. Both take the fund and
 * the row height from the block's document, so their vertical steps have to agree.
 */
#include "immoass/property/Investmentfonsverlauf.h"

#include "core/Escape.h"
#include "immoass/property/PDFBlock.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"

#include <string>

namespace
{
// PDFlib's position option names the point of the text, in percent of its width and height, that
// lands on the coordinates. {100 0} therefore aligns the number columns by their right edge.
const char* const kLinks = "position {0 0}";
const char* const kRechts = "position {100 0}";

// The account's years, none when its end lies before its start.
int jahre(const CInvestmentfonds& f)
{
    // Both ends count: 2005 to 2010 gives 6 years, while an end in 2004 gives 0 and not a negative
    // number of rows.
    const int n = f.Ende.year - f.Beginn.year + 1;
    return n > 0 ? n : 0;
}

CMoney endstand(CInvestmentfonds& f)
{
    // GetJahr creates a missing entry, so without this check a mere query could add a year outside
    // the term to the fund.
    if (jahre(f) == 0)
        return CMoney(0.0);
    const CIFJahr* j = f.GetJahr(f.Ende.year);
    return j ? j->Stand : CMoney(0.0);
}
} // namespace

float DepotverlaufHoehe(PDFBlock* block)
{
    CImmoassPDF& doc = *block->Dokument;
    // Mirrors the steps of DepotverlaufDrucken: 6 points to each of the two rules, one row per
    // year and one for the totals. With a row height of 16 and 10 years that is 12 + 16 * 11 =
    // 188.
    return 12 + doc.Zeilenhoehe * float(jahre(doc.Immobilie->Investmentfonds) + 1);
}

void DepotverlaufDrucken(PDFBlock* block)
{
    CImmoassPDF& doc = *block->Dokument;
    CInvestmentfonds& f = doc.Immobilie->Investmentfonds;
    PDFlib& p = *doc.PdfObjekt;
    const float x0 = doc.LinkerRand, xr = doc.RechterRand, fs = doc.Schriftgroesse;
    // A reference, so each step below moves the document's own position.
    float& y = doc.TextY;
    auto regel = [&] {
        p.setlinewidth(1.0f);
        p.moveto(x0, y);
        p.lineto(xr, y);
        p.stroke();
    };

    p.setfont(doc.FontFett, fs);
    p.fit_textline("Jahr", x0, y, kLinks);
    p.fit_textline("Einzahlungen", xr - 300, y, kRechts);
    p.fit_textline("Auszahlungen", xr - 150, y, kRechts);
    p.fit_textline("Depotwert", xr, y, kRechts);
    y -= 6;
    regel();
    p.setfont(doc.FontNormal, fs);

    const int anzahl = jahre(f);
    for (int n = 1; n <= anzahl; ++n)
    {
        const int jahr = f.Beginn.year + n - 1;
        y -= doc.Zeilenhoehe;
        // Even rows get a grey band. It is painted before the row's text so that it lies beneath
        // it, and black is set again for what follows.
        if (n % 2 == 0)
        {
            p.setlinewidth(0.5f);
            p.setcolor("fill", "rgb", 220 / 255.0f, 219 / 255.0f, 222 / 255.0f, 0);
            p.setcolor("stroke", "rgb", 220 / 255.0f, 219 / 255.0f, 222 / 255.0f, 0);
            p.rect(x0, y - 3, xr - x0, fs + 3);
            p.fill_stroke();
            p.setcolor("fill", "rgb", 0, 0, 0, 0);
            p.setcolor("stroke", "rgb", 0, 0, 0, 0);
        }
        const CIFJahr* j = f.GetJahr(jahr);
        p.fit_textline(Format("%d", jahr), x0, y, kLinks);
        if (!j)
            continue;
        p.fit_textline(j->Einzahlung.Text(0), xr - 300, y, kRechts);
        p.fit_textline(j->Auszahlung.Text(0), xr - 150, y, kRechts);
        p.fit_textline(j->Stand.Text(0), xr, y, kRechts);
    }
    y -= 6;
    regel();
    y -= doc.Zeilenhoehe;
    p.setfont(doc.FontFett, fs);
    // The totals are the sums the fund kept while booking; they are not added up from the rows
    // above.
    p.fit_textline(f.SummeEinzahlungen.Text(0), xr - 300, y, kRechts);
    p.fit_textline(f.SummeAuszahlungen.Text(0), xr - 150, y, kRechts);
    p.setfont(doc.FontNormal, fs);
}

void CInvestmentfonsverlauf::Pdf()
{
    if (!Immobilie)
        return;
    CImmobilie& i = *Immobilie;
    KopfbildID = int(CImmoBild().Get(unsigned(i.ID), kSeitencode));
    SparkontoRechnen();
    RechterRand = 520;
    PdfPageHeader();
    // The table's height and its drawing both read this value, so it must not change between the
    // two.
    Zeilenhoehe = 16;
    const float fs = Schriftgroesse;
    CInvestmentfonds& f = i.Investmentfonds;

    PDFBlock titel(this), annahmen(this), tabelle(this), ende(this);
    titel.AddBlankRow(1.0f);
    titel.AddRow(Format("Depotwertentwicklung %s", i.IF_Bezeichnung.c_str()), false, fs + 8, "center");

    std::string text;
    if (i.IF_MonatlicheEinzahlungen.value != 0)
        text += Format("Die laufenden Einzahlungen in das Depot betragen monatlich EUR %s während der "
                       "Gesamtlaufzeit.<br>",
                       i.IF_MonatlicheEinzahlungen.Text(0).c_str());
    if (i.IF_UeberschuesseEinzahlen)
        text += "Eventuelle Überschüsse aus dem Immobilienerwerb wurden in das Depot eingezahlt.<br>";
    if (i.IF_EinmaligeEinzahlung.value != 0)
        text += Format("Zusätzlich wurde im Erwerbsjahr eine Einzahlung in das Depot in Höhe von EUR %s "
                       "berücksichtigt.<br>",
                       i.IF_EinmaligeEinzahlung.Text(0).c_str());
    // &#x25; is the character reference for a percent sign and keeps a literal % out of the format
    // string.
    text += Format("Die durchschnittliche jährliche Wertentwicklung wurde mit %s &#x25; %sangenommen.<br>",
                   i.IF_Zinssatz.Text(2).c_str(), "");
    if (i.IF_Augabeaufschlag.value != 0)
        text += Format("Ein Ausgabeaufschlag in Höhe von %s &#x25; wurde bei der Berechnung des Depotwertes "
                       "verrechnet.<br>",
                       i.IF_Augabeaufschlag.Text(2).c_str());
    annahmen.AddRow(text, false, fs - 2, "left");

    tabelle.HoehenFunktion = DepotverlaufHoehe;
    tabelle.DruckFunktion = DepotverlaufDrucken;

    // Only a repaying or a paid-out account has a sentence of its own at the end.
    if (endstand(f).value != 0)
    {
        // Values other than 0 and 1 leave the closing block without a row.
        if (i.IF_Verwendung == 1)
            ende.AddRow(Format("Am Ende des Jahres %d wird der Depotwert in Höhe von EUR %s ausgezahlt.",
                               f.Ende.year, i.InvestmentfondsAuszahlungAmEndeDerLaufzeit().Text(0).c_str()),
                        false, fs - 2, "left");
        else if (i.IF_Verwendung == 0)
            ende.AddRow(
                Format("Am Ende des Jahres %d wird der Depotwert in Höhe von EUR %s zur Tilgung verwendet.",
                       f.Ende.year, i.InvestmentfondsSondertilgungAmEndeDerLaufzeit().Text(0).c_str()),
                false, fs - 2, "left");
    }

    PDFPrintBlock seite;
    seite.AddBlock(titel, PDFBLOCK_CENTER);
    seite.AddBlock(annahmen, PDFBLOCK_CENTER);
    seite.AddBlock(tabelle, PDFBLOCK_CENTER);
    seite.AddBlock(ende, PDFBLOCK_CENTER);
    seite.Print();
    PdfPageFooter();
}
