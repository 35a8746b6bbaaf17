#pragma once
// The proposal's short overview: the investment phase, the loan conditions, equity and
// liquidity, and a monthly view of the first full year after moving in.

#include "immoass/property/ImmoassPDF.h"

class PDFBlock;

class CKurzbetrachtung : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 11;

    void Pdf() override;
};

// The loan conditions block: its height and its drawing from the document's y down.
float KonditionenHoehe(PDFBlock* block);
void KonditionenDrucken(PDFBlock* block);
