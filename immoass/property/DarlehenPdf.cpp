// CDarlehen: the repayment plan as a proposal page, one row per calendar year.
#include "immoass/property/Darlehen.h"

#include <algorithm>
#include <cstdio>

// Prints the head of a page and leaves TextY at the first table row. Pdf calls it for the first
// page and again after each page break. A line feed added or changed here must be repeated in
// PdfErsteZeile, or the page count goes wrong.
void CDarlehen::PdfKopf()
{
    PdfPageHeader();
    TextY = Objektkopf ? PdfKopfEnde(ErsteZeile, TextY, Zeilenhoehe) : ErsteZeile;
    char zeile[300];
    PdfObjekt->setfont(FontFett, 14);
    std::snprintf(zeile, sizeof zeile, "Tilgungsplan Darlehen %d", Nummer ? Nummer : 1);
    PdfObjekt->fit_textline(zeile, LinkerRand, TextY, "position {0 0}");
    nl(2);
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    if (!Kreditinstitut.empty())
    {
        PdfObjekt->fit_textline(Kreditinstitut, LinkerRand, TextY, "position {0 0}");
        nl(1.5f);
    }
    CMoney brutto = Brutto, nominal = NominalProzent, eff = Effektivzins();
    std::snprintf(zeile, sizeof zeile, "Darlehen EUR %s, Nominalzins %s %%, Effektivzins %s %%",
                  brutto.Str(2), nominal.Str(2), eff.Str(2));
    PdfObjekt->fit_textline(zeile, LinkerRand, TextY, "position {0 0}");
    nl(2);
    static const char* spalten[] = {"Jahr", "Zinsen", "Tilgung", "Sondertilgung", "Beitrag", "Restschuld"};
    const float breite = (RechterRand - LinkerRand) / 6;
    PdfObjekt->setfont(FontFett, Schriftgroesse);
    PdfObjekt->fit_textline(spalten[0], LinkerRand, TextY, "position {0 0}");
    // Six equal widths: the year stands at the left margin, and heading i ends at the right edge
    // of width i + 1. The fifth therefore ends exactly at the right margin. The rows in Pdf use
    // the same positions.
    for (int i = 1; i < 6; ++i)
        PdfObjekt->fit_textline(spalten[i], LinkerRand + breite * (i + 1), TextY, "position {100 0}");
    PdfObjekt->setfont(FontNormal, Schriftgroesse);
    LinieWaagrecht(LinkerRand, RechterRand, 0.5f);
    nl(1.5f);
}

std::pair<int, int> CDarlehen::PdfJahre() const
{
    const auto& plan = GetPlan();
    // An empty range whose end lies before its start, so the year loops do not run at all.
    if (plan.empty())
        return {0, -1};
    // The plan ends with the debt, or at the year of the end date when that lies later.
    int bis = plan.back().Jahr;
    // An end date counts only from the year after the start. For a plan from 2020 to 2035, an end
    // in 2030 stops at 2030, while one in 2020 is ignored.
    if (!m_Ende.IsUnset() && m_Ende.year > plan.front().Jahr)
        bis = std::min(bis, m_Ende.year);
    return {plan.front().Jahr, bis};
}

float CDarlehen::PdfKopfEnde(float ersteZeile, float kopfEnde, float zeilenhoehe)
{
    // Heights fall down the page, so min takes the lower position. With a first line at 700 and a
    // line height of 12, a head ending at 690 gives 672 and one ending at 780 gives 700.
    return std::min(ersteZeile, kopfEnde - 1.5f * zeilenhoehe);
}

float CDarlehen::PdfErsteZeile(float ersteZeile, float zeilenhoehe) const
{
    // The same steps as PdfKopf's line feeds, so that counting and printing agree.
    float y = ersteZeile;
    y -= 2.0f * zeilenhoehe;
    if (!Kreditinstitut.empty())
        y -= 1.5f * zeilenhoehe;
    y -= 2.0f * zeilenhoehe;
    y -= 1.5f * zeilenhoehe;
    return y;
}

bool CDarlehen::PdfSeiteVoll(float y, float untererRand, float zeilenhoehe)
{
    // Keeps two lines free above the lower margin: with a margin of 50 and a line height of 12, a
    // row starting below 74 goes to a new page.
    return y < untererRand + 2 * zeilenhoehe;
}

// Runs through Pdf's row loop without printing. The full-page test, its place before the row and
// the step of 1.2 lines must match that loop. The height passed in must be the one at which
// PdfKopf starts.
int CDarlehen::PdfSeitenanzahl(float ersteZeile, float untererRand, float zeilenhoehe) const
{
    const auto [von, bis] = PdfJahre();
    int seiten = 1;
    float y = PdfErsteZeile(ersteZeile, zeilenhoehe);
    for (int jahr = von; jahr <= bis; ++jahr)
    {
        if (PdfSeiteVoll(y, untererRand, zeilenhoehe))
        {
            ++seiten;
            y = PdfErsteZeile(ersteZeile, zeilenhoehe);
        }
        y -= 1.2f * zeilenhoehe;
    }
    return seiten;
}

void CDarlehen::Pdf()
{
    if (!PdfObjekt)
        return;
    PdfKopf();
    const auto [von, bis] = PdfJahre();
    const float breite = (RechterRand - LinkerRand) / 6;
    for (int jahr = von; jahr <= bis; ++jahr)
    {
        if (PdfSeiteVoll(TextY, UntererRand, Zeilenhoehe))
        {
            PdfPageFooter();
            SeiteWeiter();
            PdfKopf();
        }
        // Repayment from the building-society contract is added to the regular one, and the two
        // kinds of special repayment share a column.
        const double werte[] = {Zinsen(jahr).value, Tilgung(jahr).value + TilgungDurchBSV(jahr),
                                TilgungDurchSondertilgung(jahr) + TilgungDurchSondertilgung2(jahr),
                                Beitragbetrag(jahr).value, Restschuld(jahr).value};
        PdfObjekt->fit_textline(std::to_string(jahr), LinkerRand, TextY, "position {0 0}");
        for (int i = 0; i < 5; ++i)
            PdfObjekt->fit_textline(CMoney(werte[i]).CentText(true), LinkerRand + breite * (i + 2), TextY,
                                    "position {100 0}");
        nl(1.2f);
    }
    PdfPageFooter();
}

bool CDarlehen::Tilgungsplan(const char* name)
{
    return MakePdfFile(name, true);
}
