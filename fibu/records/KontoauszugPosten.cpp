/*
 * Runs a given statement and copies its rows, in their order, into plain values that outlive the
 * result.
 */
#include "fibu/records/KontoauszugPosten.h"

#include "family/kvdata/records/Buchung.h"

std::vector<KontoauszugPosten> KontoauszugPostenLesen(const std::string& sql)
{
    std::vector<KontoauszugPosten> posten;
    CBuchung buchung;
    MYSQL_RES* res = buchung.Query(sql.c_str());
    if (!res)
        return posten;
    while (MYSQL_ROW row = buchung.FetchRow(res))
    {
        // GetData fills the record's own fields; Bezeichnung, Soll and Haben come from the query
        // and are read from the row by name.
        buchung.GetData(row);
        posten.push_back({buchung.Datum, buchung.Gegenkonto, buchung.GetField(row, "Bezeichnung"),
                          buchung.Text, buchung.Belegnr, buchung.GetMoneyField(row, "Soll"),
                          buchung.GetMoneyField(row, "Haben")});
    }
    buchung.FreeResult(res);
    return posten;
}
