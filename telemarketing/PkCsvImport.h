#pragma once
// Prospects from a CSV file already read into a table: for each new person a person row, a
// private address, a firm address (or the firm that is already there), the links between
// them, the activities and a free prospect in the pool.

#include <functional>
#include <string>

class CTable;

struct PkCsvImportResult
{
    int personen = 0;
    int firmen = 0;
    int fehler = 0; // rows whose writing failed; nothing of them stays

    // "Es wurden ... importiert", with the failed rows named when there are any.
    std::string Message() const;
};

// Imports the rows of the table, reporting (row number from 1, row count) before each row.
PkCsvImportResult ImportProspects(CTable& table, const std::function<void(int, int)>& progress);
