/*
 * Turns typed dates and amounts into their finished German form and replaces the abbreviation
 * before the caret. The functions keep no state and touch no window: they take text and return
 * text, or nothing where the input cannot be used, and the calling edit decides what to show.
 * EndsWord serves twice, as the sign to expand and as the border where the search for the word's
 * start stops.
 */
#include "family/kvdata/windows/FieldInput.h"
#include "core/Money.h"

#include <cctype>
#include <vector>

namespace kvdata
{
namespace
{
bool allDigits(const std::string& s)
{
    // An empty part is no number, so "1..2026" is refused and stoi gets no empty text.
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::vector<std::string> splitPoints(const std::string& text)
{
    // Starts with one part, so there is always one more part than points: "1.2." gives "1", "2"
    // and "".
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == '.')
            parts.emplace_back();
        else
            parts.back() += c;
    return parts;
}

std::string trimmed(const std::string& text)
{
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos)
        return "";
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}
} // namespace

std::optional<std::string> CompleteDatum(const std::string& input, const CDatum& today)
{
    const std::string text = trimmed(input);
    if (text.empty())
        return std::string();
    std::string day, month, year;
    if (text.find('.') == std::string::npos)
    {
        // Without points the places are fixed: "010226" is read as 01, 02, 26. Other lengths would
        // leave open where the day ends.
        if (!allDigits(text) || (text.size() != 6 && text.size() != 8))
            return std::nullopt;
        day = text.substr(0, 2), month = text.substr(2, 2), year = text.substr(4);
    }
    else
    {
        auto parts = splitPoints(text);
        if (parts.size() == 3 && parts[2].empty())
            parts.pop_back(); // "1.2."
        if (parts.size() < 2 || parts.size() > 3)
            return std::nullopt;
        day = parts[0], month = parts[1];
        year = parts.size() == 3 ? parts[2] : std::to_string(today.year);
    }
    if (!allDigits(day) || !allDigits(month) || !allDigits(year) || day.size() > 2 || month.size() > 2 ||
        (year.size() != 2 && year.size() != 4))
        return std::nullopt;
    // stoi cannot throw here: the checks above leave one or two digits for day and month and two
    // or four for the year.
    int y = std::stoi(year);
    if (year.size() == 2)
    {
        y += 2000;
        // If today is in 2026, "46" stays 2046, while "47" gives 2047, past the border of 2046,
        // and becomes 1947.
        if (y > today.year + 20)
            y -= 100;
    }
    CDatum datum(long(y) * 10000 + std::stoi(month) * 100 + std::stoi(day));
    // The year test refuses four digits with leading zeros, such as "0026".
    if (!datum.IsValid() || y < 1000)
        return std::nullopt;
    return kvdate::standardText(datum.day, datum.month, datum.year);
}

std::string FormatMoneyInput(const std::string& input)
{
    const std::string text = trimmed(input);
    if (text.empty())
        return std::string();
    int decimals = 0;
    // Counts the digits right after the last comma, so that further decimals the user typed are
    // kept instead of being rounded to two.
    if (size_t comma = text.rfind(','); comma != std::string::npos)
        for (size_t i = comma + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            ++decimals;
    CMoney amount(CMoney::Parse(text.c_str()));
    return amount.Str(decimals < 2 ? 2 : decimals, true);
}

bool AcceptsMoneyChar(char32_t ch)
{
    // Codes below 0x20 include Backspace, Tab and Return, which must get through for the field to
    // stay usable.
    return ch < 0x20 || (ch >= U'0' && ch <= U'9') || ch == U',' || ch == U'.' || ch == U'-';
}

bool AcceptsDatumChar(char32_t ch)
{
    return ch < 0x20 || (ch >= U'0' && ch <= U'9') || ch == U'.';
}

bool EndsWord(char32_t ch)
{
    switch (ch)
    {
    case U' ':
    case U'\t':
    case U'\r':
    case U'\n':
    case U'.':
    case U',':
    case U';':
    case U':':
    case U'!':
    case U'?':
    case U')':
        return true;
    default:
        return false;
    }
}

std::optional<Expansion> ExpandAbbreviation(const std::string& text, int caret,
                                            const std::map<std::string, std::string>& entries)
{
    if (caret < 0 || size_t(caret) > text.size())
        return std::nullopt;
    size_t start = size_t(caret);
    while (start > 0)
    {
        const unsigned char c = static_cast<unsigned char>(text[start - 1]);
        // Bytes from 0x80 up count as part of the word, so a multi-byte character is not split.
        if (c < 0x80 && EndsWord(char32_t(c)))
            break;
        --start;
    }
    // Directly behind a blank or at the start of the text there is no word to look up.
    if (start == size_t(caret))
        return std::nullopt;
    auto it = entries.find(text.substr(start, size_t(caret) - start));
    if (it == entries.end())
        return std::nullopt;
    Expansion e;
    e.text = text.substr(0, start) + it->second + text.substr(size_t(caret));
    // For "Hallo zb!" with caret 8 the word starts at 6; "zum Beispiel" has 12 bytes, so the caret
    // goes to 18, before the "!".
    e.caret = int(start + it->second.size());
    return e;
}
} // namespace kvdata
