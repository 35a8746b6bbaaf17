#include "trade/records/WarenBuchungen.h"

#include "core/Sperre.h"
#include "core/Transaktion.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/LieferSperre.h"
#include "family/kvhandel/records/WareKopien.h"

namespace warenbuchung
{
bool AufPositionLiefern(CWare& ware, unsigned idPosition, unsigned idAuftrag, unsigned idLieferschein)
{
    // Another desk may be delivering onto the same position: the open quantity is asked and
    // the piece booked under the lock of deliveries.
    CSperre sperre(ware.GetDatabase(), LieferSperre(ware));
    CTransaktion t(ware.GetDatabase());
    const bool ok = sperre.Ok() && ware.GetOffeneAuftraege(idPosition) > 0;
    return t.Ende(ok && ware.AddTo(WG_AUFTRAGSPOSITION, idPosition) && ware.AddTo(ALR_AUFTRAG, idAuftrag) &&
                  ware.AddTo(ALR_LIEFERSCHEIN, idLieferschein));
}

bool Bestellen(CWare& ware, double menge, unsigned idBestellung)
{
    CTransaktion transaktion(ware.GetDatabase());
    bool ok = ware.Save() != 0;
    ware.ClearUndoList();
    ok = ok && ware.AddTo(ALR_BESTELLUNG, idBestellung) &&
         (menge < 2 || WareKopienHinzufuegen(ware, int(menge) - 1, ALR_BESTELLUNG, idBestellung));
    return transaktion.Ende(ok);
}
} // namespace warenbuchung
