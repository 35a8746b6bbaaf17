/*
 * Prints a filled-in preview of the tax form for rental income, with a calculation of the buyers'
 * tax saving below it. AnlageVRechnen first collects the figures from the property into
 * AnlageVWerte; counting and drawing then work from that record. Zeichnen opens the page, formular
 * paints the form at fixed coordinates, and steuerBlock adds the calculation, opening continuation
 * pages as needed. PageCount runs the same steuerBlock without a PDF, so the announced and the
 * printed number of pages come from one layout.
 */
#include "immoass/property/AnlageV.h"

#include "core/Escape.h"
#include "immoass/property/Immobilie.h"

#include <cstdio>

namespace
{
// The first number places the text horizontally against x: 0 starts it there, 50 centres it and
// 100 ends it there.
const char* const kLinks = "position {0 0}";
const char* const kMitte = "position {50 0}";
const char* const kRechts = "position {100 0}";

// Parts from 0 to 255; farbe turns them into the 0 to 1 range that the PDF expects.
struct Farbe
{
    int r, g, b;
};
const Farbe kBlau{5, 83, 141}, kGrau{220, 219, 222}, kBlassgruen{221, 240, 232}, kGruen{5, 176, 133},
    kWeiss{255, 255, 255}, kSchwarz{0, 0, 0};

void farbe(PDFlib& p, const char* art, Farbe f)
{
    p.setcolor(art, "rgb", f.r / 255.0f, f.g / 255.0f, f.b / 255.0f, 0);
}

// Adds a segment to the current path and draws nothing until the caller strokes, so several lines
// can share one stroke call.
void linie(PDFlib& p, float x1, float y1, float x2, float y2)
{
    p.moveto(x1, y1);
    p.lineto(x2, y2);
}
} // namespace

CAnlageV::CAnlageV()
{
    Papierbreite = 595;
    Papierhoehe = 842;
    Immobilie = nullptr;
}

// Joins the address so that missing parts leave no stray separators: "53111", "Bonn" and "Weg 1"
// give "53111 Bonn, Weg 1", and without a street the comma at the end goes too.
std::string CAnlageV::Lage(const std::string& plz, const std::string& ort, const std::string& strasse)
{
    std::string t = Format("%s ", plz.c_str()) + Format("%s, ", ort.c_str()) + Format("%s ", strasse.c_str());
    t = TrimLeft(t, ' ');
    Replace(t, "  ", " ", true);
    t = TrimLeft(t, ',');
    // With a street alone the text starts as " , Weg 1 "; once the comma is gone, the blank behind
    // it still has to be removed.
    t = TrimLeft(t, ' ');
    t = TrimRight(t, ' ');
    // A postcode alone leaves "12345 ," behind; the blank before the comma goes too.
    return TrimRight(TrimRight(t, ','), ' ');
}

// Income 60000, loss 10000, share 50 and carry-forward 2000 give 60000 - (5000 + 2000) = 53000. A
// negative loss, that is a surplus, raises the income instead. With an income of 4000 the result
// would be -3000 and becomes 0.
CMoney AnlageVNeuesEinkommen(double einkommen, double verlust, double anteil, double vortrag)
{
    const double neu = einkommen - (verlust * anteil / 100 + vortrag);
    return CMoney(neu < 0 ? 0 : neu);
}

AnlageVWerte AnlageVRechnen(CImmobilie* i)
{
    AnlageVWerte w;
    w.Jahr = CAnlageV::kOhneObjektJahr;
    // Without a property the year is the one value set here; Objekt keeps its default, and the
    // later steps test it before they use the other figures.
    if (!i)
        return w;
    w.Objekt = true;
    w.Jahr = i->GetAnlageVJahr();
    // Chooses the heading: in the purchase year it speaks of the next tax return instead of naming
    // the year.
    w.Kaufjahr = i->Kauf.year == w.Jahr;
    // The form names the first buyer; without one the name stays empty and formular leaves the
    // field blank.
    if (CErwerber* erster = i->GetErwerber(0))
        w.Name = erster->Person.GetName(0);
    w.Lage = CAnlageV::Lage(i->Plz, i->Ort, i->Strasse);
    w.Kauf = CDatum(i->Kauf).Str(1);
    w.Fertigstellung = CDatum(i->Fertigstellung).Str(1);
    w.Einnahmen = i->Mieteinnahmen(w.Jahr);
    w.Werbungskosten = i->steuerlicherVerlust(w.Jahr);
    w.Verlust = i->VerlustausVuV(w.Jahr);
    // The list ends at the first missing buyer; 100 is an upper limit in case none is missing.
    for (int n = 0; n < 100; ++n)
    {
        CErwerber* e = i->GetErwerber(n);
        if (!e)
            break;
        const CSteuerdaten& sd = e->Steuerdaten;
        AnlageVErwerber b;
        b.Name = e->Person.GetAnredeName(0);
        b.Anteil = e->Anteil;
        b.Steuerprogression = sd.Steuerprogression;
        b.Einkommen = CMoney(sd.GetIncomeOfYear(w.Jahr));
        b.Steuer = sd.GetEinkommensteuer(w.Jahr, CMoney(-1.77));
        // The whole property's loss goes in here and is reduced to this buyer's share inside,
        // while the carry-forward is the buyer's own and counts in full.
        b.NeuesEinkommen = AnlageVNeuesEinkommen(b.Einkommen.value, w.Verlust.value, e->Anteil.value,
                                                 sd.Verlustvortrag(w.Jahr).value);
        b.NeueSteuer = sd.GetEinkommensteuer(w.Jahr, b.NeuesEinkommen);
        w.Erwerber.push_back(b);
    }
    // Asked after the buyers' rows, as the record computes it on its own.
    w.Ersparnis = i->Steuerersparnis(w.Jahr);
    return w;
}

// A temporary page with just the property is enough, since counting touches no PDF.
int CAnlageV::Seiten(CImmoassPDF& dokument)
{
    CAnlageV seite;
    seite.Immobilie = dokument.Immobilie;
    return seite.PageCount();
}

int CAnlageV::PageCount()
{
    return PageCount(AnlageVRechnen(Immobilie));
}

int CAnlageV::PageCount(const AnlageVWerte& w)
{
    // Without a property there is just the form, hence one page. With a null PDF, steuerBlock
    // reads nothing from its object, so a fresh one will do.
    return w.Objekt ? CAnlageV().steuerBlock(w, nullptr) : 1;
}

void CAnlageV::Pdf()
{
    Zeichnen(AnlageVRechnen(Immobilie));
}

void CAnlageV::Zeichnen(const AnlageVWerte& w)
{
    // The form is wider than the usual text area: 23 to 572 is the 549 points of its frames. The
    // footer also takes its right edge from here.
    RechterRand = 572;
    LinkerRand = TextX = 23;
    Zeilenhoehe = 12;
    PDFlib& p = *PdfObjekt;
    p.begin_page(Papierbreite, Papierhoehe);
    PrintHintergrundbild(false);
    ++Seitenzaehler;
    p.setfont(FontNormal, Schriftgroesse);
    TextY = 800;
    p.setlinewidth(1);
    formular(w);
    // formular ends with white as its colour and a font of its own, so without this reset the
    // calculation would be white on white.
    farbe(p, "fillstroke", kSchwarz);
    TextY = 250;
    p.setfont(FontNormal, 10);
    if (w.Objekt)
        steuerBlock(w, &p);
    // Ends the last page; pages before it were already ended inside steuerBlock.
    PdfPageFooter();
}

// Paints from back to front: grey areas first, then white fields, lines and text. Later shapes
// cover earlier ones, so a step moved forward can disappear under a fill.
void CAnlageV::formular(const AnlageVWerte& w)
{
    PDFlib& p = *PdfObjekt;
    const int jahr = w.Jahr;
    auto text = [&](int font, float groesse, const std::string& t, float x, float y, const char* lage) {
        p.setfont(font, groesse);
        p.fit_textline(t, x, y, lage);
    };
    // Adds the rectangle to the path; the fill or stroke that follows draws all rectangles
    // collected so far. Inside this lambda w is the width and hides the record of the same name.
    auto rechteck = [&](float x, float y, float w, float h) { p.rect(x, y, w, h); };

    // Heading.
    farbe(p, "fill", kBlau);
    farbe(p, "stroke", kSchwarz);
    rechteck(23, 730, 549, 70);
    p.fill_stroke();
    farbe(p, "fill", kWeiss);
    const std::string titel = w.Objekt && w.Kaufjahr
                                  ? std::string("So könnte Ihre nächste Steuererklärung aussehen:")
                                  : Format("So könnte Ihre Steuererklärung %d aussehen:", jahr);
    text(FontFett, 20, titel, 311, 758, kMitte);
    TextY = 700;
    p.setlinewidth(0.5f);

    // Upper part of the form.
    farbe(p, "fillstroke", kGrau);
    p.moveto(23, 700);
    p.lineto(572, 700);
    p.lineto(572, 500);
    p.lineto(23, 500);
    p.closepath_fill_stroke();
    farbe(p, "stroke", kSchwarz);
    rechteck(23, 500, 549, 80);
    p.stroke();
    farbe(p, "fill", kWeiss);
    rechteck(70, 540, 430, 28);
    p.fill();
    farbe(p, "fillstroke", kWeiss);
    rechteck(430, 510, 70, 30);
    rechteck(210, 510, 70, 30);
    rechteck(406.5f, 682, 18, 18);
    rechteck(500, 660, 71.8f, 39.8f);
    p.fill_stroke();
    farbe(p, "stroke", kSchwarz);
    rechteck(370, 682, 55, 18);
    p.stroke();
    linie(p, 70, 580, 70, 500);
    linie(p, 500, 580, 500, 500);
    linie(p, 430, 580, 430, 540);
    linie(p, 360, 580, 360, 540);
    linie(p, 280, 540, 280, 510);
    linie(p, 70, 540, 500, 540);
    linie(p, 70, 510, 500, 510);
    p.stroke();
    farbe(p, "fill", kSchwarz);
    rechteck(70, 568, 200, 12);
    p.fill();

    text(FontNormal, 8, "Lage des Grundstücks / der Eigentumswohnung ", 75, 561, kLinks);
    // textx is where the text just printed ended, so the small note continues directly behind it;
    // a text printed in between would shift it.
    text(FontNormal, 6, "(Ort, Straße, Hausnummer)", static_cast<float>(p.get_value("textx", 0)), 561,
         kLinks);
    text(FontNormal, 6, "Zeile", 54, 571, kLinks);
    text(FontNormal, 6, "Bitte nur volle", 536, 565, kMitte);
    text(FontNormal, 6, "Euro-Beträge eintragen", 536, 556, kMitte);
    text(FontNormal, 8, "EUR", 536, 542, kMitte);
    text(FontNormal, 8, "Angeschafft am", 366, 571, kLinks);
    text(FontNormal, 8, "Fertig gestellt am", 434, 571, kLinks);
    text(FontNormal, 8, "1", 65, 546, kRechts);
    text(FontNormal, 8, "2", 65, 516, kRechts);
    text(FontNormal, 8, "Eigengenutzter oder unentgeltlich", 75, 524, kLinks);
    text(FontNormal, 8, "an Dritte überlassener Wohnraum", 75, 516, kLinks);
    text(FontNormal, 8, "m²", 265, 516, kLinks);
    text(FontNormal, 8, "als Ferienwohnung genutzter", 285, 524, kLinks);
    text(FontNormal, 8, "Wohnraum", 285, 516, kLinks);
    text(FontNormal, 8, "m²", 485, 516, kLinks);
    farbe(p, "fill", kWeiss);
    text(FontFett, 9.6f, "Einkünfte aus dem bebauten Grundstück", 75, 571, kLinks);

    farbe(p, "fill", kWeiss);
    farbe(p, "stroke", kSchwarz);
    rechteck(70, 616, 200, 75);
    linie(p, 70, 641, 270, 641);
    rechteck(290, 616, 15, 15);
    rechteck(290, 641, 15, 15);
    rechteck(290, 666, 15, 15);
    p.fill_stroke();

    // The property's entries.
    if (w.Objekt)
    {
        farbe(p, "fill", kBlau);
        if (!w.Name.empty())
            text(FontNormal, 14, w.Name, 75, 658, kLinks);
        text(FontNormal, 14, w.Lage, 75, 546, kLinks);
        text(FontNormal, 12, w.Kauf, 365, 546, kLinks);
        text(FontNormal, 12, w.Fertigstellung, 435, 546, kLinks);
    }

    farbe(p, "stroke", kBlau);
    p.setlinewidth(2.5f);
    // The two diagonals cross the box at (290, 666), the one beside the income tax return, and
    // stay inside its 15 points.
    linie(p, 292, 667, 303, 680);
    p.stroke();
    linie(p, 292, 680, 303, 667);
    p.stroke();
    p.setlinewidth(0.5f);

    farbe(p, "fill", kSchwarz);
    text(FontFett, 30, w.Objekt ? Format("%d", jahr) : std::string("2004"), 572, 678, kRechts);
    text(FontNormal, 8, "Lfd. Nr.", 372, 693, kLinks);
    text(FontNormal, 8, "d. Anlage", 372, 685, kLinks);
    text(FontNormal, 8, "Name und Vorname / Gemeinschaft / Körperschaft", 75, 681, kLinks);
    text(FontNormal, 8, "Steuernummer", 75, 633, kLinks);
    text(FontFett, 15.5f, "Anlage V", 290, 685, kLinks);
    text(FontFett, 10, "zur Einkommensteuererklärung", 310, 671, kLinks);
    text(FontFett, 10, "zur Körperschaftsteuererklärung", 310, 646, kLinks);
    text(FontFett, 10, "zur Feststellungserklärung", 310, 621, kLinks);
    TextY = 595;
    text(FontFett, 16, "Einkünfte aus Vermietung und Verpachtung", 70, 595, kLinks);
    TextY = 583;
    text(FontNormal, 8, "(Bei Ausländischen Einkünften: Anlage AUS beachten.)", 70, 583, kLinks);

    // Lower part.
    TextY = 500;
    farbe(p, "fillstroke", kGrau);
    rechteck(23, 330, 549, 170);
    p.fill_stroke();
    farbe(p, "fill", kWeiss);
    rechteck(500, 330, 72, 170);
    p.fill();
    rechteck(360, 330, 142, 30);
    p.fill();
    farbe(p, "stroke", kSchwarz);
    // The grid is collected as one path and drawn by a single stroke, before the line width
    // changes for the thicker lines.
    for (float x : {23.0f, 70.0f, 500.0f, 572.0f})
        linie(p, x, 500, x, 330);
    linie(p, 360, 390, 360, 330);
    linie(p, 430, 390, 430, 330);
    for (float y : {480.0f, 450.0f, 420.0f, 390.0f, 330.0f})
        linie(p, 70, y, 572, y);
    p.stroke();
    p.setlinewidth(2);
    linie(p, 360, 360, 360, 330);
    linie(p, 360, 360, 500, 360);
    p.stroke();
    farbe(p, "fill", kBlassgruen);
    farbe(p, "stroke", kGruen);
    rechteck(500, 330, 72, 60);
    p.fill_stroke();
    linie(p, 500, 360, 559, 360);
    linie(p, 560, 390, 560, 359);
    p.stroke();
    p.setlinewidth(0.5f);
    linie(p, 530, 390, 530, 360);
    linie(p, 522, 350, 522, 330);
    p.stroke();

    farbe(p, "fill", kGruen);
    text(FontFett, 15, "99", 508, 370, kLinks);
    text(FontFett, 15, "25", 536, 370, kLinks);
    text(FontFett, 10, "20", 365, 350, kLinks);
    text(FontFett, 10, "21", 435, 350, kLinks);
    farbe(p, "fill", kSchwarz);
    text(FontNormal, 8, "12", 65, 455, kRechts);
    text(FontNormal, 8, "13", 65, 425, kRechts);
    text(FontNormal, 8, "--", 505, 425, kLinks);
    text(FontNormal, 8, "14", 65, 395, kRechts);
    text(FontNormal, 8, "=", 505, 395, kLinks);
    text(FontNormal, 8, "15", 65, 365, kRechts);
    text(FontNormal, 8, "16", 65, 335, kRechts);
    text(FontFett, 8, "Summe der Einnahmen", 75, 455, kLinks);
    text(FontNormal, 6, "In diese Spalte bitte nur volle Euro-Beträge eingeben", 355, 365, kRechts);
    text(FontNormal, 8, "Stpfl. / Ehemann", 395, 381, kMitte);
    text(FontNormal, 8, "Gesellschaft", 395, 373, kMitte);
    text(FontNormal, 8, "EUR", 395, 365, kMitte);
    text(FontNormal, 8, "Ehefrau", 465, 381, kMitte);
    text(FontNormal, 8, "EUR", 465, 365, kMitte);
    text(FontFett, 8, "Zurechnung des Betrages aus Zeile 14", 75, 335, kLinks);
    text(FontFett, 8, "Summe der Werbungskosten ", 75, 425, kLinks);
    text(FontNormal, 8, "(Übertrag aus Zeile 57)", static_cast<float>(p.get_value("textx", 0)), 425, kLinks);
    text(FontFett, 8, "Überschuss ", 75, 395, kLinks);
    text(FontNormal, 8, "(zu übertragen nach Zeile 16 oder Zeile 17 der zusammenfassenden AnlageV)",
         static_cast<float>(p.get_value("textx", 0)), 395, kLinks);

    if (w.Objekt)
    {
        farbe(p, "fill", kBlau);
        text(FontNormal, 14, w.Einnahmen.WholeUnitsText(), 570, 455, kRechts);
        text(FontNormal, 14, w.Werbungskosten.WholeUnitsText(), 570, 425, kRechts);
        // Receipts of 6000 and costs of 9000 give -3000, so a loss appears with its sign.
        text(FontNormal, 14, CMoney(w.Einnahmen.value - w.Werbungskosten.value).WholeUnitsText(), 570, 395,
             kRechts);
    }

    // The torn band between the two parts.
    farbe(p, "fillstroke", kWeiss);
    // Comes after both parts of the form, because the white band has to cover their grey areas and
    // lines.
    p.setlinewidth(0.5f);
    float y = 510, s = -1, x = 28, xl = 23;
    p.moveto(23, 510);
    // The upper edge jumps between 500 and 510 every 5 points. The last point is at 568, and xl
    // keeps it because x has already moved past the edge when the loop ends.
    for (; x <= 572; x += 5)
    {
        y += 10 * s;
        s = -s;
        p.lineto(x, y);
        xl = x;
    }
    p.lineto(572, y - 3);
    p.lineto(572, y - 23);
    p.lineto(xl, y - 20);
    // The way back repeats the zigzag 20 lower, so the band keeps its height: at x 563 the upper
    // edge is at 510 and the lower at 490.
    y -= 20;
    for (x = xl - 5; x >= 23; x -= 5)
    {
        y += 10 * s;
        s = -s;
        p.lineto(x, y);
    }
    p.closepath_fill_stroke();
    p.setlinewidth(1);
    farbe(p, "stroke", kWeiss);
    // Two short white lines cut the form's black side borders where the band crosses them.
    linie(p, 22.8f, 510, 22.8f, 492);
    linie(p, 572.2f, 508, 572.2f, 489);
    p.stroke();
}

// Lays out the calculation and returns the number of pages; with a null p it counts without
// drawing. The steps of y must therefore stay outside the tests for p, or counting and drawing
// would break pages at different rows.
int CAnlageV::steuerBlock(const AnlageVWerte& w, PDFlib* p)
{
    const float xL = 23, xR = 572, h = 12;
    float y = 250;
    int seiten = 1;
    bool folgeseite = false;

    // A row reaching below the last line moves to the continuation page.
    auto platz = [&](float unter = 5) {
        if (y - unter >= kUntersteZeile)
            return;
        ++seiten;
        folgeseite = true;
        y = kFortsetzungY;
        if (!p)
            return;
        // The footer ends the current page and so has to come before begin_page. A new page starts
        // with default colours, line width and no font, which is why these are set again.
        PdfPageFooter();
        SeiteWeiter();
        p->begin_page(Papierbreite, Papierhoehe);
        PrintHintergrundbild(false);
        ++Seitenzaehler;
        farbe(*p, "fillstroke", kSchwarz);
        p->setlinewidth(1);
        p->setfont(FontFett, 12);
        p->fit_textline("Anlage V (Fortsetzung)", xL, kFortsetzungTitelY, kLinks);
        p->setfont(FontNormal, 10);
    };
    // Incomes end at x 423 and taxes, printed by the next lambda, at the right edge 572, which
    // gives two amount columns.
    auto einkommen = [&](const std::string& label, CMoney betrag) {
        platz();
        if (!p)
            return;
        p->fit_textline(label, xL, y, kLinks);
        p->fit_textline("€", xL + 340, y, kRechts);
        p->fit_textline(betrag.WholeUnitsText(), xL + 400, y, kRechts);
    };
    auto steuer = [&](const std::string& label, CMoney betrag) {
        platz();
        if (!p)
            return;
        p->fit_textline(label, xL + 10, y, kLinks);
        p->fit_textline("€", xR - 60, y, kRechts);
        p->fit_textline(betrag.WholeUnitsText(), xR, y, kRechts);
    };

    for (const AnlageVErwerber& b : w.Erwerber)
    {
        // A buyer with a fixed average tax rate gets one line with that rate and no amounts; the
        // second loop skips the same buyers.
        if (b.Steuerprogression.value != 0)
        {
            platz();
            if (p)
                p->fit_textline(Format("%s, %s %% Durchschittsteuersatz", b.Name.c_str(),
                                       CMoney(b.Steuerprogression).Str(2)),
                                xL, y, kLinks);
            y -= h + 10;
            continue;
        }
        // A buyer who holds the whole property is alone, so the name is left out.
        const bool ganz = b.Anteil.value == 100;
        einkommen(ganz ? std::string("Zu versteuerndes Einkommen")
                       : Format("Zu versteuerndes Einkommen, %s", b.Name.c_str()),
                  b.Einkommen);
        y -= h;
        steuer("Steuerlast", b.Steuer);
        y -= h + 10;
    }

    einkommen("./. Verlust aus Vermietung und Verpachtung", w.Verlust);
    if (p)
    {
        // The connector from the form's surplus reaches only a row on the form's page.
        if (!folgeseite)
        {
            p->moveto(545, 393);
            p->lineto(xL + 390, y + 10);
            p->lineto(xL + 390, y + 15);
            p->stroke();
        }
        linie(*p, xL, y - 5, xL + 400, y - 5);
        p->stroke();
    }
    y -= h + 10;

    for (const AnlageVErwerber& b : w.Erwerber)
    {
        if (b.Steuerprogression.value != 0)
            continue;
        const bool ganz = b.Anteil.value == 100;
        einkommen(ganz ? std::string("Neu zu versteuerndes Einkommen")
                       : Format("Neu zu versteuerndes Einkommen, %s", b.Name.c_str()),
                  b.NeuesEinkommen);
        y -= h;
        steuer("./. neue Steuerlast", b.NeueSteuer);
        y -= h + 10;
    }

    // Takes back the gap after the last row, so that the rule is drawn 5 below that row.
    y += h + 10;
    // The full-width rule and the saving below it stay together.
    platz(h + 10 + 7);
    if (p)
    {
        linie(*p, xL, y - 5, xR, y - 5);
        p->stroke();
    }
    y -= h + 10;
    if (p)
    {
        p->setfont(FontFett, 12);
        p->fit_textline(Format("Steuerersparnis für %d", w.Jahr), xL, y, kLinks);
        p->fit_textline("€", xR - 60, y, kRechts);
        p->fit_textline(w.Ersparnis.WholeUnitsText(), xR, y, kRechts);
        linie(*p, xR - 70, y - 5, xR, y - 5);
        linie(*p, xR - 70, y - 7, xR, y - 7);
        p->stroke();
        p->setfont(FontNormal, 10);
    }
    return seiten;
}
