#pragma once
// CXListCtrl: an in-memory CTable shown in an owner-data report list. Its header is a window
// of our own (pictures and word-wrapped titles), the footer band with a text per column and
// the drop shadow are painted by the parent beside the list, odd rows may have a colour of
// their own. A click on a title sorts the table; the list selection is mirrored into the
// table's row marks 200 ms after the last change, and the parent hears of it (message 1516).
// The list fits its size to its content inside the rectangle it is given.

#include "core/Table.h"
#include "controls/XFont.h"
#include "controls/XPaintsOnParent.h"
#include "platform/afx/CommonControls.h"

#include <memory>
#include <string>
#include <vector>

class CXListCtrl;
class wxWindow;

enum : UINT
{
    WM_XLIST_SELCHANGED = WM_USER + 492 // lParam: the list's control id
};

// The list's title row: a window of our own inside the list, above the rows.
class CXListHeader : public CWnd
{
  public:
    CXListCtrl* m_pListCtrl = nullptr;

    // The title area of column i in header coordinates (after horizontal scrolling).
    CRect GetItemRect(int column) const;
    // The column under a point of the header, or -1.
    int HitTest(CPoint point) const;
    void Paint(CDC& dc);
};

class CXListCtrl : public CListCtrl, public CXPaintsOnParent, public CXOwnColours
{
  public:
    class CColFormat
    {
      public:
        UINT HDFormat = 1;
        std::string Text;
        // The picture shown in the title (owned); none when the file could not be read.
        std::unique_ptr<CBitmap> Picture;
        std::string Title;
        int Width = 80;
        int Format = 0;
    };

    enum
    {
        TIMER_SELECTION = 135
    };

    CXListCtrl();
    ~CXListCtrl() override;

    virtual void LoadData(CTable* table);
    void LoadHeader(CTable* table);
    void LoadDataWithoutHeader(CTable* table);
    int AddColumn(std::string title, int width, std::string field, int format, std::string picture,
                  std::string text);
    void Clear();
    int SetTitleText(int column, std::string text);
    int SetColumnWidth(int column, int width);
    void SetHDFormat(int column, UINT format);
    UINT GetHDFormat(int column) const;
    CColFormat* GetColFormat(int column) const;
    int GetColumnCount() const { return int(m_ColFormats.size()); }
    void Sort(int column);
    void UnselectAll();
    void SelectRow(int row);
    void SelectFirstRow();
    void SetSelected();
    void SetElementsPosition(CRect* rect);
    int GetShadowSize() const { return ShadowSize; }
    using CWnd::SetFont;
    void SetFont(const CString& face, int size, int weight);
    void SetTitleFont(const CString& face, int size, int weight);
    COLORREF SetTitlelinecolor(COLORREF color);
    COLORREF SetSumcolor(COLORREF color);
    int SetTitlelineWidth(int width);

    CTable* GetTable() const { return m_pTable; }
    CXListHeader& GetHeader() { return m_Header; }
    // The header's height in pixels as laid out now.
    int GetHeaderHeight() const;
    // The size the rows need, header included (the list view's own estimate).
    CSize ApproximateViewSize() const;
    // The list's window in its parent's client coordinates, footer band included when shown.
    CRect GetPaintedRect() const;
    void PaintOnParent(CDC& dc) override;
    CXFont* GetTitleXFont() { return &m_TitleFont; }
    int GetTitlelineWidth() const { return m_nTitleLineWidth; }
    COLORREF GetTitlelinecolor() const { return m_crTitleLine; }

    int HighlightColumn = -1;
    COLORREF HighlightColor = 0x0000FF;
    COLORREF OddRowColor = 0;
    COLORREF HeaderBackColor = 0xFFFFFF;
    COLORREF ItemBackColor = 0xFFFFFF;
    COLORREF HeaderTextColor = 0x996666;
    COLORREF TextColor = 0;
    COLORREF ShadowColor = 0x505050;
    int ShadowSize = 5;
    bool FlatHeader = false;
    int HeaderHeight = 0;
    bool SortOnClick = true;
    bool SelectMarked = true;
    bool ShowSumLine = false;
    bool FullHeight = false;

    // The table's marks follow the list's selection now, not after the selection timer: a
    // range the toolkit selected without telling each row counts too.
    void MarkSelection();
    // Ctrl+A: every row selected and marked, unless the list takes one row only.
    void SelectAll();

  protected:
    void BindControlEvents() override;
    void layoutInside();
    void applyRowColours();
    void repaintParentAround();
    void applySelectionToMarks();

    void OnGetDispInfo(NMHDR* hdr, LRESULT* result);
    void OnClick(NMHDR* hdr, LRESULT* result);
    void OnItemChanged(NMHDR* hdr, LRESULT* result);
    void OnColumnClick(NMHDR* hdr, LRESULT* result);
    void OnTimer(UINT_PTR id);

    CXFont m_Font;
    CXFont m_TitleFont;
    CTable* m_pTable = nullptr;
    CRect m_rcElements;
    CXListHeader m_Header;
    std::vector<std::unique_ptr<CColFormat>> m_ColFormats;
    int m_nTitleLineWidth = 0;
    COLORREF m_crTitleLine = 0x996666;
    COLORREF m_crSum = 0;
    bool m_bSelectionPending = false;
    bool m_bSettingSelection = false;
    CRect m_rcLastPainted;

    DECLARE_MESSAGE_MAP()
};
