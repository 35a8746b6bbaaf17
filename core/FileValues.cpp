#include "core/FileValues.h"

#include "core/Escape.h"

namespace
{
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Thirteen whole digits and two decimals still hold the cents exactly in a double.
constexpr int kMaxWholeDigits = 13;

// The digits of text, appended to number; false when text holds anything else.
bool appendDigits(std::string_view text, long long& number)
{
    for (char c : text)
    {
        if (!isDigit(c))
            return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

// The unsigned German amount in cents; false when it is not in that form.
bool readCents(std::string_view text, long long& cents)
{
    const size_t comma = text.find(',');
    std::string_view whole = text.substr(0, comma);
    const std::string_view decimals =
        comma == std::string_view::npos ? std::string_view("00") : text.substr(comma + 1);
    // No longer than the longest grouped form, so no run of digits overflows below.
    if (whole.empty() || decimals.empty() || decimals.size() > 2 ||
        whole.size() > kMaxWholeDigits + kMaxWholeDigits / 3)
        return false;
    // Either no group mark at all, or one before every group of three digits.
    size_t wholeDigits = 0;
    long long units = 0;
    for (size_t dot = whole.find('.'); dot != std::string_view::npos; dot = whole.find('.'))
    {
        const std::string_view group = whole.substr(0, dot);
        if (group.empty() || group.size() > 3 || (wholeDigits > 0 && group.size() != 3) ||
            !appendDigits(group, units))
            return false;
        wholeDigits += group.size();
        whole.remove_prefix(dot + 1);
    }
    if ((wholeDigits > 0 && whole.size() != 3) || !appendDigits(whole, units))
        return false;
    wholeDigits += whole.size();
    long long fraction = 0;
    if (wholeDigits == 0 || wholeDigits > kMaxWholeDigits || !appendDigits(decimals, fraction))
        return false;
    cents = units * 100 + (decimals.size() == 1 ? fraction * 10 : fraction);
    return true;
}
} // namespace

bool ReadFileAmount(std::string_view text, FileAmountForm form, CMoney& amount)
{
    text = trimmed(text);
    if (text.empty())
    {
        amount = 0.0;
        return true;
    }
    bool negative = false;
    if (text.front() == '-')
    {
        negative = true;
        text.remove_prefix(1);
    }
    else if (form == FileAmountForm::GermanTrailingMinus && text.back() == '-')
    {
        negative = true;
        text.remove_suffix(1);
    }
    long long cents = 0;
    if (!readCents(text, cents))
        return false;
    amount = double(negative ? -cents : cents) / 100.0;
    return true;
}

bool ReadFileDate(std::string_view text, CDatum& date)
{
    text = trimmed(text);
    if (text.empty())
    {
        date = 0L;
        return true;
    }
    if (text.size() != 10 || text[2] != '.' || text[5] != '.')
        return false;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!isDigit(text[i]))
            return false;
    auto number = [&](size_t at, size_t length) {
        long n = 0;
        for (size_t i = at; i < at + length; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    CDatum read(number(6, 4) * 10000 + number(3, 2) * 100 + number(0, 2));
    if (!read.IsValid())
        return false;
    date = read;
    return true;
}

namespace
{
// The refused text as the message shows it: a whole line of garbage helps nobody.
std::string shown(std::string_view text)
{
    constexpr size_t kShown = 40;
    return text.size() > kShown ? std::string(text.substr(0, kShown)) + "..." : std::string(text);
}

} // namespace

std::string FileAmountRefusal(int line, int column, std::string_view text, FileAmountForm form)
{
    return Format(
        "Zeile %d, Spalte %d: \"%s\" ist kein Betrag der Form %s.", line, column, shown(text).c_str(),
        form == FileAmountForm::German ? "1.234,56 oder -1.234,56" : "1.234,56, -1.234,56 oder 1.234,56-");
}

std::string FileDateRefusal(int line, int column, std::string_view text)
{
    return Format("Zeile %d, Spalte %d: \"%s\" ist kein gültiges Datum der Form TT.MM.JJJJ.", line, column,
                  shown(text).c_str());
}

std::string FileNotImported(const std::string& reason)
{
    return "Die Datei wurde nicht importiert; es wurde nichts geändert.\n\n" + reason;
}
