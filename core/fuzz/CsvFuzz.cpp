#include "core/fuzz/CsvFuzz.h"

#include "core/CsvField.h"
#include "core/Table.h"
#include "testsupport/FuzzSupport.h"

#include <sstream>
#include <string>

namespace
{
// A text read whole has one cell per column in every row; a refused one leaves nothing but
// the reason, which names the line.
void checkReadOrRefused(CTable& table, bool read)
{
    if (!read)
    {
        kvfuzz::Check(table.GetColumnCount() == 0 && table.GetRowCount() == 0,
                      "a refused text leaves no table");
        kvfuzz::Check(table.CsvError().find("Zeile ") != std::string::npos, "a refusal names the line");
        return;
    }
    kvfuzz::Check(table.CsvError().empty(), "a text read has no refusal");
    for (int r = 0; r < table.GetRowCount(); ++r)
        kvfuzz::Check(int(table.GetRow(UINT(r))->GetCellCount()) == table.GetColumnCount(),
                      "every row has a cell per column");
}

// The bytes of a file written from the table read back as the same table, apart from the
// apostrophe that keeps a spreadsheet from running a cell.
void checkWrittenReadsBack(CTable& table, const char* separator)
{
    CTable again;
    CTable::CsvRules rules;
    rules.separator = separator[0];
    kvfuzz::Check(again.ReadCsv(table.CsvFileBytes(separator, "\r\n"), "t.csv", rules),
                  "a written file reads");
    kvfuzz::Check(again.GetColumnCount() == table.GetColumnCount(), "column count reads back");
    kvfuzz::Check(again.GetRowCount() == table.GetRowCount(), "row count reads back");
    for (int c = 0; c < table.GetColumnCount(); ++c)
        kvfuzz::Check(SpreadsheetCellText(again.GetColumn(UINT(c))->Field) == table.GetColumn(UINT(c))->Field,
                      "column title reads back");
    for (int r = 0; r < table.GetRowCount(); ++r)
        for (int c = 0; c < table.GetColumnCount(); ++c)
            kvfuzz::Check(SpreadsheetCellText(again.GetCellText(UINT(r), UINT(c))) ==
                              table.GetCellText(UINT(r), UINT(c)),
                          "cell reads back");
}
} // namespace

namespace kvfuzz
{
void RunCsv(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The separators of the program's files and of the bank protocols.
    for (const char* separator : {";", "\t"})
    {
        CTable table;
        std::istringstream is(input);
        const bool read = table.ParseCsv(is, separator);
        checkReadOrRefused(table, read);
        if (read)
            checkWrittenReadsBack(table, separator);
    }
    CTable table;
    const int skipLines = size ? data[0] % 3 : 0;
    const bool read = table.ReadCsvFile(InputFile(input).c_str(), ";", skipLines);
    checkReadOrRefused(table, read);
    if (read)
        checkWrittenReadsBack(table, ";");
}
} // namespace kvfuzz
