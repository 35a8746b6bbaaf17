#pragma once
// Amounts and dates in the cells of a table read from a file, each in the form the file's
// import states; a refusal names the file's line and the cell's column.

#include "core/FileValues.h"

#include <string>

class CTable;
class CTableRow;

// The number (from 1) of the last column with the title, the one CTableRow::GetValue reads; 0 for
// none.
int ColumnNumber(CTable& table, const std::string& title);

// The row's cell under the title (none: empty) in that form. False with the refusal, naming the
// row's line in the file, when it is in another.
bool ReadCellAmount(CTableRow& row, int line, const std::string& title, FileAmountForm form, CMoney& amount,
                    std::string& refusal);
bool ReadCellDate(CTableRow& row, int line, const std::string& title, CDatum& date, std::string& refusal);
