/*
 * Asks information_schema for the table, so an absent one gives no row instead of a failing
 * statement; without a database or with a refused name nothing is asked.
 */
#include "core/TableExists.h"

bool TableExists(CTabelle& table)
{
    CDatenbank* db = table.GetDatabase();
    if (!db || !IsValidSqlName(db->m_strName) || !IsValidSqlName(table.GetTableName()))
        return false;
    MYSQL_RES* res =
        table.NewQuery("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA='%s' AND TABLE_NAME='%s'",
                       db->m_strName.c_str(), table.GetTableName().c_str());
    const bool found = table.FetchRow(res) != nullptr;
    table.FreeResult(res);
    return found;
}
