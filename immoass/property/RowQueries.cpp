/*
 * Runs small SQL queries for the row classes and hands back a number, a filled row object or a
 * list of keys. Each query helper opens a scratch CTabelle on the caller's database and frees the
 * result before it returns, so callers such as relinkForeignAddress can seek and update rows
 * afterwards with no result open.
 */
#include "immoass/property/RowQueries.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rowquery
{
std::string sqlNumber(double value, int decimals)
{
    // Infinity and NaN have no SQL number literal, so they become 0.
    if (!std::isfinite(value))
        return "0";
    // Room for the 309 integer digits of the largest double, sign, point and 89 decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

double firstNumber(CTabelle& on, const std::string& sql, const char* column)
{
    CTabelle scratch;
    scratch.SetDatabase(on.GetDatabase());
    MYSQL_RES* res = scratch.Query(sql.c_str());
    double value = 0;
    if (MYSQL_ROW row = scratch.FetchRow(res))
        value = scratch.GetDoubleField(row, column);
    scratch.FreeResult(res);
    return value;
}

int loadFirst(CTabelle& into, const std::string& sql)
{
    CTabelle scratch;
    scratch.SetDatabase(into.GetDatabase());
    MYSQL_RES* res = scratch.Query(sql.c_str());
    MYSQL_ROW row = into.FetchRow(res);
    int loaded = row ? into.GetData(row) : 0;
    if (!loaded)
        into.Blank();
    into.FreeResult(res);
    return loaded;
}

std::vector<unsigned> keys(CTabelle& on, const std::string& sql, const char* column)
{
    CTabelle scratch;
    scratch.SetDatabase(on.GetDatabase());
    std::vector<unsigned> out;
    MYSQL_RES* res = scratch.Query(sql.c_str());
    while (MYSQL_ROW row = scratch.FetchRow(res))
        out.push_back(unsigned(std::strtoul(scratch.GetField(row, column).c_str(), nullptr, 10)));
    scratch.FreeResult(res);
    return out;
}
} // namespace rowquery
