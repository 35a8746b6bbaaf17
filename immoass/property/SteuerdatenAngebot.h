#pragma once
// A buyer's tax data and yearly incomes copied with a saved offer: CSteuerdatenAngebot (table
// "steuerdatenangebote") and CEinkommenAngebot (table "einkommenangebote"), each with the
// columns of the live table, then the copied row's key and the offer IDAngebot. The copies
// keep the buyer's IDAdr.

#include "immoass/property/OfferCopy.h"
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
