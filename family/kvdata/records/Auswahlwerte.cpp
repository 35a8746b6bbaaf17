/*
 * Builds short SELECT statements, or takes a finished one, and copies the rows into vectors. No
 * result gives nullopt and no rows give an empty vector, so a caller can tell a refusal from an
 * empty list. Column, condition and order go into the SQL as they come, so callers pass valid SQL
 * with its values already escaped.
 */
#include "family/kvdata/records/Auswahlwerte.h"

#include "core/Query.h"

#include <cstdlib>

namespace Auswahlwerte
{
std::optional<std::vector<CAuswahlwert>> IDUndSpalte(CTabelle& tabelle, const std::string& column,
                                                    const std::string& where, const std::string& order)
{
    std::string sql = "SELECT ID, " + column + " FROM " + tabelle.GetFullTableName();
    if (!where.empty())
        sql += " WHERE " + where;
    if (!order.empty())
        sql += " ORDER BY " + order;
    MYSQL_RES* res = tabelle.Query(sql.c_str());
    if (!res)
        return std::nullopt;
    std::vector<CAuswahlwert> werte;
    while (MYSQL_ROW row = tabelle.FetchRow(res))
        werte.push_back({row[0] ? unsigned(std::strtoul(row[0], nullptr, 10)) : 0u, row[1] ? row[1] : ""});
    tabelle.FreeResult(res);
    return werte;
}

std::optional<std::vector<std::string>> Verschiedene(CTabelle& tabelle, const std::string& column)
{
    // The condition drops NULL as well, because comparing NULL with '' is not true.
    std::string sql = "SELECT DISTINCT " + column + " FROM " + tabelle.GetFullTableName() + " WHERE " + column +
                      "<>'' ORDER BY " + column;
    MYSQL_RES* res = tabelle.Query(sql.c_str());
    if (!res)
        return std::nullopt;
    std::vector<std::string> werte;
    while (MYSQL_ROW row = tabelle.FetchRow(res))
        werte.push_back(row[0] ? row[0] : "");
    tabelle.FreeResult(res);
    return werte;
}

std::optional<std::vector<std::string>> Feld(const std::string& sql, const char* field)
{
    CTabelle table;
    // Tied to the table before the query runs; its GetRow then delivers the rows.
    CQuery cursor(table);
    if (!table.Query(sql.c_str()))
        return std::nullopt;
    std::vector<std::string> werte;
    while (MYSQL_ROW row = cursor.GetRow())
        werte.push_back(table.GetField(row, field));
    return werte;
}
} // namespace Auswahlwerte
