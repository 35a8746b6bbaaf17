#pragma once
// The proposal's declaration on rent protection: the buyers tick on paper whether they want an
// offer and, with a partner office configured, consent to passing their data on to it.

#include "immoass/property/ImmoassPDF.h"

class CAngebotMietschutzpolice : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 20;

    void Pdf() override;

  private:
    // An empty square of the font size with its lower left at (x, current y).
    void kaestchen(float x);
};
