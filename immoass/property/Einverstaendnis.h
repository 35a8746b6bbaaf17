#pragma once
// The consent form for a financing request: the buyers agree that their data go to banks for an
// offer; two columns of personal data, signature lines and the broker's section.

#include "immoass/property/ImmoassPDF.h"

class CEinverstaendnis : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 17;

    void Pdf() override;
};

// "Plz Ort" of an address without leading blanks (an empty post code gives the town alone).
std::string OrtZeile(const std::string& plz, const std::string& ort);
