#pragma once
// The entries of a catalogue (xselection), ordered by the order in which they were added.

#include "core/Tabelle.h"

class CXSelection : public CTabelle
{
  public:
    CXSelection();

    unsigned Find(unsigned selection, unsigned thing);
    // Adds the entry once.
    void Add(unsigned selection, unsigned thing);

    unsigned IDSel = 0;
    unsigned IDThing = 0;
};
