#include "platform/pdf/LineBreaker.h"

#include <algorithm>

namespace
{
float glyph(const Advances& advances, char c)
{
    return advances.points[static_cast<unsigned char>(c)];
}

// Lets a line that is exactly full still fit despite rounding of the width sums.
constexpr float kSlack = 0.001f;

LineSpan finishLine(std::string_view text, size_t begin, size_t end, size_t next, bool paragraphEnd,
                    const Advances& advances)
{
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\r'))
        --end;
    LineSpan line;
    line.begin = begin;
    line.end = end;
    line.next = next;
    line.paragraphEnd = paragraphEnd;
    for (size_t i = begin; i < end; ++i)
    {
        line.width += glyph(advances, text[i]);
        if (text[i] == ' ')
            ++line.spaces;
    }
    return line;
}
} // namespace

Advances ScaleWidths(const GlyphWidths& widths, float fontSize)
{
    Advances a;
    for (size_t c = 0; c < widths.size(); ++c)
        a.points[c] = widths[c] * fontSize / 1000.0f;
    return a;
}

float TextWidth(std::string_view text, const Advances& advances)
{
    float w = 0;
    for (char c : text)
        w += glyph(advances, c);
    return w;
}

bool FitsOneLine(std::string_view text, const Advances& advances, float boxWidth)
{
    // Widths only grow, so the whole sum within the box means no glyph on the way overflowed.
    return text.find('\n') == std::string_view::npos && TextWidth(text, advances) <= boxWidth + kSlack;
}

void BreakLines(std::string_view text, const Advances& advances, float boxWidth, size_t maxLines,
                std::vector<LineSpan>& lines)
{
    lines.clear();
    const size_t n = text.size();
    // Mostly a text fits one line: a text without line feeds whose whole width (the widths only
    // grow) lies within the box needs no walk through its breaks.
    if (n > 0 && text.find('\n') == std::string_view::npos)
    {
        const float whole = TextWidth(text, advances);
        if (whole <= boxWidth + kSlack)
        {
            if (text.back() != ' ' && text.back() != '\r')
            {
                LineSpan line;
                line.end = line.next = n;
                line.paragraphEnd = true;
                line.width = whole; // the same sum finishLine makes
                line.spaces = static_cast<int>(std::count(text.begin(), text.end(), ' '));
                lines.push_back(line);
            }
            else
                lines.push_back(finishLine(text, 0, n, n, true, advances));
            return;
        }
    }
    size_t pos = 0;
    while (pos < n && (maxLines == 0 || lines.size() < maxLines))
    {
        size_t begin = pos;
        float width = 0;
        size_t lastBreak = std::string_view::npos; // index of the last blank that may end the line
        size_t i = begin;
        bool done = false;
        while (i < n)
        {
            char c = text[i];
            if (c == '\n')
            {
                lines.push_back(finishLine(text, begin, i, i + 1, true, advances));
                pos = i + 1;
                done = true;
                break;
            }
            float w = glyph(advances, c);
            if (c == ' ')
            {
                lastBreak = i;
                width += w;
                ++i;
                continue;
            }
            if (c != '\r' && width + w > boxWidth + kSlack)
            {
                size_t end = i;
                size_t next = i;
                if (lastBreak != std::string_view::npos && lastBreak > begin)
                {
                    end = lastBreak;
                    next = lastBreak + 1;
                }
                else if (i == begin)
                {
                    end = next = i + 1; // one glyph wider than the box: it goes alone
                }
                // Blanks where a line was broken are not carried into the next line.
                while (next < n && text[next] == ' ')
                    ++next;
                lines.push_back(finishLine(text, begin, end, next, false, advances));
                pos = next;
                done = true;
                break;
            }
            width += w;
            ++i;
        }
        if (!done)
        {
            lines.push_back(finishLine(text, begin, n, n, true, advances));
            pos = n;
        }
    }
}
