/*
 * Binds the fields of the account record to the columns of its table and finds the first account
 * of an address, which stays loaded in the record.
 */
#include "family/kvimmoass/records/Konto.h"

CKonto::CKonto()
{
    m_strTable = "konto";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("Konto", &Konto, 's', 10, 0, 1);
    m_Felder.Add("Bezeichnung", &Bezeichnung, 's', 100, 0, 1);
    m_Felder.Add("Art", &Art, 'i', 3, 0, 1);
    m_Felder.Add("Schluessel", &Schluessel, 'n', 3, 0, 1);
    m_Felder.Add("Prozent", &Prozent, 'd', 6, 2);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("Erfassungsdatum", &Erfassungsdatum, 'D', 10, 0, 1);
    m_Felder.Add("LastChange", &LastChange, 'D', 10, 0, 1);
    m_Felder.Add("ASchluessel", &ASchluessel, 'S', 1, 0, 1);
}

CString CKonto::GetKonto(int idAdr)
{
    if (!idAdr)
        return CString();
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE IDAdr=%d ORDER BY Konto LIMIT 1", GetFullTableName(), idAdr);
    MYSQL_ROW row = FetchRow(res);
    GetData(row);
    FreeResult(res);
    // The row is only tested here, not read, as its memory went with the result. Without a row the
    // answer is empty, whatever the record holds.
    return row ? Konto : CString();
}
