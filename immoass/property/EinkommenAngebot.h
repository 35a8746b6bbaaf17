#pragma once
// CEinkommenAngebot: a buyer's yearly income copied with a saved offer (table
// "einkommenangebote"): the columns of einkommen, then the copied row's key IDEinkommen and the
// offer IDAngebot. The copies keep the buyer's IDAdr.

#include "immoass/property/Einkommen.h"
#include "immoass/calc/OfferCopy.h"

class CEinkommenAngebot : public OfferCopy<CEinkommen, CEinkommenAngebot>
{
  public:
    CEinkommenAngebot();
    CEinkommenAngebot(const CEinkommenAngebot& other) = default;
    CEinkommenAngebot& operator=(const CEinkommenAngebot& other) = default;
    using OfferCopy::operator=;

    // A copy is written as it is: the live table's one-row-per-year save would merge the
    // copies of different offers.
    int Save() override;

    // Replaces the offer's copies of the buyer's incomes.
    void SaveEinkommen(unsigned idAngebot, unsigned idAdr);

    int IDEinkommen = 0;

    static int CEinkommenAngebot::*LiveKey() { return &CEinkommenAngebot::IDEinkommen; }
};
