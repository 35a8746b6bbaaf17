/*
 * Declares a loan's repayment stage as kept with an offer, adding the offer's key and a stage key
 * to the inherited fields.
 */
#pragma once
// A repayment stage copied with a saved offer.

#include "immoass/property/Tilgungssatz.h"

class CTilgungssatzAngebot : public CTilgungssatz
{
  public:
    CTilgungssatzAngebot();
    // Both assignments take a pointer, so a live stage and another offer copy select different
    // overloads.
    CTilgungssatzAngebot& operator=(const CTilgungssatz* live);
    CTilgungssatzAngebot& operator=(const CTilgungssatzAngebot* other);

    void SaveTilgungssatz(unsigned idAngebot, unsigned idDarlehen, unsigned idDarlehenKopie);
    void InsertTilgungssatz(unsigned idDarlehenKopie, unsigned idDarlehen);
    void SetIDAngebotByIDForeignAngebot(unsigned alt, unsigned neu);
    int DeleteUnuseables() override;

    int IDTilgungssatz = 0;
    int IDAngebot = 0;
};
