/*
 * Maps the article table's columns to the record's members. Invoice positions inherit this list:
 * their constructor runs after this one, replaces the table name and adds columns, so a column
 * added here joins their list too.
 */
#include "family/kvhandel/records/OldArtikel.h"

COldArtikel::COldArtikel()
{
    m_strTable = "artikel";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Bezeichnung", &Bezeichnung, 'S', 200);
    m_Felder.Add("Text", &Text, 'S', 0);
    m_Felder.Add("Merkmal1", &Merkmal1, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal2", &Merkmal2, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal3", &Merkmal3, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal4", &Merkmal4, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal5", &Merkmal5, 'S', 50, 0, 1);
    m_Felder.Add("Merkmal6", &Merkmal6, 'S', 50, 0, 1);
    // No column holds the manufacturer: Hersteller() takes the longest short name that begins this
    // text. With AB and ABC on file, ABC12 gives ABC.
    m_Felder.Add("Referenz1", &Referenz1, 'S', 20, 0, 1);
    m_Felder.Add("EkFremd", &EkFremd, 'm', 12, 2, 1);
    m_Felder.Add("Einzelpreis", &Einzelpreis, 'm', 10, 2, 1);
    m_Felder.Add("Merkmal1Zusatz", &Merkmal1Zusatz, 'S', 50);
    m_Felder.Add("Merkmal2Zusatz", &Merkmal2Zusatz, 'S', 50);
    m_Felder.Add("Merkmal3Zusatz", &Merkmal3Zusatz, 'S', 50);
    m_Felder.Add("Merkmal4Zusatz", &Merkmal4Zusatz, 'S', 50);
    m_Felder.Add("Merkmal5Zusatz", &Merkmal5Zusatz, 'S', 50);
    m_Felder.Add("Merkmal6Zusatz", &Merkmal6Zusatz, 'S', 50);
    m_Felder.Add("EvPreis", &EvPreis, 'm', 10, 2, 1);
    m_Felder.Add("MengenEinheit", &MengenEinheit, 'S', 50);
    m_Felder.Add("Erloeskonto", &Erloeskonto, 'S', 7, 0, 1);
    m_Felder.Add("Service", &Service, 'i', 1, 0, 1);
}
