#pragma once
// The proposal's cover: title, "für" and the buyers in large type, the property's picture and
// the agent who hands the proposal over. It begins its own page and its footer has no page
// number.

#include "immoass/property/ImmoassPDF.h"

#include <string>

class CDeckblatt : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 0;

    void Pdf() override;

    // The program folder, ending in a path separator: its pictures/Deckblatt.jpg is the cover
    // picture of a property without a stored one.
    std::string Programmpfad;
};

// The dispatcher's printing of the cover: the page object gets the document's program folder
// (the resource folder when the document names none) before it prints.
void DeckblattDrucken(CImmoassPDF& dokument, int code);
