#include "platform/afx/Wnd.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Frame.h"
#include "platform/afx/Toolkit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <set>
#include <unordered_map>

namespace kvafx
{
struct WndTimers
{
    class Timer : public wxTimer
    {
      public:
        Timer(CWnd* owner, UINT_PTR id) : m_owner(owner), m_id(id) {}
        void Notify() override { m_owner->WindowProc(WM_TIMER, m_id, 0); }

      private:
        CWnd* m_owner;
        UINT_PTR m_id;
    };
    std::map<UINT_PTR, std::unique_ptr<Timer>> timers;
};

void NoteFocus(wxWindow* w);

int ControlId(const wxWindow* w)
{
    int id = w ? w->GetId() : -1;
    return id < -1 ? -1 : id;
}
} // namespace kvafx

namespace
{
std::unordered_map<wxWindow*, CWnd*>& attached()
{
    static std::unordered_map<wxWindow*, CWnd*> map;
    return map;
}
std::unordered_map<wxWindow*, std::unique_ptr<CWnd>>& temporaries()
{
    static std::unordered_map<wxWindow*, std::unique_ptr<CWnd>> map;
    return map;
}
// The tags whose handlers each toolkit window has bound (CWnd::BindOnce).
std::unordered_map<wxWindow*, std::set<const void*>>& boundTags()
{
    static std::unordered_map<wxWindow*, std::set<const void*>> map;
    return map;
}
// The last window our code gave the focus: without a window manager (a virtual display)
// the toolkit may not know a focus until the window is activated. Weak, because a control
// goes with its parent without our code hearing of it, and a dead focus must read as none.
wxWeakRef<wxWindow>& lastFocus()
{
    static wxWeakRef<wxWindow> w;
    return w;
}

wxWeakRef<wxWindow>& notedFocus()
{
    static wxWeakRef<wxWindow> w;
    return w;
}

CWnd* lookup(wxWindow* w)
{
    auto it = attached().find(w);
    return it == attached().end() ? nullptr : it->second;
}

void forget(wxWindow* w)
{
    attached().erase(w);
    temporaries().erase(w);
    boundTags().erase(w);
    if (lastFocus() == w)
        lastFocus() = nullptr;
    if (notedFocus() == w)
        notedFocus() = nullptr;
}

// Where the client area of a top-level window lies on the screen. Reading it asks the display
// server, and the window manager may move the window between two readings (it places a window
// just as the window lays out its controls): a control's rect taken to the screen and brought
// back would land moved or resized. So one reading holds until the toolkit reports that the
// window moved, changed its size or was shown or hidden.
std::unordered_map<const wxWindow*, wxPoint>& topOrigins()
{
    static std::unordered_map<const wxWindow*, wxPoint> map;
    return map;
}

wxPoint topOrigin(wxWindow* top)
{
    if (auto it = topOrigins().find(top); it != topOrigins().end())
        return it->second;
    const wxPoint origin = top->ClientToScreen(wxPoint(0, 0));
    if (!top->IsShown() || top->IsBeingDeleted())
        return origin;
    static const char tag = 0;
    if (CWnd::BindOnce(top, &tag))
    {
        const auto forgetOrigin = [top](wxEvent& e) {
            if (e.GetEventObject() == top)
                topOrigins().erase(top);
            e.Skip();
        };
        top->Bind(wxEVT_MOVE, forgetOrigin);
        top->Bind(wxEVT_SIZE, forgetOrigin);
        top->Bind(wxEVT_SHOW, forgetOrigin);
        top->Bind(wxEVT_DESTROY, forgetOrigin);
    }
    topOrigins()[top] = origin;
    return origin;
}

// Where the client area of a window lies on the screen: its top-level window's origin as held
// above and its own offset in that window, which no window manager changes. The offset is read
// until two readings of the top-level window around it agree.
wxPoint clientOrigin(wxWindow* w)
{
    wxWindow* top = wxGetTopLevelParent(w);
    if (!top)
        return w->ClientToScreen(wxPoint(0, 0));
    if (top == w)
        return topOrigin(top);
    wxPoint offset;
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        const wxPoint before = top->ClientToScreen(wxPoint(0, 0));
        offset = w->ClientToScreen(wxPoint(0, 0)) - before;
        if (top->ClientToScreen(wxPoint(0, 0)) == before)
            break;
    }
    return topOrigin(top) + offset;
}

LPARAM packPoint(const wxPoint& p)
{
    return MAKELPARAM(p.x, p.y);
}

UINT keyFlags(const wxMouseEvent& e)
{
    return (e.LeftIsDown() ? 0x1 : 0) | (e.RightIsDown() ? 0x2 : 0) | (e.ShiftDown() ? 0x4 : 0) |
           (e.ControlDown() ? 0x8 : 0);
}
} // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, false, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

CWnd::CWnd() : m_timers(std::make_unique<kvafx::WndTimers>()) {}

CWnd::~CWnd()
{
    m_timers.reset();
    if (m_pWnd)
    {
        wxWindow* w = m_pWnd;
        if (lookup(w) == this)
            attached().erase(w);
        m_pWnd = nullptr;
        if (m_bOwned)
        {
            forget(w);
            w->Destroy();
        }
    }
}

CWnd* CWnd::FromWx(wxWindow* window)
{
    if (!window)
        return nullptr;
    if (CWnd* c = lookup(window))
        return c;
    auto& temps = temporaries();
    auto it = temps.find(window);
    if (it != temps.end())
        return it->second.get();
    auto temp = std::make_unique<CWnd>();
    temp->m_pWnd = window;
    CWnd* result = temp.get();
    temps[window] = std::move(temp);
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == window)
            forget(window);
        e.Skip();
    });
    return result;
}

CWnd* CWnd::FromWxAttached(wxWindow* window)
{
    return window ? lookup(window) : nullptr;
}

void CWnd::SetWx(wxWindow* window, bool owned)
{
    m_pWnd = window;
    m_bOwned = owned;
    if (!window)
        return;
    temporaries().erase(window);
    attached()[window] = this;
    BindEvents();
    BindControlEvents();
}

void CWnd::Attach(wxWindow* window)
{
    SetWx(window, false);
}

wxWindow* CWnd::Detach()
{
    wxWindow* w = m_pWnd;
    if (w && lookup(w) == this)
        attached().erase(w);
    m_pWnd = nullptr;
    m_bOwned = false;
    return w;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent || !parent->m_pWnd)
        return FALSE;
    for (wxWindow* child : parent->m_pWnd->GetChildren())
        if (kvafx::ControlId(child) == int(id))
        {
            SetWx(child, false);
            return TRUE;
        }
    return FALSE;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!hwnd)
        return FALSE;
    SetWx(reinterpret_cast<wxWindow*>(hwnd), false);
    return TRUE;
}

void CWnd::BindControlEvents() {}

bool CWnd::HandlesMessage(UINT message) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage; ++e)
            if (e->nMessage == message)
                return true;
    return false;
}

bool CWnd::BindOnce(wxWindow* w, const void* tag)
{
    // A window on its way out binds nothing: its entry would outlive it.
    if (!w || w->IsBeingDeleted())
        return false;
    auto [entry, first] = boundTags().try_emplace(w);
    if (first)
        w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == w)
                boundTags().erase(w);
            e.Skip();
        });
    return entry->second.insert(tag).second;
}

// Events are bound once per toolkit window; each handler asks which object stands for the
// window now, so re-attaching needs no rebinding.
void CWnd::BindEvents()
{
    static const char tag = 0;
    wxWindow* w = m_pWnd;
    if (!BindOnce(w, &tag))
        return;
    w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == w)
        {
            if (CWnd* c = lookup(w))
            {
                c->m_timers->timers.clear();
                c->m_pWnd = nullptr;
                c->PostNcDestroy();
            }
            forget(w);
        }
        e.Skip();
    });
    auto mouse = [w](UINT message) {
        return [w, message](wxMouseEvent& e) {
            CWnd* c = lookup(w);
            if (c && c->HandlesMessage(message))
                c->WindowProc(message, keyFlags(e), packPoint(e.GetPosition()));
            e.Skip();
        };
    };
    if (HandlesMessage(WM_LBUTTONDOWN))
        w->Bind(wxEVT_LEFT_DOWN, mouse(WM_LBUTTONDOWN));
    if (HandlesMessage(WM_LBUTTONUP))
        w->Bind(wxEVT_LEFT_UP, mouse(WM_LBUTTONUP));
    if (HandlesMessage(WM_LBUTTONDBLCLK))
        w->Bind(wxEVT_LEFT_DCLICK, mouse(WM_LBUTTONDBLCLK));
    if (HandlesMessage(WM_MOUSEMOVE))
        w->Bind(wxEVT_MOTION, mouse(WM_MOUSEMOVE));
    if (HandlesMessage(WM_PAINT))
        w->Bind(wxEVT_PAINT, [w](wxPaintEvent& e) {
            CWnd* c = lookup(w);
            if (c && c->HandlesMessage(WM_PAINT))
                c->WindowProc(WM_PAINT, 0, 0);
            else
            {
                wxPaintDC dc(w);
                e.Skip();
            }
        });
    w->Bind(wxEVT_SIZE, [w](wxSizeEvent& e) {
        if (CWnd* c = lookup(w))
        {
            wxSize s = w->GetClientSize();
            c->WindowProc(WM_SIZE, 0, MAKELPARAM(s.x, s.y));
            c->WindowProc(WM_WINDOWPOSCHANGED, 0, 0);
        }
        e.Skip();
    });
    w->Bind(wxEVT_MOVE, [w](wxMoveEvent& e) {
        if (CWnd* c = lookup(w))
        {
            wxPoint p = w->GetPosition();
            c->WindowProc(WM_MOVE, 0, MAKELPARAM(p.x, p.y));
            if (lookup(w) == c)
                c->WindowProc(WM_WINDOWPOSCHANGED, 0, 0);
        }
        e.Skip();
    });
    w->Bind(wxEVT_SET_FOCUS, [w](wxFocusEvent& e) {
        // A control's set-focus notification ran first and noted the focus; a handler may
        // have moved it on since, which must stand.
        if (notedFocus() == w)
            notedFocus() = nullptr;
        else
            lastFocus() = w;
        e.Skip();
    });
}

BOOL CWnd::DestroyWindow()
{
    if (!m_pWnd)
        return FALSE;
    wxWindow* w = m_pWnd;
    m_timers->timers.clear();
    forget(w);
    m_pWnd = nullptr;
    bool owned = m_bOwned;
    m_bOwned = false;
    // Attached windows belong to their parent; only our own go here.
    if (owned)
    {
        releaseChildren(w);
        // The toolkit deletes a top-level window only when idle; meanwhile it must neither stay
        // on screen nor become the owner of the next dialog, which would go down with it.
        if (w->IsTopLevel())
            w->Hide();
        w->Destroy();
        PostNcDestroy();
    }
    return TRUE;
}

// Windows destroys the children with the window, while the toolkit may keep a top-level window
// until idle time: the objects attached to its controls let go of them now, so a dialog object
// that runs again attaches its members to the new controls, not to the old ones. Windows we
// made ourselves keep their objects until they really go, as before.
void CWnd::releaseChildren(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
    {
        releaseChildren(child);
        if (CWnd* c = lookup(child); c && !c->m_bOwned)
        {
            c->m_timers->timers.clear();
            c->m_pWnd = nullptr;
            forget(child);
            c->PostNcDestroy();
        }
    }
}

int CWnd::GetDlgCtrlID() const
{
    return m_nLargeId ? m_nLargeId : kvafx::ControlId(m_pWnd);
}

void CWnd::SetDlgCtrlID(int id)
{
    if (id > 0 && id < 32767)
    {
        m_nLargeId = 0;
        if (m_pWnd)
            m_pWnd->SetId(id);
    }
    else
        m_nLargeId = id;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_pWnd)
        return nullptr;
    for (wxWindow* child : m_pWnd->GetChildren())
        if (kvafx::ControlId(child) == id)
            return FromWx(child);
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    return m_pWnd ? FromWx(m_pWnd->GetParent()) : nullptr;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    wxPoint p = wxGetMousePosition();
    point->x = p.x;
    point->y = p.y;
    return TRUE;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (!m_pWnd)
        return nullptr;
    for (wxWindow* w = m_pWnd->GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(lookup(w)))
            return frame;
    return nullptr;
}

BOOL CWnd::SetForegroundWindow()
{
    auto* top = m_pWnd ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_pWnd)) : nullptr;
    if (!top)
        return FALSE;
    top->Raise();
    return TRUE;
}

CWnd* CWnd::GetTopLevelParent() const
{
    return m_pWnd ? FromWx(wxGetTopLevelParent(m_pWnd)) : nullptr;
}

BOOL CWnd::IsChild(const CWnd* other) const
{
    if (!m_pWnd || !other || !other->m_pWnd)
        return FALSE;
    for (wxWindow* w = other->m_pWnd->GetParent(); w; w = w->GetParent())
        if (w == m_pWnd)
            return TRUE;
    return FALSE;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    if (!m_pWnd)
        return nullptr;
    std::vector<wxWindow*> stops;
    for (wxWindow* child : m_pWnd->GetChildren())
        if (child->IsShown() && child->IsEnabled() && child->CanAcceptFocus())
            stops.push_back(child);
    if (stops.empty())
        return nullptr;
    wxWindow* from = control ? control->m_pWnd : nullptr;
    // A focus inside a composite control (a combo's entry) counts as the control's.
    while (from && from->GetParent() && from->GetParent() != m_pWnd)
        from = from->GetParent();
    auto it = std::find(stops.begin(), stops.end(), from);
    size_t n = stops.size();
    size_t i = it == stops.end() ? (previous ? 0 : n - 1) : size_t(it - stops.begin());
    size_t next = previous ? (i + n - 1) % n : (i + 1) % n;
    return FromWx(stops[next]);
}

void CWnd::SetWindowText(LPCTSTR text)
{
    if (!m_pWnd)
        return;
    wxString t = kvafx::ToWx(text);
    if (auto* e = dynamic_cast<wxTextCtrl*>(m_pWnd))
        e->SetValue(t);
    else if (auto* cb = dynamic_cast<wxComboBox*>(m_pWnd))
        cb->SetValue(t);
    else if (auto* top = dynamic_cast<wxTopLevelWindow*>(m_pWnd))
        top->SetTitle(t);
    else if (auto* label = kvafx::IsLabelText(m_pWnd) ? dynamic_cast<wxControl*>(m_pWnd) : nullptr)
        // The program's texts are data ("Müller & Söhne GmbH"): no "&" of theirs is a mnemonic.
        label->SetLabelText(t);
    else
        m_pWnd->SetLabel(t);
}

void CWnd::GetWindowText(CString& text) const
{
    text = GetWindowText();
}

CString CWnd::GetWindowText() const
{
    if (!m_pWnd)
        return CString();
    if (auto* e = dynamic_cast<wxTextCtrl*>(m_pWnd))
        return kvafx::FromWx(e->GetValue());
    if (auto* cb = dynamic_cast<wxComboBox*>(m_pWnd))
        return kvafx::FromWx(cb->GetValue());
    if (auto* ch = dynamic_cast<wxChoice*>(m_pWnd))
        return kvafx::FromWx(ch->GetStringSelection());
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(m_pWnd))
        return kvafx::FromWx(top->GetTitle());
    // A label reads back as it shows, so a text set here comes back unchanged.
    if (auto* label = kvafx::IsLabelText(m_pWnd) ? dynamic_cast<wxControl*>(m_pWnd) : nullptr)
        return kvafx::FromWx(label->GetLabelText());
    return kvafx::FromWx(m_pWnd->GetLabel());
}

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    if (CWnd* c = GetDlgItem(id))
        c->SetWindowText(text);
}

UINT CWnd::GetDlgItemText(int id, CString& text) const
{
    CWnd* c = GetDlgItem(id);
    text = c ? c->GetWindowText() : CString();
    return UINT(text.GetLength());
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString s;
    if (isSigned)
        s.Format("%d", int(value));
    else
        s.Format("%u", value);
    SetDlgItemText(id, s);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString s;
    GetDlgItemText(id, s);
    s.Trim();
    char* end = nullptr;
    long long v = isSigned ? std::strtoll(s, &end, 10) : (long long)std::strtoull(s, &end, 10);
    bool ok = !s.IsEmpty() && end && *end == '\0';
    if (translated)
        *translated = ok;
    return ok ? UINT(v) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check)
{
    CWnd* c = GetDlgItem(id);
    if (!c)
        return;
    if (auto* b = dynamic_cast<wxCheckBox*>(c->m_pWnd))
    {
        if (b->Is3State())
            b->Set3StateValue(check == 2 ? wxCHK_UNDETERMINED : check ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        else
            b->SetValue(check != 0);
    }
    else if (auto* r = dynamic_cast<wxRadioButton*>(c->m_pWnd))
        r->SetValue(check != 0);
}

UINT CWnd::IsDlgButtonChecked(int id) const
{
    CWnd* c = GetDlgItem(id);
    if (!c)
        return 0;
    if (auto* b = dynamic_cast<wxCheckBox*>(c->m_pWnd))
        return b->Is3State() && b->Get3StateValue() == wxCHK_UNDETERMINED ? 2 : b->GetValue() ? 1 : 0;
    if (auto* r = dynamic_cast<wxRadioButton*>(c->m_pWnd))
        return r->GetValue() ? 1 : 0;
    return 0;
}

BOOL CWnd::ShowWindow(int command)
{
    if (!m_pWnd)
        return FALSE;
    BOOL was = m_pWnd->IsShown();
    auto* top = dynamic_cast<wxTopLevelWindow*>(m_pWnd);
    switch (command)
    {
    case SW_HIDE:
        if (was)
            WindowProc(WM_SHOWWINDOW, FALSE, 0);
        m_pWnd->Hide();
        // A window shown or hidden has its position changed, as its handlers expect (a
        // child that fits itself to its parent's bottom does so when it is shown).
        if (was && m_pWnd)
            WindowProc(WM_WINDOWPOSCHANGED, 0, 0);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        if (top)
        {
            m_minimized = true;
            top->Iconize(true);
        }
        break;
    case SW_SHOWMAXIMIZED:
        if (top)
            top->Maximize(true);
        [[fallthrough]];
    default:
        if (top && (command == SW_RESTORE || command == SW_SHOWNORMAL))
        {
            if (m_minimized || top->IsIconized())
            {
                top->Iconize(false);
                m_minimized = false;
                if (m_haveNormal)
                    top->SetSize(m_rcNormal.left, m_rcNormal.top, m_rcNormal.Width(), m_rcNormal.Height());
            }
            if (top->IsMaximized())
                top->Maximize(false);
        }
        // Hidden right after it was shown, a window is marked shown again by the late map event
        // while it stays hidden: then it is shown for real.
        if (top && was && !kvafx::WidgetVisible(top))
        {
            top->Hide();
            was = FALSE;
        }
        if (!was)
            WindowProc(WM_SHOWWINDOW, TRUE, 0);
        m_pWnd->Show();
        if (!was && m_pWnd)
            WindowProc(WM_WINDOWPOSCHANGED, 0, 0);
        break;
    }
    return was;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_pWnd && m_pWnd->IsShown();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_pWnd)
        return FALSE;
    BOOL wasDisabled = !m_pWnd->IsEnabled();
    m_pWnd->Enable(enable != 0 && UserHasRights());
    return wasDisabled;
}

void CWnd::SetRequiredRights(UINT level)
{
    m_nRequiredRights = level;
    if (m_pWnd && !UserHasRights())
        m_pWnd->Enable(false);
}

BOOL CWnd::UserHasRights() const
{
    // The user's level may be read anew on every question; a control that needs none does not ask.
    return m_nRequiredRights == 0 || kvafx::CurrentUserRights() >= m_nRequiredRights;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pWnd && m_pWnd->IsEnabled();
}

BOOL CWnd::IsIconic() const
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(m_pWnd);
    return top && (m_minimized || top->IsIconized());
}

BOOL CWnd::IsZoomed() const
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(m_pWnd);
    return top && top->IsMaximized();
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_pWnd)
    {
        m_pWnd->SetFocus();
        lastFocus() = m_pWnd;
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    wxWindow* w = lastFocus();
    if (!w || w->IsBeingDeleted())
        w = wxWindow::FindFocus();
    if (!w || w->IsBeingDeleted())
        return nullptr;
    return FromWx(w);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (!m_pWnd)
        return;
    m_pWnd->SetSize(x, y, width, height);
    noteNormal();
    if (repaint)
        m_pWnd->Refresh();
}

void CWnd::MoveWindow(LPCRECT r, BOOL repaint)
{
    MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_pWnd)
        return FALSE;
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
    {
        wxRect r = m_pWnd->GetRect();
        if (!(flags & SWP_NOMOVE))
            r.SetPosition(wxPoint(x, y));
        if (!(flags & SWP_NOSIZE))
            r.SetSize(wxSize(cx, cy));
        // Moving a minimised window moves its icon; its restored place stays.
        if (!IsIconic())
        {
            m_pWnd->SetSize(r);
            noteNormal();
        }
    }
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    if (!(flags & SWP_NOREDRAW))
        m_pWnd->Refresh();
    return TRUE;
}

void CWnd::noteNormal()
{
    if (!m_pWnd || IsIconic() || IsZoomed() || !dynamic_cast<wxTopLevelWindow*>(m_pWnd))
        return;
    GetWindowRect(&m_rcNormal);
    m_haveNormal = true;
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!m_pWnd)
    {
        *rect = RECT();
        return;
    }
    // A child's rect is the one last given to it, from its parent's origin: the toolkit's own
    // screen position of a child follows a move only at its next layout pass.
    wxRect r = m_pWnd->GetRect();
    if (!m_pWnd->IsTopLevel())
        if (wxWindow* parent = m_pWnd->GetParent())
            r.SetPosition(clientOrigin(parent) + r.GetPosition());
    *rect = CRect(r.x, r.y, r.x + r.width, r.y + r.height);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    wxSize s = m_pWnd ? m_pWnd->GetClientSize() : wxSize(0, 0);
    *rect = CRect(0, 0, s.x, s.y);
}

void CWnd::ScreenToClient(LPPOINT p) const
{
    if (!m_pWnd)
        return;
    const wxPoint c = wxPoint(p->x, p->y) - clientOrigin(m_pWnd);
    p->x = c.x, p->y = c.y;
}

void CWnd::ScreenToClient(LPRECT r) const
{
    if (!m_pWnd)
        return;
    const wxPoint o = clientOrigin(m_pWnd);
    *r = CRect(r->left - o.x, r->top - o.y, r->right - o.x, r->bottom - o.y);
}

void CWnd::ClientToScreen(LPPOINT p) const
{
    if (!m_pWnd)
        return;
    const wxPoint c = wxPoint(p->x, p->y) + clientOrigin(m_pWnd);
    p->x = c.x, p->y = c.y;
}

void CWnd::ClientToScreen(LPRECT r) const
{
    if (!m_pWnd)
        return;
    const wxPoint o = clientOrigin(m_pWnd);
    *r = CRect(r->left + o.x, r->top + o.y, r->right + o.x, r->bottom + o.y);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* p) const
{
    if (!m_pWnd)
        return FALSE;
    p->showCmd = IsIconic() ? SW_SHOWMINIMIZED : IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    CRect r;
    if ((IsIconic() || IsZoomed()) && m_haveNormal)
        r = m_rcNormal;
    else
        GetWindowRect(&r);
    p->rcNormalPosition = r;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* p)
{
    if (!m_pWnd)
        return FALSE;
    CRect r(p->rcNormalPosition);
    m_rcNormal = r;
    m_haveNormal = true;
    if (!IsIconic())
        m_pWnd->SetSize(r.left, r.top, r.Width(), r.Height());
    return TRUE;
}

void CWnd::Invalidate(BOOL erase)
{
    if (m_pWnd)
        m_pWnd->Refresh(erase != 0);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    if (!m_pWnd)
        return;
    if (!rect)
        m_pWnd->Refresh(erase != 0);
    else
    {
        wxRect r(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        m_pWnd->RefreshRect(r, erase != 0);
    }
}

void CWnd::UpdateWindow()
{
    if (m_pWnd)
        m_pWnd->Update();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    m_pFont = font;
    if (m_pWnd && font && font->IsValid())
    {
        m_pWnd->SetFont(font->GetWx());
        if (redraw)
            m_pWnd->Refresh();
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*)
{
    if (!m_pWnd)
        return 0;
    auto& t = m_timers->timers[id];
    t = std::make_unique<kvafx::WndTimers::Timer>(this, id);
    t->Start(int(elapse ? elapse : 1));
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return m_timers->timers.erase(id) > 0;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pWnd)
        return FALSE;
    wxWindow* w = m_pWnd;
    // Tied to the toolkit window: a window that goes first drops its pending messages.
    w->CallAfter([w, message, wParam, lParam] {
        if (CWnd* c = lookup(w))
            c->WindowProc(message, wParam, lParam);
    });
    return TRUE;
}

BOOL CWnd::UpdateData(BOOL save)
{
    CDataExchange dx(this, save);
    try
    {
        DoDataExchange(&dx);
    }
    catch (const CUserException&)
    {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(void*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // A command for a control or a function the user has no right to goes nowhere, whether
    // it came from a click, a key or an accelerator.
    if (message == WM_COMMAND)
    {
        const UINT id = LOWORD(wParam);
        if (!kvafx::CommandAllowed(id))
            return 0;
        if (CWnd* control = lookup(reinterpret_cast<wxWindow*>(lParam)); control && !control->UserHasRights())
            return 0;
        if (m_pWnd)
            for (wxWindow* child : m_pWnd->GetChildren())
                if (kvafx::ControlId(child) == int(id))
                    if (CWnd* c = lookup(child); c && !c->UserHasRights())
                        return 0;
    }
    if (!OnWndMsg(message, wParam, lParam, &result) && message == WM_NCLBUTTONDOWN && wParam == HTCAPTION)
        kvafx::BeginMoveDrag(m_pWnd);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, bool reflected)
{
    int code = 0;
    UINT id = 0;
    if (message == WM_COMMAND)
    {
        code = HIWORD(wParam);
        id = LOWORD(wParam);
    }
    else if (message == WM_NOTIFY)
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        code = hdr ? hdr->code : 0;
        id = hdr ? UINT(hdr->idFrom) : 0;
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage; ++e)
        {
            if (e->nMessage != message || e->reflect != reflected)
                continue;
            if (message == WM_COMMAND || message == WM_NOTIFY)
            {
                if (e->nCode != code)
                    continue;
                if (!reflected && (id < e->nID || id > e->nLastID))
                    continue;
            }
            LRESULT r = e->pfn(this, wParam, lParam);
            if (result)
                *result = r;
            // A reflected handler that answers FALSE leaves the notification to the parent.
            if (reflected && message == WM_COMMAND && e->nLastID == 1 && r == 0)
                return FALSE;
            return TRUE;
        }
    return FALSE;
}

void CWnd::Notify(wxWindow* control, UINT message, int code, LPARAM lParam)
{
    if (!control)
        return;
    int id = kvafx::ControlId(control);
    NMHDR hdr;
    WPARAM wParam = MAKEWPARAM(id, code);
    if (message == WM_NOTIFY)
    {
        hdr.hwndFrom = reinterpret_cast<HWND>(control);
        hdr.idFrom = UINT_PTR(id);
        hdr.code = code;
        if (!lParam)
            lParam = reinterpret_cast<LPARAM>(&hdr);
        wParam = WPARAM(id);
    }
    else
        lParam = reinterpret_cast<LPARAM>(control);
    LRESULT r = 0;
    CWnd* own = lookup(control);
    if (own && message == WM_COMMAND && !own->UserHasRights())
        return;
    if (own && own->OnWndMsg(message, wParam, lParam, &r, true))
        return;
    for (wxWindow* p = control->GetParent(); p; p = p->GetParent())
        if (CWnd* parent = lookup(p))
        {
            parent->WindowProc(message, wParam, lParam);
            return;
        }
}

void CWnd::DefaultPaint()
{
    if (m_pWnd)
    {
        wxPaintDC dc(m_pWnd);
    }
}

namespace kvafx
{
void NoteFocus(wxWindow* w)
{
    lastFocus() = w;
    notedFocus() = w;
}
} // namespace kvafx
