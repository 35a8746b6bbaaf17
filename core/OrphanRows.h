#pragma once
// The clean-up of rows whose parent row is gone, shared by the table classes whose rows belong
// to a parent.

#include "core/Tabelle.h"

#include <string>

// Deletes the rows of table that belong to no parent row: keysFormat selects their keys (column
// ID), with %s for table and %s for parentTable on table's database. Each row is loaded and
// deleted by itself through the table's QuickDelete, as the table would delete it. 0 when the
// search fails.
int DeleteOrphanRows(CTabelle& table, const char* keysFormat, const std::string& parentTable);
