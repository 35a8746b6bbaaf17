/*
 * A label that fits its window to its text or background picture and paints picture, text and
 * frame itself. Changes of text, font or picture go through PositionWindow, which measures and
 * resizes; changes of colour only repaint. Mouse moves are posted to the parent, and the first one
 * after the cursor was outside also starts a timer that finds out when it has left. CXBitMap owns
 * the background picture.
 */
#include "controls/XWnd.h"
#include "platform/afx/Toolkit.h"
#include "platform/image/Image.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/window.h>

namespace
{
// The window a label paints on. A dialog's static text is a native label that cannot be
// painted over, so the label takes its place with one of these.
class LabelWindow : public wxWindow
{
  public:
    LabelWindow(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE), m_label(label)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    // The caption is only stored; resizing and repainting are left to CXWnd.
    void SetLabel(const wxString& label) override { m_label = label; }
    wxString GetLabel() const override { return m_label; }
    bool AcceptsFocus() const override { return false; }

  private:
    wxString m_label;
};
} // namespace

// CXBitMap

CXBitMap::~CXBitMap()
{
    delete m_pBitmap;
}

// A missing or unreadable file also removes the picture held so far: null is stored, the size
// becomes 0 x 0 and the result is null.
CBitmap* CXBitMap::Load(const char* file)
{
    CImage image;
    if (!file || !image.Load(CString(file)))
        return SetLoadedBitmap(nullptr);
    auto* bitmap = new CBitmap;
    bitmap->SetWx(wxBitmap(image.GetWx()));
    if (!bitmap->IsValid())
    {
        delete bitmap;
        bitmap = nullptr;
    }
    return SetLoadedBitmap(bitmap);
}

// Takes ownership: the bitmap must come from new and is deleted when another replaces it or the
// holder ends. Passing the bitmap already held is allowed; without the comparison it would be
// deleted and then kept.
CBitmap* CXBitMap::SetLoadedBitmap(CBitmap* bitmap)
{
    if (bitmap != m_pBitmap)
        delete m_pBitmap;
    m_pBitmap = bitmap;
    CSize size = bitmap ? bitmap->GetSize() : CSize();
    m_nWidth = size.cx;
    m_nHeight = size.cy;
    return bitmap;
}

// CXWnd

BEGIN_MESSAGE_MAP(CXWnd, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_CONTROL_REFLECT_EX(STN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CXWnd::CXWnd()
{
    m_XFont.Assign(this);
}

CXWnd::~CXWnd() = default;

void CXWnd::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    // First run on a native static: its properties are copied before it is destroyed, and the
    // function returns early. Binding, host font and sizing below need the LabelWindow in place.
    if (!dynamic_cast<LabelWindow*>(w))
    {
        // Take the static's place: same id, place, caption and visibility.
        wxWindow* parent = w->GetParent();
        auto* label = new LabelWindow(parent, w->GetId(), w->GetLabel(), w->GetPosition(), w->GetSize());
        label->MoveAfterInTabOrder(w);
        label->Show(w->IsShown());
        label->SetFont(w->GetFont());
        Detach();
        w->Destroy();
        SetWx(label, false);
        return;
    }
    // Clicks reach the parent as the label's click command.
    w->Bind(wxEVT_LEFT_UP, [w](wxMouseEvent& e) {
        CWnd::Notify(w, WM_COMMAND, STN_CLICKED);
        e.Skip();
    });
    // A parent that is a CXHost passes on its font and text colour, replacing what was set on the
    // label before this point. This comes before PositionWindow, because the font decides the
    // size.
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
    {
        m_XFont = *host->GetXFont();
        m_crText = host->GetTextColor();
    }
    if (m_XFont.Font()->IsValid())
        CWnd::SetFont(m_XFont.Font(), FALSE);
    PositionWindow();
}

void CXWnd::SetText(const char* text)
{
    m_strText = text ? text : "";
    PositionWindow();
}

std::string CXWnd::Str()
{
    // An empty m_strText stands for a text not set yet: the window's caption is taken over and
    // kept.
    if (m_strText.IsEmpty())
        m_strText = GetWindowText();
    return m_strText.str();
}

void CXWnd::SetFont(const CString& face, int size, int weight)
{
    m_XFont.Set(face, size, weight);
    // Without a window there is nothing to measure; the font is kept in m_XFont until there is
    // one.
    if (GetWx())
        PositionWindow();
}

COLORREF CXWnd::SetTextcolor(COLORREF color)
{
    COLORREF old = m_crText;
    m_crText = color;
    Invalidate();
    return old;
}

// Repaints but does not resize. The room for a frame around a picture is added in PositionWindow,
// so the colour is best set before the picture.
COLORREF CXWnd::SetBordercolor(COLORREF color)
{
    COLORREF old = m_crBorder;
    m_crBorder = color;
    Invalidate();
    return old;
}

void CXWnd::SetBackgroundPicture(const char* file)
{
    m_BackgroundPicture.Load(file);
    PositionWindow();
}

void CXWnd::SetBackgroundPicture(CBitmap* bitmap)
{
    m_BackgroundPicture.SetLoadedBitmap(bitmap);
    PositionWindow();
}

int CXWnd::Width() const
{
    CRect r;
    GetWindowRect(&r);
    return r.Width();
}

int CXWnd::Height() const
{
    CRect r;
    GetWindowRect(&r);
    return r.Height();
}

void CXWnd::PositionWindow()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    if (m_strText.IsEmpty())
        m_strText = GetWindowText();
    // The old area is invalidated in the parent before the resize: a label that shrinks would
    // otherwise leave its former edge behind.
    const wxRect old = w->GetRect();
    if (wxWindow* parent = w->GetParent())
        parent->RefreshRect(old, true);
    CSize content;
    if (HasBackgroundPicture())
    {
        content = CSize(m_BackgroundPicture.Width(), m_BackgroundPicture.Height());
        // Colour 0 means no frame, so a pure black one cannot be had. With a frame, a picture of
        // 100 x 40 gives a content size of 102 x 42.
        if (m_crBorder)
        {
            content.cx += 2;
            content.cy += 2;
        }
    }
    else
    {
        // Measured with the same font that OnPaint selects, otherwise the text would not match the
        // window.
        CClientDC dc(this);
        dc.SelectObject(m_XFont.Font());
        content = dc.GetTextExtent(m_strText);
    }
    // SetSize takes the outer size while the content has to fit the client area, so the difference
    // between the two is added.
    const wxSize nonClient = w->GetSize() - w->GetClientSize();
    w->SetSize(old.x, old.y, content.cx + nonClient.x, content.cy + nonClient.y);
    w->Refresh();
}

// The font must already be selected into dc, as the extent depends on it. An offset of 0 or more
// is used as it is; a negative one centres the text on a picture, or gives -1 without one. A text
// 40 wide in a client area 120 wide starts at 40; one 140 wide starts at -10 and is cut on both
// sides.
CPoint CXWnd::textOrigin(CDC& dc, const CString& text) const
{
    CRect client;
    GetClientRect(&client);
    CSize extent = dc.GetTextExtent(text);
    const bool picture = HasBackgroundPicture();
    int x = m_nTextOffsetX >= 0 ? m_nTextOffsetX : picture ? (client.Width() - extent.cx) / 2 : -1;
    int y = m_nTextOffsetY >= 0 ? m_nTextOffsetY : picture ? (client.Height() - extent.cy) / 2 : -1;
    return CPoint(client.left + x, client.top + y);
}

void CXWnd::OnPaint()
{
    CPaintDC dc(this);
    if (CBitmap* picture = m_BackgroundPicture.Handle())
        dc.DrawBitmap(*picture, 0, 0);
    CString text = m_strText.IsEmpty() ? GetWindowText() : m_strText;
    dc.SelectObject(m_XFont.Font());
    dc.SetTextColor(m_crText);
    dc.SetBkMode(TRANSPARENT);
    CPoint at = textOrigin(dc, text);
    dc.TextOut(at.x, at.y, text);
    // GTK gives the label no frame of its own: the frame is the outermost pixel ring.
    if (m_crBorder)
    {
        CRect r;
        GetClientRect(&r);
        dc.FillSolidRect(r.left, r.top, r.Width(), 1, m_crBorder);
        // Right and bottom of the client rectangle lie just outside it, hence the minus 1 for the
        // last row and column.
        dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, m_crBorder);
        dc.FillSolidRect(r.left, r.top, 1, r.Height(), m_crBorder);
        dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), m_crBorder);
    }
}

void CXWnd::OnMouseMove(UINT, CPoint point)
{
    m_ptLastMouse = point;
    CWnd* parent = GetParent();
    if (parent)
        parent->PostMessage(WM_XWND_MOUSEMOVE, 0, 0);
    // Entering is reported once per stay: further moves stop here until the timer has cleared the
    // flag.
    if (m_bHover)
        return;
    m_bHover = true;
    // The handle tells the parent which of its labels was entered.
    if (parent)
        parent->PostMessage(WM_XWND_MOUSEENTER, WPARAM(GetSafeHwnd()), 0);
    SetTimer(TIMER_HOVER, 100);
}

void CXWnd::OnTimer(UINT_PTR id)
{
    if (id != TIMER_HOVER)
        return;
    // The position of the last mouse message: the cursor may have left without another one.
    POINT screen;
    GetCursorPos(&screen);
    CPoint p(screen.x, screen.y);
    ScreenToClient(&p);
    m_ptLastMouse = p;
    CRect client;
    GetClientRect(&client);
    // Once the cursor is outside, the timer stops itself, and the next mouse move counts as
    // entering again. Leaving is noticed at the next tick, about 100 ms later at most.
    if (!client.PtInRect(m_ptLastMouse))
    {
        m_bHover = false;
        KillTimer(TIMER_HOVER);
    }
}

// The label has nothing of its own to do on a click; its parent hears of it.
BOOL CXWnd::OnClicked()
{
    return FALSE;
}
