#pragma once
// The proposal page "Berechnungsgrundlagen": the buyers and their income, the property, its
// rents, the self-use value, the running costs, the assumed rise of costs and value, and a
// note. The page opens itself and writes its own title instead of the common header.
//
// Entry point: construct, SetImmobilie(record), Assign(document), Pdf().

#include "immoass/property/ImmoassPDF.h"

class PDFBlock;

class CBerechnungsgrundlagen : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 5;

    // Prints the whole page, footer included, into the open document.
    void Pdf() override;
};

// The buyers with their personal data and income table (years of the purchase - 6 to the
// purchase + 30), and the height that block takes.
void ErwerberblockDrucken(PDFBlock* block);
float ErwerberblockHoehe(PDFBlock* block);
// The property: name, address, areas and the dates of notary, purchase, instalments,
// completion and occupancy.
void ObjektblockDrucken(PDFBlock* block);
