#pragma once
// Big text: one outlined character per page.

#include "family/kvimmoass/records/PDF.h"

#include <string>

class CBigTextPDF : public CPDF
{
  public:
    void Pdf() override;

    std::string Text;
    float FontSize = 640;
};
