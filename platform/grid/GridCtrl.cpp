/*
 * Lays a grid that counts its title rows as rows over a wxGrid that counts only the rows below
 * them, so row numbers are shifted by m_nFixedRows on the way in and out while column numbers pass
 * unchanged. The counts kept here are the leading ones, and applyShape brings the wxGrid into line
 * with them. The wxGrid is made by ensureGrid once there is a window; until then most cell
 * operations return FALSE. Title texts live in m_Fixed, and only those of row 0 are shown, as
 * column labels.
 */
#include "platform/grid/GridCtrl.h"

#include "platform/afx/Dc.h"

#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstring>

namespace
{
// A COLORREF has red in its lowest byte, so 0x0000FF is red; the macros take it apart in that
// order.
wxColour colour(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Other flags such as DT_WORDBREAK are masked out first. DT_LEFT is zero and cannot be tested for,
// so left is what remains, also when both other flags are set.
int wxAlign(UINT format)
{
    const UINT horizontal = format & (DT_CENTER | DT_RIGHT);
    return horizontal == DT_CENTER ? wxALIGN_CENTRE : horizontal == DT_RIGHT ? wxALIGN_RIGHT : wxALIGN_LEFT;
}
} // namespace

CGridCtrl::CGridCtrl(int rows, int columns, int fixedRows, int fixedColumns)
    : m_nRows(rows), m_nColumns(columns), m_nFixedRows(fixedRows), m_nFixedColumns(fixedColumns)
{
}

CGridCtrl::~CGridCtrl() = default;

// The panel is this control's window and the wxGrid fills it. A wx child window starts out shown,
// so without WS_VISIBLE it has to be hidden here.
BOOL CGridCtrl::Create(const RECT& r, CWnd* parent, UINT id, DWORD style)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    auto* panel = new wxPanel(parent->GetWx(), int(id), wxPoint(r.left, r.top),
                              wxSize(r.right - r.left, r.bottom - r.top), wxBORDER_NONE);
    SetWx(panel, false);
    if (!(style & WS_VISIBLE))
        panel->Hide();
    ensureGrid();
    return TRUE;
}

void CGridCtrl::BindControlEvents()
{
    ensureGrid();
}

// May be called repeatedly: it returns the grid already made, or null while there is no window to
// put it in.
wxGrid* CGridCtrl::ensureGrid()
{
    if (m_pGrid || !GetWx())
        return m_pGrid;
    wxWindow* host = GetWx();
    m_pGrid = new wxGrid(host, wxID_ANY);
    // wxGrid needs its table before rows or columns can be added; applyShape at the end brings it
    // to the stored counts.
    m_pGrid->CreateGrid(0, 0);
    m_pGrid->SetRowLabelSize(0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pGrid, 1, wxEXPAND);
    host->SetSizer(sizer);
    host->Layout();
    m_pGrid->Bind(wxEVT_GRID_CELL_CHANGED, &CGridCtrl::onCellChanged, this);
    m_pGrid->Bind(wxEVT_GRID_CELL_LEFT_CLICK, [this](wxGridEvent& e) {
        notifyClick(e.GetRow() + m_nFixedRows, e.GetCol());
        // Skip lets wxGrid handle the click as well; without it the cell cursor and the selection
        // would not follow the mouse.
        e.Skip();
    });
    m_pGrid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, [this](wxGridEvent& e) {
        // A click on a column label arrives with row -1 and is reported as row 0, the title row.
        if (e.GetRow() < 0 && m_nFixedRows > 0)
            notifyClick(0, e.GetCol());
        e.Skip();
    });
    applyShape();
    return m_pGrid;
}

// Must run after each change of the row, column or title row counts. With 10 rows of which 1 is a
// title, the wxGrid gets 9.
void CGridCtrl::applyShape()
{
    // The title texts are sized before the check for a grid, because they can be set without one
    // and the labels below read m_Fixed[0].
    m_Fixed.resize(size_t(std::max(m_nFixedRows, 0)));
    for (auto& row : m_Fixed)
        row.resize(size_t(std::max(m_nColumns, 0)));
    if (!m_pGrid)
        return;
    int rows = std::max(m_nRows - m_nFixedRows, 0);
    int columns = std::max(m_nColumns, 0);
    // Surplus rows and columns go from the end, so the cells that stay keep their texts.
    if (m_pGrid->GetNumberRows() > rows)
        m_pGrid->DeleteRows(rows, m_pGrid->GetNumberRows() - rows);
    else if (m_pGrid->GetNumberRows() < rows)
        m_pGrid->AppendRows(rows - m_pGrid->GetNumberRows());
    if (m_pGrid->GetNumberCols() > columns)
        m_pGrid->DeleteCols(columns, m_pGrid->GetNumberCols() - columns);
    else if (m_pGrid->GetNumberCols() < columns)
        m_pGrid->AppendCols(columns - m_pGrid->GetNumberCols());
    // This sets the title height anew at each change of shape, so a height from SetRowHeight for
    // the title row has to be given afterwards.
    m_pGrid->SetColLabelSize(m_nFixedRows > 0 ? wxGRID_AUTOSIZE : 0);
    for (int c = 0; c < columns; ++c)
        m_pGrid->SetColLabelValue(c,
                                  m_nFixedRows > 0 ? wxString::FromUTF8(m_Fixed[0][size_t(c)]) : wxString());
    m_pGrid->EnableEditing(m_bEditable);
}

BOOL CGridCtrl::SetRowCount(int rows)
{
    m_nRows = std::max(rows, 0);
    applyShape();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int columns)
{
    m_nColumns = std::max(columns, 0);
    applyShape();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int rows)
{
    m_nFixedRows = std::max(rows, 0);
    // Title rows are part of the total: one title row in a grid of 0 rows makes the total 1.
    if (m_nRows < m_nFixedRows)
        m_nRows = m_nFixedRows;
    applyShape();
    return TRUE;
}

// Only the number is kept. Fixed columns remain ordinary wxGrid columns, so the shape does not
// change.
BOOL CGridCtrl::SetFixedColumnCount(int columns)
{
    m_nFixedColumns = std::max(columns, 0);
    return TRUE;
}

BOOL CGridCtrl::DeleteAllItems()
{
    m_nRows = m_nColumns = m_nFixedRows = m_nFixedColumns = 0;
    m_Fixed.clear();
    applyShape();
    return TRUE;
}

// A title text is kept here and succeeds without a wxGrid. A cell text is stored only in the
// wxGrid, so without one the call returns FALSE.
BOOL CGridCtrl::SetItemText(int row, int column, const char* text)
{
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
        return FALSE;
    std::string t = text ? text : "";
    if (row < m_nFixedRows)
    {
        m_Fixed[size_t(row)][size_t(column)] = t;
        if (m_pGrid && row == 0)
            m_pGrid->SetColLabelValue(column, wxString::FromUTF8(t));
        return TRUE;
    }
    if (m_pGrid)
        m_pGrid->SetCellValue(row - m_nFixedRows, column, wxString::FromUTF8(t));
    return m_pGrid != nullptr;
}

std::string CGridCtrl::GetItemText(int row, int column) const
{
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
        return {};
    if (row < m_nFixedRows)
        return m_Fixed[size_t(row)][size_t(column)];
    return m_pGrid ? m_pGrid->GetCellValue(row - m_nFixedRows, column).utf8_string() : std::string();
}

// Title rows are refused, as they have no cell in the wxGrid. Vertical alignment is always
// centred.
BOOL CGridCtrl::SetItemFormat(int row, int column, UINT format)
{
    if (!m_pGrid || row < m_nFixedRows || row >= m_nRows || column < 0 || column >= m_nColumns)
        return FALSE;
    const int r = row - m_nFixedRows;
    m_pGrid->SetCellAlignment(r, column, wxAlign(format), wxALIGN_CENTRE);
    // The renderer is exchanged only when wrapping really changes, so repeated calls with the same
    // format create nothing new. The cell takes ownership of a renderer given to it.
    const bool wraps = (GetItemFormat(row, column) & DT_WORDBREAK) != 0;
    if (format & DT_WORDBREAK)
    {
        if (!wraps)
            m_pGrid->SetCellRenderer(r, column, new wxGridCellAutoWrapStringRenderer);
    }
    else if (wraps)
        m_pGrid->SetCellRenderer(r, column, new wxGridCellStringRenderer);
    return TRUE;
}

// The format is not stored but read back from the cell: the alignment gives the horizontal flag
// and the renderer's type tells whether the text wraps.
UINT CGridCtrl::GetItemFormat(int row, int column) const
{
    if (!m_pGrid || row < m_nFixedRows || row >= m_nRows || column < 0 || column >= m_nColumns)
        return 0;
    const int r = row - m_nFixedRows;
    int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
    m_pGrid->GetCellAlignment(r, column, &horizontal, &vertical);
    UINT format = horizontal == wxALIGN_CENTRE ? DT_CENTER : horizontal == wxALIGN_RIGHT ? DT_RIGHT : DT_LEFT;
    wxGridCellRenderer* renderer = m_pGrid->GetCellRenderer(r, column);
    if (dynamic_cast<wxGridCellAutoWrapStringRenderer*>(renderer))
        format |= DT_WORDBREAK;
    // GetCellRenderer hands out a counted reference, which has to be given back, and only after
    // the type test above.
    if (renderer)
        renderer->DecRef();
    return format;
}

BOOL CGridCtrl::SetItemFont(int row, int column, const LOGFONT* font)
{
    if (!m_pGrid || !font || row < m_nFixedRows || row >= m_nRows || column < 0 || column >= m_nColumns)
        return FALSE;
    // The face field need not end with a zero byte when it is full.
    const std::string face(font->lfFaceName, strnlen(font->lfFaceName, sizeof font->lfFaceName));
    CFont f;
    if (!f.CreateFont(int(font->lfHeight), int(font->lfWidth), int(font->lfEscapement), int(font->lfOrientation),
                      int(font->lfWeight), font->lfItalic, font->lfUnderline, font->lfStrikeOut, font->lfCharSet,
                      font->lfOutPrecision, font->lfClipPrecision, font->lfQuality, font->lfPitchAndFamily,
                      face.c_str()))
        return FALSE;
    // wxFont shares its data by reference count, so the cell's font stays valid when f goes out of
    // scope.
    m_pGrid->SetCellFont(row - m_nFixedRows, column, f.GetWx());
    return TRUE;
}

BOOL CGridCtrl::SetCellReadOnly(int row, int column, bool readOnly)
{
    if (!m_pGrid || row < m_nFixedRows || row >= m_nRows || column < 0 || column >= m_nColumns)
        return FALSE;
    m_pGrid->SetReadOnly(row - m_nFixedRows, column, readOnly);
    return TRUE;
}

bool CGridCtrl::IsCellReadOnly(int row, int column) const
{
    // Whatever is not a cell below the titles counts as read-only, and so does everything while
    // there is no wxGrid.
    if (!m_pGrid || row < m_nFixedRows || row >= m_nRows || column < 0 || column >= m_nColumns)
        return true;
    return m_pGrid->IsReadOnly(row - m_nFixedRows, column);
}

BOOL CGridCtrl::SetCellCombo(int row, int column, const std::vector<std::string>& options)
{
    if (!m_pGrid || row < m_nFixedRows || row >= m_nRows || column < 0 || column >= m_nColumns)
        return FALSE;
    wxArrayString choices;
    for (const std::string& o : options)
        choices.Add(wxString::FromUTF8(o));
    // The true allows text that is not among the choices. The grid owns the editor from here on.
    m_pGrid->SetCellEditor(row - m_nFixedRows, column, new wxGridCellChoiceEditor(choices, true));
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int row)
{
    if (!m_pGrid || row < 0 || row >= m_nRows)
        return FALSE;
    // All title rows share the one label area, so any of them sizes the whole of it.
    if (row < m_nFixedRows)
        m_pGrid->SetColLabelSize(wxGRID_AUTOSIZE);
    else
        m_pGrid->AutoSizeRow(row - m_nFixedRows, false);
    return TRUE;
}

void CGridCtrl::AutoSizeRows()
{
    for (int r = 0; r < m_nRows; ++r)
        AutoSizeRow(r);
}

BOOL CGridCtrl::SetRowHeight(int row, int height)
{
    if (!m_pGrid || row < 0 || row >= m_nRows || height < 0)
        return FALSE;
    if (row < m_nFixedRows)
        m_pGrid->SetColLabelSize(height);
    else
        m_pGrid->SetRowSize(row - m_nFixedRows, height);
    return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const
{
    if (!m_pGrid || row < 0 || row >= m_nRows)
        return 0;
    return row < m_nFixedRows ? m_pGrid->GetColLabelSize() : m_pGrid->GetRowSize(row - m_nFixedRows);
}

BOOL CGridCtrl::SetColumnWidth(int column, int width)
{
    if (!m_pGrid || column < 0 || column >= m_nColumns)
        return FALSE;
    m_pGrid->SetColSize(column, width);
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int column) const
{
    return m_pGrid && column >= 0 && column < m_nColumns ? m_pGrid->GetColSize(column) : 0;
}

// A row counts as selected as soon as one of its cells is, and is listed once. wxGrid's own list
// of selected rows would leave out rows selected only in part.
std::vector<int> CGridCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    if (!m_pGrid)
        return rows;
    for (int r = 0; r < m_pGrid->GetNumberRows(); ++r)
    {
        bool selected = m_pGrid->IsInSelection(r, 0);
        for (int c = 1; !selected && c < m_pGrid->GetNumberCols(); ++c)
            selected = m_pGrid->IsInSelection(r, c);
        if (selected)
            rows.push_back(r + m_nFixedRows);
    }
    return rows;
}

BOOL CGridCtrl::SetSelectedRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    if (!m_pGrid)
        return FALSE;
    m_pGrid->ClearSelection();
    // A start above the first cell row or a reversed range only clears the selection: four times
    // -1 leaves nothing selected and still returns TRUE.
    if (firstRow < m_nFixedRows || lastRow < firstRow)
        return TRUE;
    m_pGrid->SelectBlock(firstRow - m_nFixedRows, firstColumn, lastRow - m_nFixedRows, lastColumn);
    return TRUE;
}

void CGridCtrl::SetEditable(BOOL editable)
{
    // The flag is kept because applyShape applies it again, also to a grid made later.
    m_bEditable = editable != FALSE;
    if (m_pGrid)
        m_pGrid->EnableEditing(m_bEditable);
}

void CGridCtrl::SetFont(CFont* font, BOOL redraw)
{
    CWnd::SetFont(font, redraw);
    if (m_pGrid && font && font->IsValid())
    {
        // These are defaults, so a cell with a font of its own from SetItemFont keeps it.
        m_pGrid->SetDefaultCellFont(font->GetWx());
        m_pGrid->SetLabelFont(font->GetWx());
    }
}

// The colour is not remembered, so the call has an effect only once the wxGrid exists. The same
// goes for the other colour setters that work on m_pGrid.
void CGridCtrl::SetFixedTextColor(COLORREF c)
{
    if (m_pGrid)
        m_pGrid->SetLabelTextColour(colour(c));
}

void CGridCtrl::SetFixedBkColor(COLORREF c)
{
    if (m_pGrid)
        m_pGrid->SetLabelBackgroundColour(colour(c));
}

void CGridCtrl::SetTextColor(COLORREF c)
{
    if (m_pGrid)
        m_pGrid->SetDefaultCellTextColour(colour(c));
}

void CGridCtrl::SetTextBkColor(COLORREF c)
{
    if (m_pGrid)
        m_pGrid->SetDefaultCellBackgroundColour(colour(c));
}

// Colours the window that holds the wxGrid, not the wxGrid itself, so it needs only the window.
void CGridCtrl::SetBkColor(COLORREF c)
{
    if (GetWx())
        GetWx()->SetBackgroundColour(colour(c));
}

void CGridCtrl::SetGridBkColor(COLORREF c)
{
    if (m_pGrid)
        m_pGrid->SetBackgroundColour(colour(c));
}

void CGridCtrl::SetRowResize(BOOL on)
{
    if (m_pGrid)
        m_pGrid->EnableDragRowSize(on != FALSE);
}

void CGridCtrl::SetColumnResize(BOOL on)
{
    if (m_pGrid)
        m_pGrid->EnableDragColSize(on != FALSE);
}

void CGridCtrl::SetMultiLineEdit(bool on)
{
    m_bMultiLine = on;
    // The casts give both branches one type, which the conditional needs. Cells with their own
    // editor, such as the drop-downs of SetCellCombo, are not affected.
    if (m_pGrid)
        m_pGrid->SetDefaultEditor(on ? static_cast<wxGridCellEditor*>(new wxGridCellAutoWrapStringEditor)
                                     : static_cast<wxGridCellEditor*>(new wxGridCellTextEditor));
}

void CGridCtrl::SetHideScrollBars(bool hide)
{
    m_bHideScrollBars = hide;
    if (m_pGrid)
    {
        m_pGrid->ShowScrollbars(hide ? wxSHOW_SB_NEVER : wxSHOW_SB_DEFAULT,
                                hide ? wxSHOW_SB_NEVER : wxSHOW_SB_DEFAULT);
        m_pGrid->EnableGridLines(true);
    }
}

void CGridCtrl::Refresh()
{
    if (m_pGrid)
        m_pGrid->ForceRefresh();
    // The hook is called even when there is no wxGrid.
    OnNcPaintHook();
}

// Does nothing here; a derived grid overrides it to act on the new text, which the cell already
// holds by then.
void CGridCtrl::OnEndEditCell(int, int, CString) {}

// Expects the row with the titles counted in. The structure lives on the stack, so the receiver
// may use the pointer only during the call; hdr comes first in it, so the same pointer can be read
// as an NMHDR.
void CGridCtrl::notifyClick(int row, int column)
{
    NM_GRIDVIEW nm{};
    nm.hdr.hwndFrom = reinterpret_cast<HWND>(GetWx());
    nm.hdr.idFrom = UINT_PTR(GetDlgCtrlID());
    nm.hdr.code = NM_CLICK;
    nm.iRow = row;
    nm.iColumn = column;
    CWnd::Notify(GetWx(), WM_NOTIFY, NM_CLICK, reinterpret_cast<LPARAM>(&nm));
}

void CGridCtrl::onCellChanged(wxGridEvent& e)
{
    int row = e.GetRow() + m_nFixedRows;
    int column = e.GetCol();
    // The event's own string is the old text, so the new one is read from the cell. That read uses
    // the wxGrid's row, while the hook gets the shifted one: with one title row, wxGrid row 0 is
    // reported as row 1.
    OnEndEditCell(row, column, CString(m_pGrid->GetCellValue(e.GetRow(), column).utf8_string().c_str()));
}
