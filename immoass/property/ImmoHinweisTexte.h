#pragma once
// The links saying which hint texts a property prints (table "immohinweistexte").

#include "core/Tabelle.h"

class CImmoHinweisTexte : public CTabelle
{
  public:
    CImmoHinweisTexte();

    unsigned IDImmobilie = 0;
    unsigned IDTexte = 0;
};
