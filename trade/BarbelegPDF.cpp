/*
 * Writes one till receipt: a row for each position, then the sum in bold. The caller must have
 * loaded Beleg, as its ID selects the positions. TextY is the shared writing height, and nl moves
 * it before a row is set.
 */
#include "trade/BarbelegPDF.h"

#include "core/Escape.h"
#include "core/Query.h"
#include "trade/records/Kassenposition.h"

namespace
{
const char* const kLinks = "position {0 0}";
// Puts the right end of the text on the given point, so amounts of different length line up on the
// right.
const char* const kRechts = "position {100 0}";
} // namespace

void CBarbelegPDF::Pdf()
{
    PdfObjekt->begin_page(Papierbreite, Papierhoehe);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    TextY = 700;
    CKassenposition position;
    CQuery zeilen(position);
    // The server works out and rounds the row total: 3 at 0.333 give 0.999, printed as 1.00.
    position.NewQuery("SELECT *, ROUND(Menge * VK, 2) AS Preis FROM %s WHERE IDParent=%u ORDER BY ID",
                      position.GetFullTableName(), Beleg.ID);
    while (MYSQL_ROW row = zeilen.GetRow())
    {
        position.GetData(row);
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
    PdfObjekt->fit_textline(Beleg.Summe().Str(), LinkerRand + 370, TextY, kRechts);
    PdfObjekt->end_page();
}
