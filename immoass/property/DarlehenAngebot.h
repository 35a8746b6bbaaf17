#pragma once
// CDarlehenAngebot: a loan copied with a saved offer (table "darlehenangebote"), with every
// column of a live loan and the keys of the copied loan and of the offer.

#include "immoass/property/Darlehen.h"
#include "immoass/calc/OfferCopy.h"

class CDarlehenAngebot : public OfferCopy<CDarlehen, CDarlehenAngebot>
{
  public:
    CDarlehenAngebot();
    CDarlehenAngebot(const CDarlehenAngebot& other);
    CDarlehenAngebot& operator=(const CDarlehenAngebot& other) = default;
    using OfferCopy::operator=;

    // Replaces the offer's loan copies by copies of the property's loans with their stages.
    void SaveDarlehen(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu);
    // Deletes the copies (the one in the fields when the condition is empty) with their stage
    // copies; 0 when the select fails. Virtual, so a copy deleted through the table base also
    // loses its stage copies.
    int Delete(const char* bedingung = "") override;
    void SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu);

    int IDDarlehen = 0;

    static int CDarlehenAngebot::*LiveKey() { return &CDarlehenAngebot::IDDarlehen; }
};
