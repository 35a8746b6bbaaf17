/*
 * Draws the shared parts of landscape list pages: geometry, page breaks, shaded lines, aligned
 * text and the heads of blocks. The free functions keep no state of their own; they read and move
 * TextY, the margins and the font size of the CPDF they are given, so the geometry has to be set
 * before a page begins. CIMBlockliste adds the walk over the selected units, which loads the unit
 * and its building and calls the hooks of the derived list.
 */
#include "propadmin/records/IMListenDruck.h"

#include "core/Escape.h"
#include "core/Val.h"
#include "core/Zeit.h"
#include "propadmin/records/IMMeldungen.h"

#include <algorithm>
#include <cctype>

std::string IMJetztText()
{
    CDatum heute;
    heute.Today();
    CZeit jetzt;
    jetzt.Now();
    return Format("%02d.%02d.%04d, %02d:%02d:%02d", heute.day, heute.month, heute.year, jetzt.hour,
                  jetzt.minute, jetzt.second);
}

void IMQuerformat(CPDF& pdf, float schrift)
{
    pdf.Papierbreite = 812;
    pdf.Papierhoehe = 555;
    pdf.Zeilenhoehe = schrift;
    pdf.Schriftgroesse = schrift;
    pdf.LinkerRand = 15;
    pdf.RechterRand = pdf.Papierbreite - pdf.LinkerRand;
}

// The distances add up: with `links` 15 and distances 0, 40, 60 the columns lie at 15, 55 and 115.
void IMSpalten(float* c, const float* abstand, int anzahl, float links)
{
    float x = links;
    for (int i = 0; i < anzahl; ++i)
        c[i] = x += abstand[i];
}

void IMSeiteBeginnen(CPDF& pdf)
{
    pdf.PdfObjekt->begin_page(pdf.Papierbreite, pdf.Papierhoehe);
    ++pdf.Seitenzaehler;
    pdf.TextX = pdf.LinkerRand;
    pdf.TextY = 520;
    pdf.TiefstesY = 520;
}

bool IMNeueSeiteUnter(CPDF& pdf, float y)
{
    if (pdf.TextY >= y)
        return false;
    pdf.PdfPageFooter("");
    pdf.PdfPageHeader();
    return true;
}

// An even count is shaded, so a counter at 0 shades its line. The band has to be drawn before the
// text, which it would otherwise cover.
void IMZeileBeginnen(CPDF& pdf, int& zeile, float oben)
{
    if (zeile % 2 == 0)
        IMZeileSchattieren(pdf, oben);
    ++zeile;
}

void IMZeileBeenden(CPDF& pdf, int& zeile)
{
    if (pdf.TextY < 90)
    {
        pdf.nl(1);
        IMTrennlinie(pdf, 2);
        pdf.nl(2);
        pdf.PdfPageFooter("");
        pdf.PdfPageHeader();
        zeile = 0;
    }
    else
        pdf.nl(2);
}

void IMZeileSchattieren(CPDF& pdf, float oben)
{
    PDFlib& p = *pdf.PdfObjekt;
    const float grau[3] = {220 / 255.0f, 219 / 255.0f, 222 / 255.0f};
    p.setlinewidth(0.5f);
    p.setcolor("fill", "rgb", grau[0], grau[1], grau[2], 0);
    p.setcolor("stroke", "rgb", grau[0], grau[1], grau[2], 0);
    p.moveto(pdf.LinkerRand, pdf.TextY + oben);
    p.lineto(pdf.RechterRand, pdf.TextY + oben);
    p.lineto(pdf.RechterRand, pdf.TextY - 4);
    p.lineto(pdf.LinkerRand, pdf.TextY - 4);
    p.closepath();
    p.fill_stroke();
    // Text is painted in the fill colour, so without this the line on the band would come out
    // grey.
    p.setcolor("fill", "rgb", 0, 0, 0, 0);
    p.setcolor("stroke", "rgb", 0, 0, 0, 0);
}

void IMBeginntBei(CPDF& pdf, const std::string& text, float x, float y)
{
    pdf.PdfObjekt->fit_textline(text, x, y, "position {0 0}");
}

void IMZentriertAuf(CPDF& pdf, const std::string& text, float x, float y)
{
    pdf.PdfObjekt->fit_textline(text, x, y, "position {50 0}");
}

void IMEndetBei(CPDF& pdf, const std::string& text, float x, float y)
{
    pdf.PdfObjekt->fit_textline(text, x, y, "position {100 0}");
}

void IMEinheitHinzufuegen(std::vector<int>& ids, int id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

std::string IMLage(const std::string& gebaeude, const std::string& stockwerk)
{
    if (gebaeude.empty())
        return stockwerk;
    if (stockwerk.empty())
        return gebaeude;
    return gebaeude + ", " + stockwerk;
}

int IMVierstelligesJahr(const std::string& text)
{
    // The cast keeps isdigit defined for umlaut bytes, which are negative where char is signed.
    // Four digits cannot make stoi throw; "0000" yields 0 like a rejected text.
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0;
    return std::stoi(text);
}

void IMBlockSeitenkopf(CPDF& pdf, const std::string& titel, float titelBreite, const std::string& stand)
{
    pdf.CPDF::PdfPageHeader();
    pdf.TextY = 520;
    pdf.TiefstesY = 520;
    PDFlib& p = *pdf.PdfObjekt;
    p.setfont(pdf.FontFett, pdf.Schriftgroesse + 6);
    pdf.ClipText(titel, pdf.LinkerRand, pdf.TextY, titelBreite, pdf.Schriftgroesse + 6, "left", "");
    p.setfont(pdf.FontNormal, pdf.Schriftgroesse);
    IMEndetBei(pdf, stand, pdf.RechterRand, pdf.TextY);
    pdf.nl(2);
}

void IMBlockTitel(CPDF& pdf, const std::string& text, float breite)
{
    pdf.PdfObjekt->setfont(pdf.FontFett, pdf.Schriftgroesse + 4);
    pdf.ClipText(ReplaceAll(text, "  ", " "), pdf.LinkerRand, pdf.TextY, breite, pdf.Schriftgroesse + 6,
                 "left", "");
}

void CIMBlockliste::Trennlinie(float breite)
{
    IMTrennlinie(*this, breite);
}

void CIMBlockliste::AddEinheit(int idEinheit)
{
    IMEinheitHinzufuegen(m_Einheiten, idEinheit);
}

void CIMBlockliste::geometrie(const float (&abstand)[16])
{
    // Sets LinkerRand, from which the column sums start, so it has to run first.
    IMQuerformat(*this, 8);
    IMSpalten(c, abstand, 16, LinkerRand);
}

// Only neighbours in the selection share a block: buildings 5, 5, 7, 5 give three blocks. The last
// block is still open when the loop ends.
void CIMBlockliste::Bloecke()
{
    unsigned vorher = 0;
    for (int id : m_Einheiten)
    {
        // Runs before the Seeks, so a page head drawn here still sees the previous unit and
        // building.
        IMNeueSeiteUnter(*this, 120);
        m_Einheit.Seek(id);
        m_Objekt.Seek(m_Einheit.IDIMObjekt);
        if (m_Objekt.ID != vorher)
        {
            // m_Objekt is already the new building here, and the hook also runs before the first
            // block.
            BlockAbschliessen();
            ObjektKopf();
            vorher = m_Objekt.ID;
        }
        Zeile();
        nl(2);
    }
}

void CIMBlockliste::BlockKopfBeginnen(const std::string& name)
{
    m_nZeile = 0;
    if (!IMNeueSeiteUnter(*this, 120))
        nl(2);
    IMBlockTitel(*this, Format("%s in %s %s", name.c_str(), m_Objekt.Plz.c_str(), m_Objekt.Ort.c_str()),
                 RechterRand - c[0] - 100);
}
