/*
 * Works out what a date, time or money field shows after one typed character, from the current
 * text and caret alone; no state is kept between calls. The date and time rules switch on the
 * caret position and rebuild the text from the part left of it, adding separators and leading
 * zeros. The money rule instead edits the whole text, strips it to sign, integer and decimals, and
 * formats it again.
 */
#include "controls/XEditInput.h"
#include "core/Datum.h"

#include <algorithm>

namespace kvinput
{
namespace
{
bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}
// A negative count gives an empty string and one beyond the end gives the whole text, so short
// fields need no check.
std::string left(const std::string& s, int n)
{
    return s.substr(0, size_t(std::max(0, n)));
}
} // namespace

std::optional<std::string> CompleteDate(const std::string& text, int p, char ch)
{
    const bool digit = isDigit(ch);
    if (!digit && ch != '.')
        return std::nullopt;
    const int d = ch - '0';
    const std::string d1(1, ch);
    // No month starts with a digit above 1, so "12." and 5 give "12.05.", while 1 gives "12.1" and
    // waits for a second digit.
    auto digitAfterMonthStart = [&] {
        return d > 1 ? left(text, 2) + ".0" + d1 + "." : left(text, 2) + "." + d1;
    };
    switch (p)
    {
    case 0:
        if (!digit)
            return "01.";
        return d > 3 ? "0" + d1 + "." : d1;
    case 1:
        if (!digit)
            return "0" + left(text, 1) + ".";
        // There is no day 32 to 39: "3" followed by 5 becomes day 03 and month 05, "03.05.".
        if (left(text, 1) == "3" && d > 1)
            return "03.0" + d1 + ".";
        return left(text, 1) + d1 + ".";
    case 2:
        return digit ? digitAfterMonthStart() : left(text, 2) + ".";
    case 3:
        if (!digit)
            return std::nullopt;
        return digitAfterMonthStart();
    case 4:
        if (digit)
            return left(text, 4) + d1 + ".";
        // A dot after one month digit pads it: "12.1" becomes "12.01.".
        return left(text, 2) + ".0" + (text.size() > 3 ? text.substr(3, 1) : std::string()) + ".";
    case 5:
        return digit ? left(text, 5) + "." + d1 : left(text, 5) + ".";
    case 6:
        if (!digit)
            return std::nullopt;
        return left(text, 6) + d1;
    case 7: {
        if (!digit)
            return std::nullopt;
        // The first year digit, with '0' standing in if the text is too short. Then 7 and 5 make n
        // = 75 and "1975", 2 and 4 make "2024".
        const char y = text.size() > 6 ? text[6] : '0';
        const int n = (isDigit(y) ? y - '0' : 0) * 10 + d;
        if (n == 19 || n == 20)
            return left(text, 7) + d1;
        return left(text, 6) + (n < 51 ? "20" : "19") + y + d1;
    }
    case 8:
    case 9:
        if (!digit)
            return std::nullopt;
        return left(text, p) + d1;
    default:
        return text;
    }
}

std::optional<std::string> CompleteTime(const std::string& text, int p, char ch)
{
    const bool digit = isDigit(ch);
    if (!digit && ch != ':')
        return std::nullopt;
    const int d = ch - '0';
    const std::string d1(1, ch);
    // A digit above 5 cannot be the tens of a minute: "12" and 7 give "12:07", but 3 gives "12:3".
    auto minuteStart = [&] { return d > 5 ? left(text, 2) + ":0" + d1 : left(text, 2) + ":" + d1; };
    switch (p)
    {
    case 0:
        if (!digit)
            return "00:";
        return d > 2 ? "0" + d1 + ":" : d1;
    case 1:
        return digit ? left(text, 1) + d1 + ":" : "0" + left(text, 1) + ":";
    case 2:
        return digit ? minuteStart() : left(text, 2) + ":";
    case 3:
        if (!digit)
            return std::nullopt;
        return minuteStart();
    case 4:
        if (!digit)
            return std::nullopt;
        return left(text, 4) + d1;
    default:
        return text;
    }
}

std::optional<Edit> CompleteMoney(const std::string& original, int selStart, int selEnd, char ch)
{
    if (!isDigit(ch) && ch != ',' && ch != '-')
        return std::nullopt;
    const int size = int(original.size());
    // Both ends are forced into the text and into order, so the substr calls below cannot throw.
    selStart = std::clamp(selStart, 0, size);
    selEnd = std::clamp(selEnd, selStart, size);
    const size_t comma = original.find(',');
    if (ch == ',' && comma != std::string::npos)
        return Edit{original, int(comma) + 1};

    std::string text = original;
    int caretEnd = selEnd;
    if (ch != '-')
    {
        text = original.substr(0, size_t(selStart)) + ch + original.substr(size_t(selEnd));
        caretEnd = selStart + 1;
    }
    // The caret is remembered as a distance from the right end, because regrouping changes the
    // dots to its left. Typing 7 before the comma of "1.234,56" gives k = 3, and in "12.347,56"
    // the caret is again before the comma.
    int k = int(text.size()) - caretEnd;

    std::string plain;
    for (char c : text)
        if (c != '.')
            plain += c;
    bool negative = false;
    if (!plain.empty() && plain[0] == '-')
    {
        negative = true;
        plain.erase(0, 1);
    }
    if (ch == '-')
        negative = !negative;

    std::string integer, decimals;
    const size_t at = plain.find(',');
    if (at == std::string::npos)
        integer = plain, decimals = "00", k = 3;
    else if (at == 0)
        integer = "0", decimals = "00", k = 2;
    else
        integer = plain.substr(0, at), decimals = plain.substr(at + 1, 2);
    // Typing 5 behind the zero of "0,00" yields "05", which must become "5".
    while (integer.size() >= 2 && integer[0] == '0')
        integer.erase(0, 1);
    // A field holding only a sign or nothing shows a zero, not a bare ",00".
    if (integer.empty())
        integer = "0";
    std::string grouped;
    for (size_t i = 0; i < integer.size(); ++i)
    {
        // A dot goes wherever the digits still to come are a multiple of three: "1234567" gets one
        // before the 2 and one before the 5.
        if (i && (integer.size() - i) % 3 == 0)
            grouped += '.';
        grouped += integer[i];
    }
    // A digit typed right behind the comma pushes out the last decimal: "5,00" and 7 make "5,700",
    // cut to "5,70". With k = 1 the caret stands behind the 7.
    if (k == 2 && ch != ',')
        k = 1;
    Edit out;
    out.text = (negative ? "-" : "") + grouped + "," + decimals.substr(0, 2);
    out.caret = std::max(0, int(out.text.size()) - k);
    return out;
}

bool IsInvalidCompleteDate(const std::string& text)
{
    if (text.size() != 10)
        return false;
    CDatum date{CString(text)};
    return !date.IsValid();
}
} // namespace kvinput
