/*
 * Extends the article columns with a quantity and the order an article belongs to, and reads an
 * order's delivery state.
 */
#include "family/kvhandel/records/AuftragsPos.h"
#include "family/kvhandel/records/Ware.h"

CAuftragsPos::CAuftragsPos()
{
    m_strTable = "auftragsposition";
    m_Felder.Add("Menge", &Menge, 'm', 12, 6);
    m_Felder.Add("IDAuftrag", &IDParent, 'i', 10, 0, 1);
}

MYSQL_RES* CAuftragsPos::GeliefertAbfrage(CTabelle& geschichte, unsigned idAuftrag)
{
    // Counting in a subquery keeps positions without any delivery in the result, with Geliefert 0.
    return NewQuery("SELECT AP.*, (SELECT COUNT(*) FROM %s G WHERE G.ALRType=%d AND G.IDParent=AP.ID) "
                    "AS Geliefert FROM %s AP WHERE AP.IDAuftrag=%u ORDER BY AP.ID",
                    geschichte.GetFullTableName(), int(WG_AUFTRAGSPOSITION), GetFullTableName(), idAuftrag);
}
