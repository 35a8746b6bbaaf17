#pragma once
// The till's printed documents: price tags of the selected articles (three by three on
// landscape pages), the receipt of one sale, and big text (one outlined character per page).

#include "family/kvimmoass/records/PDF.h"
#include "trade/KassenTabellen.h"

#include <string>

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

class CBarbelegPDF : public CPDF
{
  public:
    void Pdf() override;

    // Loaded by the creator before writing.
    CKassenbeleg Beleg;
};

class CBigTextPDF : public CPDF
{
  public:
    void Pdf() override;

    std::string Text;
    float FontSize = 640;
};
