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

    // The accesses from from to to (null or 0: open) with the agent, the property and the
    // buyer's search term, in the given order; grouped: one row per day, agent and buyer,
    // the agents' own accesses (9999) left out. immobilie names the properties' table.
    std::string ListeSql(CTabelle& immobilie, const CDatum* from, const CDatum* to, bool grouped, const char* order);

    unsigned IDImmobilie = 0;
    unsigned IDAdr = 0;
    CDatum Datum;
    CZeit Zeit;
    int VermittlerNummer = 0;
    std::string VermittlerVorname;
    std::string VermittlerName;
    std::string IPAdresse;
};
