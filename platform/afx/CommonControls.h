#pragma once
// The list view (report mode, also with owner data), the date picker and the tab strip.

#include "platform/afx/Controls.h"

#include <vector>

enum : int
{
    LVCFMT_LEFT = 0,
    LVCFMT_RIGHT = 1,
    LVCFMT_CENTER = 2,
    LVNI_ALL = 0,
    LVNI_FOCUSED = 1,
    LVNI_SELECTED = 2,
    LVIS_FOCUSED = 1,
    LVIS_SELECTED = 2,
    LVIF_TEXT = 1,
    LVIF_IMAGE = 2,
    LVIF_STATE = 8,
    LVSIL_NORMAL = 0,
    LVSIL_SMALL = 1,
    LVS_EX_GRIDLINES = 0x1,
    LVS_EX_FULLROWSELECT = 0x20,
    LVSCW_AUTOSIZE = -1,
    LVSCW_AUTOSIZE_USEHEADER = -2,
};

struct LVITEM
{
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};
using NMITEMACTIVATE = NMLISTVIEW;

// Owner data: the list asks for each cell's text with LVN_GETDISPINFO.
struct NMLVDISPINFO
{
    NMHDR hdr;
    LVITEM item;
};

// Custom drawing: the list asks its owner for each row's colours before it paints the row
// (item pre-paint), then for each cell (sub-item pre-paint, iSubItem the column) with the row's
// colours preset; CLR_DEFAULT leaves the list's own colour.
enum : DWORD
{
    CDDS_PREPAINT = 0x1,
    CDDS_ITEM = 0x10000,
    CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT,
    CDDS_SUBITEM = 0x20000,
    CDRF_DODEFAULT = 0x0,
    CDRF_NEWFONT = 0x2,
    CDRF_NOTIFYITEMDRAW = 0x20,
    CDRF_NOTIFYSUBITEMDRAW = 0x20,
    CLR_NONE = 0xFFFFFFFF,
    CLR_DEFAULT = 0xFF000000,
};

struct NMCUSTOMDRAW
{
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    RECT rc{};
    DWORD_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};

struct NMLVCUSTOMDRAW
{
    NMCUSTOMDRAW nmcd;
    COLORREF clrText = CLR_DEFAULT;
    COLORREF clrTextBk = CLR_DEFAULT;
    int iSubItem = 0;
};

struct NMLVKEYDOWN
{
    NMHDR hdr;
    WORD wVKey = 0;
    UINT flags = 0;
};

using POSITION = struct POSITION__*;

struct HICON__;
using HICON = HICON__*;
class wxImageList;

enum : UINT
{
    ILC_MASK = 0x1,
    ILC_COLOR32 = 0x20,
};

// Icons of one size by index, as a list view shows them beside its rows.
class CImageList
{
  public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Initial size and growth are hints the toolkit does not need.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    // The icon's index, -1 when there is no list or no icon.
    int Add(HICON icon);
    int GetImageCount() const;
    wxImageList* GetWx() const { return m_pList; }

  private:
    wxImageList* m_pList = nullptr;
};

class CListCtrl : public CWnd
{
  public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertColumn(int col, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int col);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const;

    int InsertItem(int item, LPCTSTR text);
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // Owner data: the number of rows; their texts come from LVN_GETDISPINFO.
    void SetItemCount(int count);
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;

    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    BOOL EnsureVisible(int item, BOOL partialOk = FALSE);
    BOOL RedrawItems(int first, int last);
    DWORD SetExtendedStyle(DWORD exStyle);
    BOOL SetBkColor(COLORREF color);
    BOOL SetTextBkColor(COLORREF color);
    BOOL SetTextColor(COLORREF color);

    // The control shows a copy of the icons; the caller keeps its list.
    CImageList* SetImageList(CImageList* images, int type);
    CImageList* GetImageList(int type) const;

    bool IsOwnerData() const;
    // The colours an owner-data row (or with a column, its cell) is painted with (CLR_DEFAULT:
    // the list's own); FALSE when the owner leaves the whole row to the list.
    BOOL GetItemColors(int item, COLORREF& text, COLORREF& background, int column = -1) const;

  private:
    DWORD m_exStyle = 0;
    CImageList* m_pSmallImages = nullptr;
};

struct SYSTEMTIME
{
    WORD wYear = 0;
    WORD wMonth = 0;
    WORD wDayOfWeek = 0;
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

enum : DWORD
{
    GDT_VALID = 0,
    GDT_NONE = 1,
};

class CDateTimeCtrl : public CWnd
{
  public:
    // GDT_NONE when the control's check box (DTS_SHOWNONE) is off.
    DWORD GetTime(SYSTEMTIME* time) const;
    // A null time clears the check box of a DTS_SHOWNONE control.
    BOOL SetTime(const SYSTEMTIME* time);
    BOOL SetFormat(LPCTSTR format)
    {
        m_format = format;
        return TRUE;
    }

  private:
    CString m_format;
};

class CTabCtrl : public CWnd
{
  public:
    LONG InsertItem(int item, LPCTSTR text);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    int GetCurSel() const;
    int SetCurSel(int item);
    CString GetItemText(int item) const;
    // The area the pages use, in the tab control's client coordinates.
    void AdjustRect(BOOL larger, LPRECT rect) const;
};
