#include "family/kvhandel/records/Warenbestand.h"

CWarenbestand::CWarenbestand()
{
    m_nType = ALR_WARENBESTAND;
    m_pPosition = &m_Position;
}

CWarenbestand::CWarenbestand(const CWarenbestand& o) : CWarenbestand()
{
    *this = o;
}
