/*
 * Each lookup builds one SELECT on the table of a local CVideo and returns copies, so no record of
 * the caller is touched. Three of them walk the raw result and free it themselves; the film list
 * lets a CQuery fill the record row by row. A refused statement comes back as an empty vector or
 * as nullopt.
 */
#include "trade/records/VideoKatalog.h"

#include "core/Escape.h"
#include "core/Query.h"

#include <cstdlib>

namespace VideoKatalog
{
std::vector<std::string> Werte(const std::string& spalte)
{
    std::vector<std::string> werte;
    CVideo scratch;
    // The name goes into the statement as it is: only the record's own columns are taken.
    if (!scratch.GetFeld(spalte))
        return werte;
    const char* name = spalte.c_str();
    MYSQL_RES* res = scratch.Query(
        Format("SELECT %s FROM %s GROUP BY %s ORDER BY %s", name, scratch.GetFullTableName(), name, name)
            .c_str());
    if (!res)
        return werte;
    // A NULL column arrives as a null pointer, which a std::string must not be built from.
    while (MYSQL_ROW row = scratch.FetchRow(res))
        werte.emplace_back(row[0] ? row[0] : "");
    scratch.FreeResult(res);
    return werte;
}

std::optional<int> KassettenMinuten(int kassette)
{
    CVideo scratch;
    MYSQL_RES* res =
        scratch.Query(Format("SELECT MAX(MinutenGesamt) AS MinutenGesamt FROM %s WHERE IDKassette=%d",
                             scratch.GetFullTableName(), kassette)
                          .c_str());
    if (!res)
        return std::nullopt;
    std::optional<int> minuten;
    // MAX without GROUP BY gives one row even for a cassette without films; its NULL becomes 0, so
    // nullopt is left for failures.
    if (MYSQL_ROW row = scratch.FetchRow(res))
        minuten = row[0] ? std::atoi(row[0]) : 0;
    scratch.FreeResult(res);
    return minuten;
}

std::optional<SerienAngaben> Serie(const std::string& serie)
{
    CVideo scratch;
    // The typed series is escaped: a quote in it is part of the name.
    MYSQL_RES* res = scratch.Query(Format("SELECT Land, Regie FROM %s WHERE Serie='%s'",
                                          scratch.GetFullTableName(), Escape(serie).c_str())
                                       .c_str());
    if (!res)
        return std::nullopt;
    std::optional<SerienAngaben> angaben;
    // One row is enough: without an ORDER BY the server decides which film of the series answers.
    if (MYSQL_ROW row = scratch.FetchRow(res))
        angaben = SerienAngaben{row[0] ? row[0] : "", row[1] ? row[1] : ""};
    scratch.FreeResult(res);
    return angaben;
}

std::vector<CVideo> FilmeDerKassette(int kassette)
{
    std::vector<CVideo> filme;
    CVideo film;
    CQuery query(film);
    film.NewQuery("SELECT * FROM %s WHERE IDKassette=%d ORDER BY ID", film.GetFullTableName(), kassette);
    // Each fetch overwrites the same record, hence the copy.
    while (query.GetRowData())
        filme.push_back(film);
    return filme;
}
} // namespace VideoKatalog
