#pragma once
// The open address module as other windows move it to an address. The module lives above the
// shell: the application installs the way to reach it at start.

#include <functional>

// Shows the address in the open address module and stores it as the one it opens on next time.
using AddressShower = std::function<void(int idAdr)>;
void SetAddressShower(AddressShower shower);

// Moves the open address module to the address; nothing happens when it is not open.
void ShowAddressInModule(int idAdr);
