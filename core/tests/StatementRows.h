#pragma once
// The named columns of every row a statement gives, as text a test compares in one line.

#include "core/Escape.h"
#include "core/Query.h"
#include "core/Tabelle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvtest
{
// "a|b" per row, rows joined by ";"; "-" when the statement failed.
inline std::string statementRows(const std::string& sql, const std::vector<const char*>& columns)
{
    CTabelle reader;
    MYSQL_RES* res = reader.Query(sql.c_str());
    if (!res)
        return "-";
    std::string text;
    while (MYSQL_ROW row = reader.FetchRow(res))
    {
        if (!text.empty())
            text += ";";
        for (size_t i = 0; i < columns.size(); ++i)
            text += (i ? "|" : "") + reader.GetField(row, columns[i]);
    }
    reader.FreeResult(res);
    return text;
}

// The field of each row the statement answers, in the order of the result; one entry
// "refused: <statement>" when the server refused it.
inline std::vector<std::string> statementField(const std::string& sql, const char* field)
{
    CTabelle table;
    CQuery cursor(table);
    if (!table.Query(sql.c_str()))
        return {"refused: " + sql};
    std::vector<std::string> values;
    while (MYSQL_ROW row = cursor.GetRow())
        values.push_back(table.GetField(row, field));
    return values;
}

// The texts joined by commas, for comparing a list in one line.
inline std::string commaJoined(const std::vector<std::string>& texts)
{
    std::string text;
    for (const std::string& t : texts)
        text += (text.empty() ? "" : ",") + t;
    return text;
}

// One column of the statement's rows, comma separated, in the statement's order; the statement
// is sent as the database layer sends it.
inline std::string statementColumn(MYSQL* connection, const std::string& statement, const char* name)
{
    const std::string sql = UnmarkEscaped(statement);
    EXPECT_EQ(mysql_query(connection, sql.c_str()), 0) << mysql_error(connection) << "\n" << sql;
    MYSQL_RES* res = mysql_store_result(connection);
    if (!res)
        return "<kein Ergebnis>";
    unsigned at = 0;
    MYSQL_FIELD* fields = mysql_fetch_fields(res);
    while (at < mysql_num_fields(res) && std::string(fields[at].name) != name)
        ++at;
    std::string text;
    for (bool first = true; MYSQL_ROW row = mysql_fetch_row(res); first = false)
        text += (first ? "" : ",") + std::string(at < mysql_num_fields(res) && row[at] ? row[at] : "?");
    mysql_free_result(res);
    return text;
}
} // namespace kvtest
