#pragma once
// The free equity text of a property and buyer (table "immoerwerbertext").

#include "core/Tabelle.h"

#include <string>

class CImmoErwerberText : public CTabelle
{
  public:
    CImmoErwerberText();

    // The row of the property and buyer's address, inserted empty when there is none; its ID,
    // 0 (and no row touched) when either ID is 0.
    unsigned GetByIDs(unsigned idImmobilie, unsigned idAdr);

    unsigned IDImmobilie = 0;
    unsigned IDAdr = 0;
    std::string EkZusatztext;
};
