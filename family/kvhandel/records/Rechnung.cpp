/*
 * Binds the invoice to its table, its numbering type and its own item record.
 */
#include "family/kvhandel/records/Rechnung.h"

CRechnung::CRechnung()
{
    m_strTable = "rechnung";
    m_nType = ALR_RECHNUNG;
    m_Felder.Add("KeineMwSt", &KeineMwSt, 'i', 1, 0, 1);
    m_pPosition = &m_Position;
}

CRechnung::CRechnung(const CRechnung& o) : CRechnung()
{
    *this = o;
}
