/*
 * Draws the income-tax table as a PDF, one row per income step with the basic table on the left
 * and the splitting table on the right. Pdf repairs the input, sets the layout values and then
 * walks the incomes, while PdfPageHeader opens a page and Fusszeile closes it, so the two must
 * alternate. They share TextY, the height of the next output, which falls as rows are written.
 */
#include "immoass/property/EinkommensteuertabellePDF.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "immoass/calc/Einkommensteuer.h"
#include "immoass/property/Steuerblatt.h"

namespace
{
// The footer bar is 16 thick around y 106, so its top edge lies at 114. A row whose baseline would
// fall below 115 goes to the next page.
constexpr float kUntergrenze = 115;
} // namespace

// Draws a bar centred on TextY with a square left end and a rounded right end. A line cap applies
// to both ends of a stroke, so the right end is a second, short stroke with round caps. The cap is
// set back to square at the end.
void CEinkommensteuertabellePDF::balken()
{
    PDFlib& p = *PdfObjekt;
    p.setlinewidth(16);
    p.setcolor("stroke", "rgb", 0, 0, 0.6f, 0);
    p.setlinecap(0);
    p.moveto(LinkerRand, TextY);
    p.lineto(RechterRand, TextY);
    p.stroke();
    p.setlinecap(1);
    p.moveto(RechterRand, TextY);
    p.lineto(RechterRand + 10, TextY);
    p.stroke();
    p.setlinecap(0);
}

void CEinkommensteuertabellePDF::Pdf()
{
    PDFlib& p = *PdfObjekt;
    if (Jahr < 2003)
    {
        CDatum heute;
        heute.Today();
        Jahr = heute.year;
    }
    // The range is repaired so that the table always ends.
    if (UnteresEinkommen.value < 7230)
        UnteresEinkommen = 7230;
    // The lower bound must be settled before this test. Bounds of 5000 and 6000 become 7230 and
    // 17230.
    if (OberesEinkommen.value < UnteresEinkommen.value)
        OberesEinkommen = UnteresEinkommen.value + 10000;
    if (Schrittweite.value < 5)
        Schrittweite = 36;
    Titel = Format("Einkommensteuertabelle %d gemäß §32a EStG", Jahr);
    p.set_info("Subject", Format("Steuertabelle %d gemäß §32a EStG", Jahr));
    p.set_info("Keywords", "Grundtabelle / Splittingtabelle, \nBerechnung der Einkommensteuer gemäß §32a EStG");
    p.set_info("Author", "korvane");
    p.set_info("Title", Titel);
    // These values must be set before the first page header, which already places its text and
    // bars by them.
    Schriftgroesse = 10;
    Zeilenhoehe = 12;
    LinkerRand = 35;
    RechterRand = 520;
    Splitting = LinkerRand + 222;

    PdfPageHeader();
    int zeile = 0;
    CEinkommensteuer steuer;
    // The small tolerance keeps rounding in the summed steps from dropping the last row. From 7664
    // to 102848 in steps of 72 there are exactly 1322 steps, so the upper bound gets its own row.
    for (double e = UnteresEinkommen.value; e <= OberesEinkommen.value + 1e-9; e += Schrittweite.value)
    {
        if (TextY < kUntergrenze)
        {
            Fusszeile();
            PdfPageHeader();
            // The stripes start afresh, so the first row of a page is plain.
            zeile = 0;
        }
        // The stripe is painted before the row's text, which would otherwise be covered, and the
        // colour then returns to black.
        if (zeile++ % 2 == 1)
        {
            p.setlinewidth(0.5f);
            p.setcolor("fillstroke", "rgb", 220 / 255.0f, 219 / 255.0f, 222 / 255.0f, 0);
            p.moveto(LinkerRand, TextY + Schriftgroesse - 1);
            p.lineto(RechterRand + 8, TextY + Schriftgroesse - 1);
            p.lineto(RechterRand + 8, TextY - 2);
            p.lineto(LinkerRand, TextY - 2);
            p.closepath();
            p.fill_stroke();
            p.setcolor("fillstroke", "rgb", 0, 0, 0, 0);
        }
        // Sets the right edge of the text at x, so the digits line up under the right-aligned
        // column heads.
        auto rechts = [&](const std::string& t, float x) { p.fit_textline(t, x, TextY, "position {100 0}"); };
        steuer.zvE = e;
        steuer.Tabelle = 0;
        steuer.Berechnen(Jahr);
        rechts(CMoney(e).Text(0), LinkerRand + 65);
        rechts(steuer.Einkommensteuer.Text(0), LinkerRand + 115);
        rechts(steuer.Solidaritaetszuschlag.Text(2), LinkerRand + 165);
        rechts(steuer.Kirchensteuer8.Text(2), LinkerRand + 215);
        rechts(steuer.Kirchensteuer9.Text(2), LinkerRand + 265);
        // The second calculation overwrites the results in steuer, so the basic figures have to be
        // printed before it.
        steuer.Tabelle = 1;
        steuer.Berechnen(Jahr);
        rechts(steuer.Einkommensteuer.Text(0), Splitting + 115);
        rechts(steuer.Solidaritaetszuschlag.Text(2), Splitting + 165);
        rechts(steuer.Kirchensteuer8.Text(2), Splitting + 215);
        rechts(steuer.Kirchensteuer9.Text(2), Splitting + 265);
        TextY -= Zeilenhoehe;
    }
    Fusszeile();
}

void CEinkommensteuertabellePDF::PdfPageHeader()
{
    PDFlib& p = *PdfObjekt;
    p.begin_page(555, 812);
    ++Seitenzaehler;
    TextY = 760;
    p.setfont(FontFett, 16);
    p.fit_textline(Titel, LinkerRand, TextY, "position {0 0}");
    nl(2);
    p.setlinewidth(16);
    p.setcolor("stroke", "rgb", 0, 0, 0.6f, 0);
    p.setlinecap(1);
    // Each bar runs from x + 100 to x + 260, so its middle is x + 180, where the table's name is
    // centred below.
    for (float x : {LinkerRand, Splitting})
    {
        p.moveto(x + 100, TextY);
        p.lineto(x + 260, TextY);
        p.stroke();
    }
    TextY -= 3;
    p.setcolor("fill", "rgb", 1, 1, 1, 0);
    p.setfont(FontFett, 10);
    p.fit_textline("Grundtabelle", LinkerRand + 180, TextY, "position {50 0}");
    p.fit_textline("Splittingtabelle", Splitting + 180, TextY, "position {50 0}");
    TextY -= 2 * Zeilenhoehe;
    balken();
    TextY -= 3;
    p.setcolor("fill", "rgb", 1, 1, 1, 0);
    // These right edges must match the offsets used for the rows in Pdf.
    const std::pair<const char*, float> koepfe[] = {
        {"Einkommen", LinkerRand + 65}, {"EkSt.", LinkerRand + 115},  {"Soli.", LinkerRand + 165},
        {"KSt. 8 %", LinkerRand + 215}, {"KSt. 9 %", LinkerRand + 265}, {"EkSt.", Splitting + 115},
        {"Soli.", Splitting + 165},     {"KSt. 8 %", Splitting + 215},  {"KSt. 9 %", Splitting + 265}};
    for (const auto& [text, x] : koepfe)
        p.fit_textline(text, x, TextY, "position {100 0}");
    p.setcolor("fillstroke", "rgb", 0, 0, 0, 0);
    p.setlinewidth(1);
    p.setfont(FontNormal, Schriftgroesse);
    TextY -= 1.5f * Zeilenhoehe;
}

void CEinkommensteuertabellePDF::Fusszeile()
{
    PDFlib& p = *PdfObjekt;
    // A fixed height, so the footer stands in the same place on a page that is only partly filled.
    TextY = 106;
    balken();
    p.setcolor("fill", "rgb", 1, 1, 1, 0);
    p.setfont(FontFett, 10);
    p.fit_textline(Format("- %d -", Seitenzaehler), 297.5f, 103, "position {50 0}");
    p.setcolor("fillstroke", "rgb", 0, 0, 0, 0);
    p.setlinewidth(1);
    nl(2);
    steuerblatt::Schluss(*this, "/Einkommensteuertabelle.php",
                         "Bitte klicken Sie hier, um Einkommensteuertabellen für andere Jahre und Einkommen zu "
                         "erzeugen.",
                         "/Einkommensteuertabelle.php");
}
