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

    // The catalogues by Projekt, Kunde, Status or (any other text) Name; "DESC" turns the
    // order round.
    std::string ListeSql(const std::string& spalte, const std::string& richtung);

    std::string Name;
    std::string Kunde;
    std::string Projekt;
    CDatum Datum;
    CZeit Zeit;
    std::string Status;
    std::string Text;
};
