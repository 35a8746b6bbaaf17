/*
 * Binds a person's ID to its column in table auswahlpersonen.
 */
#include "family/kvdata/records/AuswahlPersonen.h"

CAuswahlPersonen::CAuswahlPersonen()
{
    m_strTable = "auswahlpersonen";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
}
