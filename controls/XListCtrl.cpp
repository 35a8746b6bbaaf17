/*
 * Shows a CTable in a list whose cell texts are fetched on demand, under a title row painted here,
 * with an optional footer band and shadow painted on the parent. LoadData builds the columns, sets
 * the row count and sizes the list; from then on the control asks OnGetDispInfo for texts, while
 * header and footer read m_ColFormats. Selection changes wait for a timer and are then copied into
 * the table's row marks, from which SetSelected restores the selection after a sort or a load.
 * BindControlEvents registers the list on its parent, and the destructor takes that back.
 */
#include "controls/XListCtrl.h"
#include "platform/afx/Toolkit.h"
#include "platform/image/Image.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/window.h>

#include <algorithm>
#include <cstring>

namespace
{
wxListCtrl* listOf(const CWnd* w)
{
    return w ? dynamic_cast<wxListCtrl*>(w->GetWx()) : nullptr;
}

wxColour toWx(COLORREF c)
{
    return wxColour(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Both ends are included and may come in either order: 5 and 2 fill the four pixels 2 to 5.
void hline(CDC& dc, int x1, int x2, int y, COLORREF c)
{
    if (x2 < x1)
        std::swap(x1, x2);
    dc.FillSolidRect(x1, y, x2 - x1 + 1, 1, c);
}

void vline(CDC& dc, int x, int y1, int y2, COLORREF c)
{
    if (y2 < y1)
        std::swap(y1, y2);
    dc.FillSolidRect(x, y1, 1, y2 - y1 + 1, c);
}

// Word-wrapped lines of a text for a width; a single word wider than the width stays whole.
std::vector<CString> wrapLines(CDC& dc, const CString& text, int width)
{
    std::vector<CString> lines;
    std::string rest = text.str();
    std::string line;
    size_t pos = 0;
    // The test is <= so that an empty text still makes one pass and yields one empty line. A
    // newline at the very end adds no further line: "a\n" gives just "a".
    while (pos <= rest.size())
    {
        size_t next = rest.find_first_of(" \n", pos);
        std::string word = rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && dc.GetTextExtent(CString(candidate)).cx > width)
        {
            lines.push_back(CString(line));
            line = word;
        }
        else
            line = candidate;
        if (next == std::string::npos)
            break;
        if (rest[next] == '\n')
        {
            lines.push_back(CString(line));
            line.clear();
        }
        pos = next + 1;
    }
    if (!line.empty() || lines.empty())
        lines.push_back(CString(line));
    return lines;
}

// Draws a word-wrapped text into a rectangle: lines that do not fit are dropped and the last
// shown one ends with an ellipsis. Returns the height the whole text needs.
int drawWrapped(CDC& dc, const CString& text, const CRect& r, UINT align, bool measureOnly)
{
    std::vector<CString> lines = wrapLines(dc, text, std::max(r.Width(), 1));
    const int lineHeight = std::max(dc.GetTextExtent("Ag").cy, 1);
    const int needed = lineHeight * int(lines.size());
    if (measureOnly)
        return needed;
    // At least one line is kept however low the rectangle is. A height of 32 with lines of 14
    // gives 32 / 14 = 2 lines.
    size_t fit = std::max<size_t>(1, size_t(std::max(r.Height(), lineHeight) / lineHeight));
    if (fit < lines.size())
    {
        lines.resize(fit);
        CString& last = lines.back();
        std::string s = last.str();
        while (!s.empty() && dc.GetTextExtent(CString(s + "…")).cx > r.Width())
        {
            // Drop a whole UTF-8 character.
            do
                s.pop_back();
            while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80);
        }
        last = CString(s + "…");
    }
    for (size_t i = 0; i < lines.size(); ++i)
    {
        CRect lr(r.left, r.top + int(i) * lineHeight, r.right, r.top + int(i + 1) * lineHeight);
        dc.DrawText(lines[i], &lr, align | DT_NOPREFIX | DT_SINGLELINE);
    }
    return needed;
}

// The header's window: painted entirely by the header object.
class HeaderWindow : public wxWindow
{
  public:
    explicit HeaderWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(10, 20))
    {
        // With this style the background is left to the paint handler, so nothing is erased first
        // and the header does not flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    // A click on a title leaves the keyboard focus where it was.
    bool AcceptsFocus() const override { return false; }
};
} // namespace

// CXListHeader

CRect CXListHeader::GetItemRect(int column) const
{
    // The rectangle stays empty for an unknown column or a missing window. Otherwise it follows
    // the list's horizontal scroll: at 3 units of 10 pixels and with widths 50 and 80, column 1
    // starts at -30 + 50 = 20 and ends at 100.
    CRect r;
    if (!m_pListCtrl || !GetWx() || column < 0 || column >= m_pListCtrl->GetColumnCount())
        return r;
    int x = 0;
    if (wxListCtrl* l = listOf(m_pListCtrl))
    {
        int start = 0, ppu = 0;
        l->GetViewStart(&start, nullptr);
        l->GetScrollPixelsPerUnit(&ppu, nullptr);
        x = -start * ppu;
    }
    for (int i = 0; i < column; ++i)
        x += m_pListCtrl->GetColFormat(i)->Width;
    const wxSize size = GetWx()->GetClientSize();
    return CRect(x, 0, x + m_pListCtrl->GetColFormat(column)->Width, size.y);
}

int CXListHeader::HitTest(CPoint point) const
{
    if (!m_pListCtrl)
        return -1;
    for (int i = 0; i < m_pListCtrl->GetColumnCount(); ++i)
        if (GetItemRect(i).PtInRect(point))
            return i;
    return -1;
}

void CXListHeader::Paint(CDC& dc)
{
    CXListCtrl* list = m_pListCtrl;
    if (!list || !GetWx())
        return;
    const COLORREF white = RGB(255, 255, 255), grey = RGB(128, 128, 128), black = RGB(0, 0, 0);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, list->HeaderBackColor);
    dc.SetTextColor(list->HeaderTextColor);
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(list->GetTitleXFont()->Font());
    if (!list->FlatHeader)
    {
        vline(dc, client.left, client.top, client.bottom - 1, white);
        hline(dc, client.left, client.right - 1, client.top, white);
        vline(dc, client.right - 1, client.top, client.bottom - 2, grey);
        hline(dc, client.left, client.right - 1, client.bottom - 2, grey);
    }
    int lastRight = client.left;
    for (int i = 0; i < list->GetColumnCount(); ++i)
    {
        const CXListCtrl::CColFormat* format = list->GetColFormat(i);
        CRect item = GetItemRect(i);
        lastRight = item.right;
        dc.FillSolidRect(&item, i == list->HighlightColumn ? list->HighlightColor : list->ItemBackColor);
        const CString title(format->Title);
        if (format->Picture)
        {
            CSize size = format->Picture->GetSize();
            CBitmap part;
            // At most 80 pixels of the picture; the header clips the rest.
            const wxBitmap& whole = format->Picture->GetWx();
            if (size.cy > 80)
                part.SetWx(whole.GetSubBitmap(wxRect(0, 0, size.cx, 80)));
            else
                part.SetWx(whole);
            dc.DrawBitmap(part, item.left, item.top);
            // The title of a picture column starts 32 pixels below the top, over the picture. The
            // continue below skips the raised edges and the HDFormat alignment for such a column.
            CRect text(item.left + 3, client.top + 32, item.right - 3, item.bottom);
            drawWrapped(dc, title, text, DT_CENTER, false);
            continue;
        }
        if (!list->FlatHeader)
        {
            vline(dc, item.left, item.top, item.bottom, white);
            hline(dc, item.left, item.right - 1, item.top, white);
            vline(dc, item.right - 2, item.top + 1, item.bottom - 2, grey);
            hline(dc, item.left, item.right - 2, item.bottom - 2, grey);
            vline(dc, item.right - 1, item.top, item.bottom - 1, black);
            hline(dc, item.left, item.right - 1, item.bottom - 1, black);
        }
        UINT align = format->HDFormat == 2 ? DT_RIGHT : format->HDFormat == 1 ? DT_CENTER : DT_LEFT;
        CRect text = item;
        if (format->HDFormat == 2)
            text.right -= 5;
        // The first call only measures, so that the text can be centred vertically: 28 pixels of
        // text in a 40 pixel header start at 6. The height is capped at the header's, and the
        // second call then drops the lines that do not fit.
        int height = drawWrapped(dc, title, text, align, true);
        height = std::min(height, item.Height());
        text.top = item.top + (item.Height() - height) / 2;
        text.bottom = text.top + height;
        drawWrapped(dc, title, text, align, false);
    }
    // A raised header gets its black bottom line across the whole client width. The title line of
    // a flat header ends at the right edge of the last column, and a width of 0 leaves it out.
    if (!list->FlatHeader)
    {
        vline(dc, lastRight, client.top, client.bottom - 1, white);
        hline(dc, client.left, client.right - 1, client.bottom - 1, black);
    }
    else if (int width = list->GetTitlelineWidth())
        dc.FillSolidRect(client.left, client.bottom - width, lastRight - client.left, width,
                         list->GetTitlelinecolor());
}

// CXListCtrl

BEGIN_MESSAGE_MAP(CXListCtrl, CListCtrl)
ON_WM_TIMER()
ON_NOTIFY_REFLECT(LVN_GETDISPINFO, OnGetDispInfo)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
END_MESSAGE_MAP()

CXListCtrl::CXListCtrl()
{
    m_Font.Assign(this);
    m_Header.m_pListCtrl = this;
}

CXListCtrl::~CXListCtrl()
{
    // This comes before the columns go, because PaintOnParent reads them when the parent paints.
    UnregisterOnParent();
    if (GetWx())
        Clear();
}

void CXListCtrl::BindControlEvents()
{
    wxListCtrl* l = listOf(this);
    if (!l)
        return;
    m_TitleFont.Set("Arial", 8, FW_BOLD);
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // The toolkit's own title row can neither wrap nor show pictures: ours takes its place.
    l->SetSingleStyle(wxLC_NO_HEADER, true);
    // The header window is a child of the list control, so the toolkit destroys it along with the
    // list. The Detach below lets m_Header take a new window if it still holds an earlier one.
    auto* hw = new HeaderWindow(l);
    m_Header.Detach();
    m_Header.Attach(hw);
    hw->Bind(wxEVT_PAINT, [hw](wxPaintEvent&) {
        wxPaintDC wxdc(hw);
        // The handlers capture toolkit windows only and look up the attached object at each event;
        // if there is none, they do nothing with it.
        if (auto* header = dynamic_cast<CXListHeader*>(CWnd::FromWxAttached(hw)))
        {
            CDC dc(&wxdc);
            header->Paint(dc);
        }
    });
    hw->Bind(wxEVT_LEFT_UP, [hw, l](wxMouseEvent& e) {
        auto* header = dynamic_cast<CXListHeader*>(CWnd::FromWxAttached(hw));
        int column = header ? header->HitTest(CPoint(e.GetX(), e.GetY())) : -1;
        if (column < 0)
            return;
        // A click on a title is turned into the notification a native header would send, so it
        // reaches OnColumnClick through the message map.
        NMLISTVIEW nm;
        nm.hdr.hwndFrom = reinterpret_cast<HWND>(l);
        nm.hdr.idFrom = UINT_PTR(l->GetId());
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iSubItem = column;
        CWnd::Notify(l, WM_NOTIFY, LVN_COLUMNCLICK, reinterpret_cast<LPARAM>(&nm));
    });
    // The toolkit lays its rows over the whole list on every resize; ours then moves them below
    // the header. The inner pass runs every other handler of the event once.
    l->Bind(wxEVT_SIZE, [l](wxSizeEvent& e) {
        static bool inner = false;
        if (inner)
        {
            e.Skip();
            return;
        }
        inner = true;
        // The event itself is not skipped, since its copy has already been through the other
        // handlers. Layout has to follow that pass, or the toolkit would put the rows back under
        // the header.
        wxSizeEvent again(e);
        l->ProcessWindowEventLocally(again);
        inner = false;
        if (auto* list = dynamic_cast<CXListCtrl*>(CWnd::FromWxAttached(l)))
        {
            list->layoutInside();
            list->repaintParentAround();
        }
    });
    l->Bind(wxEVT_MOVE, [l](wxMoveEvent& e) {
        if (auto* list = dynamic_cast<CXListCtrl*>(CWnd::FromWxAttached(l)))
            list->repaintParentAround();
        e.Skip();
    });
    for (wxWindow* child : l->GetChildren())
        if (child != hw)
            for (auto type : {wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE,
                              wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                              wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
                child->Bind(type, [hw](wxScrollWinEvent& e) {
                    // The refresh is put off until the scroll event has been handled, because
                    // GetItemRect reads the scroll position and would still find the old one here.
                    hw->CallAfter([hw] { hw->Refresh(); });
                    e.Skip();
                });
    // Ctrl+A reaches the rows' window before the list sees any key.
    for (wxWindow* child : l->GetChildren())
        if (child != hw)
            child->Bind(wxEVT_KEY_DOWN, [l](wxKeyEvent& e) {
                auto* list = dynamic_cast<CXListCtrl*>(CWnd::FromWxAttached(l));
                // Ctrl must be the only modifier; Ctrl+Shift+A, for example, is passed on like
                // other keys.
                if (!list || e.GetModifiers() != wxMOD_CONTROL || e.GetKeyCode() != 'A')
                {
                    e.Skip();
                    return;
                }
                list->SelectAll();
            });
    RegisterOnParent(l);
    layoutInside();
}

void CXListCtrl::SelectAll()
{
    wxListCtrl* l = listOf(this);
    if (!l || l->HasFlag(wxLC_SINGLE_SEL))
        return;
    for (int i = 0; i < l->GetItemCount(); ++i)
        l->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // MarkSelection stops a timer started by the row changes above. The marks are thus up to date
    // at once, and the message below takes the place of the one OnTimer would post.
    MarkSelection();
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_XLIST_SELCHANGED, 0, LPARAM(GetDlgCtrlID()));
}

// Brings the table's marks up to date without waiting for the 200 ms timer. It posts nothing to
// the parent.
void CXListCtrl::MarkSelection()
{
    KillTimer(TIMER_SELECTION);
    applySelectionToMarks();
}

int CXListCtrl::GetHeaderHeight() const
{
    // A HeaderHeight other than 0 wins. Otherwise the title font decides: a text height of 14
    // gives 22, while 11 gives 19 and is raised to the minimum of 20.
    if (HeaderHeight)
        return HeaderHeight;
    CXFont& font = const_cast<CXFont&>(m_TitleFont);
    CClientDC dc(const_cast<CXListCtrl*>(this));
    dc.SelectObject(font.Font());
    return std::max(dc.GetTextExtent("Ag").cy + 8, 20);
}

void CXListCtrl::layoutInside()
{
    wxListCtrl* l = listOf(this);
    wxWindow* hw = m_Header.GetWx();
    if (!l || !hw)
        return;
    const wxSize client = l->GetClientSize();
    // The header never gets more than the client height, and the rows take what is left. With 300
    // pixels and a header of 22 the rows start at 22 and are 278 high; with 15 pixels the header
    // takes all and the rows get 0.
    const int height = std::min(GetHeaderHeight(), std::max(client.y, 0));
    hw->SetSize(0, 0, client.x, height);
    for (wxWindow* child : l->GetChildren())
        if (child != hw)
            child->SetSize(0, height, client.x, std::max(client.y - height, 0));
    hw->Refresh();
}

int CXListCtrl::AddColumn(std::string title, int width, std::string, int format, std::string picture,
                          std::string text)
{
    const int index = int(m_ColFormats.size());
    auto f = std::make_unique<CColFormat>();
    // Titles start out centred whatever the column's format is; SetHDFormat changes that.
    f->HDFormat = 1;
    f->Text = text;
    f->Title = title;
    f->Width = width;
    f->Format = format;
    if (!picture.empty())
    {
        CImage image;
        // If the picture cannot be loaded or is not valid, Picture stays null and Paint draws the
        // column as a plain text title.
        if (image.Load(CString("resource/" + picture)))
        {
            f->Picture = std::make_unique<CBitmap>();
            f->Picture->SetWx(wxBitmap(image.GetWx()));
            if (!f->Picture->IsValid())
                f->Picture.reset();
        }
    }
    m_ColFormats.push_back(std::move(f));
    if (wxListCtrl* l = listOf(this))
    {
        l->Freeze();
        InsertColumn(index, title.c_str(), format, width, index);
        l->Thaw();
    }
    if (m_Header.GetWx())
        m_Header.GetWx()->Refresh();
    return index;
}

void CXListCtrl::Clear()
{
    // Only the columns go; m_pTable and the row count stay as they are.
    m_ColFormats.clear();
    if (wxListCtrl* l = listOf(this))
    {
        l->Freeze();
        l->DeleteAllColumns();
        l->Thaw();
    }
    if (m_Header.GetWx())
        m_Header.GetWx()->Refresh();
}

int CXListCtrl::SetTitleText(int column, std::string text)
{
    CColFormat* f = GetColFormat(column);
    if (!f)
        return 0;
    f->Title = text;
    if (wxListCtrl* l = listOf(this))
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        // The control keeps its own copy of the title, although its title row is hidden; both are
        // changed together.
        item.SetText(kvafx::ToWx(text.c_str()));
        l->SetColumn(column, item);
    }
    if (m_Header.GetWx())
        m_Header.GetWx()->Refresh();
    return 0;
}

int CXListCtrl::SetColumnWidth(int column, int width)
{
    CColFormat* f = GetColFormat(column);
    if (!f)
        return 0;
    // The previous width is returned so that a caller can restore it; an unknown column gives 0.
    int old = f->Width;
    f->Width = width;
    CListCtrl::SetColumnWidth(column, width);
    if (m_Header.GetWx())
        m_Header.GetWx()->Refresh();
    return old;
}

void CXListCtrl::SetHDFormat(int column, UINT format)
{
    if (CColFormat* f = GetColFormat(column))
    {
        f->HDFormat = format;
        if (m_Header.GetWx())
            m_Header.GetWx()->Refresh();
    }
}

UINT CXListCtrl::GetHDFormat(int column) const
{
    CColFormat* f = GetColFormat(column);
    return f ? f->HDFormat : 0;
}

CXListCtrl::CColFormat* CXListCtrl::GetColFormat(int column) const
{
    // The list owns the formats. The pointer survives adding further columns, since each format is
    // allocated on its own, but not Clear.
    return column >= 0 && column < int(m_ColFormats.size()) ? m_ColFormats[size_t(column)].get() : nullptr;
}

void CXListCtrl::LoadData(CTable* table)
{
    wxListCtrl* l = listOf(this);
    if (l)
        l->Freeze();
    // The order matters: the header creates the formats into which the data step writes its sums,
    // and the size is worked out from columns and rows together.
    LoadHeader(table);
    LoadDataWithoutHeader(table);
    SetElementsPosition(nullptr);
    if (l)
        l->Thaw();
}

void CXListCtrl::LoadHeader(CTable* table)
{
    Clear();
    m_pTable = table;
    if (!table)
        return;
    // By index rather than the table's column cursor, which another reader may have left midway.
    for (int i = 0; i < table->GetColumnCount(); ++i)
    {
        const CTableColumn* c = table->GetColumn(UINT(i));
        int format = c->Flags;
        // A flag of -1 leaves the choice to the column's type: 1 for the four types listed, 0 for
        // the others. Other flags are used as they are.
        if (format == -1)
            format = c->Type == CVal::T_ULONG || c->Type == CVal::T_DOUBLE || c->Type == CVal::T_MONEY ||
                             c->Type == CVal::T_PROZENT
                         ? 1
                         : 0;
        AddColumn(c->Title, c->Width, c->Field, format, c->Picture, c->Format);
    }
}

void CXListCtrl::LoadDataWithoutHeader(CTable* table)
{
    // The list keeps only this pointer and does not delete the table. The table must live as long
    // as the list shows it; loading nullptr lets go of it and empties the list.
    m_pTable = table;
    applyRowColours();
    if (!table)
    {
        SetItemCount(0);
        repaintParentAround();
        return;
    }
    // The table may have more or fewer columns than the header that was loaded earlier, so only
    // the columns both have are filled.
    const int columns = std::min(table->GetColumnCount(), GetColumnCount());
    for (int i = 0; i < columns; ++i)
    {
        CTableColumn* c = table->GetColumn(UINT(i));
        // This is the footer text drawn by PaintOnParent: the column's Format where no sum is
        // asked for, otherwise the computed sum.
        m_ColFormats[size_t(i)]->Text =
            c->Sum == 0 ? c->Format : table->GetColumnSum(UINT(i)).GetDisplayText();
    }
    SetItemCount(table->GetRowCount());
    SetSelected();
    repaintParentAround();
}

void CXListCtrl::applyRowColours()
{
    wxListCtrl* l = listOf(this);
    if (!l)
        return;
    // For both colours 0 means "not set": the stripes are switched off, while the text colour is
    // left alone.
    if (OddRowColor)
        l->SetAlternateRowColour(toWx(OddRowColor));
    else
        l->EnableAlternateRowColours(false);
    if (TextColor)
        l->SetTextColour(toWx(TextColor));
}

void CXListCtrl::OnGetDispInfo(NMHDR* hdr, LRESULT* result)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(hdr);
    *result = 0;
    if (!m_pTable || !(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0)
        return;
    std::string text = m_pTable->GetCellText(UINT(info->item.iItem), UINT(info->item.iSubItem));
    // One byte is kept for the closing zero. A buffer of 260 takes at most 259 bytes of a longer
    // text.
    size_t n = std::min(text.size(), size_t(info->item.cchTextMax - 1));
    std::memcpy(info->item.pszText, text.data(), n);
    info->item.pszText[n] = '\0';
}

void CXListCtrl::OnClick(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CXListCtrl::OnItemChanged(NMHDR*, LRESULT* result)
{
    *result = 0;
    m_bSelectionPending = true;
    // Each change starts the same timer afresh, so a run of changes ends in one update 200 ms
    // after the last. The pending flag tells Sort that the marks are behind until then.
    SetTimer(TIMER_SELECTION, 200);
}

void CXListCtrl::OnColumnClick(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    if (SortOnClick)
        Sort(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
}

void CXListCtrl::applySelectionToMarks()
{
    m_bSelectionPending = false;
    if (!m_pTable)
        return;
    // The marks are rebuilt from nothing, so rows no longer selected lose theirs. List row and
    // table row share the same index.
    m_pTable->UnmarkAll();
    POSITION pos = GetFirstSelectedItemPosition();
    while (pos)
        m_pTable->SetMarked(UINT(GetNextSelectedItem(pos)), true);
}

void CXListCtrl::OnTimer(UINT_PTR id)
{
    if (id != TIMER_SELECTION)
        return;
    KillTimer(TIMER_SELECTION);
    applySelectionToMarks();
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_XLIST_SELCHANGED, 0, LPARAM(GetDlgCtrlID()));
}

void CXListCtrl::Sort(int column)
{
    if (!m_pTable)
        return;
    // A selection younger than the timer goes into the marks first, so the sort keeps it.
    if (m_bSelectionPending)
        applySelectionToMarks();
    // The control holds its selection by row number while the table's rows move under it. If a
    // marked row goes from 0 to 3, SetSelected clears row 0 and selects row 3. The repaint fetches
    // the texts in their new order.
    m_pTable->Sort(column);
    Invalidate();
    SetSelected();
}

void CXListCtrl::SetSelected()
{
    if (!SelectMarked || !m_pTable || !GetWx())
        return;
    const int rows = std::min(GetItemCount(), m_pTable->GetRowCount());
    for (int i = 0; i < rows; ++i)
    {
        bool marked = m_pTable->GetRow(UINT(i))->Marked;
        bool selected = GetItemState(i, LVIS_SELECTED) != 0;
        // Only rows that differ are touched, which avoids needless change notifications and
        // restarts of the selection timer.
        if (marked != selected)
            SetItemState(i, marked ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

void CXListCtrl::UnselectAll()
{
    POSITION pos = GetFirstSelectedItemPosition();
    // The row numbers are collected first, so that clearing a selection cannot disturb the walk
    // through the selected rows.
    std::vector<int> selected;
    while (pos)
        selected.push_back(GetNextSelectedItem(pos));
    for (int row : selected)
        SetItemState(row, 0, LVIS_SELECTED);
}

// Leaves this row as the only selected one, with the focus and scrolled into view. The row is not
// checked here; SelectFirstRow makes sure that there is one.
void CXListCtrl::SelectRow(int row)
{
    UnselectAll();
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, FALSE);
}

void CXListCtrl::SelectFirstRow()
{
    if (GetItemCount() > 0)
        SelectRow(0);
}

CSize CXListCtrl::ApproximateViewSize() const
{
    wxListCtrl* l = listOf(this);
    if (!l)
        return CSize();
    int width = 0;
    for (const auto& f : m_ColFormats)
        width += f->Width;
    // The first row's height stands for all rows, and an empty list counts none. Widths of 100 and
    // 150, a header of 22, ten rows of 18 and a frame of 2 give 252 by 204. The footer band is not
    // included.
    int rowHeight = 0;
    wxRect r;
    if (l->GetItemCount() > 0 && l->GetItemRect(0, r))
        rowHeight = r.height;
    const wxSize frame = l->GetSize() - l->GetClientSize();
    return CSize(width + frame.x, GetHeaderHeight() + rowHeight * l->GetItemCount() + frame.y);
}

void CXListCtrl::SetElementsPosition(CRect* rect)
{
    if (!GetWx())
        return;
    // A given rectangle is remembered, so nullptr fits the list again into the last one after its
    // content has changed. A width of 0 means that none has been set yet.
    if (rect)
        m_rcElements = *rect;
    else if (m_rcElements.Width() == 0)
        return;
    const CRect& r = m_rcElements;
    CSize content = ApproximateViewSize();
    if (content.cy < 0)
        content.cy = 10000;
    int width = content.cx;
    // Room for the shadow is taken off the rectangle first. In 400 by 300 with a ShadowSize of 5,
    // content of 252 by 500 is too high for 295, so the width becomes 252 + 17 = 269 and the
    // height is cut to 295.
    if (r.Height() - ShadowSize < content.cy)
        width += 17;
    width = std::min(width, r.Width() - ShadowSize);
    int height;
    if (content.cy < 0 || FullHeight)
        height = r.Height() - ShadowSize;
    else
    {
        height = content.cy;
        if (r.Width() - ShadowSize < content.cx)
            height += 17;
        height = std::min(height, r.Height() - ShadowSize);
    }
    SetWindowPos(nullptr, r.left, r.top, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOREDRAW);
    // The whole rectangle is repainted, not just the list's new place, because a list that has
    // shrunk uncovers part of the parent.
    if (CWnd* parent = GetParent())
        parent->InvalidateRect(&r, TRUE);
    layoutInside();
}

void CXListCtrl::SetFont(const CString& face, int size, int weight)
{
    m_Font.Set(face, size, weight);
}

void CXListCtrl::SetTitleFont(const CString& face, int size, int weight)
{
    m_TitleFont.Set(face, size, weight);
    // Without a fixed HeaderHeight the header's height depends on this font, so header and rows
    // are laid out again.
    layoutInside();
}

COLORREF CXListCtrl::SetTitlelinecolor(COLORREF color)
{
    COLORREF old = m_crTitleLine;
    m_crTitleLine = color;
    return old;
}

COLORREF CXListCtrl::SetSumcolor(COLORREF color)
{
    COLORREF old = m_crSum;
    m_crSum = color;
    return old;
}

int CXListCtrl::SetTitlelineWidth(int width)
{
    int old = m_nTitleLineWidth;
    m_nTitleLineWidth = width;
    return old;
}

// The result is in the parent's coordinates. The 20 pixels for the footer must match the band in
// PaintOnParent, or the parent would repaint too little or too much; the shadow is left for the
// caller to add.
CRect CXListCtrl::GetPaintedRect() const
{
    wxWindow* w = GetWx();
    if (!w)
        return CRect();
    const wxRect r = w->GetRect();
    CRect painted(r.x, r.y, r.x + r.width, r.y + r.height);
    if (ShowSumLine)
        painted.bottom += 20;
    return painted;
}

// The footer band and the shadow lie beside the list: the parent repaints its old and new place.
void CXListCtrl::repaintParentAround()
{
    wxWindow* w = GetWx();
    if (!w || !w->GetParent())
        return;
    CRect now = GetPaintedRect();
    for (CRect r : {m_rcLastPainted, now})
    {
        if (r.IsRectEmpty())
            continue;
        // The extra pixel covers the light edge lines, which PaintOnParent draws at r.right and
        // r.bottom, just outside the rectangle. Before the first call the old rectangle is empty
        // and is skipped.
        r.right += ShadowSize + 1;
        r.bottom += ShadowSize + 1;
        w->GetParent()->RefreshRect(wxRect(r.left, r.top, r.Width(), r.Height()), false);
    }
    m_rcLastPainted = now;
}

void CXListCtrl::PaintOnParent(CDC& dc)
{
    wxWindow* w = GetWx();
    if (!w || !w->IsShown())
        return;
    const wxRect wr = w->GetRect();
    CRect r(wr.x, wr.y, wr.x + wr.width, wr.y + wr.height);
    if (ShowSumLine)
    {
        CRect band(r.left, r.bottom, r.right, r.bottom + 20);
        dc.FillSolidRect(&band, ItemBackColor);
        // From here on the rectangle includes the footer, so the shadow runs around list and band
        // as one.
        r.bottom = band.bottom;
        int total = 0;
        for (const auto& f : m_ColFormats)
            total += f->Width;
        if (m_nTitleLineWidth)
            dc.FillSolidRect(band.left, band.top + 3 - m_nTitleLineWidth / 2, total, m_nTitleLineWidth,
                             m_crTitleLine);
        dc.SelectObject(m_TitleFont.Font());
        dc.SetTextColor(m_crSum);
        dc.SetBkMode(TRANSPARENT);
        // The cell moves along by column widths: with 100 and 150 the texts lie between 5 and 95,
        // then between 105 and 245, counted from the band's left edge.
        CRect cell(band.left, band.top + 5, band.left, band.bottom);
        for (const auto& f : m_ColFormats)
        {
            cell.right += f->Width;
            if (!f->Text.empty())
            {
                CRect text(cell.left + 5, cell.top, cell.right - 5, cell.bottom);
                dc.DrawText(CString(f->Text), &text, DT_RIGHT | DT_NOPREFIX | DT_SINGLELINE);
            }
            cell.left += f->Width;
        }
    }
    if (ShadowSize > 0)
    {
        // Both strips start ShadowSize in from the corner. For a rectangle from 10,10 to 110,60
        // and a size of 4, the lower strip covers x 14 to 114 and y 60 to 64, the right one x 110
        // to 114 and y 14 to 64. The light lines come last because they lie on the strips' inner
        // edge.
        dc.FillSolidRect(r.left + ShadowSize, r.bottom, r.Width(), ShadowSize, ShadowColor);
        dc.FillSolidRect(r.right, r.top + ShadowSize, ShadowSize, r.Height(), ShadowColor);
        const COLORREF light = RGB(200, 200, 200);
        vline(dc, r.right, r.top, r.bottom, light);
        hline(dc, r.left, r.right, r.bottom, light);
    }
}
