#pragma once
// Catalogues: a named, ordered selection of catalogue entries (thingsel) and its entries
// (xselection), ordered by the order in which they were added.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

class CThingSel : public CTabelle
{
  public:
    CThingSel();

    std::string Name;
    std::string Kunde;
    std::string Projekt;
    CDatum Datum;
    CZeit Zeit;
    std::string Status;
    std::string Text;
};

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
