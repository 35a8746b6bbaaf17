/*
 * Binds the delivery note to its table and registers Type, by which its numbering picks the range.
 */
#include "family/kvhandel/records/Lieferschein.h"

CLieferschein::CLieferschein()
{
    m_strTable = "lieferschein";
    m_nType = ALR_LIEFERSCHEIN;
    m_Felder.Add("Type", &Type, 'i', 1, 0, 1);
    m_pPosition = &m_Position;
}

CLieferschein::CLieferschein(const CLieferschein& o) : CLieferschein()
{
    *this = o;
}
