/*
 * Drawing and text helpers shared by list pages printed through PDFlib. The drawing functions work
 * on the font, colours and y position held in the CPDF object, so the order of calls matters: the
 * grey band has to be drawn before the text of its row, or it would cover it. IMBlockSeitenkopf
 * starts a page and leaves the normal font set, while IMBlockTitel sets the bold one and does not
 * set it back.
 */
#include "propadmin/IMListenDruck.h"

#include "core/Escape.h"
#include "core/Val.h"
#include "core/Zeit.h"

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

std::string IMDatumText(const CDatum& datum)
{
    return datum.StandardText();
}

void IMZeileSchattieren(CPDF& pdf, float oben)
{
    PDFlib& p = *pdf.PdfObjekt;
    const float grau[3] = {220 / 255.0f, 219 / 255.0f, 222 / 255.0f};
    p.setlinewidth(0.5f);
    p.setcolor("fill", "rgb", grau[0], grau[1], grau[2], 0);
    p.setcolor("stroke", "rgb", grau[0], grau[1], grau[2], 0);
    // With TextY at 300 and oben at 10 the band reaches from 310 down to 296.
    p.moveto(pdf.LinkerRand, pdf.TextY + oben);
    p.lineto(pdf.RechterRand, pdf.TextY + oben);
    p.lineto(pdf.RechterRand, pdf.TextY - 4);
    p.lineto(pdf.LinkerRand, pdf.TextY - 4);
    p.closepath();
    p.fill_stroke();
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
    // The linear search keeps the order of first insertion: adding 3, 7 and 3 again leaves 3, 7.
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

std::string IMLage(const std::string& gebaeude, const std::string& stockwerk)
{
    // When both are empty this returns the empty stockwerk.
    if (gebaeude.empty())
        return stockwerk;
    if (stockwerk.empty())
        return gebaeude;
    return gebaeude + ", " + stockwerk;
}

int IMVierstelligesJahr(const std::string& text)
{
    // The length test also stops an empty text, which all_of would accept and std::stoi would
    // throw on. The cast is needed because std::isdigit is undefined for negative char values such
    // as umlauts.
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return 0;
    return std::stoi(text);
}

void IMBlockSeitenkopf(CPDF& pdf, const std::string& titel, float titelBreite, const std::string& stand)
{
    // The qualified name forces the base version, so a derived page header may call this function
    // without ending up in itself again.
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
