#pragma once
// The chart pages of a proposal: the charts switched on for printing, two to a page, each
// with its title, its chart and its explanation. Each page raises the proposal's page counter
// itself.

#include "immoass/property/ImmoassPDF.h"

class CImmoGrafiken : public CImmoassPDF
{
  public:
    void Pdf() override;
    // Pages the charts of the document's property take.
    static int Seiten(CImmoassPDF& dokument);

    // Picture pixels per point of the chart box.
    float PixelJePunkt = 2;

    static constexpr float kGrafikHoehe = 170;
    static constexpr const char* kKeineWerte = "Keine Werte im gewählten Zeitraum.";

  private:
    void grafikDrucken(int nummer);
};
