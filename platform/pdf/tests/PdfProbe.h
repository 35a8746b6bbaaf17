#pragma once
// Reads back what a test wrote, through poppler's command line tools: the words of a page with
// their boxes (pdftotext -bbox) and the colour of a pixel of the page picture (pdftoppm); and
// from the file itself, which filters the pages' content streams have.

#include "testsupport/RunCommand.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kvtest
{
struct PdfWord
{
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // PDF points, y growing upwards
};

inline std::string decodeEntities(std::string s)
{
    const std::pair<const char*, const char*> map[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : map)
        for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += std::string(to).size())
            s.replace(pos, std::string(from).size(), to);
    return s;
}

inline double attribute(const std::string& tag, const std::string& name)
{
    auto pos = tag.find(name + "=\"");
    if (pos == std::string::npos)
        return 0;
    return std::strtod(tag.c_str() + pos + name.size() + 2, nullptr);
}

// Words of page `page` (1-based).
inline std::vector<PdfWord> PdfWords(const std::string& file, int page = 1)
{
    std::string html = runCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                  std::to_string(page) + " '" + file + "' - 2>/dev/null");
    std::vector<PdfWord> words;
    double height = 842;
    auto pg = html.find("<page ");
    if (pg != std::string::npos)
        height = attribute(html.substr(pg, html.find('>', pg) - pg), "height");
    for (size_t pos = 0; (pos = html.find("<word ", pos)) != std::string::npos;)
    {
        auto close = html.find('>', pos);
        auto end = html.find("</word>", close);
        std::string tag = html.substr(pos, close - pos);
        PdfWord w;
        w.text = decodeEntities(html.substr(close + 1, end - close - 1));
        w.xMin = attribute(tag, "xMin");
        w.xMax = attribute(tag, "xMax");
        w.yMin = height - attribute(tag, "yMax");
        w.yMax = height - attribute(tag, "yMin");
        words.push_back(w);
        pos = end;
    }
    return words;
}

inline std::string PdfText(const std::string& file)
{
    return runCommand("pdftotext -layout '" + file + "' - 2>/dev/null");
}

inline const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text)
{
    for (const auto& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

struct Rgb
{
    int r = -1, g = -1, b = -1;
};

// The page rendered at 72 dpi, so one pixel is one point; (x, y) in PDF points from the bottom left.
class PdfPicture
{
  public:
    PdfPicture(const std::string& file, int page = 1)
    {
        std::string base = file + ".probe";
        runCommand("pdftoppm -r 72 -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                   " '" + file + "' '" + base + "' 2>/dev/null");
        std::ifstream in(base + ".ppm", std::ios::binary);
        std::string magic;
        in >> magic >> m_width >> m_height;
        int maxval = 0;
        in >> maxval;
        in.get();
        m_pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::remove((base + ".ppm").c_str());
    }
    int width() const { return m_width; }
    Rgb at(double x, double y) const
    {
        int px = static_cast<int>(x), py = m_height - 1 - static_cast<int>(y);
        if (px < 0 || py < 0 || px >= m_width || py >= m_height ||
            m_pixels.size() < static_cast<size_t>(m_width * m_height * 3))
            return {};
        size_t i = (static_cast<size_t>(py) * m_width + px) * 3;
        return {static_cast<unsigned char>(m_pixels[i]), static_cast<unsigned char>(m_pixels[i + 1]),
                static_cast<unsigned char>(m_pixels[i + 2])};
    }

  private:
    int m_width = 0, m_height = 0;
    std::string m_pixels;
};

inline bool Near(const Rgb& c, int r, int g, int b, int tolerance = 40)
{
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline std::string ReadFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The content stream of each page as the file stores it, in the order of the page dictionaries:
// its object number, its dictionary, whether that names the /FlateDecode filter, and its bytes
// as stored. Reads files as the kit writes them: no object streams, each dictionary in the open.
struct PageContent
{
    long object = 0;
    bool compressed = false;
    std::string dictionary;
    std::string bytes;
};

inline std::vector<PageContent> PageContents(const std::string& file)
{
    const std::string pdf = ReadFile(file);
    std::vector<PageContent> result;
    for (size_t pos = 0; (pos = pdf.find("/Type /Page", pos)) != std::string::npos;)
    {
        pos += 11;
        if (pos < pdf.size() && pdf[pos] == 's')
            continue; // the page tree
        const size_t begin = pdf.rfind("<<", pos), end = pdf.find(">>", pos);
        const size_t contents = pdf.find("/Contents ", begin);
        if (begin == std::string::npos || end == std::string::npos || contents == std::string::npos ||
            contents > end)
            continue;
        PageContent c;
        c.object = std::strtol(pdf.c_str() + contents + 10, nullptr, 10);
        const size_t at = pdf.find("\n" + std::to_string(c.object) + " 0 obj");
        const size_t stream = at == std::string::npos ? std::string::npos : pdf.find("stream", at);
        if (stream != std::string::npos)
        {
            c.dictionary = pdf.substr(at + 1, stream - at - 1);
            // "/Filter /FlateDecode" or "/Filter [ /FlateDecode ]"
            const size_t filter = c.dictionary.find("/Filter");
            c.compressed = filter != std::string::npos &&
                           c.dictionary.substr(filter, c.dictionary.find('\n', filter) - filter).find("/FlateDecode") !=
                               std::string::npos;
            size_t data = stream + 6;
            data += pdf.compare(data, 2, "\r\n") == 0 ? 2 : 1;
            const size_t stop = pdf.find("endstream", data);
            if (stop != std::string::npos)
                c.bytes = pdf.substr(data, stop - data);
        }
        result.push_back(std::move(c));
    }
    return result;
}
} // namespace kvtest
