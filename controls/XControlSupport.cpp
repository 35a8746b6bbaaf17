#include "controls/XControlSupport.h"
#include "controls/XFont.h"
#include "platform/kvdata/FieldControls.h"
#include "platform/kvdata/KvApp.h"
#include "platform/kvdata/KvButtonRights.h"

#include <wx/cursor.h>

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
    control.SetTimer(TIMER_KILLFOCUS, 100);
}

void OnKillFocusTimer(CWnd& control, UINT_PTR id)
{
    if (id != TIMER_KILLFOCUS)
        return;
    control.KillTimer(TIMER_KILLFOCUS);
    if (auto* host = dynamic_cast<CXHost*>(control.GetParent()))
        host->OnKillFocusHandler();
}

void SettleKillFocus(CWnd& dialog)
{
    if (!dialog.GetWx())
        return;
    for (wxWindow* child : dialog.GetWx()->GetChildren())
        if (CWnd* control = CWnd::FromWx(child); control && control->KillTimer(TIMER_KILLFOCUS))
            if (auto* host = dynamic_cast<CXHost*>(&dialog))
                host->OnKillFocusHandler();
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
