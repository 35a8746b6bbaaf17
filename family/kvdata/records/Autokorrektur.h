#pragma once
// Abbreviations that the edit controls expand: Code becomes Text.

#include "core/Tabelle.h"

class CAutokorrektur : public CTabelle
{
  public:
    explicit CAutokorrektur(unsigned owner = 0);

    int IDOwner = 0;
    CString Code;
    CString Text;
};
