#pragma once
// User-defined year tables of the proposal by name and column titles, with two default
// layouts.

#include "core/Tabelle.h"

#include <string>

class CImmoassTabelle : public CTabelle
{
  public:
    CImmoassTabelle();
    CImmoassTabelle& operator=(const CImmoassTabelle* other);
    // Writes the two default layouts while the table is empty.
    void CreateStdTabellen();

    std::string Tabellenname;
    int ToPrint = 0;
};

class CImmoassTabellenSpalte : public CTabelle
{
  public:
    CImmoassTabellenSpalte();
    CImmoassTabellenSpalte& operator=(const CImmoassTabellenSpalte* other);
    bool IsAlreadyInTable(const char* tabellenname, const char* spaltentitel);
    // Inserts the title into the layout unless it is there already.
    void Add();

    std::string Tabellenname;
    std::string Spaltentitel;
};
