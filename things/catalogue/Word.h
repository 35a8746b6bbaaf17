#pragma once
// The words of the catalogue's search index (table words): every distinct word once. CThingWord
// links an entry to each word of its name and description.

#include "core/Tabelle.h"

#include <string>
#include <vector>

class CWord : public CTabelle
{
  public:
    CWord();

    // The word's ID, inserted first when it is new; 0 when it could not be stored.
    unsigned FindOrAdd(const std::string& word);
    void Remove(const std::string& word);

    std::string Word;
};
