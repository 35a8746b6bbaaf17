#pragma once
// The distinct values one column of a table holds, for the choice lists of the forms, and the
// names of the data stores.

#include "platform/afxbase/String.h"

#include <string>
#include <vector>

class CTabelle;

// "SELECT column AS Text FROM table[ WHERE condition] GROUP BY Text[ ORDER BY order]". The
// column (a name or an expression), the condition and the order are the program's own SQL
// fragments, never user text.
std::string SpaltenwerteSql(const char* column, const char* table, const char* condition, const char* order);
// The values of that statement over the table, in the order of the result; empty when the
// server refuses it.
std::vector<std::string> Spaltenwerte(CTabelle& table, const char* column, const char* condition,
                                      const char* order);
// The database names of the data stores (table datenstamm), in the order of the table.
std::vector<CString> DatenstammNamen();
