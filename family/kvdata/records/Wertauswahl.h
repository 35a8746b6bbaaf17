#pragma once
// The entries of a pick list; Type tells the lists apart.

#include "core/Tabelle.h"

#include <string>

class CWertauswahl : public CTabelle
{
  public:
    CWertauswahl();

    std::string Text;
    int Type = 0;
};
