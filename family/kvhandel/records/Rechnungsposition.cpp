/*
 * Extends the inherited article columns with quantity, parent invoice and two further IDs, under
 * its own table name.
 */
#include "family/kvhandel/records/Rechnungsposition.h"

CRechnungsposition::CRechnungsposition()
{
    m_strTable = "rechnungspositionen";
    m_Felder.Add("Menge", &Menge, 'm', 12, 6);
    m_Felder.Add("IDRechnung", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDArtikel", &IDArtikel, 'i', 10, 0, 1);
    m_Felder.Add("IDBuchungszeile", &IDBuchungszeile, 'i', 10, 0, 1);
}
