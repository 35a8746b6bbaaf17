#pragma once
// CSteuerdatenAngebot: a buyer's tax data copied with a saved offer (table
// "steuerdatenangebote"): the columns of steuerdaten, then the copied row's key IDSteuerdaten
// and the offer IDAngebot. The copy keeps the buyer's IDAdr.

#include "immoass/calc/OfferCopy.h"
#include "immoass/property/Steuerdaten.h"

class CSteuerdatenAngebot : public OfferCopy<CSteuerdaten, CSteuerdatenAngebot>
{
  public:
    CSteuerdatenAngebot();
    CSteuerdatenAngebot(const CSteuerdatenAngebot& other) = default;
    CSteuerdatenAngebot& operator=(const CSteuerdatenAngebot& other) = default;
    using OfferCopy::operator=;

    // Replaces the offer's copy of the buyer's tax data.
    void SaveSteuerdaten(unsigned idAngebot, unsigned idAdr);

    int IDSteuerdaten = 0;

    static int CSteuerdatenAngebot::*LiveKey() { return &CSteuerdatenAngebot::IDSteuerdaten; }
};
