#include "family/kvhandel/records/RechnungspositionSchreiben.h"

#include "core/Transaktion.h"

bool RechnungspositionSchreiben(CRechnungsposition& position)
{
    const bool neu = position.ID == 0;
    return AlsEinheit(position.GetDatabase(), [&](CTransaktion&) {
        if (neu)
            position.SetID(0);
        return neu ? position.Insert() != 0 : position.Update() != 0;
    });
}
