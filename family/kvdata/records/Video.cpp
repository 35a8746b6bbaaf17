/*
 * Keeps the film records and works out cassette numbers, capacities and free minutes from them
 * with SQL aggregates, as cassettes have no table of their own here. The number and capacity
 * methods work on the cassette in IDKassette, so that member must be set before GetMinutenGesamt
 * or SetMinutenGesamt is called.
 */
#include "family/kvdata/records/Video.h"

#include "core/Escape.h"
#include "core/Sperre.h"

#include <cstdlib>

CVideo::CVideo()
{
    m_strTable = "video";
    m_Felder.Add("ID", &ID, 'i', 0);
    m_Felder.Add("IDKassette", &IDKassette, 'i', 0, 0, 1);
    m_Felder.Add("IDSerie", &IDSerie, 'i', 0, 0, 1);
    m_Felder.Add("Jahr", &Jahr, 'i', 0, 0, 1);
    m_Felder.Add("MinutenGesamt", &MinutenGesamt, 'i', 3, 0, 1);
    m_Felder.Add("MinutenBrutto", &MinutenBrutto, 'i', 3, 0, 1);
    m_Felder.Add("MinutenNetto", &MinutenNetto, 'i', 3, 0, 1);
    m_Felder.Add("Titel", &Titel, 'S', 100, 0, 1);
    m_Felder.Add("TitelOriginal", &TitelOriginal, 'S', 100);
    m_Felder.Add("Genre", &Genre, 'S', 100);
    m_Felder.Add("Serie", &Serie, 'S', 100);
    m_Felder.Add("Regie", &Regie, 'S', 100);
    m_Felder.Add("Land", &Land, 'S', 100);
}

// Starting from the default constructor binds m_Felder to this object's own members; the
// assignment then brings in the values.
CVideo::CVideo(const CVideo& o) : CVideo()
{
    *this = o;
}

CVideo& CVideo::operator=(const CVideo& o)
{
    if (this != &o)
    {
        CTabelle::operator=(o);
        CopyFields(o);
    }
    return *this;
}

CVideo& CVideo::operator=(const CVideo* o)
{
    if (o)
        *this = *o;
    return *this;
}

int CVideo::maxOf(const char* sql)
{
    int value = 0;
    // Not through Query: a list may have bound its cursor to this record.
    if (MYSQL_RES* res = RunSql(sql))
    {
        // MAX over no rows still returns one row, holding NULL, which counts as 0 here.
        if (MYSQL_ROW row = FetchRow(res))
            value = row[0] ? std::atoi(row[0]) : 0;
        FreeResult(res);
    }
    return value;
}

int CVideo::NewKassette()
{
    // A largest number of 12 gives 13 and an empty table gives 1; gaps left by deleted cassettes
    // are not filled.
    IDKassette = maxOf(Format("SELECT MAX(IDKassette) FROM %s", GetFullTableName()).c_str()) + 1;
    return IDKassette;
}

unsigned CVideo::InsertAufNeueKassette()
{
    // The lock object has to live until Insert is done: only then does the next MAX see the new
    // number. The table name in the lock's name keeps different tables from waiting for each
    // other.
    CSperre sperre(GetDatabase(), std::string("kvkassette.") + GetFullTableName());
    if (!sperre.Ok())
        return 0;
    NewKassette();
    return Insert();
}

int CVideo::GetMinutenGesamt()
{
    return maxOf(
        Format("SELECT MAX(MinutenGesamt) FROM %s WHERE IDKassette=%d", GetFullTableName(), IDKassette)
            .c_str());
}

bool CVideo::SetMinutenGesamt()
{
    return Execute(Format("UPDATE %s SET MinutenGesamt=%d WHERE IDKassette=%d", GetFullTableName(),
                          MinutenGesamt, IDKassette)) != 0;
}

std::string CVideo::Liste(const std::string& order)
{
    // The order goes in as SQL and must not be empty, or the statement would end in a bare ORDER
    // BY.
    return Format("SELECT * FROM %s ORDER BY %s", GetFullTableName(), order.c_str());
}

std::string CVideo::FreieKassetten()
{
    // The capacity is repeated on each film, hence max and not sum: 240 minutes with films of 90
    // and 100 leave 50 free.
    return Format("SELECT IDKassette, max(MinutenGesamt)-sum(MinutenBrutto) AS Frei FROM %s GROUP BY IDKassette "
                  "ORDER BY Frei DESC, IDKassette",
                  GetFullTableName());
}
