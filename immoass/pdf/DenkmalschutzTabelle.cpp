/*
 * Sets the colours and positions of the overall year table's cells and loads the column colours
 * they use. GesamtTabFarbenEintragen puts the colours into the document's list under the full
 * column names; SetFillColor and PrintWert later ask for them by that name through GesamtTabFarbe,
 * where 0 means no colour set. While printing, PrintWert also records the x of one column and the
 * y of one year's row.
 */
#include "immoass/pdf/DenkmalschutzTabelle.h"

#include "core/Global.h"
#include "immoass/property/Immobilie.h"

#include <cstdlib>

namespace
{
// The lowest byte is red: 9261829 (0x8D5305) gives red 5, green 83 and blue 141, which are divided
// by 255 for the PDF.
void setzeFarbe(PDFlib& p, const char* art, unsigned long farbe)
{
    p.setcolor(art, "rgb", float(farbe & 0xFF) / 255.0f, float((farbe >> 8) & 0xFF) / 255.0f,
               float((farbe >> 16) & 0xFF) / 255.0f, 0);
}
} // namespace

void CDenkmalschutzTabelle::SetFillColor(std::string spalte)
{
    const unsigned long farbe = GesamtTabFarbe(spalte);
    if (farbe)
        setzeFarbe(*PdfObjekt, "fill", farbe);
    else
        PdfObjekt->setcolor("fill", "rgb", kGrau[0] / 255.0f, kGrau[1] / 255.0f, kGrau[2] / 255.0f, 0);
}

void CDenkmalschutzTabelle::PrintWert(std::string text, std::string spalte)
{
    PDFlib& p = *PdfObjekt;
    if (const unsigned long farbe = GesamtTabFarbe(spalte))
        setzeFarbe(p, "fillstroke", farbe);
    if (spalte != kJahr)
    {
        p.fit_textline(text, TextX - 10, TextY, "position {100 0}");
        if (spalte == kLfdErgebnis)
            ErgebnisMarkeX = TextX;
    }
    else
    {
        p.fit_textline(text, TextX, TextY, "position {0 0}");
        // Assign does not set Immobilie, so a page without its own falls back on the document's. A
        // purchase in 2010 marks the row printed as 2012.
        const CImmobilie* i = Immobilie ? Immobilie : (Dokument ? Dokument->Immobilie : nullptr);
        if (i && std::atoi(text.c_str()) == i->Kauf.year + 2)
            ErgebnisMarkeY = TextY;
    }
    p.setcolor("fillstroke", "rgb", 0, 0, 0, 0);
}

void GesamtTabFarbenEintragen(CImmoassPDF& dokument)
{
    // label completes the settings key, spalte is the name used for the lookup; the three AfA
    // columns share one key and therefore one colour.
    static const struct
    {
        const char* label;
        const char* spalte;
    } spalten[] = {
        {"Ausgaben", "Ausgaben"},
        {"Einnahmen", "Einnahmen"},
        {"Jahr", "Jahr"},
        {"Einkommen", "Einkommen"},
        {"Steuerlast", "Steuerlast"},
        {"Zinsen", "Zinsen"},
        {"Tilgungsbeiträge", "Tilgung"},
        {"Verwaltung", "Verwaltung"},
        {"Instandhaltung", "Instandhaltung"},
        {"AfA", "AfA Altbau"},
        {"AfA", "AfA Neubau"},
        {"AfA", "AfA Denkmalschutz"},
        {"Steuerl. Verlust", "Steuerlicher Verlust"},
        {"Steuererspar.", "Steuerersparnis"},
        {"Mietein.", "Mieteinnahmen"},
        {"Lfd. Ergebnis", "Lfd. Ergebnis der Immobilie"},
        {"Depotwert", "Depotwert"},
    };
    CGlobal firma(0);
    for (const auto& s : spalten)
        dokument.AddGesamtTabFarbSpalte(s.spalte, static_cast<unsigned int>(firma.GetZahl(
                                                      std::string("IMMOASS Gesamttab Farbe ") + s.label, 0)));
}
