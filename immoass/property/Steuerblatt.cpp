/*
 * Prints the closing part of a tax sheet and builds the web links it carries. Schluss starts at
 * the page's current TextY, continues with lines at fixed heights near the bottom and ends the
 * page, so it has to be the last drawing call for that page.
 */
#include "immoass/property/Steuerblatt.h"

#include "core/Datum.h"

namespace steuerblatt
{
namespace
{
constexpr const char* kHersteller = "https://www.quillmark.de";
constexpr const char* kRechte = "\xC2\xA9 Quillmark. Alle Rechte vorbehalten.";
} // namespace

std::string Link(const char* pfad)
{
    return std::string(kHersteller) + pfad;
}

void Schluss(CPDF& d, const char* klickPfad, const char* klickText, const char* zweiterPfad)
{
    PDFlib& p = *d.PdfObjekt;
    const float links = d.LinkerRand, rechts = d.RechterRand;
    // Width 0 keeps both link areas below free of a visible frame.
    p.set_border_style("solid", 0);
    p.add_weblink(links, d.TextY - 6, rechts, d.TextY + 12, Link(klickPfad));
    p.setcolor("fill", "rgb", 0.8f, 0, 0, 0);
    p.setfont(d.FontNormal, 10);
    p.fit_textline(klickText, links, d.TextY, "position {0 0}");
    // Back to black, or the footer lines would come out red too.
    p.setcolor("fill", "rgb", 0, 0, 0, 0);

    CDatum heute;
    heute.Today();
    p.setfont(d.FontNormal, 8);
    p.fit_textline(std::string("Alle Zahlen in €, alle Angaben ohne Gewähr, ") + heute.StandardText(), links, 60,
                   "position {0 0}");
    p.add_weblink(rechts - 90, 55, rechts + 2, 72, Link(zweiterPfad));
    // Right-aligned 47 points before the margin, which leaves room for the name in its own font.
    p.fit_textline("gedruckt mit", rechts - 47, 60, "position {100 0}");
    p.setfont(d.FontProdukt, 8);
    p.fit_textline("korvane", rechts, 60, "position {100 0}");
    p.setfont(d.FontNormal, 8);
    p.fit_textline(kRechte, 297.5f, 40, "position {50 0}");
    p.end_page();
}
} // namespace steuerblatt
