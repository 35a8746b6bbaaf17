/*
 * Runs a statement through a table object, takes what the caller needs and frees the result before
 * returning. A failed statement looks the same as one without rows.
 */
#include "core/RowReading.h"

#include <cstdlib>

unsigned int LoadFirstRow(CTabelle& into, const std::string& sql)
{
    into.Blank();
    into.ID = 0;
    MYSQL_RES* res = into.Query(sql.c_str());
    if (!res)
        return 0;
    if (MYSQL_ROW row = into.FetchRow(res))
        into.GetData(row);
    into.FreeResult(res);
    return into.ID;
}

std::vector<unsigned> ReadFirstColumn(CTabelle& via, const std::string& sql)
{
    std::vector<unsigned> values;
    MYSQL_RES* res = via.Query(sql.c_str());
    if (!res)
        return values;
    // A NULL column counts as 0, so the list keeps one entry per row.
    while (MYSQL_ROW row = via.FetchRow(res))
        values.push_back(row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0u);
    via.FreeResult(res);
    return values;
}

bool HasRow(CTabelle& via, const std::string& sql)
{
    MYSQL_RES* res = via.Query(sql.c_str());
    if (!res)
        return false;
    const bool found = via.FetchRow(res) != nullptr;
    via.FreeResult(res);
    return found;
}
