#pragma once
// One recorded online access of a sales agent to a property offer for a buyer (table
// zugriffe); the access statistics list these rows.

#include "core/Datum.h"
#include "core/Tabelle.h"
#include "core/Zeit.h"

#include <string>

class CZugriff : public CTabelle
{
  public:
    CZugriff();

    unsigned IDImmobilie = 0;
    unsigned IDAdr = 0;
    CDatum Datum;
    CZeit Zeit;
    int VermittlerNummer = 0;
    std::string VermittlerVorname;
    std::string VermittlerName;
    std::string IPAdresse;
};
