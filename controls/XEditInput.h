#pragma once
// The completion rules of the firm's edit control, apart from the window: each takes the
// field's text, the caret (selection) and the typed character and says what the field shows
// next. A none result means the character is swallowed: nothing changes, no beep.

#include <optional>
#include <string>

namespace kvinput
{
struct Edit
{
    std::string text;
    int caret = 0; // byte position of the caret after the change
};

// dd.mm.yyyy, typed from the caret: everything behind the caret is replaced. Digits and "."
// only; two-digit years complete to 19xx (51 and above) or 20xx, "19" and "20" wait.
std::optional<std::string> CompleteDate(const std::string& text, int caret, char ch);
// hh:mm from the caret; digits and ":" only.
std::optional<std::string> CompleteTime(const std::string& text, int caret, char ch);
// German money text (-1.234,56) kept formatted while typing: digits and "," are inserted at
// the selection, "-" toggles the sign, a second "," only moves the caret behind the comma.
std::optional<Edit> CompleteMoney(const std::string& text, int selStart, int selEnd, char ch);
// Whole numbers: digits only.
inline bool AcceptsULong(char ch)
{
    return ch >= '0' && ch <= '9';
}
// A ten-character date text that is no real date (month 1 to 12, year 1700 to 2900, day
// within the month): the edit warns about it.
bool IsInvalidCompleteDate(const std::string& text);
} // namespace kvinput
