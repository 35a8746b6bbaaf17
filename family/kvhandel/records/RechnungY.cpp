/*
 * Maps the newer invoice to its table and counts the invoices of an address. Net and gross have no
 * column here, so printing works them out from the lines.
 */
#include "family/kvhandel/records/RechnungY.h"
#include "core/TableExists.h"

#include <cstdlib>

CRechnungY::CRechnungY()
{
    m_strTable = "rechnungen";
    m_Felder.Add("ID", &ID, 'i', 0);
    // The parent of an invoice is its address, so Add puts the address ID into IDParent.
    m_Felder.Add("IDAdr", &IDParent, 'i', 10, 0, 1);
    m_Felder.Add("IDUser", &IDUser, 'i', 10, 0, 1);
    m_Felder.Add("Rechnungsnummer", &Rechnungsnummer, 'n', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 10, 0, 1);
    m_Felder.Add("Untertext", &Untertext, 'S', 0);
    m_Felder.Add("Obertext", &Obertext, 'S', 0);
    m_Felder.Add("Gutschrift", &Gutschrift, 'i', 1, 0, 1);
    m_Felder.Add("MwStSatz", &MwStSatz, 'm', 12, 2, 1);
}

int CRechnungY::GetAnzahlRechnungen(int idAdr)
{
    CRechnungY rechnungen;
    // Without the trade module's table there is no invoice, and asking would be an error.
    if (!TableExists(rechnungen))
        return 0;
    MYSQL_RES* res =
        rechnungen.NewQuery("SELECT COUNT(*) FROM %s WHERE IDAdr=%d", rechnungen.GetFullTableName(), idAdr);
    MYSQL_ROW row = rechnungen.FetchRow(res);
    // COUNT(*) yields a row even without a match; no row counts as 0.
    const int anzahl = row && row[0] ? std::atoi(row[0]) : 0;
    rechnungen.FreeResult(res);
    return anzahl;
}
