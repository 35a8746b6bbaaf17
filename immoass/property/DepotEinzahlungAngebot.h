#pragma once
// CDepotEinzahlungAngebot: a savings deposit copied with a saved offer (table
// "depoteinzahlungangebote"): the columns of depoteinzahlungen, then the copied row's key
// IDDepotEinzahlung and the offer IDAngebot.

#include "immoass/property/DepotEinzahlung.h"
#include "immoass/calc/OfferCopy.h"

class CDepotEinzahlungAngebot : public OfferCopy<CDepotEinzahlung, CDepotEinzahlungAngebot>
{
  public:
    CDepotEinzahlungAngebot();
    CDepotEinzahlungAngebot(const CDepotEinzahlungAngebot& other) = default;
    CDepotEinzahlungAngebot& operator=(const CDepotEinzahlungAngebot& other) = default;
    using OfferCopy::operator=;

    // Replaces the offer's deposits by copies of the property's, stored under idImmobilieNeu.
    void SaveDepotEinzahlung(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu);

    int IDDepotEinzahlung = 0;

    static int CDepotEinzahlungAngebot::*LiveKey() { return &CDepotEinzahlungAngebot::IDDepotEinzahlung; }
};
