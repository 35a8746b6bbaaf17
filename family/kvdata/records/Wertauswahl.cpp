/*
 * Binds the columns of the table wertauswahl to the record's members.
 */
#include "family/kvdata/records/Wertauswahl.h"

CWertauswahl::CWertauswahl()
{
    m_strTable = "wertauswahl";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Type", &Type, 'i', 2, 0, 1);
    m_Felder.Add("Text", &Text, 'S', 50, 0, 1);
}
