#pragma once
// The selection of persons that entertainment receipts are given from. Persons live in the main
// database, so does the selection.

#include "core/Tabelle.h"

class CAuswahlPersonen : public CTabelle
{
  public:
    CAuswahlPersonen();

    int IDPerson = 0;
};
