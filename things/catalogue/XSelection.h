#pragma once
// The entries of a catalogue (xselection), ordered by the order in which they were added.

#include "core/Tabelle.h"

#include <string>
#include <vector>

class CXSelection : public CTabelle
{
  public:
    CXSelection();

    unsigned Find(unsigned selection, unsigned thing);
    // Adds the entry once.
    void Add(unsigned selection, unsigned thing);
    // The catalogue's rows with the entries' names, in the order they were added.
    std::string ListeSql(unsigned selection);
    // The catalogue's entries in that order.
    std::vector<unsigned> Eintraege(unsigned selection);
    // Deletes the catalogue's entries row by row, each with its undo record.
    void DeleteOfSelection(unsigned selection);

    unsigned IDSel = 0;
    unsigned IDThing = 0;
};
