#pragma once
// One report column of the year tables: its values are set row by row and, when it sums,
// added up.

#include "core/Money.h"

#include <string>
#include <utility>

class CITabellenSpalte
{
  public:
    CITabellenSpalte() = default;
    CITabellenSpalte(bool summieren, std::string titel) : Summieren(summieren), Titel(std::move(titel)) {}

    void SetWert(CMoney wert)
    {
        Wert = wert.value;
        if (Summieren)
            Summe += wert.value;
    }

    bool Summieren = false;
    std::string Titel;
    double Wert = 0;
    double Summe = 0;
    std::string Text;
};
