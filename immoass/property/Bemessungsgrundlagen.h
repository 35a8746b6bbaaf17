#pragma once
// The depreciation bases of the proposal (page code 6): for every building part depreciated on
// its own, how its base is made up from its price, taxes, fees and grants.

#include "immoass/property/ImmoassPDF.h"

class CBemessungsgrundlagen : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 6;

    // Prints the page, footer included; nothing when the property has no object price.
    void Pdf() override;
    // One page when the property has an object price, none otherwise.
    static int Seiten(CImmoassPDF& dokument);
};
