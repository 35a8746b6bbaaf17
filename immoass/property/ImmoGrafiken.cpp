/*
 * Prints the property's switched-on charts, two to a page. Pdf first collects their numbers and
 * then opens, fills and closes each page, while grafikDrucken sets one chart from top to bottom
 * and leaves TextY below it, where the next one starts. The picture is drawn as a PNG in memory
 * and handed to the PDF as a virtual file.
 */
#include "immoass/property/ImmoGrafiken.h"
#include "immoass/property/GrafikReihen.h"
#include "immoass/property/ImmoGrafik.h"
#include "immoass/property/Immobilie.h"

#include <cstdio>
#include <vector>

int CImmoGrafiken::Seiten(CImmoassPDF& dokument)
{
    // 0 without a property, matching Pdf, which then prints nothing.
    return dokument.Immobilie ? dokument.Immobilie->GrafikPageCount() : 0;
}

void CImmoGrafiken::Pdf()
{
    if (!Immobilie || !PdfObjekt)
        return;
    // The residual debt follows the savings account's special repayment.
    SparkontoRechnen();
    std::vector<int> an;
    for (int i = 0; i < kGrafikAnzahl; ++i)
        if (Immobilie->Grafiken[i].Drucken)
            an.push_back(i);
    // Pairs are taken from the collected list, so a switched-off chart leaves no gap: with 0, 2
    // and 5 on, the first page holds 0 and 2 and the second 5.
    for (size_t k = 0; k < an.size(); k += 2)
    {
        SeiteWeiter();
        PdfPageHeader();
        nl(2.5f);
        for (size_t j = k; j < an.size() && j < k + 2; ++j)
            grafikDrucken(an[j]);
        PdfPageFooter();
    }
}

void CImmoGrafiken::grafikDrucken(int nummer)
{
    const CImmoGrafik& g = Immobilie->Grafiken[nummer];
    const float breite = RechterRand - LinkerRand;
    // Sizes are in points; at the default PixelJePunkt of 2 the height of 170 is drawn as 340
    // pixels and fitted back into the box.
    const float hoehe = kGrafikHoehe;

    PdfObjekt->setfont(FontFett, Schriftgroesse + 1);
    PdfObjekt->fit_textline(ReplaceEachOnce(g.Titel, "&#x25;", "%"), LinkerRand, TextY, "position {0 0}");
    nl(0.6f);

    const YearChart chart = GrafikReihen(*Immobilie, nummer);
    const float unten = TextY - hoehe;
    // A chart cairo cannot draw leaves its box empty; title and text still print.
    const std::vector<unsigned char> png =
        DrawYearChart(chart, int(breite * PixelJePunkt), int(hoehe * PixelJePunkt));
    if (!png.empty())
    {
        char name[32];
        std::snprintf(name, sizeof name, "grafik%d.png", nummer);
        PdfObjekt->create_pvf(name, png.data(), png.size(), "");
        const int bild = PdfObjekt->load_image("png", name, "");
        if (bild >= 0)
        {
            char optionen[80];
            std::snprintf(optionen, sizeof optionen, "boxsize {%f %f} fitmethod meet", breite, hoehe);
            PdfObjekt->fit_image(bild, LinkerRand, unten, optionen);
            PdfObjekt->close_image(bild);
        }
        // Runs after a failed load as well, so the virtual file does not stay behind.
        PdfObjekt->delete_pvf(name);
    }
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    if (chart.Years.empty())
        PdfObjekt->fit_textline(kKeineWerte, LinkerRand + breite / 2, unten + hoehe / 2, "position {50 50}");

    // Continues from the bottom of the box, whether or not a picture was placed in it.
    TextY = unten;
    nl(1.2f);
    // Translated before the search for "%s", so a place stored as "&#x25;s" is found too.
    std::string text = ReplaceEachOnce(g.Text, "&#x25;", "%");
    // A stored text may still carry the place of the value-growth word.
    if (nummer == 4)
        text = ReplaceEachOnce(text, "%s",
                               Immobilie->Wertsteigerungsbezeichnung == "Werterhalt"
                                   ? "Werterhalt"
                                   : "Wertsteigerungen / Werterhalt");
    text = ReplaceEachOnce(text, "\r\n", "\n");
    text = ReplaceEachOnce(text, "<br>", "\n");
    text = ReplaceEachOnce(text, "<BR>", "\n");
    PdfObjekt->setfont(FontNormal, Schriftgroesse - 1);
    // Preset to the text's start, so that afterwards it tells how far down this text ran and not
    // an earlier one.
    TiefstesY = TextY;
    ShowBoxed(text, LinkerRand, TextY, breite, "left", "");
    TextY = TiefstesY;
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    nl(2.0f);
}
