#pragma once
// The grid control under the firm's grids, on wxGrid. Rows and columns are counted as the
// grid kit counts them: the fixed rows (titles) come first, so row 0 is the title row when
// there is one. Beside the kit's operations it has the firm's three additions: multi-line
// in-place editing, hidden scroll bars without the last column's right-hand line, and a hook
// for painting around the cells.

#include "platform/afx/LogFont.h"
#include "platform/afx/Wnd.h"

#include <string>
#include <vector>

class wxGrid;
class wxGridEvent;
class CFont;

// A cell format flag beside the alignment: the text wraps at word ends.
enum : UINT
{
    DT_WORDBREAK = 0x10,
};

// Which cells auto-sizing measures.
enum : int
{
    GVS_DEFAULT = 0,
    GVS_HEADER = 1,
    GVS_DATA = 2,
    GVS_BOTH = 3,
};

// What the grid tells its parent with NM_CLICK: the clicked cell (kit numbering).
struct NM_GRIDVIEW
{
    NMHDR hdr;
    int iRow;
    int iColumn;
};

class CGridCtrl : public CWnd
{
  public:
    CGridCtrl(int rows = 0, int columns = 0, int fixedRows = 0, int fixedColumns = 0);
    ~CGridCtrl() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);

    BOOL SetRowCount(int rows);
    BOOL SetColumnCount(int columns);
    BOOL SetFixedRowCount(int rows);
    BOOL SetFixedColumnCount(int columns);
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedColumns; }
    BOOL DeleteAllItems();

    BOOL SetItemText(int row, int column, const char* text);
    std::string GetItemText(int row, int column) const;
    // Cell text format as DrawText flags: DT_LEFT, DT_CENTER or DT_RIGHT, and DT_WORDBREAK.
    BOOL SetItemFormat(int row, int column, UINT format);
    UINT GetItemFormat(int row, int column) const;
    // A cell's own font (kit numbering, rows below the fixed ones).
    BOOL SetItemFont(int row, int column, const LOGFONT* font);
    // A cell the user cannot edit (kit numbering; fixed rows are never editable).
    BOOL SetCellReadOnly(int row, int column, bool readOnly);
    bool IsCellReadOnly(int row, int column) const;
    // Makes the cell a drop-down of the options that also takes typed text.
    BOOL SetCellCombo(int row, int column, const std::vector<std::string>& options);
    // Fits a row's height (all rows') to the texts of its cells.
    BOOL AutoSizeRow(int row);
    void AutoSizeRows();
    void SetAutoSizeStyle(int style = GVS_BOTH) { m_nAutoSizeStyle = style; }
    int GetAutoSizeStyle() const { return m_nAutoSizeStyle; }
    // A row's height in pixels (the title row's is the title's height).
    BOOL SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    // The selected rows (kit numbering), in order.
    std::vector<int> GetSelectedRows() const;
    BOOL SetSelectedRange(int firstRow, int firstColumn, int lastRow, int lastColumn);

    void SetEditable(BOOL editable = TRUE);
    BOOL IsEditable() const { return m_bEditable; }
    void EnableDragAndDrop(BOOL on = TRUE) { m_bDragAndDrop = on; }
    void EnableTitleTips(BOOL on = TRUE) { m_bTitleTips = on; }
    BOOL GetTitleTips() const { return m_bTitleTips; }
    void SetFont(CFont* font, BOOL redraw = TRUE);
    void SetFixedTextColor(COLORREF color);
    void SetFixedBkColor(COLORREF color);
    void SetTextColor(COLORREF color);
    void SetTextBkColor(COLORREF color);
    void SetBkColor(COLORREF color);
    void SetGridBkColor(COLORREF color);
    void SetRowResize(BOOL on = TRUE);
    void SetColumnResize(BOOL on = TRUE);
    void SetTrackFocusCell(BOOL on = TRUE) { m_bTrackFocus = on; }
    void Refresh();

    // The firm's additions.
    void SetMultiLineEdit(bool on);
    bool GetMultiLineEdit() const { return m_bMultiLine; }
    void SetHideScrollBars(bool hide);
    bool GetHideScrollBars() const { return m_bHideScrollBars; }
    // Called after the cells are painted, for a frame or shadow around them.
    virtual void OnNcPaintHook() {}

    // The end of an in-place edit with the cell's new text (kit numbering).
    virtual void OnEndEditCell(int row, int column, CString text);

    wxGrid* GetGrid() const { return m_pGrid; }

  protected:
    // The toolkit grid, made inside this window (a template's custom control or our own).
    wxGrid* ensureGrid();
    void BindControlEvents() override;

  private:
    void applyShape();
    void onCellChanged(wxGridEvent& e);
    // A left click on a cell or a title: NM_CLICK to the parent.
    void notifyClick(int row, int column);

    wxGrid* m_pGrid = nullptr;
    int m_nRows, m_nColumns, m_nFixedRows, m_nFixedColumns;
    std::vector<std::vector<std::string>> m_Fixed; // texts of the fixed rows
    bool m_bEditable = true;
    bool m_bDragAndDrop = false;
    bool m_bTitleTips = true;
    bool m_bTrackFocus = true;
    bool m_bMultiLine = false;
    bool m_bHideScrollBars = false;
    int m_nAutoSizeStyle = GVS_DEFAULT;
};
