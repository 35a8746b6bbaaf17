#pragma once
// One calendar year of the projection of a savings account or investment fund.

#include "core/Money.h"

class CIFJahr
{
  public:
    int Jahr = 0;
    CMoney Einzahlung;   // deposits booked for the year
    CMoney Auszahlung;   // payout actually made in the year
    CMoney Unterdeckung; // part of a requested payout the previous balance did not cover
    CMoney Stand;        // balance at the end of the year
    CMoney Vorjahresstand;
};
