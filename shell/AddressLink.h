#pragma once
// The address steps that the user and the agent administration share: a record there points
// at an address (IDAdr) and, for users, at one of its persons (IDPerson).

#include "platform/kvimmoass/Adresse.h"

#include <optional>

struct AddressLink
{
    unsigned idAdr = 0;
    unsigned idPerson = 0;
};

// The address editor on the linked address (a new address when it has none). After "OK" the
// address holds the saved one, and its address and contact person are returned.
std::optional<AddressLink> EditLinkedAddress(CAdresse& adresse);

// The address search, starting at the linked address; with withPerson, the person picker
// follows when the address found names no contact person. Nothing when a dialog is cancelled.
std::optional<AddressLink> SearchLinkedAddress(const CAdresse& adresse, bool withPerson);
