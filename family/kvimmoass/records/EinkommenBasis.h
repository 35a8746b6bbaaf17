#pragma once
// The row of a person's yearly taxable income (table einkommen) as the modules share it: the
// columns once, and the small look-ups the data sheets and the customer card need.

#include "core/Money.h"
#include "core/Tabelle.h"

#include <string>

class CEinkommenBasis : public CTabelle
{
  public:
    CEinkommenBasis();
    CEinkommenBasis(const CEinkommenBasis& other) = default;
    CEinkommenBasis& operator=(const CEinkommenBasis& other) = default;

    // The person's first row by year; its ID, 0 (and a blank record) when none or for 0.
    unsigned int GetByIDAdr(unsigned int IDAdr);
    // "Keine", "8 %", "9 %", any other rate "unbekannt".
    std::string GetKirchensteuersatzString() const;

    unsigned int IDAdr = 0;
    int Jahr = 0;
    int Kichensteuersatz = 0; // percent: 0, 8 or 9
    int SteuerTabelle = 0;    // 0 basic, 1 splitting, 2 splitting with half church tax
    CMoney Einkommen;
    CMoney IndexProzent; // yearly growth used for the years after this one
    std::string IDAdrForeign;
};
