#pragma once
// CWerbungskostenAngebot: an income-related cost item copied with a saved offer (table
// "werbungskostenangebote"): the columns of werbungskosten, then the copied item's key
// IDWerbungskosten and the offer IDAngebot.

#include "immoass/calc/OfferCopy.h"
#include "immoass/property/Werbungskosten.h"

class CWerbungskostenAngebot : public OfferCopy<CWerbungskosten, CWerbungskostenAngebot>
{
  public:
    CWerbungskostenAngebot();
    CWerbungskostenAngebot(const CWerbungskostenAngebot& other) = default;
    CWerbungskostenAngebot& operator=(const CWerbungskostenAngebot& other) = default;
    using OfferCopy::operator=;

    // Replaces the offer's items by copies of the property's, stored under idImmobilieNeu.
    void SaveWerbungskosten(unsigned idAngebot, unsigned idImmobilie, unsigned idImmobilieNeu);

    int IDWerbungskosten = 0;

    static int CWerbungskostenAngebot::*LiveKey() { return &CWerbungskostenAngebot::IDWerbungskosten; }
};
