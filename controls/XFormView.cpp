/*
 * Paints the background of a form view and picks the colours of its child controls. Without a
 * picture the view is filled with its colour and the base class paints the rest; with one, the
 * view draws the picture, the uncovered strips and the shadows itself. The brush handed to static
 * texts is made in OnInitialUpdate, so a background colour meant for them has to be set before
 * that.
 */
#include "controls/XFormView.h"
#include "controls/WndShadow.h"
#include "controls/XButton.h"
#include "controls/resource.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Toolkit.h"

#include <wx/panel.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CXFormView, CFormView)

BEGIN_MESSAGE_MAP(CXFormView, CFormView)
ON_WM_LBUTTONDOWN()
ON_WM_WINDOWPOSCHANGED()
ON_WM_PAINT()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CXFormView::CXFormView(UINT templateId) : CFormView(templateId)
{
    init();
}

CXFormView::CXFormView() : CFormView(UINT(IDD_XFORMVIEW))
{
    init();
}

CXFormView::~CXFormView() = default;

void CXFormView::init()
{
    m_crBackground = 0;
    StaticTextColor = 0;
    m_crEditBorder = 0;
    FontSize = 8;
    m_bEasyMove = 0;
    m_XFont.Assign(this);
}

COLORREF CXFormView::SetEditBordercolor(COLORREF color)
{
    COLORREF old = m_crEditBorder;
    m_crEditBorder = color;
    return old;
}

// The view keeps the bare pointer without owning it, and OnPaint calls through it, so the window
// object must outlive the view's painting. Returns the number of registered windows.
int CXFormView::AddShadowWnd(CWnd* wnd)
{
    m_ShadowWnds.push_back(wnd);
    return int(m_ShadowWnds.size());
}

void CXFormView::DoDataExchange(CDataExchange* dx)
{
    CFormView::DoDataExchange(dx);
}

void CXFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // Built once: a colour set later changes the erased area, not the static texts' brush.
    m_brBackground.CreateSolidBrush(m_crBackground);
    if (GetWx())
        kvafx::ApplyControlColours(*this);
}

void CXFormView::SetBackgroundPicture(const char* file, bool fit)
{
    if (!file || !m_Picture.Load(CString(file)))
        return;
    // Without a window the picture stays loaded for later painting, but the fit is not made up for
    // afterwards.
    if (!GetWx())
        return;
    if (fit)
    {
        CClientDC dc(this);
        CSize size = m_Picture.GetSize(&dc);
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    Invalidate(TRUE);
    UpdateWindow();
}

BOOL CXFormView::OnEraseBkgnd(CDC* dc)
{
    // With a picture loaded, OnPaint covers the whole client area itself; a fill here would only
    // flicker beneath it.
    if (m_Picture.IsLoaded() || !dc)
        return TRUE;
    if (m_crBackground)
    {
        CRect r;
        GetClientRect(&r);
        dc->FillSolidRect(&r, m_crBackground);
    }
    return TRUE;
}

void CXFormView::OnPaint()
{
    // The inner scope ends the paint DC before the base class starts its own painting.
    if (!m_Picture.IsLoaded())
    {
        {
            // The toolkit does not erase on its own terms here: the colour is filled first.
            CPaintDC dc(this);
            OnEraseBkgnd(&dc);
        }
        CFormView::OnPaint();
        return;
    }
    CPaintDC dc(this);
    // The picture covers its own size only: the rest of the form is filled, or the windows
    // beneath the view would show through it.
    CRect client;
    GetClientRect(&client);
    const CSize picture = m_Picture.GetSize(&dc);
    const COLORREF fill = m_crBackground ? m_crBackground : GetSysColor(COLOR_BTNFACE);
    // The two strips do not overlap. For an 800 x 600 client and a 500 x 400 picture, the right
    // one spans x 500 to 800 at full height, the lower one x 0 to 500 from y 400 down.
    if (client.right > picture.cx)
        dc.FillSolidRect(CRect(picture.cx, 0, client.right, client.bottom), fill);
    if (client.bottom > picture.cy)
        dc.FillSolidRect(CRect(0, picture.cy, std::min<int>(picture.cx, client.right), client.bottom), fill);
    m_Picture.Draw(&dc, CPoint(0, 0), 1.0);
    for (CWnd* wnd : m_ShadowWnds)
    {
        // Registered windows may be hidden or have no toolkit window at the moment; they must not
        // leave a shadow on the form.
        if (!wnd || !wnd->GetWx() || !wnd->IsWindowVisible())
            continue;
        CRect r;
        wnd->GetWindowRect(&r);
        // The shadow is drawn in the view's own DC, so the screen rectangle is converted first and
        // then widened by 5 pixels to the left and top.
        ScreenToClient(&r);
        r.left -= 5;
        r.top -= 5;
        CWndShadow::Paint(dc, r, 7, 50, 100);
    }
}

void CXFormView::OnLButtonDown(UINT, CPoint point)
{
    if (!m_bEasyMove)
        return;
    // The press is passed to the frame as one on its caption, which starts the usual window move.
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CXFormView::OnWindowPosChanged(void*)
{
    CWndShadow::RepaintMoved(*this, GetParentFrame(), m_rcLastWindow);
}

// A null brush means the toolkit's default look. Buttons and controls with their own colours are
// sorted out first, so the static rule below cannot recolour them.
HBRUSH CXFormView::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH byDefault = nullptr;
    if (dynamic_cast<CXButton*>(wnd) || dynamic_cast<CXOwnColours*>(wnd))
        return byDefault;
    if (ctlColor == CTLCOLOR_MSGBOX || ctlColor == CTLCOLOR_EDIT)
        return byDefault;
    if (ctlColor == CTLCOLOR_STATIC)
    {
        // Only labels without an ID of their own (-1) take StaticTextColor; other statics keep
        // their text colour but still become transparent.
        if (wnd && wnd->GetDlgCtrlID() == -1)
            dc->SetTextColor(StaticTextColor);
        dc->SetBkMode(TRANSPARENT);
        return m_brBackground;
    }
    // A view without a colour of its own keeps the system's look rather than black controls.
    return m_crBackground ? HBRUSH(m_brBackground) : byDefault;
}

CSize CXFormView::TemplateSize(UINT templateId)
{
    const kvafx::DialogTemplate* t = kvafx::FindDialogTemplate(templateId);
    if (!t)
        return CSize(0, 0);
    // Fallback pixels per dialog unit, used as they stand while there is no main window to measure
    // in.
    double unitX = 1.5, unitY = 1.625;
    // The form's font decides its dialog units: a hidden panel takes the font only to measure.
    CMDIFrameWnd* main = kvafx::MainFrame();
    if (main && main->GetWx())
    {
        auto* probe = new wxPanel(main->GetWx());
        probe->Hide();
        kvafx::ApplyTemplateFont(probe, *t, unitX, unitY);
        probe->Destroy();
    }
    CRect r = kvafx::MapDialogUnits(CRect(0, 0, t->cx, t->cy), unitX, unitY);
    return CSize(r.Width(), r.Height());
}
