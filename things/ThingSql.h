#pragma once
// Small statement helpers of the catalogue records: every text that goes into a statement here
// is escaped, and statements are run as finished texts, never as formats.

#include "core/Tabelle.h"

#include <string>
#include <vector>

namespace things
{
// The text as a quoted SQL literal.
std::string Quoted(const std::string& text);
// Clears the object, loads the first row of the statement into it and returns its ID (0 when
// there is none or the statement failed).
unsigned LoadFirst(CTabelle& into, const std::string& sql);
// The first column of every row as a number, in the order the statement gives.
std::vector<unsigned> ReadIDs(CTabelle& via, const std::string& sql);
// Whether the statement returns a row.
bool HasRow(CTabelle& via, const std::string& sql);
} // namespace things
