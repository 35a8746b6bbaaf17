#pragma once
// CTable: a table of typed text cells in memory, with titled columns that carry what the
// table list control shows. It travels as CSV and as a text form of its own (control bytes as
// delimiters), which is also the service server's listing format and stays byte for byte.

#include "core/Val.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTable;

struct CTableColumn
{
    int Type = 0; // CVal::tagTYPE of the column's cells
    int Key1 = 0;
    int Key2 = 0;
    std::string Title;
    std::string Field;
    std::string Picture;
    std::string Format;
    int Width = 80;
    int Flags = -1; // -1: not set
    int Sum = 0;    // non-zero: summed by GetColumnSum and AddSumRow
};

class CTableRow
{
  public:
    explicit CTableRow(CTable* table, int tag = 0, bool marked = false)
        : Table(table), Marked(marked), Tag(tag)
    {
    }

    // Appends a cell typed by the column at its index (text for a null pointer).
    CVal* AddCell(const char* text);
    // The same with a text the caller no longer needs.
    CVal* AddCell(std::string&& text);
    // Room for that many cells, so a row filled cell by cell is not moved as it grows.
    void ReserveCells(size_t count) { m_cells.reserve(count); }
    CVal* GetCell(UINT index);
    const CVal* GetCell(UINT index) const;
    CTableColumn* GetColumn(int index) const;
    // A copy of the cell under the (last) column with that title; empty when there is none.
    CVal GetValue(const std::string& title);
    CVal* NextCell();
    UINT GetCellCount() const { return UINT(m_cells.size()); }
    void ClearCells()
    {
        m_cells.clear();
        m_cellPos = 0;
    }

    CTable* Table;
    bool Marked;
    int Tag;

  private:
    std::vector<CVal> m_cells;
    size_t m_cellPos = 0;
};

class CTable
{
  public:
    CTable() = default;
    ~CTable();
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    void Clear();

    int AddColumn(int key1, int key2, int type, const std::string& field, const std::string& title,
                  const std::string& picture);
    int AddColumnEx(int key1, int key2, int type, const std::string& field, const std::string& title,
                    int width, int flags, int sum);
    int GetColumnCount() const { return int(m_columns.size()); }
    int GetRowCount() const { return int(m_rows.size()); }
    CTableColumn* GetColumn(UINT index);
    // Row by position; none out of range.
    CTableRow* GetRow(UINT index);

    CTableRow* AddRow(int tag, bool marked);
    // A row with one empty cell per column.
    CTableRow* NewRow(bool marked);
    std::string GetCellText(UINT row, UINT column);

    // Each returns the first element on the first call, none once after the last, and then
    // starts again.
    CTableRow* NextRow();
    CTableColumn* NextColumn();
    CTableRow* NextMarkedRow();
    // Runs the row cursor to its end (it starts again at the first row) and counts the marks.
    int ResetRows();

    void SetMarked(UINT row, bool marked);
    void UnmarkAll();
    int GetMarkedCount();

    // Sorts by a column; the same column again flips the direction. The direction after the call.
    bool Sort(int column);
    int GetSortColumn() const { return SortColumn; }
    bool IsSortDescending() const { return SortDescending; }
    CVal GetColumnSum(UINT column);
    void AddSumRow();

    void ReplaceAll(const std::string& find, const std::string& replace);

    std::string ToString();
    void FromString(const std::string& text);
    void WriteText(std::ostream& os);
    // Bounded: a field longer than its limit or a cut text ends reading, leaving what was read.
    void ReadText(std::istream& is);

    // Fields holding the separator, a double quote or a line break are quoted (quotes doubled);
    // every line has the fields of the widest, so ReadCsv takes the file back. A cell a
    // spreadsheet would run as a formula gets a leading apostrophe (SpreadsheetCell). Files are
    // written in the Windows code page, as the spreadsheets of the peers expect; a table with
    // characters that code page cannot hold (or whose bytes would read back as UTF-8) is
    // written as UTF-8 with a byte order mark instead, so nothing becomes '?'.
    bool WriteCsvFile(const char* path, const char* separator, const char* lineEnd);
    // The bytes WriteCsvFile writes.
    std::string CsvFileBytes(const char* separator, const char* lineEnd);
    void WriteCsv(std::ostream& os, const char* separator, const char* lineEnd);

    // Reads CSV as RFC 4180 has it, with the given separator: a quote opens quoting only at the
    // start of a field; CR, LF and CR LF end a line; empty lines are no records. The first
    // record names the columns, unless titles are given; every record then has as many fields
    // as there are columns, unless ragged rows are allowed. The bytes are UTF-8 when they are
    // UTF-8 throughout (or start with a byte order mark), else code page 1252. A text that is
    // broken (an unclosed quote, a NUL, a line over kCsvLineMax characters, the wrong number of
    // fields, UTF-8 with stray bytes) is refused whole: false, the table empty and CsvError()
    // naming the source and the line.
    struct CsvRules
    {
        char separator = ';';
        int skipLines = 0; // lines before the titles, passed over unparsed
        std::vector<std::string> titles;
        bool raggedRows = false;
    };
    static constexpr size_t kCsvLineMax = 65536;
    bool ReadCsv(std::string_view bytes, const std::string& source, const CsvRules& rules);
    // A file by its path; false with an empty CsvError() when it cannot be opened.
    bool ReadCsvFile(const char* path, const char* separator, int skipLines);
    bool ParseCsv(std::istream& is, const char* separator);
    // Why the last read was refused; empty after a read that succeeded.
    const std::string& CsvError() const { return m_csvError; }

    uint32_t Tag = 1001;
    int ID = 0;
    std::string Name;
    std::string Caption;

  private:
    friend class CTableRow;
    std::vector<std::unique_ptr<CTableRow>> m_rows;
    size_t m_rowPos = 0;
    std::vector<std::unique_ptr<CTableColumn>> m_columns;
    size_t m_columnPos = 0;
    int SortColumn = -1;
    bool SortDescending = false;
    std::string m_csvError;
};
