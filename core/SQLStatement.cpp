/*
 * Keeps typed statements in a table and walks through them by ID, with the record's own members as
 * the current position.
 */
#include "core/SQLStatement.h"
#include "core/Escape.h"

CSQLStatement::CSQLStatement()
{
    m_strTable = "sqlstatement";
    m_Felder.Add("ID", &ID, 'i', 0, 0, 0);
    m_Felder.Add("Statement", &Statement, 'S', 0, 0, 0);
}

void CSQLStatement::Add(const std::string& statement)
{
    Statement = statement;
    ID = 0;
    // The history's table is made on first use.
    if (!QuickInsert(false) && Exists(1))
        QuickInsert(false);
}

std::string CSQLStatement::MoveTo(const char* condition, const char* order)
{
    MYSQL_RES* res = RunSql(
        Format("SELECT * FROM %s WHERE %s ORDER BY ID %s LIMIT 1", GetFullTableName(), condition, order));
    if (MYSQL_ROW row = FetchRow(res))
        GetData(row);
    FreeResult(res);
    return Statement;
}

std::string CSQLStatement::Last()
{
    return MoveTo("1", "DESC");
}
std::string CSQLStatement::Previous()
{
    // Compares instead of subtracting one, so gaps in the IDs do no harm: from 7, with 3 and 5
    // stored, descending order gives 5.
    return MoveTo(Format("ID<%u", ID).c_str(), "DESC");
}
std::string CSQLStatement::Next()
{
    return MoveTo(Format("ID>%u", ID).c_str(), "ASC");
}
