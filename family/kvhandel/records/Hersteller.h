#pragma once
// A manufacturer (an address) with its short name, which begins its articles' references, and
// its currency.

#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CHersteller : public CTabelle
{
  public:
    CHersteller();

    // Loads the manufacturer of an address and gives its currency; empty (record cleared)
    // when the address is no manufacturer.
    std::string GetWaehrung(unsigned idAdr);

    int IDAdr = 0;
    std::string Hersteller;
    std::string HKurz;
    std::string Waehrung;
    CMoney Waehrungsfaktor;
};
