/*
 * Creates list, date and tab controls from Win32 style bits and puts Win32-like wrapper classes
 * over the wxWidgets windows. User events are turned into notification codes and structures and
 * sent to the owner through CWnd::Notify. A list with owner data uses the same call to ask for
 * texts, icons and colours, and reads the answers from the structure it passed. The wrappers look
 * up their control with a dynamic_cast of m_pWnd on each use, so a missing window or one of
 * another kind is left alone.
 */
#include "platform/afx/CommonControls.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dcclient.h>
#include <wx/icon.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <cstring>
#include <memory>

namespace kvafx
{
// A list view with owner data asks its owner (the control first, then its dialog) for the
// text of each visible cell.
class VirtualList : public wxListCtrl
{
  public:
    using wxListCtrl::wxListCtrl;

    // What a row is painted with, as the list asks for it.
    wxItemAttr* RowAttr(long item) const { return OnGetItemAttr(item); }
    // A negative column is not meant for this call; GetItemColors sends that case to RowAttr.
    wxItemAttr* CellAttr(long item, long column) const { return OnGetItemColumnAttr(item, column); }

  protected:
    wxString OnGetItemText(long item, long column) const override
    {
        // The owner either writes into this buffer or redirects pszText. The last byte is set to
        // zero afterwards, so a text that fills all 1024 bytes still ends inside the buffer.
        char buffer[1024] = "";
        NMLVDISPINFO info;
        info.item.pszText = buffer;
        info.item.cchTextMax = int(sizeof buffer);
        askCell(info, item, column, LVIF_TEXT);
        buffer[sizeof buffer - 1] = '\0';
        // A handler may point pszText at a text of its own.
        return ToWx(info.item.pszText ? info.item.pszText : "");
    }

    // A cell's icon, when the list has icons: the owner names its index (-1 for none).
    int OnGetItemColumnImage(long item, long column) const override
    {
        if (!GetImageList(wxIMAGE_LIST_SMALL))
            return -1;
        NMLVDISPINFO info;
        // The -1 stands until the owner writes an index, so an owner that ignores the request gets
        // a cell without an icon.
        info.item.iImage = -1;
        askCell(info, item, column, LVIF_IMAGE);
        return info.item.iImage;
    }
    int OnGetItemImage(long item) const override { return OnGetItemColumnImage(item, 0); }

    // Row colours come from the owner's custom-draw answer for the row, as they are painted.
    wxItemAttr* OnGetItemAttr(long item) const override
    {
        NMLVCUSTOMDRAW cd;
        ask(cd, item, CDDS_ITEMPREPAINT, 0);
        return attrOf(cd, item);
    }

    // A cell starts with its row's colours; the owner may change them for the one column.
    wxItemAttr* OnGetItemColumnAttr(long item, long column) const override
    {
        NMLVCUSTOMDRAW cd;
        // Both stages use the same structure, so the row's answer is still in it when the owner is
        // asked about the column. An owner that answers only the row stage thereby colours all the
        // row's cells alike.
        ask(cd, item, CDDS_ITEMPREPAINT, 0);
        ask(cd, item, CDDS_SUBITEM | CDDS_ITEMPREPAINT, int(column));
        return attrOf(cd, item);
    }

  private:
    // Asks the owner for what mask names of one cell.
    void askCell(NMLVDISPINFO& info, long item, long column, UINT mask) const
    {
        // hwndFrom carries the pointer of this list. The const_cast is needed because wx asks for
        // cell contents through const methods.
        info.hdr.hwndFrom = reinterpret_cast<HWND>(const_cast<VirtualList*>(this));
        info.hdr.idFrom = UINT_PTR(ControlId(this));
        info.hdr.code = LVN_GETDISPINFO;
        info.item.mask = mask;
        info.item.iItem = int(item);
        info.item.iSubItem = int(column);
        // The answer is read from info as soon as Notify returns, so the owner has to fill it in
        // during the call.
        CWnd::Notify(const_cast<VirtualList*>(this), WM_NOTIFY, LVN_GETDISPINFO,
                     reinterpret_cast<LPARAM>(&info));
    }

    void ask(NMLVCUSTOMDRAW& cd, long item, DWORD stage, int column) const
    {
        cd.nmcd.hdr.hwndFrom = reinterpret_cast<HWND>(const_cast<VirtualList*>(this));
        cd.nmcd.hdr.idFrom = UINT_PTR(ControlId(this));
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        cd.nmcd.dwDrawStage = stage;
        // The row travels in dwItemSpec and the column in iSubItem; for the row stage the callers
        // pass column 0.
        cd.nmcd.dwItemSpec = DWORD_PTR(item);
        cd.iSubItem = column;
        CWnd::Notify(const_cast<VirtualList*>(this), WM_NOTIFY, NM_CUSTOMDRAW, reinterpret_cast<LPARAM>(&cd));
    }

    // Turns the owner's two colours into an attribute. CLR_DEFAULT or CLR_NONE leaves the colour
    // concerned unset: red text with a CLR_DEFAULT background gives an attribute with a text
    // colour only. CLR_NONE in both still counts as an answer and keeps the alternate row colour
    // away.
    wxItemAttr* attrOf(const NMLVCUSTOMDRAW& cd, long item) const
    {
        // Without an answer of the owner the list's own alternate row colour applies.
        if (cd.clrText == CLR_DEFAULT && cd.clrTextBk == CLR_DEFAULT)
            return wxListCtrl::OnGetItemAttr(item);
        m_attr = wxItemAttr();
        auto colour = [](COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); };
        if (cd.clrText != CLR_DEFAULT && cd.clrText != CLR_NONE)
            m_attr.SetTextColour(colour(cd.clrText));
        if (cd.clrTextBk != CLR_DEFAULT && cd.clrTextBk != CLR_NONE)
            m_attr.SetBackgroundColour(colour(cd.clrTextBk));
        return &m_attr;
    }

    // attrOf returns a pointer to this one object, and the next request for colours overwrites it.
    // Whoever compares two answers has to copy the first before asking again.
    mutable wxItemAttr m_attr;

  public:
    // The generic report view paints each row in its row's colours only. After it has painted,
    // the cells whose owner gives them colours of their own are painted again in those.
    void PaintCellColoursOn(wxWindow* area)
    {
        // wx tries handlers added with Bind before the event table of the window's class, which
        // puts OnAreaPaint ahead of the area's own painting.
        m_area = area;
        area->Bind(wxEVT_PAINT, &VirtualList::OnAreaPaint, this);
    }

  private:
    // Holds copies of an attribute's colours, needed because the row's and the cell's answers
    // share m_attr. A colour that was not given stays an invalid wxColour, and two such colours
    // compare equal.
    struct Colours
    {
        wxColour text, background;
        bool operator==(const Colours&) const = default;
    };
    static Colours coloursOf(const wxItemAttr* attr)
    {
        Colours c;
        if (attr && attr->HasTextColour())
            c.text = attr->GetTextColour();
        if (attr && attr->HasBackgroundColour())
            c.background = attr->GetBackgroundColour();
        return c;
    }

    // Sends the event through the area a second time with m_inPaint set. That inner pass comes
    // back here, skips on to the area's own handler and so paints the rows; afterwards the
    // differing cells are painted over them. Without the flag the method would call itself without
    // end.
    void OnAreaPaint(wxPaintEvent& e)
    {
        if (m_inPaint || !InReportView())
        {
            e.Skip();
            return;
        }
        m_inPaint = true;
        m_area->ProcessWindowEvent(e);
        m_inPaint = false;
        paintOwnCells();
    }

    void paintOwnCells()
    {
        const long count = GetItemCount();
        const int columns = GetColumnCount();
        wxPaintDC dc(m_area);
        if (count == 0 || columns == 0)
            return;
        dc.SetFont(GetFont());
        // Item rectangles are in the list's coordinates, the rows' area starts below the header.
        const int top = m_area->GetPosition().y;
        const int height = m_area->GetClientSize().y;
        const bool focused = wxWindow::FindFocus() == m_area;
        // The walk starts at the first visible row and stops at the first one below the area, so
        // its cost depends on the rows in view and not on the item count.
        for (long item = std::max(GetTopItem(), 0L); item < count; ++item)
        {
            wxRect line;
            if (!GetItemRect(item, line))
                break;
            // With a header 25 pixels high, a row at y 45 in the list lies at y 20 in the area
            // that dc draws on.
            line.y -= top;
            if (line.y >= height)
                break;
            // Selected rows show the selection's colours in every cell.
            if (!m_area->IsExposed(line) || GetItemState(item, wxLIST_STATE_SELECTED))
                continue;
            const Colours row = coloursOf(RowAttr(item));
            bool painted = false;
            for (int column = 0; column < columns; ++column)
            {
                // Each call puts two questions to the owner, one for the row and one for the cell,
                // so custom-draw handlers run often during a repaint and should be quick.
                const Colours cell = coloursOf(CellAttr(item, column));
                wxRect area;
                // Cells that look like their row are already right on screen and are left as the
                // list painted them.
                if (cell == row || !GetSubItemRect(item, column, area))
                    continue;
                area.y -= top;
                paintCell(dc, item, column, area, cell, row);
                painted = true;
            }
            // A repainted cell covers part of the focus rectangle, so it is drawn again, but only
            // around a row in which a cell was repainted.
            if (painted && focused && GetItemState(item, wxLIST_STATE_FOCUSED))
                wxRendererNative::Get().DrawFocusRect(m_area, dc, line, 0);
        }
    }

    // Paints one cell as the generic list paints its rows: the text 2 pixels in, within the
    // column's width less 8, after the icon and its margin, shortened with dots when too long.
    void paintCell(wxDC& dc, long item, int column, const wxRect& area, const Colours& cell,
                   const Colours& row)
    {
        // Each colour falls back on its own, from the cell to the row to the list. A cell with
        // only a text colour is thus filled with the row's background, or with the list's when the
        // row has none.
        const wxColour back = cell.background.IsOk()  ? cell.background
                              : row.background.IsOk() ? row.background
                                                      : GetBackgroundColour();
        const wxColour text = cell.text.IsOk()  ? cell.text
                              : row.text.IsOk() ? row.text
                                                : GetForegroundColour();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(back));
        dc.DrawRectangle(area);
        paintRules(dc, item, column, area);

        // Cuts icon and text at the cell's edges until the method returns, so neither can spill
        // into a neighbouring cell.
        wxDCClipper clip(dc, area);
        int x = area.x + 2;
        int width = area.width - 8;
        const int middle = area.y + area.height / 2;
        if (wxImageList* images = GetImageList(wxIMAGE_LIST_SMALL))
        {
            const int image = OnGetItemColumnImage(item, column);
            int w = 0, h = 0;
            if (image >= 0 && images->GetSize(image, w, h))
            {
                images->Draw(image, dc, x, middle - h / 2, wxIMAGELIST_DRAW_TRANSPARENT);
                // In a cell 100 pixels wide with a 16 pixel icon, the text starts 23 pixels in (2
                // + 16 + 5) and has 71 pixels left (92 - 21).
                x += w + 5;
                width -= w + 5;
            }
        }
        wxString label = OnGetItemText(item, column);
        // The text is measured and drawn as a single line, so line breaks become spaces before
        // that.
        label.Replace("\n", " ");
        if (label.empty() || width <= 0)
            return;
        dc.SetTextForeground(text);
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(label, &w, &h);
        // Half the height is rounded up: a text 15 pixels high starts 8 pixels above the middle.
        const int y = middle - (h + 1) / 2;
        if (w > width)
        {
            wxString dots = "...";
            wxCoord dotsWidth = 0;
            dc.GetTextExtent(dots, &dotsWidth, &h);
            // Drops characters from the end and subtracts their widths instead of measuring the
            // rest again. With width 92 and dots 12 wide, characters go until w is at most 80. One
            // character stays in any case.
            while (label.length() > 1 && w + dotsWidth > width)
            {
                wxCoord last = 0;
                dc.GetTextExtent(label.Last(), &last, &h);
                label.RemoveLast();
                w -= last;
            }
            // When even one character and three dots are too wide, the dots go one by one until
            // the rest fits or none is left.
            while (!dots.empty() && w + dotsWidth > width)
            {
                dots.RemoveLast();
                dc.GetTextExtent(dots, &dotsWidth, &h);
            }
            // A shortened text starts at the left whatever the column's alignment, since it has no
            // spare room to distribute.
            dc.DrawText(label, x, y);
            dc.DrawText(dots, x + w, y);
            return;
        }
        wxListItem info;
        info.SetMask(wxLIST_MASK_FORMAT);
        GetColumn(column, info);
        // Spare room goes in front of the text: one 40 pixels wide in a width of 92 moves by 52
        // when right-aligned and by 26 when centred.
        if (info.GetAlign() == wxLIST_FORMAT_RIGHT)
            x += width - w;
        else if (info.GetAlign() == wxLIST_FORMAT_CENTRE)
            x += (width - w) / 2;
        dc.DrawText(label, x, y);
    }

    // The grid lines the cell's background covered, where the generic list draws them.
    void paintRules(wxDC& dc, long item, int column, const wxRect& area)
    {
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT)));
        if (HasFlag(wxLC_HRULES))
        {
            // A row draws the line at its top edge, and only the last row draws one at its bottom
            // as well. Neighbouring rows share a line this way, and the first row has none above
            // it.
            if (item > 0)
                dc.DrawLine(area.x, area.y, area.GetRight() + 1, area.y);
            if (item == GetItemCount() - 1)
                dc.DrawLine(area.x, area.GetBottom(), area.GetRight() + 1, area.GetBottom());
        }
        // For a cell at x 0 and 100 wide, GetRight() is 99 and the line stands at x 98. DrawLine
        // leaves out its end point, hence the + 1 on the far ends.
        if (HasFlag(wxLC_VRULES) && column < GetColumnCount() - 1)
            dc.DrawLine(area.GetRight() - 1, area.y, area.GetRight() - 1, area.GetBottom() + 1);
        dc.SetPen(*wxTRANSPARENT_PEN);
    }

    // The child window that paints the rows; null until PaintCellColoursOn is called.
    wxWindow* m_area = nullptr;
    bool m_inPaint = false;
};

namespace
{
// Sends one list notification to the owner. Callers without a mouse position leave ptAction at
// (-1, -1), and those without a row pass item -1.
void notifyList(wxListCtrl* list, int code, long item, int column = 0, UINT newState = 0, UINT oldState = 0,
                wxPoint at = wxPoint(-1, -1))
{
    NMLISTVIEW nm;
    nm.ptAction.x = at.x;
    nm.ptAction.y = at.y;
    nm.hdr.hwndFrom = reinterpret_cast<HWND>(list);
    nm.hdr.idFrom = UINT_PTR(ControlId(list));
    nm.hdr.code = code;
    nm.iItem = int(item);
    nm.iSubItem = column;
    nm.uNewState = newState;
    nm.uOldState = oldState;
    // Only a real change of state sets LVIF_STATE; clicks pass 0 for both states and report no
    // change.
    nm.uChanged = newState != oldState ? LVIF_STATE : 0;
    CWnd::Notify(list, WM_NOTIFY, code, reinterpret_cast<LPARAM>(&nm));
}

// The column at x in the list's unscrolled coordinates.
int ColumnAt(wxListCtrl* list, int x)
{
    // With columns 50, 80 and 60 wide, x 70 is in column 1, as it is below 130. From x 190 on no
    // column matches and the result is 0.
    for (int i = 0, left = 0; list && i < list->GetColumnCount(); ++i)
    {
        left += list->GetColumnWidth(i);
        if (x < left)
            return i;
    }
    return 0;
}

// Connects the events of a new list to its owner's notifications. It is called once per list,
// right after creation, as a second call would send each notification twice.
void bindList(wxListCtrl* list)
{
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [list](wxListEvent& e) {
        notifyList(list, LVN_ITEMCHANGED, e.GetIndex(), 0, LVIS_SELECTED | LVIS_FOCUSED, 0);
    });
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, [list](wxListEvent& e) {
        notifyList(list, LVN_ITEMCHANGED, e.GetIndex(), 0, 0, LVIS_SELECTED);
    });
    // A double click tells the column it hit, as the owner of a list of names needs to know
    // which name was meant; activation by key reports column 0.
    auto column = std::make_shared<int>(0);
    // The column is held by a shared_ptr because the handlers outlive this function. The
    // left-click handler stores the column, the key handler resets it to 0, and this one reads it.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED,
               [list, column](wxListEvent& e) { notifyList(list, NM_DBLCLK, e.GetIndex(), *column); });
    list->Bind(wxEVT_LIST_COL_CLICK,
               [list](wxListEvent& e) { notifyList(list, LVN_COLUMNCLICK, -1, e.GetColumn()); });
    list->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK,
               [list](wxListEvent& e) { notifyList(list, NM_RCLICK, e.GetIndex()); });
    // The item area, not the control itself, receives the mouse. A left click becomes NM_CLICK on
    // the row under it (-1 below the rows) once the list has chosen the row.
    const void* itemArea = list->m_mainWin;
    // The item area is an internal window of the generic list, so it is found among the children
    // by comparing addresses.
    for (wxWindow* child : list->GetChildren())
        if (static_cast<const void*>(child) == itemArea)
            child->Bind(wxEVT_LEFT_DOWN, [list, child, column](wxMouseEvent& e) {
                *column = ColumnAt(list, list->CalcUnscrolledPosition(e.GetPosition()).x);
                int flags = 0;
                const long item = list->HitTest(e.GetPosition(), flags);
                const long row = (flags & wxLIST_HITTEST_ONITEM) ? item : -1;
                // Where the click was, in the list's own coordinates, as handlers of a click
                // on a row's icon need it.
                const wxPoint at = e.GetPosition() + child->GetPosition();
                // The lambda runs after the current event has been handled. It gets row and
                // position as copies, because the event object is gone by then.
                list->CallAfter([list, row, at] { notifyList(list, NM_CLICK, row, 0, 0, 0, at); });
                // Skip passes the click on to the list's own handler; without it no row would be
                // selected.
                e.Skip();
            });
    // A double click of the right button: NM_RDBLCLK on the row under it (-1 below the rows).
    for (wxWindow* child : list->GetChildren())
        if (static_cast<const void*>(child) == itemArea)
            child->Bind(wxEVT_RIGHT_DCLICK, [list](wxMouseEvent& e) {
                int flags = 0;
                const long item = list->HitTest(e.GetPosition(), flags);
                // Unlike NM_CLICK this is sent at once, before the list itself has handled the
                // event.
                notifyList(list, NM_RDBLCLK, (flags & wxLIST_HITTEST_ONITEM) ? item : -1);
                e.Skip();
            });
    list->Bind(wxEVT_LIST_KEY_DOWN, [list, column](wxListEvent& e) {
        *column = 0;
        NMLVKEYDOWN nm;
        nm.hdr.hwndFrom = reinterpret_cast<HWND>(list);
        nm.hdr.idFrom = UINT_PTR(ControlId(list));
        nm.hdr.code = LVN_KEYDOWN;
        int key = e.GetKeyCode();
        // Three keys are translated from wx codes to virtual key codes; others pass as wx reports
        // them, such as 65 for the letter A.
        nm.wVKey = WORD(key == WXK_DELETE   ? VK_DELETE
                        : key == WXK_INSERT ? VK_INSERT
                        : key == WXK_RETURN ? VK_RETURN
                                            : key);
        CWnd::Notify(list, WM_NOTIFY, LVN_KEYDOWN, reinterpret_cast<LPARAM>(&nm));
        e.Skip();
    });
}
} // namespace

// Chooses the wx window for a template's kind and translates its style bits. The new window is a
// child of parent, which destroys it along with itself; the caller gets a plain pointer to work
// with.
wxWindow* CreateCommonControl(wxWindow* parent, const ControlTemplate& c, int id, const wxPoint& pos,
                              const wxSize& size, long border)
{
    DWORD s = c.style;
    switch (c.kind)
    {
    case ControlKind::ListView: {
        // The two low bits name one view: 1 is the report and 3 the list, while 0 and 2 both give
        // icons.
        long style = (s & 0x3) == 0x1 ? wxLC_REPORT : (s & 0x3) == 0x3 ? wxLC_LIST : wxLC_ICON;
        if (s & 0x4)
            style |= wxLC_SINGLE_SEL;
        if (s & 0x4000)
            style |= wxLC_NO_HEADER;
        if (s & 0x200)
            style |= wxLC_EDIT_LABELS;
        // With this bit the list stores no rows and asks VirtualList for what it shows. Report
        // view is added because wx virtual lists depend on it.
        if (s & 0x1000)
        {
            auto* list = new VirtualList(parent, id, pos, size, style | wxLC_VIRTUAL | wxLC_REPORT | border);
            bindList(list);
            // Only the owner-data list gets the extra painting, since cell colours come from its
            // owner's custom-draw answers.
            for (wxWindow* child : list->GetChildren())
                if (static_cast<const void*>(child) == static_cast<const void*>(list->m_mainWin))
                    list->PaintCellColoursOn(child);
            return list;
        }
        auto* list = new wxListCtrl(parent, id, pos, size, style | border);
        bindList(list);
        return list;
    }
    case ControlKind::DateTime: {
        long style = wxDP_DROPDOWN | wxDP_SHOWCENTURY;
        // This bit permits an empty date, which SetTime needs before it accepts a null pointer.
        if (s & 0x2)
            style |= wxDP_ALLOWNONE;
        auto* picker = new wxDatePickerCtrl(parent, id, wxDefaultDateTime, pos, size, style);
        picker->Bind(wxEVT_DATE_CHANGED,
                     [picker](wxDateEvent&) { CWnd::Notify(picker, WM_NOTIFY, DTN_DATETIMECHANGE); });
        return picker;
    }
    case ControlKind::Tab: {
        auto* tabs = new wxNotebook(parent, id, pos, size, (s & 0x2) ? wxNB_BOTTOM : wxNB_TOP);
        // Page events travel up through the parent windows, so those of a notebook nested in a
        // page arrive here too. The check on the source keeps them from being reported as changes
        // of this one.
        tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [tabs](wxBookCtrlEvent& e) {
            if (e.GetEventObject() == tabs)
                CWnd::Notify(tabs, WM_NOTIFY, TCN_SELCHANGE);
        });
        tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [tabs](wxBookCtrlEvent& e) {
            if (e.GetEventObject() == tabs)
                CWnd::Notify(tabs, WM_NOTIFY, TCN_SELCHANGING);
        });
        return tabs;
    }
    // A kind not handled above gets an empty panel with the same id, place and size, with a themed
    // border when none was asked for.
    default:
        return new wxPanel(parent, id, pos, size, border != 0 ? border : long(wxBORDER_THEME));
    }
}
} // namespace kvafx

// CListCtrl

namespace
{
// Gives null for a missing window as well as for one of another class, so callers need a single
// check.
wxListCtrl* list(wxWindow* w)
{
    return dynamic_cast<wxListCtrl*>(w);
}
} // namespace

// Builds a template by hand and uses the same factory as dialog controls, so a list made in code
// sends the same notifications. It fails only when the parent has no window yet.
BOOL CListCtrl::Create(DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    if (!parent || !parent->GetWx())
        return FALSE;
    kvafx::ControlTemplate c;
    c.kind = kvafx::ControlKind::ListView;
    c.style = style;
    // The rectangle's edges become position and size: 10, 20, 210, 120 gives the point (10, 20)
    // and a size of 200 by 100.
    wxWindow* w = kvafx::CreateCommonControl(
        parent->GetWx(), c, int(id), wxPoint(r.left, r.top), wxSize(r.right - r.left, r.bottom - r.top),
        (style & WS_BORDER) ? long(wxBORDER_THEME) : long(wxBORDER_NONE));
    SetWx(w, false);
    m_dwStyle = style;
    // wx shows a new child window by itself, whereas a Win32 one stays hidden without WS_VISIBLE.
    if (!(style & WS_VISIBLE))
        w->Hide();
    return TRUE;
}

// Reads the colours an owner-data list would paint with, for the whole row when column is
// negative. On FALSE neither output is written, which is the case for a plain list and for a row
// without an attribute. A colour the attribute lacks comes back as CLR_DEFAULT.
BOOL CListCtrl::GetItemColors(int item, COLORREF& text, COLORREF& background, int column) const
{
    auto* l = dynamic_cast<kvafx::VirtualList*>(m_pWnd);
    wxItemAttr* attr = !l ? nullptr : column < 0 ? l->RowAttr(item) : l->CellAttr(item, column);
    if (!attr)
        return FALSE;
    auto colorref = [](const wxColour& c) { return RGB(c.Red(), c.Green(), c.Blue()); };
    text = attr->HasTextColour() ? colorref(attr->GetTextColour()) : COLORREF(CLR_DEFAULT);
    background = attr->HasBackgroundColour() ? colorref(attr->GetBackgroundColour()) : COLORREF(CLR_DEFAULT);
    return TRUE;
}

// CImageList

CImageList::CImageList() = default;

CImageList::~CImageList()
{
    delete m_pList;
}

// A second Create drops the images held so far. The 4 is just the initial room, as the list grows
// when needed.
BOOL CImageList::Create(int cx, int cy, UINT flags, int, int)
{
    delete m_pList;
    m_pList = new wxImageList(cx, cy, (flags & ILC_MASK) != 0, 4);
    return TRUE;
}

int CImageList::Add(HICON icon)
{
    wxIcon* wx = icon ? kvafx::IconFromHandle(icon) : nullptr;
    if (!m_pList || !wx || !wx->IsOk())
        return -1;
    const wxSize size = m_pList->GetSize();
    wxBitmap bitmap(*wx);
    // An image list holds pictures of one size, so others are scaled: a 32 by 32 icon becomes 16
    // by 16 in a list of that size.
    if (bitmap.GetWidth() != size.x || bitmap.GetHeight() != size.y)
        bitmap = wxBitmap(bitmap.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_HIGH));
    return m_pList->Add(bitmap);
}

int CImageList::GetImageCount() const
{
    return m_pList ? m_pList->GetImageCount() : 0;
}

// Remembers the caller's pointer without owning it and returns the one set before, even when there
// is no control. The control gets the images as they are now, so pictures added later show up only
// after another call.
CImageList* CListCtrl::SetImageList(CImageList* images, int type)
{
    auto* l = list(m_pWnd);
    if (type != LVSIL_SMALL)
        return nullptr;
    CImageList* previous = m_pSmallImages;
    m_pSmallImages = images;
    if (!l)
        return previous;
    // The control keeps its own copy, so it may outlive the caller's list.
    wxImageList* copy = nullptr;
    if (images && images->GetWx())
    {
        const wxSize size = images->GetWx()->GetSize();
        copy = new wxImageList(size.x, size.y, true, images->GetImageCount());
        for (int i = 0; i < images->GetImageCount(); ++i)
            copy->Add(images->GetWx()->GetBitmap(i));
    }
    // AssignImageList makes the control the owner of the copy, so nothing is deleted here; a null
    // copy takes the icons away.
    l->AssignImageList(copy, wxIMAGE_LIST_SMALL);
    l->Refresh();
    return previous;
}

CImageList* CListCtrl::GetImageList(int type) const
{
    return type == LVSIL_SMALL ? m_pSmallImages : nullptr;
}

bool CListCtrl::IsOwnerData() const
{
    auto* l = list(m_pWnd);
    return l && l->IsVirtual();
}

int CListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int)
{
    auto* l = list(m_pWnd);
    if (!l)
        return -1;
    wxListColumnFormat f = format == LVCFMT_RIGHT    ? wxLIST_FORMAT_RIGHT
                           : format == LVCFMT_CENTER ? wxLIST_FORMAT_CENTRE
                                                     : wxLIST_FORMAT_LEFT;
    // A negative width means that none was given, and the column is then fitted to its heading.
    return int(l->InsertColumn(col, kvafx::ToWx(heading), f, width < 0 ? wxLIST_AUTOSIZE_USEHEADER : width));
}

BOOL CListCtrl::DeleteColumn(int col)
{
    auto* l = list(m_pWnd);
    return l && l->DeleteColumn(col);
}

int CListCtrl::GetColumnCount() const
{
    auto* l = list(m_pWnd);
    return l ? l->GetColumnCount() : 0;
}

BOOL CListCtrl::SetColumnWidth(int col, int width)
{
    auto* l = list(m_pWnd);
    return l && l->SetColumnWidth(col, width == LVSCW_AUTOSIZE             ? wxLIST_AUTOSIZE
                                       : width == LVSCW_AUTOSIZE_USEHEADER ? wxLIST_AUTOSIZE_USEHEADER
                                                                           : width);
}

int CListCtrl::GetColumnWidth(int col) const
{
    auto* l = list(m_pWnd);
    return l ? l->GetColumnWidth(col) : 0;
}

int CListCtrl::InsertItem(int item, LPCTSTR text)
{
    auto* l = list(m_pWnd);
    if (!l || l->IsVirtual())
        return -1;
    // An index outside the list is moved to its nearest end: with 3 rows, 10 inserts at 3 and -5
    // at 0. The result is the index really used, so callers should go on with that.
    return int(l->InsertItem(std::clamp<long>(item, 0, l->GetItemCount()), kvafx::ToWx(text)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text)
{
    auto* l = list(m_pWnd);
    if (!l || l->IsVirtual() || item < 0 || item >= l->GetItemCount())
        return FALSE;
    return l->SetItem(item, subItem, kvafx::ToWx(text));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    auto* l = list(m_pWnd);
    if (!l || item < 0 || item >= l->GetItemCount())
        return CString();
    return kvafx::FromWx(l->GetItemText(item, subItem));
}

BOOL CListCtrl::DeleteItem(int item)
{
    auto* l = list(m_pWnd);
    return l && !l->IsVirtual() && l->DeleteItem(item);
}

BOOL CListCtrl::DeleteAllItems()
{
    auto* l = list(m_pWnd);
    if (!l)
        return FALSE;
    // An owner-data list has no rows of its own to delete; a count of 0 empties the view and
    // leaves the owner's data alone.
    if (l->IsVirtual())
        l->SetItemCount(0);
    else
        l->DeleteAllItems();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    auto* l = list(m_pWnd);
    return l ? l->GetItemCount() : 0;
}

void CListCtrl::SetItemCount(int count)
{
    auto* l = list(m_pWnd);
    if (l && l->IsVirtual())
    {
        l->SetItemCount(count);
        // Repaints even when the count stays the same, as the data behind the rows may have
        // changed.
        l->Refresh();
    }
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    auto* l = list(m_pWnd);
    return l && !l->IsVirtual() && l->SetItemPtrData(item, wxUIntPtr(data));
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    auto* l = list(m_pWnd);
    // The result 0 can mean a stored 0, a missing row or an owner-data list; callers cannot tell
    // these apart.
    return l && !l->IsVirtual() && item >= 0 && item < l->GetItemCount() ? DWORD_PTR(l->GetItemData(item))
                                                                         : 0;
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    auto* l = list(m_pWnd);
    if (!l)
        return -1;
    // LVNI_SELECTED wins when both flags are set, and with neither of them any row matches. The
    // search begins after start, so -1 includes row 0.
    int state = (flags & LVNI_SELECTED)  ? wxLIST_STATE_SELECTED
                : (flags & LVNI_FOCUSED) ? wxLIST_STATE_FOCUSED
                                         : 0;
    return int(l->GetNextItem(start, wxLIST_NEXT_ALL, state));
}

UINT CListCtrl::GetSelectedCount() const
{
    auto* l = list(m_pWnd);
    return l ? UINT(l->GetSelectedItemCount()) : 0;
}

// A position is the selected row plus one, so the null position ends the walk.
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(std::intptr_t(first) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // With rows 2 and 5 selected the first position is 3. This call then returns 2 and sets pos to
    // 6, and the next returns 5 and sets pos to null. A null pos would return -1 and begin the
    // walk again, so callers test it first.
    int item = int(reinterpret_cast<std::intptr_t>(pos)) - 1;
    int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(std::intptr_t(next) + 1);
    return item;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    auto* l = list(m_pWnd);
    if (!l)
        return FALSE;
    long wxState = ((state & LVIS_SELECTED) ? wxLIST_STATE_SELECTED : 0) |
                   ((state & LVIS_FOCUSED) ? wxLIST_STATE_FOCUSED : 0);
    // Only states named in the mask change. Selected as state with both bits in the mask selects
    // the row and takes the focus from it.
    long wxMask = ((mask & LVIS_SELECTED) ? wxLIST_STATE_SELECTED : 0) |
                  ((mask & LVIS_FOCUSED) ? wxLIST_STATE_FOCUSED : 0);
    // Item -1 stands for all rows, so a state of 0 with the mask LVIS_SELECTED clears the whole
    // selection.
    if (item == -1)
    {
        for (long i = 0; i < l->GetItemCount(); ++i)
            l->SetItemState(i, wxState, wxMask);
        return TRUE;
    }
    // A row that is not there is refused, as the toolkit would stop on it.
    if (item < 0 || item >= l->GetItemCount())
        return FALSE;
    return l->SetItemState(item, wxState, wxMask);
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    auto* l = list(m_pWnd);
    if (!l || item < 0 || item >= l->GetItemCount())
        return 0;
    int s = l->GetItemState(item, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    UINT state =
        ((s & wxLIST_STATE_SELECTED) ? LVIS_SELECTED : 0) | ((s & wxLIST_STATE_FOCUSED) ? LVIS_FOCUSED : 0);
    // Only selection and focus are translated, so other bits in mask come back as 0.
    return state & mask;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL)
{
    auto* l = list(m_pWnd);
    return l && item >= 0 && item < l->GetItemCount() && l->EnsureVisible(item);
}

BOOL CListCtrl::RedrawItems(int first, int last)
{
    auto* l = list(m_pWnd);
    if (!l || l->GetItemCount() == 0)
        return FALSE;
    // The range is cut to existing rows: 0 to 500 in a list of 20 redraws 0 to 19. An empty list
    // has returned by now, since its last index would be -1.
    l->RefreshItems(std::max(first, 0), std::min<long>(last, l->GetItemCount() - 1));
    return TRUE;
}

// Replaces the whole extended style and returns the one before, so a caller that wants to add a
// bit has to pass the old bits too. Only the grid lines reach the control; paintRules later reads
// the flags set here.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    DWORD old = m_exStyle;
    m_exStyle = exStyle;
    if (auto* l = list(m_pWnd))
    {
        // wx keeps alternate row colours for owner-data lists only and asserts on any other.
        if (l->HasFlag(wxLC_VIRTUAL))
            l->EnableAlternateRowColours(false);
        l->SetSingleStyle(wxLC_HRULES | wxLC_VRULES, (exStyle & LVS_EX_GRIDLINES) != 0);
    }
    return old;
}

BOOL CListCtrl::SetBkColor(COLORREF c)
{
    if (auto* l = list(m_pWnd))
        l->SetBackgroundColour(wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
    return TRUE;
}

BOOL CListCtrl::SetTextBkColor(COLORREF c)
{
    // Text and list share one background here, so the later of the two calls decides.
    return SetBkColor(c);
}

BOOL CListCtrl::SetTextColor(COLORREF c)
{
    if (auto* l = list(m_pWnd))
        l->SetTextColour(wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
    return TRUE;
}

// CDateTimeCtrl

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* t) const
{
    auto* p = dynamic_cast<wxDatePickerCtrl*>(m_pWnd);
    // With GDT_NONE the caller's structure is left untouched, both for a missing control and for
    // an empty date.
    if (!p || !t)
        return GDT_NONE;
    wxDateTime d = p->GetValue();
    if (!d.IsValid())
        return GDT_NONE;
    *t = SYSTEMTIME();
    t->wYear = WORD(d.GetYear());
    // wx counts months from 0 and SYSTEMTIME from 1: March is 2 there and 3 here. The time of day
    // stays 0.
    t->wMonth = WORD(d.GetMonth() + 1);
    t->wDay = WORD(d.GetDay());
    t->wDayOfWeek = WORD(d.GetWeekDay());
    return GDT_VALID;
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* t)
{
    auto* p = dynamic_cast<wxDatePickerCtrl*>(m_pWnd);
    if (!p)
        return FALSE;
    if (!t)
    {
        // A null pointer clears the date, which only a picker created with wxDP_ALLOWNONE can
        // show.
        if (!p->HasFlag(wxDP_ALLOWNONE))
            return FALSE;
        p->SetValue(wxInvalidDateTime);
        return TRUE;
    }
    // Checked before the conversion below, where month 0 would turn into -1.
    if (t->wMonth < 1 || t->wMonth > 12)
        return FALSE;
    wxDateTime d(wxDateTime::wxDateTime_t(t->wDay), wxDateTime::Month(t->wMonth - 1), int(t->wYear));
    if (!d.IsValid())
        return FALSE;
    p->SetValue(d);
    return TRUE;
}

// CTabCtrl: the tabs only; the dialogs that show pages lay them over the strip themselves.

namespace
{
wxNotebook* tabs(wxWindow* w)
{
    return dynamic_cast<wxNotebook*>(w);
}
} // namespace

LONG CTabCtrl::InsertItem(int item, LPCTSTR text)
{
    auto* t = tabs(m_pWnd);
    if (!t)
        return -1;
    // The position is kept within the strip: with 2 tabs, 5 becomes 2 and -1 becomes 0.
    size_t at = std::min<size_t>(size_t(std::max(item, 0)), t->GetPageCount());
    // Changing pages from code is no user's choice: no notification.
    wxEventBlocker quiet(t, wxEVT_NOTEBOOK_PAGE_CHANGED);
    // Both blockers work until the method returns and so cover the insertion below.
    wxEventBlocker quiet2(t, wxEVT_NOTEBOOK_PAGE_CHANGING);
    // A notebook has no tab without a page, so each tab gets an empty panel, which the notebook
    // owns.
    t->InsertPage(at, new wxPanel(t), kvafx::ToWx(text), false);
    return LONG(at);
}

BOOL CTabCtrl::DeleteItem(int item)
{
    auto* t = tabs(m_pWnd);
    return t && item >= 0 && size_t(item) < t->GetPageCount() && t->DeletePage(size_t(item));
}

BOOL CTabCtrl::DeleteAllItems()
{
    auto* t = tabs(m_pWnd);
    return t && t->DeleteAllPages();
}

int CTabCtrl::GetItemCount() const
{
    auto* t = tabs(m_pWnd);
    return t ? int(t->GetPageCount()) : 0;
}

int CTabCtrl::GetCurSel() const
{
    auto* t = tabs(m_pWnd);
    return t ? t->GetSelection() : -1;
}

int CTabCtrl::SetCurSel(int item)
{
    auto* t = tabs(m_pWnd);
    if (!t || item < 0 || size_t(item) >= t->GetPageCount())
        return -1;
    int old = t->GetSelection();
    // ChangeSelection sends no page events, unlike SetSelection, so the owner hears only of the
    // user's own changes.
    t->ChangeSelection(size_t(item));
    return old;
}

CString CTabCtrl::GetItemText(int item) const
{
    auto* t = tabs(m_pWnd);
    return t && item >= 0 && size_t(item) < t->GetPageCount() ? kvafx::FromWx(t->GetPageText(size_t(item)))
                                                              : CString();
}

// Converts between the area of the whole control and that of a page, by adding or removing the
// margins around the page. For a client area of 300 by 200 and a page at (4, 28) sized 292 by 168,
// the margins are 4 left, 28 top, 4 right and 4 bottom. The rectangle 0, 0, 300, 200 then shrinks
// to 4, 28, 296, 196, and larger reverses that.
void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) const
{
    auto* t = tabs(m_pWnd);
    if (!t || !rect)
        return;
    // Without a page there is nothing to measure; the client area takes its place, all margins
    // come out as 0 and rect stays as it is.
    wxRect page = t->GetPageCount() ? t->GetPage(0)->GetRect() : wxRect(wxPoint(0, 0), t->GetClientSize());
    wxSize whole = t->GetClientSize();
    int top = page.y, left = page.x, right = whole.x - page.GetRight() - 1,
        bottom = whole.y - page.GetBottom() - 1;
    if (larger)
        rect->left -= left, rect->top -= top, rect->right += right, rect->bottom += bottom;
    else
        rect->left += left, rect->top += top, rect->right -= right, rect->bottom -= bottom;
}
