#pragma once
// Catalogues: a named, ordered selection of catalogue entries (thingsel); its entries are
// CXSelection rows.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

class CThingSel : public CTabelle
{
  public:
    CThingSel();

    std::string Name;
    std::string Kunde;
    std::string Projekt;
    CDatum Datum;
    CZeit Zeit;
    std::string Status;
    std::string Text;
};
