/*
 * Sets up an order; a copy keeps pointing at its own m_Position.
 */
#include "family/kvhandel/records/Auftrag.h"

CAuftrag::CAuftrag()
{
    m_strTable = "auftrag";
    m_nType = ALR_AUFTRAG;
    m_pPosition = &m_Position;
}

CAuftrag::CAuftrag(const CAuftrag& o) : CAuftrag()
{
    *this = o;
}
