#pragma once
// The address steps that the user and the agent administration share: a record there points
// at an address (IDAdr) and, for users, at one of its persons (IDPerson).

#include "family/kvimmoass/records/Adresse.h"

#include <functional>
#include <optional>

struct AddressLink
{
    unsigned idAdr = 0;
    unsigned idPerson = 0;
};

// The address editor belongs to the address module, above the shell: the application installs
// it at start. It edits the address (a new one when it has no ID) and returns true after "OK".
using AddressEditor = std::function<bool(CAdresse& adresse)>;
void SetAddressEditor(AddressEditor editor);

// The address editor on the linked address (a new address when it has none). After "OK" the
// address holds the saved one, and its address and contact person are returned. Nothing when
// no editor is installed.
std::optional<AddressLink> EditLinkedAddress(CAdresse& adresse);

// The address search, starting at the linked address; with withPerson, the person picker
// follows when the address found names no contact person. Nothing when a dialog is cancelled.
std::optional<AddressLink> SearchLinkedAddress(const CAdresse& adresse, bool withPerson);
