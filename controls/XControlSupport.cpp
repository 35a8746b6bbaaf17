#include "controls/XControlSupport.h"
#include "controls/XFont.h"
#include "platform/afx/Toolkit.h"
#include "family/kvdata/windows/FieldControls.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/KvButtonRights.h"

#include <wx/cursor.h>
#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <vector>

namespace
{
// Controls whose focus loss still waits for its timer.
std::vector<wxWeakRef<wxWindow>>& waiting()
{
    static std::vector<wxWeakRef<wxWindow>> controls;
    return controls;
}

// What the user does next in the same window: a button or box pressed, a link clicked, a
// dialog key, the close box.
bool isNextAction(wxEvent& e, wxWindow* source)
{
    const wxEventType t = e.GetEventType();
    return t == wxEVT_BUTTON || t == wxEVT_CHECKBOX || t == wxEVT_RADIOBUTTON || t == wxEVT_CLOSE_WINDOW ||
           (t == wxEVT_CHAR_HOOK && (static_cast<wxKeyEvent&>(e).GetKeyCode() == WXK_RETURN ||
                                     static_cast<wxKeyEvent&>(e).GetKeyCode() == WXK_ESCAPE)) ||
           (t == wxEVT_LEFT_DOWN && kvafx::IsStaticControl(source));
}

// The timer lets the focus settle; the user's next action in the window must not overtake it:
// OK pressed at once would close the dialog before the field left for it is written.
class WaitingFocusLoss : public wxEventFilter
{
  public:
    int FilterEvent(wxEvent& e) override
    {
        if (waiting().empty())
            return Event_Skip;
        // The application object sends events too; the toolkit's cast macro would downcast it unchecked first.
        auto* source = dynamic_cast<wxWindow*>(e.GetEventObject());
        if (source && isNextAction(e, source))
            kvx::RunWaitingKillFocus(wxGetTopLevelParent(source), source);
        return Event_Skip;
    }
};
} // namespace

namespace kvx
{
void MarkDialogChanged(CWnd& control)
{
    kvdata::SetSpeichernAbbrechen(&control);
}

void NotifyChange(CWnd& control)
{
    if (auto* host = dynamic_cast<CXHost*>(control.GetParent()))
        host->OnChangeHandler();
}

void StartKillFocusTimer(CWnd& control)
{
    static bool filtering = false;
    if (!filtering)
    {
        // Lives as long as the program: the toolkit keeps a pointer to it.
        wxEvtHandler::AddFilter(new WaitingFocusLoss);
        filtering = true;
    }
    control.SetTimer(TIMER_KILLFOCUS, 100);
    auto& w = waiting();
    if (wxWindow* window = control.GetWx(); window && std::find(w.begin(), w.end(), window) == w.end())
        w.emplace_back(window);
}

bool EndKillFocusWait(CWnd& control, UINT_PTR id)
{
    if (id != TIMER_KILLFOCUS)
        return false;
    control.KillTimer(TIMER_KILLFOCUS);
    auto& w = waiting();
    w.erase(std::remove_if(w.begin(), w.end(),
                           [&](const wxWeakRef<wxWindow>& r) { return !r || r == control.GetWx(); }),
            w.end());
    return true;
}

void OnKillFocusTimer(CWnd& control, UINT_PTR id)
{
    if (!EndKillFocusWait(control, id))
        return;
    if (auto* host = dynamic_cast<CXHost*>(control.GetParent()))
        host->OnKillFocusHandler();
}

void RunWaitingKillFocus(wxWindow* top, wxWindow* except)
{
    std::vector<wxWindow*> due;
    for (const wxWeakRef<wxWindow>& r : waiting())
        if (r && r.get() != except && wxGetTopLevelParent(r.get()) == top)
            due.push_back(r.get());
    // Each control's own timer handler runs, as when its timer runs out.
    for (wxWindow* window : due)
        if (CWnd* control = CWnd::FromWxAttached(window))
            control->SendMessage(WM_TIMER, TIMER_KILLFOCUS, 0);
}

COLORREF FrameColor(CWnd& control, COLORREF own, bool underline, bool& underlineOnly)
{
    underlineOnly = false;
    if (own)
        return own;
    if (auto* host = dynamic_cast<CXHost*>(control.GetParent()); host && host->GetEditBordercolor())
    {
        underlineOnly = underline;
        return host->GetEditBordercolor();
    }
    return 0;
}
} // namespace kvx

namespace
{
kvx::WindowRegistry<CXHoverLabel>& labels()
{
    static kvx::WindowRegistry<CXHoverLabel> registry;
    return registry;
}
} // namespace

CXHoverLabel::~CXHoverLabel()
{
    labels().Forget(this);
}

void CXHoverLabel::HookHoverLabel(CWnd& label)
{
    wxWindow* w = label.GetWx();
    if (!w)
        return;
    m_pLabel = &label;
    labels().Set(w, this);
    w->SetCursor(wxCursor(wxCURSOR_HAND));
    if (!labels().FirstHook(w))
        return;
    w->Bind(wxEVT_ENTER_WINDOW, [w](wxMouseEvent& e) {
        if (CXHoverLabel* l = labels().Find(w); l && w->IsEnabled())
            l->setHover(true);
        e.Skip();
    });
    w->Bind(wxEVT_LEAVE_WINDOW, [w](wxMouseEvent& e) {
        if (CXHoverLabel* l = labels().Find(w))
            l->setHover(false);
        e.Skip();
    });
    // A user with the highest rights sets the level this label needs.
    w->Bind(wxEVT_RIGHT_DCLICK, [w](wxMouseEvent& e) {
        CXHoverLabel* l = labels().Find(w);
        if (l && l->m_pLabel && CKvApp::CurrentUserHasMaxRights())
        {
            CWnd& label = *l->m_pLabel;
            CString title;
            title.Format("Schaltfläche: %s", l->LabelText());
            CKvButtonRights editor(title, UINT(label.GetDlgCtrlID()), kvdata::DialogIdOf(&label));
            editor.Show(label.GetParent());
        }
        e.Skip();
    });
}
