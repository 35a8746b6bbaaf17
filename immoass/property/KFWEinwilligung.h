#pragma once
// The buyers' consent that the property's KfW expert passes the project data to the KfW for
// the subsidy check: applicants, expert, use of the flat and the request for the confirmation.

#include "immoass/property/ImmoassPDF.h"

class CKFWEinwilligung : public CImmoassPDF
{
  public:
    static constexpr int kSeitencode = 26;

    void Pdf() override;
};
