/*
 * Draws three kinds of print output through PdfObjekt: sheets of price tags for the selected
 * articles, a cash receipt, and text at one character per page. Each Pdf() opens and closes its
 * own pages. They place text by absolute coordinates with y growing upwards, and TextY carries the
 * current height from one line to the next.
 */
#include "trade/KassenPDF.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "family/kvdata/windows/Liste.h"

namespace
{
// With these options the x given to fit_textline is the left edge of the text, or with kRechts its
// right edge, which lines up amounts of different length.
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
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    LinkerRand = 0;
    int spalte = 0;
    float zeilenOben = Papierhoehe + 2;
    bool neueSeite = false;
    // An ID of 0 ends the loop. Without a list or a selection no tag is drawn, and the document is
    // a single blank page.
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
        // If the article isn't found, the record is emptied so that the tag doesn't repeat the
        // previous article's data.
        if (!Artikel.Seek(int(id)) || Artikel.ID != id)
            Artikel.Blank();
        // Kilogram articles are priced per 100 g, matching the unit printed on the tag: 12.50 per
        // kg becomes 1.25.
        CMoney preis = Artikel.VK;
        if (Artikel.IstKg())
            preis /= 10;
        TextX = spalte * kTagBreite;
        TextY = zeilenOben;
        Preisschild(preis);
        if (++spalte == 3)
        {
            spalte = 0;
            // Preisschild leaves TextY at the tag's lower edge, which is the top of the next row.
            zeilenOben = TextY;
            // Rows start at 557, 371 and 185. After the third, TextY is -1 and the page is full,
            // with nine tags.
            neueSeite = TextY < 1;
        }
    }
    PdfObjekt->end_page();
}

// Draws one tag whose top left corner is at TextX, TextY. The price must already fit the printed
// unit, since it isn't converted here.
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
    PdfObjekt->fit_textline(preis.Str(-1, false), x + 250, TextY, kRechts);

    // The text lines have moved TextY by varying steps, so it is set from the frame height to keep
    // the rows evenly spaced.
    TextY = oben - kTagHoehe;
}

void CBarbelegPDF::Pdf()
{
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    TextY = 700;
    CKassenposition position;
    CQuery zeilen(position);
    // The line amount is rounded to cents in the query, so 0.345 times 12.90 gives 4.45.
    position.NewQuery("SELECT *, ROUND(Menge * VK, 2) AS Preis FROM %s WHERE IDParent=%u ORDER BY ID",
                      position.GetFullTableName(), Beleg.ID);
    while (MYSQL_ROW row = zeilen.GetRow())
    {
        position.GetData(row);
        // Preis is a computed column of the query, so it is read from the row by name.
        CMoney preis = position.GetMoneyField(row, "Preis");
        nl(1.5f);
        PdfObjekt->fit_textline(position.Bezeichnung1, LinkerRand, TextY, kLinks);
        PdfObjekt->fit_textline(position.Menge.Short(), LinkerRand + 230, TextY, kLinks);
        PdfObjekt->fit_textline(position.ME, LinkerRand + 260, TextY, kLinks);
        PdfObjekt->fit_textline("€", LinkerRand + 330, TextY, kLinks);
        PdfObjekt->fit_textline(preis.Str(), LinkerRand + 370, TextY, kRechts);
    }
    nl(3);
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    PdfObjekt->fit_textline("Summe", LinkerRand, TextY, kLinks);
    PdfObjekt->fit_textline("€", LinkerRand + 330, TextY, kLinks);
    // The total comes from the receipt record and is not added up from the lines printed above.
    PdfObjekt->fit_textline(Beleg.Summe().Str(), LinkerRand + 370, TextY, kRechts);
    PdfObjekt->end_page();
}

void CBigTextPDF::Pdf()
{
    Papierbreite = 555;
    Papierhoehe = 812;
    // One page per character, not per byte: an umlaut is one glyph.
    for (size_t i = 0; i < Text.size();)
    {
        size_t n = 1;
        // The first byte of a UTF-8 character tells its length: "ü" is C3 BC, so C3 gives n = 2.
        // If the text breaks off inside a character, substr returns what is left and the loop
        // ends.
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        const std::string zeichen = Text.substr(i, n);
        i += n;
        PdfObjekt->begin_page(Papierbreite, Papierhoehe);
        TextY = 10;
        // Font and text rendering are set again for every character because they don't carry over
        // to a new page.
        PdfObjekt->setfont(FontFett, FontSize);
        PdfObjekt->set_value("textrendering", 1);
        PdfObjekt->fit_textline(zeichen, Papierbreite / 2, 10, "position {50 0}");
        PdfObjekt->end_page();
    }
}
