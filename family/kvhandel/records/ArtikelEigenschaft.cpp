/*
 * Binds the property texts to their table; an article's property inherits those columns, switches
 * the table and adds IDArtikel.
 */
#include "family/kvhandel/records/ArtikelEigenschaft.h"

CArtikelEigenschaftAuswahl::CArtikelEigenschaftAuswahl()
{
    m_strTable = "artikeleigenschaftauswahl";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Text", &Text, 'S', 100, 0, 1);
}

CArtikelEigenschaft::CArtikelEigenschaft()
{
    m_strTable = "artikeleigenschaft";
    m_Felder.Add("IDArtikel", &IDParent, 'i', 0);
}
