/*
 * Finds the text row of a property and buyer or creates it empty, so callers can edit the text
 * without first asking whether it exists.
 */
#include "immoass/property/ImmoErwerberText.h"

CImmoErwerberText::CImmoErwerberText()
{
    m_strTable = "immoerwerbertext";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDImmobilie", &IDImmobilie, 'i', 10, 0, 1);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("EkZusatztext", &EkZusatztext, 'S', 0, 0, 0);
}

unsigned CImmoErwerberText::GetByIDs(unsigned idImmobilie, unsigned idAdr)
{
    if (idImmobilie == 0 || idAdr == 0)
        return 0;
    MYSQL_RES* res = NewQuery("SELECT * FROM %s WHERE IDImmobilie=%u AND IDAdr=%u", GetFullTableName(),
                              idImmobilie, idAdr);
    MYSQL_ROW row = res ? FetchRow(res) : nullptr;
    if (row)
    {
        GetData(row);
        FreeResult(res);
        return ID;
    }
    if (res)
        FreeResult(res);
    // The object may still hold another pair's row; clearing ID and text keeps them out of the new
    // one.
    ID = 0;
    IDImmobilie = idImmobilie;
    IDAdr = idAdr;
    EkZusatztext.clear();
    Insert();
    return ID;
}
