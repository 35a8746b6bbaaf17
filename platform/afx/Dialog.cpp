#include "platform/afx/Dialog.h"
#include "platform/afx/Controls.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Frame.h"
#include "platform/afxbase/MessageBox.h"
#include "platform/afxbase/ModalDialogs.h"
#include "platform/afxbase/Resource.h"
#include "platform/afx/Script.h"
#include "platform/afx/Toolkit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_lpszTemplateName(templateName ? templateName : ""), m_pParentWnd(parent)
{
}

CDialog::~CDialog()
{
    if (m_pWnd)
    {
        // The toolkit window and its controls go now; members that stand for them are
        // destroyed after this body and must find them detached.
        wxWindow* w = m_pWnd;
        Detach();
        w->Destroy();
    }
}

const kvafx::DialogTemplate* CDialog::findTemplate() const
{
    if (!m_lpszTemplateName.IsEmpty())
        return kvafx::FindDialogTemplate(m_lpszTemplateName);
    return m_nIDHelp ? kvafx::FindDialogTemplate(int(m_nIDHelp)) : nullptr;
}

CRect CDialog::MapDialogRect(const CRect& u) const
{
    return kvafx::MapDialogUnits(u, m_unitX, m_unitY);
}

BOOL CDialog::buildWindow(CWnd* parent, bool modal)
{
    const kvafx::DialogTemplate* t = findTemplate();
    if ((m_nIDHelp || !m_lpszTemplateName.IsEmpty()) && !t)
    {
        // Every template the program names is checked at build time; a miss is a program fault.
        std::fprintf(stderr, "dialog template %u \"%s\" is missing\n", m_nIDHelp,
                     m_lpszTemplateName.GetString());
        return FALSE;
    }
    kvafx::DialogTemplate empty;
    if (!t)
        t = &empty;
    wxWindow* parentWx = parent ? parent->GetWx() : nullptr;
    // A window of its own without an owner belongs to the main window, so it stays in front of
    // it and comes up centred on it; a modal one to the window it was opened from, which it
    // must not go behind while that waits for it.
    if (!parentWx && !(t->style & WS_CHILD))
    {
        if (modal)
            parentWx = kvafx::DefaultOwner();
        else if (CMDIFrameWnd* main = kvafx::MainFrame(); main && main->GetWx() && kvafx::IsLiveFrame(main))
            parentWx = main->GetWx();
    }
    m_dwStyle = t->style;
    wxWindow* w = nullptr;
    if ((t->style & WS_CHILD) && parentWx && !modal)
    {
        w = new wxPanel(parentWx, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                        wxTAB_TRAVERSAL | wxBORDER_NONE);
    }
    else
    {
        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
        if (t->style & WS_THICKFRAME)
            style |= wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX;
        // A pop-up template without caption, frame or system menu is a bare window.
        const DWORD frames = WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_SYSMENU | DS_MODALFRAME;
        if ((t->style & WS_POPUP) && !(t->style & frames))
            style = wxBORDER_NONE;
        if (!parentWx)
            style |= wxDIALOG_NO_PARENT;
        w = new wxDialog(parentWx, wxID_ANY, kvafx::ToWx(t->caption), wxDefaultPosition, wxDefaultSize,
                         style);
    }
    kvafx::ApplyTemplateFont(w, *t, m_unitX, m_unitY);
    SetWx(w, true);
    CRect r = MapDialogRect(CRect(t->x, t->y, t->x + t->cx, t->y + t->cy));
    w->SetClientSize(r.Width(), r.Height());
    if (dynamic_cast<wxDialog*>(w))
    {
        // Centred on the owner, as a window manager places a dialog, also where none runs;
        // without one a dialog would sit at the top left, over the owner's menu.
        if (parentWx)
            w->CentreOnParent();
        else
            static_cast<wxDialog*>(w)->CentreOnScreen();
        w->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            // The close box acts as Cancel, which a dialog may refuse; a dialog that handles
            // WM_CLOSE decides itself, as the system's close does.
            if (e.CanVeto())
                e.Veto();
            if (HandlesMessage(WM_CLOSE))
                WindowProc(WM_CLOSE, 0, 0);
            else
                WindowProc(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        });
    }
    else
        w->Move(r.left, r.top);
    w->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        int key = e.GetKeyCode();
        if (!m_bKeysToParent && e.GetModifiers() == wxMOD_NONE &&
            (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) && HandleDialogKey(key))
            return;
        e.Skip();
    });
    createControls(*t);
    return TRUE;
}

void CDialog::createControls(const kvafx::DialogTemplate& t)
{
    kvafx::CreateTemplateControls(m_pWnd, t, m_unitX, m_unitY);
}

namespace kvafx
{
wxWindow* DefaultOwner()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* top = dynamic_cast<wxTopLevelWindow*>(w);
            top && top->IsActive() && top->IsShown() && !top->IsBeingDeleted())
            return top;
    // Without a window manager no window may count as active; the focus still tells.
    if (wxWindow* focus = wxWindow::FindFocus())
        if (wxWindow* top = wxGetTopLevelParent(focus); top && top->IsShown() && !top->IsBeingDeleted())
            return top;
    if (CMDIFrameWnd* main = MainFrame(); main && main->GetWx() && IsLiveFrame(main))
        return main->GetWx();
    return nullptr;
}

void ApplyTemplateFont(wxWindow* w, const DialogTemplate& t, double& unitX, double& unitY)
{
    wxFont f = MakeToolkitFont(t.fontFace, 13, t.fontWeight, t.fontItalic);
    const int points = t.fontSize > 0 ? t.fontSize : 8;
    f.SetPointSize(points);
    // The units come from the template's font at its size, as Windows computes them.
    wxClientDC dc(w);
    dc.SetFont(f);
    wxSize alphabet = dc.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    unitX = ((alphabet.x / 26 + 1) / 2) / 4.0;
    unitY = dc.GetCharHeight() / 8.0;
    // MS Sans Serif, the face of most templates, sets its texts narrower than the Liberation Sans
    // that stands for it (Arial's widths); the templates were fitted to it, so its texts are drawn
    // that much smaller in the same units.
    CString face = t.fontFace;
    face.MakeLower();
    if (face == "ms sans serif" || face == "ms shell dlg")
        f.SetFractionalPointSize(points * 0.92);
    w->SetFont(f);
    UseTemplateSizes(w);
}

CRect MapDialogUnits(const CRect& u, double unitX, double unitY)
{
    auto px = [](int du, double unit) { return int(du * unit + (du >= 0 ? 0.5 : -0.5)); };
    return CRect(px(u.left, unitX), px(u.top, unitY), px(u.right, unitX), px(u.bottom, unitY));
}

namespace
{
// Windows draws an up-down control in the 10 units the template gives it, at its buddy's right
// edge; GTK's arrows need more. They take the free room on their right, and what is missing
// from the buddy on their left, as Windows' buddy gives up room for its arrows.
struct NarrowSpin
{
    wxWindow* spin;
    wxWindow* buddy; // the control made just before, when it adjoins on the left
    wxRect rect;
    wxSize minimum;
};

void widenSpin(wxWindow* parent, const NarrowSpin& s, int parentWidth)
{
    const int need = s.minimum.x - s.rect.width;
    int limit = parentWidth;
    for (wxWindow* other : parent->GetChildren())
    {
        wxRect r = other->GetRect();
        if (other == s.spin || other->IsTopLevel() || dynamic_cast<wxStaticBox*>(other) || r.x < s.rect.GetRight() ||
            r.y > s.rect.GetBottom() || r.GetBottom() < s.rect.y)
            continue;
        limit = std::min(limit, r.x - 2);
    }
    const int right = std::clamp(limit - s.rect.GetRight() - 1, 0, need);
    int left = need - right;
    if (left > 0 && s.buddy && s.buddy->GetSize().x - left >= s.buddy->GetSize().x * 3 / 5)
    {
        wxRect b = s.buddy->GetRect();
        s.buddy->SetSize(b.x, b.y, b.width - left, b.height);
    }
    else
        left = 0;
    s.spin->SetSize(s.rect.x - left, s.rect.y, s.rect.width + need,
                    std::max(s.rect.height, s.minimum.y));
}
} // namespace

void CreateTemplateControls(wxWindow* parent, const DialogTemplate& t, double unitX, double unitY)
{
    bool lastWasRadio = false;
    wxWindow* previous = nullptr;
    std::vector<NarrowSpin> spins;
    for (const ControlTemplate& c : t.controls)
    {
        CRect r = MapDialogUnits(CRect(c.x, c.y, c.x + c.cx, c.y + c.cy), unitX, unitY);
        wxPoint pos(r.left, r.top);
        wxSize size(std::max(r.Width(), 1), std::max(r.Height(), 1));
        wxWindowID id = c.id == -1 ? wxID_ANY : c.id;
        // A static with SS_NOPREFIX shows its text as it stands.
        wxString text = c.kind == ControlKind::Static && (c.style & SS_NOPREFIX)
                            ? wxControl::EscapeMnemonics(ToWx(c.text))
                            : TemplateLabel(ToWx(c.text));
        long border = (c.style & WS_BORDER) || (c.exStyle & 0x200) ? 0 : wxBORDER_NONE;
        wxWindow* w = CreateControl(parent, c, id, text, pos, size, border, lastWasRadio);
        lastWasRadio = c.kind == ControlKind::RadioButton;
        if (!w)
            continue;
        wxWindow* before = std::exchange(previous, w);
        // A control smaller than the toolkit can draw it loses parts (a spin box its "+").
        const wxSize minimum = MinimumSize(w);
        if (c.kind == ControlKind::SpinButton && minimum.x > size.x)
        {
            const wxRect buddy = before ? before->GetRect() : wxRect();
            const bool adjoins = std::abs(buddy.GetRight() + 1 - pos.x) <= 2 && buddy.y < pos.y + size.y &&
                                 pos.y <= buddy.GetBottom();
            spins.push_back({w, adjoins ? before : nullptr, wxRect(pos, size), minimum});
        }
        else if (minimum.x > size.x || minimum.y > size.y)
            w->SetSize(std::max(size.x, minimum.x), std::max(size.y, minimum.y));
        if (c.style & WS_DISABLED)
            w->Disable();
        if (!(c.style & WS_VISIBLE))
            w->Hide();
    }
    const int width = MapDialogUnits(CRect(0, 0, t.cx, t.cy), unitX, unitY).Width();
    for (const NarrowSpin& s : spins)
        widenSpin(parent, s, width);
    LayBoxesBelow(parent);
}

void LayBoxesBelow(wxWindow* parent)
{
    // The toolkit hands a press in a box's border band to the first child that holds the
    // point: boxes go last, so a control inside one is reached before the box's border.
    wxWindowList& children = parent->GetChildren();
    std::vector<wxWindow*> boxes;
    for (wxWindow* child : children)
        if (dynamic_cast<wxStaticBox*>(child))
            boxes.push_back(child);
    for (wxWindow* box : boxes)
    {
        children.DeleteObject(box);
        children.Append(box);
    }
}

// A dialog that answers WM_CTLCOLOR chooses its children's colours once, as they are made.
void ApplyControlColours(CWnd& owner)
{
    wxWindow* window = owner.GetWx();
    if (!window || !owner.HandlesMessage(WM_CTLCOLOR))
        return;
    // Windows paints a push button's face itself and a transparent child not at all: only
    // the text colour and the brush of the others are taken.
    constexpr COLORREF unset = 0xFF000000;
    auto ask = [&owner](wxWindow* w, CWnd* wnd, UINT type) {
        CDC dc;
        dc.SetTextColor(unset);
        CtlColorArgs args{&dc, wnd, type};
        auto brush = HBRUSH(owner.WindowProc(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&args)));
        CBrush* b = CBrush::FromHandle(brush);
        if (b && b->IsValid() && dc.GetBkMode() != TRANSPARENT && !dynamic_cast<wxButton*>(w))
        {
            COLORREF c = b->GetColor();
            w->SetBackgroundColour(wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
        if (dc.GetTextColor() != unset)
        {
            COLORREF c = dc.GetTextColor();
            w->SetForegroundColour(wxColour(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    };
    ask(window, &owner, CTLCOLOR_DLG);
    for (wxWindow* child : window->GetChildren())
    {
        // A child dialog that answers WM_CTLCOLOR itself has chosen its own colours.
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWx(child)); dialog && dialog->HandlesMessage(WM_CTLCOLOR))
            continue;
        UINT type = CTLCOLOR_BTN;
        if (dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxComboBox*>(child))
            type = CTLCOLOR_EDIT;
        else if (dynamic_cast<wxListBox*>(child))
            type = CTLCOLOR_LISTBOX;
        else if (kvafx::IsStaticControl(child) || dynamic_cast<wxCheckBox*>(child) ||
                 dynamic_cast<wxRadioButton*>(child))
            type = CTLCOLOR_STATIC;
        ask(child, CWnd::FromWx(child), type);
    }
}

} // namespace kvafx

BOOL CDialog::CreateForRun(bool modal)
{
    m_ended = false;
    m_result = 0;
    m_modal = modal;
    if (!buildWindow(m_pParentWnd, modal))
        return FALSE;
    BOOL focusDefault = OnInitDialog();
    applyControlColours();
    if (focusDefault)
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            first->SetFocus();
    return TRUE;
}

void CDialog::applyControlColours()
{
    kvafx::ApplyControlColours(*this);
}

INT_PTR CDialog::DoModal()
{
    kvafx::CountModalDialog();
    if (kvafx::TestScript::Active())
        return kvafx::TestScript::RunModal(*this);
    if (!CreateForRun(true))
        return -1;
    auto* dlg = static_cast<wxDialog*>(m_pWnd);
    WindowProc(WM_SHOWWINDOW, TRUE, 0);
    m_nModalResult = -1;
    // The owner may have moved or grown since the window was made (a window manager
    // maximising the main window at start): centred again on where it is now.
    if (dlg->GetParent())
        dlg->CentreOnParent();
    if (!m_ended)
        dlg->ShowModal();
    int result = m_result;
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDHelp = templateId;
    m_lpszTemplateName.Empty();
    if (parent)
        m_pParentWnd = parent;
    if (!CreateForRun(false))
        return FALSE;
    // A dialog that ended itself while it was set up stays hidden.
    if ((m_dwStyle & WS_VISIBLE) && !m_ended)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName ? templateName : "";
    if (parent)
        m_pParentWnd = parent;
    if (!CreateForRun(false))
        return FALSE;
    // A dialog that ended itself while it was set up stays hidden.
    if ((m_dwStyle & WS_VISIBLE) && !m_ended)
        ShowWindow(SW_SHOW);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_nModalResult = result;
    m_ended = true;
    if (!m_pWnd)
        return;
    if (m_pWnd->IsShown())
        WindowProc(WM_SHOWWINDOW, FALSE, 0);
    auto* dlg = dynamic_cast<wxDialog*>(m_pWnd);
    if (dlg && dlg->IsModal())
        dlg->EndModal(result);
    else
        m_pWnd->Hide();
}

BOOL CDialog::DestroyWindow()
{
    if (m_pWnd && m_pWnd->IsShown())
        WindowProc(WM_SHOWWINDOW, FALSE, 0);
    return CWnd::DestroyWindow();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::NextDlgCtrl() const
{
    if (CWnd* next = GetNextDlgTabItem(GetFocus()))
        next->SetFocus();
}

void CDialog::PrevDlgCtrl() const
{
    if (CWnd* prev = GetNextDlgTabItem(GetFocus(), TRUE))
        prev->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        control->SetFocus();
}

void CDialog::CenterWindow(CWnd*)
{
    if (m_pWnd)
        m_pWnd->CentreOnParent();
}

bool CDialog::HandleDialogKey(int key)
{
    CWnd* focus = GetFocus();
    wxWindow* fw = focus ? focus->GetWx() : nullptr;
    if (key == WXK_ESCAPE)
    {
        WindowProc(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        return true;
    }
    if (auto* edit = dynamic_cast<wxTextCtrl*>(fw); edit && edit->IsMultiLine())
        return false;
    // Enter on a push button presses it, as the dialog manager makes a focused button the default.
    if (auto* button = dynamic_cast<wxButton*>(fw); button && button->GetParent() == m_pWnd)
    {
        CWnd::Notify(button, WM_COMMAND, BN_CLICKED);
        return true;
    }
    WindowProc(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    return true;
}

// Data exchange

wxWindow* CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(id) : nullptr;
    if (!c)
    {
        std::fprintf(stderr, "data exchange: the dialog has no control %d\n", id);
        return nullptr;
    }
    return c->GetWx();
}

void CDataExchange::Fail()
{
    if (m_pDlgWnd)
        if (CWnd* c = m_pDlgWnd->GetDlgItem(m_idLastControl))
            c->SetFocus();
    throw CUserException();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    wxWindow* w = dx->PrepareCtrl(id);
    if (!w)
        return;
    CWnd* c = CWnd::FromWx(w);
    if (dx->m_bSaveAndValidate)
        value = c->GetWindowText();
    else
        c->SetWindowText(value);
}

namespace
{
template <typename T> void ddxNumber(CDataExchange* dx, int id, T& value, const char* format)
{
    wxWindow* w = dx->PrepareCtrl(id);
    if (!w)
        return;
    CWnd* c = CWnd::FromWx(w);
    if (!dx->m_bSaveAndValidate)
    {
        CString s;
        s.Format(format, value);
        c->SetWindowText(s);
        return;
    }
    CString s = c->GetWindowText();
    s.Trim();
    const char* begin = s.GetString();
    const char* end = begin + s.GetLength();
    bool whole = false;
    T parsed{};
    if constexpr (std::is_integral_v<T>)
    {
        // A whole number that fits, not one cut to fit ("3.7", "-1" for an unsigned field).
        auto [at, error] = std::from_chars(begin, end, parsed);
        whole = error == std::errc() && at == end;
    }
    else
    {
        char* stop = nullptr;
        parsed = T(std::strtod(begin, &stop));
        whole = stop == end;
    }
    if (s.IsEmpty() || !whole)
    {
        AfxMessageBox("Bitte geben Sie eine Zahl ein.", MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = parsed;
}
} // namespace

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    ddxNumber(dx, id, value, "%d");
}
void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    ddxNumber(dx, id, value, "%u");
}
void DDX_Text(CDataExchange* dx, int id, long& value)
{
    ddxNumber(dx, id, value, "%ld");
}
void DDX_Text(CDataExchange* dx, int id, double& value)
{
    ddxNumber(dx, id, value, "%g");
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    if (!dx->PrepareCtrl(id))
        return;
    if (dx->m_bSaveAndValidate)
        value = int(dx->m_pDlgWnd->IsDlgButtonChecked(id));
    else
        dx->m_pDlgWnd->CheckDlgButton(id, UINT(value));
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    wxWindow* first = dx->PrepareCtrl(id);
    if (!first)
        return;
    // The group runs from the first button to the next one that starts a group.
    std::vector<wxRadioButton*> group;
    bool in = false;
    for (wxWindow* child : first->GetParent()->GetChildren())
    {
        auto* r = dynamic_cast<wxRadioButton*>(child);
        if (child == first)
            in = true;
        else if (in && (!r || r->HasFlag(wxRB_GROUP)))
            break;
        if (in && r)
            group.push_back(r);
    }
    if (dx->m_bSaveAndValidate)
    {
        value = -1;
        for (size_t i = 0; i < group.size(); ++i)
            if (group[i]->GetValue())
                value = int(i);
    }
    else
        for (size_t i = 0; i < group.size(); ++i)
            group[i]->SetValue(int(i) == value);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    wxWindow* w = dx->PrepareCtrl(id);
    auto* items = dynamic_cast<wxItemContainer*>(w);
    auto* ch = dynamic_cast<wxControlWithItems*>(w);
    if (!items || !ch)
        return;
    if (dx->m_bSaveAndValidate)
        index = ch->GetSelection();
    else
        ch->SetSelection(index);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    DDX_Text(dx, id, value);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    DDX_CBIndex(dx, id, index);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.GetWx())
        return;
    if (!dx->PrepareCtrl(id) || !control.SubclassDlgItem(UINT(id), dx->m_pDlgWnd))
    {
        std::fprintf(stderr, "data exchange: control %d cannot be attached\n", id);
        std::abort();
    }
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars)
{
    if (dx->m_bSaveAndValidate && value.GetLength() > maxChars)
    {
        CString text;
        text.Format("Bitte geben Sie nicht mehr als %d Zeichen ein.", maxChars);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        dx->Fail();
    }
}
