/*
 * Checks a typed whole number against a range and words the message naming its bounds.
 */
#include "platform/afx/NumberText.h"

#include <charconv>

bool ParseIntInRange(const CString& text, int minimum, int maximum, int& value)
{
    CString s = text;
    s.Trim();
    const char* begin = s.GetString();
    const char* end = begin + s.GetLength();
    int parsed = 0;
    auto [at, error] = std::from_chars(begin, end, parsed);
    // "12a" stops at the a, short of end, and fails; a number too big for int sets error.
    if (s.IsEmpty() || error != std::errc() || at != end || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

CString NumberRangeMessage(int minimum, int maximum)
{
    CString text;
    text.Format("Bitte geben Sie eine Zahl von %d bis %d ein.", minimum, maximum);
    return text;
}
