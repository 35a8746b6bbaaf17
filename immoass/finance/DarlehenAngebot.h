#pragma once
// CDarlehenAngebot: a loan copied with a saved offer (table "darlehenangebote"), with every
// column of a live loan and the keys of the copied loan and of the offer.

#include "immoass/calc/Darlehen.h"

class CDarlehenAngebot : public CDarlehen
{
  public:
    CDarlehenAngebot();
    CDarlehenAngebot(const CDarlehenAngebot& other);
    ~CDarlehenAngebot() override;

    // Takes over the loan's columns, keeps its own ID, remembers the loan's key.
    CDarlehenAngebot& operator=(const CDarlehen* live);
    CDarlehenAngebot& operator=(const CDarlehenAngebot* other);

    // Replaces the offer's loan copies by copies of the property's loans with their stages.
    void SaveDarlehen(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu);
    // Deletes the copies (the one in the fields when the condition is empty) with their stage
    // copies; 0 when the select fails. Virtual, so a copy deleted through the table base also
    // loses its stage copies.
    int Delete(const char* bedingung = "") override;
    void SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu);
    // Deletes the copies whose offer no longer exists.
    int DeleteUnuseables() override;

    int IDDarlehen = 0;
    int IDAngebot = 0;
};
