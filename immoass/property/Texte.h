#pragma once
// The named hint texts that a proposal's disclaimer page can print (table "texte").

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
