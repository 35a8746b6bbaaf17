#include "family/kvhandel/records/Warenbestand.h"

#include "core/Escape.h"

CWarenbestand::CWarenbestand()
{
    m_nType = ALR_WARENBESTAND;
    m_pPosition = &m_Position;
}

CWarenbestand::CWarenbestand(const CWarenbestand& o) : CWarenbestand()
{
    *this = o;
}

std::string InStockCondition(const char* wg)
{
    auto has = [wg](int type) {
        return Format("EXISTS (SELECT 1 FROM %s X WHERE X.IDWare=W.ID AND X.ALRType=%d)", wg, type);
    };
    return "(" + has(ALR_KREDITOR) + " OR NOT " + has(ALR_BESTELLUNG) + ") AND NOT " + has(WG_UMBAU_INPUT) +
           " AND NOT (" + has(ALR_LIEFERSCHEIN) + " AND NOT " + has(ALR_GUTSCHRIFT) + ")";
}
