#pragma once
// Reading rows of finished statements (texts that go to the server as they are, never through
// another format pass) into records and numbers.

#include "core/Tabelle.h"

#include <string>
#include <vector>

// Loads the first row of a statement into the record, or blanks it when there is none; the
// row's ID.
unsigned int LoadFirstRow(CTabelle& into, const std::string& sql);
// The first column of every row as a number, in the order the statement gives; empty when it
// failed.
std::vector<unsigned> ReadFirstColumn(CTabelle& via, const std::string& sql);
// Whether the statement returns a row.
bool HasRow(CTabelle& via, const std::string& sql);
