#pragma once
// Bookings of stock items that must be whole: every link of a piece is written, or none.

#include "family/kvhandel/records/Ware.h"

namespace warenbuchung
{
// Delivers the loaded piece on an order position: under the delivery lock the position must
// still be open, then the piece is linked to the position, the order and the delivery note in
// one transaction. False when nothing was booked (the lock was not obtained, the position is
// no longer open, or a write was refused and rolled back).
bool AufPositionLiefern(CWare& ware, unsigned idPosition, unsigned idAuftrag, unsigned idLieferschein);

// Stores the item of an order line and links it to the purchase order, with a copy per further
// whole unit ordered (one below 2 units, fractions dropped), in one transaction: a part of an
// order would be a wrong order. The item's undo list is cleared. False when it was rolled back.
bool Bestellen(CWare& ware, double menge, unsigned idBestellung);
} // namespace warenbuchung
