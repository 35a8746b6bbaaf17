/*
 * Sets up the proposal's page format and supplies what its pages share: binding to the document,
 * the footer, and the rows and rules of the money column. A page is bound with Assign before it
 * prints, because the drawing goes through PdfObjekt and the position fields. PdfPageFooter comes
 * last on a page, since it ends the page.
 */
#include "immoass/pdf/ImmoassPDF.h"

namespace
{
const char* const kProductPage = "https://www.korvane.de/Baufinanzierungssoftware.php";
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty())
        return text;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

CImmoassPDF::CImmoassPDF()
{
    Papierbreite = 595;
    Papierhoehe = 842;
    RechterRand = 520;
}

CImmoassPDF::~CImmoassPDF() = default;

void CImmoassPDF::Assign(CImmoassPDF* doc)
{
    Dokument = doc;
    CPDF::Assign(doc);
    Briefpapier = doc->Briefpapier;
    SchmaleTitellinien = doc->SchmaleTitellinien;
    Hintergrundbild = doc->Hintergrundbild;
    DeckblattHintergrundbild = doc->DeckblattHintergrundbild;
}

void CImmoassPDF::PrintSeitenzahl()
{
    // The page counters live in the property record; without one there is no number to print.
}

void CImmoassPDF::PdfPageFooter()
{
    // The footer sits at y 50, or one line further down when the page's text already reaches that
    // low.
    if (TextY > 50)
        TextY = 50;
    else
        nl(1.0f);
    PdfObjekt->setfont(FontNormal, 8);
    PrintSeitenzahl();
    // Width 0 keeps the link area from getting a visible frame.
    PdfObjekt->set_border_style("solid", 0);
    PdfObjekt->add_weblink(RechterRand - 90, TextY - 5, RechterRand + 2, TextY + 12, kProductPage);
    PdfObjekt->fit_textline("printed by", RechterRand - 47, TextY, "position {100 0}");
    PdfObjekt->setfont(FontProdukt, 8);
    PdfObjekt->fit_textline("korvane", RechterRand, TextY, "position {100 0}");
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    PdfObjekt->end_page();
}

void CImmoassPDF::LineMoney()
{
    PdfObjekt->setlinewidth(1.0f);
    PdfObjekt->moveto(RechterRand - 110, TextY - 3);
    PdfObjekt->lineto(RechterRand, TextY - 3);
    PdfObjekt->stroke();
}

void CImmoassPDF::LineDoubleMoney()
{
    LineMoney();
    PdfObjekt->moveto(RechterRand - 110, TextY - 5);
    PdfObjekt->lineto(RechterRand, TextY - 5);
    PdfObjekt->stroke();
}

float CImmoassPDF::RowMoney(std::string label, const char* money, const char* unit, float /*unused*/)
{
    float y = nl(1.0f);
    // Labels can carry HTML marks, which fit_textline would print as they stand.
    label = ReplaceAll(label, "&#x25;", "%");
    label = ReplaceAll(label, "<b>", "");
    label = ReplaceAll(label, "</b>", "");
    PdfObjekt->fit_textline(label, LinkerRand, TextY, "position {0 0}");
    PdfObjekt->fit_textline(money ? money : "", RechterRand - 30, TextY, "position {100 0}");
    PdfObjekt->fit_textline(unit ? unit : "", RechterRand, TextY, "position {100 0}");
    return y;
}
