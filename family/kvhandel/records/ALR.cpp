#include "family/kvhandel/records/ALR.h"

#include "core/Escape.h"

CALR::CALR()
{
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
    m_Felder.Add("Nummer", &Nummer, 'n', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Obertext", &Obertext, 'S', 0);
    m_Felder.Add("Untertext", &Untertext, 'S', 0);
}

// A copy starts as a fresh document of its class (columns registered, item pointer at its own
// item) and then takes the other's values.
CALR::CALR(const CALR& o) : CALR()
{
    *this = o;
}

CALR& CALR::operator=(const CALR& o)
{
    if (this == &o)
        return *this;
    CTabelle::operator=(o);
    CPDF::operator=(o);
    CopyFields(o);
    // What is not a column: the document's kind and its page and sum state. The item
    // pointer stays: each document keeps pointing at its own item.
    m_nType = o.m_nType;
    m_nSubType = o.m_nSubType;
    m_nSeite = o.m_nSeite;
    m_nPositionen = o.m_nPositionen;
    m_nPosition = o.m_nPosition;
    m_strDokument = o.m_strDokument;
    m_Menge = o.m_Menge;
    m_Summe = o.m_Summe;
    m_MengeGesamt = o.m_MengeGesamt;
    m_SummeGesamt = o.m_SummeGesamt;
    m_nReserve = o.m_nReserve;
    m_bNurOffene = o.m_bNurOffene;
    return *this;
}

MYSQL_RES* CALR::AdresseAbfrage(unsigned idAdr, int lieferscheinTyp, bool nachDatum)
{
    std::string where = Format("IDAdr=%u", idAdr);
    if (lieferscheinTyp >= 0)
        where += Format(" AND Type=%d", lieferscheinTyp);
    return NewQuery("SELECT * FROM %s WHERE %s ORDER BY %s", GetFullTableName(), where.c_str(),
                    nachDatum ? "Datum DESC, ID DESC" : "Nummer DESC, ID DESC");
}
