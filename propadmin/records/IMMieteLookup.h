#pragma once
// The rent lookups shared by units and garages: the key date rule and the target-rent walk.

#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Query.h"
#include "propadmin/records/IMMiete.h"
#include "propadmin/records/IMTabellen.h"

#include <string>

namespace propadmin
{
// An unset key date means today.
inline long stichtag(const CDatum& datum)
{
    return datum.Long() ? datum.Long() : heute();
}

// The first row of the statement that sql builds from the table's name, or the empty row.
template <typename Sql> CIMMiete ersteMiete(CDatenbank* db, Sql sql)
{
    CIMMiete miete;
    miete.SetDatabase(db);
    seekFirst(miete, sql(miete.GetFullTableName()));
    return miete;
}

// The Miete of the first status-1 row of the statement (rows from the date on, latest first).
template <typename Sql> CMoney sollMiete(CDatenbank* db, Sql sql)
{
    CIMMiete miete;
    miete.SetDatabase(db);
    CQuery query(miete);
    if (!miete.Query(sql(miete.GetFullTableName()).c_str()))
        return CMoney(0.0);
    while (query.GetRowData())
        if (miete.Status == 1)
            return CMoney(miete.Miete.value);
    return CMoney(0.0);
}
} // namespace propadmin
