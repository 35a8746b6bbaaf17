/*
 * Ties an owner ID and an object ID to the table auswahl.
 */
#include "family/kvdata/records/Auswahl.h"

CAuswahl::CAuswahl(unsigned owner) : IDOwner(int(owner))
{
    m_strTable = "auswahl";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDOwner", &IDOwner, 'i', 0, 0, 1);
    m_Felder.Add("IDObject", &IDObject, 'i', 0, 0, 1);
}
