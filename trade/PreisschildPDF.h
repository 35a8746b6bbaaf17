#pragma once
// The price tags of the till's selected articles, three by three on landscape pages.

#include "family/kvimmoass/records/PDF.h"
#include "trade/records/Kassenartikel.h"

class CListe;

class CPreisschildPDF : public CPDF
{
  public:
    void Pdf() override;

    // Its selected rows are printed; set by the creator.
    CListe* Liste = nullptr;
    int Schrift = -1;
    CKassenartikel Artikel;

  private:
    // One tag of 271 x 186 with its top left corner at the current position.
    void Preisschild(CMoney preis);
};
