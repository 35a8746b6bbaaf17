#pragma once
// A credit note carries the invoice's columns in a table of its own.

#include "family/kvhandel/records/Rechnung.h"

class CGutschrift : public CRechnung
{
  public:
    CGutschrift();
};
