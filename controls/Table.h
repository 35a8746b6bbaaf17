#pragma once
// CTable: a table of typed text cells in memory, with titled columns that carry what the
// table list control shows. It travels as CSV and as a text form of its own (control bytes as
// delimiters), which is also the service server's listing format and stays byte for byte.

#include "core/Val.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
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

    // Fields holding the separator, a double quote or a line break are quoted (quotes doubled),
    // so what ParseCsv reads back is the table that was written. Files are written in the
    // Windows code page, as the spreadsheets and bank programs of the peers expect.
    bool WriteCsvFile(const char* path, const char* separator, const char* lineEnd);
    void WriteCsv(std::ostream& os, const char* separator, const char* lineEnd);
    // Files are in the Windows code page unless they are valid UTF-8.
    bool ReadCsvFile(const char* path, const char* separator, const char* lineEnd, int skipLines);
    void ParseCsv(std::istream& is, const char* separator, const char* lineEnd);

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
};
