/*
 * Collects the distinct values of a column by grouping on the alias Text, and the database names
 * from the data store table. SpaltenwerteSql only builds the statement; Spaltenwerte runs it
 * through the caller's table and frees the result through that same table.
 */
#include "family/kvdata/records/Spaltenwerte.h"

#include "core/Datenstamm.h"
#include "core/Escape.h"
#include "core/Tabelle.h"

std::string SpaltenwerteSql(const char* column, const char* table, const char* condition, const char* order)
{
    // A null column or table becomes empty text, because a std::string must not be built from a
    // null pointer.
    std::string sql = "SELECT " + std::string(column ? column : "") + " AS Text FROM " + (table ? table : "");
    if (condition && *condition)
        sql += " WHERE " + std::string(condition);
    // The order follows the grouping and may name the alias: "Ort" ordered by "Text" sorts the
    // grouped values.
    sql += " GROUP BY Text ";
    if (order && *order)
        sql += " ORDER BY " + std::string(order);
    return sql;
}

std::vector<std::string> Spaltenwerte(CTabelle& table, const char* column, const char* condition,
                                      const char* order)
{
    std::vector<std::string> values;
    const std::string sql = SpaltenwerteSql(column, table.GetFullTableName(), condition, order);
    if (MYSQL_RES* res = table.Query(sql.c_str()))
    {
        while (MYSQL_ROW row = table.FetchRow(res))
            values.push_back(table.GetField(row, "Text"));
        table.FreeResult(res);
    }
    return values;
}

std::vector<CString> DatenstammNamen()
{
    std::vector<CString> names;
    CDatenstamm datenstamm;
    if (MYSQL_RES* res = datenstamm.NewQuery("SELECT * FROM %s", datenstamm.GetFullTableName()))
    {
        // A row that GetData does not accept is left out of the names.
        while (MYSQL_ROW row = datenstamm.FetchRow(res))
            if (datenstamm.GetData(row))
                names.push_back(datenstamm.DatabaseName);
        datenstamm.FreeResult(res);
    }
    return names;
}
