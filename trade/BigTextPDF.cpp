/*
 * Walks through Text and opens, fills and closes a page per character, so an empty Text gives no
 * page.
 */
#include "trade/BigTextPDF.h"

#include "platform/afxbase/CodePage.h"

#include <string_view>

void CBigTextPDF::Pdf()
{
    Papierbreite = 555;
    Papierhoehe = 812;
    // One page per character, not per byte: an umlaut is one glyph.
    for (size_t i = 0; i < Text.size();)
    {
        const std::string zeichen = Utf8Left(std::string_view(Text).substr(i), 1);
        // Advances by bytes: "Ä" takes two.
        i += zeichen.size();
        PdfObjekt->begin_page(Papierbreite, Papierhoehe);
        TextY = 10;
        PdfObjekt->setfont(FontFett, FontSize);
        // Mode 1 strokes the glyph's outline without filling it.
        PdfObjekt->set_value("textrendering", 1);
        PdfObjekt->fit_textline(zeichen, Papierbreite / 2, 10, "position {50 0}");
        PdfObjekt->end_page();
    }
}
