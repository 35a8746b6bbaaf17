#pragma once
// The proposal's savings-account page: the assumptions, the account year by year and what
// happens to its value at the end of the term.

#include "immoass/property/ImmoassPDF.h"

class PDFBlock;

class CInvestmentfonsverlauf : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 4;

    void Pdf() override;
};

// The year table: its height and its drawing from the document's y down.
float DepotverlaufHoehe(PDFBlock* block);
void DepotverlaufDrucken(PDFBlock* block);
