#pragma once
// How much income tax two partners save by marrying: single assessment under the basic table
// against joint assessment under splitting, for this year and summed up to the year both have
// left working life. Whoever creates the sheet fills the eight inputs.

#include "core/Money.h"
#include "family/kvimmoass/records/PDF.h"

#include <string>

class CHeiratsrechnerPDF : public CPDF
{
  public:
    void Pdf() override;
    // Closing rule, links, date and rights notice; ends the page.
    void Fusszeile();

    std::string Braeutigam;
    std::string Braut;
    CMoney EinkommenBraeutigam;
    CMoney EinkommenBraut;
    CMoney SteigerungBraeutigam; // percent a year
    CMoney SteigerungBraut;
    CMoney JahreBraeutigam; // until leaving working life
    CMoney JahreBraut;

  private:
    // The blue rule of width 2 half a line above the current y.
    void Regel();
};
