#pragma once
// The printed article list: reference, name and unit price of every article, by reference.

#include "family/kvimmoass/records/PDF.h"

class CArtikellistePdf : public CPDF
{
  public:
    void Pdf() override;
};
