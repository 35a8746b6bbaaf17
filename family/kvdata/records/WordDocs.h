#pragma once
// The letters written for an address (table worddocs): the address and the document's path.

#include "core/Tabelle.h"

#include <string>

class CWordDocs : public CTabelle
{
  public:
    CWordDocs();
    CWordDocs(const CWordDocs&) = default;
    CWordDocs& operator=(const CWordDocs&) = default;

    // The letters of an address (0: of every address), for the letter list.
    std::string ListeSql(int idAdr);

    int IDAdr = 0;
    std::string DateiPfad;
};
