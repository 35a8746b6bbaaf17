#pragma once
// Whether the table of a table object exists in its database, asked without an error: tables
// of modules that have not run yet in a database are simply absent there.

#include "core/Tabelle.h"

bool TableExists(CTabelle& table);
