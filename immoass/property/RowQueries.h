#pragma once
// Small query helpers of the assistant's row classes. They run on a scratch table object of
// the same database, so a cursor that a caller has bound to the row object stays untouched.

#include "core/Tabelle.h"

#include <string>
#include <vector>

namespace rowquery
{
// A number for SQL text: always a decimal point, whatever LC_NUMERIC says.
std::string sqlNumber(double value, int decimals);
// The named column of the first row as a number; 0 without a row or for NULL.
double firstNumber(CTabelle& on, const std::string& sql, const char* column);
// Loads the first row of the query into the row object, or blanks it when there is none.
// 1 when a row was loaded.
int loadFirst(CTabelle& into, const std::string& sql);
// The named column of every row, read as unsigned numbers (row keys).
std::vector<unsigned> keys(CTabelle& on, const std::string& sql, const char* column = "ID");
} // namespace rowquery
