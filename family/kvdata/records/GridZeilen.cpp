/*
 * Counts, rewinds and frees one stored result; the pointer is nulled after freeing, so counting
 * gives 0.
 */
#include "family/kvdata/records/GridZeilen.h"

void CGridZeilen::Freigeben(CTabelle& tabelle)
{
    tabelle.FreeResult(m_pResult);
    m_pResult = nullptr;
}

int CGridZeilen::Anzahl() const
{
    return m_pResult ? int(mysql_num_rows(m_pResult)) : 0;
}

void CGridZeilen::VonVorn()
{
    if (m_pResult)
        mysql_data_seek(m_pResult, 0);
}
