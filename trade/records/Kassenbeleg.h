#pragma once
// A receipt of the till, one per customer; its lines are CKassenposition rows.

#include "core/DatumZeit.h"
#include "core/Money.h"
#include "core/Tabelle.h"

class CKassenbeleg : public CTabelle
{
  public:
    CKassenbeleg();
    CKassenbeleg(const CKassenbeleg& other);
    CKassenbeleg& operator=(const CKassenbeleg& other);

    // The receipt's total: the quantities times prices summed and rounded once (0 without lines).
    CMoney Summe();

    CDatumZeit DatumZeit;
};
