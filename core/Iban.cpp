/*
 * Checks an IBAN from the coarse to the fine and reports the first thing wrong. IbanFehler brings
 * the input to its compact form, then tests characters, prefix, country, length and check digits
 * in that order; each step relies on the ones before it. Mod97Stimmt can also be called on its
 * own, so it tests length and characters itself.
 */
#include "core/Iban.h"

#include "core/Escape.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace
{
bool ziffer(char c)
{
    return c >= '0' && c <= '9';
}

bool grossbuchstabe(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The length of each country's IBAN, as the IBAN registry lists them.
struct Land
{
    // Two letters and the closing zero, so the code compares and prints as a C string.
    const char code[3];
    size_t laenge;
};
constexpr Land kLaender[] = {
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22},
    {"BH", 22}, {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24},
    {"DE", 22}, {"DJ", 27}, {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18},
    {"FK", 18}, {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27},
    {"GT", 28}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27},
    {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20},
    {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MN", 20}, {"MR", 27},
    {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23}, {"PK", 24}, {"PL", 28},
    {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24}, {"SC", 31},
    {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28},
    {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"YE", 30},
};
} // namespace

std::string IbanKompakt(const std::string& iban)
{
    std::string k;
    // Only the blank is dropped: a tab or hyphen stays and fails the character test in IbanFehler.
    // The cast matters because toupper is undefined for negative char values.
    for (char c : iban)
        if (c != ' ')
            k += char(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

bool Mod97Stimmt(const std::string& text, size_t ausgelassen)
{
    // Four characters to move and at least one after the omitted ones; substr would throw on a
    // start beyond the end.
    if (text.size() < ausgelassen + 5)
        return false;
    // With 3 left out, "DE12ABC345" becomes "345DE12".
    const std::string umgestellt = text.substr(ausgelassen + 4) + text.substr(0, 4);
    int rest = 0;
    for (char c : umgestellt)
    {
        // Reducing at each character keeps the number within an int (at most 96 * 100 + 35). A
        // letter counts as two digits: remainder 5, then D (13), gives 513 % 97 = 28.
        if (ziffer(c))
            rest = (rest * 10 + (c - '0')) % 97;
        else if (grossbuchstabe(c))
            rest = (rest * 100 + (c - 'A' + 10)) % 97;
        else
            return false;
    }
    return rest == 1;
}

std::string IbanFehler(const std::string& eingabe)
{
    const std::string iban = IbanKompakt(eingabe);
    if (iban.empty())
        return "sie fehlt";
    if (!std::all_of(iban.begin(), iban.end(), [](char c) { return ziffer(c) || grossbuchstabe(c); }))
        return "sie darf nur Buchstaben und Ziffern enthalten";
    // The size test comes first, so the four indexes exist.
    if (iban.size() < 5 || !grossbuchstabe(iban[0]) || !grossbuchstabe(iban[1]) || !ziffer(iban[2]) ||
        !ziffer(iban[3]))
        return "sie beginnt nicht mit dem Länderkennzeichen und zwei Prüfziffern";
    const std::string_view land = std::string_view(iban).substr(0, 2);
    const auto* l =
        std::find_if(std::begin(kLaender), std::end(kLaender), [&](const Land& x) { return land == x.code; });
    // The view has no closing zero of its own, hence the string copy for %s.
    if (l == std::end(kLaender))
        return Format("das Länderkennzeichen %s ist unbekannt", std::string(land).c_str());
    if (iban.size() != l->laenge)
        return Format("eine IBAN aus %s hat %zu Stellen, diese hat %zu", l->code, l->laenge, iban.size());
    if (!Mod97Stimmt(iban))
        return "die Prüfziffern stimmen nicht";
    return {};
}
