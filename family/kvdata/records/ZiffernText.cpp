/*
 * Finds the last digit run by two scans from the end of the text.
 */
#include "family/kvdata/records/ZiffernText.h"

namespace
{
bool ziffer(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

int ParseReverseInDigitsAndStrings(const std::string& text, std::string& vorher, std::string& nachher)
{
    // For "Haus 7 links" ende stops at 6 and anfang at 5: "Haus " before, " links" after, result
    // 1.
    size_t ende = text.size();
    while (ende > 0 && !ziffer(text[ende - 1]))
        --ende;
    if (ende == 0)
    {
        vorher = text;
        nachher.clear();
        return 0;
    }
    size_t anfang = ende;
    while (anfang > 0 && ziffer(text[anfang - 1]))
        --anfang;
    vorher = text.substr(0, anfang);
    nachher = text.substr(ende);
    return int(ende - anfang);
}
