/*
 * Paints a check box in freely chosen colours on a plain wxWidgets window and turns mouse and
 * space key into click commands. BindControlEvents first swaps the native check box for a
 * CheckWindow and, when it finds a CheckWindow attached, binds the handlers. These note an action
 * in the window and ask for a repaint; the paint handler then looks up the control, drawNow fills
 * an owner-draw record and DrawItem paints from it. A click does not change m_nState here: the
 * owner answers the command with SetCheck, and the repaint requested after it shows the result.
 */
#include "controls/ColorCheck.h"
#include "platform/afx/Toolkit.h"

#include <wx/dcclient.h>
#include <wx/window.h>

IMPLEMENT_DYNAMIC(CColorCheck, CButton)

namespace
{
// The window the check box paints on; it takes the native check box's place.
class CheckWindow : public wxWindow
{
  public:
    CheckWindow(wxWindow* parent, int id, const wxString& label, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
          m_label(label)
    {
        // Tells wxWidgets that the paint handler covers the background, so it is not erased
        // separately beforehand.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
    }
    void SetLabel(const wxString& label) override { m_label = label; }
    wxString GetLabel() const override { return m_label; }
    // A disabled box stays out of keyboard navigation.
    bool AcceptsFocus() const override { return IsEnabled(); }

    // Set from button down to button up; drawNow passes it on as ODS_SELECTED.
    bool pressed = false;
    // The reason for the next paint. If several requests fall into one paint, the last one counts;
    // after the paint it returns to ODA_DRAWENTIRE, which suits a repaint nobody here asked for.
    UINT pendingAction = ODA_DRAWENTIRE;

  private:
    wxString m_label;
};

// Draws two joined segments. The old pen goes back before the local one is destroyed, so the
// device context does not keep a dead pen.
void line(CDC& dc, COLORREF colour, POINT from, POINT through, POINT to)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(through.x, through.y);
    dc.LineTo(to.x, to.y);
    dc.SelectObject(old);
}

// A dotted frame, as the system draws focus.
void focusFrame(CDC& dc, const CRect& r)
{
    // Every second pixel is set. The right and bottom edges lie outside the rectangle, hence the -
    // 1.
    for (int x = r.left; x < r.right; x += 2)
    {
        dc.FillSolidRect(x, r.top, 1, 1, RGB(0, 0, 0));
        dc.FillSolidRect(x, r.bottom - 1, 1, 1, RGB(0, 0, 0));
    }
    for (int y = r.top; y < r.bottom; y += 2)
    {
        dc.FillSolidRect(r.left, y, 1, 1, RGB(0, 0, 0));
        dc.FillSolidRect(r.right - 1, y, 1, 1, RGB(0, 0, 0));
    }
}
} // namespace

CColorCheck::CColorCheck() = default;

CColorCheck::~CColorCheck() = default;

void CColorCheck::SetCheck(int check)
{
    // Any value but 1 counts as off, including 2, the third state of a native check box. Nothing
    // is repainted here.
    m_nState = check == 1 ? 1 : 0;
}

BOOL CColorCheck::GetCheck() const
{
    return m_nState == 1 ? TRUE : FALSE;
}

void CColorCheck::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    auto* box = dynamic_cast<CheckWindow*>(w);
    if (!box)
    {
        // The native check box keeps its own state and look: ours takes its place.
        box = new CheckWindow(w->GetParent(), w->GetId(), w->GetLabel(), w->GetPosition(), w->GetSize());
        // Everything taken from the old window must be read before it is destroyed below.
        box->MoveAfterInTabOrder(w);
        box->Show(w->IsShown());
        box->Enable(w->IsEnabled());
        box->SetFont(w->GetFont());
        // The control lets go of the old window before that window is destroyed, then takes the
        // new one.
        Detach();
        w->Destroy();
        SetWx(box, false);
        return;
    }
    box->Bind(wxEVT_PAINT, [box](wxPaintEvent&) {
        // A paint handler must create its wxPaintDC even if nothing is drawn, so this comes before
        // the look-up of the control.
        wxPaintDC wxdc(box);
        if (auto* check = dynamic_cast<CColorCheck*>(CWnd::FromWxAttached(box)))
        {
            CDC dc(&wxdc);
            dc.SelectObject(check->GetFont());
            check->drawNow(dc, box->pendingAction);
        }
        box->pendingAction = ODA_DRAWENTIRE;
    });
    auto redraw = [box](UINT action) {
        box->pendingAction = action;
        box->Refresh();
    };
    box->Bind(wxEVT_LEFT_DOWN, [box, redraw](wxMouseEvent& e) {
        box->SetFocus();
        box->pressed = true;
        redraw(ODA_SELECT);
        e.Skip();
    });
    // A click counts if the press began on this box and the release is still inside it. The flag
    // is cleared before the owner is told, so a repaint during the command shows the box released.
    box->Bind(wxEVT_LEFT_UP, [box, redraw](wxMouseEvent& e) {
        if (box->pressed)
        {
            box->pressed = false;
            if (wxRect(box->GetClientSize()).Contains(e.GetPosition()))
                CWnd::Notify(box, WM_COMMAND, BN_CLICKED);
            redraw(ODA_DRAWENTIRE);
        }
        e.Skip();
    });
    // Space clicks at once, without a pressed phase. Other keys are passed on.
    box->Bind(wxEVT_CHAR, [box, redraw](wxKeyEvent& e) {
        if (e.GetKeyCode() != WXK_SPACE)
        {
            e.Skip();
            return;
        }
        CWnd::Notify(box, WM_COMMAND, BN_CLICKED);
        redraw(ODA_DRAWENTIRE);
    });
    box->Bind(wxEVT_SET_FOCUS, [redraw](wxFocusEvent& e) {
        redraw(ODA_FOCUS);
        e.Skip();
    });
    box->Bind(wxEVT_KILL_FOCUS, [redraw](wxFocusEvent& e) {
        redraw(ODA_FOCUS);
        e.Skip();
    });
}

void CColorCheck::drawNow(CDC& dc, UINT action)
{
    auto* box = dynamic_cast<CheckWindow*>(GetWx());
    if (!box)
        return;
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = UINT(GetDlgCtrlID());
    item.itemAction = action;
    item.itemState = (box->HasFocus() ? ODS_FOCUS : 0) | (box->IsEnabled() ? 0 : ODS_DISABLED) |
                     (box->pressed ? ODS_SELECTED : 0);
    item.hwndItem = GetSafeHwnd();
    item.pDC = &dc;
    const wxSize size = box->GetClientSize();
    item.rcItem = RECT{0, 0, size.x, size.y};
    // GTK keeps nothing of an earlier paint: the box, frame and caption are painted each time.
    if (action != ODA_DRAWENTIRE)
        item.itemAction |= ODA_DRAWENTIRE;
    DrawItem(&item);
}

void CColorCheck::paintBox(CDC& dc, bool ticked)
{
    // Fills pixels 2 to 12, just inside the two frame lines, and thereby wipes an earlier tick.
    dc.FillSolidRect(2, 2, 11, 11, m_crBox);
    if (!ticked)
        return;
    line(dc, m_crCheck, {4, 7}, {7, 11}, {10, 3});
    line(dc, m_crCheck, {4, 8}, {7, 9}, {9, 4});
}

void CColorCheck::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !item->pDC)
        return;
    CDC& dc = *item->pDC;
    CString caption = GetWindowText();
    if (caption.GetLength() > 511)
        caption = caption.Left(511);
    const int width = caption.IsEmpty() ? 0 : dc.GetTextExtent(caption).cx;
    // A caption 40 wide gets the rectangle 16 to 60, so centring starts it at 18, where the focus
    // frame, 18 to 64, begins too.
    CRect captionRect = CaptionRect(width);
    const CRect focus = FocusRect(width);

    m_crDisabled = RGB(100, 100, 100);
    if (item->itemAction & ODA_FOCUS)
        m_bFocusSeen = 1;

    // After the first focus action a full drawing has to be requested. drawNow adds ODA_DRAWENTIRE
    // to every action, so the shorter drawing applies only to records from other callers.
    const bool entire = !m_bFocusSeen || (item->itemAction & ODA_DRAWENTIRE);
    if (entire)
    {
        const UINT format = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
        dc.DrawText(caption, &captionRect, format);
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldText = dc.SetTextColor(m_crText);
        dc.DrawText(caption, &captionRect, format);
        dc.SetTextColor(oldText);
        dc.SetBkMode(oldMode);
        paintBox(dc, false);
        // Dark lines at the top and left and light ones at the bottom and right make the box look
        // sunken.
        line(dc, RGB(80, 80, 80), {1, 13}, {1, 1}, {13, 1});
        line(dc, RGB(100, 100, 100), {0, 14}, {0, 0}, {14, 0});
        line(dc, RGB(255, 255, 255), {14, 0}, {14, 14}, {0, 14});
        line(dc, RGB(180, 180, 180), {13, 1}, {13, 13}, {1, 13});
        if (m_nState == 1)
            paintBox(dc, true);
    }
    // While pressed, the box shows what a release will make of it.
    if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED))
        paintBox(dc, m_nState != 1);

    // Focus takes precedence: the disabled look is painted only without it.
    const bool hasFocus = (item->itemState & ODS_FOCUS) != 0;
    if (hasFocus)
        focusFrame(dc, focus);
    else if (item->itemState & ODS_DISABLED)
    {
        // Grey covers the box and any tick, and the caption is drawn again over the coloured one.
        dc.FillSolidRect(2, 2, 11, 12, RGB(192, 192, 192));
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        const COLORREF oldText = dc.SetTextColor(m_crDisabled);
        dc.DrawText(caption, &captionRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        dc.SetTextColor(oldText);
        dc.SetBkMode(oldMode);
    }
    m_nLastState = int(item->itemState);
    m_nLastAction = int(item->itemAction);
}
