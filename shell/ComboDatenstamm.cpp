#include "shell/ComboDatenstamm.h"

#include "core/Datenstamm.h"
#include "platform/afx/View.h"
#include "platform/kvdata/ElementRights.h"
#include "platform/kvdata/KvApp.h"
#include "platform/kvdata/KvButtonRights.h"
#include "platform/win/WinApp.h"

#include <wx/event.h>
#include <wx/window.h>

namespace
{
std::function<void()>& opener()
{
    static std::function<void()> f;
    return f;
}

CString lastDatenstamm()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString("Aktienverwaltung", "letzter Datenstamm", "Unbenannt")
               : CString("Unbenannt");
}
} // namespace

BEGIN_MESSAGE_MAP(CComboDatenstamm, CComboBox)
ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnSelchange)
END_MESSAGE_MAP()

void CComboDatenstamm::SetDatenstammOpener(std::function<void()> f)
{
    opener() = std::move(f);
}

void CComboDatenstamm::Fill()
{
    ResetContent();
    CDatenstamm datenstamm;
    if (MYSQL_RES* res = datenstamm.NewQuery("SELECT * FROM %s", datenstamm.GetFullTableName()))
    {
        while (MYSQL_ROW row = datenstamm.FetchRow(res))
            if (datenstamm.GetData(row))
                AddString(datenstamm.DatabaseName);
        datenstamm.FreeResult(res);
    }
    if (SelectString(-1, lastDatenstamm()) == CB_ERR)
        SetCurSel(-1);
    setViewTitle(GetWindowText());
}

BOOL CComboDatenstamm::OnSelchange()
{
    int index = GetCurSel();
    CString name;
    if (index >= 0)
        GetLBText(index, name);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString("Aktienverwaltung", "letzter Datenstamm", name);
    if (opener())
        opener()();
    setViewTitle(name);
    return FALSE;
}

void CComboDatenstamm::setViewTitle(const CString& name)
{
    if (m_pView && m_pView->GetDocument())
        m_pView->GetDocument()->SetTitle(CString("Buchhaltung - ") + name);
}

void CComboDatenstamm::UpdateRights()
{
    CElementRights rights;
    UINT level = rights.GetRights(UINT(GetDlgCtrlID()), CKvApp::GetDlgID(this), 1);
    SetRequiredRights(level);
    if (wxWindow* w = GetWx())
        w->Enable(CKvApp::GetUserRights() >= level);
}

void CComboDatenstamm::OnRButtonDblClk()
{
    if (!CKvApp::CurrentUserHasMaxRights())
        return;
    CString title;
    title.Format("Auswahlbox: %s", GetWindowText());
    CKvButtonRights editor(title, UINT(GetDlgCtrlID()), CKvApp::GetDlgID(this));
    editor.Show(GetParent());
    UpdateRights();
}

void CComboDatenstamm::BindControlEvents()
{
    CComboBox::BindControlEvents();
    wxWindow* w = GetWx();
    if (!w)
        return;
    // The rights are looked up whenever the toolkit refreshes the control's state, so a
    // change of user or level shows without reopening the window.
    // Each event asks which object stands for the window now: the object may go first.
    w->Bind(wxEVT_UPDATE_UI, [w](wxUpdateUIEvent& e) {
        if (auto* self = dynamic_cast<CComboDatenstamm*>(CWnd::FromWxAttached(w)))
            self->UpdateRights();
        e.Skip();
    });
    w->Bind(wxEVT_RIGHT_DCLICK, [w](wxMouseEvent& e) {
        if (auto* self = dynamic_cast<CComboDatenstamm*>(CWnd::FromWxAttached(w)))
            self->OnRButtonDblClk();
        e.Skip();
    });
}
