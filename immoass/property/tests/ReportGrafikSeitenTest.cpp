// The picture pages of the HTML proposal: "Wer zahlt was?" and the flagged charts, with their
// pictures inside the page.
#include "immoass/property/ReportGrafikSeiten.h"
#include "BeispielImmobilie.h"
#include "HtmlCapture.h"
#include "PropertyFixture.h"
#include "immoass/property/GrafikReihen.h"
#include "immoass/property/WerZahltWas.h"
#include "immoass/property/Immobilie.h"
#include "immoass/property/ReportProperty.h"
#include "platform/afxbase/Base64.h"
#include "platform/afxbase/CodePage.h"
#include "platform/chart/tests/PngPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The pictures of the page, decoded, in order.
std::vector<std::vector<unsigned char>> bilder(const std::string& html)
{
    static const std::string kAnfang = "src=\"data:image/png;base64,";
    std::vector<std::vector<unsigned char>> ergebnis;
    // Each turn resumes the search at the closing quote of the picture just read, so the result
    // keeps the order of the page.
    for (size_t p = html.find(kAnfang); p != std::string::npos; p = html.find(kAnfang, p))
    {
        p += kAnfang.size();
        const size_t ende = html.find('"', p);
        // A picture that cannot be decoded becomes an empty entry. The number of pictures stays
        // right, and the fault shows when the picture itself is checked.
        const std::string bytes = DecodeBase64(html.substr(p, ende - p)).value_or("");
        ergebnis.emplace_back(bytes.begin(), bytes.end());
        p = ende;
    }
    return ergebnis;
}

// The page with each picture's address replaced, for the golden file.
std::string ohneBilder(std::string html)
{
    static const std::string kAnfang = "data:image/png;base64,";
    // The replacement does not contain the search text, so searching on from the same place finds
    // the next picture and the loop ends. The golden file thus holds markup only; the pixels are
    // compared by gleichesBild.
    for (size_t p = html.find(kAnfang); p != std::string::npos; p = html.find(kAnfang, p))
        html.replace(p, html.find('"', p) - p, "@PNG@");
    return html;
}

// Both pictures decode to the size and show the same colours at a grid of fixed points.
void gleichesBild(const std::vector<unsigned char>& seite, const std::vector<unsigned char>& direkt,
                  int breite, int hoehe, const char* was)
{
    kvtest::Picture a(seite), b(direkt);
    ASSERT_TRUE(a.ok()) << was;
    ASSERT_TRUE(b.ok()) << was;
    EXPECT_EQ(a.width(), breite) << was;
    EXPECT_EQ(a.height(), hoehe) << was;
    int farbig = 0;
    // For 600 by 400 pixels this gives 15 columns and 11 rows, 165 points; at a height of 340
    // there are 10 rows and 150 points.
    for (int y = 5; y < hoehe; y += 37)
        for (int x = 5; x < breite; x += 41)
        {
            EXPECT_EQ(a.rgb(x, y), b.rgb(x, y)) << was << " at " << x << "," << y;
            // Two white pictures would agree at every point, so at least one sampled point has to
            // be coloured.
            farbig += a.rgb(x, y) != 0xFFFFFF;
        }
    EXPECT_GT(farbig, 0) << was << ": the picture is not blank";
}

class ReportGrafikSeiten : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_handle = CreateProperty();
        CImmobilie& i = immobilie();
        // Clearing has to come first: it sets prices, costs and savings plan to zero and would
        // wipe out the example's figures if it ran afterwards.
        proptest::clearInputs(i);
        proptest::beispielImmobilie(i);
        i.Finanzierungsvorschlag = "Finanzierungsvorschlag Lindenstraße";
        i.Bezeichnung = "Lindenstraße 4";
        i.Einheit = "Wohnung 3";
    }
    void TearDown() override { DeleteProperty(m_handle); }
    // Looks up the record by its handle on each call and dereferences the result, so it may be
    // used only between SetUp and TearDown.
    CImmobilie& immobilie() { return *ReportProperty(m_handle); }
    int m_handle = 0;
};
} // namespace

TEST_F(ReportGrafikSeiten, UnknownHandlesAndAMissingFileWriteNothing)
{
    // A handle that was valid once. Together with 0 and a number not handed out here, it covers
    // the ways in which a handle can miss its record.
    const int freigegeben = CreateProperty();
    DeleteProperty(freigegeben);
    for (auto seite : {&WerZahltWas, &Grafiken})
    {
        // Here the handle is valid and only the report file is missing; inside the recording below
        // it is the other way round.
        EXPECT_EQ(seite(m_handle), 0) << "no report file open";
        const std::string text = htmltest::aufzeichnen([&] {
            EXPECT_EQ(seite(0), 0);
            EXPECT_EQ(seite(freigegeben), 0);
            EXPECT_EQ(seite(987654), 0);
        });
        EXPECT_EQ(text, "");
    }
}

TEST_F(ReportGrafikSeiten, WhoPaysWhatShowsThePieOfTheSameSectorsAsThePdf)
{
    CImmobilie& i = immobilie();
    const std::string html = htmltest::seite([&] { EXPECT_EQ(WerZahltWas(m_handle), 1); });
    EXPECT_TRUE(htmltest::enthaelt(html, "<a name=\"WerZahltWas\">"));
    EXPECT_TRUE(htmltest::enthaelt(html, "Erläuterungen zur Grafik"));
    EXPECT_FALSE(htmltest::keineZahl(html));
    EXPECT_EQ(i.AktuelleSeite, 1);
    const auto png = bilder(html);
    ASSERT_EQ(png.size(), 1u);
    // The expected pie is built from the same calculated sectors and drawn at the same 600 by 400
    // pixels, so the page's picture has to match it point by point.
    const WerZahltWasInhalt w = WerZahltWasBerechnen(i);
    CChartPie pie;
    for (const CChartValue& v : w.Sektoren)
        pie.AddValue(v, 1);
    const MemBlock block = pie.DrawToMemory(int(w.Sektoren.size()), 600, 400);
    gleichesBild(png[0], std::vector<unsigned char>(block.data, block.data + block.len), 600, 400, "pie");
    // The first print has moved the counter to 1. Setting it back lets the golden print start from
    // the same state as the first.
    i.AktuelleSeite = 0;
    htmltest::golden("werzahltwas.html", ohneBilder(htmltest::aufzeichnen([&] { WerZahltWas(m_handle); })));
}

TEST_F(ReportGrafikSeiten, FlaggedChartsTwoToAPageWithTheirTitlesEscaped)
{
    CImmobilie& i = immobilie();
    i.TabellenVon = i.Kauf.year;
    i.TabellenBis = i.Kauf.year + 15;
    for (int n = 0; n < kGrafikAnzahl; ++n)
        i.Grafiken[n].Drucken = n == 0 || n == 2 || n == 5;
    // Angle brackets and the ampersand have to arrive escaped, and %s has to arrive literally,
    // which would fail if the title were used as a format string.
    i.Grafiken[0].Titel = "<b>&%s";
    // The line feed has to become a line break in the page, while the brackets around the 2 are
    // escaped and not taken for a tag.
    i.Grafiken[2].Text = "Zeile 1\nZeile <2>";
    const std::string html = htmltest::seite([&] { EXPECT_EQ(Grafiken(m_handle), 1); });
    EXPECT_EQ(i.AktuelleSeite, 2) << "three charts on two pages";
    EXPECT_TRUE(htmltest::enthaelt(html, "<a name=\"Grafiken\">"));
    EXPECT_TRUE(htmltest::enthaelt(html, "&lt;b&gt;&amp;%s"));
    EXPECT_FALSE(htmltest::enthaelt(html, "<b>&%s"));
    EXPECT_TRUE(htmltest::enthaelt(html, "Zeile 1<br>\nZeile &lt;2&gt;"));
    EXPECT_FALSE(htmltest::keineZahl(html));
    const auto png = bilder(html);
    ASSERT_EQ(png.size(), 3u);
    // The flagged charts in page order. Picture k has to equal chart nummern[k] drawn directly, so
    // swapped pictures fail here.
    const int nummern[] = {0, 2, 5};
    for (size_t k = 0; k < png.size(); ++k)
        gleichesBild(png[k], DrawYearChart(GrafikReihen(i, nummern[k]), 600, 340), 600, 340,
                     i.Grafiken[nummern[k]].Titel.c_str());
    i.AktuelleSeite = 0;
    htmltest::golden("grafiken.html", ohneBilder(htmltest::aufzeichnen([&] { Grafiken(m_handle); })));

    // Without a flagged chart not even the anchor is written, and the page counter stays at 0.
    for (CImmoGrafik& g : i.Grafiken)
        g.Drucken = 0;
    i.AktuelleSeite = 0;
    EXPECT_EQ(htmltest::aufzeichnen([&] { Grafiken(m_handle); }), "") << "no chart flagged";
    EXPECT_EQ(i.AktuelleSeite, 0);
}

TEST_F(ReportGrafikSeiten, AnEmptyRangeDrawsAnEmptyFrameWithItsTitle)
{
    CImmobilie& i = immobilie();
    i.TabellenVon = 2030;
    // The range ends one year before it begins and so holds no year. The flagged chart still gets
    // its title, with a sentence in place of values.
    i.TabellenBis = 2029;
    for (int n = 0; n < kGrafikAnzahl; ++n)
        i.Grafiken[n].Drucken = n == 1;
    const std::string html = htmltest::seite([&] { Grafiken(m_handle); });
    EXPECT_TRUE(htmltest::enthaelt(html, "Keine Werte im gewählten Zeitraum."));
    EXPECT_TRUE(htmltest::enthaelt(html, "<h2>")) << "the title stands above the empty frame";
    EXPECT_FALSE(htmltest::keineZahl(html));
}
