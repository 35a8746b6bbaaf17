#pragma once
// A chart of the report: print flag, title and explanation, and the key word of its settings.

#include <string>

class CImmoGrafik
{
  public:
    std::string Schluessel;
    int Drucken = 1;
    std::string Titel;
    std::string Text;
};
