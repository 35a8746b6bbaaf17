/*
 * Runs queries through a caller's CTabelle and frees each result before returning. A failed query
 * looks like one without rows: LoadFirst then returns 0, ReadIDs an empty list and HasRow false.
 */
#include "things/ThingSql.h"

#include "core/Escape.h"

#include <cstdlib>

namespace things
{
std::string Quoted(const std::string& text)
{
    return "'" + Escape(text) + "'";
}

unsigned LoadFirst(CTabelle& into, const std::string& sql)
{
    // Cleared first, so no earlier record remains when nothing is found.
    into.Blank();
    MYSQL_RES* res = into.Query(sql.c_str());
    if (!res)
        return 0;
    if (MYSQL_ROW row = into.FetchRow(res))
        into.GetData(row);
    into.FreeResult(res);
    return into.ID;
}

std::vector<unsigned> ReadIDs(CTabelle& via, const std::string& sql)
{
    std::vector<unsigned> ids;
    MYSQL_RES* res = via.Query(sql.c_str());
    if (!res)
        return ids;
    // A NULL becomes 0, keeping one entry per row.
    while (MYSQL_ROW row = via.FetchRow(res))
        ids.push_back(row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0u);
    via.FreeResult(res);
    return ids;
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
} // namespace things
