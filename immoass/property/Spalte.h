#pragma once
// One column of a user-defined year table; the second text holds the title.

#include <string>

class CSpalte
{
  public:
    CSpalte() = default;
    explicit CSpalte(const char* titel) : Titel(titel ? titel : "") {}
    virtual ~CSpalte() = default;

    std::string Text;
    std::string Titel;
};
