#include "controls/fuzz/CsvFuzz.h"

#include "controls/Table.h"
#include "testsupport/FuzzSupport.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace
{
std::string title(CTable& table, int column)
{
    CTableColumn* c = table.GetColumn(UINT(column));
    return c ? c->Field : std::string();
}

// Written (with the line ends files are written with) and read again, the table is the same;
// a missing trailing cell or column reads as an empty one, since an empty last field is written
// as nothing.
void checkWrittenReadsBack(CTable& table, const char* separator)
{
    std::ostringstream os;
    table.WriteCsv(os, separator, "\r\n");
    std::istringstream is(os.str());
    CTable again;
    again.ParseCsv(is, separator, "\n");
    kvfuzz::Check(again.GetRowCount() == table.GetRowCount(), "row count reads back");
    const int columns = std::max(table.GetColumnCount(), again.GetColumnCount());
    for (int c = 0; c < columns; ++c)
        kvfuzz::Check(title(again, c) == title(table, c), "column title reads back");
    for (int r = 0; r < table.GetRowCount(); ++r)
    {
        const UINT cells = std::max(table.GetRow(UINT(r))->GetCellCount(), again.GetRow(UINT(r))->GetCellCount());
        for (UINT c = 0; c < cells; ++c)
            kvfuzz::Check(again.GetCellText(UINT(r), c) == table.GetCellText(UINT(r), c), "cell reads back");
    }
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
        table.ParseCsv(is, separator, "\n");
        checkWrittenReadsBack(table, separator);
    }
    CTable table;
    const int skipLines = size ? data[0] % 3 : 0;
    kvfuzz::Check(table.ReadCsvFile(InputFile(input).c_str(), ";", "\n", skipLines), "a written file reads");
    checkWrittenReadsBack(table, ";");
}
} // namespace kvfuzz
