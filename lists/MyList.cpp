/*
 * Runs a stored query into a list and draws the list's header, border, shadow and row colours
 * itself. CMyFont and CMySetOK are small helpers for fonts and for marking a dialog as changed.
 * BindControlEvents attaches a CMyListPainter to the toolkit control; it catches the paint events
 * of header and parent and calls back PaintHeader and PaintFrame. The frame lies on the parent, so
 * applyFrame shrinks the control to make room for it. Selection changes load the row into the
 * record object before the parent is told.
 */
#include "lists/MyList.h"

#include "controls/WndShadow.h"
#include "lists/HeaderColours.h"
#include "core/Escape.h"
#include "family/kvdata/windows/FieldControls.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace
{
wxListCtrl* listOf(const CWnd* w)
{
    // Null when there is no window or it is not a list control; the callers test for that.
    return dynamic_cast<wxListCtrl*>(w->GetWx());
}

} // namespace

// A conversion left in the text has no argument to read, so it stays as it is instead of
// reading past the arguments.
std::string SecondFormatPass(const std::string& query)
{
    std::string sql;
    sql.reserve(query.size());
    for (size_t i = 0; i < query.size(); ++i)
    {
        // Copies the first sign of a "%%" pair and skips the second: "LIKE 'A%%'" becomes "LIKE
        // 'A%'", and "%%%%" becomes "%%". A single percent sign stays.
        sql += query[i];
        if (query[i] == '%' && i + 1 < query.size() && query[i + 1] == '%')
            ++i;
    }
    return sql;
}

namespace
{
// The column-title bar of the toolkit's list, which it paints itself unless told otherwise.
wxWindow* headerOf(wxListCtrl* l)
{
    return kvlists::ListHeaderWindow(l);
}

COLORREF hexColor(const std::string& text)
{
    auto part = [&](size_t pos) {
        return pos + 2 <= text.size() ? int(std::strtol(text.substr(pos, 2).c_str(), nullptr, 16)) : 0;
    };
    size_t n = text.size();
    // Six hex digits in the order red, green, blue: "FF8000" gives 255, 128, 0. A text of fewer
    // than two characters gives black.
    return RGB(part(0), part(2), n >= 2 ? part(n - 2) : 0);
}
// A title that does not fit ends in "...", as the header's titles do.
std::string ellipsized(CDC& dc, const std::string& text, int width)
{
    // The text is measured with the font selected in dc, so the caller selects the title font
    // beforehand. Without a usable width it comes back uncut.
    if (!dc.GetWx() || width <= 0)
        return text;
    wxString t = wxString::FromUTF8(text.c_str());
    wxString cut = wxControl::Ellipsize(t, *dc.GetWx(), wxELLIPSIZE_END, width);
    return cut.utf8_string();
}
} // namespace

// CMyFont

CMyFont::CMyFont()
{
    Set("Arial", 8, 400);
}

CMyFont::~CMyFont()
{
    delete m_pFont;
}

CMyFont& CMyFont::operator=(const CMyFont& other)
{
    if (this != &other)
    {
        // Set adds 6 to the size, so 6 comes off here: size 8 is held as height 14 and passed on
        // as 8. The CFont itself is not copied; each object creates and deletes its own.
        Set(other.m_strFace.c_str(), other.m_nHeight - 6, other.m_nWeight);
        m_pWnd = other.m_pWnd;
    }
    return *this;
}

void CMyFont::Set(const char* face, int size, int weight)
{
    // Dropping the CFont makes Font() build a new one from the values below. An existing window
    // gets it at once; otherwise the values wait for the first use.
    delete m_pFont;
    m_pFont = nullptr;
    m_strFace = face ? face : "Arial";
    m_nHeight = size + 6;
    m_nWeight = weight;
    if (m_pWnd && m_pWnd->GetSafeHwnd())
    {
        m_pWnd->SetFont(Font(), TRUE);
        m_pWnd->RedrawWindow();
    }
}

// Creates the font on first use. The object keeps ownership, and the pointer is valid only until
// the next Set or the destructor.
CFont* CMyFont::Font()
{
    if (!m_pFont)
    {
        m_pFont = new CFont;
        m_pFont->CreateFont(m_nHeight, 0, 0, 0, m_nWeight, 0, 0, 0, 0 /*ANSI*/, 0, 0, 0, 0x20 /*FF_SWISS*/,
                            m_strFace.c_str());
    }
    return m_pFont;
}

// CMySetOK

void CMySetOK::SetSpeichernAbbrechen(CWnd* control)
{
    if (!m_bDoNotSet)
        kvdata::SetSpeichernAbbrechen(control);
}

// CMyListPainter: paints the header and, on the parent, the border and shadow of a list.
// Being an event handler, the toolkit forgets its bindings when it goes with the list.

class CMyListPainter : public wxEvtHandler
{
  public:
    CMyListPainter(CMyList& list, wxListCtrl* control) : m_list(list), m_control(control)
    {
        // Header and parent may be absent; their handlers are then left out, and unbind makes the
        // same tests.
        if ((m_header = headerOf(control)))
        {
            m_header->Bind(wxEVT_PAINT, &CMyListPainter::OnHeaderPaint, this);
            m_header->Bind(wxEVT_ERASE_BACKGROUND, &CMyListPainter::OnHeaderErase, this);
        }
        if ((m_parent = control->GetParent()))
            m_parent->Bind(wxEVT_PAINT, &CMyListPainter::OnParentPaint, this);
        control->Bind(wxEVT_SIZE, &CMyListPainter::OnMoved, this);
        control->Bind(wxEVT_MOVE, &CMyListPainter::OnMoved, this);
        control->Bind(wxEVT_SHOW, &CMyListPainter::OnShown, this);
        control->Bind(wxEVT_DESTROY, &CMyListPainter::OnDestroy, this);
    }
    // Does nothing more if OnDestroy has already unbound, since the pointers are null by then.
    ~CMyListPainter() override { unbind(); }

    // The parent's area that border and shadow cover, in the parent's coordinates.
    void RefreshFrame()
    {
        if (m_parent && m_control)
        {
            CRect r = m_list.GetFrameRect();
            // Also what an earlier, larger frame covered.
            wxRect area(r.left, r.top, r.Width(), r.Height());
            m_parent->RefreshRect(area.Union(m_lastFrame));
            // Remembered for the next call: when a list moves from x 10 to x 50, both places are
            // repainted.
            m_lastFrame = area;
        }
    }

  private:
    void unbind()
    {
        if (m_header)
        {
            m_header->Unbind(wxEVT_PAINT, &CMyListPainter::OnHeaderPaint, this);
            m_header->Unbind(wxEVT_ERASE_BACKGROUND, &CMyListPainter::OnHeaderErase, this);
        }
        if (m_parent)
            m_parent->Unbind(wxEVT_PAINT, &CMyListPainter::OnParentPaint, this);
        if (m_control)
        {
            m_control->Unbind(wxEVT_SIZE, &CMyListPainter::OnMoved, this);
            m_control->Unbind(wxEVT_MOVE, &CMyListPainter::OnMoved, this);
            m_control->Unbind(wxEVT_SHOW, &CMyListPainter::OnShown, this);
            m_control->Unbind(wxEVT_DESTROY, &CMyListPainter::OnDestroy, this);
        }
        // From here on RefreshFrame has nothing to do, and a second unbind is harmless.
        m_header = m_parent = nullptr;
        m_control = nullptr;
    }

    void OnHeaderPaint(wxPaintEvent&)
    {
        wxPaintDC paint(m_header);
        CDC dc(&paint);
        wxSize size = m_header->GetClientSize();
        // The header scrolls with the rows.
        int unitX = 0, unitY = 0;
        m_control->GetScrollPixelsPerUnit(&unitX, &unitY);
        // The view start is in scroll units: 3 units of 10 pixels put the first title at x = -30.
        int x = -m_control->GetViewStart().x * unitX;
        std::vector<std::pair<CRect, std::string>> items;
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        for (int i = 0; i < m_control->GetColumnCount(); ++i)
        {
            int width = m_control->GetColumnWidth(i);
            m_control->GetColumn(i, item);
            items.emplace_back(CRect(x, 0, x + width, size.y), item.GetText().utf8_string().substr(0, 255));
            x += width;
        }
        m_list.PaintHeader(dc, CRect(0, 0, size.x, size.y), items);
    }

    // Left empty because PaintHeader fills the whole bar; erasing it beforehand would only
    // flicker.
    void OnHeaderErase(wxEraseEvent&) {}

    void OnParentPaint(wxPaintEvent& e)
    {
        // The parent paints first (this handler runs before its own), then the frame on top.
        if (m_inParentPaint || !m_control || !m_control->IsShown())
        {
            e.Skip();
            return;
        }
        // ProcessWindowEvent sends the same event through this handler again. The flag makes that
        // inner call skip to the parent's own painting; without it the handler would call itself
        // without end.
        m_inParentPaint = true;
        m_parent->ProcessWindowEvent(e);
        m_inParentPaint = false;
        {
            wxPaintDC paint(m_parent);
            CDC dc(&paint);
            m_list.PaintFrame(dc, m_list.GetFrameRect());
        }
        // The inner pass may have left the event marked as skipped. Clearing that stops the parent
        // from painting a second time over the frame.
        e.Skip(false);
    }

    void OnMoved(wxEvent& e)
    {
        RefreshFrame();
        e.Skip();
    }

    void OnShown(wxShowEvent& e)
    {
        RefreshFrame();
        e.Skip();
    }

    void OnDestroy(wxWindowDestroyEvent& e)
    {
        // Destroy events of child windows travel up to this handler too, so only the list's own
        // may end the bindings.
        if (e.GetEventObject() == m_control)
            unbind();
        e.Skip();
    }

    CMyList& m_list;
    // Null once the control has been destroyed, although the painter may live on until its list
    // goes.
    wxListCtrl* m_control;
    wxWindow* m_header = nullptr;
    wxWindow* m_parent = nullptr;
    // The frame area at the last RefreshFrame, in the parent's coordinates.
    wxRect m_lastFrame;
    bool m_inParentPaint = false;
};

// CMyList

BEGIN_MESSAGE_MAP(CMyList, CListe)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnDblClk)
ON_WM_TIMER()
ON_WM_SIZE()
END_MESSAGE_MAP()

CMyList::CMyList()
{
    ListFont.Set("Arial", 8, 400);
    TitleFont.Set("Arial", 8, 400);
    // Only ListFont is assigned to the list; TitleFont is used by PaintHeader alone.
    ListFont.Assign(this);
}

CMyList::~CMyList() = default;

void CMyList::BindControlEvents()
{
    CListe::BindControlEvents();
    auto* l = listOf(this);
    // The painter's client data names the control it was made for. A repeated call for the same
    // control ends here, while a newly created control gets a new painter.
    if (!l || (m_pPainter && GetWx() == m_pPainter->GetClientData()))
        return;
    if (headerOf(l))
        TitleFont.Set("Arial", 8, FW_BOLD);
    // A new control still has its full rectangle, so no inset of an earlier one may be added back.
    m_Insets[0] = m_Insets[1] = m_Insets[2] = m_Insets[3] = 0;
    m_pPainter = std::make_unique<CMyListPainter>(*this, l);
    m_pPainter->SetClientData(l);
    applyFrame();
}

// Adds the old insets back before taking off the new ones, so repeated calls do not shrink the
// list further. A control at 100,50 of 200 x 80 with a border and shadow 4 moves to 101,51 and
// becomes 194 x 74; a second call leaves it there.
void CMyList::applyFrame()
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    if (!l)
        return;
    // Colour 0 means no border, so black cannot be used as a border colour.
    int border = m_nBorderColor ? 1 : 0;
    int shadow = std::max(m_nShadowSize, 0);
    int want[4] = {border, border, border + shadow, border + shadow};
    wxRect r = l->GetRect();
    int x = r.x - m_Insets[0] + want[0];
    int y = r.y - m_Insets[1] + want[1];
    int w = r.width + m_Insets[0] + m_Insets[2] - want[0] - want[2];
    int h = r.height + m_Insets[1] + m_Insets[3] - want[1] - want[3];
    // Stored before SetSize, because the size event it raises makes the painter ask GetFrameRect,
    // which reads these insets.
    std::copy(want, want + 4, m_Insets);
    l->SetSize(x, y, std::max(w, 0), std::max(h, 0));
    if (m_pPainter)
        m_pPainter->RefreshFrame();
}

// The control's rectangle with the insets added back, in the parent's coordinates. The list at
// 101,51 of 194 x 74 with insets 1, 1, 5, 5 gives 100,50 to 300,130.
CRect CMyList::GetFrameRect() const
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    if (!l)
        return CRect();
    wxRect r = l->GetRect();
    return CRect(r.x - m_Insets[0], r.y - m_Insets[1], r.x + r.width + m_Insets[2],
                 r.y + r.height + m_Insets[3]);
}

void CMyList::PaintFrame(CDC& dc, const CRect& window)
{
    CRect r = window;
    if (m_nShadowSize != 0)
    {
        // The shadow takes the strip at the right and bottom, and the border runs around what is
        // left.
        r.right -= m_nShadowSize;
        r.bottom -= m_nShadowSize;
    }
    if (m_nBorderColor != 0)
    {
        CPen pen(PS_SOLID, 1, m_nBorderColor);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(r.left, r.top);
        // A rectangle's right and bottom edges lie just outside it, hence the -1: with right at
        // 296 the line stands at x 295, next to the control.
        dc.LineTo(r.right - 1, r.top);
        dc.LineTo(r.right - 1, r.bottom - 1);
        dc.LineTo(r.left, r.bottom - 1);
        dc.LineTo(r.left, r.top);
        // The local pen must be out of the device context before it is destroyed.
        dc.SelectObject(old);
    }
    // The shadow painter keeps no pictures here, so the option has nothing to switch.
    if (m_nShadowSize != 0)
        CWndShadow::Paint(dc, r, m_nShadowSize, 60, 100);
}

void CMyList::PaintHeader(CDC& dc, const CRect& c, const std::vector<std::pair<CRect, std::string>>& items)
{
    CPen grey(PS_SOLID, 1, 0x808080);
    CPen white(PS_SOLID, 1, 0xFFFFFF);
    CPen black(PS_SOLID, 1, 0x000000);
    CPen* oldPen = dc.SelectObject(&grey);
    // Selected before the titles are drawn, as ellipsized measures with it.
    CFont* oldFont = dc.SelectObject(TitleFont.Font());
    dc.SetTextColor(HeaderTextColor);
    dc.FillSolidRect(&c, HeaderBackColor);
    // Draws a connected line through the points and leaves its pen selected; the old pen comes
    // back at the end.
    auto line = [&](CPen& pen, std::initializer_list<CPoint> points) {
        dc.SelectObject(&pen);
        auto p = points.begin();
        dc.MoveTo(p->x, p->y);
        for (++p; p != points.end(); ++p)
            dc.LineTo(p->x, p->y);
    };
    if (!FlatHeader)
    {
        // White at the left and top and grey at the right and bottom make the bar look raised. The
        // flat header leaves these edges out.
        line(white, {CPoint(c.left, c.bottom), CPoint(c.left, c.top), CPoint(c.right, c.top)});
        line(grey,
             {CPoint(c.right - 1, c.top), CPoint(c.right - 1, c.bottom - 2), CPoint(c.left, c.bottom - 2)});
    }
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const CRect& r = items[i].first;
        // Covers the bar only under the titles; to the right of the last column HeaderBackColor
        // stays visible.
        dc.FillSolidRect(&r, ItemBackColor);
        if (!FlatHeader)
        {
            line(white, {CPoint(r.left, r.bottom + 1), CPoint(r.left, r.top), CPoint(r.right, r.top)});
            line(grey, {CPoint(r.right - 2, r.top + 1), CPoint(r.right - 2, r.bottom - 2),
                        CPoint(r.left, r.bottom - 2)});
            line(black, {CPoint(r.right - 1, r.top), CPoint(r.right - 1, r.bottom - 1),
                         CPoint(r.left, r.bottom - 1), CPoint(r.left, r.bottom)});
        }
        // Five pixels stay free on each side, and the title is shortened to the remaining width.
        CRect text(r.left + 5, r.top, r.right - 5, r.bottom);
        dc.DrawText(ellipsized(dc, items[i].second, text.Width()).c_str(), &text,
                    GetHDFormat(int(i)) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (!items.empty())
    {
        const CRect& last = items.back().first;
        if (!FlatHeader)
        {
            line(white, {CPoint(last.right, last.top), CPoint(last.right, last.bottom - 1)});
            line(black, {CPoint(c.left, c.bottom - 1), CPoint(c.right, c.bottom - 1)});
        }
        else if (m_nUnderlineWidth != 0)
        {
            CPen underline(PS_SOLID, m_nUnderlineWidth, m_nUnderlineColor);
            line(underline, {CPoint(c.left + 3, c.bottom - 1), CPoint(last.right - 3, c.bottom - 1)});
            // Takes the underline pen out of the context before it is destroyed at the end of this
            // block.
            dc.SelectObject(&grey);
        }
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
}

void CMyList::SetQueryString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Formatted into a text of its own first, so an argument may point into the current query.
    std::string text = FormatV(format, args);
    va_end(args);
    m_strQuery = std::move(text);
}

void CMyList::SetQuery(const std::string& sql)
{
    m_strQuery.clear();
    // Doubles each percent sign so that the pass in LoadData restores the statement: "LIKE 'A%'"
    // is stored as "LIKE 'A%%'". Finished SQL goes in this way without further escaping.
    for (char c : sql)
        m_strQuery += c == '%' ? std::string("%%") : std::string(1, c);
}

void CMyList::LoadData()
{
    if (GetSafeHwnd())
        SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // The pointer belongs to the result about to be replaced.
    m_pCurrentRow = nullptr;
    // The stored query stays as it is, so a later call runs it again. Without a table or a query
    // the list is emptied.
    if (m_pTabelle && !m_strQuery.empty())
        LoadQuery(SecondFormatPass(m_strQuery));
    else
        CListe::LoadData(CErgebnis());
}

void CMyList::AfterDelete(const std::vector<int>&)
{
    // Reads the rows again with the same query instead of taking single rows out.
    LoadData();
}

COLORREF CMyList::SetBordercolor(COLORREF color)
{
    COLORREF old = m_nBorderColor;
    m_nBorderColor = color;
    // A border coming or going changes the insets, so the control has to be fitted again.
    applyFrame();
    return old;
}

int CMyList::SetShadowSize(int size, bool option)
{
    int old = m_nShadowSize;
    m_nShadowSize = size;
    m_bShadowOption = option;
    applyFrame();
    return old;
}

COLORREF CMyList::SetEverySecondRowBk(COLORREF color)
{
    COLORREF old = m_nEverySecondRow;
    // A colour other than 0 takes precedence over the pairs from AddRowCol; 0 switches the
    // alternation off. Nothing is repainted here.
    m_nEverySecondRow = color;
    return old;
}

void CMyList::TitleUnderline(int width, COLORREF color)
{
    // PaintHeader draws the line only in the flat header, and not at width 0.
    m_nUnderlineWidth = width;
    m_nUnderlineColor = color;
}

void CMyList::SetStrechColNo(int column)
{
    m_nStretchColumn = column;
    stretch();
}

void CMyList::stretch()
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    // A negative column number switches the stretching off; a number beyond the last column is
    // ignored until that column exists.
    if (!l || m_nStretchColumn < 0 || m_nStretchColumn >= l->GetColumnCount())
        return;
    int others = 0;
    for (int i = 0; i < l->GetColumnCount(); ++i)
        if (i != m_nStretchColumn)
            others += l->GetColumnWidth(i);
    // Gives the column what the others leave: 400 pixels with others of 150 and 90 make it 160
    // wide.
    l->SetColumnWidth(m_nStretchColumn, l->GetClientSize().GetWidth() - others);
}

void CMyList::OnSize(UINT, int, int)
{
    stretch();
}

void CMyList::SetHDFormat(int column, UINT format)
{
    // The column must have been added already, otherwise the format is dropped.
    if (column < 0 || column >= CListe::GetColumnCount())
        return;
    // Columns without a format of their own are filled with 1, which GetHDFormat also returns for
    // those beyond the vector.
    if (m_HDFormats.size() < size_t(CListe::GetColumnCount()))
        m_HDFormats.resize(size_t(CListe::GetColumnCount()), 1);
    m_HDFormats[size_t(column)] = format;
}

UINT CMyList::GetHDFormat(int column) const
{
    return column >= 0 && size_t(column) < m_HDFormats.size() ? m_HDFormats[size_t(column)] : 1;
}

int CMyList::SetTitleText(int column, std::string text)
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    if (!l || column < 0 || column >= l->GetColumnCount())
        return 0;
    wxListItem item;
    // Only the text is marked as set, so the column's width and alignment stay. The result is 0
    // whether or not the column exists.
    item.SetMask(wxLIST_MASK_TEXT);
    item.SetText(wxString::FromUTF8(text.c_str()));
    l->SetColumn(column, item);
    return 0;
}

std::string CMyList::GetTitleText(int column) const
{
    auto* l = GetSafeHwnd() ? listOf(this) : nullptr;
    if (!l || column < 0 || column >= l->GetColumnCount())
        return {};
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    l->GetColumn(column, item);
    std::string text = item.GetText().utf8_string();
    return text.substr(0, 255);
}

void CMyList::AddRowCol(DWORD text, DWORD background)
{
    // The order of the calls counts: the first pair belongs to the RowCol value 1, the second to
    // 2.
    m_RowColors.emplace_back(COLORREF(text), COLORREF(background));
}

void CMyList::AddRowCol(std::string text, std::string background)
{
    AddRowCol(hexColor(text), hexColor(background));
}

std::pair<COLORREF, COLORREF> CMyList::GetRowColors(int row)
{
    if (m_nEverySecondRow)
        return {TextColor, (row % 2) ? m_nEverySecondRow : TextBkColor};
    MYSQL_ROW r = GetRow(row);
    // The row's RowCol field picks the pair, counted from 1, so 2 means m_RowColors[1]. A missing
    // row, result or table counts as 0 and gives the default colours.
    int n = r && GetResult() ? GetTabelle() ? GetTabelle()->GetIntField(r, "RowCol") : 0 : 0;
    // A value without a colour pair is outside what the owners produce; it keeps the defaults.
    if (n > 0 && size_t(n) <= m_RowColors.size())
        return m_RowColors[size_t(n - 1)];
    return {TextColor, TextBkColor};
}

void CMyList::OnCustomDraw(NMHDR* hdr, LRESULT* result)
{
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    *result = CDRF_DODEFAULT;
    // The control asks once before painting; only this answer brings the call for each row in
    // which the colours are set.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
    {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (cd->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    int row = int(cd->nmcd.dwItemSpec);
    if (m_nEverySecondRow)
    {
        // Alternating rows keep the control's text colour.
        cd->clrTextBk = (row % 2) ? m_nEverySecondRow : TextBkColor;
        return;
    }
    std::tie(cd->clrText, cd->clrTextBk) = GetRowColors(row);
}

void CMyList::forwardToParent(NMHDR* hdr)
{
    // Climbs to the nearest ancestor that has a CWnd and passes the notification to that one
    // alone. Plain toolkit windows in between are passed over.
    for (wxWindow* p = GetWx() ? GetWx()->GetParent() : nullptr; p; p = p->GetParent())
        if (CWnd* parent = CWnd::FromWx(p))
        {
            parent->WindowProc(WM_NOTIFY, WPARAM(hdr->idFrom), reinterpret_cast<LPARAM>(hdr));
            return;
        }
}

void CMyList::OnItemChanged(NMHDR* hdr, LRESULT* result)
{
    auto* nm = reinterpret_cast<NMLISTVIEW*>(hdr);
    m_nSelectedCount = GetSafeHwnd() ? GetSelectedCount() : 0;
    bool was = (nm->uOldState & LVIS_SELECTED) != 0;
    bool is = (nm->uNewState & LVIS_SELECTED) != 0;
    // A change of focus alone also arrives here; it leaves the record untouched but is still
    // forwarded.
    if (was != is)
    {
        // Deselecting leaves no current row; the record is then blanked, so its fields do not keep
        // the old row.
        m_pCurrentRow = is ? GetRow(nm->iItem) : nullptr;
        if (m_pTabelle)
        {
            m_pTabelle->GetData(m_pCurrentRow);
            if (!m_pCurrentRow)
                m_pTabelle->Blank();
            *result = LRESULT(m_pTabelle->ID);
        }
    }
    // Comes last, so the parent already finds the new row in the record object.
    forwardToParent(hdr);
}

// Reads no row itself: the ID is that of the record as the last selection change left it.
void CMyList::OnDblClk(NMHDR* hdr, LRESULT* result)
{
    *result = m_pTabelle ? LRESULT(m_pTabelle->ID) : 0;
    forwardToParent(hdr);
}

void CMyList::OnTimer(UINT_PTR id)
{
    if (id != 135)
        return;
    // Stopped at the first tick, so one start of the timer sends one message.
    KillTimer(135);
    // Posted rather than sent, so the timer handler ends before the parent reacts; the control ID
    // tells the parent which list it was.
    if (CWnd* parent = GetParent())
        parent->PostMessage(1516, 0, LPARAM(GetDlgCtrlID()));
}
