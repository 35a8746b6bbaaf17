/*
 * Binds the members of a town record to the columns of its table.
 */
#include "family/kvdata/windows/Ort.h"

COrt::COrt()
{
    m_strTable = "orte";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDOrt", &IDOrt, 'i', 0, 0, 1);
    m_Felder.Add("Ort", &Ort, 's', 40, 0, 1);
}
