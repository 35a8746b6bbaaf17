/*
 * Turns a static label into a self-painted link text. BindControlEvents swaps the native label for
 * a window it can paint, then applies caption, font, rights, cursor, size and colour. The setters
 * store their value in a member and pass it on if a window is attached, so many of them also work
 * before that. Painting goes through DrawCaption, which reads the same members. A click ends in
 * OnLinkClicked, which opens the stored target and reports a failure in a message box.
 */
#include "controls/KVCtrlActiveText.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Toolkit.h"
#include "family/kvdata/windows/FieldControls.h"
#include "platform/winbase/DesktopOpen.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>
#include <wx/utils.h>
#include <wx/window.h>

BEGIN_MESSAGE_MAP(CKVCtrlActiveText, CStatic)
ON_CONTROL_REFLECT_EX(STN_CLICKED, OnLinkClicked)
END_MESSAGE_MAP()

bool g_bSchattenUnterdruecken = true;

namespace
{
// The toolkit's native label paints itself; the control needs a window it paints on its own.
wxWindow* paintedStandIn(wxStaticText* native)
{
    auto* painted = new wxGenericStaticText(native->GetParent(), native->GetId(), native->GetLabel(),
                                            native->GetPosition(), native->GetSize(),
                                            (native->GetWindowStyle() & wxALIGN_MASK) | wxST_NO_AUTORESIZE);
    painted->SetFont(native->GetFont());
    painted->MoveAfterInTabOrder(native);
    painted->Enable(native->IsThisEnabled());
    painted->Show(native->IsShown());
    // wxAutoBufferedPaintDC requires this background style on the window it paints.
    painted->SetBackgroundStyle(wxBG_STYLE_PAINT);
    kvafx::BindNotifications(painted);
    return painted;
}

const wxCursor& handCursor()
{
    // Built on first use, when the toolkit is running, and kept until the program ends, because
    // m_hLinkCursor holds its address rather than a copy.
    static const wxCursor hand(wxCURSOR_HAND);
    return hand;
}
} // namespace

CKVCtrlActiveText::CKVCtrlActiveText() = default;

CKVCtrlActiveText::~CKVCtrlActiveText() = default;

void CKVCtrlActiveText::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    if (auto* native = dynamic_cast<wxStaticText*>(w))
    {
        wxWindow* painted = paintedStandIn(native);
        Detach();
        native->Destroy();
        // Attaching the stand-in comes back here with it.
        SubclassWindow(reinterpret_cast<HWND>(painted));
        return;
    }
    if (BindOnce(&g_bSchattenUnterdruecken))
    {
        // The handler captures the window, not this object, and looks the object up at each paint.
        // If no active text is attached any more, it draws nothing instead of using a stale
        // pointer.
        w->Bind(wxEVT_PAINT, [w](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(w);
            if (auto* text = dynamic_cast<CKVCtrlActiveText*>(CWnd::FromWxAttached(w)))
                text->DrawCaption(dc);
        });
        // DrawCaption fills the whole client area itself; erasing first would only add flicker.
        w->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    }
    // The control shows its caption itself; the template's text becomes the caption.
    if (m_strCaption.IsEmpty())
        m_strCaption = GetWindowText();
    SetWindowText(m_strCaption);
    // A font chosen before the window existed is applied here. It must come before FitToText,
    // which measures the caption in the window's font.
    if (m_pFont)
        w->SetFont(m_pFont->GetWx());
    kvdata::ApplyElementRights(*this);
    HookHoverLabel(*this);
    applyCursor();
    FitToText();
    applyColour();
}

void CKVCtrlActiveText::SetDrawStyle(int style)
{
    m_nDrawStyle = style;
    applyCursor();
}

void CKVCtrlActiveText::SetHoverCursor(HCURSOR cursor)
{
    m_hLinkCursor = cursor ? cursor : &handCursor();
    applyCursor();
}

void CKVCtrlActiveText::applyCursor()
{
    if (!m_hLinkCursor)
        m_hLinkCursor = &handCursor();
    // wxNullCursor gives the window back its default cursor, so switching from style 0 to another
    // style removes the hand.
    if (wxWindow* w = GetWx())
        w->SetCursor(m_nDrawStyle == 0 ? *m_hLinkCursor : wxNullCursor);
}

void CKVCtrlActiveText::DrawCaption(wxDC& dc)
{
    wxWindow* w = GetWx();
    const wxSize size = w ? w->GetClientSize() : dc.GetSize();
    // Zero means that no background is set, so plain black cannot be chosen; the shadow colour
    // below follows the same rule.
    wxColour back = m_crBackground ? kvx::ToWxColour(m_crBackground)
                                   : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBrush(wxBrush(back));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (w)
        dc.SetFont(w->GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString caption = kvafx::ToWx(m_strCaption);
    auto text = [&dc, &caption](COLORREF colour, int at) {
        dc.SetTextForeground(kvx::ToWxColour(colour));
        dc.DrawText(caption, at, at);
    };
    const COLORREF shadow = m_crShadow ? m_crShadow : RGB(0xA0, 0xA0, 0xA0);
    const COLORREF face = w && !w->IsEnabled() ? RGB(0x78, 0x78, 0x78) : m_crText;
    switch (m_nDrawStyle)
    {
    case 0:
        // While hovering, the caption is drawn once, 2 pixels right and down, exactly where its
        // shadow would lie, so it looks pressed in.
        if (m_bHover)
        {
            text(m_crHover, 2);
            break;
        }
        if (!g_bSchattenUnterdruecken)
            text(shadow, 2);
        text(face, 0);
        break;
    case 1:
        text(shadow, 2);
        text(face, 0);
        break;
    default:
        text(m_crText, 0);
        break;
    }
}

void CKVCtrlActiveText::setHover(bool hover)
{
    // Without a change there is nothing to recolour, which spares a repaint for repeated mouse
    // events.
    if (m_bHover == int(hover))
        return;
    m_bHover = hover ? 1 : 0;
    applyColour();
}

// Colours of the caption: hover colour while the mouse is over it, grey when disabled.
void CKVCtrlActiveText::applyColour()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    // Hover comes before the disabled state, and only style 0 has a hover colour.
    COLORREF c = m_bHover && m_nDrawStyle == 0 ? m_crHover
                 : !w->IsEnabled()             ? RGB(0x78, 0x78, 0x78)
                                               : m_crText;
    w->SetForegroundColour(kvx::ToWxColour(c));
    if (m_crBackground)
        w->SetBackgroundColour(kvx::ToWxColour(m_crBackground));
    w->Refresh();
}

void CKVCtrlActiveText::SetCaption(const CString& text)
{
    m_strCaption = text;
    // Without a window only the member changes; BindControlEvents sets the window text from it
    // later.
    if (GetWx())
        SetWindowText(text);
    FitToText();
}

void CKVCtrlActiveText::SetFont(const CString& face, int size, int weight)
{
    m_pFont = std::make_unique<CFont>();
    // The size is doubled into the font height: size 10 asks for a height of 20.
    m_pFont->CreateFont(size * 2, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, face);
    if (GetWx())
        GetWx()->SetFont(m_pFont->GetWx());
    FitToText();
}

void CKVCtrlActiveText::SetColours(COLORREF, COLORREF, COLORREF colour)
{
    // COLORREF(-1) is 0xFFFFFFFF, which RGB cannot produce, so it cannot collide with a real
    // colour.
    if (colour == COLORREF(-1))
    {
        wxColour h = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        colour = RGB(h.Red(), h.Green(), h.Blue());
    }
    m_crHover = m_crText = colour;
    applyColour();
}

void CKVCtrlActiveText::Show(bool show)
{
    if (show)
    {
        ShowWindow(SW_SHOW);
        Invalidate();
        FitToText();
        return;
    }
    ShowWindow(SW_HIDE);
    // The copy is needed because SetCaption("") overwrites the member.
    CString old = m_strCaption;
    SetCaption("");
    SetCaption(old);
}

void CKVCtrlActiveText::SetLinkTarget(const CString& target)
{
    m_strLinkTarget = target;
    if (GetWx())
    {
        FitToText();
        GetWx()->SetToolTip(kvafx::ToWx(target));
    }
}

void CKVCtrlActiveText::MarkVisited(bool visited)
{
    m_bVisited = visited ? 1 : 0;
    Invalidate();
}

void CKVCtrlActiveText::SetFitToText(bool fit)
{
    m_bFitToText = fit ? 1 : 0;
    FitToText();
}

// Sizes the window to the caption if fitting is switched on; otherwise it only repaints. Callers
// therefore use it after any change of text or font without checking the flag.
void CKVCtrlActiveText::FitToText()
{
    wxWindow* w = GetWx();
    if (!w || !m_bFitToText)
    {
        if (w)
            w->Refresh();
        return;
    }
    int tw = 0, th = 0;
    w->GetTextExtent(kvafx::ToWx(m_strCaption), &tw, &th);
    // The border's share of the window: SetSize takes the outer size, while the text needs its
    // room inside.
    const wxSize frame = w->GetSize() - w->GetClientSize();
    int width = tw + frame.x, height = th + frame.y;
    // Styles 0 and 1 can draw at an offset of 2 pixels, which would be cut off without this room.
    if (m_nDrawStyle == 0 || m_nDrawStyle == 1)
        width += 2, height += 2;
    wxRect old = w->GetRect();
    // A right-aligned label keeps its right edge. With x 100 and width 50, GetRight() is 149; a
    // new width of 80 gives x = 149 + 1 - 80 = 70, and the label again ends at 149.
    int x = w->HasFlag(wxALIGN_RIGHT) ? old.GetRight() + 1 - width : old.x;
    w->SetSize(x, old.y, width, height);
}

// FALSE lets the click travel on to the parent, TRUE ends it here. A label with a target therefore
// sends no click command, even if opening fails.
BOOL CKVCtrlActiveText::OnLinkClicked()
{
    if (m_strLinkTarget.IsEmpty())
        return FALSE;
    m_bHover = 0;
    const int result = OpenLink(m_strLinkTarget);
    // OpenLink answers only 33 or 31, so a failure here shows the text for 31.
    if (result > 32)
        MarkVisited(true);
    else
    {
        wxBell();
        AfxMessageBox(OpenErrorText(result), MB_ICONEXCLAMATION);
    }
    return TRUE;
}

// The desktop opens addresses, mail addresses and files alike; no command line is built, so
// no target can be cut or run as a command of its own.
int CKVCtrlActiveText::OpenLink(const CString& target)
{
    return OpenWithDesktop(target.str()) ? 33 : 31;
}

// Covers more codes than OpenLink returns. Other values reach the default with their number: 7
// gives "Unknown Error (7) occurred."
CString CKVCtrlActiveText::OpenErrorText(int result)
{
    CString reason;
    switch (result)
    {
    case 0:
        reason = "The operating system is out\nof memory or resources.";
        break;
    case 2:
        reason = "The specified file was not found.";
        break;
    case 3:
        reason = "The specified path was not found.";
        break;
    case 5:
        reason = "The operating system denied\naccess to the specified file.";
        break;
    case 8:
        reason = "There was not enough memory to complete the operation.";
        break;
    case 11:
        reason = "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
        break;
    case 26:
        reason = "A sharing violation occurred. ";
        break;
    case 27:
        reason = "The filename association is\nincomplete or invalid.";
        break;
    case 28:
        reason = "The DDE transaction could not\nbe completed because the request timed out.";
        break;
    case 29:
        reason = "The DDE transaction failed.";
        break;
    case 30:
        reason = "The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
                 "processed.";
        break;
    case 31:
        reason = "There is no application associated\nwith the given filename extension.";
        break;
    case 32:
        reason = "The specified dynamic-link library was not found.";
        break;
    default:
        reason.Format("Unknown Error (%d) occurred.", result);
        break;
    }
    return "Unable to open hyperlink:\n\n" + reason;
}
