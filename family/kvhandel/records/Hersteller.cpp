/*
 * Ties each column of the manufacturer table to the member that holds its value, passing the
 * member's address along with the column name.
 */
#include "family/kvhandel/records/Hersteller.h"

CHersteller::CHersteller()
{
    m_strTable = "hersteller";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Hersteller", &Hersteller, 'S', 50, 0, 1);
    m_Felder.Add("HKurz", &HKurz, 'S', 10, 0, 1);
    m_Felder.Add("Waehrung", &Waehrung, 'S', 3, 0, 1);
    m_Felder.Add("Waehrungsfaktor", &Waehrungsfaktor, 'm', 12, 8, 1);
}
