#pragma once
// The big firm's data set (scripts/big-firm.sql), shared by the statement-plan test and the
// benchmarks.

#include "core/Datenbank.h"

#include <string>

// Makes the program's tables in the open, empty database `db` (its table check and the
// bookkeeping's own tables) and fills them from the script through `conn`, the database's
// connection. Leaves `db` as the program's and the bookkeeping's database. Returns "" or what
// failed.
std::string MakeBigFirm(CDatenbank& db, MYSQL* conn);

// The tables alone, as the program makes or brings them up to date: a database that already
// holds the data set gets the keys it lacks.
std::string MakeBigFirmTables(CDatenbank& db);
