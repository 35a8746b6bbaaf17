/*
 * Runs one query, copies its rows into the cells of a grid, and carries edits and deletions back
 * to the database through the bound table object. Columns and query text have to be set before
 * LoadData, which draws both together. Grid row r shows result row r - 1, because row 0 holds the
 * titles. The result set stays loaded after drawing, since edits and deletions read their rows
 * from it again. Without a bound table the grid reads through its own reader and writes nothing
 * back.
 */
#include "family/kvdata/windows/MyGridCtrl.h"

#include "core/Datum.h"
#include "core/Escape.h"
#include "core/Money.h"
#include "platform/afxbase/MessageBox.h"
#include "family/kvdata/windows/FieldControls.h"

#include <wx/grid.h>

#include <cstdarg>
#include <cstdlib>

namespace
{
// Collects the digits and skips everything else, so "2024-05-17" becomes 20240517 and text without
// digits gives 0.
long dateNumber(const std::string& text)
{
    long v = 0;
    for (char c : text)
        if (c >= '0' && c <= '9')
            v = v * 10 + (c - '0');
    return v;
}
} // namespace

CMyGridCtrl::CMyGridCtrl(int rows, int columns, int fixedRows, int fixedColumns)
    : CGridCtrl(rows, columns, fixedRows, fixedColumns)
{
}

CMyGridCtrl::~CMyGridCtrl()
{
    // The bound table is only pointed to, not owned, and may be gone by now, so the grid's own
    // reader frees the rows.
    m_Zeilen.Freigeben(m_Reader);
}

int CMyGridCtrl::AddColumn(const char* title, int width, const char* field, UINT format, int type,
                           int decimals, void* member)
{
    Column c;
    c.title = title ? title : "";
    c.width = width;
    c.field = field ? field : "";
    c.format = format;
    c.type = type;
    c.decimals = decimals;
    c.member = member;
    m_Columns.push_back(c);
    return int(m_Columns.size()) - 1;
}

void CMyGridCtrl::SetQueryString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_strQuery = FormatV(format, args);
    va_end(args);
}

void CMyGridCtrl::releaseResult()
{
    m_Zeilen.Freigeben(m_pTabelle ? *m_pTabelle : m_Reader);
}

std::string CMyGridCtrl::DisplayText(const Column& column, const std::string& value)
{
    switch (column.type)
    {
    case 1:
    case 5: {
        CMoney money(std::strtod(value.c_str(), nullptr));
        return money.Str(column.decimals >= 0 ? column.decimals : -1, true);
    }
    case 2:
        // Ten characters cover the date part, so the digits of a time behind it stay out of the
        // number.
        return kvdate::standardText(dateNumber(value.substr(0, 10)));
    default:
        return value;
    }
}

void CMyGridCtrl::LoadData()
{
    releaseResult();
    m_bChanged = false;
    CTabelle* table = m_pTabelle ? m_pTabelle : &m_Reader;
    // The text was formatted once by SetQueryString and goes to the server as it stands.
    if (!m_strQuery.empty())
        m_Zeilen.Laden(*table, m_strQuery);
    int rows = m_Zeilen.Anzahl();
    // The title row is unfixed while the counts change and fixed again once row 0 is sure to
    // exist.
    SetFixedRowCount(0);
    SetColumnCount(int(m_Columns.size()));
    SetRowCount(rows + 1);
    SetFixedRowCount(1);
    for (size_t c = 0; c < m_Columns.size(); ++c)
    {
        SetItemText(0, int(c), m_Columns[c].title.c_str());
        SetColumnWidth(int(c), m_Columns[c].width);
    }
    m_Zeilen.VonVorn();
    for (int r = 0; r < rows; ++r)
    {
        MYSQL_ROW row = m_Zeilen.Naechste(*table);
        for (size_t c = 0; c < m_Columns.size(); ++c)
        {
            SetItemText(r + 1, int(c),
                        DisplayText(m_Columns[c], table->GetField(row, m_Columns[c].field.c_str())).c_str());
            SetItemFormat(r + 1, int(c), m_Columns[c].format);
        }
    }
    // Comes last because the stretched width depends on the column widths set above.
    SetStrechColNo(m_nStretchColumn);
    Refresh();
}

void CMyGridCtrl::SetStrechColNo(int column)
{
    m_nStretchColumn = column;
    wxGrid* grid = GetGrid();
    if (!grid || column < 0 || column >= GetColumnCount())
        return;
    int others = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (c != column)
            others += GetColumnWidth(c);
    // With 500 pixels of client width and other columns of 80 and 120, the column gets 300; it
    // never gets less than 20.
    SetColumnWidth(column, std::max(grid->GetClientSize().GetWidth() - others, 20));
}

void CMyGridCtrl::markChanged()
{
    m_bChanged = true;
    if (!m_bDoNotSetSpeichern)
        kvdata::SetSpeichernAbbrechen(this);
}

void CMyGridCtrl::OnEndEditCell(int row, int column, CString text)
{
    CGridCtrl::OnEndEditCell(row, column, text);
    if (!m_pTabelle || !m_Zeilen.Geladen() || column < 0 || size_t(column) >= m_Columns.size() || row < 1 ||
        row > m_Zeilen.Anzahl())
        return;
    const Column& c = m_Columns[size_t(column)];
    if (!c.member)
        return;
    // The stored row is loaded before the edited member is overwritten; the other way round,
    // loading would replace the value just typed.
    m_pTabelle->GetData(m_Zeilen.Zeile(*m_pTabelle, row - 1));
    std::string value = text.GetString();
    // The type alone decides how the untyped member pointer is cast, so AddColumn must be given a
    // type that fits the member.
    switch (c.type)
    {
    case 1:
    case 5:
        *static_cast<CMoney*>(c.member) = CMoney(value.c_str());
        break;
    case 2:
        *static_cast<CDatum*>(c.member) = CDatum(value.c_str());
        break;
    case 4:
        *static_cast<int*>(c.member) = int(std::strtol(value.c_str(), nullptr, 10));
        break;
    default:
        *static_cast<std::string*>(c.member) = value;
        break;
    }
    m_pTabelle->UpdateChanged();
    markChanged();
}

int CMyGridCtrl::DeleteSelected()
{
    if (!m_pTabelle || !m_Zeilen.Geladen())
        return 0;
    std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return 0;
    if (AfxMessageBox("Sollen die markierten Zeilen wirklich gelöscht werden?", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return 0;
    // The IDs are gathered before the first deletion, because Seek and Delete then work by ID and
    // no longer need the loaded rows. The title row is left out.
    std::vector<unsigned> ids;
    for (int r : rows)
        if (r >= 1 && r <= m_Zeilen.Anzahl())
            ids.push_back(unsigned(m_pTabelle->GetIntField(m_Zeilen.Zeile(*m_pTabelle, r - 1), "ID")));
    int deleted = 0;
    for (unsigned id : ids)
        if (id != 0 && m_pTabelle->Seek(int(id)) == 1)
            deleted += m_pTabelle->Delete("") > 0 ? 1 : 0;
    if (deleted > 0)
    {
        bool changed = true;
        LoadData();
        // Set after the reload, because LoadData clears the flag.
        m_bChanged = changed;
        markChanged();
    }
    return deleted;
}
