// A 20-page text-heavy proposal written through our document base and PDF kit, against the same
// content written with libharu directly. Both build the document in memory with the same
// compression, so the difference is the cost of our layer (option lists, code page conversion,
// our own line breaker).
#include "platform/afx/CodePage.h"
#include "platform/kvimmoass/PDF.h"

#include <benchmark/benchmark.h>
#include <hpdf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int kPages = 20;
constexpr int kParagraphs = 6;
constexpr int kRows = 24;

struct Content
{
    std::vector<std::string> paragraphs;
    std::vector<std::string> labels;
    std::vector<std::string> amounts;
};

const Content& content()
{
    static const Content c = [] {
        Content c;
        const char* sentences[] = {
            "Durch den Erwerb der Immobilie reduziert sich die Steuerlast des Erwerbers in den Jahren 2025 "
            "bis 2044 "
            "um ca. EUR 48.312,--. ",
            "Die ausgewiesene Steuerersparnis ist mit der eigenen Investition nach Steuern verrechnet. ",
            "Aus der Bewirtschaftung der Immobilie ergeben sich laufende Unterdeckungen nach Steuern von "
            "insgesamt "
            "EUR 12.500,--, die vom Erwerber getragen werden. ",
            "Bei einer angenommenen Wertsteigerung von 1,50 % p.a. beträgt der Wert der Immobilie zum Ende "
            "des "
            "Jahres 2044 ca. EUR 412.000,--. ",
            "Die Wohnfläche beträgt 84,50 m², davon 20,00 m² selbstgenutzt; der Grundstücksanteil ist ½. "};
        for (int p = 0; p < kParagraphs; ++p)
        {
            std::string text;
            for (int s = 0; s < 4; ++s)
                text += sentences[(p + s) % 5];
            c.paragraphs.push_back(text);
        }
        for (int r = 0; r < kRows; ++r)
        {
            c.labels.push_back("Position " + std::to_string(r + 1) + ": Grunderwerbsteuer und Notarkosten");
            char amount[32];
            std::snprintf(amount, sizeof amount, "%d.%03d,--", 10 + r * 7, (r * 137) % 1000);
            c.amounts.push_back(amount);
        }
        return c;
    }();
    return c;
}

class BenchDoc : public CPDF
{
  public:
    void Pdf() override
    {
        const Content& c = content();
        for (int page = 0; page < kPages; ++page)
        {
            PdfPageHeader();
            PdfObjekt->setfont(FontFett, 12);
            PdfObjekt->fit_textline("Erläuterungen zur Grafik", LinkerRand, TextY, "position {0 0}");
            nl(2);
            PdfObjekt->setfont(FontNormal, Schriftgroesse);
            for (const auto& paragraph : c.paragraphs)
            {
                ShowBoxed(paragraph, LinkerRand, TextY, RechterRand - LinkerRand, "justify", "");
                TextY = TiefstesY;
                nl(1.5);
            }
            for (size_t r = 0; r < c.labels.size(); ++r)
            {
                nl(1);
                PdfObjekt->fit_textline(c.labels[r], LinkerRand, TextY, "position {0 0}");
                PdfObjekt->fit_textline(c.amounts[r], RechterRand - 30, TextY, "position {100 0}");
                PdfObjekt->fit_textline("EUR", RechterRand, TextY, "position {100 0}");
            }
            PdfPageFooter("");
        }
    }
};

void BM_DocumentBase(benchmark::State& state)
{
    long bytes = 0;
    for (auto _ : state)
    {
        BenchDoc doc;
        doc.ErsteZeile = 800;
        doc.Zeilenhoehe = 11;
        doc.PdfDocumentHeader();
        doc.Pdf();
        doc.PdfDocumentFooter();
        doc.PdfObjekt->get_buffer(&bytes);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void onError(HPDF_STATUS, HPDF_STATUS, void*) {}

// The same pages with libharu's own calls; its text is held in the code page already, as a
// program written against libharu would hold it.
void BM_LibharuDirect(benchmark::State& state)
{
    const Content& c = content();
    std::vector<std::string> paragraphs, labels, amounts;
    for (const auto& p : c.paragraphs)
        paragraphs.push_back(Utf8ToCp1252(p));
    for (const auto& l : c.labels)
        labels.push_back(Utf8ToCp1252(l));
    amounts = c.amounts;
    const std::string title = Utf8ToCp1252("Erläuterungen zur Grafik");
    long bytes = 0;
    for (auto _ : state)
    {
        HPDF_Doc pdf = HPDF_New(onError, nullptr);
        HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
        HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "korvane");
        HPDF_Font normal = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
        HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding");
        HPDF_Font product = HPDF_GetFont(pdf, "Helvetica-BoldOblique", "WinAnsiEncoding");
        const float left = 75, right = 545, line = 11;
        for (int p = 0; p < kPages; ++p)
        {
            HPDF_Page page = HPDF_AddPage(pdf);
            HPDF_Page_SetWidth(page, 595);
            HPDF_Page_SetHeight(page, 842);
            float y = 800;
            HPDF_Page_BeginText(page);
            HPDF_Page_SetFontAndSize(page, bold, 12);
            HPDF_Page_TextOut(page, left, y, title.c_str());
            HPDF_Page_SetFontAndSize(page, normal, 10);
            y -= 2 * line;
            for (const auto& paragraph : paragraphs)
            {
                // libharu's own box: top at one font size above the first base line.
                HPDF_UINT len = 0;
                HPDF_Page_TextRect(page, left, y + 10, right, 0, paragraph.c_str(), HPDF_TALIGN_JUSTIFY,
                                   &len);
                y = HPDF_Page_GetCurrentTextPos(page).y - 1.5f * line;
            }
            for (size_t r = 0; r < labels.size(); ++r)
            {
                y -= line;
                HPDF_Page_TextOut(page, left, y, labels[r].c_str());
                float w = HPDF_Page_TextWidth(page, amounts[r].c_str());
                HPDF_Page_TextOut(page, right - 30 - w, y, amounts[r].c_str());
                HPDF_Page_TextOut(page, right - HPDF_Page_TextWidth(page, "EUR"), y, "EUR");
            }
            y = 60;
            HPDF_Page_SetFontAndSize(page, normal, 8);
            HPDF_Page_TextOut(page, left, y, ("Seite " + std::to_string(p + 1)).c_str());
            HPDF_Page_SetFontAndSize(page, product, 8);
            float pw = HPDF_Page_TextWidth(page, "korvane");
            HPDF_Page_TextOut(page, right - pw, y, "korvane");
            HPDF_Page_EndText(page);
            HPDF_Rect rect = {right - pw - 2, y - 3, right + 2, y + 9};
            HPDF_Annotation link = HPDF_Page_CreateURILinkAnnot(page, rect, "https://www.korvane.de");
            HPDF_LinkAnnot_SetBorderStyle(link, 0, 0, 0);
        }
        HPDF_SaveToStream(pdf);
        bytes = static_cast<long>(HPDF_GetStreamSize(pdf));
        std::vector<HPDF_BYTE> buffer(bytes);
        HPDF_UINT32 got = static_cast<HPDF_UINT32>(bytes);
        HPDF_ReadFromStream(pdf, buffer.data(), &got);
        benchmark::DoNotOptimize(buffer.data());
        HPDF_Free(pdf);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
} // namespace

BENCHMARK(BM_DocumentBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibharuDirect)->Unit(benchmark::kMillisecond);
