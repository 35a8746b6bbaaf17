#include "platform/pdf/LineBreaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Widths that differ per letter, so a wrong range or order of the sum shows.
GlyphWidths widths()
{
    GlyphWidths w{};
    for (int c = 0; c < 256; ++c)
        w[c] = 250.0f + float(c % 7) * 61.3f;
    w[' '] = 278;
    w['\r'] = 0;
    return w;
}
} // namespace

// Whatever the box, the lines cover the text in order, each line's width is the sum of its
// glyphs and its blanks are counted (justified text stretches them); a text that fits is one
// line, ending at the text's end, its trailing blanks not drawn.
TEST(LineBreaker, LinesCarryTheirWidthAndBlanksForEveryBox)
{
    const Advances advances = ScaleWidths(widths(), 9.5f);
    const std::string texts[] = {"Miete", "Miete und Nebenkosten", "Miete und Nebenkosten  ", "a b c d\r",
                                 " vorn", "Zeile eins\nZeile zwei", "Wortohnejedenzwischenraum", "a  b   c"};
    std::vector<LineSpan> lines;
    for (const std::string& text : texts)
    {
        const float whole = TextWidth(text, advances);
        for (float box : {1.0f, 20.0f, 45.0f, 80.0f, whole - 0.01f, whole, whole + 5, 1000.0f})
        {
            BreakLines(text, advances, box, 0, lines);
            ASSERT_FALSE(lines.empty()) << text << " box " << box;
            size_t at = 0;
            for (const LineSpan& l : lines)
            {
                EXPECT_GE(l.begin, at) << text << " box " << box;
                EXPECT_LE(l.end, l.next);
                const std::string_view drawn = std::string_view(text).substr(l.begin, l.end - l.begin);
                EXPECT_EQ(l.width, TextWidth(drawn, advances)) << text << " box " << box;
                EXPECT_EQ(l.spaces, std::count(drawn.begin(), drawn.end(), ' ')) << text << " box " << box;
                EXPECT_TRUE(drawn.empty() || (drawn.back() != ' ' && drawn.back() != '\r')) << text;
                at = l.next;
            }
            EXPECT_EQ(lines.back().next, text.size()) << text << " box " << box;
            if (box >= whole && text.find('\n') == std::string::npos)
            {
                EXPECT_EQ(lines.size(), 1u) << text << " box " << box;
                EXPECT_TRUE(lines.back().paragraphEnd) << text;
                EXPECT_TRUE(FitsOneLine(text, advances, box)) << text;
            }
        }
    }
    // A limit on the lines leaves the rest behind the last one.
    BreakLines("eins zwei drei vier", advances, 30, 2, lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines.back().next, std::string("eins zwei drei vier").size());
}
