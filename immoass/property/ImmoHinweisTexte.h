#pragma once
// The links saying which hint texts a property prints (table "immohinweistexte").

#include "core/Tabelle.h"

#include <string>

class CTexte;

class CImmoHinweisTexte : public CTabelle
{
  public:
    CImmoHinweisTexte();

    // The statement of the hint text list by title, PrintSymbol 1 for the texts the property prints.
    std::string ListeFuer(CTexte& texte, int idImmobilie);
    // Unlinks the text from every property; recorded for undo.
    int DeleteByTexte(unsigned idTexte);
    // Links the text to the property when `drucken`, else unlinks it; recorded for undo.
    // False when it was not written.
    bool DruckenSetzen(int idImmobilie, unsigned idTexte, bool drucken);

    unsigned IDImmobilie = 0;
    unsigned IDTexte = 0;
};
