#pragma once
// The links of the search-word index (thingswords): an entry to each word of its name and
// description.

#include "core/Tabelle.h"

#include <string>
#include <vector>

class CThingWord : public CTabelle
{
  public:
    CThingWord();

    // The link's ID, inserted first when the pair is new; 0 when an ID is 0.
    unsigned Link(unsigned thing, unsigned word);
    void DeleteByThing(unsigned thing);
    void AddWords(unsigned thing, const std::string& text);
    void SetWords(unsigned thing, const std::string& text);

    // The words of a text in text order: separators become blanks, white space divides.
    static std::vector<std::string> CutWords(const std::string& text);

    unsigned IDThing = 0;
    unsigned IDWord = 0;
};
