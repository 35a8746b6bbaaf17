#pragma once
// Small query helpers of the assistant's row classes. They run on a scratch table object of
// the same database, so a cursor that a caller has bound to the row object stays untouched.

#include "core/Escape.h"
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
// Points every row taken over for an address of the other database (IDAdrForeign) at the
// address it became here.
template <class Row>
void relinkForeignAddress(Row& row, const char* foreignId, unsigned idAdr)
{
    const std::vector<unsigned> ids =
        keys(row, Format("SELECT ID FROM %s WHERE IDAdrForeign='", row.GetFullTableName()) + Escape(foreignId) + "'");
    for (unsigned id : ids)
        if (row.Seek(int(id)))
        {
            row.IDAdr = idAdr;
            row.QuickUpdate();
        }
}
} // namespace rowquery
