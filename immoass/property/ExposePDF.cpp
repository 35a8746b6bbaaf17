/*
 * Lays out a property brochure from a list of text and picture blocks. AddText and AddPicture only
 * queue blocks; Pdf opens the page and draws them in the order they were added. The blocks work on
 * the document's TextY, each starting where the one before it ended.
 */
#include "immoass/property/ExposePDF.h"

#include "platform/afxbase/Resource.h"

#include <cstdio>

void CExposeBlock::Pdf()
{
    if (Art == 1)
        PdfBild();
    else
        PdfText();
}

void CExposeBlock::PdfText()
{
    CExposePDF& d = *Dokument;
    PDFlib& p = *d.PdfObjekt;
    // Text is placed by its baseline, so the height drops by one font size first to keep the line
    // below the previous block.
    d.TextY -= float(Groesse);
    p.setfont(Font, float(Groesse));
    // The descender is a fraction of the font size and normally negative: -0.2 at size 16 gives
    // -3.2. Adding it below moves the next block clear of letters such as g and p.
    const float unterlaenge = float(Groesse * p.get_value("descender", Font));
    const char* modus = Ausrichtung == 1 ? "center" : Ausrichtung == 2 ? "right" : Ausrichtung == 3 ? "justify" : "left";
    d.TiefstesY = d.TextY;
    d.ShowBoxed(Text, d.LinkerRand, d.TextY, d.RechterRand - d.LinkerRand, modus, "");
    d.TiefstesY += unterlaenge;
    d.TextY = d.TiefstesY;
}

void CExposeBlock::PdfBild()
{
    CExposePDF& d = *Dokument;
    PDFlib& p = *d.PdfObjekt;
    // A picture that cannot be read is left out without a message.
    const int bild = p.load_image("auto", Text, "");
    if (bild < 0)
        return;
    const double hoehe = p.get_value("imageheight", bild);
    const double resy = p.get_value("resy", bild);
    // A resolution of 150 gives a scale of 2; a value of 0 or less gives 1.
    const double massstab = resy > 0 ? resy / 75 : 1;
    // The picture takes the height it is placed with, so the next block starts below it.
    d.TextY -= float(hoehe * massstab);
    char optionen[64];
    float x = d.LinkerRand;
    const char* lage = "{0 0}";
    // The x and the reference point change together: the middle of the picture goes to the middle
    // of the text area, or its right edge to the right margin.
    if (Ausrichtung == 1)
    {
        x = d.LinkerRand + (d.RechterRand - d.LinkerRand) / 2;
        lage = "{50 0}";
    }
    else if (Ausrichtung == 2)
    {
        x = d.RechterRand;
        lage = "{100 0}";
    }
    std::snprintf(optionen, sizeof optionen, "scale %f position %s", massstab, lage);
    p.fit_image(bild, x, d.TextY, optionen);
    p.close_image(bild);
}

void CExposePDF::AddText(std::string text, int font, int groesse, int ausrichtung)
{
    auto b = std::make_unique<CExposeBlock>();
    b->Text = std::move(text);
    b->Font = font;
    b->Groesse = groesse;
    b->Ausrichtung = ausrichtung;
    // The block keeps a plain pointer to the document that owns it, so the document must stay at
    // its address until drawing is done.
    b->Dokument = this;
    m_Bloecke.push_back(std::move(b));
}

// The file is not opened here, so a bad path shows only when the block is drawn.
void CExposePDF::AddPicture(std::string pfad, int ausrichtung)
{
    auto b = std::make_unique<CExposeBlock>();
    b->Art = 1;
    b->Text = std::move(pfad);
    b->Ausrichtung = ausrichtung;
    b->Dokument = this;
    m_Bloecke.push_back(std::move(b));
}

void CExposePDF::Pdf()
{
    Papierbreite = 555;
    Papierhoehe = 812;
    // The right margin mirrors the left one and must be set before the blocks, which take their
    // width from it.
    RechterRand = Papierbreite - LinkerRand;
    PdfPageHeader();
    Briefpapierfarbe();
    PdfObjekt->add_bookmark("Inhalt", 0, 1);
    TextY = Papierhoehe - 20;
    for (auto& b : m_Bloecke)
        b->Pdf();
    PdfObjekt->end_page();
}

bool CExposePDF::BeispielSchreiben(bool oeffnen)
{
    CExposePDF d;
    d.SetBackgroundcolor(249, 250, 255);
    // The fonts as the document base loads them: regular, bold and the product font.
    const int normal = 0, fett = 1, kursiv = 2;
    d.AddText("Exposé\r\n", fett, 72, 1);
    d.AddText("Lage", fett, 16, 0);
    d.AddText("Am Ortsrand gelegen, erschließt sich Ihnen ein atemberaubender Blick ins Tal. Der direkte Zugang "
              "zum Wasser und die nach Süden gelegene Terasse lassen keine Wünsche offen.",
              normal, 9, 3);
    d.AddText("\r\nGrundriss", fett, 16, 0);
    d.AddText("Der großzügige Wohn- / Essbereich, die exklusive Küche und Platz für Kinder,lassen Sie Ihre Freizeit "
              "genießen.",
              normal, 9, 3);
    d.AddPicture(kvafx::ResourceFolder() + "/pictures/Grundriss.jpg", 1);
    d.AddText("Ihr Bungalow am See - Ein Traum wird Wirklichkeit.", kursiv, 15, 1);
    return d.MakePdfFile("Expose", oeffnen);
}
