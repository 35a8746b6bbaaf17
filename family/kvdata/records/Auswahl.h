#pragma once
// A chosen object per owner (e.g. the marked rows of a list).

#include "core/Tabelle.h"

class CAuswahl : public CTabelle
{
  public:
    explicit CAuswahl(unsigned owner = 0);

    int IDOwner = 0;
    int IDObject = 0;
};
