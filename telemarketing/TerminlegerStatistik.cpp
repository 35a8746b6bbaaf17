/*
 * Ranks the appointment setters over a period and lays the result out as an export table.
 * defaultStatisticsPeriod supplies the two dates, statisticsQuery turns them into SQL, and
 * fillStatisticsTable runs that SQL and copies its rows. The query does the counting and ordering,
 * and the table code adds the totals, a blank row and the period. Query and table should get the
 * same two dates, because the period row is written from the arguments and not read from the
 * result.
 */
#include "telemarketing/TerminlegerStatistik.h"

#include "core/Table.h"
#include "core/Escape.h"
#include "core/Number.h"
#include "lists/MyList.h"
#include "family/kvdata/windows/User.h"
#include "telemarketing/TLTermin.h"
#include "telemarketing/Terminleger.h"

std::pair<CDatum, CDatum> defaultStatisticsPeriod(const CDatum& today)
{
    // Dates are packed as year, month, day: 2026, 1 and 20 give 20260120.
    CDatum bis(long(today.year) * 10000 + today.month * 100 + 20);
    // January has to step back a year as well: 15.01.2026 starts at 20.12.2025.
    const int year = today.month == 1 ? today.year - 1 : today.year;
    const int month = today.month == 1 ? 12 : today.month - 1;
    CDatum von(long(year) * 10000 + month * 100 + 20);
    return {von, bis};
}

std::string statisticsQuery(CTerminleger& terminleger, const CDatum& von, const CDatum& bis)
{
    // Both records serve only to supply their table names. The date condition on TT also drops
    // setters without an appointment in the period, in spite of the LEFT JOIN.
    CUser user;
    CTLTermin termin;
    // Platz numbers the rows in the list's own order; ties in the kept appointments go by the
    // setter's ID, so list, CSV and rank always agree.
    return Format(
        "SELECT T.*, ROW_NUMBER() OVER (ORDER BY SUM(IF(TT.TerminErgebnis=1, 1, 0)) DESC, T.ID) AS Platz, "
        "SUM(IF(TT.ID AND TT.TerminErgebnis=0, 1, 0)) AS Offen, SUM(IF(TT.TerminErgebnis=1, 1, 0)) AS "
        "OkTermin, "
        "SUM(IF(TT.TerminErgebnis>1 AND TT.TerminErgebnis<7, 1, 0)) AS Storno, SUM(IF(TT.TerminErgebnis>=7, "
        "1, "
        "0)) AS Innenstorno, SUM(1) AS Gesamt, IF(U.ID, U.Name, 'Benutzer wohl gelöscht') AS  Terminleger "
        "FROM "
        "%s T LEFT JOIN %s U ON U.ID=T.IDUser LEFT JOIN %s TT ON TT.IDTerminleger=T.ID WHERE "
        "TT.TerminDatum>=%ld AND TT.TerminDatum<=%ld GROUP BY T.ID ORDER BY Platz",
        terminleger.GetFullTableName(), user.GetFullTableName(), termin.GetFullTableName(), von.Long(),
        bis.Long());
}

void fillStatisticsTable(CTable& table, CTerminleger& terminleger, const std::string& query,
                         const CDatum& von, const CDatum& bis)
{
    table.Clear();
    table.Name = "Statistik";
    for (const char* title :
         {"Platz", "Terminleger", "Gesamt", "Innenstorno", "Storno", "Offen", "Ok Termin"})
        table.AddColumn(0, 0, 0, title, title, "");
    // Field names of the query, in the order of the last five titles; cells are placed by
    // position, so both lists must change together.
    const char* summiert[] = {"Gesamt", "Innenstorno", "Storno", "Offen", "OkTermin"};
    long summe[5] = {0, 0, 0, 0, 0};
    if (MYSQL_RES* res = terminleger.Query(SecondFormatPass(query).c_str()))
    {
        while (MYSQL_ROW row = terminleger.FetchRow(res))
        {
            CTableRow* zeile = table.AddRow(0, false);
            zeile->AddCell(terminleger.GetField(row, "Platz").c_str());
            zeile->AddCell(terminleger.GetField(row, "Terminleger").c_str());
            for (int i = 0; i < 5; ++i)
            {
                zeile->AddCell(terminleger.GetField(row, summiert[i]).c_str());
                summe[i] += terminleger.GetLongField(row, summiert[i]);
            }
        }
        terminleger.FreeResult(res);
    }
    CTableRow* gesamt = table.AddRow(0, false);
    gesamt->AddCell("Gesamt");
    gesamt->AddCell(" ");
    // A total of zero is left blank, while a setter's own zero is printed as the query returns it.
    for (long s : summe)
        gesamt->AddCell(s ? Format("%ld", s).c_str() : "");
    CTableRow* leer = table.AddRow(0, false);
    for (int i = 0; i < 7; ++i)
        leer->AddCell(" ");
    CTableRow* zeitraum = table.AddRow(0, false);
    for (const std::string& text : {std::string("Zeitraum"), von.StandardText(), std::string("bis"),
                                    bis.StandardText(), std::string(" "), std::string(" "), std::string(" ")})
        zeitraum->AddCell(text.c_str());
}
