#pragma once
// CMietenAngebot: a rent year copied with a saved offer (table "mietenangebote"): the columns
// of mieten, then the copied row's key IDMieten and the offer IDAngebot.

#include "immoass/property/MietJahr.h"
#include "immoass/calc/OfferCopy.h"

class CMietenAngebot : public OfferCopy<CMietJahr, CMietenAngebot>
{
  public:
    CMietenAngebot();
    CMietenAngebot(const CMietenAngebot& other) = default;
    CMietenAngebot& operator=(const CMietenAngebot& other) = default;
    using OfferCopy::operator=;

    // Replaces the offer's rent years by copies of the property's, stored under idImmobilieNeu.
    void SaveMieten(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu);

    int IDMieten = 0;

    static int CMietenAngebot::*LiveKey() { return &CMietenAngebot::IDMieten; }
};
