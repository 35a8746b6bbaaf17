#pragma once
// A repayment stage of a loan ("tilgungssatz"), lasting Dauer years in the order of its key.

#include "core/Money.h"
#include "core/Tabelle.h"

class CTilgungssatz : public CTabelle
{
  public:
    CTilgungssatz();
    CTilgungssatz(const CTilgungssatz& other) = default;
    CTilgungssatz& operator=(const CTilgungssatz& other);

    int GetCount(unsigned idDarlehen);
    unsigned AddTilgungssatz(unsigned idDarlehen);
    // Deletes the loan's stages (with undo records).
    int DeleteDarlehen(unsigned idDarlehen);

    int IDDarlehen = 0;
    int Dauer = 1;
    CMoney Prozent;
};
