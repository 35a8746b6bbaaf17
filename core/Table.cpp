/*
 * Keeps rows of cells in memory, sorts and sums them, and turns the whole into a delimited text
 * and back. Columns have to be there before the cells, because a cell takes its type from the
 * column at its index at the moment it is appended. The table owns rows and columns through unique
 * pointers, so a pointer to one outlives further additions and a sort, but not Clear. Row loops
 * share one cursor and column loops another, both kept in the table; counting marks, NewRow,
 * GetValue and ReplaceAll set one or both back, so they do not belong inside a loop over the same
 * cursor.
 */
#include "core/Table.h"
#include "core/Escape.h"
#include "platform/afxbase/TableText.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>

namespace
{
constexpr char kRecordStart = TableText::kRecordStart;
constexpr char kFieldEnd = TableText::kFieldEnd;

// Replaces from left to right; the search goes on after the inserted text.
std::string replaceOnce(std::string text, const std::string& find, const std::string& replace)
{
    // An empty search text matches at every position, so the loop below would never come to its
    // end.
    if (find.empty())
        return text;
    size_t pos = 0;
    while ((pos = text.find(find, pos)) != std::string::npos)
    {
        text.replace(pos, find.size(), replace);
        // Without this step a replacement that contains the search text would be found again for
        // ever: "a" to "aa" turns "ba" into "baa" and stops.
        pos += replace.size();
    }
    return text;
}

} // namespace

// ---- rows

CVal* CTableRow::AddCell(const char* text)
{
    CVal cell(text);
    // Taken before the cell is appended, so the present count is the index of the new cell. With
    // no table or no such column the type is 0.
    CTableColumn* column = GetColumn(int(m_cells.size()));
    cell.type = CVal::tagTYPE(column ? column->Type : 0);
    m_cells.push_back(cell);
    // Points into the vector: a later AddCell may move the cells and leave this pointer dangling,
    // unless ReserveCells made room.
    return &m_cells.back();
}

CVal* CTableRow::AddCell(std::string&& text)
{
    // Ends where the C string form would.
    if (const size_t nul = text.find('\0'); nul != std::string::npos)
        text.resize(nul);
    CVal& cell = m_cells.emplace_back(std::move(text));
    // Here the cell is already in the vector, so its index is the count less one.
    CTableColumn* column = GetColumn(int(m_cells.size() - 1));
    cell.type = CVal::tagTYPE(column ? column->Type : 0);
    return &cell;
}

CVal* CTableRow::GetCell(UINT index)
{
    return index < m_cells.size() ? &m_cells[index] : nullptr;
}

const CVal* CTableRow::GetCell(UINT index) const
{
    return index < m_cells.size() ? &m_cells[index] : nullptr;
}

CTableColumn* CTableRow::GetColumn(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return Table && index >= 0 ? Table->GetColumn(UINT(index)) : nullptr;
}

CVal CTableRow::GetValue(const std::string& title)
{
    if (!Table)
        return CVal();
    int found = -1;
    for (int i = 0; i < Table->GetColumnCount(); ++i)
        if (Table->GetColumn(UINT(i))->Title == title)
            found = i;
    // Sets the table's column cursor back, so a NextColumn loop around this call would start over
    // at the first column.
    Table->m_columnPos = 0;
    const CVal* cell = found < 0 ? nullptr : GetCell(UINT(found));
    return cell ? *cell : CVal();
}

CVal* CTableRow::NextCell()
{
    // The cursor goes back to the first cell at the end of the row or through ClearCells; a loop
    // left early goes on where it stopped.
    if (m_cellPos < m_cells.size())
        return &m_cells[m_cellPos++];
    m_cellPos = 0;
    return nullptr;
}

// ---- table and columns

CTable::~CTable()
{
    Clear();
}

// Tag, ID, Name, Caption and the CSV error stay as they are; ReadText relies on this when it hands
// the first four on.
void CTable::Clear()
{
    m_rows.clear();
    m_columns.clear();
    m_rowPos = m_columnPos = 0;
    SortColumn = -1;
    SortDescending = false;
}

int CTable::AddColumn(int key1, int key2, int type, const std::string& field, const std::string& title,
                      const std::string& picture)
{
    auto c = std::make_unique<CTableColumn>();
    c->Key1 = key1, c->Key2 = key2, c->Type = type;
    c->Field = field, c->Title = title, c->Picture = picture;
    c->Width = type == 0 ? 200 : 80;
    m_columns.push_back(std::move(c));
    // The new number of columns, that is, the index of the new column plus one. Rows that exist
    // already get no cell for it.
    return int(m_columns.size());
}

int CTable::AddColumnEx(int key1, int key2, int type, const std::string& field, const std::string& title,
                        int width, int flags, int sum)
{
    auto c = std::make_unique<CTableColumn>();
    c->Key1 = key1, c->Key2 = key2, c->Type = type;
    c->Field = field, c->Title = title;
    c->Width = width, c->Flags = flags, c->Sum = sum;
    m_columns.push_back(std::move(c));
    return int(m_columns.size());
}

CTableColumn* CTable::GetColumn(UINT index)
{
    return index < m_columns.size() ? m_columns[index].get() : nullptr;
}

CTableRow* CTable::GetRow(UINT index)
{
    return index < m_rows.size() ? m_rows[index].get() : nullptr;
}

CTableRow* CTable::AddRow(int tag, bool marked)
{
    m_rows.push_back(std::make_unique<CTableRow>(this, tag, marked));
    return m_rows.back().get();
}

CTableRow* CTable::NewRow(bool marked)
{
    CTableRow* row = AddRow(0, marked);
    // Each AddCell looks up the next column, so the empty cells come out typed like their columns.
    for (size_t i = 0; i < m_columns.size(); ++i)
        row->AddCell("");
    m_columnPos = 0;
    return row;
}

std::string CTable::GetCellText(UINT row, UINT column)
{
    CTableRow* r = GetRow(row);
    CVal* cell = r ? r->GetCell(column) : nullptr;
    return cell ? cell->GetDisplayText() : std::string();
}

CTableRow* CTable::NextRow()
{
    if (m_rowPos < m_rows.size())
        return m_rows[m_rowPos++].get();
    m_rowPos = 0;
    return nullptr;
}

CTableColumn* CTable::NextColumn()
{
    if (m_columnPos < m_columns.size())
        return m_columns[m_columnPos++].get();
    m_columnPos = 0;
    return nullptr;
}

CTableRow* CTable::NextMarkedRow()
{
    // Runs on the same cursor as NextRow. With marks on rows 1 and 3 of five, it returns 1, then
    // 3, then passes row 4, returns null and starts again.
    while (CTableRow* row = NextRow())
        if (row->Marked)
            return row;
    return nullptr;
}

int CTable::ResetRows()
{
    return GetMarkedCount();
}

void CTable::SetMarked(UINT row, bool marked)
{
    if (CTableRow* r = GetRow(row))
        r->Marked = marked;
}

void CTable::UnmarkAll()
{
    for (auto& row : m_rows)
        row->Marked = false;
}

int CTable::GetMarkedCount()
{
    // All rows count, wherever a caller's loop stood; the loop starts again.
    int count = 0;
    for (auto& row : m_rows)
        count += row->Marked ? 1 : 0;
    m_rowPos = 0;
    return count;
}

// ---- sorting and sums

bool CTable::Sort(int column)
{
    // A change of column keeps the direction in force: Sort(2) ascending, Sort(2) again
    // descending, then Sort(0) descending too.
    if (column == SortColumn)
        SortDescending = !SortDescending;
    else
        SortColumn = column;
    if (m_rows.size() < 3)
        return SortDescending;
    CTableColumn* c = column >= 0 ? GetColumn(UINT(column)) : nullptr;
    const bool numeric = c && c->Type == CVal::T_ULONG;
    auto key = [column](const CTableRow& row) -> CVal {
        const CVal* cell = column >= 0 ? row.GetCell(UINT(column)) : nullptr;
        // A row too short for the column, or a negative column, gives an empty value as its key.
        return cell ? *cell : CVal();
    };
    auto less = [&](const std::unique_ptr<CTableRow>& a, const std::unique_ptr<CTableRow>& b) {
        CVal ka = key(*a), kb = key(*b);
        if (numeric)
            return SortDescending ? ka.GetULong() > kb.GetULong() : ka.GetULong() < kb.GetULong();
        int cmp = CompareNoCase(ka.text, kb.text);
        // Descending swaps the comparison instead of reversing the result, so it stays a strict
        // order and equal rows keep their sequence in both directions.
        return SortDescending ? cmp > 0 : cmp < 0;
    };
    // Stable, so sorting by one column and then by another leaves rows with equal keys in the
    // order of the first sort.
    std::stable_sort(m_rows.begin(), m_rows.end(), less);
    return SortDescending;
}

CVal CTable::GetColumnSum(UINT column)
{
    CTableColumn* c = GetColumn(column);
    if (!c || c->Sum == 0)
        return CVal();
    CVal sum;
    sum.type = CVal::tagTYPE(c->Type);
    for (auto& row : m_rows)
    {
        const CVal* cell = row->GetCell(column);
        // A single row without this cell makes the whole sum empty, not a partial one.
        if (!cell)
            return CVal();
        // The value of the expression is dropped; the total relies on CVal's + adding into its
        // left operand.
        sum + *cell;
    }
    return sum;
}

void CTable::AddSumRow()
{
    // All sums are taken before the new row exists, so it cannot take part in them. A sum row from
    // an earlier call counts like any other row.
    std::vector<CVal> sums;
    for (UINT i = 0; i < m_columns.size(); ++i)
        sums.push_back(GetColumnSum(i));
    CTableRow* row = NewRow(false);
    for (UINT i = 0; i < sums.size(); ++i)
        row->GetCell(i)->text = sums[i].text;
}

void CTable::ReplaceAll(const std::string& find, const std::string& replace)
{
    for (auto& c : m_columns)
    {
        c->Field = replaceOnce(c->Field, find, replace);
        c->Title = replaceOnce(c->Title, find, replace);
    }
    // The member function hides the free function of the same name, hence the leading :: in the
    // loop.
    for (auto& row : m_rows)
        for (UINT i = 0; i < row->GetCellCount(); ++i)
            row->GetCell(i)->text = ::ReplaceAll(row->GetCell(i)->text, find, replace);
    m_rowPos = m_columnPos = 0;
}

// ---- text form

std::string CTable::ToString()
{
    std::ostringstream os;
    WriteText(os);
    return os.str();
}

void CTable::FromString(const std::string& text)
{
    std::istringstream is(text);
    ReadText(is);
}

void CTable::WriteText(std::ostream& os)
{
    // Every field, the last one too, is closed by the delimiter, and its text goes out unescaped.
    // Counts stand before the columns, the rows and the cells of each row, so rows of different
    // length keep their shape.
    auto field = [&os](const std::string& s) { os << s << kFieldEnd; };
    auto unsignedField = [&field](uint64_t v) { field(std::to_string(v)); };
    os << kRecordStart;
    unsignedField(Tag);
    unsignedField(uint32_t(ID));
    field(Name);
    field(Caption);
    unsignedField(m_columns.size());
    for (auto& c : m_columns)
    {
        // Key1 and ID go out unsigned, Key2 and Type signed: -1 is written as 4294967295 in the
        // former and as -1 in the latter. Width, Flags, Sum and the sort state are not part of
        // this form.
        unsignedField(uint32_t(c->Key1));
        field(std::to_string(c->Key2));
        field(std::to_string(c->Type));
        field(c->Field);
        field(c->Title);
        field(c->Picture);
        field(c->Format);
    }
    unsignedField(m_rows.size());
    for (auto& row : m_rows)
    {
        field(std::to_string(row->Tag));
        field(row->Marked ? "1" : "0");
        unsignedField(row->GetCellCount());
        for (UINT i = 0; i < row->GetCellCount(); ++i)
            field(row->GetCell(i)->text);
    }
}

void CTable::ReadText(std::istream& is)
{
    Clear();
    TableText text;
    // The present values go in first, so whatever Read does not set comes back unchanged.
    text.tag = Tag;
    text.id = ID;
    text.name = Name;
    text.caption = Caption;
    text.Read(is);
    Tag = text.tag;
    ID = text.id;
    Name = text.name;
    Caption = text.caption;
    for (const TableText::Column& c : text.columns)
    {
        // Width, Flags and Sum are not in the text and take their defaults of 80, -1 and 0.
        auto col = std::make_unique<CTableColumn>();
        col->Key1 = c.key1;
        col->Key2 = c.key2;
        col->Type = c.type;
        col->Field = c.field;
        col->Title = c.title;
        col->Picture = c.picture;
        col->Format = c.format;
        m_columns.push_back(std::move(col));
    }
    // Rows follow the columns, since AddCell reads the type of each cell from them.
    for (const TableText::Row& r : text.rows)
    {
        CTableRow* row = AddRow(r.tag, r.marked);
        for (const std::string& cell : r.cells)
            row->AddCell(cell.c_str());
    }
}
