#pragma once
// Writes the assistant's screen makes when buyers or their addresses go.

#include "immoass/property/Erwerber.h"

namespace erwerber
{
// Deletes the tax data and incomes the proposals keep for the address. False when either
// delete was refused (the user was told).
bool AngebotsdatenLoeschen(unsigned idAdr);
// Gives every buyer of the user the full share again, as after a buyer was deleted. False when
// the server refused it (the user was told).
bool AnteileZuruecksetzen(CErwerber& erwerber, unsigned owner);
} // namespace erwerber
