#include "family/kvhandel/records/AuftragsPos.h"

CAuftragsPos::CAuftragsPos()
{
    m_strTable = "auftragsposition";
    m_Felder.Add("Menge", &Menge, 'm', 12, 6);
    m_Felder.Add("IDAuftrag", &IDParent, 'i', 10, 0, 1);
}
