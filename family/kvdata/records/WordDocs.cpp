/*
 * Binds the worddocs columns to the record and builds the letter list's statement, filtered by
 * address on request.
 */
#include "family/kvdata/records/WordDocs.h"

#include "core/Escape.h"

CWordDocs::CWordDocs()
{
    m_strTable = "worddocs";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDAdr", &IDAdr, 'i', 10, 0, 1);
    m_Felder.Add("DateiPfad", &DateiPfad, 'S', 255);
}

std::string CWordDocs::ListeSql(int idAdr)
{
    if (idAdr == 0)
        return Format("SELECT * FROM %s ", GetFullTableName());
    // There is no ORDER BY, so the row order is the server's.
    return Format("SELECT * FROM %s WHERE IDAdr=%d", GetFullTableName(), idAdr);
}
