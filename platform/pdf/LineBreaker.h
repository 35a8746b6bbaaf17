#pragma once
// Our own line breaker for boxed text. It works on single-byte (code page 1252) text with the
// glyph widths of the font, so it can measure without drawing and tell where the text that did
// not fit begins.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

// Glyph widths of one font in thousandths of the font size, indexed by the byte.
using GlyphWidths = std::array<float, 256>;

// The advance of each byte in points at one font size (width * size / 1000), worked out once
// for the many texts set in that font and size.
struct Advances
{
    std::array<float, 256> points{};
};
Advances ScaleWidths(const GlyphWidths& widths, float fontSize);

struct LineSpan
{
    size_t begin = 0;          // first byte of the line
    size_t end = 0;            // one past the last byte drawn (trailing blanks dropped)
    size_t next = 0;           // where the following line starts
    float width = 0;           // drawn width in points
    int spaces = 0;            // blanks inside the line, for justified text
    bool paragraphEnd = false; // ends at a line feed or at the end of the text
};

float TextWidth(std::string_view text, const Advances& advances);

// True when BreakLines would put the whole text on one line of boxWidth.
bool FitsOneLine(std::string_view text, const Advances& advances, float boxWidth);

// Breaks at blanks into `lines` (cleared first; its storage serves the next text); a word wider
// than the box is split where it overflows, so every line takes at least one character and the
// loop always ends. "\n" (and "\r\n") force a break. maxLines 0 = no limit. The text after
// the last line starts at lines.back().next (or 0).
void BreakLines(std::string_view text, const Advances& advances, float boxWidth, size_t maxLines,
                std::vector<LineSpan>& lines);
