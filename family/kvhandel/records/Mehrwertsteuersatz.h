/*
 * Maps one table row holding a VAT rate in percent.
 */
#pragma once
// A VAT rate.

#include "core/Money.h"
#include "core/Tabelle.h"

class CMehrwertsteuersatz : public CTabelle
{
  public:
    CMehrwertsteuersatz();

    CMoney Prozent;
};
