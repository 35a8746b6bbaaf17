// A 20-page text-heavy proposal written through our document base and PDF kit, against the same
// text written with libharu directly. Both build the document in memory with the same
// compression and convert their text to the code page inside the timed loop; the bare side
// breaks and justifies its lines itself with libharu's measuring and text calls, as a program
// written against libharu would. Before timing, both documents are checked to hold the same
// words, so the difference is the cost of our layer (option lists, our own line breaker, one
// text object per call).
#include "platform/afxbase/CodePage.h"
#include "family/kvimmoass/records/PDF.h"

#include "RatioReport.h"

#include <benchmark/benchmark.h>
#include <hpdf.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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
    // Built once, so both documents draw on the same strings and their making stays out of the
    // timing.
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
            // Each paragraph takes four sentences in a row, wrapping after the fifth: paragraph 3
            // has the sentences 3, 4, 0 and 1, and paragraph 5 repeats paragraph 0. Each sentence
            // ends in a blank, so they join cleanly and the paragraph ends in one too.
            for (int s = 0; s < 4; ++s)
                text += sentences[(p + s) % 5];
            c.paragraphs.push_back(text);
        }
        for (int r = 0; r < kRows; ++r)
        {
            c.labels.push_back("Position " + std::to_string(r + 1) + ": Grunderwerbsteuer und Notarkosten");
            char amount[32];
            // Row 0 gives "10.000,--", row 1 "17.137,--" and row 23 "171.151,--"; %03d keeps the
            // three digits after the dot.
            std::snprintf(amount, sizeof amount, "%d.%03d,--", 10 + r * 7, (r * 137) % 1000);
            c.amounts.push_back(amount);
        }
        return c;
    }();
    return c;
}

// Draws the pages only. ourDocument opens and closes the document around Pdf(), and the current
// height is kept in the base class's TextY, which each step here reads and moves on.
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
                // ShowBoxed reports how far down the text reached in TiefstesY. Without taking
                // that over, the next paragraph would be written over this one.
                TextY = TiefstesY;
                nl(1.5);
            }
            for (size_t r = 0; r < c.labels.size(); ++r)
            {
                nl(1);
                PdfObjekt->fit_textline(c.labels[r], LinkerRand, TextY, "position {0 0}");
                // The amount ends 30 points left of the margin to leave room for "EUR";
                // bareDocument gets the same right alignment by subtracting the measured text
                // width.
                PdfObjekt->fit_textline(c.amounts[r], RechterRand - 30, TextY, "position {100 0}");
                PdfObjekt->fit_textline("EUR", RechterRand, TextY, "position {100 0}");
            }
            PdfPageFooter("");
        }
    }
};

std::string ourDocument()
{
    BenchDoc doc;
    // These two values match y = 800 and line = 11 in bareDocument; change them together, or the
    // two sides no longer lay out the same page.
    doc.ErsteZeile = 800;
    doc.Zeilenhoehe = 11;
    doc.PdfDocumentHeader();
    doc.Pdf();
    doc.PdfDocumentFooter();
    long bytes = 0;
    const char* data = doc.PdfObjekt->get_buffer(&bytes);
    // The length is passed because PDF data may hold zero bytes, and the copy is made while doc
    // still exists.
    return std::string(data, size_t(bytes));
}

void onError(HPDF_STATUS, HPDF_STATUS, void*) {}

// Breaks a paragraph (in the code page) into lines of the box width at blanks with libharu's
// measuring, and writes each line, justified by word spacing but for the paragraph's last.
float bareParagraph(HPDF_Page page, const std::string& text, float left, float width, float y, float lead)
{
    // The text is in a code page of one byte per character, so the count libharu measures can be
    // used directly as an offset. At the start of each pass p stands on a character that is not a
    // blank.
    const char* p = text.c_str();
    while (*p == ' ')
        ++p;
    while (*p)
    {
        HPDF_REAL used = 0;
        HPDF_UINT n = HPDF_Page_MeasureText(page, p, width, HPDF_TRUE, &used);
        // The lower limit of 1 makes p move on even when not a single character fits; with 0 the
        // loop would never end.
        if (n == 0) // a word wider than the box is split where it overflows
            n = std::max<HPDF_UINT>(1, HPDF_Page_MeasureText(page, p, width, HPDF_FALSE, &used));
        // The measured part may end in blanks. They are cut off, since they would otherwise count
        // as gaps and as width when the line is justified.
        std::string line(p, n);
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        p += n;
        while (*p == ' ')
            ++p;
        const long spaces = std::count(line.begin(), line.end(), ' ');
        // The blanks after the break are already skipped, so *p is 0 on the last line even though
        // the paragraph ends in a blank.
        const bool justify = *p != 0 && spaces > 0;
        if (justify)
            HPDF_Page_SetWordSpace(page, (width - HPDF_Page_TextWidth(page, line.c_str())) / float(spaces));
        HPDF_Page_TextOut(page, left, y, line.c_str());
        // libharu includes the word spacing in its measuring, so it must be 0 again before the
        // next line is measured.
        if (justify)
            HPDF_Page_SetWordSpace(page, 0);
        // Only moves down between lines, so the result is the baseline of the last line and the
        // caller adds the gap.
        if (*p)
            y -= lead;
    }
    return y;
}

std::string bareDocument()
{
    const Content& c = content();
    HPDF_Doc pdf = HPDF_New(onError, nullptr);
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "korvane");
    HPDF_Font normal = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
    HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding");
    HPDF_Font product = HPDF_GetFont(pdf, "Helvetica-BoldOblique", "WinAnsiEncoding");
    // The text box is 470 points wide. Lines inside a paragraph are fontSize (10) apart, while
    // headings, gaps and rows count in units of line (11).
    const float left = 75, right = 545, line = 11, fontSize = 10;
    for (int p = 0; p < kPages; ++p)
    {
        HPDF_Page page = HPDF_AddPage(pdf);
        HPDF_Page_SetWidth(page, 595);
        HPDF_Page_SetHeight(page, 842);
        // PDF heights count from the bottom edge of the page, so moving down the page means
        // subtracting.
        float y = 800;
        // One text object spans the whole page. It has to be closed before the link annotation is
        // made, as that does not belong to the text.
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, bold, 12);
        // The fonts use WinAnsiEncoding, while the strings in the source are UTF-8; each text is
        // converted at the point of use, so the conversion is timed.
        HPDF_Page_TextOut(page, left, y, Utf8ToCp1252("Erläuterungen zur Grafik").c_str());
        HPDF_Page_SetFontAndSize(page, normal, fontSize);
        y -= 2 * line;
        for (const auto& paragraph : c.paragraphs)
            y = bareParagraph(page, Utf8ToCp1252(paragraph), left, right - left, y, fontSize) - 1.5f * line;
        for (size_t r = 0; r < c.labels.size(); ++r)
        {
            y -= line;
            HPDF_Page_TextOut(page, left, y, Utf8ToCp1252(c.labels[r]).c_str());
            const std::string amount = Utf8ToCp1252(c.amounts[r]);
            HPDF_Page_TextOut(page, right - 30 - HPDF_Page_TextWidth(page, amount.c_str()), y,
                              amount.c_str());
            HPDF_Page_TextOut(page, right - HPDF_Page_TextWidth(page, "EUR"), y, "EUR");
        }
        y = 60;
        HPDF_Page_SetFontAndSize(page, normal, 8);
        // The footer's words take part in the comparison, so they have to agree with what
        // PdfPageFooter and the base class write on our side.
        HPDF_Page_TextOut(page, left, y, ("Seite " + std::to_string(p + 1)).c_str());
        HPDF_Page_SetFontAndSize(page, product, 8);
        // The width depends on the current font, so it is measured after the font has been set; it
        // places both the text and the link area around it.
        const float pw = HPDF_Page_TextWidth(page, "korvane");
        HPDF_Page_TextOut(page, right - pw, y, "korvane");
        HPDF_Page_EndText(page);
        HPDF_Rect rect = {right - pw - 2, y - 3, right + 2, y + 9};
        HPDF_Annotation link = HPDF_Page_CreateURILinkAnnot(page, rect, "https://www.korvane.de");
        HPDF_LinkAnnot_SetBorderStyle(link, 0, 0, 0);
    }
    HPDF_SaveToStream(pdf);
    std::string bytes(HPDF_GetStreamSize(pdf), '\0');
    // got goes in as the room in the buffer and comes back as the bytes read, to which the string
    // is then cut.
    HPDF_UINT32 got = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &got);
    bytes.resize(got);
    HPDF_Free(pdf);
    return bytes;
}

// The words a document shows: the strings of its (inflated) content streams split at blanks,
// sorted, so two documents compare whatever their object order.
std::vector<std::string> words(const std::string& pdf)
{
    std::vector<std::string> out;
    for (size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at))
    {
        // Skip "endstream" and find the data after the line end.
        if (at >= 3 && pdf.compare(at - 3, 3, "end") == 0)
        {
            // The hit was the tail of "endstream"; stepping over its six letters lets the search
            // go on to the next stream.
            at += 6;
            continue;
        }
        size_t begin = at + 6;
        if (pdf.compare(begin, 2, "\r\n") == 0)
            begin += 2;
        else if (pdf[begin] == '\n')
            ++begin;
        const size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        std::string data;
        z_stream z{};
        inflateInit(&z);
        // The input may include the line end before "endstream"; inflate stops by itself at the
        // end of the compressed data.
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + begin));
        z.avail_in = uInt(end - begin);
        char buf[65536];
        int rc = Z_OK;
        // Each pass empties up to 64 KB into data. Anything other than Z_OK ends the loop, and
        // only Z_STREAM_END counts as a complete stream.
        while (rc == Z_OK)
        {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            rc = inflate(&z, Z_NO_FLUSH);
            data.append(buf, sizeof buf - z.avail_out);
        }
        inflateEnd(&z);
        if (rc != Z_STREAM_END)
            data = pdf.substr(begin, end - begin); // not compressed
        // Literal strings, with their escapes undone.
        for (size_t i = 0; i < data.size(); ++i)
        {
            if (data[i] != '(')
                continue;
            std::string text;
            int depth = 1;
            // Unescaped parentheses may nest, so only the one that brings depth back to 0 ends the
            // string. An escaped one takes the first branch and is added as plain text.
            for (++i; i < data.size() && depth > 0; ++i)
            {
                char ch = data[i];
                if (ch == '\\' && i + 1 < data.size())
                {
                    ch = data[++i];
                    if (ch >= '0' && ch <= '7')
                    {
                        // Up to three octal digits form one byte: \344 gives 3 * 64 + 4 * 8 + 4 =
                        // 228, the code of ä. The inner loop stops one past the last digit, so i
                        // steps back for the outer loop's own increment.
                        int v = 0;
                        for (int k = 0; k < 3 && i < data.size() && data[i] >= '0' && data[i] <= '7';
                             ++k, ++i)
                            v = v * 8 + (data[i] - '0');
                        --i;
                        ch = char(v);
                    }
                    else if (ch == 'n')
                        ch = '\n';
                    else if (ch == 'r')
                        ch = '\r';
                    else if (ch == 't')
                        ch = '\t';
                }
                else if (ch == '(')
                    ++depth;
                else if (ch == ')' && --depth == 0)
                    break;
                text += ch;
            }
            size_t w = 0;
            while (w < text.size())
            {
                // Without a further blank, find returns npos and min turns it into the end of the
                // text. Two blanks in a row give e == w and add no word. Words do not join across
                // strings, so each side must write a word in one piece.
                const size_t e = std::min(text.find(' ', w), text.size());
                if (e > w)
                    out.push_back(text.substr(w, e - w));
                w = e + 1;
            }
        }
        at = end + 9;
    }
    // Sorting removes the order but keeps repeated words, so both documents must also hold each
    // word equally often.
    std::sort(out.begin(), out.end());
    return out;
}

// Both sides must write the same words, or the comparison means nothing.
bool sameWords(benchmark::State& state)
{
    // The check runs once for the whole process, and both benchmarks use its result.
    static const bool same = [] {
        const std::vector<std::string> ours = words(ourDocument()), bare = words(bareDocument());
        if (ours.empty() || ours != bare)
            std::fprintf(stderr, "PdfTextBench: the documents differ: %zu words against %zu\n", ours.size(),
                         bare.size());
        // Two empty lists would be equal, so finding no words at all also counts as a failure.
        return !ours.empty() && ours == bare;
    }();
    // SkipWithError does not leave the benchmark function; the caller must return on false before
    // it enters the timed loop.
    if (!same)
        state.SkipWithError("the two documents do not hold the same words");
    return same;
}

// Times one side's whole document, built in memory.
void timeDocument(benchmark::State& state, std::string (*document)())
{
    if (!sameWords(state))
        return;
    size_t bytes = 0;
    for (auto _ : state)
    {
        // The string is created and freed in each pass, so releasing the finished document is
        // timed on both sides.
        const std::string pdf = document();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_DocumentBase(benchmark::State& state)
{
    timeDocument(state, ourDocument);
}

void BM_LibharuDirect(benchmark::State& state)
{
    timeDocument(state, bareDocument);
}
} // namespace

BENCHMARK(BM_DocumentBase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibharuDirect)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The names must be those registered above, with ours first and the bare side second.
    return kvbench::runWithRatios(
        argc, argv, {{"BM_DocumentBase", "BM_LibharuDirect", 1.5, "PdfTextBench: ours vs bare libharu"}});
}
