/*
 * Writes the picture pages of the HTML report into the open report file: one page with a pie and
 * its explanations, and the record's flagged charts, two to a page. Both entry functions resolve
 * the handle first and return 0 before anything is written when that gives no record. Page content
 * goes between seitenAnfang and seitenEnde, which open and close the same nested tables and so
 * belong together as a pair. Charts are drawn in memory and embedded in the page, and data texts
 * are escaped before their line ends become tags.
 */
#include "immoass/property/ReportGrafikSeiten.h"

#include "core/Escape.h"
#include "immoass/property/GrafikReihen.h"
#include "immoass/property/WerZahltWas.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ImmobilieHtml.h"
#include "immoass/property/ReportProperty.h"
#include "platform/afxbase/Base64.h"
#include "platform/chart/Chart.h"
#include "platform/chart/YearChart.h"
#include "family/kvimmoass/records/ReportOutput.h"

using immohtml::schreibe;

namespace
{
using immohtml::kNeueZeile;
using immohtml::kSeitenEnde;
using immohtml::kSeitenTabelle;
constexpr int kBildBreite = 600;

// The search resumes behind the inserted text, so a replacement may contain the searched text:
// "\n" to "<br>\n" ends after one pass. `von` must not be empty, since find would then match at
// every position and the loop would not end.
std::string ersetzen(std::string text, const std::string& von, const std::string& nach)
{
    for (size_t pos = 0; (pos = text.find(von, pos)) != std::string::npos; pos += nach.size())
        text.replace(pos, von.size(), nach);
    return text;
}

CImmobilie* seitenRecord(int handle)
{
    return ReportFileOpen() ? ReportProperty(handle) : nullptr;
}

// A data text as page text: escaped, its line ends as line breaks.
std::string absatz(const std::string& daten)
{
    // Escaping comes before the tags are put in; the other way round the <br> would show as text.
    // "a\r\nb" becomes "a<br>\nb".
    std::string t = immohtml::text(ersetzen(daten, "\r\n", "\n"));
    return ersetzen(t, "\n", "<br>\n");
}

std::string bild(const std::vector<unsigned char>& png, int breite, int hoehe)
{
    // A chart that gave no bytes leaves its place empty instead of showing a broken picture.
    if (png.empty())
        return {};
    return Format("<img src=\"%s\" width=%d height=%d alt=\"\">", immohtml::pngAdresse(png).c_str(), breite, hoehe);
}

// Leaves the inner table open, so the caller's table_row calls land in it; `anker` is the jump
// target of the page and goes into the attribute unescaped.
void seitenAnfang(CImmobilie& i, const char* anker)
{
    ++i.AktuelleSeite;
    schreibe(kSeitenTabelle);
    i.HTMLKopf(0, 1);
    schreibe(std::string(kNeueZeile) + "<td align=left valign=top>\n");
    schreibe(std::string("<a name=\"") + anker + "\">&nbsp;</a>");
    schreibe("<table cellpadding=\"2\" width=600 align=\"center\">\n");
}

void seitenEnde(CImmobilie& i)
{
    schreibe("</table>\n");
    schreibe(std::string(kNeueZeile) + "<td align=left valign=bottom>\n");
    i.Berechnungsnummer();
    printed_by_korvane(&i);
    schreibe(kSeitenEnde);
}
} // namespace

namespace immohtml
{
std::string pngAdresse(const std::vector<unsigned char>& png)
{
    return "data:image/png;base64," + EncodeBase64(png.data(), png.size());
}
} // namespace immohtml

int WerZahltWas(int handle)
{
    CImmobilie* immobilie = seitenRecord(handle);
    if (!immobilie)
        return 0;
    CImmobilie& i = *immobilie;
    const WerZahltWasInhalt w = WerZahltWasBerechnen(i);
    seitenAnfang(i, "WerZahltWas");
    table_row("<h1>Wer zahlt was?</h1>", "", "", 1);

    CChartPie chart;
    chart.Clear();
    for (const CChartValue& v : w.Sektoren)
        chart.AddValue(v, 1);
    // The bytes are copied into png before ReleaseChart, so the page no longer depends on memory
    // of the chart.
    const MemBlock block = chart.DrawToMemory(int(w.Sektoren.size()), kBildBreite, 400);
    std::vector<unsigned char> png;
    if (block.len > 0 && block.data)
        png.assign(block.data, block.data + block.len);
    chart.ReleaseChart();
    table_row(bild(png, kBildBreite, 400), "", "", 1);

    std::string t = "<h2>Erläuterungen zur Grafik</h2>\n" + absatz(w.Einleitung) + "<br>\n<br>\n";
    for (const WerZahltWasAbsatz& a : w.Absaetze)
    {
        t += "<b>" + immohtml::text(a.Ueberschrift) + "</b><br>\n";
        for (const std::string& text : a.Texte)
            t += absatz(text) + "<br>\n";
        t += "<br>\n";
    }
    table_row(t, "", "", 1);
    seitenEnde(i);
    return 1;
}

int Grafiken(int handle)
{
    CImmobilie* immobilie = seitenRecord(handle);
    if (!immobilie)
        return 0;
    CImmobilie& i = *immobilie;
    // The flagged charts are collected first so that pages fill without gaps: flags on 0, 3 and 4
    // give one page with 0 and 3 and one with 4. With no flag set no page is written, and the
    // result is still 1.
    std::vector<int> an;
    for (int n = 0; n < kGrafikAnzahl; ++n)
        if (i.Grafiken[n].Drucken)
            an.push_back(n);
    for (size_t k = 0; k < an.size(); k += 2)
    {
        // The first page is "Grafiken", the next ones are numbered from 2: k = 2 gives
        // "Grafiken2", k = 4 gives "Grafiken3".
        seitenAnfang(i, k == 0 ? "Grafiken" : Format("Grafiken%zu", k / 2 + 1).c_str());
        for (size_t j = k; j < an.size() && j < k + 2; ++j)
        {
            const CImmoGrafik& g = i.Grafiken[an[j]];
            const YearChart reihen = GrafikReihen(i, an[j]);
            // The stored percent entity is turned back into its character first, as escaping would
            // otherwise show the entity itself.
            std::string zelle = "<h2>" + immohtml::text(ersetzen(g.Titel, "&#x25;", "%")) + "</h2>\n";
            zelle += bild(DrawYearChart(reihen, kBildBreite, 340), kBildBreite, 340);
            if (reihen.Years.empty())
                zelle += "<br>\nKeine Werte im gewählten Zeitraum.";
            std::string text = ersetzen(g.Text, "&#x25;", "%");
            // The text of chart 4 carries a %s placeholder. It is filled by plain replacement, not
            // by Format, so other percent signs in the text do no harm.
            if (an[j] == 4)
                text = ersetzen(text, "%s",
                                  i.Wertsteigerungsbezeichnung == "Werterhalt" ? "Werterhalt"
                                                                                : "Wertsteigerungen / Werterhalt");
            // Stored breaks become line ends so that they survive the escaping; absatz makes them
            // tags again.
            text = ersetzen(ersetzen(text, "<br>", "\n"), "<BR>", "\n");
            zelle += "<br>\n" + absatz(text) + "<br>\n<br>\n";
            table_row(zelle, "", "", 1);
        }
        seitenEnde(i);
    }
    return 1;
}
