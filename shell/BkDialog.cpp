/*
 * Gives derived dialogs their common look and behaviour. Colours and fonts are set as plain
 * members first; OnInitDialog then turns them into a brush and a window font, restores the
 * window's position and sets up the tooltips. While the dialog is open, painting goes from the
 * background picture over the shadows to the control frames, and the focus decides whether Enter
 * and Escape may close it. When the window is hidden its position goes to the profile under the
 * template ID, where the next opening reads it.
 */
#include "shell/BkDialog.h"
#include "controls/WndShadow.h"
#include "controls/XEdit.h"
#include "platform/afxbase/Resource.h"
#include "platform/win/WinApp.h"

#include <wx/window.h>

namespace
{
constexpr UINT WM_SHOWYOURSELF = WM_USER + 4;

// Entries of the position memory: "566b", "566l", "566r", "566t".
CString positionEntry(UINT idd, char side)
{
    CString s;
    s.Format("%u%c", idd, side);
    return s;
}
} // namespace

BEGIN_MESSAGE_MAP(CBkDialog, CDialog)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_WINDOWPOSCHANGED()
ON_WM_NCPAINT()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_SHOWYOURSELF, ShowYourself)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CBkDialog::CBkDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_nIDD(templateId)
{
    Init(parent);
}

// m_nIDD stays 0 here, as in the constructor with a template name, so these dialogs neither
// restore nor save a position.
CBkDialog::CBkDialog(CWnd* parent) : CDialog()
{
    m_pParentWnd = parent;
    Init(parent);
}

CBkDialog::CBkDialog(LPCTSTR templateName, CWnd* parent) : CDialog(templateName, parent)
{
    Init(parent);
}

CBkDialog::~CBkDialog() = default;

// Runs inside the constructors and switches position memory, easy move and underlining off. A
// derived class turns them on after the base constructor has run, and m_bSavePosition before
// OnInitDialog, which is where it is first read.
void CBkDialog::Init(CWnd* parent)
{
    m_pParent = parent;
    m_crText = 0;
    m_crEditBorder = 0;
    m_crXLink = 0;
    m_crBackground = GetSysColor(COLOR_BTNFACE);
    m_bEditUnderline = false;
    m_nFontSize = 8;
    m_bEasyMove = 0;
    m_bNoBorder = 0;
    m_bSavePosition = 0;
    m_XFont.Assign(this);
}

void CBkDialog::Show()
{
    ShowWindow(SW_SHOW);
}

COLORREF CBkDialog::SetEditBordercolor(COLORREF color)
{
    COLORREF old = m_crEditBorder;
    m_crEditBorder = color;
    return old;
}

COLORREF CBkDialog::SetXLinkcolor(COLORREF color)
{
    COLORREF old = m_crXLink;
    m_crXLink = color;
    return old;
}

bool CBkDialog::SetEditUnderline(bool underline)
{
    bool old = m_bEditUnderline;
    m_bEditUnderline = underline;
    return old;
}

// The pointer is kept without ownership and no method here takes it out again. OnPaint reads it at
// each painting with a picture, so the window object has to live as long as the dialog. Returns
// the number of entries so far.
int CBkDialog::AddShadowWnd(CWnd* wnd)
{
    m_ShadowWnds.push_back(wnd);
    return int(m_ShadowWnds.size());
}

void CBkDialog::SetBackgroundPicture(const CString& file, bool fit)
{
    // A trial load: a file that cannot be read leaves the current picture as it is.
    CPicture picture;
    if (!picture.Load(file))
        return;
    m_Picture.Load(file);
    if (fit && GetWx())
    {
        CClientDC dc(this);
        CSize size = m_Picture.GetSize(&dc);
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_FRAMECHANGED);
    }
    Invalidate(TRUE);
    UpdateWindow();
}

// Copies the background colour at the moment of the call. A later SetBackgroundColor does not
// reach the edit, so the colour has to be set first.
void CBkDialog::ShowAsHeading(CXEdit& title, const CString& face, int size, int weight, COLORREF text)
{
    title.SetFont(face, size, weight);
    title.SetTextcolor(text);
    title.SetReadOnly(TRUE);
    title.SetTransparent(true);
    title.SetBackgroundcolor(m_crBackground);
    title.SetBordercolor(m_crBackground);
}

void CBkDialog::MoveCtrl(int id, int dx, int dy)
{
    CWnd* ctrl = GetDlgItem(id);
    if (!ctrl)
        return;
    CRect r;
    ctrl->GetWindowRect(&r);
    ScreenToClient(&r);
    // The place the control leaves has to be invalidated before r is shifted, because afterwards r
    // holds only the new place.
    if (CWnd* parent = ctrl->GetParent())
        parent->InvalidateRect(&r, TRUE);
    r.OffsetRect(dx, dy);
    ctrl->MoveWindow(&r, TRUE);
}

void CBkDialog::StrechCtrl(int id, int dx, int dy)
{
    CWnd* ctrl = GetDlgItem(id);
    if (!ctrl)
        return;
    CRect r;
    ctrl->GetWindowRect(&r);
    ScreenToClient(&r);
    r.right += dx;
    r.bottom += dy;
    ctrl->MoveWindow(&r, TRUE);
}

// If the client area goes from 400 x 300 to 450 x 280, dx is 50 and dy is -20: the stretched
// control grows 50 wider and 20 less high, and the others move 50 to the right and 20 up.
void CBkDialog::FollowSize(int cx, int cy, int stretchId, std::initializer_list<int> moveIds)
{
    if (m_sizeLast.cx != 0 || m_sizeLast.cy != 0)
    {
        const int dx = cx - m_sizeLast.cx, dy = cy - m_sizeLast.cy;
        StrechCtrl(stretchId, dx, dy);
        for (int id : moveIds)
            MoveCtrl(id, dx, dy);
    }
    m_sizeLast = CSize(cx, cy);
}

LRESULT CBkDialog::ShowYourself(WPARAM, LPARAM)
{
    ShowWindow(SW_SHOW);
    return 0;
}

void CBkDialog::EnableAllCtrls(int enable)
{
    CWnd* first = GetNextDlgTabItem(nullptr);
    for (CWnd* c = first; c;)
    {
        c->EnableWindow(enable);
        c = GetNextDlgTabItem(c);
        if (c == first)
            break;
    }
}

// The old picture is freed before the load, so after a failure `picture` is empty and
// m_sizePicture still holds the previous size.
bool CBkDialog::LoadPictureFile(const char* file, CPicture& picture, CWnd* wnd)
{
    picture.Free();
    if (!picture.Load(CString(file)))
        return false;
    if (wnd)
        wnd->Invalidate(TRUE);
    CClientDC dc(this);
    m_sizePicture = picture.GetSize(&dc);
    return true;
}

void CBkDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
}

BOOL CBkDialog::PreTranslateMessage(void* msg)
{
    // The tooltip has to see the message before the base class, which may consume it.
    m_ToolTip.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

BOOL CBkDialog::OnInitDialog()
{
    // The brush takes the colour once. Derived dialogs set their background colour before this
    // call, since a later change alters m_crBackground but not the brush that OnCtlColor returns.
    m_brBackground.CreateSolidBrush(m_crBackground);
    CDialog::OnInitDialog();
    // The font set before the window existed reaches it now.
    if (m_XFont.Font()->IsValid())
        CWnd::SetFont(m_XFont.Font(), FALSE);

    CWinApp* app = AfxGetApp();
    // Nothing stored yet (the first opening): the window stays where the window layer put it,
    // not at the screen's top left over the main menu; a template that names a position has
    // it in its owner's client area, as a dialog's first position is on Windows, so a pane
    // opened beside its owner's links does not cover them.
    const bool stored = app && m_nIDD != 0 && m_bSavePosition &&
                        app->GetProfileInt("Dlg", positionEntry(m_nIDD, 'r'), 0) !=
                            app->GetProfileInt("Dlg", positionEntry(m_nIDD, 'l'), 0);
    // Missing entries read as 0, so equal left and right edges count as nothing stored. With
    // "566l" = 100 and "566r" = 500 the window returns to x = 100.
    if (stored)
    {
        int bottom = int(app->GetProfileInt("Dlg", positionEntry(m_nIDD, 'b'), 0));
        int left = int(app->GetProfileInt("Dlg", positionEntry(m_nIDD, 'l'), 0));
        int right = int(app->GetProfileInt("Dlg", positionEntry(m_nIDD, 'r'), 0));
        int top = int(app->GetProfileInt("Dlg", positionEntry(m_nIDD, 't'), 0));
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
        // A frame that cannot be resized gets only its place back and keeps the size of its
        // template. A resizable one also gets its size, unless the stored height is zero.
        if (!(GetStyle() & WS_THICKFRAME))
            SetWindowPos(nullptr, left, top, 0, 0, flags | SWP_NOSIZE);
        else if (bottom - top != 0)
            SetWindowPos(nullptr, left, top, right - left, bottom - top, flags);
    }
    else if (const kvafx::DialogTemplate* t = m_nIDD ? kvafx::FindDialogTemplate(int(m_nIDD)) : nullptr;
             t && (t->x || t->y) && !(t->style & DS_CENTER) && GetWx() && GetWx()->IsTopLevel() &&
             GetWx()->GetParent())
    {
        // Template positions are in dialog units. They are converted to pixels first and then to
        // screen coordinates, which a top-level window needs.
        const CRect offset = MapDialogRect(CRect(t->x, t->y, t->x, t->y));
        const wxPoint at = GetWx()->GetParent()->ClientToScreen(wxPoint(offset.left, offset.top));
        SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }

    m_ToolTip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON);
    // The initial delay and the display time add up to 10 s. With t = 500 a tip appears after 0.5
    // s and stays for 9.5 s; the next dialog reads 600 and gets 0.6 s and 9.4 s.
    UINT t = app ? app->GetProfileInt("Main", "Tooltiptime", 500) : 500;
    m_ToolTip.SetDelayTime(TTDT_INITIAL, int(t));
    m_ToolTip.SetDelayTime(TTDT_RESHOW, 200);
    m_ToolTip.SetDelayTime(TTDT_AUTOPOP, 10000 - int(t));
    // Every opening lengthens the delay of later dialogs until it reaches 2.5 s.
    if (app && t < 2500)
        app->WriteProfileInt("Main", "Tooltiptime", int(t + 100));
    return TRUE;
}

void CBkDialog::SavePosition()
{
    CWinApp* app = AfxGetApp();
    if (!app || m_nIDD == 0 || !m_bSavePosition || !GetWx())
        return;
    WINDOWPLACEMENT wp;
    GetWindowPlacement(&wp);
    // The normal position is the restored rectangle, so closing a maximized or minimized window
    // does not store that state's size.
    const RECT& r = wp.rcNormalPosition;
    app->WriteProfileInt("Dlg", positionEntry(m_nIDD, 'b'), r.bottom);
    app->WriteProfileInt("Dlg", positionEntry(m_nIDD, 'l'), r.left);
    app->WriteProfileInt("Dlg", positionEntry(m_nIDD, 'r'), r.right);
    app->WriteProfileInt("Dlg", positionEntry(m_nIDD, 't'), r.top);
}

// Enter in a field moves on; only the OK button itself closes the dialog.
void CBkDialog::OnOK()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok || GetFocus() != ok)
    {
        NextDlgCtrl();
        return;
    }
    CDialog::OnOK();
}

// Escape arrives here as well. Without a Cancel button in the template this method never closes
// the dialog.
void CBkDialog::OnCancel()
{
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (cancel && GetFocus() == cancel)
        CDialog::OnCancel();
}

BOOL CBkDialog::OnEraseBkgnd(CDC*)
{
    // With a picture the painting covers the background; without one the colour does.
    return TRUE;
}

void CBkDialog::OnLButtonDown(UINT, CPoint point)
{
    // Reports the press as one on the title bar, so the window can be dragged by its background.
    if (m_bEasyMove)
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CBkDialog::OnPaint()
{
    CPaintDC dc(this);
    if (m_Picture.IsLoaded())
    {
        m_Picture.Draw(&dc, CPoint(0, 0), 1.0);
        for (CWnd* wnd : m_ShadowWnds)
        {
            if (!wnd || !wnd->GetWx())
                continue;
            CRect r;
            wnd->GetWindowRect(&r);
            ScreenToClient(&r);
            // The shadow's rectangle reaches 5 pixels further left and up than the control: one at
            // (20, 30) gives a rectangle starting at (15, 25), with right and bottom unchanged.
            r.left -= 5;
            r.top -= 5;
            CWndShadow::Paint(dc, r, 7, 50, 100);
        }
    }
    PaintControlFrames(dc);
}

// The borders and underlines of the firm's edits and combos lie just outside them, where only
// the dialog can paint.
void CBkDialog::PaintControlFrames(CDC& dc)
{
    if (!GetWx())
        return;
    for (wxWindow* child : GetWx()->GetChildren())
    {
        CXFramed* framed = CXFramed::Find(child);
        if (!framed || !child->IsShown())
            continue;
        bool underline = false;
        COLORREF colour = framed->GetFrameColor(underline);
        // Colour 0 stands for "no frame", so a pure black border cannot be drawn this way.
        if (!colour)
            continue;
        const wxRect rect = child->GetRect();
        CRect r(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height);
        // A child at (10, 20) of 100 x 24 gives the rectangle 9, 19, 111, 45 after inflating. Its
        // bottom line lies at y = 44, the first row below the child. With underlining, that line
        // is the only one drawn.
        r.InflateRect(1, 1);
        dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
        if (underline)
            continue;
        dc.FillSolidRect(r.left, r.top, r.Width(), 1, colour);
        dc.FillSolidRect(r.left, r.top, 1, r.Height(), colour);
        dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
    }
}

void CBkDialog::OnWindowPosChanged(void*)
{
    CWndShadow::RepaintMoved(*this, GetParent(), m_rcLastWindow);
}

void CBkDialog::OnNcPaint()
{
    // The window manager draws the frame; there is no non-client area of our own to paint.
}

void CBkDialog::OnShowWindow(BOOL show, UINT)
{
    if (!show)
        SavePosition();
}

HBRUSH CBkDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH byDefault = nullptr;
    // A null brush leaves the colours to the control's own default.
    if (dynamic_cast<CXOwnColours*>(wnd))
        return byDefault;
    if (ctlColor == CTLCOLOR_MSGBOX || ctlColor == CTLCOLOR_EDIT)
        return byDefault;
    if (ctlColor == CTLCOLOR_STATIC)
    {
        // Only labels without an ID of their own (-1) take the dialog's text colour; statics with
        // an ID keep theirs.
        if (wnd && wnd->GetDlgCtrlID() == -1)
            dc->SetTextColor(m_crText);
        dc->SetBkMode(TRANSPARENT);
        return m_brBackground;
    }
    return m_brBackground;
}
