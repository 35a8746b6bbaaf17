/*
 * Binds the columns of a call to its members and reads a person's calls, either row by row or as
 * SQL text for a grid. The queries take the table name from the object, so the same class reads
 * vmtermin after SetTableName.
 */
#include "telemarketing/TLAnruf.h"

#include "core/Escape.h"
#include "core/RowReading.h"

CTLAnruf::CTLAnruf()
{
    m_strTable = "tlanruf";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("IDPerson", &IDPerson, 'i', 10, 0, 1);
    m_Felder.Add("IDTerminleger", &IDTerminleger, 'i', 10, 0, 1);
    m_Felder.Add("KontaktTyp", &KontaktTyp, 'S', 10, 0, 1);
    m_Felder.Add("Datum", &Datum, 'D', 0, 0, 1);
    m_Felder.Add("Zeit", &Zeit, 'Z', 0, 0, 1);
    m_Felder.Add("Bemerkung", &Bemerkung, 'S', 0, 0, 0);
    m_Felder.Add("WdvTyp", &WdvTyp, 'S', 10, 0, 1);
    m_Felder.Add("WdvDatum", &WdvDatum, 'D', 0, 0, 1);
    m_Felder.Add("WdvZeit", &WdvZeit, 'Z', 0, 0, 1);
}

// Unset dates sort last, so a person whose calls have no follow-up still yields a call, with
// WdvDatum unset.
unsigned CTLAnruf::SeekLastWdv(unsigned idPerson)
{
    return LoadFirstRow(*this, Format("SELECT * FROM %s WHERE IDPerson=%u ORDER BY WdvDatum DESC, WdvZeit DESC",
                                      GetFullTableName(), idPerson));
}

void CTLAnruf::JeAnrufDerPerson(unsigned idPerson, const std::function<void()>& zeile)
{
    MYSQL_RES* res =
        NewQuery("SELECT * FROM %s WHERE IDPerson=%u ORDER BY Datum DESC, Zeit DESC", GetFullTableName(), idPerson);
    if (!res)
        return;
    while (MYSQL_ROW row = FetchRow(res))
    {
        // Each row overwrites the same members, so zeile must copy what it wants to keep.
        GetData(row);
        zeile();
    }
    FreeResult(res);
}

std::string CTLAnruf::RasterDerPersonSql(int idPerson)
{
    // CONCAT_WS skips NULL, so a missing time or kind leaves no double blank: date, 14:30 and "WV"
    // give "date 14:30 WV", without the time "date WV".
    return Format(
        "SELECT *, IF(Datum, CONCAT_WS(' ', DATE_FORMAT(Datum, '%%d.%%m.%%Y'), IF(Zeit, "
        "TIME_FORMAT(Zeit, '%%H:%%i'), NULL), NULLIF(KontaktTyp, '')), '') AS Anruf, IF(WdvDatum, "
        "CONCAT_WS(' ', DATE_FORMAT(WdvDatum, '%%d.%%m.%%Y'), IF(WdvZeit, TIME_FORMAT(WdvZeit, "
        "'%%H:%%i'), NULL), NULLIF(WdvTyp, '')), '') AS Wiedervorlage FROM %s WHERE IDPerson=%d ORDER "
        "BY Datum DESC, Zeit DESC",
        GetFullTableName(), idPerson);
}
