// The nine quantity figures of a reference, from its items and their goods history, in one
// statement:
//   Bestand     items received (goods-received link, or never ordered), not delivered (a credit
//               note takes a delivered item back), not consumed by a conversion; lent ones count
//   Auswahl,    items lent on such a note and not back
//   Kollektion
//   Lager       Bestand minus Auswahl minus Kollektion
//   Reserviert  items reserved for an order and never delivered
//   Frei        Lager minus Reserviert
//   Auftrag     the open quantity of all order positions (quantity minus delivered items)
//   Rückstand   Auftrag minus Reserviert, at least 0
//   Bestellt    items ordered (purchase-order link) and not received

#include "family/kvhandel/records/ArtikelMengen.h"
#include "core/Escape.h"
#include "family/kvhandel/records/ALR.h"
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/Ware.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool CArtikelMengen::GetMengen(const char* referenz)
{
    for (CNumber& n : m_Mengen)
        n = 0L;
    CWare ware;
    CAuftragsPos pos;
    const std::string ref = Escape(referenz ? referenz : "");
    const char* wg = ware.m_Geschichte.GetFullTableName();
    std::string items = ware.GetFullTableName();
    std::string positions = pos.GetFullTableName();
    std::string sql = Format(
        "SELECT COALESCE(SUM(X.Bestand),0), COALESCE(SUM(X.Bestand AND X.Auswahl),0), "
        "COALESCE(SUM(X.Bestand AND X.Kollektion),0), COALESCE(SUM(X.Reserviert),0), "
        "COALESCE(SUM(X.Bestellt),0), "
        "(SELECT COALESCE(SUM(GREATEST(AP.Menge - (SELECT COUNT(*) FROM %s P WHERE P.ALRType=%d AND "
        "P.IDParent=AP.ID), 0)),0) FROM %s AP WHERE AP.Referenz1='%s') "
        "FROM (SELECT W.ID, "
        "(SUM(G.ALRType<=>%d)>0 OR SUM(G.ALRType<=>%d)=0) AND SUM(G.ALRType<=>%d)<=SUM(G.ALRType<=>%d) AND "
        "SUM(G.ALRType<=>%d)=0 AS Bestand, "
        "SUM(G.ALRType<=>5)>SUM(G.ALRType<=>%d) AS Auswahl, SUM(G.ALRType<=>6)>SUM(G.ALRType<=>%d) AS "
        "Kollektion, "
        "SUM(G.ALRType<=>%d)>0 AND SUM(G.ALRType<=>%d)=0 AND SUM(G.ALRType<=>%d)=0 AS Reserviert, "
        "SUM(G.ALRType<=>%d)>0 AND SUM(G.ALRType<=>%d)=0 AS Bestellt "
        "FROM %s W LEFT JOIN %s G ON G.IDWare=W.ID WHERE W.Referenz1='%s' GROUP BY W.ID) X",
        wg, int(WG_AUFTRAGSPOSITION), positions.c_str(), ref.c_str(), ALR_KREDITOR, ALR_BESTELLUNG,
        ALR_LIEFERSCHEIN, ALR_GUTSCHRIFT, int(WG_UMBAU_INPUT), int(WG_ZURUECK_AUSWAHL),
        int(WG_ZURUECK_KOLLEKTION), ALR_AUFTRAG, ALR_LIEFERSCHEIN, int(WG_UMBAU_INPUT), ALR_BESTELLUNG,
        ALR_KREDITOR, items.c_str(), wg, ref.c_str());
    MYSQL_RES* res = ware.Query(sql.c_str());
    MYSQL_ROW row = res ? ware.FetchRow(res) : nullptr;
    if (!row)
    {
        ware.FreeResult(res);
        return false;
    }
    auto number = [&](int i) { return row[i] ? long(std::llround(std::atof(row[i]))) : 0L; };
    const long bestand = number(0), auswahl = number(1), kollektion = number(2), reserviert = number(3),
               bestellt = number(4), auftrag = number(5);
    ware.FreeResult(res);
    const long lager = bestand - auswahl - kollektion;
    m_Mengen[AM_BESTAND] = bestand;
    m_Mengen[AM_AUSWAHL] = auswahl;
    m_Mengen[AM_KOLLEKTION] = kollektion;
    m_Mengen[AM_LAGER] = lager;
    m_Mengen[AM_RESERVIERT] = reserviert;
    m_Mengen[AM_FREI] = lager - reserviert;
    m_Mengen[AM_AUFTRAG] = auftrag;
    m_Mengen[AM_RUECKSTAND] = std::max(auftrag - reserviert, 0L);
    m_Mengen[AM_BESTELLT] = bestellt;
    return true;
}
