#pragma once
// The printed article list: reference, name and unit price of every article, by reference.

#include "family/kvhandel/records/Artikel.h"

class CArtikellistePdf : public CPDF
{
  public:
    void Pdf() override;
};
