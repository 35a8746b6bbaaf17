#pragma once
// The named hint texts that a proposal's disclaimer page can print (table "texte"), and the
// links saying which of them a property prints (table "immohinweistexte").

#include "core/Tabelle.h"

#include <string>

class CTexte : public CTabelle
{
  public:
    CTexte();
    CTexte(const CTexte& other);
    CTexte& operator=(CTexte other);

    std::string Titel;
    std::string Text;
};

class CImmoHinweisTexte : public CTabelle
{
  public:
    CImmoHinweisTexte();

    unsigned IDImmobilie = 0;
    unsigned IDTexte = 0;
};
