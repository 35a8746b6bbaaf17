#include "family/kvhandel/records/RechnungspositionSchreiben.h"

#include "core/Transaktion.h"

bool RechnungspositionSchreiben(CRechnungsposition& position)
{
    // A stored line gets only the columns this desk changed, over what it read.
    if (position.ID)
        return position.UpdateChanged() != 0;
    return AlsEinheit(position.GetDatabase(), [&](CTransaktion&) {
        position.SetID(0);
        return position.Insert() != 0;
    });
}
