#include "core/OrphanRows.h"

#include "core/Escape.h"

#include <cstdlib>
#include <vector>

int DeleteOrphanRows(CTabelle& table, const char* keysFormat, const std::string& parentTable)
{
    CTabelle parent;
    parent.SetTableName(parentTable);
    parent.SetDatabase(table.GetDatabase());
    const std::string own = table.GetFullTableName();
    const std::string parentName = parent.GetFullTableName();
    // An invalid name leaves the full name empty; no statement is built from it.
    if (own.empty() || parentName.empty())
        return 0;
    // The keys are read on a scratch object, so a cursor bound to the table stays untouched.
    CTabelle suche;
    suche.SetDatabase(table.GetDatabase());
    MYSQL_RES* res = suche.Query(Format(keysFormat, own.c_str(), parentName.c_str()).c_str());
    if (!res)
        return 0;
    std::vector<unsigned> ids;
    while (MYSQL_ROW row = suche.FetchRow(res))
        ids.push_back(unsigned(std::strtoul(suche.GetField(row, "ID").c_str(), nullptr, 10)));
    suche.FreeResult(res);
    for (unsigned id : ids)
        if (table.Seek(int(id)))
            table.QuickDelete("");
    return 1;
}
