#pragma once
// Repairs tables as far as their storage engine can: REPAIR TABLE where the engine has one;
// otherwise the table is checked, and a damaged one is named with what it needs instead.

#include "core/Tabelle.h"

#include <string>
#include <vector>

struct TableRepairResult
{
    std::string table;
    bool ok = false;
    std::string text; // German, for the user
};

// One result per table, in the given order.
std::vector<TableRepairResult> RepairTables(const std::vector<CTabelle*>& tables);
// The results as one message: a line per table.
std::string TableRepairReport(const std::vector<TableRepairResult>& results);
