/*
 * Lets handlers bound once to a toolkit window find the button object now standing behind it,
 * through a map keyed by window. Attaching takes over the host's font and text colour, then sizes
 * and colours the control; later setters repeat the step they affect. A click calls the host's
 * change hook at once and sets m_bClicked, and the next focus loss turns that flag into a single
 * focus-loss call.
 */
#include "controls/XButton.h"
#include "platform/afx/Toolkit.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/window.h>

#include <algorithm>
#include <unordered_map>

namespace
{
std::unordered_map<wxWindow*, CXButton*>& buttons()
{
    static std::unordered_map<wxWindow*, CXButton*> map;
    return map;
}
} // namespace

BEGIN_MESSAGE_MAP(CXButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CXButton::CXButton()
{
    m_XFont.Assign(this);
}

CXButton::~CXButton()
{
    // The window may outlive this object, and its handlers look the button up when they run, so
    // each entry pointing here has to go.
    for (auto it = buttons().begin(); it != buttons().end();)
        it = it->second == this ? buttons().erase(it) : std::next(it);
}

void CXButton::BindControlEvents()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    // Set ahead of the BindOnce check, so a new object attached to a known window replaces the old
    // one without binding the handlers twice.
    buttons()[w] = this;
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
    {
        m_XFont = *host->GetXFont();
        // A text colour set before attaching is overwritten here when the parent is a CXHost.
        m_crText = host->GetTextColor();
    }
    PositionWindow();
    applyColours();
    static const char tag = 0;
    if (!BindOnce(&tag))
        return;
    w->Bind(wxEVT_KILL_FOCUS, [w](wxFocusEvent& e) {
        e.Skip();
        if (auto it = buttons().find(w); it != buttons().end())
            it->second->OnFocusLost();
    });
    w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
        // Destroy events of child windows travel up to this handler too; only the window's own may
        // remove the entry.
        if (e.GetEventObject() == w)
            buttons().erase(w);
        e.Skip();
    });
}

void CXButton::SetFont(const CString& face, int size, int weight)
{
    m_XFont.Set(face, size, weight);
    PositionWindow();
}

void CXButton::SetText(const std::string& text)
{
    m_strText = text;
    SetWindowText(m_strText);
    PositionWindow();
}

COLORREF CXButton::SetTextColor(COLORREF color)
{
    // After the swap the parameter holds the previous colour, which is returned.
    std::swap(m_crText, color);
    applyColours();
    return color;
}

COLORREF CXButton::SetBackgroundcolor(COLORREF color)
{
    std::swap(m_crBackground, color);
    applyColours();
    return color;
}

CRect CXButton::SetAutosize(int autosize)
{
    // Only stored: the size changes at the next PositionWindow, and the returned rectangle is
    // empty.
    m_nAutosize = autosize;
    return CRect();
}

// Colour 0 means none: the toolkit's own look comes back.
void CXButton::applyColours()
{
    wxWindow* w = GetWx();
    if (!w)
        return;
    w->SetForegroundColour(m_crText ? wxColour(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText))
                                    : wxNullColour);
    w->SetBackgroundColour(m_crBackground ? wxColour(GetRValue(m_crBackground), GetGValue(m_crBackground),
                                                     GetBValue(m_crBackground))
                                          : wxNullColour);
    w->Refresh();
}

CSize CXButton::GetCaptionSize()
{
    wxWindow* w = GetWx();
    if (!w)
        return CSize();
    wxString label = w->GetLabel();
    // Doubled ampersands are parked as \x01 while the mnemonic marks are removed: "A&&B &Co" is
    // measured as "A&B Co".
    label.Replace("&&", "\x01");
    label.Replace("&", "");
    label.Replace("\x01", "&");
    int tw = 0, th = 0;
    w->GetTextExtent(label, &tw, &th);
    const wxSize frame = w->GetSize() - w->GetClientSize();
    int width = tw + frame.x + 20;
    int height = th + frame.y;
    // A check box's or radio button's mark and gap are the toolkit's. Lower than its mark the
    // toolkit cannot lay the box out: it warns and cuts the mark.
    if (dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w))
    {
        w->InvalidateBestSize();
        width = std::max(width, w->GetBestSize().x);
        height = std::max(height, kvafx::MinimumSize(w).y);
        const wxSize box = kvafx::CheckBoxSize(w, label);
        width = std::max(width, box.x);
        height = std::max(height, box.y);
    }
    return CSize(width, height);
}

void CXButton::PositionWindow()
{
    wxWindow* w = GetWx();
    if (!w || !m_nAutosize)
        return;
    wxRect old = w->GetRect();
    if (wxWindow* parent = w->GetParent())
        parent->RefreshRect(old);
    const CSize size = GetCaptionSize();
    w->SetSize(old.x, old.y, size.cx, size.cy);
}

BOOL CXButton::OnClicked()
{
    m_bClicked = true;
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
        host->OnChangeHandler();
    return FALSE;
}

void CXButton::OnFocusLost()
{
    if (!m_bClicked)
        return;
    // Cleared before the hook runs, so a further focus loss during it does not report the same
    // click again.
    m_bClicked = false;
    if (auto* host = dynamic_cast<CXHost*>(GetParent()))
        host->OnKillFocusHandler();
}
