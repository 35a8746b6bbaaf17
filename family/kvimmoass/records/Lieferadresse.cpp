/*
 * Keeps the link from a customer to a delivery address. Both public methods load the link row into
 * this record first, replacing what it held.
 */
#include "family/kvimmoass/records/Lieferadresse.h"

CLieferadresse::CLieferadresse()
{
    m_strTable = "lieferadressen";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("IDLieferAdr", &IDLieferAdr, 'i', 10, 0, 1);
}

namespace
{
// Loads the customer's link row; false (row blank) when there is none.
bool ladeVerbindung(CLieferadresse& link, unsigned idAdr)
{
    // Customer 0 sends no query and counts as having no link.
    MYSQL_RES* res = idAdr ? link.NewQuery("SELECT * FROM %s WHERE IDAdr=%u ORDER BY ID LIMIT 1",
                                           link.GetFullTableName(), idAdr)
                           : nullptr;
    MYSQL_ROW row = res ? link.FetchRow(res) : nullptr;
    if (row)
        link.GetData(row);
    else
        link.Blank();
    if (res)
        link.FreeResult(res);
    return row != nullptr;
}
} // namespace

unsigned CLieferadresse::GetIDLieferAdr(unsigned idAdr)
{
    ladeVerbindung(*this, idAdr);
    if (!IDLieferAdr || Adresse.Seek(int(IDLieferAdr)) != 1)
        Adresse.Seek(0);
    // The ID comes from the link row, even when its address could not be loaded.
    return IDLieferAdr;
}

unsigned CLieferadresse::Add(unsigned idAdr, unsigned idLieferAdr)
{
    if (!idAdr || !idLieferAdr)
        return 0;
    // An existing link is changed instead of a second one added; if it already names this address,
    // nothing is written.
    if (ladeVerbindung(*this, idAdr))
    {
        if (IDLieferAdr == idLieferAdr)
            return ID;
        IDLieferAdr = idLieferAdr;
        return UpdateChanged() ? ID : 0;
    }
    // The failed load left the record blank, so no ID of an earlier link is carried into the new
    // row.
    IDAdr = idAdr;
    IDLieferAdr = idLieferAdr;
    return unsigned(Insert());
}
