#pragma once
// A proposal page printed from a property record on the test server, read back as lines of
// words (pdftotext -bbox) and as pixels (pdftoppm).

#include "core/Global.h"
#include "PrivateFolder.h"
#include "core/tests/CoreDb.h"
#include "immoass/property/ImmoassPDF.h"
#include "immoass/property/ImmoBild.h"
#include "immoass/property/Immobilie.h"
#include "platform/pdf/tests/PdfProbe.h"
#include "platform/winbase/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace pagetest
{
// One printed line: its words left to right joined by blanks, with the words themselves.
struct Line
{
    double y = 0;
    std::string text;
    std::vector<kvtest::PdfWord> words;
};

// Words sharing a base line (within 2 points) make one line; lines from the top down.
inline std::vector<Line> Lines(std::vector<kvtest::PdfWord> words)
{
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.yMin != b.yMin ? a.yMin > b.yMin : a.xMin < b.xMin;
    });
    std::vector<Line> lines;
    for (const auto& w : words)
    {
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const Line& l) { return std::abs(l.y - w.yMin) < 2; });
        if (it == lines.end())
        {
            lines.push_back({w.yMin, "", {}});
            it = lines.end() - 1;
        }
        it->words.push_back(w);
    }
    for (auto& l : lines)
    {
        std::sort(l.words.begin(), l.words.end(),
                  [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        for (const auto& w : l.words)
            l.text += (l.text.empty() ? "" : " ") + w.text;
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.y > b.y; });
    return lines;
}

// The first line that starts with the text; null without one.
inline const Line* LineStarting(const std::vector<Line>& lines, const std::string& start)
{
    for (const auto& l : lines)
        if (l.text.rfind(start, 0) == 0)
            return &l;
    return nullptr;
}

inline const Line* LineContaining(const std::vector<Line>& lines, const std::string& part)
{
    for (const auto& l : lines)
        if (l.text.find(part) != std::string::npos)
            return &l;
    return nullptr;
}

inline int Index(const std::vector<Line>& lines, const Line* l)
{
    return l ? int(l - lines.data()) : -1;
}

// "inf" or "nan" standing as a number of their own, as a formatted infinity or NaN would.
inline bool HasNonNumber(const std::string& text)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static const std::regex bad("(^|[^a-zäöüß])-?(inf|nan)([^a-zäöüß]|$)");
    return std::regex_search(lower, bad);
}

// Pixels of the page whose red clearly stands above green and blue, in a box of PDF points.
inline int RedPixels(const kvtest::PdfPicture& pic, double x1, double y1, double x2, double y2)
{
    int n = 0;
    for (double x = x1; x <= x2; x += 1)
        for (double y = y1; y <= y2; y += 1)
        {
            kvtest::Rgb c = pic.at(x, y);
            n += c.r - c.g > 60 && c.r - c.b > 60;
        }
    return n;
}

// The proposal document with one page of class Page for the record.
template <class Page> class Document : public CImmoassPDF
{
  public:
    explicit Document(CImmobilie& i) : m_Immobilie(i) { SetImmobilie(&i); }
    void Pdf() override
    {
        Page page;
        page.Immobilie = &m_Immobilie;
        page.Assign(this);
        page.Pdf();
        Zeilenhoehe = page.Zeilenhoehe;
    }

  private:
    CImmobilie& m_Immobilie;
};

// The proposal with one page of class Page drawn from given figures (its Zeichnen).
template <class Page, class Werte> class WerteDokument : public CImmoassPDF
{
  public:
    WerteDokument(CImmobilie& i, Werte w) : m_Immobilie(i), m_Werte(std::move(w)) { SetImmobilie(&i); }
    void Pdf() override
    {
        Page page;
        page.Immobilie = &m_Immobilie;
        page.Assign(this);
        page.Zeichnen(m_Werte);
    }

  private:
    CImmobilie& m_Immobilie;
    Werte m_Werte;
};

class PageDb : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CGlobal().Exists(1), 1);
        ASSERT_EQ(CImmoBild().Exists(1), 1);
    }

    // The file the page was written to.
    template <class Page> std::string Print(CImmobilie& i)
    {
        Document<Page> doc(i);
        EXPECT_TRUE(doc.MakePdfFile("Seite", false));
        return doc.GetFileName();
    }

    pdftest::PrivateFolder m_folder{"kvseite"};
};
} // namespace pagetest
