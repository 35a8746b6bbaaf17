/*
 * Sets up a purchase order; its positions are stock items, and a copy points at its own.
 */
#include "family/kvhandel/records/Bestellung.h"

CBestellung::CBestellung()
{
    m_strTable = "bestellung";
    m_nType = ALR_BESTELLUNG;
    m_pPosition = &m_Position;
}

CBestellung::CBestellung(const CBestellung& o) : CBestellung()
{
    *this = o;
}
