#pragma once
// A supplier's invoice: the goods-received document, priced in the supplier's currency.

#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/Ware.h"

#include <string>

class CKreditor : public CALR
{
  public:
    CKreditor();
    CKreditor(const CKreditor& other);
    CKreditor& operator=(const CKreditor& other) = default;

    // A goods-received document of the supplier address.
    unsigned Add(unsigned idAdr, unsigned idUser) { return CALR::Add(idAdr, idUser, 100); }
    // Takes the currency factor (German number text) and prices the document's items anew
    // (purchase price = foreign price x factor, recorded in the item record m_Position); false on
    // failure, nothing changed.
    bool SetWaehrungsfaktor(const std::string& text);

    std::string Rechnungsnummer;
    CMoney Waehrungsfaktor;
    CWare m_Position;
};
