#pragma once
// The land-register rows of the units and garages of property administration.

#include "core/Tabelle.h"
#include "propadmin/records/IMSpalten.h"

#include <string>

class CGrundbuch : public CTabelle
{
  public:
    CGrundbuch();

    int SeekEinheit(int idEinheit);
    int SeekGarage(int idGarage);
    // Units whose sheet, cadastral district or parcel equals the text, or whose district name
    // contains it, go into IMPreselect.
    void Preselect(const std::string& text);

    KV_GRUNDBUCH_SPALTEN(KV_PROPADMIN_MEMBER)
};
