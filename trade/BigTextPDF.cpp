#include "trade/BigTextPDF.h"

void CBigTextPDF::Pdf()
{
    Papierbreite = 555;
    Papierhoehe = 812;
    // One page per character, not per byte: an umlaut is one glyph.
    for (size_t i = 0; i < Text.size();)
    {
        size_t n = 1;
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
        PdfObjekt->setfont(FontFett, FontSize);
        PdfObjekt->set_value("textrendering", 1);
        PdfObjekt->fit_textline(zeichen, Papierbreite / 2, 10, "position {50 0}");
        PdfObjekt->end_page();
    }
}
