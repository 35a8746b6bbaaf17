/*
 * Prints a price tag for each selected row of the list. Pdf walks the selection, loads the
 * article, works out the price to show and calls Preisschild, which draws at TextX and TextY and
 * leaves TextY at the tag's lower edge. Pdf relies on that for the top of the next row and for
 * noticing a full page.
 */
#include "trade/PreisschildPDF.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "family/kvdata/windows/Liste.h"

namespace
{
const char* const kLinks = "position {0 0}";
const char* const kRechts = "position {100 0}";
const float kTagBreite = 271;
const float kTagHoehe = 186;
} // namespace

void CPreisschildPDF::Pdf()
{
    Papierbreite = 812;
    Papierhoehe = 555;
    Schrift = PdfObjekt->load_font("Times-Bold", "host", "");
    if (Liste)
        Liste->GetFirstSelectedItem();
    // Begun before the loop, so the PDF has one page even without a list or a selection.
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    LinkerRand = 0;
    int spalte = 0;
    float zeilenOben = Papierhoehe + 2;
    bool neueSeite = false;
    for (unsigned id = Liste ? Liste->GetNextSelectedID() : 0; id; id = Liste->GetNextSelectedID())
    {
        // The next page begins with its first tag, so a full page is not followed by an empty one.
        if (neueSeite)
        {
            PdfObjekt->end_page();
            PdfObjekt->begin_page(Papierbreite, Papierhoehe);
            zeilenOben = Papierhoehe + 2;
            neueSeite = false;
        }
        // An article that is not found still takes up its tag; blanking keeps the previous
        // article's texts off it.
        if (!Artikel.Seek(int(id)) || Artikel.ID != id)
            Artikel.Blank();
        CMoney preis = Artikel.VK;
        // Goods sold by the kilogram show the price of 100 g: 12.50 becomes 1.25.
        if (Artikel.IstKg())
            preis /= 10;
        TextX = spalte * kTagBreite;
        TextY = zeilenOben;
        Preisschild(preis);
        if (++spalte == 3)
        {
            spalte = 0;
            zeilenOben = TextY;
            // The rows start at 557, 371 and 185; the third ends at -1, so the next tag opens a
            // new page.
            neueSeite = TextY < 1;
        }
    }
    PdfObjekt->end_page();
}

void CPreisschildPDF::Preisschild(CMoney preis)
{
    const float x = TextX;
    const float oben = TextY;
    PdfObjekt->setcolor("stroke", "rgb", 0.8f, 0.8f, 0.8f, 0);
    PdfObjekt->setlinewidth(0.5f);
    PdfObjekt->moveto(x, oben);
    PdfObjekt->lineto(x + kTagBreite, oben);
    PdfObjekt->lineto(x + kTagBreite, oben - kTagHoehe);
    PdfObjekt->lineto(x, oben - kTagHoehe);
    PdfObjekt->closepath();
    PdfObjekt->stroke();

    nl(5);
    PdfObjekt->setcolor("fill", "rgb", 0, 0, 0.6f, 0);
    PdfObjekt->setfont(FontFett, 20);
    PdfObjekt->fit_textline(Artikel.Bezeichnung1, x + 20, TextY, kLinks);

    PdfObjekt->setcolor("fill", "rgb", 0, 0, 0, 0);
    nl(2);
    PdfObjekt->setfont(Schrift, 16);
    PdfObjekt->fit_textline(Artikel.Bezeichnung2, x + 20, TextY, kLinks);

    nl(2);
    PdfObjekt->setfont(FontNormal, 14);
    PdfObjekt->fit_textline(Artikel.Text1, x + 20, TextY, kLinks);

    nl(1.5f);
    PdfObjekt->setfont(FontNormal, 14);
    PdfObjekt->fit_textline(Artikel.Text2, x + 20, TextY, kLinks);

    nl(6);
    PdfObjekt->setfont(FontFett, 24);
    PdfObjekt->fit_textline(Artikel.IstKg() ? "100g" : Artikel.ME, x + 20, TextY, kLinks);
    PdfObjekt->fit_textline("€", x + 170, TextY, kLinks);
    // kRechts puts the right end of the price at x + 250, so amounts of different length line up.
    PdfObjekt->fit_textline(preis.Str(-1, false), x + 250, TextY, kRechts);

    // The text lines have moved TextY by their own spacing; Pdf needs the tag's edge.
    TextY = oben - kTagHoehe;
}
