#pragma once
// Writes and checks on the stored properties that the assistant's dialogs make beside a
// property's own save.

#include "immoass/property/Immobilie.h"

namespace objekte
{
// Sets or clears the rent pool note on every stored property. False when the server refused
// it (the user was told).
bool MietpoolhinweisFuerAlle(bool an);
// Whether the property's row is still stored (another session may have deleted it): 1 when it
// is, 0 when it is gone, -1 when the look-up failed.
int Vorhanden(CImmobilie& immobilie);
} // namespace objekte
