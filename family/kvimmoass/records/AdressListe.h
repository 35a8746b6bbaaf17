#pragma once
// The statement of the address list: every address (or those an owner's selection names), with
// its address line and phone numbers put together, filtered by a search term.

#include "family/kvimmoass/records/Adresse.h"
#include "family/kvimmoass/records/Person.h"

#include <optional>
#include <string>

namespace AdressListe
{
// idOwner: only the addresses of that owner's selection (0: all). suchbegriff: the user's text,
// matched literally anywhere in the search term. nurVermittler: only the addresses of that
// agent. order: a column list the list offers.
std::string Abfrage(CAdresse& adresse, CPerson& person, int idOwner, const std::string& suchbegriff,
                    std::optional<unsigned> nurVermittler, const std::string& order);
} // namespace AdressListe
