#pragma once
// The proposal page "Kosten- und Darlehensbedarfsrechnung": what the purchase costs, what the
// equity covers, the financing and loan need, and the loans that cover it at the foot.
//
// Entry point: construct, SetImmobilie(record), Assign(document), Pdf().

#include "immoass/property/ImmoassPDF.h"

class PDFBlock;

class CKostenUndDarlehensbedarf : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 10;

    // Prints the whole page into the open document, header and footer included.
    void Pdf() override;
};

// The loan list at the foot of the page, drawn from y = 90 upwards: VAT sentence, text under
// the list, special repayments, one block of lines per loan and the heading between rules.
float DarlehenslisteHoehe(PDFBlock* block);
void DarlehenslisteDrucken(PDFBlock* block);
