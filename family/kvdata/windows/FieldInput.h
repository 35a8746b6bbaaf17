#pragma once
// What the data library's edits do with typed text, as plain functions: German dates and
// amounts are completed when the field is left, abbreviations expanded while typing.

#include "core/Datum.h"

#include <map>
#include <optional>
#include <string>

namespace kvdata
{
// A typed date as "dd.mm.yyyy": "1.2.26", "1.2.2026", "010226", "01022026"; "1.2." takes the
// year of `today`. Two-digit years fall into the hundred years that end 20 years after today.
// "" for an empty text; none when the text is no real date.
std::optional<std::string> CompleteDatum(const std::string& text, const CDatum& today);

// A typed amount in the German form with thousands points and at least two decimals
// ("1234,5" -> "1.234,50"; "5,125" keeps its three). "" stays "".
std::string FormatMoneyInput(const std::string& text);

// Characters an amount or a date field takes (control characters always pass).
bool AcceptsMoneyChar(char32_t ch);
bool AcceptsDatumChar(char32_t ch);

// Characters that end a word, and so ask for the abbreviation before them.
bool EndsWord(char32_t ch);

struct Expansion
{
    std::string text;
    int caret = 0;
};
// The word that ends at the byte position `caret` replaced by its entry (codes compare
// exactly); none when no entry matches.
std::optional<Expansion> ExpandAbbreviation(const std::string& text, int caret,
                                            const std::map<std::string, std::string>& entries);
} // namespace kvdata
