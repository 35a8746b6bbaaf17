#include "family/kvhandel/records/Mehrwertsteuersatz.h"

CMehrwertsteuersatz::CMehrwertsteuersatz()
{
    m_strTable = "mehrwertsteuersatz";
    m_Felder.Add("ID", &ID, 'i', 0);
    // A rate in percent: two places before the point would only hold rates below 1.
    m_Felder.Add("Prozent", &Prozent, 'm', 5, 2, 1);
}
