#pragma once
// Writing one line of an invoice as the invoice line dialog stores it.

#include "family/kvhandel/records/Rechnungsposition.h"

// Inserts the line (ID 0, with undo entry) or writes to the loaded one only the columns this
// desk changed, over what it read (UpdateChanged: another desk's change of them is told). A desk deleting lines of
// the same table can make the server end the write as a deadlock's victim (the insert holds
// its row and waits for the line index, the delete the other way round): the write runs again.
// False when it was refused.
bool RechnungspositionSchreiben(CRechnungsposition& position);
