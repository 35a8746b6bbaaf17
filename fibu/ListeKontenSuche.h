#pragma once
// The accounts of the bank-line posting panel whose number or name begins with what was typed.

#include "family/kvimmoass/records/Konto.h"
#include "lists/MyList.h"

#include <string>

class CListeKontenSuche : public CMyList
{
  public:
    void Init();
    // Accounts whose name (text beginning with a letter) or number begins with text; an empty
    // text shows no rows. The text only ever matches literally.
    void Filter(std::string text);
    // The selected account's number; empty without a selection.
    std::string GetKonto() const { return m_Konto.Konto.str(); }

    CKonto m_Konto;
};
