#include "family/kvdata/windows/RightsComboBox.h"

#include "family/kvdata/windows/ElementRights.h"
#include "family/kvdata/windows/KvApp.h"
#include "family/kvdata/windows/KvButtonRights.h"

#include <wx/event.h>
#include <wx/window.h>

void CRightsComboBox::UpdateRights()
{
    CElementRights rights;
    UINT level = rights.GetRights(UINT(GetDlgCtrlID()), CKvApp::GetDlgID(this), 1);
    wxWindow* w = GetWx();
    const bool wasEnabled = w && w->IsEnabled();
    SetRequiredRights(level);
    if (!w)
        return;
    // The rights only ever take the control away; a combo its dialog disabled stays disabled
    // for every user. What the rights locked comes back once the user's level reaches it.
    if (CKvApp::GetUserRights() < level)
    {
        w->Enable(false);
        if (wasEnabled)
            m_bLockedByRights = true;
    }
    else if (m_bLockedByRights)
    {
        w->Enable(true);
        m_bLockedByRights = false;
    }
}

void CRightsComboBox::OnRButtonDblClk()
{
    if (!CKvApp::CurrentUserHasMaxRights())
        return;
    CString title;
    title.Format("Auswahlbox: %s", GetWindowText());
    CKvButtonRights editor(title, UINT(GetDlgCtrlID()), CKvApp::GetDlgID(this));
    editor.Show(GetParent());
    UpdateRights();
}

void CRightsComboBox::BindControlEvents()
{
    CComboBox::BindControlEvents();
    wxWindow* w = GetWx();
    if (!w)
        return;
    // The rights are looked up whenever the toolkit refreshes the control's state, so a
    // change of user or level shows without reopening the window.
    // Each event asks which object stands for the window now: the object may go first.
    w->Bind(wxEVT_UPDATE_UI, [w](wxUpdateUIEvent& e) {
        if (auto* self = dynamic_cast<CRightsComboBox*>(CWnd::FromWxAttached(w)))
            self->UpdateRights();
        e.Skip();
    });
    w->Bind(wxEVT_RIGHT_DCLICK, [w](wxMouseEvent& e) {
        if (auto* self = dynamic_cast<CRightsComboBox*>(CWnd::FromWxAttached(w)))
            self->OnRButtonDblClk();
        e.Skip();
    });
}
