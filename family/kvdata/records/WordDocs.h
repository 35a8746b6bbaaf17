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

    int IDAdr = 0;
    std::string DateiPfad;
};
