#pragma once
// Small tables of the data library: per-owner selections, the auto-correction entries and the
// pick lists of the combo boxes.

#include "core/Tabelle.h"

#include <string>

// A chosen object per owner (e.g. the marked rows of a list).
class CAuswahl : public CTabelle
{
  public:
    explicit CAuswahl(unsigned owner = 0);

    int IDOwner = 0;
    int IDObject = 0;
};

// Abbreviations that the edit controls expand: Code becomes Text.
class CAutokorrektur : public CTabelle
{
  public:
    explicit CAutokorrektur(unsigned owner = 0);

    int IDOwner = 0;
    CString Code;
    CString Text;
};

// The entries of a pick list; Type tells the lists apart.
class CWertauswahl : public CTabelle
{
  public:
    CWertauswahl();

    std::string Text;
    int Type = 0;
};
