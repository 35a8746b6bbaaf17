#pragma once
// Links of persons to addresses (a person may belong to several addresses).

#include "core/Tabelle.h"

#include <string>

class CPerson;

class CPAZ : public CTabelle
{
  public:
    CPAZ();

    // Links the person to the address in that kind and gives the link's ID; a link of the
    // same person, address and kind is kept as it is, one of another kind stays beside the
    // new one. 0 when nothing could be written. quick: without undo record.
    unsigned Add(CPerson& person, int idAdr, const std::string& kind, bool quick);
    // Removes the links of the person to the address (with undo record).
    int Remove(CPerson& person, int idAdr);
    // Start-up: when the table holds no row, one link per person to the address it belongs to.
    int FillIfEmpty();

    int IDPerson = 0;
    int IDAdr = 0;
    std::string Adressart;
};
