/*
 * Binds the columns of the payment order table to the record's members.
 */
#include "family/kvdata/records/Zahlungsauftrag.h"

CZahlungsauftrag::CZahlungsauftrag()
{
    m_strTable = "zahlungsauftrag";
    // Each entry ties a column name to a member's address, so a column renamed in the table must
    // be renamed here too.
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDBankverbindungEigene", &IDBankverbindungEigene, 'i', 10, 0, 1);
    m_Felder.Add("IDBankverbindungFremde", &IDBankverbindungFremde, 'i', 10, 0, 1);
    m_Felder.Add("Verwendung1", &Verwendung1, 's', 27);
    m_Felder.Add("Verwendung2", &Verwendung2, 's', 27);
    m_Felder.Add("VerwendungZusatz", &VerwendungZusatz, 's', 0);
    m_Felder.Add("Betrag", &Betrag, 'm', 12, 2, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
}
