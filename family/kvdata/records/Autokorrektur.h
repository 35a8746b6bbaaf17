#pragma once
// Abbreviations that the edit controls expand: Code becomes Text.

#include "core/Tabelle.h"

#include <map>
#include <string>

class CAutokorrektur : public CTabelle
{
  public:
    explicit CAutokorrektur(unsigned owner = 0);

    // The owner's abbreviations, code to text; none without a database or table, or when the
    // read was refused.
    static std::map<std::string, std::string> Eintraege(unsigned owner);

    int IDOwner = 0;
    CString Code;
    CString Text;
};
