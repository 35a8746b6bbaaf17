#include "family/kvhandel/records/RechnungspositionSchreiben.h"

#include "core/Transaktion.h"

bool RechnungspositionSchreiben(CRechnungsposition& position)
{
    CDatenbank* db = position.GetDatabase();
    MYSQL* c = db ? db->GetMySQL() : nullptr;
    const bool neu = position.ID == 0;
    const Einheit ergebnis = AlsOpferWiederholt(!InTransaction(c), [&] {
        if (neu)
            position.SetID(0);
        CTransaktion transaktion(db);
        const bool ok = neu ? position.Insert() != 0 : position.Update() != 0;
        if (ok && transaktion.Commit())
            return Einheit::fertig;
        const Einheit warum = AbgelehntOderOpfer(c);
        transaktion.Rollback();
        return warum;
    });
    return ergebnis == Einheit::fertig;
}
