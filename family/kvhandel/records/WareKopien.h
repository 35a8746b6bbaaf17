#pragma once
// Many units of one stock item at once (an order line of many units).

#include "family/kvhandel/records/Ware.h"

// Inserts `anzahl` new items with the item's values, each linked to the document, in one
// transaction (without undo records); false when nothing was written, after the message.
bool WareKopienHinzufuegen(CWare& ware, int anzahl, int type, unsigned idParent);
