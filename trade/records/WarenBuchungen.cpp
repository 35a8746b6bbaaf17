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
    if (!sperre.Ok())
        return false;
    return AlsEinheit(ware.GetDatabase(), [&](CTransaktion&) {
        return ware.GetOffeneAuftraege(idPosition) > 0 && ware.AddTo(WG_AUFTRAGSPOSITION, idPosition) &&
               ware.AddTo(ALR_AUFTRAG, idAuftrag) && ware.AddTo(ALR_LIEFERSCHEIN, idLieferschein);
    });
}

bool Bestellen(CWare& ware, double menge, unsigned idBestellung)
{
    // The item as read and typed: a repeat after a deadlock's rollback starts from it (a new
    // item's row went with the rollback and is inserted again; a stored item's row is as read).
    const CWare gelesen = ware;
    const bool ok = AlsEinheit(ware.GetDatabase(), [&](CTransaktion&) {
        ware = gelesen;
        // A stored item gets only the columns this desk changed, over what it read.
        bool geschrieben = ware.SaveChanged() != 0;
        ware.ClearUndoList();
        return geschrieben && ware.AddTo(ALR_BESTELLUNG, idBestellung) &&
               (menge < 2 || WareKopienHinzufuegen(ware, int(menge) - 1, ALR_BESTELLUNG, idBestellung));
    });
    // A store refused because another desk changed the item holds the item as it is now (told).
    if (!ok && (!gelesen.ID || !ware.OthersChangedRow()))
        ware = gelesen;
    return ok;
}
} // namespace warenbuchung
