#pragma once
// The customer category of an address, with its no-VAT flag.

#include "core/Tabelle.h"

#include <string>

class CKundenKategorie : public CTabelle
{
  public:
    CKundenKategorie();

    // Loads the address's row, creating it when there is none; false on failure.
    bool GetKategorie(unsigned idAdr);

    unsigned IDAdr = 0;
    std::string Kategorie;
    int KeineMwSt = 0;
};
