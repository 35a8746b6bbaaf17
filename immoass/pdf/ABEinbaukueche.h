#pragma once
// The proposal's confirmation of the fitted-kitchen offer, signed by the buyers and the agent.
// It opens its own page instead of printing the buyer/object header.

#include "immoass/pdf/ImmoassPDF.h"

#include <string>

class CABEinbaukueche : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 19;

    void Pdf() override;
};

// The object line of the offer pages: town, name and street, each outer part only when set.
std::string AngebotObjektText(const CImmobilie& immobilie);
