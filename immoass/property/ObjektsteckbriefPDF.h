#pragma once
// The fact sheet of the property's project: object data, price ranges and split, expected
// rents and incidental costs, from the project's fact-sheet record.

#include "immoass/property/ImmoassPDF.h"

class CObjektsteckbrief;

class CObjektsteckbriefPDF : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 21;

    // The sheet; a block that would pass below the bottom line continues on another page.
    void Pdf() override;
    // The pages the sheet takes, measured without printing.
    int PageCount();
    static int Seiten(CImmoassPDF& dokument);

  private:
    // Draws the sheet, or with `blind` only measures it; the pages it takes.
    int blatt(CObjektsteckbrief& s, bool blind);
};
