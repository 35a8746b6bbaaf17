#pragma once
// The receipt of one sale of the till.

#include "family/kvimmoass/records/PDF.h"
#include "trade/records/Kassenbeleg.h"

class CBarbelegPDF : public CPDF
{
  public:
    void Pdf() override;

    // Loaded by the creator before writing.
    CKassenbeleg Beleg;
};
